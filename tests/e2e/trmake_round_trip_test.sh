#!/bin/bash
# trmake writes tra.txt under the name typed at its prompt; treasure then
# rolls letter A from that very file: copper always, 1 (thousand).
. "$(dirname "$0")/trmake_lib.sh"

start_form
wait_for "Name of treasure file:"
send -l tra.txt
send Enter
wait_for "copper"
[ "$(row 3)" = "copper               %     d" ] || fail "copper row of the form"
type_answers "${PLAIN_ANSWERS[@]:0:24}"
wait_for "Enter percent chance magic items:"
[ "$(row 3)" = "copper             100   1 d1" ] || fail "answers typed over the copper row"
[ "$(row 10)" = "specials           0 %   0 d0" ] || fail "answers typed over the specials row"
[ "$(row 11)" = "Enter percent chance magic items:" ] || fail "magic items prompt not on row 11"
type_answers 0
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "trmake ended with status $status, not 0"
cmp -s "$FORM_DIR/tra.txt" <(plain_file) || fail "tra.txt is not the 25 lines typed"
expect_only_files tra.txt
close_session

# The roller, started in that folder.
start_in_form_dir "$TREASURE"
roll_letter a
wait_for "DONE"
row 3 | grep -Eq '^ {25}copper: {8}1,000$' || fail "copper is not 1,000"
for metal in silver electrum gold platinum; do
    screen_text | grep -Eq "^ {25}$metal: +0\$" || fail "$metal is not a plain 0"
done
send Space
wait_for "(Q)uit"
send q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "treasure ended with status $status, not 0"
echo "PASS"
