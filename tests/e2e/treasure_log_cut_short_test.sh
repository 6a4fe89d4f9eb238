#!/bin/bash
# A roll cut short by Ctrl-C is logged as far as it was shown, with a last
# line saying so.
. "$(dirname "$0")/lib.sh"

copy_shipped_types
cat >"$E2E_WORK/run.sh" <<SCRIPT
# A handler, not an ignore: the program gets Ctrl-C as a shell's child does,
# and this script lives on to note its status.
trap ':' INT
"$TREASURE" --seed 7 --log roll.log 2>"$E2E_WORK/stderr"
echo \$? >"$E2E_WORK/status"
sleep 60
SCRIPT
$TMUX_CMD new-session -d -s e2e -x 80 -y 25 "cd '$E2E_WORK' && bash run.sh"
roll_letter h
wait_for "MORE"
send C-c
status="$(wait_for_exit)"
[ "$status" = 130 ] || fail "exit status $status after Ctrl-C, not 130"
tail -n 3 "$E2E_WORK/roll.log" | head -n 2 | diff - <(printf '%s\n' \
    "                         platinum:      0" "(cut short: interrupted)") >&2 ||
    fail "the cut roll's last lines"
grep -q "| seed 7 | roll 1$" "$E2E_WORK/roll.log" || fail "no header"

echo "PASS"
