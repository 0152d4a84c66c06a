# xinput.sh: real X input for the journeys, sourced by a POSIX sh script. The programs run on
# an Xvfb of their own and keep a map of their windows and controls (MANOMETRY_UI_MAP, one line
# per window "W wid x y w h kind title" and per control "C id kind enabled x y w h text", tab
# separated, controls relative to the window above them). The map only tells where things are:
# every click and key goes through the X server with xdotool.
#
#   x_require                       exits 77 (skipped) when Xvfb or xdotool is missing
#   x_start W H FIRST LAST [MAP]    an Xvfb of W x H on a free display FIRST..LAST, stopped on exit
#   x_wait_window TITLE [SECONDS]   waits until a window whose title matches the regex is shown
#   x_wait_gone TITLE [SECONDS]     waits until no such window is shown
#   x_quiet [SECONDS]               waits until the map has not changed for a second
#   x_wait_file FILE [SECONDS]      waits until the file exists and is not empty
#   x_wait_control TITLE ID [KIND] [SECONDS]  waits until the control is shown and enabled
#   x_rect TITLE ID [KIND]          the control's rectangle in its window ("x y w h")
#   x_centre TITLE ID [KIND]        the control's centre on the screen ("x y")
#   x_centre_text TITLE TEXT [KIND] the same for the control, menu item or row showing TEXT
#   x_click TITLE ID [KIND], x_dblclick, x_rclick     a click on a control
#   x_click_text TITLE TEXT [KIND], x_dblclick_text   a click on what shows the text
#   x_click_at TITLE X Y [BUTTON] [REPEAT]            a click at a window-relative position
#   x_menu TITLE ITEM...            opens the menu bar item and clicks the items in its popups
#   x_choose TITLE ID TEXT          opens the combo box and clicks the item showing TEXT
#   x_row_with TITLE ID TEXT        the kind ("row3") of the list's first row whose cells hold TEXT
#   x_drag TITLE X1 Y1 X2 Y2        drags with the left button, window-relative
#   x_move TITLE X Y                moves the pointer to a window-relative position
#   x_type TEXT                     types text (Chinese too) into the focused control
#   x_key KEY...                    presses keys (xdotool key names: Return, Tab, ctrl+a)
#   x_shot FILE [TITLE]             a PNG of the window (or of the screen)
#   x_answer_box TEXT [BUTTON]      waits for a message box that says TEXT and clicks its button
#                                   until the box has gone
#   x_at_exit COMMAND               a command run on exit, before the servers are stopped
#   x_stop                          stops every server x_start started
# Failures go through the script's fail() when it has one.

X_TIMEOUT=${X_TIMEOUT:-30}

x_fail() {
    if command -v fail >/dev/null 2>&1; then
        fail "$@"
    fi
    echo "xinput: $*" >&2
    exit 1
}

x_require() {
    for tool in Xvfb xdotool; do
        command -v "$tool" >/dev/null 2>&1 || { echo "xinput: $tool is not installed, skipped"; exit 77; }
    done
}

# The servers x_start started (X_PID the newest), and the commands run on exit before they stop.
X_PIDS=
X_AT_EXIT=

x_stop() {
    for pid in $X_PIDS; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $X_PIDS; do
        wait "$pid" 2>/dev/null || true
    done
    X_PIDS= X_PID=
}

x_exit() {
    for command in $X_AT_EXIT; do
        "$command" || true
    done
    x_stop
}

x_at_exit() {
    X_AT_EXIT="$X_AT_EXIT $1"
    trap x_exit EXIT
    trap 'exit 1' HUP INT PIPE TERM
}

# x_start W H FIRST LAST [MAP]: DISPLAY, QT_QPA_PLATFORM and MANOMETRY_UI_MAP for the programs.
# MANOMETRY_X_DISPLAY_BASE moves the range, so that several checkouts can run their tests at once.
x_start() {
    x_require
    base=${MANOMETRY_X_DISPLAY_BASE:-0}
    set -- "$1" "$2" "$(($3 + base))" "$(($4 + base))" "${5:-}"
    d=$3
    while [ "$d" -le "$4" ]; do
        if [ ! -e "/tmp/.X$d-lock" ] && [ ! -e "/tmp/.X11-unix/X$d" ]; then
            # The server keeps none of the caller's descriptors (a lock, a job server's pipe).
            Xvfb ":$d" -screen 0 "${1}x${2}x24" -nolisten tcp -noreset >"${TMPDIR:-/tmp}/xvfb.$d.log" 2>&1 \
                3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&- &
            X_PID=$!
            X_PIDS="$X_PIDS $X_PID"
            trap x_exit EXIT
            trap 'exit 1' HUP INT PIPE TERM
            tries=0
            while [ "$tries" -lt 100 ]; do
                kill -0 "$X_PID" 2>/dev/null || break
                # The lock names the server that owns the display: another road may have
                # started one on it at the same moment.
                if [ "$({ tr -d ' ' <"/tmp/.X$d-lock"; } 2>/dev/null)" = "$X_PID" ] &&
                    DISPLAY=:$d xdotool getdisplaygeometry >/dev/null 2>&1; then
                    export DISPLAY=:$d QT_QPA_PLATFORM=xcb
                    export MANOMETRY_UI_MAP=${5:-${TMPDIR:-/tmp}/uimap.$d.txt}
                    rm -f "$MANOMETRY_UI_MAP"
                    return 0
                fi
                sleep 0.1
                tries=$((tries + 1))
            done
            kill "$X_PID" 2>/dev/null || true
            wait "$X_PID" 2>/dev/null || true
            X_PIDS=${X_PIDS% "$X_PID"}
        fi
        d=$((d + 1))
    done
    x_fail "no free display in :$3 to :$4"
}

# The lines of the last window in the map whose title matches (a dialog comes after its
# owner); message boxes are left to x_answer_box.
x_lines() {
    [ -f "$MANOMETRY_UI_MAP" ] || return 0
    awk -F '\t' -v re="$1" '
        $1 == "W" { take = ($8 ~ re && $7 != "box"); if (take) { block = $0 "\n" } next }
        take { block = block $0 "\n" }
        END { printf "%s", block }' "$MANOMETRY_UI_MAP" 2>/dev/null
}

x_shown() {
    [ -n "$(x_lines "$1")" ]
}

# x_until SECONDS COMMAND...: runs the command every 0.1 s until it succeeds. Its counters are
# its own, so that a caller's loop around it keeps its count.
x_until() {
    x_until_limit=$(($1 * 10))
    shift
    x_until_tries=0
    while ! "$@"; do
        x_until_tries=$((x_until_tries + 1))
        [ "$x_until_tries" -lt "$x_until_limit" ] || return 1
        sleep 0.1
    done
}

x_wait_window() {
    x_until "${2:-$X_TIMEOUT}" x_shown "$1" || x_fail "no window \"$1\" within ${2:-$X_TIMEOUT} s"
}

x_gone() {
    ! x_shown "$1"
}

x_wait_gone() {
    x_until "${2:-$X_TIMEOUT}" x_gone "$1" || x_fail "the window \"$1\" is still shown after ${2:-$X_TIMEOUT} s"
}

x_quiet() {
    x_quiet_last= x_quiet_same=0 x_quiet_tries=0
    while [ "$x_quiet_same" -lt 5 ]; do
        x_quiet_now=$(cksum <"$MANOMETRY_UI_MAP" 2>/dev/null || true)
        if [ "$x_quiet_now" = "$x_quiet_last" ]; then x_quiet_same=$((x_quiet_same + 1)); else x_quiet_same=0; fi
        x_quiet_last=$x_quiet_now
        x_quiet_tries=$((x_quiet_tries + 1))
        [ "$x_quiet_tries" -lt $((${1:-10} * 5)) ] || return 0
        sleep 0.2
    done
}

x_file_there() {
    [ -s "$1" ]
}

x_wait_file() {
    x_until "${2:-$X_TIMEOUT}" x_file_there "$1" || x_fail "no file $1 within ${2:-$X_TIMEOUT} s"
}

# x_find TITLE FIELD VALUE [KIND]: "x y enabled" of the centre of the first matching control,
# on the screen. FIELD 2 matches the ID exactly, FIELD 9 the text exactly.
x_find() {
    x_lines "$1" | awk -F '\t' -v f="$2" -v v="$3" -v kind="${4:-}" '
        $1 == "W" { wx = $3; wy = $4; next }
        $1 == "C" && $f == v && (kind == "" || $3 ~ ("^" kind "$")) {
            printf "%d %d %d\n", wx + $5 + int($7 / 2), wy + $6 + int($8 / 2), $4; exit
        }'
}

x_rect() {
    at=$(x_lines "$1" | awk -F '\t' -v id="$2" -v kind="${3:-}" '
        $1 == "C" && $2 == id && (kind == "" || $3 ~ ("^" kind "$")) { print $5, $6, $7, $8; exit }')
    [ -n "$at" ] || x_fail "no control $2 ${3:-} in the window \"$1\""
    echo "$at"
}

x_centre() {
    at=$(x_find "$1" 2 "$2" "${3:-}")
    [ -n "$at" ] || x_fail "no control $2 ${3:-} in the window \"$1\""
    echo "${at% *}"
}

x_centre_text() {
    at=$(x_find "$1" 9 "$2" "${3:-}")
    [ -n "$at" ] || x_fail "nothing shows \"$2\" in the window \"$1\""
    echo "${at% *}"
}

x_enabled() {
    at=$(x_find "$1" 2 "$2" "${3:-}")
    [ -n "$at" ] && [ "${at##* }" = 1 ]
}

x_wait_control() {
    x_until "${4:-$X_TIMEOUT}" x_enabled "$1" "$2" "${3:-}" ||
        x_fail "the control $2 of \"$1\" is not shown and enabled within ${4:-$X_TIMEOUT} s"
}

# x_press X Y BUTTON REPEAT: the pointer to the screen position, then the clicks.
x_press() {
    xdotool mousemove --sync "$1" "$2" || x_fail "the pointer cannot move to $1 $2"
    xdotool click --repeat "${4:-1}" --delay 120 "${3:-1}"
}

x_click() {
    # shellcheck disable=SC2046 # "x y"
    x_press $(x_centre "$@") 1
}

x_dblclick() {
    # shellcheck disable=SC2046
    x_press $(x_centre "$@") 1 2
}

x_rclick() {
    # shellcheck disable=SC2046
    x_press $(x_centre "$@") 3
}

x_click_text() {
    # shellcheck disable=SC2046
    x_press $(x_centre_text "$@") 1
}

x_dblclick_text() {
    # shellcheck disable=SC2046
    x_press $(x_centre_text "$@") 1 2
}

# x_origin TITLE: the window's place on the screen ("x y").
x_origin() {
    at=$(x_lines "$1" | awk -F '\t' '$1 == "W" { print $3, $4; exit }')
    [ -n "$at" ] || x_fail "no window \"$1\""
    echo "$at"
}

x_click_at() {
    set -- "$@" 1 1
    # shellcheck disable=SC2046
    set -- "$2" "$3" "$4" "$5" $(x_origin "$1")
    x_press $(($5 + $1)) $(($6 + $2)) "$3" "$4"
}

x_drag() {
    # shellcheck disable=SC2046
    set -- "$2" "$3" "$4" "$5" $(x_origin "$1")
    xdotool mousemove --sync $(($5 + $1)) $(($6 + $2)) mousedown 1
    steps=1
    while [ "$steps" -le 8 ]; do
        xdotool mousemove --sync $(($5 + $1 + ($3 - $1) * steps / 8)) $(($6 + $2 + ($4 - $2) * steps / 8))
        steps=$((steps + 1))
    done
    xdotool mouseup 1
}

x_move() {
    # shellcheck disable=SC2046
    set -- "$2" "$3" $(x_origin "$1")
    xdotool mousemove --sync $(($3 + $1)) $(($4 + $2)) || x_fail "the pointer cannot move to $1 $2"
}

# A popup menu's item by its text, in the newest menu window that holds it.
x_popup_item() {
    awk -F '\t' -v v="$1" '
        $1 == "W" { menu = ($7 == "menu"); wx = $3; wy = $4; next }
        menu && $1 == "C" && $9 == v { at = sprintf("%d %d", wx + $5 + int($7 / 2), wy + $6 + int($8 / 2)) }
        END { if (at != "") print at }' "$MANOMETRY_UI_MAP"
}

# The item stays where it is while the popup opens.
x_popup_still() {
    before=$(x_popup_item "$1")
    sleep 0.2
    [ "$before" = "$(x_popup_item "$1")" ]
}

x_popup_gone() {
    ! x_popup_shown "$1"
}

x_popup_shown() {
    [ -n "$(x_popup_item "$1")" ]
}

# x_menu TITLE ITEM SUBITEM...: the menu bar item of the window, then each item of the popups.
x_menu() {
    title=$1
    shift
    # shellcheck disable=SC2046
    x_press $(x_centre_text "$title" "$1" 'menuitem|submenu') 1
    shift
    for item in "$@"; do
        x_until "$X_TIMEOUT" x_popup_shown "$item" || x_fail "no menu item \"$item\""
        x_until 5 x_popup_still "$item" || true
        # shellcheck disable=SC2046
        x_press $(x_popup_item "$item") 1
        x_until 2 x_popup_gone "$item" || x_press $(x_popup_item "$item") 1
    done
}

x_choose() {
    ! x_shows "$1" "$2" "$3" || return 0
    x_click "$1" "$2"
    x_until "$X_TIMEOUT" x_popup_shown "$3" || x_fail "the combo box $2 of \"$1\" offers no \"$3\""
    # The popup takes no click for a double-click interval after it opened: clicked again
    # until it closes.
    tries=0
    while x_popup_shown "$3"; do
        [ "$tries" -lt 10 ] || x_fail "the popup of the combo box $2 of \"$1\" stays open"
        x_until 5 x_popup_still "$3" || true
        # shellcheck disable=SC2046
        x_press $(x_popup_item "$3") 1
        x_until 1 x_no_popup || true
        tries=$((tries + 1))
    done
    x_until "$X_TIMEOUT" x_shows "$1" "$2" "$3" || x_fail "the combo box $2 of \"$1\" does not show \"$3\""
}

x_no_popup() {
    ! grep -q "^W	[^	]*	[^	]*	[^	]*	[^	]*	[^	]*	menu	" "$MANOMETRY_UI_MAP"
}

# x_shows TITLE ID TEXT: the control shows the text.
x_shows() {
    [ -n "$(x_lines "$1" | awk -F '\t' -v id="$2" -v v="$3" '$1 == "C" && $2 == id && $9 == v { print; exit }')" ]
}

x_row_with() {
    row=$(x_lines "$1" | awk -F '\t' -v id="$2" -v v="$3" '$1 == "C" && $2 == id && $3 ~ /^row/ && index($9, v) { print $3; exit }')
    [ -n "$row" ] || x_fail "no row of the list $2 in \"$1\" holds \"$3\""
    echo "$row"
}

# x_type TEXT: xdotool maps each character to a spare key code for the moment of its press.
x_type() {
    xdotool type --delay 40 -- "$1"
}

x_key() {
    xdotool key --delay 60 "$@"
}

# x_shot FILE [TITLE]: the window by its id from the map, or the whole screen.
x_shot() {
    target=-root
    if [ -n "${2:-}" ]; then
        wid=$(x_lines "$2" | awk -F '\t' '$1 == "W" { print $2; exit }')
        [ -n "$wid" ] || x_fail "no window \"$2\" for a screenshot"
        target="-id $wid"
    fi
    # shellcheck disable=SC2086
    xwd -silent $target | convert xwd:- "png:$1" || x_fail "no screenshot $1"
}

# x_boxes TEXT [BUTTON]: "x y window" of the button of each message box in the map that holds
# the text (its first button, or the one showing BUTTON).
x_boxes() {
    [ -f "$MANOMETRY_UI_MAP" ] && awk -F '\t' -v v="$1" -v b="${2:-}" '
        function done() { if (box && hit && at != "") print at, wid }
        $1 == "W" { done(); box = ($7 == "box"); wid = $2; wx = $3; wy = $4; hit = 0; at = ""; next }
        box && $1 == "C" && (v == "" || index($9, v)) { hit = 1 }
        box && $1 == "C" && $3 == "button" && (b == "" || $9 == b) && at == "" {
            at = sprintf("%d %d", wx + $5 + int($7 / 2), wy + $6 + int($8 / 2)) }
        END { done() }' "$MANOMETRY_UI_MAP"
}

# x_viewable WID: the server shows the window (the map lists a window a moment before the server
# shows it, and after it has gone until the program writes the map again; a program that has
# ended leaves its last map). Without xwininfo, as the map says.
x_viewable() {
    command -v xwininfo >/dev/null 2>&1 || return 0
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'
}

# x_box_button TEXT [BUTTON]: the centre of the button of a message box on the screen that holds
# the text, in `at`, and the box's window in `x_box`; fails while there is none.
x_box_button() {
    at=
    while read -r bx by bw; do
        if [ -n "$bw" ] && x_viewable "$bw"; then
            at="$bx $by" x_box=$bw
            break
        fi
    done <<BOXES
$(x_boxes "$@")
BOXES
    [ -n "$at" ]
}

# x_box_shown TEXT: a message box that holds the text is on the screen.
x_box_shown() {
    x_box_button "$1"
}

x_hidden() {
    ! x_viewable "$1" || ! command -v xwininfo >/dev/null 2>&1
}

# x_press_box TEXT [BUTTON]: the button of the message box that holds the text clicked once the
# server shows the box, and again while the server still shows it.
x_press_box() {
    x_clicks=0
    while :; do
        x_until "$X_TIMEOUT" x_box_button "$1" "${2:-}" || x_fail "the message box \"$1\" has no button ${2:-}"
        # shellcheck disable=SC2086 # "x y"
        x_press $at 1
        x_until 10 x_hidden "$x_box" && return 0
        x_clicks=$((x_clicks + 1))
        [ "$x_clicks" -lt 3 ] || x_fail "the message box \"$1\" stays after its button was clicked"
    done
}

# x_answer_box TEXT [BUTTON]: a message box that holds the text, and its button (the first one).
x_answer_box() {
    x_until "$X_TIMEOUT" x_box_shown "$1" || x_fail "no message box saying \"$1\""
    x_press_box "$@"
}
