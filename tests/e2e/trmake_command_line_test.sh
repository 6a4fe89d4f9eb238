#!/bin/bash
# trmake's command line, read before anything is drawn: --help, --version
# and a mistake work with no terminal at all and print only their lines.
set -eu
: "${TRMAKE:?path of the trmake binary}"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    for stream in out err; do
        echo "--- std$stream:" >&2
        cat "$WORK/$stream" >&2
    done
    exit 1
}

# run ARGS...: trmake with no terminal on either side; sets $status.
run() {
    status=0
    "$TRMAKE" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
}

run --help
[ "$status" = 0 ] || fail "--help: status $status, not 0"
head -1 "$WORK/out" | grep -q '^Usage: trmake ' || fail "--help: no usage line first"
grep -q '^  --help ' "$WORK/out" && grep -q '^  --version ' "$WORK/out" ||
    fail "--help: the options are not listed"
[ ! -s "$WORK/err" ] || fail "--help: something on standard error"

run --version
[ "$status" = 0 ] || fail "--version: status $status, not 0"
[ "$(cat "$WORK/out")" = "trmake 1.1.0" ] || fail "--version: not 'trmake 1.1.0'"
[ ! -s "$WORK/err" ] || fail "--version: something on standard error"

mistake() {  # mistake LINE ARGS...
    local line="$1"
    shift
    run "$@"
    [ "$status" = 2 ] || fail "$*: status $status, not 2"
    [ ! -s "$WORK/out" ] || fail "$*: something on standard output"
    printf '%s\n' "$line" "Try 'trmake --help'." | cmp -s - "$WORK/err" ||
        fail "$*: standard error is not the two lines expected"
}
mistake "trmake: unrecognized option '--bogus'" --bogus
mistake "trmake: unexpected argument 'tra.txt'" tra.txt

# The help that cannot be written is a failure, said on standard error.
status=0
"$TRMAKE" --help </dev/null >/dev/full 2>"$WORK/err" || status=$?
[ "$status" = 1 ] || fail "--help >/dev/full: status $status, not 1"
grep -q 'standard output' "$WORK/err" || fail "--help >/dev/full: no message"
echo "PASS"
