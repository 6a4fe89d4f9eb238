#!/bin/bash
# A log whose writes fail (a full disk): the session goes on undisturbed
# and says which rolls were lost once the terminal is back, with status 1.
. "$(dirname "$0")/lib.sh"

copy_shipped_types
start_program "$TREASURE" --seed 7 --log /dev/full
roll_letter p
wait_for "DONE"
send Space
wait_for "(Q)uit"
send q
status="$(wait_for_exit)"
[ "$status" = 1 ] || fail "exit status $status with a full log, not 1"
grep -qx "treasure: roll 1 was not logged to /dev/full: No space left on device" \
    "$E2E_WORK/stderr" || fail "no word of the lost roll"
echo "PASS"
