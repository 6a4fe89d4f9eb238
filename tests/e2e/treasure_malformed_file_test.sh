#!/bin/bash
# A malformed number in a treasure-type file stops the roller with
# "Runtime error 106", on the screen and on standard error, and status 106.
. "$(dirname "$0")/lib.sh"

printf '25\r\n1\r\n2d6\r\n' >"$E2E_WORK/tra.txt"
start_program "$TREASURE"
wait_for "Orvanta Treasure Calculator"
send x
wait_for "(Q)uit"
send r
wait_for "Are all options satisfactory?"
send y Enter
wait_for "Choose the treasure type:"
send A Enter
status="$(wait_for_exit)"
[ "$status" = 106 ] || fail "exit status $status, not 106"
head -1 "$E2E_WORK/stderr" | grep -qx "Runtime error 106" || fail "no Runtime error line on stderr"
grep -q 'tra.txt' "$E2E_WORK/stderr" || fail "the message does not name the file"
grep -q '"2d6" on line 3' "$E2E_WORK/stderr" || fail "the message does not name the line and text"
wait_for "Runtime error 106"
echo "PASS"
