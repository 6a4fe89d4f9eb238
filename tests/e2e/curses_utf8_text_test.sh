#!/bin/bash
# Texts outside ASCII through the curses front end (show_utf8_text): as
# written on a UTF-8 terminal, combining accent, colours and the wrap of a
# wide character at column 80 included; one ? a character, a blank beside a
# wide one's ?, on a terminal whose locale is plain ASCII.
. "$(dirname "$0")/lib.sh"
: "${SHOW_UTF8_TEXT:?path of the show_utf8_text test program}"

ESC=$'\e'

# expect_rows LOCALE ROW1 ROW2 ...: the first rows of the screen under that
# locale, then row 7 with its colour (bold yellow).
expect_rows() {
    local locale="$1" row=1 text
    shift
    start_program "LC_ALL=$locale '$SHOW_UTF8_TEXT'"
    wait_for "press a key"
    for text in "$@"; do
        [ "$(row $row)" = "$text" ] || fail "$locale: row $row is \"$(row $row)\", not \"$text\""
        row=$((row + 1))
    done
    coloured="$($TMUX_CMD capture-pane -p -e -t e2e | sed -n 7p)"
    case "$coloured" in
        *"${ESC}[1m${ESC}[33m${YELLOW_TEXT}"*) ;;
        *) fail "$locale: row 7 is not bold yellow: $(printf '%q' "$coloured")" ;;
    esac
    send x
    status="$(wait_for_exit)"
    [ "$status" = 0 ] || fail "$locale: exit status $status"
    $TMUX_CMD kill-session -t e2e
    rm -f "$E2E_WORK/status"
}

YELLOW_TEXT="ä in yellow"
CAFE=$'cafe\xcc\x81|'  # e and a combining acute, as written
expect_rows C.UTF-8 "Grüße Φίλτρο Зелье|" "治癒薬|" "$CAFE" "bad �|" "" "龍 end|" "ä in yellow"
YELLOW_TEXT="? in yellow"
expect_rows C "Gr??e ?????? ?????|" "? ? ? |" "cafe|" "bad ?|" "" "?  end|" "? in yellow"
echo "PASS"
