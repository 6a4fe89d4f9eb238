#!/bin/bash
# --export-tables and --export-types in each format, and --roll --foundry,
# with no terminal: the files written and named, the TSV of today with no
# format, an existing file never replaced, an unknown format refused.
. "$(dirname "$0")/no_terminal_lib.sh"

run --list-tables
tables="$(wc -l <out)"

# With no format, and with --format tsv, the table files of today.
run --export-tables plain
[ "$status" = 0 ] || fail "--export-tables: status $status"
run --export-tables tsv --format tsv
[ "$status" = 0 ] || fail "--format tsv: status $status"
diff -r plain tsv >/dev/null || fail "--format tsv writes other files than no format"

# The referee's tables in force are written too: a nested one here.
printf 'roll\ttext\tfollow_up\n1-99\tpotion of {herbs}\t\n100\tpotion of luck\t\n' >potions.tsv
printf 'roll\ttext\n1-2\tmint\n' >herbs.tsv
run --export-tables made/foundry --format foundry
[ "$status" = 0 ] || fail "--format foundry: status $status"
[ "$(wc -l <out)" = "$((tables + 1))" ] || fail "--format foundry names $(wc -l <out) files"
grep -qx "made/foundry/herbs.json" out || fail "the nested table was not written"
grep -q '"text": "potion of @UUID\[RollTable\.[A-Za-z0-9]\{16\}\]{herbs}"' made/foundry/potions.json ||
    fail "potions.json does not link to herbs"
run --export-tables made/obsidian --format=obsidian
[ "$status" = 0 ] || fail "--format obsidian: status $status"
grep -qx '| 1-99 | potion of `dice: \[\[herbs#^herbs\]\]` |' made/obsidian/potions.md ||
    fail "potions.md does not roll herbs"

# A table file with a mistake stops the export as it stops treasure.
printf 'roll\ttext\n1\tmint\n3\tsage\n' >herbs.tsv
run --export-tables broken --format foundry
[ "$status" = 2 ] || fail "a broken table: status $status, not 2"
grep -q "^treasure: herbs.tsv:" err || fail "the mistake is not named"
[ ! -e broken ] || fail "something was written for a broken table"
rm potions.tsv herbs.tsv

# An existing file is never replaced: named, status 2, nothing written.
mkdir again
echo mine >again/rings.json
run --export-tables again --format foundry
[ "$status" = 2 ] || fail "over a file: status $status, not 2"
[ "$(cat err)" = "treasure: again/rings.json is already there; nothing was written" ] ||
    fail "standard error"
[ "$(ls again)" = "rings.json" ] && [ "$(cat again/rings.json)" = mine ] || fail "something was written"

# An unknown format: status 2 and the formats.
run --export-tables x --format roll20
[ "$status" = 2 ] || fail "an unknown format: status $status, not 2"
grep -q "invalid format 'roll20' (one of foundry, obsidian, tsv)" err || fail "the formats are not listed"
[ ! -e x ] || fail "something was written for an unknown format"

# The treasure types found, in each format.
for format in foundry obsidian tsv; do
    run --export-types types/$format --format $format
    [ "$status" = 0 ] || fail "--export-types --format $format: status $status"
    [ "$(ls types/$format | wc -l)" = 22 ] || fail "--export-types --format $format: not 22 files"
done
grep -q '"treasure": true' types/foundry/treasure-type-h.json || fail "no flags.ose.treasure"
run --export-types types/foundry --format foundry
[ "$status" = 2 ] || fail "--export-types over its files: status $status, not 2"

# Each hoard a journal entry; the same batch again replaces none of them.
run --roll h --count 3 --seed 5 --foundry hoards
[ "$status" = 0 ] || fail "--foundry: status $status"
[ "$(cat out)" = "$(printf 'hoards/hoard-h-5-1.json\nhoards/hoard-h-5-2.json\nhoards/hoard-h-5-3.json')" ] ||
    fail "--foundry names other files"
grep -q '"name": "Type H, roll 2 (seed 5)"' hoards/hoard-h-5-2.json || fail "the second hoard's name"
cp hoards/hoard-h-5-1.json first.json
run --roll h --count 2 --seed 5 --foundry hoards
[ "$status" = 2 ] || fail "--foundry over its files: status $status, not 2"
[ "$(cat err)" = "treasure: hoards/hoard-h-5-1.json is already there (and 1 more); nothing was written" ] ||
    fail "standard error"
cmp -s first.json hoards/hoard-h-5-1.json || fail "a hoard's file was replaced"
echo "PASS"
