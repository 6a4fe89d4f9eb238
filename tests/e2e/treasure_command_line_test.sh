#!/bin/bash
# treasure's command line with no terminal: --help, --version, mistakes,
# and batch rolls in text and JSON for scripts and pipes.
. "$(dirname "$0")/no_terminal_lib.sh"

run --help
[ "$status" = 0 ] || fail "--help: status $status"
head -1 out | grep -q '^Usage: treasure ' || fail "--help: no usage line first"
for option in --seed --log --dir --roll --count --json --vary-size --vary-purity --high-level; do
    grep -q -- "^  $option" out || fail "--help does not list $option"
done

run --version
[ "$status" = 0 ] && [ "$(cat out)" = "treasure 1.1.0" ] || fail "--version"

mistake() {  # mistake LINE ARGS...
    local line="$1"
    shift
    run "$@"
    [ "$status" = 2 ] || fail "$*: status $status, not 2"
    [ ! -s out ] || fail "$*: something on standard output"
    printf '%s\n' "$line" "Try 'treasure --help'." | cmp -s - err || fail "$*: standard error"
}
mistake "treasure: unrecognized option '--bogus'" --bogus
mistake "treasure: invalid seed '-1' (a whole number from 0 to 4294967295)" --seed=-1
mistake "treasure: --count needs --roll or --stats" --count 3

# What the command line names but cannot be used: one line, status 2.
run --log "$WORK/no/such/folder/x.log"
[ "$status" = 2 ] && [ "$(wc -l <err)" = 1 ] && grep -q "no/such/folder/x.log" err ||
    fail "a log that cannot be opened"
run --roll a --dir "$WORK/nowhere"
[ "$status" = 2 ] && grep -q "nowhere" err || fail "a --dir that is no folder"

# Ten hoards of type H, the same on every run.
run --roll h --count 10 --seed 7 --json
[ "$status" = 0 ] && [ ! -s err ] || fail "batch json: status $status"
cp out first.json
run --roll h --count 10 --seed 7 --json
cmp -s out first.json || fail "the same seed rolled differently"
python3 - "$WORK/out" <<'PY' || fail "the JSON lines"
import json, sys
hoards = [json.loads(line) for line in open(sys.argv[1])]
assert len(hoards) == 10, len(hoards)
assert [h["roll"] for h in hoards] == list(range(1, 11))
assert all(h["type"] == "H" and h["seed"] == 7 for h in hoards)
assert all(isinstance(h["total_gp"], (int, float)) for h in hoards)
assert hoards[0]["coins"]["copper"] == 15000 and hoards[0]["coins"]["unit"] == "thousands"
PY

# Text, with the options answered; a reader that stops early ends it quietly.
run --roll v --count 3 --seed 11 --vary-size --vary-purity --high-level
[ "$status" = 0 ] || fail "batch text: status $status"
[ "$(grep -c '^=== .* | type V | vary size yes | vary purity yes | below level 9 no | seed 11 | roll [123]$' out)" = 3 ] ||
    fail "batch text headers"
status=0
"$TREASURE" --roll h --count 100000 --seed 1 </dev/null 2>err | head -n 3 >out || status=$?
[ "$status" = 0 ] && [ ! -s err ] || fail "a closed pipe: status $status"

# A malformed file stops the batch with the screen's message; a missing one
# is noted where the screen shows it.
printf '50%%\r\n' >trc.txt
run --roll c
[ "$status" = 106 ] || fail "malformed: status $status, not 106"
printf 'Runtime error 106\nThe treasure file trc.txt has "50%%" on line 1, which is not a whole number from -32768 to 32767.\n' |
    cmp -s - err || fail "malformed: standard error"
rm trd.txt
run --roll d
[ "$status" = 0 ] && sed -n 2p out | grep -qx ' *FILE NOT FOUND' || fail "missing file in text"
run --roll d --json
python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["file_missing"] is True' out ||
    fail "missing file in JSON"
echo "PASS"
