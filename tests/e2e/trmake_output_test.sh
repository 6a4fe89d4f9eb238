#!/bin/bash
# An empty name with the standard output redirected: the form is drawn on
# the terminal and only the 25 lines reach the file. A file that cannot be
# made or written stops trmake with its number, on stderr and as status.
. "$(dirname "$0")/trmake_lib.sh"

start_form '>out.txt'
wait_for "Name of treasure file:"
send Enter
wait_for "copper"
type_answers "${PLAIN_ANSWERS[@]}"
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "status $status after the form, not 0"
cmp -s "$FORM_DIR/out.txt" <(plain_file) || fail "out.txt is not just the 25 lines"
expect_only_files out.txt
close_session
rm "$FORM_DIR/out.txt"

# stop_case STATUS REDIRECTIONS NAME ANSWERS...
stop_case() {
    local status="$1" redirections="$2" name="$3"
    shift 3
    start_form "$redirections 2>err.txt"
    wait_for "Name of treasure file:"
    [ -z "$name" ] || send -l "$name"
    send Enter
    type_answers "$@"
    local ended
    ended="$(wait_for_exit)"
    [ "$ended" = "$status" ] || fail "$name: status $ended, not $status"
    head -1 "$FORM_DIR/err.txt" | grep -qx "Runtime error $(printf %03d "$status")" ||
        fail "$name: no Runtime error line on stderr"
    close_session
}

stop_case 3 '' nodir/tra.txt
grep -q 'nodir/tra.txt' "$FORM_DIR/err.txt" || fail "the message does not name the file"
stop_case 101 '>/dev/full' '' 50
grep -q 'standard output' "$FORM_DIR/err.txt" || fail "the message does not name the standard output"
expect_only_files err.txt
echo "PASS"
