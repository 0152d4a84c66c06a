#!/bin/sh
# xjourney.sh ROAD WORK: journeys driven by real X input alone (xdotool on an Xvfb of their
# own, no script driver), on a fresh program folder as journey.sh builds it.
#   topography   the analysis program: the demonstration patient, a double click on its study,
#                the topography window and its screenshot, then both windows closed
#   kw24         the acquisition program records, marks and saves a study with the 24-channel
#                water catheter on the simulated amplifier; the analysis program opens it
#   ka8          the same with the 8-channel water anorectal catheter
#   solid36      the same with the 36-channel solid catheter on the solid amplifier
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

# until_window TITLE [HANDLER]: message boxes on the way to a window are each answered by
# their first button, until the window shows and no box came for a second; the handler (a
# function) answers other windows on the way and succeeds when it did.
until_window() {
    tries=0 calm=0
    while [ "$calm" -lt 10 ]; do
        if [ -n "${2:-}" ] && "$2"; then
            calm=0
        elif x_box_shown ""; then
            x_answer_box ""
            x_until 5 box_answered || true
            calm=0
        elif x_shown "$1"; then
            calm=$((calm + 1))
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 600 ] || fail "no window \"$1\""
        sleep 0.1
    done
}

box_answered() {
    ! x_box_shown ""
}

# open_study STUDY SHOT: the analysis program opens the study (its number) from the demonstration
# patient's list by a double click; its topography window shows the study with the time axis
# under it (dark ticks and labels on white). The screenshot is kept as SHOT.png.
open_study() {
    start Velcora
    analysis='^Velcora'
    until_window "$analysis"
    x_wait_control "$analysis" 1047 row0
    x_click "$analysis" 1047 row0
    x_until "$X_TIMEOUT" x_find_row "$1" || fail "the study $1 is not listed"
    x_dblclick "$analysis" 1048 "$(x_row_with "$analysis" 1048 "|$1|")"
    topography='^高分辨率'
    until_window "$topography" diagnosis_settings
    x_quiet 10
    x_shot "$shots/$2.png" "$topography"
    colours=$(convert "$shots/$2.png" -format '%k' info:)
    [ "$colours" -gt 100 ] || fail "the topography window shows $colours colours"
    # shellcheck disable=SC2046 # "x y w h" of the topography with its axis
    set -- "$2" $(x_rect "$topography" 1022)
    white=$(convert "$shots/$1.png" -crop "${4}x40+$2+$(($3 + $5 - 42))" -colorspace gray -threshold 50% \
        -format '%[fx:mean]' info:)
    awk -v m="$white" 'BEGIN { exit !(m > 0.6 && m < 0.995) }' || fail "no time axis under the topography ($white white)"
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' Yes
    x_wait_gone "$topography"
    x_menu "$analysis" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' Yes
    finish
}

# The diagnosis settings that the topography window of an anorectal study asks for first on a
# fresh folder: the built-in anorectal norms.
diagnosis_settings() {
    x_shown '^专家诊断参数设置' || return 1
    for id in 1101 1106 1103 1; do
        x_click '^专家诊断参数设置' "$id"
    done
    x_wait_gone '^专家诊断参数设置'
}

x_find_row() {
    x_lines "$analysis" | grep -q "	1048	row[0-9]*	.*|$1|"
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

# mark NAME: the mark panel's button, then a click at the newest column of the live view. The
# first mark asks for the catheter depth (after the button or after the click), whose 60.0 cm
# is kept; then the mark is placed again.
mark() {
    for attempt in 1 2; do
        x_click_text "$live" "$1"
        depth_asked && continue
        # shellcheck disable=SC2046 # "x y w h"
        set -- "$1" $(x_rect "$live" 1025)
        x_click_at "$live" $(($2 + $4 - 6)) $(($3 + $5 / 4))
        depth_asked || return 0
    done
    fail "the mark $1 was not placed"
}

depth_asked() {
    x_until 1 x_shown '^导管位置设置' || return 1
    x_click '^导管位置设置' 1016
    x_wait_gone '^导管位置设置'
}

# since: the seconds since the recording began.
since() {
    echo $(($(date +%s) - began))
}

past() {
    [ "$(since)" -ge "$1" ]
}

# record EXAM CATHETER GENERATION FILES MARK MARK MARK: records 125 s of real time with the three
# marks at 10, 40 and 70 s, stops, saves, and leaves the program; the study file (FILES the
# folder's pattern of it) loads with the three marks and its study row names patient, exam and
# doctor.
record() {
    exam=$1
    examination "$1" "$2" "$3"
    files=$4
    shift 4
    x_wait_control "$live" 1008
    x_click "$live" 1008
    began=$(date +%s)
    at=10
    for name in "$@"; do
        x_until 100 past "$at" || fail "the clock stands"
        mark "$name"
        at=$((at + 30))
    done
    x_until 100 past 100 || fail "the clock stands"
    x_shot "$shots/acquisition-$road.png" "$live"
    x_until 60 past 125 || fail "the clock stands"
    x_click_text "$live" '停  止'
    x_menu "$live" '文件(F)' '保存'
    x_answer_box '数据保存成功'
    x_menu "$live" '文件(F)' '关闭(C)'
    x_wait_gone "$live"
    x_click "$main" 32773 tool
    x_answer_box '确定要退出系统吗' Yes
    finish
    # shellcheck disable=SC2086 # the pattern
    set -- "$folder"/Qorfd/$files
    [ -f "$1" ] || fail "the recording was not saved as study 10002"
    "$bin/studydump" "$1" >"$work/out/recorded.txt"
    [ "$(value "$work/out/recorded.txt" result)" = 1 ] ||
        fail "the saved study does not load: $(value "$work/out/recorded.txt" message)"
    contains "$work/out/recorded.txt" "patient_id: P0001" "perfusion: ${exam%%-*}" "test_type: ${exam#*-}" "marks: 3"
    count=$(value "$work/out/recorded.txt" sample_count)
    [ "$count" -ge 2000 ] || fail "the study holds $count samples"
    if command -v sqlite3 >/dev/null; then
        row=$(sqlite3 "$folder/Data/ZI.did" "SELECT 病人编号, 操作类型, 医生 FROM Study WHERE 操作编号 = 10002")
        [ "$row" = "P0001|$exam|演示医生" ] || fail "the study row is \"$row\""
    fi
}

[ -z "${XJOURNEY_FUNCTIONS_ONLY:-}" ] || return 0
fresh_folder
case $road in
topography)
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    open_study 10001 topography-xinput
    ;;
kw24)
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    record 液态-食管测压 KW24 1121 "esofiles/P0001-10002*.heso" 静息压 湿咽 湿咽
    open_study 10002 recorded-$road
    ;;
ka8)
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    record 液态-肛直肠测压 KA8 1121 "anofiles/P0001-10002*.hano" 静息压 '提  肛' '放  松'
    open_study 10002 recorded-$road
    ;;
solid36)
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    record 固态-食管测压 KT7702-36 1120 "esofiles/P0001-10002*.heso" 静息压 湿咽 湿咽
    open_study 10002 recorded-$road
    ;;
*) fail "unknown road $road" ;;
esac
echo "journey: $road passed"
