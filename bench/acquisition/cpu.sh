#!/bin/sh
# cpu.sh [BUILD [SECONDS [VIEWS]]]: the acquisition program records 36 channels at 20 Hz from
# the simulated solid amplifier in a 1920x1080 window on an Xvfb of its own, reached by real
# clicks as tests/journey/xjourney.sh does; prints the CPU time of the whole process (every
# thread, Qt's painting included, from /proc) over SECONDS (60) of recording as a share of one
# core. VIEWS: "mixed" (the waveform view for the middle third of the time, by its tool-bar
# button, the topography before and after), "cloud" or "wave" (that view alone). The map the
# clicks are found in is paused while measuring. The goal is at most 5 %.
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
views=${3:-mixed}
here=$(cd "$(dirname "$0")" && pwd)
export MANOMETRY_PROGRAM_DIR="$build/bin" MANOMETRY_JOURNEY_SCRIPTS="$here/../../tests/journey"
XJOURNEY_FUNCTIONS_ONLY=1
set -- cpu "${TMPDIR:-/tmp}/acquisition-cpu.$$"
. "$MANOMETRY_JOURNEY_SCRIPTS/xjourney.sh"
shots=$work/out
fresh_folder
# shellcheck disable=SC2086 # "FIRST LAST"
x_start 1920 1080 ${MANOMETRY_X_DISPLAYS:-20 29} "$work/uimap.txt"
examination 固态-食管测压 KT7702-36 1120
x_wait_control "$live" 1008
x_click "$live" 1008
began=$(date +%s)
x_until 30 past 5 || fail "the clock stands"
wave=$(x_centre "$live" 33005 tool)
cloud=$(x_centre "$live" 33004 tool)
[ "$views" != wave ] || x_click "$live" 33005 tool
# The map that found the controls is paused: the program runs without it for its users.
touch "$work/uimap.txt.pause"

# The process's user and system time in clock ticks, and the time now in milliseconds.
ticks() {
    awk '{ print $14 + $15 }' "/proc/$program_pid/stat"
}
now_ms() {
    date +%s%3N
}
t0=$(ticks) s0=$(now_ms)
if [ "$views" = mixed ]; then
    third=$((seconds / 3))
    sleep "$third"
    # shellcheck disable=SC2086 # "x y"
    x_press $wave 1
    sleep "$third"
    # shellcheck disable=SC2086
    x_press $cloud 1
    sleep $((seconds - 2 * third))
else
    sleep "$seconds"
fi
t1=$(ticks) s1=$(now_ms)
hz=$(getconf CLK_TCK)
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
rm -rf "$work"
awk -v t="$((t1 - t0))" -v hz="$hz" -v ms="$((s1 - s0))" \
    -v views="$views" 'BEGIN { printf "acquisition process, 36 channels at 20 Hz, 1920x1080, %s views: %.1f %% of one core over %.0f s\n", views, 100 * t / hz / (ms / 1000), ms / 1000 }'
