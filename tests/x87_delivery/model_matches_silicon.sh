#!/usr/bin/env bash
# The delivery model against the processor: each case of delivery_cases.h is built for i386 and
# traced by the checker, and built for x86-64 and run on this machine's processor, whose x87
# is real. For every case the checker's verdict must be the one expected, and the instruction
# where the model says a processor delivers must be the one where the processor did.
# Usage: model_matches_silicon.sh CHECKER
set -euo pipefail
checker=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

flags=(-std=c++20 -O1 -Wall -Wextra -Werror -I"$root" -I"$root/tests")
g++ -m32 "${flags[@]}" -nostdlib -static -fno-pie -no-pie -ffreestanding \
  -o "$work/emulated" "$here/emulated_cases.cpp"
g++ -m64 "${flags[@]}" -o "$work/silicon" "$here/silicon_cases.cpp"
# Both start every case from the system's control word, which only the i386 build can name.
controlWord=$(qemu-i386 "$work/emulated")

# case                       the checker's verdict
cases="
divide_then_wait             agree
store_before_wait            disagree
load_before_wait             disagree
no_wait_forms_pass           agree
waiting_form_waits_first     agree
cleared_before_wait          no fault
environment_reloaded         agree
unmasked_by_control_word     agree
mmx_before_wait              disagree
"

failures=0
while read -r name expected; do
  [ -n "$name" ] || continue
  model=$("$checker" "$work/emulated" "$name") || true
  model=${model%%$'\n'*}
  verdict=${model%%:*}
  # Where the model delivers: the symbol of "0xADDRESS in SYMBOL+0x0: ...", if it is a mark.
  modelled="nothing delivered"
  if [[ $model =~ \ in\ ([A-Za-z_0-9]+)\+0x0: ]]; then
    modelled=${BASH_REMATCH[1]}
  elif [ "$verdict" != "no fault" ]; then
    modelled=elsewhere
  fi
  processor=$("$work/silicon" "$name" "$controlWord")
  if [ "$verdict" = "$expected" ] && [ "$modelled" = "$processor" ]; then
    echo "ok   $name: $verdict; the processor: $processor"
  else
    echo "FAIL $name: checker says '$model' (expected $expected), processor: $processor"
    failures=$((failures + 1))
  fi
done <<<"$cases"
[ "$failures" -eq 0 ]
