# Helpers for driving the real programs in a private tmux server, the way
# tmux's own regression scripts do: a server of our own, send-keys, and
# capture-pane to read the screen.
set -eu

: "${TREASURE:?path of the treasure binary}"
: "${TRMAKE:?path of the trmake binary}"
: "${DATA_DIR:?folder of the shipped treasure types}"

E2E_SOCKET="orv-e2e-$$-$RANDOM"
E2E_WORK="$(mktemp -d)"
E2E_CONF="$(mktemp)"
printf 'set -g status off\nset -g default-terminal screen\n' >"$E2E_CONF"
TMUX_CMD="tmux -L $E2E_SOCKET -f $E2E_CONF"

e2e_cleanup() {
    $TMUX_CMD kill-server >/dev/null 2>&1 || true
    rm -rf "$E2E_WORK" "$E2E_CONF"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    screen_text >&2 || true
    exit 1
}

# start_program COMMAND...: runs it in an 80x25 pane in $E2E_WORK; its exit
# status lands in $E2E_WORK/status; its standard error goes to the pane, as
# it would for a referee, and is kept in $E2E_WORK/stderr.
start_program() {
    $TMUX_CMD new-session -d -s e2e -x 80 -y 25 \
        "cd '$E2E_WORK' && ( $* 2>&1 >/dev/tty; echo \$? >'$E2E_WORK/status' ) | tee '$E2E_WORK/stderr'; sleep 60"
}

screen_text() { $TMUX_CMD capture-pane -p -t e2e; }

# wait_for TEXT [SECONDS]: waits until the pane shows TEXT.
wait_for() {
    local text="$1" limit="${2:-10}" tries=0
    while ! screen_text | grep -qF -- "$text"; do
        tries=$((tries + 1))
        [ "$tries" -le $((limit * 20)) ] || fail "no \"$text\" on the screen"
        sleep 0.05
    done
}

# row N: the text of row N (1-based) of the pane.
row() { screen_text | sed -n "${1}p"; }

send() { $TMUX_CMD send-keys -t e2e "$@"; }

# wait_for_exit [SECONDS]: waits for the program to end; prints its status.
wait_for_exit() {
    local limit="${1:-10}" tries=0
    while [ ! -s "$E2E_WORK/status" ]; do
        tries=$((tries + 1))
        [ "$tries" -le $((limit * 20)) ] || fail "the program did not end"
        sleep 0.05
    done
    cat "$E2E_WORK/status"
}

copy_shipped_types() { cp "$DATA_DIR"/tr?.txt "$E2E_WORK"/; }

# roll_letter LETTER: from the title, through the menu and the options
# (kept as they are) to the chooser, where LETTER and Enter are typed.
roll_letter() {
    wait_for "Orvanta Treasure Calculator"
    send x
    wait_for "(R)oll Treasures/Display"
    send r
    wait_for "Are all options satisfactory?"
    send y Enter
    wait_for "Choose the treasure type:"
    send "$1" Enter
}
