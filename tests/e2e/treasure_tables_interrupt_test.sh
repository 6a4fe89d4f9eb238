#!/bin/bash
# Ctrl-C ends treasure at once whatever it is doing, on the heaviest tables a
# referee may write (each potion 38 chains of {NAME}s, 8 tables deep): in the
# middle of a roll on the screens, in statistics and in a batch. Each case
# prints how long the end took after Ctrl-C.
. "$(dirname "$0")/lib.sh"

for value in $(seq 24); do printf '0\r\n'; done >"$E2E_WORK/trn.txt"
printf '100\r\n' >>"$E2E_WORK/trn.txt"
chains=""
for chain in $(seq 38); do chains="$chains{c1}"; done
printf 'weight\ttext\n1\t%s\n' "$chains" >"$E2E_WORK/potions.tsv"
for table in $(seq 8); do
    if [ "$table" -lt 8 ]; then text="{c$((table + 1))}"; else text="x"; fi
    printf 'weight\ttext\n1\t%s\n2\t%s\n' "$text" "$text" >"$E2E_WORK/c$table.tsv"
done

now_ms() { date +%s%3N; }

# run COMMAND: in the pane with a shell that lives on after Ctrl-C to note
# the status; standard error on the terminal.
run() {
    rm -f "$E2E_WORK/status"
    cat >"$E2E_WORK/run.sh" <<SCRIPT
trap ':' INT
$*
echo \$? >"$E2E_WORK/status"
sleep 60
SCRIPT
    $TMUX_CMD new-session -d -s e2e -x 80 -y 25 "cd '$E2E_WORK' && bash run.sh"
}

# interrupt WHAT: Ctrl-C now; the program must end by it.
interrupt() {
    local start
    start="$(now_ms)"
    send C-c
    [ "$(wait_for_exit 10)" = 130 ] || fail "$1: status not 130 after Ctrl-C"
    echo "$1: ended $(($(now_ms) - start)) ms after Ctrl-C"
    $TMUX_CMD kill-session -t e2e
}

# The screens: Ctrl-C right behind the letter, while the hoard is rolled.
run "'$TREASURE' --log roll.log"
roll_letter N
interrupt "the screens, mid-roll"
tail -n 2 "$E2E_WORK/roll.log" | grep -qx "(cut short: interrupted)" ||
    fail "the log does not say the roll was cut short"

# The statistics, once the bar shows they are under way.
run "'$TREASURE' --stats n --count 100000000 --jobs 2 >out"
wait_for "of 100,000,000 hoards" 20
interrupt "--stats"
[ ! -s "$E2E_WORK/out" ] || fail "--stats: figures were printed"

# A batch, once its first hoards are out.
run "'$TREASURE' --roll n --count 100000000 --json >out"
tries=0
until [ -s "$E2E_WORK/out" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || fail "--roll: no hoard came out"
    sleep 0.05
done
interrupt "--roll"

echo "PASS"
