#!/bin/bash
# The roller and the real terminal: a window smaller than 80x25 gets a
# notice until it is enlarged, and Ctrl-C ends the program with the
# terminal's settings restored.
. "$(dirname "$0")/lib.sh"

copy_shipped_types
cat >"$E2E_WORK/run.sh" <<SCRIPT
# A handler, not an ignore: the program gets Ctrl-C as a shell's child does,
# and this script lives on to look at the terminal afterwards.
trap ':' INT
stty -g >"$E2E_WORK/stty-before"
"$TREASURE" 2>"$E2E_WORK/stderr"
echo \$? >"$E2E_WORK/status"
stty -g >"$E2E_WORK/stty-after"
sleep 60
SCRIPT
$TMUX_CMD new-session -d -s e2e -x 80 -y 24 "cd '$E2E_WORK' && bash run.sh"

wait_for "Please make the window at least 80 columns by 25 rows."
send x                        # not for the program while it cannot be seen
sleep 0.2
$TMUX_CMD resize-window -t e2e -x 80 -y 25
wait_for "Orvanta Treasure Calculator"
[ "$(row 10)" = "                       Orvanta Treasure Calculator" ] || fail "title after the resize"
send x
wait_for "(Q)uit"
$TMUX_CMD resize-window -t e2e -x 60 -y 25
wait_for "Please make the window"
$TMUX_CMD resize-window -t e2e -x 100 -y 30
wait_for "(Q)uit"
[ "$(row 3)" = "Choose..." ] || fail "the menu is not at the top left of a larger window"

send C-c
status="$(wait_for_exit)"
[ "$status" = 130 ] || fail "exit status $status after Ctrl-C, not 130"
for i in $(seq 1 40); do [ -s "$E2E_WORK/stty-after" ] && break; sleep 0.05; done
cmp -s "$E2E_WORK/stty-before" "$E2E_WORK/stty-after" || fail "terminal settings not restored"
echo "PASS"
