#!/bin/sh
# xjourney.sh ROAD WORK: journeys driven by real X input alone (xdotool on an Xvfb of their
# own, no script driver), on a fresh program folder as journey.sh builds it.
#   topography   the analysis program: the demonstration patient, a double click on its study,
#                the topography window and its screenshot, then both windows closed
#   results      a study of a distal latency of 4.4 s opened the same way, "自动分析" and
#                "诊断结果" from the menus without the analysis marks shown: the diagnosis is
#                "远端食管痉挛(DES)"; then "查看分析结果" shows the result report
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

# open_study FIRST LAST: the analysis program on a display of the range, the demonstration
# patient chosen and its study opened in the topography window.
open_study() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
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
}

# Both windows closed from their menus; the program ends.
close_program() {
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' Yes
    x_wait_gone "$topography"
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' Yes
    finish
}

topography_road() {
    mkdir -p "$shots"
    open_study "$1" "$2"
    x_shot "$shots/topography-xinput.png" "$topography"
    colours=$(convert "$shots/topography-xinput.png" -format '%k' info:)
    [ "$colours" -gt 100 ] || fail "the topography window shows $colours colours"
    close_program
}

# A study of premature contractions, analysed and diagnosed from the menus.
results_road() {
    open_study "$1" "$2"
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    x_menu "$topography" '检查结果(R)' '诊断结果(D)'
    x_answer_box '远端食管痉挛(DES)'
    # The first use shows the diagram, the second the report.
    x_menu "$topography" '检查结果(R)' '查看分析结果(R)'
    x_quiet
    x_menu "$topography" '检查结果(R)' '查看分析结果(R)'
    x_wait_window '^报告$'
    x_shot "$work/out/result-report.png" '^报告$'
    x_key Escape
    x_wait_gone '^报告$'
    close_program
}

case $road in
topography) fresh_folder && topography_road "$1" "$2" ;;
results) fresh_folder --dl 4.4 && results_road "$1" "$2" ;;
*) fail "unknown road $road" ;;
esac
echo "journey: $road passed"
