# Shared by the tests of treasure with no terminal on either side: a private
# folder holding the shipped treasure types (the current directory), and
# run, which keeps standard output and error for the checks and for fail.
set -eu
: "${TREASURE:?path of the treasure binary}"
: "${DATA_DIR:?folder of the shipped treasure types}"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp "$DATA_DIR"/tr?.txt "$WORK"/
cd "$WORK"

fail() {
    echo "FAIL: $*" >&2
    for stream in out err; do
        echo "--- std$stream:" >&2
        head -c 3000 "$WORK/$stream" >&2
    done
    exit 1
}

# run ARGS...: treasure with no terminal on either side; sets $status.
run() {
    status=0
    "$TREASURE" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
}
