#!/bin/bash
# A completed form with answers that treasure cannot read as typed: trmake
# still writes them as typed and ends with status 0, and once the terminal
# is restored standard error lists each such line, left in view on the
# terminal below the cleared form.
. "$(dirname "$0")/trmake_lib.sh"

answers=("${PLAIN_ANSWERS[@]}")
answers[3]="50%"
answers[6]=""
answers[11]="2d6"

start_form
wait_for "Name of treasure file:"
send -l tra.txt
send Enter
wait_for "copper"
type_answers "${answers[@]}"
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "trmake ended with status $status, not 0"
cmp -s "$FORM_DIR/tra.txt" <(printf '%s\r\n' "${answers[@]}") || fail "tra.txt is not the 25 answers as typed"

# The pane after the program, from the start of its history (tmux's note
# on the ended pane can scroll it): long lines joined again, blank rows and
# tmux's own note on the ended pane dropped.
shown() {
    $TMUX_CMD capture-pane -p -J -S - -t e2e | sed -e 's/ *$//' -e '/^$/d' -e '/^Pane is dead/d'
}
expected='trmake: tra.txt line 4 (silver, percent): "50%" is not a whole number from -32768 to 32767; treasure stops with Runtime error 106 when it rolls this treasure type
trmake: tra.txt line 7 (electrum, percent) is empty; treasure skips it, so it reads every later value one line early and the last one as 0
trmake: tra.txt line 12 (gold, sides): "2d6" is not a whole number from -32768 to 32767; treasure stops with Runtime error 106 when it rolls this treasure type'
tries=0
while [ "$(shown)" != "$expected" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || fail "the terminal shows, after trmake:
$(shown)"
    sleep 0.05
done
close_session

# Plain answers: nothing on standard error.
start_form '2>"$E2E_WORK/stderr"'
wait_for "Name of treasure file:"
send -l tra.txt
send Enter
wait_for "copper"
type_answers "${PLAIN_ANSWERS[@]}"
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "trmake ended with status $status, not 0"
[ ! -s "$E2E_WORK/stderr" ] || fail "warnings for plain answers: $(cat "$E2E_WORK/stderr")"
echo "PASS"
