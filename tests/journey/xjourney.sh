#!/bin/sh
# xjourney.sh ROAD WORK: journeys driven by real X input alone (xdotool on an Xvfb of their
# own, no script driver), on a fresh program folder as journey.sh builds it.
#   topography   the analysis program: the demonstration patient, a double click on its study,
#                the topography window and its screenshot, then both windows closed
# Displays come from MANOMETRY_X_DISPLAYS ("FIRST LAST"); skipped (status 77) without Xvfb.
set -eu
JOURNEY_FUNCTIONS_ONLY=1
. "$MANOMETRY_JOURNEY_SCRIPTS/journey.sh"
. "$MANOMETRY_JOURNEY_SCRIPTS/xinput.sh"
x_require
# shellcheck disable=SC2086 # "FIRST LAST"
set -- ${MANOMETRY_X_DISPLAYS:-20 29}

# start PROGRAM: the program of the folder in the background, its log beside it.
start() {
    MANOMETRY_USB=sim "$folder/$1" >"$work/$1.log" 2>&1 &
    program_pid=$!
}

# The program ends by itself within the timeout; a program still running is killed and fails.
finish() {
    x_until 20 program_gone || { kill "$program_pid"; fail "the program did not end"; }
    wait "$program_pid" || fail "the program ended with status $?"
}

program_gone() {
    ! kill -0 "$program_pid" 2>/dev/null
}

# Message boxes on the way to a window: each answered by its first button until the window shows.
until_window() {
    tries=0
    while ! x_shown "$1"; do
        if x_box_shown ""; then
            x_answer_box ""
            x_until 5 box_answered || true
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 300 ] || fail "no window \"$1\""
        sleep 0.1
    done
}

box_answered() {
    ! x_box_shown ""
}

topography_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    start Velcora
    main='^Velcora'
    until_window "$main"
    x_wait_control "$main" 1047 row0
    x_click "$main" 1047 row0
    x_wait_control "$main" 1048 row0
    x_dblclick "$main" 1048 row0
    topography='^高分辨率食管动力分析系统'
    until_window "$topography"
    x_quiet
    x_shot "$shots/topography-xinput.png" "$topography"
    colours=$(convert "$shots/topography-xinput.png" -format '%k' info:)
    [ "$colours" -gt 100 ] || fail "the topography window shows $colours colours"
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' Yes
    x_wait_gone "$topography"
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' Yes
    finish
}

fresh_folder
case $road in
topography) topography_road "$1" "$2" ;;
*) fail "unknown road $road" ;;
esac
echo "journey: $road passed"
