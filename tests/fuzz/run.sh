#!/usr/bin/env bash
# Runs every fuzz target at the same time for SECONDS each, on a working copy of its committed
# inputs, and reports each one; fails at the end when any target found a crash, a leak, a broken
# property or an input beyond its limits (its input is left in BUILD/artifacts/).
# Arguments: BUILD SECONDS TARGET...
set -u
BUILD=$1 SECONDS_EACH=$2
shift 2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$BUILD/artifacts" "$BUILD/logs"

# The picture target may take a picture at the size limits (64 million pixels, its scene and its
# window surface) and nothing more: one allocation beyond 512 MB or a process beyond 2.5 GB is a
# picture that walked round the limits.
limits() {
    case $1 in
        picture) echo "-rss_limit_mb=2560 -malloc_limit_mb=512" ;;
        *) echo "-rss_limit_mb=2048" ;;
    esac
}

declare -A pid
for t in "$@"; do
    mkdir -p "$BUILD/corpus/$t"
    # shellcheck disable=SC2046
    QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$ROOT/tests/sanitize/lsan.supp:print_suppressions=0" \
        "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" $(limits "$t") \
        -artifact_prefix="$BUILD/artifacts/$t-" -print_final_stats=1 \
        "$BUILD/corpus/$t" "$ROOT/tests/fuzz/corpus/$t" > "$BUILD/logs/$t.log" 2>&1 &
    pid[$t]=$!
done

failed=0
for t in "$@"; do
    if wait "${pid[$t]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/logs/$t.log" | grep -o '[0-9]*$')
        echo "fuzz_$t: ok, ${runs:-?} inputs in $SECONDS_EACH s"
    else
        failed=1
        echo "fuzz_$t: FAILED; log $BUILD/logs/$t.log, input in $BUILD/artifacts/$t-*"
        grep -E '^==[0-9]+==ERROR|^SUMMARY|property broken|out-of-memory|malloc\(' "$BUILD/logs/$t.log" | head -5
    fi
done
[ $failed = 0 ] || echo "Keep each input that broke a target in tests/fuzz/corpus/TARGET/ once it is fixed."
exit $failed
