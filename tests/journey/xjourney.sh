#!/bin/sh
# xjourney.sh ROAD WORK: journeys driven by real X input alone (xdotool on an Xvfb of their
# own, no script driver), on a fresh program folder as journey.sh builds it.
#   topography   the analysis program: the demonstration patient, a double click on its study,
#                the topography window and its screenshot, then both windows closed
#   patient      the analysis program on the demonstration folder with its settings: no message
#                box before the main window; the patient clicked, then an empty row of the list,
#                then "开始测压检查", which is refused for want of a patient
#   firstuse     the analysis program on a folder without settings: each first-use message once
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

# Message boxes on the way to a window: each answered by its first button until the window
# shows; with FILE, the text of each is added to the file.
until_window() {
    tries=0
    while ! x_shown "$1"; do
        if x_box_shown ""; then
            [ -z "${2:-}" ] || box_texts | head -n 1 >>"$2"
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

# The texts of the message boxes shown now, one line each.
box_texts() {
    [ -f "$MANOMETRY_UI_MAP" ] && awk -F '\t' '
        $1 == "W" { box = ($7 == "box"); next }
        box && $1 == "C" && $3 != "button" && $9 != "" { print $9 }' "$MANOMETRY_UI_MAP"
}

# A window-relative point inside control ID of the window, a little below its last row.
below_rows() {
    x_lines "$1" | awk -F '\t' -v id="$2" '
        $1 == "C" && $2 == id && $3 !~ /^row/ { x = $5 + 40; y = $6 + 30 }
        $1 == "C" && $2 == id && $3 ~ /^row/ { y = $6 + $8 + 10 }
        END { if (x) printf "%d %d\n", x, y }'
}

patient_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    QT_QPA_PLATFORM=offscreen "$bin/demosettings" "$folder" || fail "demosettings failed"
    start Velcora
    main='^Velcora'
    tries=0
    while ! x_shown "$main"; do
        x_box_shown "" && fail "a message box before the main window: $(box_texts)"
        tries=$((tries + 1))
        [ "$tries" -lt 300 ] || fail "no main window"
        sleep 0.1
    done
    x_quiet
    x_box_shown "" && fail "a message box at start: $(box_texts)"
    x_wait_control "$main" 1047 row0
    x_click "$main" 1047 row0
    x_wait_control "$main" 1048 row0
    empty=$(below_rows "$main" 1047)
    [ -n "$empty" ] || fail "no patient list in the map"
    # shellcheck disable=SC2086 # "X Y"
    x_click_at "$main" $empty
    x_quiet
    x_click_text "$main" '开始测压检查'
    x_answer_box '请先选择患者名字'
    x_wait_gone_box
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' Yes
    finish
}

x_wait_gone_box() {
    x_until 10 box_answered || fail "the message box stays"
}

firstuse_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    start Velcora
    main='^Velcora'
    : >"$work/boxes.txt"
    until_window "$main" "$work/boxes.txt"
    shown=$(wc -l <"$work/boxes.txt")
    distinct=$(sort -u "$work/boxes.txt" | wc -l)
    [ "$shown" -ge 1 ] || fail "no first-use message on a folder without settings"
    [ "$shown" -eq "$distinct" ] || fail "a first-use message shown twice: $(sort "$work/boxes.txt" | uniq -d)"
    grep -q '系统(S)' "$work/boxes.txt" || fail "the system-configuration message does not say where it is set"
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' Yes
    finish
}

fresh_folder
case $road in
topography) topography_road "$1" "$2" ;;
patient) patient_road "$1" "$2" ;;
firstuse) firstuse_road "$1" "$2" ;;
*) fail "unknown road $road" ;;
esac
echo "journey: $road passed"
