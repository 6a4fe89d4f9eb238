#!/bin/bash
# A key that the main menu ignores changes nothing on the screen, so the
# roller sends nothing at all to the terminal for it: every byte the pane
# receives is collected, and the ignored keys must add none. A key that does
# change the screen (H) proves the bytes are being collected.
. "$(dirname "$0")/lib.sh"

BYTES="$E2E_WORK/pane-output"

bytes_so_far() { wc -c <"$BYTES"; }

# settle: a key's repaint comes at once; this long a wait sees all of it.
settle() { sleep 0.4; }

copy_shipped_types
start_program "$TREASURE"
wait_for "Orvanta Treasure Calculator"
send x
wait_for "(Q)uit"
settle
: >"$BYTES"
$TMUX_CMD pipe-pane -o -t e2e "cat >>'$BYTES'"
settle

for key in z Z 5 Space Enter Escape Up F1; do
    before="$(bytes_so_far)"
    send "$key"
    settle
    after="$(bytes_so_far)"
    [ "$after" = "$before" ] || fail "the ignored key $key wrote $((after - before)) bytes"
done

send h
wait_for "HH  HH  EEEEEE  LL      PPPPP"
settle
[ "$(bytes_so_far)" -gt 0 ] || fail "the help screen wrote no bytes: the pane's output is not collected"

send Space
wait_for "(Q)uit"
send q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "exit status $status, not 0"
echo "PASS"
