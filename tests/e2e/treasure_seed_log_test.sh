#!/bin/bash
# --seed and --log in a real terminal: a fixed seed shows a known first
# hoard, the log keeps the roll just seen, and a batch with the same seed
# rolls the same hoard.
. "$(dirname "$0")/lib.sh"

copy_shipped_types
printf 'an earlier session\n' >"$E2E_WORK/roll.log"
start_program "$TREASURE" --seed 7 --log roll.log

roll_letter h
wait_for "MORE"
[ "$(row 3)" = "                         copper:       15,000" ] || fail "seed 7 copper"
[ "$(row 4)" = "                         silver:        0" ] || fail "seed 7 silver"
send Space
wait_for "Jewelry"
[ "$(row 5)" = "                            locket - 100 gp" ] || fail "seed 7 first jewel"
[ "$(row 24)" = "                            collar - 4000 gp" ] || fail "seed 7 jewel 20"
send Space
wait_for "DONE"
[ "$(row 24)" = "                            pin - 3000 gp" ] || fail "seed 7 last jewel"
screen_text >"$E2E_WORK/last_screen"
# The roll reached DONE: it is in the log before its key is read.
tries=0
until grep -q "pin - 3000 gp" "$E2E_WORK/roll.log"; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || fail "the roll did not reach the log"
    sleep 0.05
done
send Space
wait_for "(Q)uit"
send q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "exit status $status, not 0"

head -n 1 "$E2E_WORK/roll.log" | grep -qx "an earlier session" || fail "the log was truncated"
sed -n 2p "$E2E_WORK/roll.log" |
    grep -Eq '^=== [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} [-+][0-9]{4} \| type H \| vary size no \| vary purity no \| below level 9 yes \| seed 7 \| roll 1$' ||
    fail "log header: $(sed -n 2p "$E2E_WORK/roll.log")"
(cd "$E2E_WORK" && "$TREASURE" --roll h --seed 7 </dev/null) >"$E2E_WORK/batch.txt" ||
    fail "the batch failed"
diff <(sed 1,2d "$E2E_WORK/roll.log") <(sed 1d "$E2E_WORK/batch.txt") >&2 ||
    fail "the logged roll is not the batch's"
# Every line of the last screen (the markers aside) is in the log.
sed -E -e 's/ *(MORE|DONE)$//' -e 's/ *$//' "$E2E_WORK/last_screen" | grep -v '^$' | while read -r line; do
    grep -qxF -- "$line" <(sed 's/^ *//' "$E2E_WORK/roll.log") || fail "not logged: $line"
done
echo "PASS"
