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
    x_quiet 10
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

main='^Dravenscope'
live='测压系统 \('

# setup GENERATION: what the start-up does not load yet, set in "系统配置" as a user would: USB,
# wired catheters of the own make, the controller generation.
setup() {
    x_menu "$main" '系统(S)' '设置(S)'
    until_window '^系统配置'
    for pair in "1114 1115" "1117 1119" "$1 1000"; do
        x_click '^系统配置' "${pair% *}"
        x_click '^系统配置' "${pair#* }"
        x_answer_box '应用设置成功'
    done
    x_click '^系统配置' 1101
    x_click '^系统配置' 1
    x_wait_gone '^系统配置'
}

# examination EXAM CATHETER GENERATION: the acquisition program up to its live window with the
# demonstration patient, the exam and the catheter of that model.
examination() {
    start Tarnisquesys
    until_window "$main"
    setup "$3"
    until_window "$main"
    x_wait_control "$main" 1047 row0
    x_click "$main" 1047 row0
    x_choose "$main" 1051 "$1"
    x_click "$main" 1003
    x_wait_window '^选择测压导管'
    x_dblclick '^选择测压导管' 5013 "$(x_row_with '^选择测压导管' 5013 "|$2|")"
    x_wait_gone '^选择测压导管'
    x_click "$main" 1000
    x_answer_box "测压导管: $2"
    until_window "$live"
}

[ -z "${XJOURNEY_FUNCTIONS_ONLY:-}" ] || return 0
fresh_folder
case $road in
topography) topography_road "$1" "$2" ;;
*) fail "unknown road $road" ;;
esac
echo "journey: $road passed"
