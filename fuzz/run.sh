#!/bin/sh
# Runs every fuzz target at once (one core each) for a bounded time.
#   fuzz/run.sh BUILD_DIR [SECONDS]
# Seeds come from fuzz/corpus/<target>/ and are never written to; what the
# fuzzers find goes to BUILD_DIR/fuzz-corpus/<target>/, a crashing input to
# BUILD_DIR/fuzz-artifacts/. Each run's log is BUILD_DIR/fuzz-<target>.log.
set -eu
build="$1"
seconds="${2:-60}"
source_dir="$(cd "$(dirname "$0")" && pwd)"

targets="treasure_file read_line screen_write hoard_json"
pids=""
for target in $targets; do
    fuzzer="$build/fuzz/${target}_fuzzer"
    [ -x "$fuzzer" ] || { echo "fuzz: no $fuzzer: build the target 'fuzzers' first" >&2; exit 1; }
    mkdir -p "$build/fuzz-corpus/$target" "$build/fuzz-artifacts"
    dict=""
    [ -f "$source_dir/$target.dict" ] && dict="-dict=$source_dir/$target.dict"
    echo "fuzz: $target for ${seconds}s"
    # -timeout: one input taking this long is a hang, reported as a failure.
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 $dict \
        -artifact_prefix="$build/fuzz-artifacts/$target-" \
        "$build/fuzz-corpus/$target" "$source_dir/corpus/$target" \
        >"$build/fuzz-$target.log" 2>&1 &
    pids="$pids $!"
done

failed=0
set -- $pids
for target in $targets; do
    pid="$1"
    shift
    if wait "$pid"; then
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$target.log")"
        corpus="$(find "$build/fuzz-corpus/$target" "$source_dir/corpus/$target" -type f | wc -l)"
        echo "fuzz: $target: no fault in ${runs:-?} runs (corpus of $corpus inputs)"
    else
        failed=1
        echo "fuzz: $target FAILED; the end of $build/fuzz-$target.log:" >&2
        tail -n 60 "$build/fuzz-$target.log" >&2
    fi
done
exit "$failed"
