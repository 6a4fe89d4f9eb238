#!/bin/bash
# A referee's potions.tsv in the folder: a roll shows its potion, and the
# log's header names the table with its digest. A file of a name no table
# has is named on standard error, never on the screens.
. "$(dirname "$0")/lib.sh"

# Treasure type N with magic items for sure: potions only.
for value in $(seq 24); do printf '0\r\n'; done >"$E2E_WORK/trn.txt"
printf '100\r\n' >>"$E2E_WORK/trn.txt"
printf 'weight\ttext\n1\tpotion of the referee'"'"'s brew\n' >"$E2E_WORK/potions.tsv"
digest="$(sha256sum "$E2E_WORK/potions.tsv" | cut -c1-8)"
cp "$E2E_WORK/potions.tsv" "$E2E_WORK/potions (1).tsv"

start_program "$TREASURE" --log rolls.log
roll_letter N
wait_for "MORE"
send x
wait_for "Magical Treasures"
wait_for "potion of the referee's brew"
row 5 | grep -qx "potion of the referee's brew *" || fail "the potion is not the first item"
wait_for "DONE"
send x
wait_for "(R)oll Treasures/Display"
send q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "exit status $status"
grep -q "| tables potions:$digest\$" "$E2E_WORK/rolls.log" || fail "the log header does not name potions:$digest"
grep -qx "treasure: potions (1).tsv: no table has this name (did you mean potions.tsv?)" \
    "$E2E_WORK/stderr" || fail "no warning of potions (1).tsv on standard error"
echo "PASS"
