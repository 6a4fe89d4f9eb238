#!/bin/bash
# The folders treasure reads from. --dir takes the current directory's
# place for the table files too. A treasure-type file found in none of the
# folders: --roll rolls the hoard as the screens do (FILE NOT FOUND,
# nothing in it) and says once on standard error which file it looked for
# and where; --stats stops with the same line; the screens show FILE NOT
# FOUND and write nothing besides.
. "$(dirname "$0")/lib.sh"
: "${INSTALLED_DATA_DIR:?the folder of the installed treasure types, as the build has it}"

# A relative entry of XDG_DATA_DIRS is skipped, so only the current
# directory (or --dir) and the installed folder are searched.
export XDG_DATA_DIRS=relative
cd "$E2E_WORK"
mkdir own
cp "$DATA_DIR"/tr?.txt own/
rm own/trk.txt

batch() {  # batch ARGS...: treasure with no terminal; sets $status
    status=0
    "$TREASURE" "$@" </dev/null >out 2>err || status=$?
}
said() {  # said FOLDERS LETTER: standard error is exactly the one line
    printf 'treasure: no treasure-type file tr%s.txt was found for type %s (looked in %s)\n' \
        "$(printf %s "$2" | tr A-Z a-z)" "$2" "$1" | cmp -s - err || fail "standard error: $(cat err)"
}
here="the current directory, $INSTALLED_DATA_DIR"

batch --roll q --seed 3
[ "$status" = 0 ] && sed -n 2p out | grep -qx ' *FILE NOT FOUND' || fail "--roll: status $status"
said "$here" Q
batch --roll Q --count 3 --json
[ "$status" = 0 ] && [ "$(grep -c '"file_missing":true' out)" = 3 ] || fail "--json: status $status"
said "$here" Q
batch --roll k --dir own --markdown
[ "$status" = 0 ] && grep -q 'trk.txt was not found' out || fail "--dir: status $status"
said "own, $INSTALLED_DATA_DIR" K
batch --roll h --dir own --json
[ "$status" = 0 ] && [ ! -s err ] || fail "a file that is there: status $status, $(cat err)"
grep -q '"tables":{}' out || fail "tables in force with none in own/"
"$TREASURE" --export-tables tables >/dev/null
cp tables/potions.tsv own/
batch --roll h --dir own --json
[ "$status" = 0 ] && grep -q '"tables":{"potions":"' out || fail "--dir: the table file in own/ is not in force"

batch --stats q --count 10
[ "$status" = 1 ] && [ ! -s out ] || fail "--stats: status $status"
said "$here" Q
batch --stats all --count 10 --dir own
[ "$status" = 1 ] && [ ! -s out ] || fail "--stats all: status $status"
said "own, $INSTALLED_DATA_DIR" K

# The screens: FILE NOT FOUND below the table, an empty hoard, DONE, and
# nothing on standard error.
start_program "$TREASURE"
roll_letter q
wait_for "FILE NOT FOUND"
wait_for "DONE"
send Space
wait_for "(Q)uit"
send q
[ "$(wait_for_exit)" = 0 ] || fail "the session's status"
[ ! -s "$E2E_WORK/stderr" ] || fail "the screens wrote on standard error: $(cat "$E2E_WORK/stderr")"
echo "PASS"
