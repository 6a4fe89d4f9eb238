#!/bin/bash
# Several programs writing one campaign at once, the first of them making
# it: every one succeeds and nothing is lost. Then a write killed half-way
# (the file grown past the size the system allows, which ends the
# program) leaves the campaign whole and as it was, and the same write
# refused by the system (the signal ignored) is status 1 with nothing
# changed.
. "$(dirname "$0")/no_terminal_lib.sh"
: "${TRLEDGER:?path of the trledger binary}"

campaign="$WORK/campaign.sqlite"
TREASURE_CAMPAIGN= "$TREASURE" --roll h --count 300 --seed 5 --json >hoards.jsonl </dev/null ||
    fail "the hoards to import"

pids=()
for writer in 1 2 3; do
    "$TREASURE" --roll h --count 100 --seed "$writer" --campaign "$campaign" \
        </dev/null >/dev/null 2>"treasure-$writer.err" &
    pids+=($!)
    "$TRLEDGER" --campaign "$campaign" import hoards.jsonl >/dev/null 2>"import-$writer.err" &
    pids+=($!)
    "$TRLEDGER" --campaign "$campaign" party add "member $writer" >/dev/null \
        2>"party-$writer.err" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || fail "a writer failed: $(cat ./*.err)"
done
count() { "$TRLEDGER" --campaign "$campaign" list --json | grep -c "\"source\":\"$1\""; }
[ "$(count treasure)" = 300 ] || fail "$(count treasure) hoards of treasure, not 300"
[ "$(count import)" = 900 ] || fail "$(count import) hoards imported, not 900"
[ "$("$TRLEDGER" --campaign "$campaign" party list --json | wc -l)" = 3 ] || fail "members lost"

# sqlite3 when it is there, else trledger, says the file is whole.
whole() {
    if command -v sqlite3 >/dev/null; then
        [ "$(sqlite3 "$campaign" 'PRAGMA integrity_check')" = ok ] || fail "the campaign is damaged"
    fi
    "$TRLEDGER" --campaign "$campaign" report >/dev/null || fail "the campaign cannot be read"
}
hoards() { "$TRLEDGER" --campaign "$campaign" list --json | wc -l; }

TREASURE_CAMPAIGN= "$TREASURE" --roll h --count 3000 --seed 6 --json >many.jsonl </dev/null
before="$(hoards)"
limit=$(($(stat -c %s "$campaign") / 1024 + 256))
status=0
(ulimit -f "$limit" && exec "$TRLEDGER" --campaign "$campaign" import many.jsonl) \
    >out 2>err || status=$?
[ "$status" = $((128 + 25)) ] || fail "the import was not ended by the file size limit: $status"
whole
[ "$(hoards)" = "$before" ] || fail "a killed import left $(hoards) hoards, not $before"

status=0
(trap '' XFSZ && ulimit -f "$limit" && exec "$TRLEDGER" --campaign "$campaign" import many.jsonl) \
    >out 2>err || status=$?
[ "$status" = 1 ] || fail "a refused write: status $status, not 1"
grep -q "^trledger: the campaign .* could not be written or read (.*); nothing was changed$" err ||
    fail "a refused write: $(cat err)"
whole
[ "$(hoards)" = "$before" ] || fail "a refused import left $(hoards) hoards, not $before"

# And the same import, with room, goes in whole.
"$TRLEDGER" --campaign "$campaign" import many.jsonl >/dev/null || fail "the import"
[ "$(hoards)" = $((before + 3000)) ] || fail "$(hoards) hoards after the import"
echo "PASS"
