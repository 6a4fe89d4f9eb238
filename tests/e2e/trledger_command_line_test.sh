#!/bin/bash
# trledger as a referee's scripts use it: --help and --version, where the
# campaign is when none is named, import from treasure's JSON by file and
# by pipe, the plain tables sqlite3 shows, and the exit status of each
# kind of mistake.
. "$(dirname "$0")/no_terminal_lib.sh"
: "${TRLEDGER:?path of the trledger binary}"

# ledger ARGS...: trledger with no terminal; sets $status.
ledger() {
    status=0
    "$TRLEDGER" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
}
expect() {  # expect STATUS WHAT
    [ "$status" = "$1" ] || fail "$2: status $status, not $1"
}

ledger --help
expect 0 --help
head -1 out | grep -q '^Usage: trledger ' || fail "--help: no usage line first"
for command in import list show note recover forget weight "party add" "party set" \
    "party retire" "party list" divide report settings set; do
    grep -q -- "^  $command" out || fail "--help does not list $command"
done
ledger --version
expect 0 --version
[ "$(cat out)" = "trledger 1.1.0" ] || fail "--version: $(cat out)"
ledger
expect 2 "no command"
[ "$(sed -n 2p err)" = "Try 'trledger --help'." ] || fail "no command: $(cat err)"

# Where the campaign is: --campaign, else $TREASURE_CAMPAIGN, else
# $XDG_DATA_HOME, else ~/.local/share; made on the first write.
export HOME="$WORK/home" XDG_DATA_HOME="" TREASURE_CAMPAIGN=""
ledger party add Arn
expect 0 "party add under HOME"
[ -f "$HOME/.local/share/orvanta-treasure/campaign.sqlite" ] || fail "no campaign under HOME"
export XDG_DATA_HOME="$WORK/xdg"
ledger party list
expect 0 "party list under XDG_DATA_HOME"
[ ! -e "$XDG_DATA_HOME" ] || fail "reading made a campaign"
grep -q "No members in the party yet" out || fail "a campaign that is not there is not empty"
ledger set sell-rate 90
[ -f "$XDG_DATA_HOME/orvanta-treasure/campaign.sqlite" ] || fail "no campaign under XDG_DATA_HOME"
export TREASURE_CAMPAIGN="$WORK/campaign.sqlite"
ledger party add Bel
[ -f "$TREASURE_CAMPAIGN" ] || fail "no campaign at TREASURE_CAMPAIGN"
ledger --campaign "$WORK/other.sqlite" party add Cid
[ -f "$WORK/other.sqlite" ] || fail "no campaign at --campaign"
ledger party list
grep -q "^Bel " out && ! grep -q "^Cid " out || fail "TREASURE_CAMPAIGN's party: $(cat out)"

# treasure --roll --json by pipe and by file; treasure keeps its own rolls
# in $TREASURE_CAMPAIGN too.
TREASURE_CAMPAIGN= "$TREASURE" --roll h --count 5 --seed 9 --json >hoards.jsonl </dev/null
"$TRLEDGER" import - <hoards.jsonl >out 2>err || fail "import from a pipe: $(cat err)"
[ "$(cat out)" = "imported 5 hoards: hoards 1 to 5" ] || fail "import: $(cat out)"
ledger import hoards.jsonl
expect 0 "import of a file"
run --roll p --count 2 --seed 9
[ "$status" = 0 ] || fail "treasure --roll with TREASURE_CAMPAIGN"
ledger list --json
[ "$(wc -l <out)" = 12 ] || fail "not the 12 hoards in the campaign: $(cat out)"
[ "$(grep -c '"source":"treasure"' out)" = 2 ] || fail "treasure's own rolls not kept"
ledger import no-such-file.jsonl
expect 2 "import of a file that is not there"
grep -q "cannot read no-such-file.jsonl" err || fail "import of a missing file: $(cat err)"
printf '{"type":"H"}\n' >bad.jsonl
ledger import bad.jsonl
expect 2 "a bad line"
grep -qx 'trledger: bad.jsonl:1: no "seed"' err || fail "a bad line: $(cat err)"

# The plain tables a referee can query.
if command -v sqlite3 >/dev/null; then
    dump="$(sqlite3 "$TREASURE_CAMPAIGN" .dump)"
    for table in hoards entries members shares settings; do
        printf '%s\n' "$dump" | grep -q "^CREATE TABLE $table " || fail "no table $table"
    done
    [ "$(sqlite3 "$TREASURE_CAMPAIGN" "SELECT count(*) FROM entries WHERE entry = 'c1'")" -gt 0 ] ||
        fail "no copper entries"
fi

# Mistakes are status 2 and name what is wrong; the standard output that
# cannot be written is status 1.
ledger show 99
expect 2 "an unknown hoard"
grep -qx "trledger: no hoard '99' in the campaign (see trledger list)" err || fail "$(cat err)"
ledger divide 1 --among Zed
expect 2 "an unknown member"
ledger set weight 3
expect 2 "an unknown key"
grep -q "no setting 'weight'" err || fail "$(cat err)"
ledger list --csv
expect 2 "an option of another command"
status=0
"$TRLEDGER" list >/dev/full 2>err || status=$?
expect 1 "a full standard output"
grep -q "cannot write the standard output" err || fail "$(cat err)"
echo "PASS"
