#!/bin/bash
# treasure --stats with no terminal: the same figures on any number of
# threads and for the same seed, a row of --stats all for each letter that
# is the letter's own figures, bars by the character set, nothing on
# standard error, the files' failures; --roll --markdown.
. "$(dirname "$0")/no_terminal_lib.sh"

# The same figures on one thread and eight, and for the same seed; long
# enough for a progress bar, which a redirected standard error never gets.
run --stats h --count 300000 --seed 5 --jobs 1
[ "$status" = 0 ] && [ ! -s err ] || fail "--jobs 1: status $status or standard error"
cp out one.txt
run --stats h --count 300000 --seed 5 --jobs 8
[ "$status" = 0 ] && [ ! -s err ] || fail "--jobs 8: status $status or standard error"
cmp -s out one.txt || fail "--jobs 1 and --jobs 8 differ"
run --stats h --count 300000 --seed 5
cmp -s out one.txt || fail "the same seed gave other figures"
head -1 one.txt | grep -qx 'Treasure type H: 300,000 hoards, seed 5' || fail "the heading"
grep -q '^Listed average 60,000 gp, measured mean ' one.txt || fail "the listed average"

# Each row of --stats all is the letter's own --stats.
run --stats all --json --count 300 --seed 9 --vary-purity
[ "$status" = 0 ] || fail "--stats all --json: status $status"
cp out all.json
[ "$(wc -l <all.json)" = 22 ] || fail "--stats all --json: not 22 lines"
line=0
for letter in A B C D E F G H I J K L M N O P Q R S T U V; do
    line=$((line + 1))
    run --stats "$letter" --json --count 300 --seed 9 --vary-purity
    sed -n "${line}p" all.json | cmp -s - out || fail "--stats all and --stats $letter differ"
done
run --stats all --count 300 --seed 9
[ "$(grep -c '^  [A-V] ' out)" = 22 ] || fail "--stats all: not 22 rows"
grep -q '^  H           60,000 ' out && grep -q '^  N          special ' out &&
    grep -q '^  P           no row ' out || fail "--stats all: the listed averages"

# Bars of blocks where the characters are UTF-8, of # where they are not.
LC_ALL=C.UTF-8 run --stats h --count 2000 --seed 1
grep -q $'\u2588' out || fail "no block characters in UTF-8"
LC_ALL=C run --stats h --count 2000 --seed 1
grep -q '%  ##*$' out && ! grep -q $'\u2588' out || fail "no # bars in the C locale"

# Files: the treasure type's file is read once, before any hoard.
printf '50%%\r\n' >trc.txt
run --stats all --count 10
[ "$status" = 106 ] && [ ! -s out ] || fail "malformed: status $status"
grep -qx 'Runtime error 106' err || fail "malformed: standard error"
rm trc.txt
XDG_DATA_DIRS=relative run --stats c --count 10
[ "$status" = 1 ] && [ ! -s out ] || fail "missing: status $status"
grep -qxF "treasure: no treasure-type file trc.txt was found for type C (looked in the current directory, $INSTALLED_DATA_DIR)" err ||
    fail "missing: message"

# Markdown of batch rolls; not with JSON.
run --roll h --seed 7 --markdown
[ "$status" = 0 ] && head -1 out | grep -qx '## Type H, roll 1 (seed 7)' &&
    grep -qx '\*\*Total: 55,350 gp\*\*' out || fail "--markdown"
run --roll h --markdown --json
[ "$status" = 2 ] && grep -q -- '--markdown and --json cannot be used together' err ||
    fail "--markdown --json: status $status"
echo "PASS"
