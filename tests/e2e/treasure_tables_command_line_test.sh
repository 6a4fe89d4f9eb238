#!/bin/bash
# --list-tables and --export-tables with no terminal: the list, the files
# written and named, and an existing file never replaced.
. "$(dirname "$0")/no_terminal_lib.sh"

run --list-tables
[ "$status" = 0 ] || fail "--list-tables: status $status"
for name in potions rings jewelry-values magic-categories magic-user-spells-9; do
    grep -q "^$name  " out || fail "--list-tables does not list $name"
done
tables="$(wc -l <out)"

run --export-tables made/tables
[ "$status" = 0 ] || fail "--export-tables: status $status"
[ "$(wc -l <out)" = "$tables" ] || fail "--export-tables names $(wc -l <out) files, not $tables"
grep -qx "made/tables/potions.tsv" out || fail "--export-tables does not name made/tables/potions.tsv"
[ "$(ls made/tables | wc -l)" = "$tables" ] || fail "not every table was written"
grep -q '^# room: 38$' made/tables/potions.tsv || fail "potions.tsv has no room line"

mkdir again
echo mine >again/rings.tsv
run --export-tables again
[ "$status" = 2 ] || fail "--export-tables over a file: status $status, not 2"
[ "$(cat err)" = "treasure: again/rings.tsv is already there; nothing was written" ] || fail "standard error"
[ "$(ls again)" = "rings.tsv" ] && [ "$(cat again/rings.tsv)" = mine ] || fail "something was written"

# The exported tables in force roll as the program's own.
cp "$DATA_DIR"/tr?.txt made/tables/
(cd made/tables && "$TREASURE" --roll h --count 5 --seed 11) | sed 's/ | tables .*//' >with
(cd "$DATA_DIR" && "$TREASURE" --roll h --count 5 --seed 11) >without
sed 's/^=== [^|]*|/===|/' with >with.cut
sed 's/^=== [^|]*|/===|/' without >without.cut
cmp -s with.cut without.cut || fail "the exported tables roll other hoards"
echo "PASS"
