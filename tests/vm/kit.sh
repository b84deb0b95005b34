# Sourced by the runner's tests here: their count of failures, and speak.sh run through the
# runner with the bytes that it must pass back. Uses the test's settings: here, work, and runner,
# the command (tools/vm/run and its options) that runs speak.sh.
failures=0

# check WHAT CONDITION...: counts a failure, saying WHAT, when CONDITION fails.
check() {
  local what=$1
  shift
  "$@" || { echo "wrong: $what"; failures=$((failures + 1)); }
}

# expect FILE WORD ARGUMENT...: the bytes that speak.sh writes in FILE.
expect() {
  local file=$1 word=$2
  shift 2
  { printf '%s|' "$@"; printf 'word=%s seen=\n' "$word"; printf 'bytes:\001\377\r\n\000end'; } \
    >"$file"
}

# speak WORD STATUS ARGUMENT...: runs speak.sh through the runner, its output in $work/WORD.out,
# its exit code in $work/WORD.status.
speak() {
  local word=$1
  shift
  TEST_WORD="$word" HOSTNAME_SEEN=host "${runner[@]}" --pack "$here" "$here/speak.sh" "$@" \
    >"$work/$word.out" 2>&1
  echo $? >"$work/$word.status"
}

# spoke WORD STATUS ARGUMENT...: checks what `speak WORD STATUS ARGUMENT...` passed back.
spoke() {
  local word=$1 status=$2
  shift 2
  expect "$work/$word.expected" "$word" "$@"
  check "the output of the run $word" cmp "$work/$word.out" "$work/$word.expected"
  check "the exit code of the run $word" [ "$(cat "$work/$word.status")" = "$status" ]
}
