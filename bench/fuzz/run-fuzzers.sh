#!/bin/sh
# Runs every fuzz target of a build for longer than CI does: run-fuzzers.sh [BUILD] [SECONDS]
# Each target keeps its corpus in BUILD/testwork/NAME/corpus; findings are written there, and
# its output in BUILD/testwork/NAME/fuzz.log. The targets run one at a time, each on one core;
# at the end a table gives each target's executions per second from libFuzzer's final stats.
set -eu
build=${1:-build}
seconds=${2:-600}
export QT_QPA_PLATFORM=offscreen
status=0
summary=""
for fuzzer in "$build"/tests/*_fuzz; do
    name=$(basename "$fuzzer")
    work="$build/testwork/$name"
    mkdir -p "$work/corpus" "$work/seeds"
    # Targets that make seeds write them and stop; the others run nothing (-runs=0).
    "$fuzzer" --write-seeds="$work/seeds" -runs=0 >/dev/null 2>&1 || true
    echo "== $name: $seconds s"
    result=ok
    (cd "$work" && "../../tests/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 corpus seeds) >"$work/fuzz.log" 2>&1 || { status=1; result=FAILED; }
    grep '^stat::' "$work/fuzz.log" || true
    [ "$result" = ok ] || tail -n 40 "$work/fuzz.log"
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/fuzz.log")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log")
    summary="$summary$(printf '%-28s %10s exec/s %12s runs  %s' "$name" "${speed:-?}" "${runs:-?}" "$result")
"
done
echo "== executions per second (one core each; load before the last run: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%s' "$summary"
exit $status
