#!/bin/sh
# wavepage.sh FOLDER OUT: on the X server of $DISPLAY, real mouse input through xdotool: the
# analysis program of FOLDER opens the demonstration study by clicks, the tool bar switches to
# the waveform page, two marks are placed by clicks and one of them is deleted from its label's
# menu, "100%" zooms the page and the panel saves the study. Screenshots go to OUT; what they
# show is checked here, the saved study by the caller.
set -eu
folder=$1
out=$2

fail() {
    echo "wavepage: $*" >&2
    [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
    exit 1
}

# wait_window PATTERN: the id of the first visible window whose name matches, within 20 s.
wait_window() {
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    fail "no window \"$1\""
}

# boxes_until PATTERN: answers the message boxes (Enter) until a window matching PATTERN is
# the only one left on top.
boxes_until() {
    for _ in $(seq 1 60); do
        top=$(xdotool search --onlyvisible --name . 2>/dev/null | tail -n 1 || true)
        if [ -n "$top" ]; then
            case "$(xdotool getwindowname "$top")" in
            *$1*) echo "$top"; return 0 ;;
            esac
            case "$(xdotool getwindowgeometry "$top")" in
            *Geometry:\ 1600x1000*) ;;
            *) xdotool windowfocus --sync "$top" key Return 2>/dev/null || true ;;
            esac
        fi
        sleep 0.5
    done
    fail "\"$1\" never came up"
}

# click WINDOW X Y [BUTTON]: a click at a point of the window.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
    sleep 0.6
}

shot() {
    xwd -id "$1" | convert xwd:- "$out/$2.png"
}

# pixels SHOT COLOUR X Y W H: pixels of the colour (#RRGGBB) in the box of the screenshot.
pixels() {
    convert "$out/$1.png" -crop "$5x$6+$3+$4" txt:- | grep -ci "$2" || true
}

cd "$folder"
MANOMETRY_USB=sim ./Velcora >"$out/velcora-x.log" 2>&1 &
pid=$!

# The first-use messages, then the patient and its study (double click).
main=$(boxes_until "Velcora(")
click "$main" 260 213
xdotool mousemove --window "$main" 600 538 click --repeat 2 --delay 80 1
topo=$(boxes_until 高分辨率)
sleep 1
shot "$topo" wave-topography

# Tool bar 167 (buttons 43 pixels apart from x 25): waveform page, add mark, 100%.
click "$topo" 327 45
shot "$topo" wave-page
[ "$(pixels wave-page "#8C216C" 150 110 1450 30)" -gt 50 ] || fail "the waveform page shows no mark labels"

# place X [MISS]: the add-mark button, the kind "Dry Swallow", OK, (with MISS first a click on
# the time axis under the plot, which places nothing and keeps placing armed) a click on the
# plot at x.
place() {
    click "$topo" 455 45
    chooser=$(wait_window 选择标记种类)
    click "$chooser" 50 76
    click "$chooser" 80 244
    [ -z "${2:-}" ] || click "$topo" "$1" 950
    click "$topo" "$1" 600
}
place 700
place 900 miss
# The pointer leaves the page for the panel above it, and its line and time leave the page.
xdotool mousemove --window "$topo" 1500 95
sleep 0.6
shot "$topo" wave-marks
[ "$(pixels wave-marks "#8C216C" 900 115 40 14)" -gt 20 ] || fail "no label at the second mark"

# The second mark's label menu: "删除", and Yes to the question.
click "$topo" 903 123 3
click "$topo" 943 134
question=$(wait_window '^Velcora$')
click "$question" 85 52
xdotool mousemove --window "$topo" 1500 95
sleep 0.6
shot "$topo" wave-deleted

# 100%: the page shows a part of the study, its labels in the paged colour.
[ "$(pixels wave-deleted "#F03C1E" 0 0 1600 1000)" -eq 0 ] || fail "paged labels before 100%"
click "$topo" 111 45
shot "$topo" wave-100
[ "$(pixels wave-100 "#F03C1E" 0 0 1600 1000)" -gt 50 ] || fail "100% did not page the waveform"

# The panel's "保存数据" writes the study into the analysis-data folder.
click "$topo" 47 93
saved=$(wait_window INFORMATION)
xdotool windowfocus --sync "$saved" key Return
sleep 1
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "wavepage: done"
