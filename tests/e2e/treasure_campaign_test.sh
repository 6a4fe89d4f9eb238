#!/bin/bash
# treasure --campaign in a real terminal: the screens are as without it,
# each hoard that reaches DONE is in the campaign, a campaign that cannot
# be opened stops treasure before the title with status 2, and a kill
# in the middle of a roll leaves the file whole with the hoards shown.
. "$(dirname "$0")/lib.sh"
: "${TRLEDGER:?path of the trledger binary}"

copy_shipped_types
ledger() { "$TRLEDGER" --campaign "$E2E_WORK/campaign.sqlite" "$@"; }

# roll_to_done LETTER FILE: rolls LETTER from the menu through every MORE
# to DONE, keeping each screen in FILE.
roll_to_done() {
    : >"$2"
    send r
    wait_for "Are all options satisfactory?"
    send y Enter
    wait_for "Choose the treasure type:"
    send "$1" Enter
    while :; do
        wait_for_either "MORE" "DONE"
        local shown
        shown="$(screen_text)"
        printf '%s\n' "$shown" >>"$2"
        printf '%s\n' "$shown" | grep -q "DONE" && break
        send Space
        wait_for_change "$shown"
    done
}

# wait_for_either A B: waits until row 25 shows A or B.
wait_for_either() {
    local tries=0
    until row 25 | grep -qE -- "$1|$2"; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || fail "neither \"$1\" nor \"$2\" on the screen"
        sleep 0.05
    done
}

# wait_for_change SCREEN: waits until the pane shows something else.
wait_for_change() {
    local tries=0
    while [ "$(screen_text)" = "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || fail "the screen stays as it was"
        sleep 0.05
    done
}

session() {  # session FILE ARGS...: rolls H and P with seed 11, each screen kept
    local screens="$1"
    shift
    start_program "$TREASURE" --seed 11 "$@"
    wait_for "Orvanta Treasure Calculator"
    send x
    wait_for "(R)oll Treasures/Display"
    roll_to_done h "$screens.h"
    send Space
    wait_for "(R)oll Treasures/Display"
    roll_to_done p "$screens.p"
    send Space
    wait_for "(Q)uit"
    send q
    status="$(wait_for_exit)"
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    $TMUX_CMD kill-session -t e2e
    rm -f "$E2E_WORK/status"
}

session "$E2E_WORK/plain"
session "$E2E_WORK/kept" --campaign campaign.sqlite
for letter in h p; do
    cmp -s "$E2E_WORK/plain.$letter" "$E2E_WORK/kept.$letter" ||
        fail "the screens of $letter differ with --campaign"
done
ledger list --json >"$E2E_WORK/list.json" || fail "trledger list"
[ "$(wc -l <"$E2E_WORK/list.json")" = 2 ] || fail "not two hoards in the campaign"
grep -q '"type":"H","seed":11,"roll":1,' "$E2E_WORK/list.json" || fail "no hoard H of seed 11"
grep -q '"type":"P","seed":11,"roll":2,' "$E2E_WORK/list.json" || fail "no hoard P, roll 2"
# The hoard kept is the one shown: its total is the roll's.
(cd "$E2E_WORK" && "$TREASURE" --roll h --seed 11 --json </dev/null) >"$E2E_WORK/batch.json"
total="$(sed -E 's/.*"total_gp":([0-9.]+).*/\1/' "$E2E_WORK/batch.json")"
head -1 "$E2E_WORK/list.json" | grep -q "\"total_gp\":$total," || fail "the total is not $total gp"

# Not a campaign: status 2 and one line, before the title.
printf 'my notes on the campaign\n' >"$E2E_WORK/notes.txt"
cp "$E2E_WORK/notes.txt" "$E2E_WORK/notes.before"
start_program "$TREASURE" --campaign notes.txt
status="$(wait_for_exit)"
[ "$status" = 2 ] || fail "a file that is no campaign: status $status, not 2"
grep -qx "treasure: notes.txt is not a campaign file (not an SQLite database)" \
    "$E2E_WORK/stderr" || fail "no word of the file that is no campaign"
screen_text | grep -q "Orvanta" && fail "the title was shown"
cmp -s "$E2E_WORK/notes.txt" "$E2E_WORK/notes.before" || fail "the notes were changed"
$TMUX_CMD kill-session -t e2e
rm -f "$E2E_WORK/status"

# Killed at a MORE of its second hoard: the first is kept, the file whole.
start_program sh -c "'echo \$\$ >\"$E2E_WORK/pid\"; exec \"$TREASURE\" --seed 11 --campaign killed.sqlite'"
wait_for "Orvanta Treasure Calculator"
send x
wait_for "(R)oll Treasures/Display"
roll_to_done h "$E2E_WORK/first"
send Space
wait_for "(R)oll Treasures/Display"
send r
wait_for "Are all options satisfactory?"
send y Enter
wait_for "Choose the treasure type:"
send h Enter
wait_for "MORE"
kill -KILL "$(cat "$E2E_WORK/pid")"
wait_for_exit >/dev/null
"$TRLEDGER" --campaign "$E2E_WORK/killed.sqlite" list --json >"$E2E_WORK/killed.json" ||
    fail "the campaign of the killed session cannot be read"
[ "$(wc -l <"$E2E_WORK/killed.json")" = 1 ] && grep -q '"type":"H","seed":11,"roll":1,' "$E2E_WORK/killed.json" ||
    fail "the killed session's campaign: $(cat "$E2E_WORK/killed.json")"
if command -v sqlite3 >/dev/null; then
    [ "$(sqlite3 "$E2E_WORK/killed.sqlite" 'PRAGMA integrity_check')" = ok ] ||
        fail "the killed session's campaign is damaged"
fi
echo "PASS"
