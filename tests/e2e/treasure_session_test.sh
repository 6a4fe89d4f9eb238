#!/bin/bash
# A whole session of the real roller in a real terminal: title, menu, help,
# a roll of a shipped letter, and Q.
. "$(dirname "$0")/lib.sh"

copy_shipped_types
start_program "$TREASURE"

wait_for "Orvanta Treasure Calculator"
[ "$(row 10)" = "                       Orvanta Treasure Calculator" ] || fail "title not at column 24, row 10"
send x
wait_for "(R)oll Treasures/Display"
[ "$(row 3)" = "Choose..." ] || fail "menu heading"
send Up z 5          # keys that mean nothing leave the menu as it is
sleep 0.2
[ "$(row 6)" = "                         (C)hange Color" ] || fail "menu changed by an ignored key"

send h
wait_for "HH  HH  EEEEEE  LL      PPPPP"
[ "$(row 7)" = "Roll Treasures/Display" ] || fail "help row 7"
row 9 | grep -q "^roll and display" || fail "help row 9 does not begin with roll"
row 25 | grep -q "DONE$" || fail "no DONE on the help screen"
send Right           # a key that gives no character still leaves the pause
wait_for "(Q)uit"

send r
wait_for "Are all options satisfactory?"
send y Enter
wait_for "Choose the treasure type:"
[ "$(row 5)" = "      A                                     17,000" ] || fail "table row A"
send w Enter         # not a treasure type: asked again
sleep 0.2
row 24 | grep -q "^Choose the treasure type: *$" || fail "the refused answer was not erased"
send p Enter
wait_for "DONE"
row 3 | grep -Eq "^ {25}copper: +[0-9]+ each$" || fail "copper row of letter P"
row 4 | grep -Eq "^ {25}silver: +0 each$" || fail "silver row of letter P"
send Space
wait_for "(Q)uit"
send q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "exit status $status, not 0"
echo "PASS"
