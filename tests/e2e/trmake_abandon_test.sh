#!/bin/bash
# A form left halfway, by Ctrl-C, a kill or a closed window, leaves the
# earlier tra.txt as it was and no temporary file beside it.
. "$(dirname "$0")/trmake_lib.sh"

cp "$DATA_DIR/tra.txt" "$FORM_DIR/tra.txt"

fill_half_the_form() {
    start_form
    wait_for "Name of treasure file:"
    send -l tra.txt
    send Enter
    wait_for "copper"
    type_answers 5 5 5 5 5 5 5
    wait_for "electrum"
}

for way in ctrl-c term hangup; do
    fill_half_the_form
    pid="$(program_pid)"
    [ -n "$pid" ] || fail "$way: no trmake under the pane"
    case "$way" in
        ctrl-c) send C-c ;;
        term) kill -TERM "$pid" ;;
        hangup) $TMUX_CMD kill-pane -t e2e ;;
    esac
    wait_for_pid_end "$pid"
    cmp -s "$FORM_DIR/tra.txt" "$DATA_DIR/tra.txt" || fail "$way: the earlier tra.txt changed"
    expect_only_files tra.txt
    close_session
done
echo "PASS"
