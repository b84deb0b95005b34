#!/usr/bin/env bash
# The delivery model against the processor: each case of delivery_cases.h is built for i386 and
# for x86-64 without a C library and traced by the checker, and built for x86-64 and run on this
# machine's processor, whose x87 is real. For every case the checker's verdict must be the one
# expected, and the instruction where the model says a processor delivers must be the one where
# the processor did. A checker with a rule that the processor refutes must fail the same way.
# Usage: model_matches_silicon.sh CHECKER
set -euo pipefail
checker=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

flags=(-std=c++20 -O1 -Wall -Wextra -Werror -I"$root" -I"$root/tests")
# The processor's own headers come from its folders, then its family's, then the generic ones, as
# in the build.
folders() {
  local folder
  for folder in "$1" x86 generic; do
    echo -I"$root/platform/arch/$folder" -I"$root/platform/linux/arch/$folder" \
      -I"$root/tests/arch/$folder"
  done
}
for processor in i386 x86_64; do
  bits=32
  [ "$processor" = i386 ] || bits=64
  g++ -m$bits "${flags[@]}" $(folders $processor) \
    -nostdlib -static -fno-pie -no-pie -ffreestanding \
    -o "$work/emulated_$processor" "$here/emulated_cases.cpp"
done
g++ -m64 "${flags[@]}" $(folders x86_64) \
  -o "$work/silicon" "$here/silicon_cases.cpp"
# Both start every case from the system's control word, which the system's header names.
controlWord=$(qemu-i386 "$work/emulated_i386")

# model CHECKER PROCESSOR CASE: sets `model` to the checker's first line on the case traced in
# its PROCESSOR build, `verdict` to its verdict and `modelled` to where it delivers: the case's
# mark, "elsewhere" or "nothing delivered", as the processor's run names them.
model() {
  model=$("$1" "$work/emulated_$2" "$3") || true
  model=${model%%$'\n'*}
  verdict=${model%%:*}
  # The symbol of "0xADDRESS in SYMBOL+0x0: ...", if it is a mark.
  modelled="nothing delivered"
  if [[ $model =~ \ in\ ([A-Za-z_0-9]+)\+0x0: ]]; then
    modelled=${BASH_REMATCH[1]}
  elif [ "$verdict" != "no fault" ]; then
    modelled=elsewhere
  fi
}

# case                       traced for     the checker's verdict
cases="
divide_then_wait             i386,x86_64    agree
store_before_wait            i386,x86_64    disagree
load_before_wait             i386,x86_64    disagree
no_wait_forms_pass           i386,x86_64    agree
waiting_form_waits_first     i386,x86_64    agree
cleared_before_wait          i386,x86_64    no fault
environment_reloaded         i386,x86_64    agree
unmasked_by_control_word     i386,x86_64    agree
mmx_before_wait              i386,x86_64    disagree
rex_prefix_before_wait       x86_64         disagree
"

failures=0
while read -r name processors expected; do
  [ -n "$name" ] || continue
  processor=$("$work/silicon" "$name" "$controlWord")
  for build in ${processors//,/ }; do
    model "$checker" "$build" "$name"
    if [ "$verdict" = "$expected" ] && [ "$modelled" = "$processor" ]; then
      echo "ok   $name ($build): $verdict; the processor: $processor"
    else
      echo "FAIL $name ($build): checker says '$model' (expected $expected), processor: $processor"
      failures=$((failures + 1))
    fi
  done
done <<<"$cases"

# Wrong rules, each made by an edit of a copy of the checker, with a case that refutes it: the
# emulator's, where no x87 instruction but FWAIT delivers, at a waiting store; and one blind to
# REX prefixes, at a waiting instruction that one leads. Each takes the delivery on to the FWAIT
# after the mark, where the processor did not deliver.
mutations="
store_before_wait       i386    s/if opcode is not None and 0xD8 <= opcode <= 0xDF:/if False:/
rex_prefix_before_wait  x86_64  s/PREFIXES | REX_PREFIXES if long_mode/PREFIXES if long_mode/
"
while read -r name build edit; do
  [ -n "$name" ] || continue
  rm -rf "$work/mutant" && mkdir "$work/mutant"
  cp -r "$(dirname "$checker")/check.py" "$(dirname "$checker")/checker" "$work/mutant/"
  sed -i "$edit" "$work/mutant/checker/instructions.py"
  model "$work/mutant/check.py" "$build" "$name"
  processor=$("$work/silicon" "$name" "$controlWord")
  if [ "$verdict" = agree ] && [ "$modelled" != "$processor" ]; then
    echo "ok   $name ($build) refutes '$edit': the processor: $processor"
  else
    echo "FAIL $name ($build) does not refute '$edit': checker says '$model'"
    failures=$((failures + 1))
  fi
done <<<"$mutations"
[ "$failures" -eq 0 ]
