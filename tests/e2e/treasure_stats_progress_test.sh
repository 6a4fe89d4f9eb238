#!/bin/bash
# treasure --stats with standard error on a terminal: a progress bar once
# the run takes long, erased at the end; Ctrl-C stops it with status 130
# and no figures.
source "$(dirname "$0")/lib.sh"

copy_shipped_types

# stats ARGS...: treasure --stats in the pane, standard error on the
# terminal, the figures into $E2E_WORK/out.
stats() {
    $TMUX_CMD new-session -d -s e2e -x 80 -y 25 \
        "cd '$E2E_WORK' && '$TREASURE' --stats $* >out; echo \$? >status; sleep 60"
}

# Enough hoards for the bar to stand a few seconds on one core.
stats h --count 3000000 --jobs 1 --seed 3
wait_for "of 3,000,000 hoards" 20
screen_text | grep -Eq '^[^ ]{10,40} [0-9,]+ of 3,000,000 hoards(, .* left)?$' || fail "the bar"
[ "$(wait_for_exit 60)" = 0 ] || fail "status"
! screen_text | grep -q "hoards" || fail "the bar was not erased"
grep -q '^Treasure type H: 3,000,000 hoards, seed 3$' "$E2E_WORK/out" || fail "the figures"
$TMUX_CMD kill-session -t e2e
rm -f "$E2E_WORK/status"

stats h --count 100000000 --jobs 2
wait_for "of 100,000,000 hoards" 20
send C-c
[ "$(wait_for_exit 10)" = 130 ] || fail "Ctrl-C: status not 130"
[ ! -s "$E2E_WORK/out" ] || fail "Ctrl-C: figures were printed"
! screen_text | grep -q "hoards" || fail "Ctrl-C: the bar was not erased"
echo "PASS"
