#!/bin/bash
# A broken table file stops treasure before the title, with the file, the
# line and the mistake on standard error, and status 2.
. "$(dirname "$0")/lib.sh"

printf 'roll\ttext\n1-50\tpotion of a\n52-100\tpotion of b\n' >"$E2E_WORK/potions.tsv"
start_program "$TREASURE"
status="$(wait_for_exit)"
[ "$status" = 2 ] || fail "exit status $status, not 2"
expected="treasure: potions.tsv:3: roll: roll 51 belongs to no row: line 2 ends at 50 and this row starts at 52"
[ "$(cat "$E2E_WORK/stderr")" = "$expected" ] || fail "standard error: $(cat "$E2E_WORK/stderr")"
wait_for "potions.tsv:3: roll: roll 51 belongs to no row"
screen_text | grep -q "Orvanta Treasure Calculator" && fail "the title was drawn"
echo "PASS"
