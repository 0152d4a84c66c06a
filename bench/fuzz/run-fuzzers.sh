#!/bin/sh
# Runs every fuzz target of a build for longer than CI does: run-fuzzers.sh [BUILD] [SECONDS]
# Each target keeps its corpus in BUILD/testwork/NAME/corpus; findings are written there.
set -eu
build=${1:-build}
seconds=${2:-600}
export QT_QPA_PLATFORM=offscreen
status=0
for fuzzer in "$build"/tests/*_fuzz; do
    name=$(basename "$fuzzer")
    work="$build/testwork/$name"
    mkdir -p "$work/corpus" "$work/seeds"
    # Targets that make seeds write them and stop; the others run nothing (-runs=0).
    "$fuzzer" --write-seeds="$work/seeds" -runs=0 >/dev/null 2>&1 || true
    echo "== $name: $seconds s"
    (cd "$work" && "../../tests/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 corpus seeds) || status=1
done
exit $status
