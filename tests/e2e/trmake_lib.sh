# Helpers for the trmake scripts, over lib.sh: the programs run in a folder
# of their own, $FORM_DIR, so the scripts can tell every file in it; the exit
# status goes to $E2E_WORK/status, outside it.
. "$(dirname "$0")/lib.sh"

# One server for the whole script, each run in a fresh session; a pane that
# ended stays on view until the next run.
printf 'set -g remain-on-exit on\nset -s exit-empty off\n' >>"$E2E_CONF"
FORM_DIR="$E2E_WORK/form"
mkdir -p "$FORM_DIR"

# start_in_form_dir PROGRAM [REDIRECTIONS], e.g. start_in_form_dir "$TRMAKE" '>out.txt'.
start_in_form_dir() {
    rm -f "$E2E_WORK/status"
    $TMUX_CMD new-session -d -s e2e -x 80 -y 25 \
        "cd '$FORM_DIR' && '$1' ${2:-}; echo \$? >'$E2E_WORK/status'"
}

start_form() { start_in_form_dir "$TRMAKE" "${1:-}"; }

close_session() { $TMUX_CMD kill-session -t e2e >/dev/null 2>&1 || true; }

# The pid of the program under the pane's shell.
program_pid() {
    ps -o pid= --ppid "$($TMUX_CMD display -p -t e2e '#{pane_pid}')" | tr -d ' '
}

# wait_for_pid_end PID: until the process is gone (or only its exit status
# is left, waiting to be collected).
wait_for_pid_end() {
    local tries=0
    while [ -e "/proc/$1" ] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || fail "process $1 did not end"
        sleep 0.05
    done
}

# type_answers A B ...: each answer followed by Enter.
type_answers() {
    local answer
    for answer in "$@"; do
        if [ -n "$answer" ]; then
            send -l "$answer"
        fi
        send Enter
    done
}

# The 25 answers of the round trip: copper always, one die of one side.
PLAIN_ANSWERS=(100 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0)

plain_file() {
    printf '100\r\n1\r\n1\r\n'
    local line
    for line in $(seq 4 25); do printf '0\r\n'; done
}

# Only these names are in $FORM_DIR (hidden ones included).
expect_only_files() {
    local found
    found="$(cd "$FORM_DIR" && ls -A | tr '\n' ' ')"
    [ "$found" = "$* " ] || fail "files in the folder: $found, not $*"
}
