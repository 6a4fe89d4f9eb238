#!/bin/bash
# A referee's potions.tsv in German: on a UTF-8 terminal the potion shows as
# typed, in the log too; on a terminal whose locale is plain ASCII each
# letter outside ASCII shows as ?, and the log keeps the text as typed.
. "$(dirname "$0")/lib.sh"

# Treasure type N with magic items for sure: potions only.
for value in $(seq 24); do printf '0\r\n'; done >"$E2E_WORK/trn.txt"
printf '100\r\n' >>"$E2E_WORK/trn.txt"
POTION="Trank der Größe für Bären"
printf 'weight\ttext\n1\t%s\n' "$POTION" >"$E2E_WORK/potions.tsv"

# roll_potion LOCALE SHOWN: the potion as that terminal shows it.
roll_potion() {
    local locale="$1" shown="$2"
    rm -f "$E2E_WORK/rolls.log"
    start_program "LC_ALL=$locale '$TREASURE' --log rolls.log"
    roll_letter N
    wait_for "MORE"
    send x
    wait_for "Magical Treasures"
    wait_for "$shown"
    [ "$(row 5 | sed 's/ *$//')" = "$shown" ] || fail "$locale: row 5 is \"$(row 5)\""
    wait_for "DONE"
    send x
    wait_for "(R)oll Treasures/Display"
    send q
    status="$(wait_for_exit)"
    [ "$status" = 0 ] || fail "$locale: exit status $status"
    grep -qxF "$POTION" "$E2E_WORK/rolls.log" || fail "$locale: the log lacks \"$POTION\""
    $TMUX_CMD kill-session -t e2e
    rm -f "$E2E_WORK/status"
}

roll_potion C.UTF-8 "$POTION"
roll_potion C "Trank der Gr??e f?r B?ren"
echo "PASS"
