#!/bin/sh
# xjourney.sh ROAD WORK: journeys driven by real X input alone (xdotool on an Xvfb of their
# own, no script driver), on a fresh program folder as journey.sh builds it.
#   topography   the analysis program at 1600 x 1000, then at 1024 x 768: the demonstration
#                patient, a double click on its study, the topography window and its
#                screenshots; a level picked on the legend contours the topography; the mark
#                buttons, the held PIP marker's three cursor curves (moved with it), the page
#                duration, the diagram's wall, the waveform page's pointer time and the tips
#                of the page buttons (topography_at); both windows closed
#   patient      the analysis program on the demonstration folder with its settings: no message
#                box before the main window; the patient clicked, then an empty row of the list,
#                then "开始测压检查", which is refused for want of a patient; the About box shows
#                its picture and the company line
#   firstuse     the analysis program on a folder without settings: each first-use message once
#   icons        both programs' main windows carry their icons; their navigation panels, dragged
#                narrower than 210 px by their frame, show a horizontal scroll bar, wider none;
#                the study view's tool bar shows its pictures and a button's tip on hovering;
#                the study view opens the demonstration study, hands it over to the topography
#                window and takes it back
#   results      a study of a distal latency of 4.4 s opened as in topography, "自动分析" and
#                "诊断结果" from the menus without the analysis marks shown: the diagnosis is
#                "远端食管痉挛(DES)"; then "查看分析结果" shows the result report
#   printing     the demonstration study analysed and its result report printed through the
#                print dialog, to the CUPS printer of the road's own (when CUPS is installed)
#                and into a PDF file chosen and named in the dialog; each holds the report's
#                values; leaving the window then asks to save the analysed study, and 是 saves it
#   wordexport   the demonstration study analysed, its picture report opened from 特征图文 with
#                a picture chosen, and exported by "导出至WORD" to a Word document named in the
#                save dialog: the document holds the report's values; a second export replaces it;
#                the report window and its printout's first page draw the header table's outside
#                lines alone and no line of the value table, whose merged titles span their columns;
#                the value table's titles stand on the page where the window shows them
#   regions      the demonstration study analysed from the menu and saved by "保存数据"; at 100%
#                a click on the shown swallow's label opens its frame, and a drag of that
#                swallow's LES upper-edge line moves the line: saved again, the study differs
#                in that swallow's channel regions alone, which gained LES channels; then its IRP
#                end bracket and its front's distal end dragged: saved, their values follow
#   overlays     the demonstration study analysed on the folder with the demonstration's
#                settings; at 100% the shown swallow's frame opened by its label (its outline
#                drawn), and a click on the frame's class box steps the swallow's class,
#                which "保存数据" saves; then the crosshair, the smart mouse, the waterfall and
#                the local playback of the 分析 menu, moved or dragged over the topography, draw
#                their line or box on the pointer's rows
#   kw24         the acquisition program records, marks and saves a study with the 24-channel
#                water catheter on the simulated amplifier as the guidance leads: 置零 (which
#                zeroes the air: BaselineCP.0's offsets are 0) and 校准 to its success with the
#                catheter outside the patient, then 深呼吸, whose click asks for the catheter depth
#                that puts the catheter in, 静息压 and 湿咽, each mark at its own click; 硬件诊断
#                refused while it records; the study holds twenty samples a second of the road's
#                clock from 开始记录 to 停止;
#                on the way the legend's arrow, the waveform view and back, the frozen view
#                with its scroll bar dragged, and the status bar's progress are judged on the
#                screen; the analysis program opens it, and 自动分析 with 诊断结果 from the menus,
#                nothing touched before, give both sphincters normal pressures, as the simulated
#                patient has them; its diagram's TZ and PIP (which the
#                recording lacks) read the depths of their rows on the depth axis; a short
#                recording then shows every landmark from the diagram's menu, judged as in ka8
#   ka8          the same with the 8-channel water anorectal catheter on a screen of 1024 x 768,
#                after two minutes in the open live window and a recording of five seconds there,
#                which is refused as too short: the next one's samples match the road's clock;
#                every landmark shown from the diagram's menu, each text stands whole inside it
#                and the tube crosses no depth label; then a short recording on 1600 x 1000,
#                judged alike
#   solid36      the same with the 36-channel solid catheter on the solid receiver, on the folder's
#                own settings and a screen of 1024 x 768 (every landmark shown and judged as in
#                ka8), then a recording of a few seconds zeroed by 置零 and stopped, a 硬件诊断 of
#                an earlier study and a recording saved with the zeroing's offsets, both saved
#                recordings with the samples of the road's clock;
#                each of the three shows its picture tool bar (163 or 214): every button of the
#                study's kind with a picture, a tip under the pointer
#   acqtools     the acquisition window of the 24-channel water catheter: "硬件诊断" opens the
#                open-file dialog, whose "取消" is followed by the read failure's box alone, and a
#                chosen study file is read (the diagnosis library is missing); a recording of a
#                few seconds, stopped, says it is too short to save, and the window then closes
#                without a question; the main window's record count names the patient rows
#   decimals     "压力值输出保留 1 位小数" set in the acquisition window's 系统设置 on a screen of
#                1024 x 768; the next examination's short recording with the 36-channel solid
#                catheter shows every landmark, judged as in solid36, the pressures with one decimal
#                and each edge's circle with its depth whole beside it, also after the LES lower
#                edge is dragged by its circle
#   zerokill     a recording on the 24-channel water catheter, zeroed by 置零 after its first
#                backup, marked, backed up again and killed (SIGKILL): the next examination
#                restores it, its diagram showing the top sensor's depth label of the recording
#                as the window opens, 开始记录 continues it and 停止 saves it with its samples,
#                its mark and its catheter depth
#   calwater     the acquisition window of the 24-channel water catheter: 置零 and then 校准 from
#                the control panel run through the low and the high position (the simulator's
#                technician holds the catheter where the boxes ask) to "系统校准成功！", the high
#                position's box answered 7 s after it showed; with a weak channel
#                (MANOMETRY_SIM_FAULT=weak) 校准 names it in its high-position line, and a drifting
#                one (drift) is refused before the calibration
#   calsolid     the same with the 36-channel solid catheter in the simulated calibration chamber:
#                the status bar shows the chamber filling, and the calibration succeeds; a weak
#                sensor is named in "校准失败,请重新校准", a stalled chamber says "系统未加压"
#   bluetooth    the 8-channel wireless anorectal catheter records as kw24 does, on the folder's own
#                settings; then the solid link set to 无线测压 in the system settings, the acquisition window of the
#                8-channel wireless anorectal catheter on the wireless receiver: its 蓝牙设备 menu
#                switches the modes, searches the MACs into the pairing dialog, pairs the one chosen
#                there and restarts the receiver, each answered in a box or the status bar, whose
#                texts stand whole in their panes on the screen (textfind), on 1600 x 1000 and then
#                on 1024 x 768
#   airtight     the 36-channel solid catheter on the demonstration folder's second-generation
#                setting: 开始记录 is refused by the first generation's box, whose text stands whole
#                on the screen; then the acquisition window of the 24-channel water catheter opens
#                电子恒压控制器气密性检测 before 开始记录 and runs it (five and a half minutes): the
#                tank is pressurised, the status texts stand whole, and the verdict is the held
#                system's, "储气罐稳压性良好！" and "水箱稳压性良好！" whole on the dialog
#   diagrams     the analysis program on a screen of 1024 x 768 with the demonstration's anorectal,
#                colonic and oesophageal studies: each diagram shown by its tool-bar button; the
#                lower-gut ladders read the sensors' depths, their pressures clear of the ladder
#                lines, the edges' read-outs halfway between the rows of their depths and clear of
#                their dots; the oesophageal GAS depth whole in its box, off the stomach's outline
#                and apart from 36.50; in the study view (the study handed over and back, its
#                diagram and landmarks shown) LES and PIP with their values whole and apart
#   lowergut     the analysis program on the demonstration folder with its anorectal and colonic
#                studies and settings: each opened by a double click on its row, analysed from
#                the menu; the anorectal diagnosis, titled by the standard of the folder's
#                standard file, judges every item normal, and both studies' result and picture
#                reports reach their outside libraries, which the folder lacks; leaving the
#                analysed study asks nothing more, while a mark's frame opened at 100% (which a
#                save stores) brings the question whether to save, whose 是 saves the study
#   landmarks    the analysis program on the demonstration folder with its three studies, each
#                opened by a double click with its diagram shown: the colonic distal edge,
#                grabbed at the centre of its drawn marker, follows a drag; opened again after
#                the others, the colonic and the anorectal diagram show what they showed first
#   wavecolumn   the waveform pages of the demonstration's oesophageal (24 channels) and colonic (20)
#                studies at 1600 x 1000, then at 1024 x 768: every channel label's depth stands
#                whole on the screen, apart from the column's other texts; clicked on the label
#                column's texts found there: a position text opens "导管体内位置编辑" on its
#                channel, whose 确定 puts the typed position where it stood; a channel label hides
#                its channel (label, trace and channel mark grey), a second click there shows it
#                again
#   dialogvalues the demonstration folder's anorectal study: a Catheter mark given 12 cm in its
#                dialog reads 12.0 up to 5.0 on the screen right after 确定; 专家诊断设置 closed
#                by 确定 leaves the diagnosis titled by the folder's standard; the colonic study's
#                专家诊断参数设置 shows every label whole (its HAPC and LAPC fields with their
#                "≥"), at 1600 x 1000 and at 1024 x 768
# Displays come from MANOMETRY_X_DISPLAYS ("FIRST LAST"); skipped (status 77) without Xvfb.
set -eu
JOURNEY_FUNCTIONS_ONLY=1
. "$MANOMETRY_JOURNEY_SCRIPTS/journey.sh"
. "$MANOMETRY_JOURNEY_SCRIPTS/xinput.sh"
x_require
# shellcheck disable=SC2086 # "FIRST LAST"
set -- ${MANOMETRY_X_DISPLAYS:-20 29}

# start PROGRAM: the program of the folder in the background, its log beside it; it keeps
# none of the road's other descriptors, and is ended with the road if it is still running.
start() {
    MANOMETRY_USB=sim "$folder/$1" >"$work/$1.log" 2>&1 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&- &
    program_pid=$!
    programs="$programs $program_pid"
}
programs=

end_programs() {
    for pid in $programs; do
        kill "$pid" 2>/dev/null || continue
        x_until 10 gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    programs=
}
x_at_exit end_programs

gone() {
    ! kill -0 "$1" 2>/dev/null
}

# The program ends by itself within the timeout; a program still running is killed and fails.
finish() {
    x_until 60 program_gone || { kill "$program_pid"; fail "the program did not end"; }
    status=0
    wait "$program_pid" || status=$?
    left=
    for pid in $programs; do
        [ "$pid" = "$program_pid" ] || left="$left $pid"
    done
    programs=$left
    [ "$status" = 0 ] || fail "the program ended with status $status"
}

program_gone() {
    ! kill -0 "$program_pid" 2>/dev/null
}

# until_window TITLE [FILE] [HANDLER]: message boxes on the way to a window are each answered
# by their first button, until the window shows and no box came for a second; with FILE, the
# text of each is added to the file; the handler (a function) answers other windows on the way
# and succeeds when it did.
until_window() {
    waited=0 calm=0
    while [ "$calm" -lt 10 ]; do
        if [ -n "${3:-}" ] && "$3"; then
            calm=0
        elif x_box_shown ""; then
            [ -z "${2:-}" ] || box_texts | head -n 1 >>"$2"
            x_press_box ""
            calm=0
        elif x_shown "$1"; then
            calm=$((calm + 1))
        fi
        waited=$((waited + 1))
        [ "$waited" -lt 600 ] || fail "no window \"$1\""
        sleep 0.1
    done
}

box_answered() {
    ! x_box_shown ""
}

# open_study FIRST LAST [SETUP]: the analysis program on a display of the range (SETUP, a
# command, runs on it before the program starts), the demonstration patient chosen and its
# study opened in the topography window. The screen is screen ("W H", 1600 x 1000 unless
# set).
open_study() {
    # shellcheck disable=SC2086 # "W H"
    x_start ${screen:-1600 1000} "$1" "$2" "$work/uimap.txt"
    [ -z "${3:-}" ] || "$3"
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

# close_program [ANSWER]: both windows closed from their menus; with ANSWER, the study was
# changed and the question whether to save it first is answered so; the program ends.
close_program() {
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    [ -z "${1:-}" ] || x_answer_box '数据已修改，是否保存' "$1"
    [ "${1:-}" != '是(Y)' ] || x_answer_box '保存数据成功'
    x_wait_gone "$topography"
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# pane PNG ID: the crop of the screenshot that shows the control ("WxH+X+Y").
pane() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$topography" "$2")
    echo "$3x$4+$1+$2"
}

# pane_count PNG ID COLOUR [TOP HEIGHT]: pixels of the colour in the control (in its rows
# TOP .. TOP + HEIGHT).
pane_count() {
    # shellcheck disable=SC2046
    set -- "$1" "$3" "${4:-}" "${5:-}" $(x_rect "$topography" "$2")
    if [ -n "$3" ]; then
        colour_count "$1" "$5" $(($6 + $3)) "$7" "$4" "$2"
    else
        colour_count "$1" "$5" "$6" "$7" "$8" "$2"
    fi
}

# same_pane A B ID: both screenshots show the control alike.
same_pane() {
    at=$(pane "$1" "$3")
    convert "$1" -crop "$at" +repage "$work/out/pane-a.png"
    convert "$2" -crop "$at" +repage "$work/out/pane-b.png"
    [ "$(compare -metric AE "$work/out/pane-a.png" "$work/out/pane-b.png" null: 2>&1 || true)" = 0 ]
}

# legend_click LEVEL: a click on the legend's label strip at the row of the level (the colour
# band runs from 150 mmHg at its top to -5 at its bottom).
legend_click() {
    # shellcheck disable=SC2046
    set -- "$1" $(x_rect "$topography" 1026)
    x_shot "$work/out/legend.png" "$topography"
    band=$(($2 + width * 40 / 1024 + width * 5 / 1024))
    # shellcheck disable=SC2046 # "top bottom" of the band's column
    set -- "$1" "$2" $(convert "$work/out/legend.png" -crop "1x$5+$band+$3" txt:- |
        awk -F '[,:]' -v y0="$3" 'NR > 1 && !/#FFFFFF/ { if (top == "") top = $2; bottom = $2 } END { print y0 + top, y0 + bottom }')
    [ $# = 4 ] || fail "no colour band on the legend"
    x_click_at "$topography" $(($2 + width * 40 / 1024 - 5)) $(($4 - ($1 + 5) * ($4 - $3) / 155))
    x_quiet
}

# The demonstration study's topography window at W x H: its screenshots; the full-width pane
# gains the contour of a level picked on the legend and loses it with the marker; beside the
# diagram, the mark buttons move nothing before the feature pictures exist and step to a mark
# after 100 %; a held PIP marker shows the curves of its three rows on a white band, which
# follow it when it moves; the page duration's top row is whole; the diagram's texts keep off
# the tube's walls; on the waveform page the pointer's time and lines leave the page duration
# whole.
topography_at() {
    width=$1 height=$2
    shift 2
    screen="$width $height"
    open_study "$1" "$2"
    x_shot "$shots/topography-xinput-$width.png" "$topography"
    colours=$(convert "$shots/topography-xinput-$width.png" -format '%k' info:)
    [ "$colours" -gt 100 ] || fail "the topography window shows $colours colours"
    plain=$(pane_count "$shots/topography-xinput-$width.png" 1022 '#000000')
    legend_click 41
    x_shot "$shots/topography-contour-$width.png" "$topography"
    contoured=$(pane_count "$shots/topography-contour-$width.png" 1022 '#000000')
    [ "$contoured" -gt $((plain + 300)) ] || fail "the 41 mmHg contour added $((contoured - plain)) black pixels"
    legend_click 41
    x_shot "$work/out/uncontoured.png" "$topography"
    [ "$(pane_count "$work/out/uncontoured.png" 1022 '#000000')" -lt $((plain + 50)) ] ||
        fail "the contour stayed after its marker was taken off"

    x_click "$topography" 32830 tool  # the diagram beside, no feature pictures yet
    x_quiet
    x_shot "$work/out/diagram.png" "$topography"
    x_click_text "$topography" '>' button
    x_quiet
    x_shot "$work/out/stepped.png" "$topography"
    same_pane "$work/out/diagram.png" "$work/out/stepped.png" 1029 || fail "> moved the view before the pictures exist"
    x_click "$topography" 32964 tool  # 100%: the feature pictures are built
    x_quiet
    x_shot "$shots/topography-diagram-$width.png" "$topography"
    x_click_text "$topography" '>' button
    x_quiet
    x_shot "$work/out/stepped.png" "$topography"
    ! same_pane "$shots/topography-diagram-$width.png" "$work/out/stepped.png" 1029 || fail "> did not step to a mark"

    # The page duration's label: its white ground's top row at the picture's top, whole.
    top=$((height * 10 / 768 + 5))
    # shellcheck disable=SC2046
    set -- $(x_rect "$topography" 1029)
    row=$(colour_count "$work/out/stepped.png" $(($1 + 2)) $(($2 + top)) 60 1 '#FFFFFF')
    [ "$row" -ge 55 ] || fail "the page duration's top row is cut: $row of 60 pixels white"

    # The diagram's texts (black) keep off the left wall.
    wall=$((width * 35 / 1024))
    # shellcheck disable=SC2046
    set -- $(x_rect "$topography" 1027)
    [ "$(colour_count "$work/out/stepped.png" $(($1 + wall - 2)) "$2" 5 "$4" '#000000')" = 0 ] ||
        fail "a text of the diagram lies on its left wall"

    # The PIP marker, the rightmost yellow box of the diagram, held: the curves' white band.
    convert "$work/out/stepped.png" -crop "$3x$4+$1+$2" txt:- >"$work/out/diagram.txt"
    # shellcheck disable=SC2046 # "x y" of the PIP box's centre in the diagram
    set -- "$1" "$2" $(awk -F '[,:]' '/#FFFF00/ { n++; x[n] = $1; y[n] = $2; if ($1 > right) right = $1 }
        END { for (i = 1; i <= n; i++) if (x[i] > right - 20) { sx += x[i]; sy += y[i]; k++ }
              if (k) print int(sx / k), int(sy / k) }' "$work/out/diagram.txt")
    [ $# = 4 ] || fail "no PIP marker on the diagram"
    # shellcheck disable=SC2046
    set -- $(($1 + $3)) $(($2 + $4)) $(x_origin "$topography")
    band=$(($(x_rect "$topography" 1029 | cut -d ' ' -f 3) * 146))
    xdotool mousemove --sync $(($3 + $1)) $(($4 + $2)) mousedown 1
    x_quiet
    x_shot "$shots/topography-curves-$width.png" "$topography"
    # Held and moved up by about two centimetres, where its three rows meet other pressures.
    xdotool mousemove --sync $(($3 + $1)) $(($4 + $2 - height * 60 / 1000))
    x_quiet
    x_shot "$shots/topography-curves-moved-$width.png" "$topography"
    xdotool mouseup 1
    x_quiet
    white=$(pane_count "$shots/topography-curves-$width.png" 1029 '#FFFFFF' $((top + 102)) 146)
    red=$(pane_count "$shots/topography-curves-$width.png" 1029 '#FF0000' $((top + 102)) 146)
    [ "$white" -gt $((band / 2)) ] && [ "$red" -gt $((band / 146)) ] ||
        fail "the held PIP marker shows no cursor curves: $white white and $red red pixels of $band"
    held_pip_moved "$shots/topography-curves-$width.png" "$shots/topography-curves-moved-$width.png" $((top + 102))
    x_shot "$work/out/released.png" "$topography"
    [ "$(pane_count "$work/out/released.png" 1029 '#FFFFFF' $((top + 102)) 146)" -lt $((band / 4)) ] ||
        fail "the cursor curves stay after the release"

    # The pointer resting on the page buttons of the tool bar shows their tips.
    for button in 33090:前一页 33091:后一页; do
        # shellcheck disable=SC2046 # "x y"
        xdotool mousemove --sync $(x_centre "$topography" "${button%%:*}" tool)
        x_until 10 x_tip_shows "${button#*:}" || fail "no tip \"${button#*:}\" over the tool-bar button ${button%%:*}"
        xdotool mousemove --sync 5 5
        x_until 10 x_no_tip || fail "the tip stays"
    done

    # The waveform page: the pointer's time beside the page duration goes below it.
    x_click "$topography" 32967 tool
    x_quiet
    # shellcheck disable=SC2046
    set -- $(x_rect "$topography" 1012)
    left=$((width * 100 / 1024))
    x_move "$topography" $(($1 + left + 30)) $(($2 + $4 / 2))
    x_quiet
    x_shot "$shots/topography-wave-$width.png" "$topography"
    for colour in '#FFFF00' '#F03C1E' '#FF0000'; do
        [ "$(colour_count "$shots/topography-wave-$width.png" $(($1 + left)) "$2" 120 14 "$colour")" = 0 ] ||
            fail "the pointer's time or lines cover the page duration ($colour)"
    done
    close_program '否(N)'  # the release of the PIP marker analysed the study again
}

# held_pip_moved PRESSED MOVED TOP: the cursor curves' band (146 rows from TOP of the pane beside
# the diagram) changed when the held PIP marker moved, and shows a blue, a green and a red curve.
held_pip_moved() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" "$2" $(($3)) $(x_rect "$topography" 1029)
    convert "$1" -crop "$6x146+$4+$(($5 + $3))" +repage "$work/out/band-pressed.png"
    convert "$2" -crop "$6x146+$4+$(($5 + $3))" +repage "$work/out/band-moved.png"
    [ "$(compare -metric AE "$work/out/band-pressed.png" "$work/out/band-moved.png" null: 2>&1 || true)" != 0 ] ||
        fail "the cursor curves stayed as they were when the held PIP marker moved"
    for colour in '#0000FF' '#00FF00' '#FF0000'; do
        count=$(colour_count "$2" "$4" $(($5 + $3)) "$6" 146 "$colour")
        [ "$count" -gt $(($6 / 2)) ] || fail "the moved PIP marker's curves show $count pixels of $colour"
    done
}

topography_road() {
    mkdir -p "$shots"
    topography_at 1600 1000 "$1" "$2"
    x_stop
    topography_at 1024 768 "$1" "$2"
}

x_no_tip() {
    ! awk -F '\t' '$1 == "W" && $7 == "tip" { found = 1 } END { exit !found }' "$MANOMETRY_UI_MAP"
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
    close_program '否(N)'
}

# report_text PDF: the PDF's text holds the result report's values: the landmarks, the rest
# pressures and the IRP of 10 mmHg the generator built the study with.
report_text() {
    pdftotext -layout "$1" "$1.txt" || fail "$1 is no PDF"
    contains "$1.txt" "LES上缘" "33.5 cm" "UES上缘" "16.5 cm" "25.0 mmHg" "平均计算10 吞咽" "吞咽 10 [Wet Swallow 5ml]"
    irp=$(sed -n 's/^残余压  *\([0-9.-]*\) .*/\1/p' "$1.txt" | head -n 1)
    [ "$irp" = 10.00 ] || fail "the printed residual pressure is \"$irp\""
}

# print_dialog [BUTTON]: 打印 of the report window (the result report's button by default),
# then the print dialog.
print_dialog() {
    x_click "$report" "${1:-23008}"
    x_wait_window "$dialog"
    x_quiet
}

# print_to_pdf PDF SHOT [BUTTON]: the report printed through the print dialog into a PDF file:
# the last entry of the printer list, named in the output file field; the dialog's screenshot
# kept as SHOT (away from the PDF's folder, whose names the field's completion would offer).
print_to_pdf() {
    print_dialog "${3:-}"
    # shellcheck disable=SC2046 # "x y"
    x_press $(x_field "$dialog" combo) 1
    x_key End Return
    # The file printer, once chosen, fills the output file field with a name of its own; the
    # path then replaces it, typed again while the field does not show it.
    x_until "$X_TIMEOUT" field_text "$dialog" '.' || fail "the output file field is not filled for the file printer"
    x_quiet
    typed=0
    while :; do
        # shellcheck disable=SC2046
        x_press $(x_field "$dialog" edit) 1
        x_key ctrl+a
        x_type "$1"
        x_until 5 field_text "$dialog" "^$1\$" && break
        typed=$((typed + 1))
        [ "$typed" -lt 3 ] || fail "the output file field does not take $1"
    done
    x_shot "$2" "$dialog"
    x_click_text "$dialog" '打印(P)' button
    x_wait_file "$1"
    x_wait_gone "$dialog"
}

printed_job() {
    [ -s "$1" ] && pdftotext "$1" - 2>/dev/null | grep -q 吞咽
}

# field_text TITLE REGEX: the first edit field of a dialog of Qt's is enabled and its text
# matches.
field_text() {
    x_lines "$1" | awk -F '\t' -v re="$2" '$1 == "C" && $3 == "edit" { found = ($4 == 1 && $9 ~ re); exit }
        END { exit !found }'
}

# x_field TITLE KIND: the centre of the first field of the kind (combo, edit) in a dialog of Qt's.
x_field() {
    at=$(x_find "$1" 3 "$2")
    [ -n "$at" ] || fail "no $2 in \"$1\""
    echo "${at% *}"
}

# start_cups: a printer of the machine, a CUPS scheduler of the road's own with one PDF
# printer, ended with the road.
start_cups() {
    cups=/tmp/manometry-xprint-$$
    helper=$MANOMETRY_JOURNEY_SCRIPTS/../../platform/ui/tests/private-cups.sh
    x_at_exit stop_cups
    if sh "$helper" start "$cups" 诊室打印机 "$cups-out/job.pdf"; then
        export CUPS_SERVER=$cups/cups.sock
    fi
}

stop_cups() {
    sh "$helper" stop "$cups"
    rm -rf "$cups" "$cups-out"
}

printing_road() {
    command -v pdftotext >/dev/null || { echo "journey: pdftotext is not installed, skipped"; exit 77; }
    mkdir -p "$shots"
    open_study "$1" "$2" start_cups
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    x_menu "$topography" '检查结果(R)' '查看分析结果(R)'  # the diagram first
    x_quiet
    x_menu "$topography" '检查结果(R)' '查看分析结果(R)'  # then the result report
    report='^报告$'
    dialog='^打印$'
    x_wait_control "$report" 23008
    x_quiet
    x_shot "$shots/printing-report.png" "$report"

    # The machine's printer is listed and chosen first: 打印 prints there.
    if [ -n "${CUPS_SERVER:-}" ]; then
        print_dialog
        x_shot "$shots/printing-printer.png" "$dialog"
        x_click_text "$dialog" '打印(P)' button
        x_until 30 printed_job "$cups-out/job.pdf" || fail "the job sent to the CUPS printer did not come out"
        x_wait_gone "$dialog"
        report_text "$cups-out/job.pdf"
    fi

    # The PDF file.
    print_to_pdf "$work/out/result.pdf" "$shots/printing-pdf.png"
    report_text "$work/out/result.pdf"

    # Leaving: the report closes; 退出 of the topography window asks, for the analysed study not
    # saved, whether to save it first, and 是 saves it as "保存数据" does.
    x_key Escape
    x_wait_gone "$report"
    close_program '是(Y)'
    saved=$folder/AnalysisDataFiles/heso/DemoP0001.heso
    [ -s "$saved" ] || fail "leaving the analysed study did not save it"
    "$bin/studydump" "$saved" >"$work/out/saved.txt"
    [ "$(value "$work/out/saved.txt" result)" = 1 ] || fail "the saved study does not load"
    ! cmp -s "$saved" "$folder/Qorfd/esofiles/DemoP0001.heso" || fail "the saved study is the one read"
}

# export_word PATH: "导出至WORD" of the report window, the path typed into the save dialog,
# then "导出完成！" answered.
export_word() {
    x_click "$report" 24005
    x_wait_window "$save"
    x_quiet
    x_key ctrl+a
    x_type "$1"
    x_key Return
    # A file already there: the dialog asks whether to replace it before the export says it
    # is done.
    x_until "$X_TIMEOUT" x_box_shown '' || true
    if x_box_shown '已存在' || x_box_shown 'exists'; then
        x_answer_box '' '是(Y)'
    fi
    x_answer_box '导出完成'
}

# last_row_whole: the picture chooser turned by the wheel to its end shows its last row of
# thumbnails whole: under the lowest thumbnail's bottom edge the ground of the pictures' panel.
# The pictures' panel lies at 20, 20 of the chooser, 950 x 650 pixels; the thumbnails of its
# first column are 250 pixels tall, from x 50 of the panel.
last_row_whole() {
    x_click_at "$frame" 495 400 5 60
    x_quiet
    end=$shots/wordexport-pictures-end.png
    x_shot "$end" "$frame"
    ground=$(convert "$end" -crop 1x1+25+660 txt:- | awk 'NR == 2 { print $3 }')
    # shellcheck disable=SC2046 # "first last": the rows of the panel's lowest thumbnail
    set -- $(convert "$end" -crop 1x650+250+20 txt:- | awk -F '[,: ]+' -v g="$ground" '
        NR > 1 { if ($0 !~ g) { if (!run) start = $2; run = 1; last = $2 } else run = 0 }
        END { if (last != "") print start, last }')
    [ $# = 2 ] && [ $(($2 - $1 + 1)) -ge 250 ] && [ "$2" -lt 645 ] ||
        fail "at the wheel's end the chooser's last row is not whole: rows ${1:-} to ${2:-} of 650"
}

report_or_wait() {
    x_shown "$report" || x_box_shown '请稍等'
}

# shown_tables PNG: the report's text shows the header table's outside lines and no line of
# the value table below it (the scroll bars left aside).
shown_tables() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$report" 24011)
    lines=$(dark_lines "$1" "$2" "$3" $(($4 - 20)) $(($5 - 20)) 100 40)
    [ "$lines" = "2 2 " ] || fail "the report shows $lines lines across and down, not the header table's outside lines alone"
}

# dark_lines PNG X Y W H ACROSS DOWN: the lines that the rectangle of the picture draws, dark
# (below 60 % grey, as the old grid's grey is too), horizontal ones ACROSS pixels long or more
# and vertical ones DOWN pixels: "HORIZONTAL VERTICAL ", how many of each, a line of one or
# more pixels counted once.
dark_lines() {
    for across in 1 0; do
        if [ $across = 1 ]; then kernel=${6}x1 scale=1x$5!; else kernel=1x$7 scale=${4}x1!; fi
        convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 60% -negate \
            -morphology Erode "rectangle:$kernel" -scale "$scale" txt:- |
            awk -F '[,:]' -v across=$across '
                NR > 1 && !/#0+ / { at = across ? $2 : $1; if (n == 0 || at != last + 1) n++; last = at }
                END { printf "%d ", n }'
    done
}

# pdf_lines PDF: the lines of text of the PDF's first page, "TEXT<tab>xMin<tab>yMin<tab>xMax<tab>yMax"
# in points; pdf_words PDF: its words alike.
pdf_lines() {
    pdftotext -f 1 -l 1 -bbox-layout "$1" - | awk -F '"' '
        /<line / { x0 = $2; y0 = $4; x1 = $6; y1 = $8; text = "" }
        /<word / { w = $0; sub(/^[^>]*>/, "", w); sub(/<\/word>.*/, "", w); text = text w }
        /<\/line>/ { printf "%s\t%s\t%s\t%s\t%s\n", text, x0, y0, x1, y1 }'
}

pdf_words() {
    pdftotext -f 1 -l 1 -bbox "$1" - | awk -F '"' '/<word / {
        w = $0; sub(/^[^>]*>/, "", w); sub(/<\/word>.*/, "", w); printf "%s\t%s\t%s\t%s\t%s\n", w, $2, $4, $6, $8 }'
}

# box FILE TEXT FIELD: a field (2 xMin, 3 yMin, 4 xMax, 5 yMax) of the first entry of the text.
box() {
    awk -F '\t' -v t="$2" -v f="$3" '$1 == t { print $f; exit }' "$1"
}

# band PNG WORDS FIRST FIELD OFFSET LAST FIELD OFFSET: the dark lines (as dark_lines gives them,
# in $lines) of the page's band between two words' edges, in points off them, at 100 dpi.
band() {
    from=$(box "$2" "$3" "$4") to=$(box "$2" "$6" "$7")
    [ -n "$from" ] && [ -n "$to" ] || fail "the printed picture report's first page lacks \"$3\" or \"$6\""
    top=$(awk -v p="$from" -v d="$5" 'BEGIN { printf "%d", (p + d) * 100 / 72 }')
    bottom=$(awk -v p="$to" -v d="$8" 'BEGIN { printf "%d", (p + d) * 100 / 72 }')
    [ "$bottom" -gt "$top" ] || fail "on the printed first page \"$6\" stands above \"$3\""
    lines=$(dark_lines "$1" 0 "$top" "$wide" $((bottom - top)) 100 40)
}

# printed_tables PDF: on the first page of the printed picture report, the header table draws
# its outside lines alone and the value table none; the merged titles stand on one line past the
# left edge of the next column, the header's diagnosis past "性别：男", the sphincters' past the
# first "测得值".
printed_tables() {
    pdftoppm -f 1 -l 1 -r 100 -aa no -aaVector no -png "$1" "$1-page"
    page=$1-page-1.png
    [ -s "$page" ] || page=$1-page-01.png
    pdf_lines "$1" >"$1-lines.txt"
    pdf_words "$1" >"$1-words.txt"
    wide=$(identify -format %w "$page")
    band "$page" "$1-words.txt" '患者编号：P0001' 3 -5 '临床诊断：吞咽困难' 5 5
    [ "$lines" = "2 2 " ] || fail "the printed header table draws $lines lines across and down, not its outside lines alone"
    band "$page" "$1-words.txt" '食管括约肌特性' 3 -5 '典型图例' 3 -1
    [ "$lines" = "0 0 " ] || fail "the printed value table draws $lines lines across and down"
    for title in '食管下括约肌(LES)' '食管上括约肌(UES)'; do
        awk -v a="$(box "$1-lines.txt" "$title" 4)" -v b="$(box "$1-words.txt" 测得值 2)" 'BEGIN { exit !(a > b && b > 0) }' ||
            fail "the printed \"$title\" does not span its row's columns"
    done
    # The header's first two cells merged: "住院号：" stands in the third column, as "年龄：45" does.
    near "$(box "$1-words.txt" '住院号：' 2)" "$(box "$1-words.txt" '年龄：45' 2)" 1 ||
        fail "the printed header's number does not span its row's first two columns"
}

# ink_runs PNG X Y W H DOWN GAP: the runs of dark pixels (as dark_lines judges them) of the
# rectangle of the picture, down its rows (DOWN 1) or across its columns (0), each run more
# than GAP pixels from the next: "FIRST LAST" a line, off the rectangle's edge.
ink_runs() {
    if [ "$6" = 1 ]; then scale=1x$5!; else scale=${4}x1!; fi
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 60% -negate -scale "$scale" txt:- |
        awk -F '[,:]' -v down="$6" -v gap="$7" '
            NR > 1 && !/#0+ / {
                at = down ? $2 : $1
                if (n && at > last + gap + 1) print first, last
                if (!n || at > last + gap + 1) first = at
                n = 1; last = at
            }
            END { if (n) print first, last }'
}

# printed_columns WORDS: the words of the printed first page's row of the first "测得值" (the
# value table's titles), their left edges off the first one's, in points: "TEXT OFFSET" a line.
printed_columns() {
    awk -F '\t' '!y && $1 == "测得值" { y = $3 } { w[NR] = $0 } END {
        for (i = 1; i <= NR; i++) { split(w[i], f, "\t"); d = f[3] - y; if (y && d < 2 && d > -2) print f[2], f[1] } }' "$1" |
        sort -n | awk 'NR == 1 { left = $1 } { printf "%s %.2f\n", $2, $1 - left }'
}

# shown_columns PNG WORDS: the value table's titles in the report window: the row of ink as many
# rows below the header table's box as the printed page has rows of text between the header's
# last row and the titles'; the left edges of its texts off the first one's, in pixels.
shown_columns() {
    between=$(awk -F '\t' '$1 == "临床诊断：吞咽困难" && !a { a = $3 } $1 == "测得值" && !b { b = $3 } { y[NR] = $3 }
        END { for (i = 1; i <= NR; i++) if (y[i] > a + 2 && y[i] < b - 2) print int(y[i]) }' "$2" |
        sort -n | awk '!n || $1 > last + 3 { n++ } { last = $1 } END { print n + 0 }')
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$report" 24011)
    # shellcheck disable=SC2046 # "first last"
    set -- "$@" $(ink_runs "$1" "$2" "$3" $(($4 - 20)) $(($5 - 20)) 1 0 | sed -n "$((between + 2))p")
    [ $# = 7 ] || fail "the report window shows no row of the value table's titles"
    ink_runs "$1" "$2" $(($3 + $6)) $(($4 - 20)) $(($7 - $6 + 1)) 0 4 | awk 'NR == 1 { left = $1 } { print $1 - left }'
}

# same_columns PNG PDF: the printed value table's titles stand where the report window shows them,
# at the page's 72 points an inch for the window's 96 pixels, each within a point and a half.
same_columns() {
    printed_columns "$2-words.txt" >"$2-columns.txt"
    shown_columns "$1" "$2-words.txt" >"$2-shown-columns.txt"
    paste -d ' ' "$2-columns.txt" "$2-shown-columns.txt" | awk '
        { n++; if (NF != 3 || ($2 - $3 * 0.75) ^ 2 > 1.5 ^ 2) bad = bad " " $1 " " $2 "pt (shown " $3 "px)" }
        END { if (n < 6 || bad != "") { print bad; exit 1 } }' >"$2-columns-off.txt" ||
        fail "the printed value table's titles do not stand where the window shows them:$(cat "$2-columns-off.txt")" \
            "($(wc -l <"$2-columns.txt") printed, $(wc -l <"$2-shown-columns.txt") shown)"
}

wordexport_road() {
    mkdir -p "$shots"
    screen='1024 768'  # the report's windows fit the smallest screen
    open_study "$1" "$2"
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    frame='^图片选择报告$'
    report='^报告$'
    save='^(另存为|保存|Save)'
    dialog='^打印$'
    x_click "$topography" 33016 tool
    x_wait_window "$frame"
    x_quiet
    # The first two pictures of the grid, then 浏览报告 once both documents are built.
    x_click_at "$frame" 195 195
    x_click_at "$frame" 495 195
    x_shot "$shots/wordexport-pictures.png" "$frame"
    last_row_whole
    # Each click opens the report, or asks to wait while the documents are built.
    asked=0
    until x_shown "$report"; do
        x_click "$frame" 24000 button
        x_until "$X_TIMEOUT" report_or_wait || fail "浏览报告 neither opens the report nor asks to wait"
        x_shown "$report" && break
        x_answer_box '请稍等'
        asked=$((asked + 1))
        [ "$asked" -lt 20 ] || fail "the report window did not open"
    done
    x_wait_control "$report" 24005
    x_quiet
    x_shot "$shots/wordexport-report.png" "$report"
    shown_tables "$shots/wordexport-report.png"
    export_word "$work/out/picture.doc"
    [ -s "$work/out/picture.doc" ] || fail "the picture report was not exported"
    cp "$work/out/picture.doc" "$work/out/first.doc"
    export_word "$work/out/picture.doc"
    # Printed into a PDF: its pictures are the report's, each some hundred pixels on a side.
    print_to_pdf "$work/out/picture.pdf" "$shots/wordexport-print.png" 24009
    pdfimages -list "$work/out/picture.pdf" >"$work/out/picture-images.txt" || fail "the printed picture report is no PDF"
    awk 'NR > 2 { n++; if ($4 < 100 || $5 < 100) small++ } END { exit !(n >= 2 && !small) }' "$work/out/picture-images.txt" ||
        fail "the printed picture report does not hold the pictures: $(cat "$work/out/picture-images.txt")"
    printed_tables "$work/out/picture.pdf"
    same_columns "$shots/wordexport-report.png" "$work/out/picture.pdf"
    x_key Escape
    x_wait_gone "$report"
    x_key Escape
    x_answer_box '确定要退出吗' '是(Y)'
    x_wait_gone "$frame"
    close_program '否(N)'
    # The second export replaced the first's file with the same document.
    for doc in first picture; do
        doc_text "$work/out/$doc.doc" "$work/out/$doc.txt" || { echo "journey: LibreOffice not installed, skipped"; exit 77; }
        contains "$work/out/$doc.txt" "患者编号：P0001" "姓名：测试患者" "总体诊断参数" "诊断结果：" "典型图例" "所有事件特征图"
        near "$(after "$work/out/$doc.txt" "残余压mmHg")" 10 0.5 || fail "the exported IRP is wrong"
    done
    # Apart from the print date of the signature line.
    grep -v '打印日期' "$work/out/first.txt" >"$work/out/first.cmp"
    grep -v '打印日期' "$work/out/picture.txt" >"$work/out/picture.cmp"
    cmp -s "$work/out/first.cmp" "$work/out/picture.cmp" || fail "the second export is not the first's document"
}

# red_lines PNG X TOP HEIGHT: the rows (from TOP) of the red lines crossing column X, the last
# of each line's drawn rows, which is its own.
red_lines() {
    convert "$1" -crop "1x$4+$2+$3" txt:- | awk -F '[,:]' '
        /#FF0000/ { if (run && $2 != last + 1) printf "%d ", last; run = 1; last = $2 }
        END { if (run) printf "%d", last }'
}

# save_data COPY: the panel's "保存数据" and its message; the saved study copied to COPY.
save_data() {
    x_click "$topography" 1010 button
    x_answer_box ""
    saved=$folder/AnalysisDataFiles/heso/DemoP0001.heso
    [ -s "$saved" ] || fail "保存数据 saved no study"
    "$bin/studydump" "$saved" >"$1"
    [ "$(value "$1" result)" = 1 ] || fail "the saved study does not load"
}

# analysed_at_100 FIRST LAST [SETUP]: the demonstration study opened, analysed from the menu and
# saved by "保存数据" (its dump in before.txt), then shown at 100%; left, top, width and height
# of the topography beside the diagram.
analysed_at_100() {
    open_study "$1" "$2" "${3:-}"
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    save_data "$work/out/before.txt"
    x_click "$topography" 32964 tool  # 100%: a sample a pixel, the diagram beside
    x_quiet
    # shellcheck disable=SC2046 # "x y w h" of the topography beside the diagram
    set -- $(x_rect "$topography" 1029)
    left=$1 top=$2 width=$3 height=$4
}

# label_at PNG: the column of the shown swallow's label, which starts at its mark's line, the
# first white of the label strip.
label_at() {
    mark=$(convert "$1" -crop "${width}x1+$left+$((top + 7))" txt:- | awk -F '[,:]' '/#FFFFFF/ { print $1; exit }')
    [ -n "$mark" ] || fail "no mark label at 100%"
}

regions_road() {
    analysed_at_100 "$1" "$2"
    x_shot "$work/out/regions-100.png" "$topography"
    label_at "$work/out/regions-100.png"
    x_click_at "$topography" $((left + mark + 15)) $((top + 7))
    x_quiet
    x_shot "$work/out/regions-frame.png" "$topography"
    column=$((left + mark + 300))
    # shellcheck disable=SC2046
    set -- $(red_lines "$work/out/regions-frame.png" "$column" "$top" "$height")
    # The frame's top, the UES upper and lower edges, the TZ, the LES upper and lower edges.
    [ $# -ge 6 ] || fail "the open frame shows $# red lines at x $column: $*"
    les=$5
    x_drag "$topography" "$column" $((top + les)) "$column" $((top + les - 40))
    x_quiet
    x_shot "$work/out/regions-dragged.png" "$topography"
    # shellcheck disable=SC2046
    set -- $(red_lines "$work/out/regions-dragged.png" "$column" "$top" "$height")
    # Its row comes back from the depth the release gave it, to a row.
    moved=$((les - ${5:-$les}))
    [ "$moved" -ge 39 ] && [ "$moved" -le 41 ] || fail "the LES upper-edge line at $les is not 40 rows higher: $*"
    save_data "$work/out/after.txt"
    changed=$(diff "$work/out/before.txt" "$work/out/after.txt" | grep -c '^>' || true)
    regions=$(diff "$work/out/before.txt" "$work/out/after.txt" | grep -c '^> analysis\.[0-9]*\.regions:' || true)
    [ "$changed" = 1 ] && [ "$regions" = 1 ] || fail "the drag changed $changed lines of the saved study, $regions of them regions"
    line=$(diff "$work/out/before.txt" "$work/out/after.txt" | sed -n 's/^> \(.*\.regions:\)/\1/p')
    old=$(grep "^${line%%:*}:" "$work/out/before.txt")
    [ "$(echo "$line" | grep -o ' 103' | wc -l)" -gt "$(echo "$old" | grep -o ' 103' | wc -l)" ] ||
        fail "the dragged swallow gained no LES channel: \"$old\" became \"$line\""
    drag_irp_and_front "${line%%.regions:*}" "$4" "$5" "$6"
    close_program  # saved as it is: no question
}

# drag_irp_and_front MARK TZ LES-UPPER LES-LOWER: the IRP window's end bracket (between the LES
# edges) is dragged 30 samples earlier and the contraction front's distal end 20 samples later
# and 10 rows lower; saved again, the swallow's IRP window and front line alone differ, by the
# drags.
drag_irp_and_front() {
    key=$1 tz=$2 upper=$3 lower=$4
    x_shot "$work/out/regions-saved.png" "$topography"
    from=$((left + mark + 10))
    row=$((upper + (lower - upper) / 2 + 10))  # below the bracket's handle
    bracket=$(convert "$work/out/regions-saved.png" -crop "400x1+$from+$((top + row))" txt:- |
        awk -F '[,:]' '/#000000/ { print $1; exit }')
    [ -n "$bracket" ] || fail "no IRP end bracket at row $row"
    x_drag "$topography" $((from + bracket)) $((top + row)) $((from + bracket - 30)) $((top + row))
    x_quiet
    # The distal end: the right end of the distal-latency line, the one row of red shorter
    # than the frame between the TZ and the LES lower edge.
    # shellcheck disable=SC2046 # "row x"
    set -- $(convert "$work/out/regions-saved.png" -crop "400x$((lower - tz - 8))+$from+$((top + tz + 4))" txt:- |
        awk -F '[,:]' '/#FF0000/ { n[$2]++; if ($1 > x[$2]) x[$2] = $1 }
            END { for (r in n) if (n[r] > 15 && n[r] < 300 && n[r] > best) { best = n[r]; at = r }
                  if (best) print at, x[at] }')
    [ $# = 2 ] || fail "no distal-latency line in the open frame"
    y2=$((tz + 4 + $1)) x2=$((from + $2 - 4))
    x_drag "$topography" "$x2" $((top + y2)) $((x2 + 20)) $((top + y2 + 10))
    x_quiet
    x_shot "$work/out/regions-front.png" "$topography"
    save_data "$work/out/edited.txt"
    changed=$(diff "$work/out/after.txt" "$work/out/edited.txt" | grep '^>' || true)
    old=$(value "$work/out/after.txt" "$key.lines")
    new=$(value "$work/out/edited.txt" "$key.lines")
    [ "$changed" = "> $key.lines: $new" ] || fail "the drags changed other lines of the saved study: $changed"
    # irp START END front X1 Y1 X2 Y2: the end 30 earlier, the distal end 20 later at its row + 10.
    # shellcheck disable=SC2086
    set -- $old $new
    [ "${11}" = $(($3 - 30)) ] && [ "${15}" = $(($7 + 20)) ] && [ "${16}" = $((y2 + 10)) ] ||
        fail "the saved lines \"$new\" do not follow the drags of \"$old\" (front end at row $y2)"
}

# colour_count PNG X Y W H COLOUR: the pixels of the colour (#RRGGBB) in the crop.
colour_count() {
    convert "$1" -crop "$4x$5+$2+$3" txt:- | grep -c "$6" || true
}

# most_row PNG X Y W H COLOUR: the row (from Y) of the crop with the most pixels of the colour.
most_row() {
    convert "$1" -crop "$4x$5+$2+$3" txt:- | awk -F '[,:]' -v c="$6" '
        index($0, c) { n[$2]++ }
        END { for (r in n) if (n[r] > most) { most = n[r]; at = r } if (most) print at }'
}

# The settings the build gives the demonstration folder.
demo_settings() {
    QT_QPA_PLATFORM=offscreen "$bin/demosettings" "$folder" || fail "demosettings failed"
}

overlays_road() {
    analysed_at_100 "$1" "$2" demo_settings
    # A circle of the mark bar in the middle of the band brings its swallow 140 samples from the
    # left edge, so that its whole frame is in view.
    # shellcheck disable=SC2046
    set -- $(x_rect "$topography" 1028)
    bar=$(($2 + 30))
    x_shot "$work/out/overlays-100.png" "$topography"
    # The black circles' edges along the bar's middle row, paired; the pair nearest the middle.
    circle=$(convert "$work/out/overlays-100.png" -crop "$((width - 28))x1+$((left + 14))+$bar" txt:- |
        awk -F '[,:]' -v mid=$((width / 2 - 14)) '
            /#000000/ { if (n == 0 || $1 != last + 1) start[n++] = $1; last = $1 }
            END { best = -1
                  for (k = 0; k + 1 < n; k += 2) { c = int((start[k] + start[k + 1]) / 2)
                      if (best < 0 || (c - mid) ^ 2 < (best - mid) ^ 2) best = c }
                  if (best >= 0) print best }')
    [ -n "$circle" ] || fail "no mark on the mark bar"
    x_click_at "$topography" $((left + 14 + circle + 1)) "$bar"
    x_quiet
    x_shot "$work/out/overlays-mark.png" "$topography"
    label_at "$work/out/overlays-mark.png"
    x_click_at "$topography" $((left + mark + 15)) $((top + 7))
    x_quiet
    x_shot "$work/out/overlays-frame.png" "$topography"
    # shellcheck disable=SC2046
    set -- $(red_lines "$work/out/overlays-frame.png" $((left + mark + 300)) "$top" "$height")
    [ $# -ge 1 ] || fail "the open frame shows no red line"
    frame=$1
    # The class box at the frame's top right corner, under the class text on its yellow ground.
    box=$(convert "$work/out/overlays-frame.png" -crop "$((width - mark))x1+$((left + mark))+$((top + frame + 6))" txt:- |
        awk -F '[,:]' '/#FFFF00/ { x = $1 } END { if (x != "") print x }')
    [ -n "$box" ] || fail "no class text at the top of the frame"
    x_click_at "$topography" $((left + mark + box - 4)) $((top + frame + 9))
    x_quiet
    x_shot "$work/out/overlays-class.png" "$topography"
    save_data "$work/out/after.txt"
    changed=$(diff "$work/out/before.txt" "$work/out/after.txt" | grep '^>' | grep -v '\.lines:' || true)
    echo "$changed" | grep -q '^> analysis\.[0-9]*: ' || fail "the class click changed no class: $changed"
    [ "$(echo "$changed" | wc -l)" = 1 ] || fail "the class click changed more than the class: $changed"

    # The crosshair's line lies on the pointer's row, 100 rows below the frame's top.
    x_menu "$topography" '分析(A)' '十字光标(T)'
    moves=0 row=
    while [ "$row" != $((frame + 100)) ] && [ "$moves" -lt 5 ]; do
        x_move "$topography" $((left + 400 + moves)) $((top + frame + 100))
        x_move "$topography" $((left + 401 + moves)) $((top + frame + 100))
        x_quiet
        x_shot "$work/out/overlays-crosshair.png" "$topography"
        row=$(most_row "$work/out/overlays-crosshair.png" "$left" "$top" "$width" "$height" '#C8C8C8')
        moves=$((moves + 1))
    done
    [ "$row" = $((frame + 100)) ] || fail "the crosshair lies on row $row, the pointer on $((frame + 100))"
    x_menu "$topography" '分析(A)' '十字光标(T)'

    # The dashed boxes from the press's row: the smart mouse's, the waterfall's, the range's.
    for tool in '智能鼠标(P)' '瀑布分析(W)' '局部放映(F)'; do
        x_menu "$topography" '分析(A)' "$tool"
        x_drag "$topography" $((left + 200)) $((top + frame + 60)) $((left + 300)) $((top + frame + 160))
        x_quiet
        x_shot "$work/out/overlays-box.png" "$topography"
        # The dashed top edge runs along the press's row between the two columns, no edge above
        # it (the playback cursor, upright, crosses each row once).
        on=$(colour_count "$work/out/overlays-box.png" $((left + 200)) $((top + frame + 60)) 100 1 '#FF00FF')
        above=$(colour_count "$work/out/overlays-box.png" $((left + 205)) $((top + frame + 50)) 90 9 '#FF00FF')
        [ "$on" -ge 30 ] && [ "$above" -lt 10 ] ||
            fail "the box of $tool does not start on the press's row: $on pixels on it, $above above"
        [ "$tool" = '局部放映(F)' ] || x_menu "$topography" '分析(A)' "$tool"
    done
    close_program
}

# The texts of the message boxes shown now, one line each.
box_texts() {
    [ -f "$MANOMETRY_UI_MAP" ] && awk -F '\t' '
        $1 == "W" { box = ($7 == "box"); wid = $2; next }
        box && $1 == "C" && $3 != "button" && $9 != "" { print wid "\t" $9 }' "$MANOMETRY_UI_MAP" |
        while IFS='	' read -r wid text; do
            ! x_viewable "$wid" || echo "$text"
        done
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
    about_box
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# about_box: 关于Zefra of the help menu shows the program's picture and the build's company
# line; 确定 closes it.
about_box() {
    about='^关于Zefra$'
    x_menu "$main" '帮助(H)' '关于Zefra'
    x_wait_window "$about"
    x_quiet
    mkdir -p "$shots"
    x_shot "$shots/about.png" "$about"
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$about" 1080)
    colours=$(convert "$shots/about.png" -crop "${3}x${4}+$1+$2" -format '%k' info:)
    [ "$colours" -ge 5 ] || fail "the About box's picture is blank ($colours colours)"
    x_lines "$about" | awk -F '\t' '$1 == "C" && $2 == 1087 && $9 ~ /^公司名称：/ { found = 1 } END { exit !found }' ||
        fail "the About box shows no company line"
    x_click "$about" 1
    x_wait_gone "$about"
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
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# window_icon TITLE: the window carries an icon of its own (48 x 48 among its sizes).
window_icon() {
    wid=$(x_lines "$1" | awk -F '\t' '$1 == "W" { print $2; exit }')
    xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (48 x 48)' || fail "the window \"$1\" has no icon"
}

x_kind_shown() {
    [ -n "$(x_lines "$1" | awk -F '\t' -v id="$2" -v k="$3" '$1 == "C" && $2 == id && $3 == k { print; exit }')" ]
}

x_kind_gone() {
    ! x_kind_shown "$@"
}

# panel_scroll TITLE: the navigation panel (149) dragged by its right frame to 40 px less than it
# was, then 80 px wider: the horizontal scroll bar shows only while it is narrower than 210 px.
panel_scroll() {
    x_kind_gone "$1" 149 hscroll || fail "the navigation panel of \"$1\" starts with a scroll bar"
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$1" 149 grip-right)
    width=$(($2 + $4))
    [ "$width" -lt 250 ] && [ "$((width - 40))" -lt 210 ] || fail "the navigation panel is $width px wide"
    x_drag "$1" $(($2 + 2)) $(($3 + 200)) $(($2 - 38)) $(($3 + 200))
    x_until 10 x_kind_shown "$1" 149 hscroll || fail "no scroll bar on the narrowed navigation panel of \"$1\""
    x_shot "$shots/icons-narrow-$road_program.png" "$1"
    # shellcheck disable=SC2046
    set -- "$1" $(x_rect "$1" 149 grip-right)
    [ "$(($2 + $4))" -lt 210 ] || fail "the navigation panel did not narrow"
    x_drag "$1" $(($2 + 2)) $(($3 + 200)) $(($2 + 82)) $(($3 + 200))
    x_until 10 x_kind_gone "$1" 149 hscroll || fail "the widened navigation panel of \"$1\" keeps its scroll bar"
}

x_tip_shows() {
    awk -F '\t' -v v="$1" '
        $1 == "W" { tip = ($7 == "tip"); next }
        tip && $1 == "C" && $9 == v { found = 1 }
        END { exit !found }' "$MANOMETRY_UI_MAP"
}

# study_view: the study view of an oesophageal examination of the patient chosen in the main
# window, with the first catheter of the choice.
study_view() {
    x_choose "$main" 1051 液态-食管测压
    x_click "$main" 1003
    x_wait_window '^选择测压导管'
    x_dblclick '^选择测压导管' 5013 row0
    x_wait_gone '^选择测压导管'
    x_click "$main" 1000
    x_answer_box '测压导管:' '是(Y)'
    view='^食管动力检查分析系统'
    x_wait_window "$view"
}

# handover: the study view opens the demonstration study by its button and the file dialog and
# hands it over to the topography window, which is left for the study view again.
handover() {
    x_click_text "$view" '打开Zefra数据' button
    x_wait_window '^(打开|Open)'
    x_quiet
    x_key ctrl+a
    x_type "$folder/Qorfd/esofiles/DemoP0001.heso"
    x_key Return
    topography='^高分辨率食管动力分析系统'
    until_window "$topography"
    x_quiet
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    x_wait_gone "$topography"
    x_quiet
    x_shot "$shots/icons-handover.png" "$view"
}

# study_view_panes PNG: the study view's panes on the screenshot: the colour legend (control
# 1023) in the palette's colours, the topography pane (1025) white.
study_view_panes() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$view" 1023)
    colours=$(convert "$1" -crop "${4}x${5}+$2+$3" -format '%k' info:)
    [ "$colours" -ge 50 ] || fail "the study view's legend shows $colours colours"
    # shellcheck disable=SC2046
    set -- "$1" $(x_rect "$view" 1025)
    colours=$(convert "$1" -crop "${4}x${5}+$2+$3" -format '%k %[fx:minima.r*minima.g*minima.b]' info:)
    [ "$colours" = '1 1' ] || fail "the study view's topography pane is not white: $colours (colours, darkest)"
}

icons_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    QT_QPA_PLATFORM=offscreen "$bin/demosettings" "$folder" || fail "demosettings failed"
    mkdir -p "$shots"
    road_program=analysis
    start Velcora
    main='^Velcora'
    until_window "$main"
    x_quiet
    window_icon "$main"
    panel_scroll "$main"

    # The study view of an oesophageal examination with the demonstration catheter.
    x_click "$main" 1047 row0
    x_wait_control "$main" 1048 row0
    x_quiet
    study_view
    x_wait_control "$view" 32789 tool
    x_quiet
    window_icon "$view"
    # The pointer rests on the zoom-in button: its tip shows above the windows.
    # shellcheck disable=SC2046 # "x y"
    xdotool mousemove --sync $(x_centre "$view" 32789 tool)
    x_until 10 x_tip_shows 放大波形图 || fail "no tip over the zoom-in button"
    x_shot "$shots/icons-tip.png"
    tip=$(awk -F '\t' '$1 == "W" && $7 == "tip" { print $3, $4, $5, $6; exit }' "$MANOMETRY_UI_MAP")
    # shellcheck disable=SC2086 # "x y w h"
    set -- $tip
    colours=$(convert "$shots/icons-tip.png" -crop "${3}x${4}+$1+$2" -format '%k' info:)
    [ "$colours" -ge 2 ] || fail "the tip is not drawn over the windows"
    # The five buttons shown carry pictures: each holds colours besides the bar's grey.
    xdotool mousemove --sync 5 5
    x_shot "$shots/icons-studyview.png" "$view"
    for id in 32789 32790 32792 33057 33087; do
        # shellcheck disable=SC2046
        set -- $(x_rect "$view" "$id" tool)
        colours=$(convert "$shots/icons-studyview.png" -crop "${3}x${4}+$1+$2" -format '%k' info:)
        [ "$colours" -ge 2 ] || fail "the tool-bar button $id shows no picture ($colours colours)"
    done
    handover
    study_view_panes "$shots/icons-handover.png"
    x_menu "$view" '文件(F)' '关闭(C)'
    x_wait_gone "$view"
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish

    road_program=acquisition
    start Tarnisquesys
    until_window "$shell"
    x_quiet
    window_icon "$shell"
    panel_scroll "$shell"
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# open_recorded STUDY SHOT [THEN]: the analysis program opens the study (its number) from the
# demonstration patient's list by a double click; its topography window shows the study with the
# time axis under it (dark ticks and labels on white). The screenshot is kept as SHOT.png. THEN,
# a function, runs in the window before it is left without saving.
open_recorded() {
    then=${3:-}
    start Velcora
    analysis='^Velcora'
    until_window "$analysis"
    x_wait_control "$analysis" 1047 row0
    x_click "$analysis" 1047 row0
    x_until "$X_TIMEOUT" x_find_row "$1" || fail "the study $1 is not listed"
    x_dblclick "$analysis" 1048 "$(x_row_with "$analysis" 1048 "|$1|")"
    topography='^高分辨率'
    until_window "$topography" "" diagnosis_settings
    x_quiet 10
    x_shot "$shots/$2.png" "$topography"
    colours=$(convert "$shots/$2.png" -format '%k' info:)
    [ "$colours" -gt 100 ] || fail "the topography window shows $colours colours"
    # shellcheck disable=SC2046 # "x y w h" of the topography with its axis
    set -- "$2" $(x_rect "$topography" 1022)
    white=$(convert "$shots/$1.png" -crop "${4}x40+$2+$(($3 + $5 - 42))" -colorspace gray -threshold 50% \
        -format '%[fx:mean]' info:)
    awk -v m="$white" 'BEGIN { exit !(m > 0.6 && m < 0.995) }' || fail "no time axis under the topography ($white white)"
    [ -z "$then" ] || "$then"
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    [ -z "$then" ] || x_answer_box '数据已修改，是否保存' '否(N)'
    x_wait_gone "$topography"
    x_menu "$analysis" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# sphincters_diagnosed: the recorded study, untouched (its channels carry the catheter's labels),
# analysed from the menu; its diagnosis from the menu gives both sphincters the simulated
# patient's pressures (upper 60 mmHg, lower 25 mmHg above the stomach), in the normal ranges.
sphincters_diagnosed() {
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    x_menu "$topography" '检查结果(R)' '诊断结果(D)'
    x_until "$X_TIMEOUT" box_said || fail "诊断结果 says nothing"
    diagnosis=$(box_texts | tr -d '\n')
    echo "journey: diagnosis of the recording: $diagnosis"
    for text in 上食管括约肌压力正常 下食管括约肌压力正常; do
        case $diagnosis in *"$text"*) ;; *) fail "the diagnosis of the recording lacks \"$text\": $diagnosis" ;; esac
    done
    # The simulated patient's swallows are peristaltic and its sphincters relax.
    for text in 偏低 失迟缓 无效; do
        case $diagnosis in *"$text"*) fail "the diagnosis of the recording reads \"$text\": $diagnosis" ;; esac
    done
    closed ''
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

# open_row NAME TITLE: the study whose row names the file opened by a double click, up to its
# topography window (TITLE, a regex).
open_row() {
    x_until "$X_TIMEOUT" x_row_there "$1" || fail "the study $1 is not listed"
    x_dblclick "$analysis" 1048 "$(x_row_with "$analysis" 1048 "$1")"
    topography=$2
    until_window "$topography"
    x_quiet 10
}

x_row_there() {
    x_lines "$analysis" | grep -q "	1048	row[0-9]*	.*$1"
}

# reports_reached STUDY: "查看分析结果" (the diagram first, then the result report) and
# "创建报告" of the analysed study: each reaches its outside library, which the folder lacks.
reports_reached() {
    x_menu "$topography" '检查结果(R)' '查看分析结果(R)'
    x_quiet
    x_menu "$topography" '检查结果(R)' '查看分析结果(R)'
    x_answer_box 'Dunmoral.dll'
    x_wait_gone_box
    x_menu "$topography" '检查结果(R)' '创建报告(P)'
    x_answer_box "$2"
    x_wait_gone_box
    x_shot "$shots/$1-xinput.png" "$topography"
    colours=$(convert "$shots/$1-xinput.png" -format '%k' info:)
    [ "$colours" -gt 100 ] || fail "the $1 topography window shows $colours colours"
}

# box_title TEXT: the title the X server holds for the message box that says the text.
box_title() {
    wid=$(awk -F '\t' -v v="$1" '
        $1 == "W" { box = ($7 == "box"); wid = $2; next }
        box && $1 == "C" && index($9, v) { print wid; exit }' "$MANOMETRY_UI_MAP")
    [ -n "$wid" ] || fail "no message box saying \"$1\""
    xdotool getwindowname "$wid"
}

# frame_saved: the anorectal study opened again and analysed; at 100% a click on the first
# label in view opens its mark's frame, red across the frame's top on the screen. A save stores
# the mark as reviewed, so leaving asks whether to save, and 是 saves the study so.
frame_saved() {
    open_row DemoP0001.hano '^高分辨率肛门直肠'
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    x_click "$topography" 32964 tool
    x_quiet
    # shellcheck disable=SC2046 # "x y w h" of the topography beside the diagram
    set -- $(x_rect "$topography" 1029)
    left=$1 top=$2 width=$3
    x_shot "$work/out/lowergut-100.png" "$topography"
    label=$(convert "$work/out/lowergut-100.png" -crop "${width}x1+$left+$((top + 7))" txt:- |
        awk -F '[,:]' '/#FFFFFF/ { print $1; exit }')
    [ -n "$label" ] || fail "no mark label over the anorectal study at 100%"
    x_click_at "$topography" $((left + label + 5)) $((top + 7))
    x_quiet
    x_shot "$work/out/lowergut-frame.png" "$topography"
    before=$(colour_count "$work/out/lowergut-100.png" "$left" $((top + 10)) "$width" 20 '#FF0000')
    after=$(colour_count "$work/out/lowergut-frame.png" "$left" $((top + 10)) "$width" 20 '#FF0000')
    [ $((after - before)) -ge 400 ] || fail "the label's click opened no frame: $before red pixels, then $after"
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    x_answer_box '数据已修改，是否保存' '是(Y)'
    x_answer_box '保存数据成功'
    x_wait_gone "$topography"
    saved=$folder/AnalysisDataFiles/hano/DemoP0001.hano
    [ -s "$saved" ] || fail "leaving the anorectal study with its frame opened did not save it"
    "$bin/studydump" "$folder/Qorfd/anofiles/DemoP0001.hano" >"$work/out/anorectal-read.txt"
    "$bin/studydump" "$saved" >"$work/out/anorectal-saved.txt"
    # analysis.N: window length, start, included, reviewed: one mark reviewed, nothing else.
    changed=$(diff "$work/out/anorectal-read.txt" "$work/out/anorectal-saved.txt" | grep '^> analysis\.' || true)
    [ "$(echo "$changed" | wc -l)" = 1 ] && [ "$(echo "$changed" | awk '{ print $6 }')" = 1 ] ||
        fail "the saved study does not hold the one mark reviewed: $changed"
}

# analysis_patient: the analysis program started, the demonstration patient chosen in its main
# window.
analysis_patient() {
    start Velcora
    analysis='^Velcora'
    main=$analysis
    until_window "$analysis"
    x_wait_control "$analysis" 1047 row0
    x_click "$analysis" 1047 row0
}

# lower_gut_program FIRST LAST: the analysis program at 1600 x 1000 on the demonstration folder
# with its lower-gut studies and settings, the demonstration patient clicked.
lower_gut_program() {
    lower_gut_studies
    QT_QPA_PLATFORM=offscreen "$bin/demosettings" "$folder" || fail "demosettings failed"
    mkdir -p "$shots"
    width=1600 height=1000
    x_start $width $height "$1" "$2" "$work/uimap.txt"
    analysis_patient
}

lowergut_road() {
    lower_gut_program "$1" "$2"
    open_row DemoP0001.hano '^高分辨率肛门直肠'
    x_box_shown "" && fail "a message box on opening the anorectal study: $(box_texts)"
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    x_box_shown "" && fail "a message box after the automatic analysis: $(box_texts)"
    x_menu "$topography" '检查结果(R)' '诊断结果(D)'
    x_until "$X_TIMEOUT" x_box_shown '括约肌静息压力' || fail "no anorectal diagnosis"
    box_texts >"$work/out/diagnosis.txt"
    # The demonstration folder's standard file names the 2014 joint multi-centre standard.
    title=$(box_title '括约肌静息压力')
    [ "$title" = '本标准来源于2014年中国联合多中心诊断标准-高分辨率肛直肠动力诊断提示...' ] ||
        fail "the anorectal diagnosis is titled \"$title\""
    x_answer_box '括约肌静息压力'
    x_wait_gone_box
    contains "$work/out/diagnosis.txt" "括约肌静息压力：正常" "缩肛：收缩反应正常" "肛门括约肌松弛正常" "腹压正常" \
        "(RAIR)：正常" "肛门直肠感觉测试：正常" "咳嗽反射："
    reports_reached anorectal 'Corbelin.dll'
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    # The analysis changes nothing the study file keeps: no question whether to save it.
    x_wait_gone "$topography"
    frame_saved

    # The colonic study: an hour of recording, its contractions classified by the analysis.
    open_row DemoP0001.hcol '^结肠动力分析系统'
    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    x_box_shown "" && fail "a message box after the colonic analysis: $(box_texts)"
    reports_reached colonic 'Sephrane.dll'
    close_program
}

# diagram_shot STUDY TITLE PNG: the study's row double-clicked, its diagram shown from the tool
# bar, and the diagram pane's picture kept as PNG; the window stays open.
diagram_shot() {
    open_row "$1" "$2"
    x_click "$topography" 32830 tool
    x_quiet
    x_shot "$work/out/window.png" "$topography"
    convert "$work/out/window.png" -crop "$(pane "$work/out/window.png" 1027)" +repage "$3"
}

# leave_study: the topography window closed from its menu, a changed study not saved.
leave_study() {
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    if x_until 5 x_box_shown '数据已修改'; then
        x_answer_box '数据已修改' '否(N)'
    fi
    x_wait_gone "$topography"
    x_quiet
}

# distal_marker PNG: "x y" in the pane of the centre of the colonic distal edge's marker, the
# lower filled blue circle right of the tube (whose right wall ends the tissue colour).
distal_marker() {
    convert "$1" txt:- | awk -F '[,:]' -v hh=$((height * 8 / 768)) '
        /#FCC8C8/ { if ($1 > wall) wall = $1 }
        /#0000FF/ { n++; x[n] = $1; y[n] = $2 }
        END {
            left = -1
            for (i = 1; i <= n; i++) if (x[i] > wall && (left < 0 || x[i] < left)) left = x[i]
            for (i = 1; i <= n; i++) if (x[i] > wall && x[i] <= left + hh && y[i] > low) low = y[i]
            for (i = 1; i <= n; i++) if (x[i] > wall && x[i] <= left + hh && y[i] > low - 2 * hh) { sy += y[i]; k++ }
            if (k) print left - 1 + hh, int(sy / k + 0.5)
        }'
}

# reopened NAME STUDY TITLE: the study opened again shows the diagram NAME-1.png it showed first.
reopened() {
    diagram_shot "$2" "$3" "$work/out/$1-2.png"
    cp "$work/out/$1-2.png" "$shots/landmarks-$1.png"
    [ "$(compare -metric AE "$work/out/$1-1.png" "$work/out/$1-2.png" null: 2>&1 || true)" = 0 ] ||
        fail "the $1 diagram opened after the others is not the one it showed first"
    leave_study
}

# The demonstration's three studies one after another in one run of the analysis program. The
# colonic distal edge is grabbed at the centre of its marker and dragged up; opened again after
# the anorectal and oesophageal studies, each lower-gut diagram (with its outside box's depth)
# is the picture it showed first.
landmarks_road() {
    lower_gut_program "$1" "$2"
    colonic='^结肠动力分析系统' anorectal='^高分辨率肛门直肠' oesophageal='^高分辨率食管动力分析系统'
    diagram_shot DemoP0001.hcol "$colonic" "$work/out/colonic-1.png"
    # shellcheck disable=SC2046 # "x y"
    set -- $(distal_marker "$work/out/colonic-1.png")
    [ $# = 2 ] || fail "no distal edge marker on the colonic diagram"
    marker_y=$2
    # shellcheck disable=SC2046
    set -- "$1" "$2" $(x_rect "$topography" 1027) $(x_origin "$topography")
    xdotool mousemove --sync $(($7 + $3 + $1)) $(($8 + $4 + $2)) mousedown 1
    xdotool mousemove --sync $(($7 + $3 + $1)) $(($8 + $4 + $2 - height * 30 / 1000))
    xdotool mouseup 1
    x_quiet
    x_box_shown "" && fail "a message box after the drag: $(box_texts)"
    x_shot "$work/out/window.png" "$topography"
    convert "$work/out/window.png" -crop "$(pane "$work/out/window.png" 1027)" +repage "$work/out/colonic-dragged.png"
    cp "$work/out/colonic-dragged.png" "$shots/landmarks-colonic-dragged.png"
    # shellcheck disable=SC2046
    set -- $(distal_marker "$work/out/colonic-dragged.png") none
    moved=$((marker_y - ${2:-$marker_y}))
    if [ $# != 3 ] || [ "$moved" -lt $((height * 30 / 1000 - 2)) ] || [ "$moved" -gt $((height * 30 / 1000 + 2)) ]; then
        fail "the distal edge marker went from row $marker_y to ${2:-none}, not $((height * 30 / 1000)) rows up"
    fi
    leave_study

    diagram_shot DemoP0001.hano "$anorectal" "$work/out/anorectal-1.png"
    leave_study
    diagram_shot DemoP0001.heso "$oesophageal" "$work/out/oesophageal.png"
    leave_study
    reopened colonic DemoP0001.hcol "$colonic"
    reopened anorectal DemoP0001.hano "$anorectal"
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

shell='^Dravenscope'
live='测压系统 \('

# examination EXAM CATHETER: the acquisition program up to its live window with the demonstration
# patient, the exam and the catheter of that model, on the demonstration folder's settings.
examination() {
    start Tarnisquesys
    until_window "$shell"
    x_wait_control "$shell" 1047 row0
    x_click "$shell" 1047 row0
    # The click fills the panel's fields: the exam combo is chosen once they stand.
    x_quiet
    x_choose "$shell" 1051 "$1"
    x_click "$shell" 1003
    x_wait_window '^选择测压导管'
    x_dblclick '^选择测压导管' 5013 "$(x_row_with '^选择测压导管' 5013 "|$2|")"
    x_wait_gone '^选择测压导管'
    x_click "$shell" 1000
    x_answer_box "测压导管: $2"
    until_window "$live"
    opened=$(clock)
}

# mark NAME: the mark panel's button, then a click at the newest column of the live view. The
# first mark asks for the catheter depth, whose 60.0 cm is kept: a button that asks for it
# first is pressed again; asked after the click, the mark stands at that click.
mark() {
    for _ in 1 2; do
        x_click_text "$live" "$1"
        depth_asked && continue
        # shellcheck disable=SC2046 # "x y w h"
        set -- "$1" $(x_rect "$live" 1025)
        x_click_at "$live" $(($2 + $4 - 6)) $(($3 + $5 / 4))
        # The first mark's click asks for the depth, later on a busy machine.
        depth_asked 5 || true
        return 0
    done
    fail "the mark $1 was not placed"
}

# mark_name BUTTON: the name of the button's mark in the study file.
mark_name() {
    case $1 in
    深呼吸) echo 'Deep Breathe' ;;
    静息压) echo 'Rest Pressure' ;;
    湿咽) echo 'Wet Swallow 5ml' ;;
    '提  肛') echo Contraction ;;
    '放  松') echo Relax ;;
    *) fail "no mark name for the button $1" ;;
    esac
}

# marks_saved DUMP BUTTONS: the study holds one mark for each button (BUTTONS one a line), in
# their order, and the first stands at the click that asked for the catheter depth, before
# the depth.
marks_saved() {
    n=0
    while IFS= read -r button; do
        name=$(mark_name "$button")
        grep -qx "mark\.$n: [0-9]* $name" "$1" || fail "mark $n of the saved study is not $name: $(grep "^mark\.$n:" "$1")"
        n=$((n + 1))
    done <<EOF
$2
EOF
    first=$(awk '/^mark\.0: / { print $2 }' "$1")
    depth=$(awk '/^depth\.0: / { print $2 }' "$1")
    [ "$first" -lt "$depth" ] || fail "the first mark ($first) is not the click that asked for the depth ($depth)"
}

# diagnosis_refused: 硬件诊断 during the recording is refused before its file dialog (the
# live views that follow judge that the recording goes on).
diagnosis_refused() {
    x_menu "$live" '检查结果(C)' '硬件诊断'
    x_answer_box '当前记录尚未保存，硬件诊断会覆盖记录数据'
    x_wait_gone_box
    ! x_shown '^(打开|Open)' || fail "硬件诊断 offers its file dialog during a recording"
}

# baseline_zero_offsets: the zero offsets of the 36 channels in BaselineCP.0 (behind its
# stopped flag, "BASELINE PARAMETER", the study type 食管测压 and the count), hex words.
baseline_zero_offsets() {
    od -An -v -tx4 -w4 -j 36 -N 144 "$folder/iniPara/BaselineCP.0" | tr -d ' '
}

# study_zero_offsets FILE: the zero offsets of the 36 sensors in the study's "SOLID CATHETER
# INFORMATION" (behind its tag and four floats, the first of three floats a sensor), hex words.
study_zero_offsets() {
    at=$(grep -boa 'SOLID CATHETER INFORMATION' "$1" | head -n 1 | cut -d: -f1)
    [ -n "$at" ] || fail "$1 holds no solid catheter values"
    od -An -v -tx4 -w12 -j $((at + 26 + 16)) -N 432 "$1" | awk '{ print $1 }'
}

# zero_and_diagnose: a recording of a few seconds zeroed by 置零 and stopped, too short to save;
# then 硬件诊断 reads an earlier solid study of the patient whose zero offsets are not the
# zeroing's (zeroed, the zeroing's in BaselineCP.0), and the missing library is reported.
zero_and_diagnose() {
    x_wait_control "$live" 1008
    x_click "$live" 1008
    x_wait_control "$live" 1000 button
    x_click "$live" 1000 button
    x_answer_box '基线调整完毕'
    x_wait_gone_box
    zeroed=$(baseline_zero_offsets)
    x_click_text "$live" '停  止'
    x_answer_box '当前数据小于2分钟，无法保存!'
    x_wait_gone_box
    # The acquisition program's own layout, without marks (the analysis program's records of
    # them are not its own).
    "$bin/studygen" "$work/earlier.heso" --channels 36 --swallows 0 --minutes 1 --no-analysis \
        --version 'Version 1.0.1.5' >/dev/null
    earlier=$(study_zero_offsets "$work/earlier.heso")
    [ "$earlier" != "$zeroed" ] || fail "the earlier study has the zeroing's offsets"
    open='^(打开|Open)'
    x_menu "$live" '检查结果(C)' '硬件诊断'
    x_wait_window "$open"
    x_quiet
    x_key ctrl+a
    x_type "$work/earlier.heso"
    x_key Return
    x_wait_gone "$open"
    x_answer_box '硬件诊断文件丢失，请联系管理员！'
    x_wait_gone_box
}

depth_asked() {
    x_until "${1:-1}" x_shown '^导管位置设置' || return 1
    x_click '^导管位置设置' 1016
    x_wait_gone '^导管位置设置'
}

# since: the whole seconds since the recording began.
since() {
    echo $(($(date +%s) - began))
}

past() {
    [ "$(since)" -ge "$1" ]
}

# clock: the road's clock, seconds to the millisecond.
clock() {
    date +%s.%N | cut -c 1-14
}

# waited SECONDS: that long since the live window opened.
waited() {
    awk -v a="$opened" -v b="$(clock)" -v s="$1" 'BEGIN { exit !(b - a >= s) }'
}

# record_start, record_stop: 开始记录 and 停止 of the control panel, noted on the road's clock.
record_start() {
    x_click "$live" 1008
    began=$(date +%s) started=$(clock)
}

record_stop() {
    x_click_text "$live" '停  止'
    stopped=$(clock)
}

# samples_recorded DUMP: the study holds twenty samples a second of the road's clock from 开始记录
# to 停止, to a second; it may lack besides what the start's exchange with the devices takes
# before the first sample is asked for (the solid catheter's record, 0.6 s; the water tank and
# valves, 0.25 s), which a loaded machine draws out.
samples_recorded() {
    count=$(value "$1" sample_count)
    seconds=$(awk -v a="$started" -v b="$stopped" 'BEGIN { printf "%.2f", b - a }')
    echo "journey: $count samples for the $seconds s from 开始记录 to 停止"
    awk -v n="$count" -v s="$seconds" 'BEGIN { d = n - 20 * s; exit !(d <= 20 && d >= -40) }' ||
        fail "the study holds $count samples for the $seconds s from 开始记录 to 停止"
}

# tool_bar SHOWN HIDDEN TIPID TIP: the live window's picture tool bar shows the buttons SHOWN,
# each with a picture (colours besides the bar's own), and none of HIDDEN; the pointer resting
# on TIPID shows the tip TIP.
tool_bar() {
    x_wait_control "$live" "$3" tool
    x_quiet
    xdotool mousemove --sync 5 5
    x_shot "$shots/toolbar-$road.png" "$live"
    for id in $1; do
        x_kind_shown "$live" "$id" tool || fail "the tool bar lacks the button $id"
        # shellcheck disable=SC2046 # "x y w h"
        colours=$(convert "$shots/toolbar-$road.png" -crop $(x_rect "$live" "$id" tool | awk '{ printf "%dx%d+%d+%d", $3, $4, $1, $2 }') -format '%k' info:)
        [ "$colours" -ge 2 ] || fail "the tool-bar button $id shows no picture"
    done
    for id in $2; do
        x_kind_gone "$live" "$id" tool || fail "the tool bar shows the hidden button $id"
    done
    # shellcheck disable=SC2046 # "x y"
    xdotool mousemove --sync $(x_centre "$live" "$3" tool)
    x_until 10 x_tip_shows "$4" || fail "no tip \"$4\" over the tool-bar button $3"
    xdotool mousemove --sync 5 5
}

water_bar='32789 32790 32792 32948 32959 32794 32795 32785 32791 32957 33067 32958 33068 32961 32963 32978 32982 32986 32783 33110 33056'
water_hidden='33057 33087 32787 32949 32950 32956 32984'
solid_bar='32997 32998 32999 33000 33001 33002 33003 33004 33005 33010 33011 33012 33006 33047 33111'
solid_hidden='33085 33086 33007 33008 33009'

# region_share PNG X Y W H MODE: the share of the region's pixels that are coloured (saturation
# above half) or white.
region_share() {
    case $6 in
    coloured) convert "$1" -crop "${4}x${5}+$2+$3" +repage -colorspace HSL -channel G -separate -threshold 50% \
        -format '%[fx:mean]' info: ;;
    white) convert "$1" -crop "${4}x${5}+$2+$3" +repage -colorspace gray -threshold 97% -format '%[fx:mean]' info: ;;
    esac
}

# mean_red PNG X Y W H: the mean of the region's red channel (0 .. 1), which grows as the
# topography's colours climb the palette.
mean_red() {
    convert "$1" -crop "${4}x${5}+$2+$3" +repage -channel R -separate -format '%[fx:mean]' info:
}

# region_diff A B X Y W H: how many pixels of the region differ between the two pictures.
region_diff() {
    convert "$1" -crop "${5}x${6}+$3+$4" +repage "$work/out/diff-a.png"
    convert "$2" -crop "${5}x${6}+$3+$4" +repage "$work/out/diff-b.png"
    compare -metric AE "$work/out/diff-a.png" "$work/out/diff-b.png" null: 2>&1 || true
}

above() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}

# row_shift A B X Y W H: how far to the right the pixels of three rows of the region (near its
# top, its middle and its bottom) stand in B of where they stand in A, and the share of them
# that then agrees ("SHIFT SHARE"), over an overlap of at least a tenth of the width.
row_shift() {
    for f in a b; do
        [ "$f" = a ] && png=$1 || png=$2
        for y in $(($4 + $6 / 10)) $(($4 + $6 / 2)) $(($4 + $6 * 17 / 20)); do
            convert "$png" -crop "${5}x1+$3+$y" +repage txt:- | awk 'NR > 1 { print $3 }'
        done >"$work/out/rows-$f.txt"
    done
    awk -v w="$5" 'FNR == NR { a[n++] = $1; next } { b[m++] = $1 }
        END {
            for (d = 0; d < w - w / 10; d++) {
                same = 0
                for (r = 0; r < 3; r++)
                    for (x = 0; x + d < w; x++) same += a[r * w + x] == b[r * w + x + d]
                if (same / (3 * (w - d)) > best) { best = same / (3 * (w - d)); at = d }
            }
            printf "%d %.3f\n", at, best
        }' "$work/out/rows-a.txt" "$work/out/rows-b.txt"
}

# legend_arrows PNG: the arrows above the legend's band in the picture of the live window: the
# column of their tips and the middle rows of the upper one (maximum up) and of the lower one
# (maximum down), window-relative, in arrow_x, arrow_up and arrow_down.
legend_arrows() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$live" 1023 static)
    tips=$(convert "$1" -crop "${4}x$(($5 / 3))+$2+$3" +repage -threshold 15% -negate txt:- | awk -F '[,: ]+' -v left="$(($4 / 2))" '
        /#FFFFFF/ && $1 >= left { if (x == "") x = $1; if ($1 == x) print $1, $2 }')
    [ -n "$tips" ] || fail "no arrows above the legend"
    arrow_x=$(($2 + $(echo "$tips" | awk 'NR == 1 { print $1 }')))
    # shellcheck disable=SC2046 # "up down"
    set -- $(echo "$tips" | awk '
        BEGIN { run = 0 } NR > 1 && $2 != last + 1 { run++ }
        { if (!(run in first)) first[run] = $2; end[run] = $2; last = $2 }
        END { printf "%d %d", (first[0] + end[0]) / 2, (first[1] + end[1]) / 2 }') "$3"
    arrow_up=$(($1 + $3)) arrow_down=$(($2 + $3))
}

# status_seconds: the recording seconds of the status bar's counters ("秒:N"), as the map shows them.
status_seconds() {
    x_lines "$live" | awk -F '\t' '$1 == "C" && index($9, "秒:") { sub(/.*秒: */, "", $9); print $9 + 0; exit }'
}

# live_views WAVE CLOUD PAUSE: the live window's views by real input, each judged on the screen:
# the legend's arrow steps its numbers and the topography's colours with them; the waveform view
# (WAVE, a tool-bar button, or "panel" for the control panel's switch, which CLOUD then names
# too) shows traces on white that move as recording goes on, CLOUD the topography again; PAUSE
# freezes the view with the window's scroll bar under it, whose drag shows earlier samples while
# recording goes on; pressed again, the view follows the recording. Each judgement waits (some
# seconds at most) for what it looks for, as a person looking at a busy machine would.
live_views() {
    wave=$1 cloud=$2 pause=$3
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$live" 1025 static)
    pane="$1 $2 $3 $4"
    # shellcheck disable=SC2046
    set -- $(x_rect "$live" 1023 static)
    legend="$1 $2 $3 $4"
    x_shot "$work/out/legend-0.png" "$live"
    legend_arrows "$work/out/legend-0.png"
    # shellcheck disable=SC2086 # "x y w h"
    red0=$(mean_red "$work/out/legend-0.png" $pane)
    for step in 1 2 3 4 5 6; do
        x_click_at "$live" "$arrow_x" "$arrow_down"
        sleep 0.5
    done
    x_until 10 legend_stepped "$shots/acquisition-$road-legend.png" ||
        if [ "$changed" -le 100 ]; then
            fail "the legend's numbers stay after its arrow was clicked ($changed pixels changed)"
        else
            fail "the topography keeps its colours with a lower maximum ($red0, then $red1)"
        fi

    # The waveform view.
    if [ "$wave" = panel ]; then x_click "$live" 1004 button; else x_click "$live" "$wave" tool; fi
    x_until 10 x_enabled "$live" 1000 static || fail "no waveform view"
    # shellcheck disable=SC2046
    set -- $(x_rect "$live" 1000 static)
    waves="$1 $2 $3 $4"
    x_until 10 traces_on_white "$work/out/wave-0.png" ||
        fail "the waveform view is no traces on white ($white white, $coloured coloured)"
    # shellcheck disable=SC2086
    x_until 10 region_moved "$work/out/wave-0.png" "$shots/acquisition-$road-wave.png" $waves ||
        fail "the waveforms stand while recording goes on ($moved pixels changed)"
    if [ "$cloud" = panel ]; then x_click "$live" 1004 button; else x_click "$live" "$cloud" tool; fi
    x_until 10 topography_back "$work/out/cloud.png" ||
        fail "云图 does not bring the topography back ($coloured coloured)"

    # The frozen view and its scroll bar.
    x_click "$live" "$pause" tool
    x_until 10 x_kind_shown "$live" 162 hscroll || fail "no scroll bar under the frozen view"
    x_shot "$work/out/frozen-0.png" "$live"
    # shellcheck disable=SC2086
    x_until 10 pane_still "$work/out/frozen-0.png" $pane || fail "the frozen view does not stand ($moved pixels changed)"
    seconds=$(status_seconds)
    # shellcheck disable=SC2046
    set -- $(x_rect "$live" 162 hscroll)
    # The thumb stands at the end: dragged an eighth of the bar to the left, so that the
    # pictures before and after overlap.
    x_drag "$live" $(($1 + $3 - 30)) $(($2 + $4 / 2)) $(($1 + $3 - 30 - $3 / 8)) $(($2 + $4 / 2))
    x_until 10 earlier_shown "$shots/acquisition-$road-frozen.png" ||
        fail "the drag of the scroll bar does not show earlier samples (shift and agreement $moved)"
    if [ -n "$seconds" ]; then
        x_until 10 seconds_past "$seconds" || fail "the status bar's time stands while the view is frozen"
    fi
    x_click "$live" "$pause" tool
    x_until 10 x_kind_gone "$live" 162 hscroll || fail "the scroll bar stays after the view follows the recording again"
    x_shot "$work/out/live-0.png" "$live"
    # shellcheck disable=SC2086
    x_until 10 region_moved "$work/out/live-0.png" "$work/out/live-1.png" $pane ||
        fail "the view stands after 暂停 was pressed again ($moved pixels changed)"
}

# legend_stepped PNG: the screenshot shows the legend's numbers changed (left of its arrows)
# and the topography's colours higher on the palette than before the clicks.
legend_stepped() {
    x_shot "$1" "$live"
    # shellcheck disable=SC2086 # "x y w h"
    set -- "$1" $legend
    changed=$(region_diff "$work/out/legend-0.png" "$1" "$2" "$3" $((arrow_x * 4 / 7)) "$5")
    # shellcheck disable=SC2086
    red1=$(mean_red "$1" $pane)
    [ "$changed" -gt 100 ] && above "$red1" "$(awk -v r="$red0" 'BEGIN { print r + 0.03 }')"
}

traces_on_white() {
    x_shot "$1" "$live"
    # shellcheck disable=SC2086 # "x y w h"
    white=$(region_share "$1" $waves white) coloured=$(region_share "$1" $waves coloured)
    above "$white" 0.6 && above 0.2 "$coloured"
}

# region_moved BEFORE AFTER X Y W H: a new screenshot AFTER differs from BEFORE in the region by
# more than 200 pixels.
region_moved() {
    x_shot "$2" "$live"
    moved=$(region_diff "$1" "$2" "$3" "$4" "$5" "$6")
    [ "$moved" -gt 200 ]
}

# pane_still PNG X Y W H: a new screenshot shows the region as PNG does; else it becomes PNG.
pane_still() {
    x_shot "$work/out/still.png" "$live"
    moved=$(region_diff "$1" "$work/out/still.png" "$2" "$3" "$4" "$5")
    mv "$work/out/still.png" "$1"
    [ "$moved" = 0 ]
}

topography_back() {
    x_shot "$1" "$live"
    # shellcheck disable=SC2086 # "x y w h"
    coloured=$(region_share "$1" $pane coloured)
    above "$coloured" 0.6
}

earlier_shown() {
    x_shot "$1" "$live"
    # shellcheck disable=SC2086 # "x y w h"
    moved=$(row_shift "$work/out/frozen-0.png" "$1" $pane)
    [ "${moved% *}" -gt 0 ] && above "${moved#* }" 0.85
}

# diagram_texts_inside PNG: "mmHg" over the diagram's pressures stands inside the diagram: its
# colour is there in the top rows, and none of it in the two columns at the diagram's right edge.
diagram_texts_inside() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$live" 1024 static)
    unit=$(convert "$1" -crop "${4}x20+$2+$3" +repage txt:- | grep -c '#A800A8') || true
    edge=$(convert "$1" -crop "2x20+$(($2 + $4 - 2))+$3" +repage txt:- | grep -c '#A800A8') || true
    [ "$unit" -gt 10 ] && [ "$edge" -eq 0 ] || fail "mmHg is cut at the diagram's edge ($unit pixels, $edge at the edge)"
}

# landmark_texts_whole PNG: every landmark of the diagram (oesophageal or anorectal) shown from
# its right-click menu ("所有标记"), then judged on the screenshot PNG: the landmarks' blue texts
# are there right of the tube, none of their blue or red lies in the two columns at the
# diagram's right edge, and no depth label on the left is crossed by the wall's colour (in the
# rows of a label's letters, left of the ladder line it starts).
landmark_texts_whole() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$live" 1024 static)
    x_click_at "$live" $(($2 + $4 / 2)) $(($3 + $5 / 2)) 3
    x_until "$X_TIMEOUT" x_popup_shown 所有标记 || fail "no landmark menu on the diagram"
    x_until 5 x_popup_still 所有标记 || true
    # shellcheck disable=SC2046 # "x y"
    x_press $(x_popup_item 所有标记) 1
    x_until 5 x_no_popup || fail "the landmark menu stays open"
    x_until 10 landmarks_shown "$@" || fail "the diagram shows no landmark texts"
    # shellcheck disable=SC2046 # "blue edge crossed labels"
    set -- $(awk -F '[,: ]+' -v w="$4" '
        { x = $1; y = $2 }
        index($0, "#0000FF") || index($0, "#FF0000") { if (x >= w - 2) edge++ }
        /#0000A8|#A800A8|#00A800/ && x < 45 { if (x > last[y]) last[y] = x }
        index($0, "#2D61AE") && x < 45 { wall[y] = wall[y] " " x }
        END {
            for (y in last) { n++; k = split(wall[y], at, " "); for (i = 1; i <= k; i++) if (at[i] < last[y]) { crossed++; break } }
            print edge + 0, crossed + 0, n + 0
        }' "$work/out/landmarks.txt")
    [ "$1" = 0 ] || fail "a landmark text is cut at the diagram's right edge ($1 pixels in its last columns)"
    [ "$3" -gt 20 ] && [ "$2" = 0 ] || fail "the tube's wall crosses the depth labels in $2 of their $3 rows"
    case $exam in *食管*) edge_handle_dragged ;; esac
}

# edge_handle_dragged: the lowest red circle of the oesophageal diagram (the LES lower edge's
# handle, where the diagram draws it, on the screenshot landmark_texts_whole judged) pressed and
# dragged 15 rows up: the next screenshots show it there. A recording's first click asks for the
# catheter depth (its 60.0 cm kept); the drag then comes again from where the circle stands.
edge_handle_dragged() {
    # shellcheck disable=SC2046 # "x y w h" "x y"
    set -- $(x_rect "$live" 1024 static) $(lowest_circle "$work/out/landmarks.txt")
    [ $# = 6 ] || fail "no edge handle on the diagram"
    x_drag "$live" $(($1 + $5)) $(($2 + $6)) $(($1 + $5)) $(($2 + $6 - 15))
    if depth_asked 5; then
        diagram_pixels "$@"
        # shellcheck disable=SC2046 # "x y"
        set -- "$1" "$2" "$3" "$4" $(lowest_circle "$work/out/dragged.txt")
        [ $# = 6 ] || fail "no edge handle on the diagram after the depth"
        x_drag "$live" $(($1 + $5)) $(($2 + $6)) $(($1 + $5)) $(($2 + $6 - 15))
    fi
    x_until 10 circle_at $(($6 - 15)) "$@" ||
        fail "the LES lower edge's handle went from row $6 to row $moved, not 15 rows up"
}

# lowest_circle TXT: "x y" of the lowest red circle in the pixels TXT (as circles finds them).
lowest_circle() {
    circles "$1" | sort -n -k 2 | tail -n 1
}

# diagram_pixels X Y W H: the pixels of the diagram (the rectangle) as it stands now.
diagram_pixels() {
    x_shot "$work/out/dragged.png" "$live"
    convert "$work/out/dragged.png" -crop "${3}x${4}+$1+$2" +repage txt:- >"$work/out/dragged.txt"
}

# circle_at ROW X Y W H: the lowest red circle of the diagram at ROW (within 2 rows).
circle_at() {
    diagram_pixels "$2" "$3" "$4" "$5"
    moved=$(lowest_circle "$work/out/dragged.txt")
    moved=${moved#* }
    [ -n "$moved" ] && [ "$moved" -ge $(($1 - 2)) ] && [ "$moved" -le $(($1 + 2)) ]
}

landmarks_shown() {
    x_shot "$1" "$live"
    convert "$1" -crop "${4}x${5}+$2+$3" +repage txt:- >"$work/out/landmarks.txt"
    [ "$(awk -F '[,: ]+' -v from=$(($4 * 58 / 100)) 'index($0, "#0000FF") && $1 > from { n++ } END { print n + 0 }' \
        "$work/out/landmarks.txt")" -gt 100 ]
}

seconds_past() {
    now=$(status_seconds)
    [ -n "$now" ] && [ "$now" -gt "$1" ]
}

# stop_and_leave: 停止, which saves on the demonstration folder's settings, then the window
# closed and the program left.
stop_and_leave() {
    record_stop
    x_answer_box '数据保存成功'
    x_menu "$live" '文件(F)' '关闭(C)'
    x_wait_gone "$live"
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# record EXAM CATHETER FILES MARK MARK MARK: records 125 s of real time with the three marks at
# 10, 40 and 70 s (the first one's click asks for the catheter depth, whose confirmation puts the
# simulated catheter into the patient), stops (which saves), and leaves the program; the study
# file (FILES the folder's pattern of it) loads with the three marks, twenty samples a second of
# the road's clock from 开始记录 to 停止, and its study row names patient, exam and doctor. With
# long_wait set, the live window first stays open that many seconds, and a recording of five
# seconds is then refused as too short; with prepare set, that function runs after 开始记录 and
# the marks follow it by the seconds of mark_times.
record() {
    exam=$1
    examination "$1" "$2"
    files=$3
    shift 3
    buttons=$(printf '%s\n' "$@")
    if [ "${exam%%-*}" = 固态 ]; then
        tool_bar "$solid_bar" "$solid_hidden" 33010 基线
    else
        tool_bar "$water_bar" "$water_hidden" 32957 1打开水阀
    fi
    x_wait_control "$live" 1008
    [ -z "${long_wait:-}" ] || short_after_waiting "$long_wait"
    record_start
    times="10 40 70" from=0
    if [ -n "${prepare:-}" ]; then
        "$prepare"
        times=$mark_times from=$(since)
    fi
    at=$((from + ${times%% *}))
    x_until 30 past $((at - 7)) || fail "the clock stands"
    x_shot "$work/out/progress-start.png" "$live"
    for name in "$@"; do
        x_until 100 past $((from + ${times%% *})) || fail "the clock stands"
        mark "$name"
        times=${times#* }
    done
    diagnosis_refused
    case $exam in
    固态*) live_views 33005 33004 33002 ;;
    *) live_views panel panel 32794 ;;
    esac
    x_until 100 past 100 || fail "the clock stands"
    x_shot "$shots/acquisition-$road.png" "$live"
    diagram_texts_inside "$shots/acquisition-$road.png"
    # The water oesophageal recording keeps its TZ and PIP hidden, for the analysis program's
    # own; its landmarks are judged in a glance after it.
    case $exam in 液态-食管*) ;; *) landmark_texts_whole "$shots/acquisition-$road-landmarks.png" ;; esac
    # The progress of the recording in the status bar has grown since its start.
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$live" 184 QProgressBar)
    grown=$(region_diff "$work/out/progress-start.png" "$shots/acquisition-$road.png" "$@")
    [ "$grown" -gt 0 ] || fail "the progress in the status bar stands"
    x_until 60 past 125 || fail "the clock stands"
    if [ "$exam" = 固态-食管测压 ]; then
        # The next recordings of the window: one zeroed and stopped, 硬件诊断, then one saved.
        record_stop
        first="$started $stopped"
        x_answer_box '数据保存成功'
        x_wait_gone_box
        zero_and_diagnose
        record_start
        x_until 200 past 125 || fail "the clock stands"
    fi
    stop_and_leave
    if [ "$exam" = 固态-食管测压 ]; then
        set -- "$folder"/Qorfd/esofiles/P0001-10003*.heso
        [ -f "$1" ] || fail "the recording after 硬件诊断 was not saved as study 10003"
        saved=$(study_zero_offsets "$1")
        [ "$saved" = "$zeroed" ] || fail "the recording after 硬件诊断 is saved with other zero offsets than the zeroing's"
        "$bin/studydump" "$1" >"$work/out/recorded-10003.txt"
        samples_recorded "$work/out/recorded-10003.txt"
        started=${first% *} stopped=${first#* }
    fi
    # shellcheck disable=SC2086 # the pattern
    set -- "$folder"/Qorfd/$files
    [ -f "$1" ] || fail "the recording was not saved as study 10002"
    "$bin/studydump" "$1" >"$work/out/recorded.txt"
    [ "$(value "$work/out/recorded.txt" result)" = 1 ] ||
        fail "the saved study does not load: $(value "$work/out/recorded.txt" message)"
    contains "$work/out/recorded.txt" "patient_id: P0001" "perfusion: ${exam%%-*}" "test_type: ${exam#*-}" "marks: 3"
    marks_saved "$work/out/recorded.txt" "$buttons"
    samples_recorded "$work/out/recorded.txt"
    if command -v sqlite3 >/dev/null; then
        row=$(sqlite3 "$folder/Data/ZI.did" "SELECT 病人编号, 操作类型, 医生 FROM Study WHERE 操作编号 = 10002")
        [ "$row" = "P0001|$exam|演示医生" ] || fail "the study row is \"$row\""
    fi
}

# short_after_waiting SECONDS: the live window left open that long since it opened, then five
# seconds recorded and stopped: too short to save.
short_after_waiting() {
    x_until $(($1 + 30)) waited "$1" || fail "the clock stands"
    record_start
    x_until 30 past 5 || fail "the clock stands"
    record_stop
    x_answer_box '当前数据小于2分钟，无法保存!'
    x_wait_gone_box
    x_wait_control "$live" 1008
}

# landmark_glance EXAM CATHETER: a few seconds recorded, the diagram's landmark texts judged as in
# record, then stopped: too short to save.
landmark_glance() {
    exam=$1
    examination "$exam" "$2"
    x_wait_control "$live" 1008
    x_click "$live" 1008
    landmark_texts_whole "$shots/acquisition-$road-landmarks-large.png"
    leave_live
}

no_box_for() {
    ! x_until "$1" x_box_shown ''
}

acqtools_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    examination 液态-食管测压 KW24
    x_quiet
    open='^(打开|Open)'
    x_menu "$live" '检查结果(C)' '硬件诊断'
    x_wait_window "$open"
    x_quiet
    x_shot "$shots/acqtools-open.png"
    x_click_text "$open" 取消 button
    x_wait_gone "$open"
    x_answer_box 'READ DATA FROM FILE FAILED ERROR'
    no_box_for 3 || fail "a message box after the read failure's: $(box_texts | head -n 1)"
    x_shown "$live" || fail "the acquisition window is gone"

    # A study file of the patient in a layout the window's reader takes, chosen: it is read,
    # and the missing library is reported.
    "$bin/studygen" "$work/diagnose.heso" --channels 24 --minutes 1 --no-analysis --version 'Version 1.0.0.4' >/dev/null
    x_menu "$live" '检查结果(C)' '硬件诊断'
    x_wait_window "$open"
    x_quiet
    x_key ctrl+a
    x_type "$work/diagnose.heso"
    x_key Return
    x_wait_gone "$open"
    x_answer_box '硬件诊断文件丢失，请联系管理员！'
    no_box_for 3 || fail "a message box after the diagnosis: $(box_texts | head -n 1)"

    # A few seconds recorded and stopped: too short to save, and said so.
    x_wait_control "$live" 1008
    x_click "$live" 1008
    sleep 5
    x_click_text "$live" '停  止'
    x_until "$X_TIMEOUT" x_box_shown '' || fail "the stop of a short recording says nothing"
    x_shot "$shots/acqtools-stop.png"
    x_answer_box '当前数据小于2分钟，无法保存!'
    x_menu "$live" '文件(F)' '关闭(C)'
    x_wait_gone "$live"
    x_wait_window "$shell"
    x_box_shown '' && fail "closing the window asks: $(box_texts | head -n 1)"

    # The record-count panel above the patient list tells the number of its rows.
    x_quiet
    rows=$(x_lines "$shell" | awk -F '\t' '$1 == "C" && $2 == 1047 && $3 ~ /^row/' | wc -l)
    x_shows "$shell" 1053 "$rows" || fail "the record-count panel does not say $rows"
    x_centre_text "$shell" '当前患者记录数：' static >/dev/null
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$shell" 1053) $(x_rect "$shell" 1047)
    [ $(($2 + $4)) -le "$6" ] || fail "the record count is not above the patient list"
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
    [ -z "$(ls "$folder/Qorfd/esofiles" | grep -v DemoP0001)" ] || fail "a study was saved"
}

# stopped_flag: the first four bytes of BaselineCP.0, the stopped flag (00000000 while a
# recording waits to be restored).
stopped_flag() {
    od -An -tx1 -N4 "$folder/iniPara/BaselineCP.0" | tr -d ' \n'
}

backup_there() {
    [ -s "$folder/Qorfd/tempfile$1.heso" ]
}

zerokill_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    examination 液态-食管测压 KW24
    x_wait_control "$live" 1008
    x_click "$live" 1008
    # The first backup, after two minutes, says the recording waits to be restored; 置零 of
    # the control panel then keeps it so.
    x_until 200 backup_there 1 || fail "no backup after two minutes of recording"
    [ "$(stopped_flag)" = 00000000 ] || fail "the first backup leaves the stopped flag $(stopped_flag)"
    x_wait_control "$live" 1000 button
    x_click "$live" 1000 button
    x_answer_box '基线调整完毕'
    x_wait_gone_box
    [ "$(stopped_flag)" = 00000000 ] || fail "the zeroing set the stopped flag $(stopped_flag)"
    # The first mark of the recording, after the zeroing, gets into the second backup, and so
    # does a new catheter depth after it.
    mark 湿咽
    depth_changed 55
    x_until 200 backup_there 2 || fail "no second backup"
    "$bin/studydump" "$folder/Qorfd/tempfile2.heso" >"$work/out/backup.txt"
    grep -qx 'mark\.0: [0-9]* Wet Swallow 5ml' "$work/out/backup.txt" || fail "the backup lacks the mark"
    recorded_top=$(ladder_top zerokill-recording)
    [ -n "$recorded_top" ] || fail "the recording's diagram shows no top sensor depth"
    [ "$(stopped_flag)" = 00000000 ] || fail "the stopped flag is $(stopped_flag) before the crash"
    kill -KILL "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    # The killed program's map is no window of the next one.
    rm -f "$MANOMETRY_UI_MAP"

    # Started again: the examination's window restores the recording, which 开始记录 continues
    # and 停止 saves.
    examination 液态-食管测压 KW24
    x_wait_control "$live" 1008
    restored_top=$(ladder_top zerokill-restored)
    [ "$restored_top" = "$recorded_top" ] ||
        fail "the restored recording's diagram shows \"$restored_top\" before 开始记录, the recording showed \"$recorded_top\""
    record_start
    x_until 30 past 5 || fail "the clock stands"
    stop_and_leave
    set -- "$folder"/Qorfd/esofiles/P0001-10002*.heso
    [ -f "$1" ] || fail "the restored recording was not saved"
    "$bin/studydump" "$1" >"$work/out/restored.txt"
    [ "$(value "$work/out/restored.txt" result)" = 1 ] || fail "the restored recording does not load"
    [ "$(value "$work/out/restored.txt" marks)" = 1 ] || fail "the restored recording holds $(value "$work/out/restored.txt" marks) marks"
    [ "$(grep '^mark\.0:' "$work/out/restored.txt")" = "$(grep '^mark\.0:' "$work/out/backup.txt")" ] ||
        fail "the restored recording's mark moved: $(grep '^mark\.0:' "$work/out/restored.txt")"
    # The catheter depth entered before the crash is kept by the continued recording.
    depth=$(grep '^depth\.0:' "$work/out/backup.txt")
    [ "$depth" != 'depth.0: 0 0' ] || fail "the backup holds no catheter depth"
    [ "$(grep '^depth\.0:' "$work/out/restored.txt")" = "$depth" ] ||
        fail "the restored recording lost its catheter depth ($depth): $(grep '^depth\.0:' "$work/out/restored.txt")"
    [ "$(value "$work/out/restored.txt" sample_count)" -gt "$(value "$work/out/backup.txt" sample_count)" ] ||
        fail "the restored recording does not go on from its backup"
    [ "$(stopped_flag)" = 01000000 ] || fail "the saved recording leaves the stopped flag $(stopped_flag)"
}

# depth_changed DEPTH: a new catheter depth entered through the tool bar's 导管距离.
depth_changed() {
    x_click "$live" 32791 tool
    x_wait_window '^导管位置设置'
    x_click '^导管位置设置' 1021
    x_key ctrl+a
    x_type "$1"
    x_until 5 x_shows '^导管位置设置' 1021 "$1" || fail "the depth field does not take $1"
    x_click '^导管位置设置' 1016
    x_wait_gone '^导管位置设置'
}

# ladder_top NAME: the top sensor's depth label ("55.0 P1") that the live window's diagram shows
# whole on a screenshot (NAME.png), for a depth within 20 cm of the newest one in the backup's
# table (backup.txt). The deepest label found first is the top sensor's: "51.0 P1" may be the
# start of a lower sensor's "51.0 P10".
ladder_top() {
    x_quiet 3
    x_shot "$shots/$1.png" "$live"
    name=$1
    set --
    for v in $(awk '/^depth\.[0-9]*: / && $3 > 0 { d = $3 } END { for (i = -200; i <= 200; i++) printf "%.1f\n", d - i / 10 }' \
        "$work/out/backup.txt"); do
        set -- "$@" "$v P1"
    done
    texts_in "$shots/$name.png" "$live" 1024 '#0000A8' "$@" | awk -F '\t' '{ print $1; exit }'
}

# leave_live: the short recording stopped (too short to save), the window closed from its menu
# and the program left.
leave_live() {
    x_click_text "$live" '停  止'
    x_answer_box '当前数据小于2分钟，无法保存!'
    x_menu "$live" '文件(F)' '关闭(C)'
    x_wait_gone "$live"
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# box_said: a message box is shown with its text (which the map may list a moment after the box).
box_said() {
    [ -n "$(box_texts)" ]
}

# result_said [TEXT]: a box other than the one saying TEXT (the calibration's confirmation) is
# shown with its text.
result_said() {
    box_said && ! x_box_shown "${1:-确定要进行压力校准}"
}

# closed TEXT [BUTTON]: the message box answered, and gone before the next click.
closed() {
    x_answer_box "$@"
    x_until 10 box_answered || fail "the box \"$1\" stays after it was answered"
}

# box_is TEXT: the message box shown says the text and nothing more.
box_is() {
    [ "$(box_texts | tr -s ' ' | sed 's/^ //; s/ $//')" = "$1" ]
}

# status_shows TEXT: a pane of the live window's status bar shows the text.
status_shows() {
    x_lines "$live" | awk -F '\t' -v v="$1" '$1 == "C" && index($9, v) { found = 1 } END { exit !found }'
}

# zeroed_recording FAULT EXAM CATHETER: the live window of a program whose simulator
# has the fault (MANOMETRY_SIM_FAULT; "none" for none), with a recording started by the control
# panel and zeroed by its 置零.
zeroed_recording() {
    MANOMETRY_SIM_FAULT=$1
    export MANOMETRY_SIM_FAULT
    shift
    examination "$@"
    x_wait_control "$live" 1008
    x_click "$live" 1008
    x_wait_control "$live" 1000
    zero
}

# zero: the panel's 置零 until it is done. A solid catheter's zeroing keeps the samples it took
# unzeroed, which are the last second's until new ones follow: as the guidance asks ("点击“置零”5秒
# 后"), the status bar's seconds of the recording then pass on first. Its second zeroing asks.
zero() {
    x_click "$live" 1000
    x_until "$X_TIMEOUT" box_said || fail "置零 says nothing"
    ! x_box_shown '涂抹润滑剂前悬空摆放置零' || x_answer_box '涂抹润滑剂前悬空摆放置零'
    closed '基线调整完毕'
    zeroed=$(status_seconds)
    [ -z "$zeroed" ] || x_until 10 seconds_past $((zeroed + 1)) || fail "the recording's seconds stand after 置零"
}

# calibrate ID [KIND]: 校准 by the control up to its confirmation, which is answered: the catheter
# lies outside the patient, still, so no channel is unsteady.
calibrate() {
    x_click "$live" "$@"
    x_until "$X_TIMEOUT" box_said || fail "校准 says nothing"
    ! x_box_shown '通道压力不稳定' || fail "校准 is refused: $(box_texts)"
    x_answer_box '确定要进行压力校准?将要恢复导管出厂状态'
}

# calibrate_water RESULT [PAUSE]: 校准 of the control panel through the low and the high position
# (each box answered at once, or the high one after PAUSE seconds, as a slow person would) to the
# result box, which says RESULT alone and is closed. Samples that came while the high position's
# box waited for its answer count for it, so the result may follow the answer at once.
calibrate_water() {
    high='请把导管放在高位(50cm)或高压状态,并保持5秒钟。'
    calibrate 1003
    closed '请把导管放在低位状态,并保持5秒钟'
    x_wait_box "$high"
    [ -z "${2:-}" ] || x_until $(($2 + 10)) box_shown_for "$2" || fail "the high position's box went"
    x_answer_box "$high"
    x_until "$X_TIMEOUT" result_said "$high" || fail "the high position ends without a word"
    x_shot "$shots/calwater-${fault:-$road}.png"
    box_is "$1" || fail "the water calibration ends in: $(box_texts)"
    closed ''
}

# x_wait_box TEXT: waits until a box says the text, and notes when it showed.
x_wait_box() {
    x_until "$X_TIMEOUT" x_box_shown "$1" || fail "no box \"$1\""
    shown=$(clock)
}

# box_shown_for SECONDS: the box noted by x_wait_box has been shown that long.
box_shown_for() {
    awk -v a="$shown" -v b="$(clock)" -v s="$1" 'BEGIN { exit !(b - a >= s) }'
}

# guided_preparation: what the guidance asks before the catheter goes in, by the control panel:
# 置零, which zeroes the air (BaselineCP.0 keeps offsets of 0), and the water calibration to its
# success.
guided_preparation() {
    x_wait_control "$live" 1000
    zero
    channels=$(od -An -tu4 -j 32 -N 4 "$folder/iniPara/BaselineCP.0" | tr -d ' ')
    offsets=$(baseline_zero_offsets | head -n "$channels" | sort -u)
    [ "$offsets" = 00000000 ] || fail "置零 zeroed more than the air: $offsets"
    calibrate_water '系统校准成功！'
}

# The water calibration (above): each run in a program of its own, with the simulator's fault.
calwater_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    for fault in none weak drift; do
        zeroed_recording "$fault" 液态-食管测压 KW24
        case $fault in
        none)
            # A person who reads the high position's box, raises the catheter and answers late.
            calibrate_water '系统校准成功！' 7 ;;
        weak) calibrate_water '高位校准时，第5,通道压力偏低' ;;
        drift)
            # The drifting channel alone is named, before the calibration starts.
            x_click "$live" 1003
            x_until "$X_TIMEOUT" box_said || fail "校准 says nothing"
            box_is '第3通道压力不稳定，建议进行置零操作！' || fail "校准 with a drifting channel: $(box_texts)"
            closed '通道压力不稳定' ;;
        esac
        leave_live
    done
    unset MANOMETRY_SIM_FAULT
}

# The solid calibration in the chamber (above).
calsolid_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    for fault in none weak stall; do
        zeroed_recording "$fault" 固态-食管测压 KT7702-36
        calibrate 1003
        x_until 30 status_shows '校准腔压力:10.' || fail "the status bar does not show the chamber at its low step"
        # The two steps are each held for 8 s of steady chamber pressure.
        x_until 120 result_said || fail "the chamber calibration ends without a word"
        x_shot "$shots/calsolid-$fault.png"
        case $fault in
        none)
            box_is '系统校准成功！' || fail "the solid calibration ends in: $(box_texts)"
            closed '' ;;
        weak)
            box_is '校准失败,请重新校准: 请检查传感器第5,导联,' || fail "the weak sensor's calibration ends in: $(box_texts)"
            closed '校准失败' '取消' ;;
        stall)
            box_is '校准失败,请重新校准: 系统未加压' || fail "the stalled chamber's calibration ends in: $(box_texts)"
            closed '校准失败' '取消' ;;
        esac
        leave_live
    done
    unset MANOMETRY_SIM_FAULT
}

# The wireless anorectal catheter's recording on the folder's settings, then the Bluetooth menu
# of the wireless receiver (above), on the large screen and then on the smallest, each status
# text judged whole on the screen.
bluetooth_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    record 固态-肛直肠测压 KT7702-08W "anofiles/P0001-10002*.hano" 静息压 '提  肛' '放  松'
    start Tarnisquesys
    until_window "$shell"
    x_menu "$shell" '系统(S)' '设置(S)'
    until_window '^系统配置'
    x_click '^系统配置' 1113
    x_click '^系统配置' 1115
    x_answer_box '应用设置成功'
    x_click '^系统配置' 1
    x_wait_gone '^系统配置'
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
    bluetooth_menu 1600
    x_stop
    x_start 1024 768 "$1" "$2" "$work/uimap.txt"
    bluetooth_menu 1024
}

# bluetooth_menu SCREEN: the Bluetooth menu's commands in the acquisition window of the wireless
# catheter, each answered in a box or the status bar, whose texts stand whole.
bluetooth_menu() {
    examination 固态-肛直肠测压 KT7702-08W
    x_quiet
    # The receiver's port and link texts.
    x_until 10 status_shows '状态:USB-TRAVX端口工作正常,固态蓝牙肛直肠测压工作' || fail "the port state is not reported"
    status_whole "bluetooth-$1-port"
    # Settings mode, which the receiver reports, so that asking again is refused.
    x_menu "$live" '蓝牙设备(B)' '蓝牙设置(S)'
    x_until 10 status_shows '蓝牙设置模式' || fail "the settings mode is not reported"
    x_menu "$live" '蓝牙设备(B)' '蓝牙设置(S)'
    x_answer_box '当前已经为蓝牙设置模式'
    x_menu "$live" '蓝牙设备(B)' '搜索MAC(M)'
    x_answer_box '设备正在搜索蓝牙MAC，请稍等...'
    pairing='^蓝牙MAC地址配对管理'
    x_wait_window "$pairing"
    x_quiet
    x_shot "$shots/bluetooth-pairing.png" "$pairing"
    x_choose "$pairing" 1122 QV002
    x_click_text "$pairing" 确定 button
    x_wait_gone "$pairing"
    x_until 10 status_shows '蓝牙MAC配对成功:QV002' || fail "the pairing is not reported"
    status_whole "bluetooth-$1-paired"
    x_menu "$live" '蓝牙设备(B)' '重启接收端(R)'
    x_until 10 status_shows '蓝牙接收器端重启成功' || fail "the receiver's restart is not reported"
    status_whole "bluetooth-$1-restarted"
    x_menu "$live" '蓝牙设备(B)' '采样模式(A)'
    x_until 10 status_shows '用户使用模式' || fail "the sampling mode is not reported"
    status_whole "bluetooth-$1"
    x_menu "$live" '文件(F)' '关闭(C)'
    x_wait_gone "$live"
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# status_panes: "x y w h<tab>text" of each pane of the live window's status bar that shows a
# text (the progress bar covers its own pane), window-relative.
status_panes() {
    x_lines "$live" | awk -F '\t' '
        $1 == "C" { line[++n] = $0 }
        $1 == "C" && $2 == 59393 { bx = $5; by = $6; bw = $7; bh = $8 }
        $1 == "C" && $3 == "QProgressBar" { covered[$5 " " $6] = 1 }
        END {
            for (i = 1; i <= n; i++) {
                split(line[i], f, "\t")
                if (f[2] == "-" && f[3] == "static" && f[9] ~ /[^ ]/ && f[6] >= by && f[6] < by + bh &&
                    f[5] >= bx && f[5] < bx + bw && !((f[5] " " f[6]) in covered))
                    print f[5], f[6], f[7], f[8] "\t" f[9]
            }
        }'
}

# status_whole NAME: a screenshot of the live window (NAME.png), on which each text of its status
# bar stands whole in its pane, in the windows' font. A text that changed while the screenshot
# was taken is judged on a new one.
status_whole() {
    cut=' (the texts changed at every screenshot)'
    for attempt in 1 2 3 4 5; do
        x_quiet
        status_panes >"$work/out/panes-before.txt"
        x_shot "$shots/$1.png" "$live"
        status_panes >"$work/out/panes.txt"
        [ -s "$work/out/panes.txt" ] || fail "the status bar shows no text"
        cmp -s "$work/out/panes-before.txt" "$work/out/panes.txt" || continue
        cut=
        tab=$(printf '\t')
        while IFS=$tab read -r at text; do
            # shellcheck disable=SC2086 # "x y w h"
            [ -n "$(QT_QPA_PLATFORM=offscreen "$bin/textfind" --window=#EFEFEF "$shots/$1.png" $at '#000000' "$text" \
                2>/dev/null)" ] || cut="$cut \"$text\" ($at)"
        done <"$work/out/panes.txt"
        [ -n "$cut" ] || return 0
    done
    fail "status texts not whole in their panes:$cut"
}

# generation RADIO: the controller generation chosen in the main window's 系统 › 设置 (1120 the
# first, 1121 the second) and applied.
generation() {
    x_menu "$shell" '系统(S)' '设置(S)'
    until_window '^系统配置'
    x_click '^系统配置' "$1"
    x_click '^系统配置' 1000
    x_answer_box '应用设置成功'
    x_click '^系统配置' 1
    x_wait_gone '^系统配置'
}

# The device-generation refusal and the controller airtightness test before a recording (above).
airtight_road() {
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    # The demonstration's devices are of the second generation: with the first one set, the
    # solid amplifier's recording is refused, and allowed again once the second is set back.
    start Tarnisquesys
    until_window "$shell"
    generation 1120
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
    examination 固态-食管测压 KT7702-36
    x_wait_control "$live" 1008
    x_click "$live" 1008
    refusal='该硬件设备是第二代电子恒压控制器，系统配置电子恒压控制器选择不符，请重新设置！'
    x_until "$X_TIMEOUT" box_said || fail "开始记录 says nothing"
    box_is "$refusal" || fail "the generation's refusal reads: $(box_texts)"
    box_whole airtight-generation "$refusal"
    closed "$refusal"
    leave_unrecorded
    start Tarnisquesys
    until_window "$shell"
    generation 1121
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish

    # The controller test of the water amplifier, opened before 开始记录, drives the device: its
    # tank holds the 100 kPa it is given.
    examination 液态-食管测压 KW24
    x_quiet
    x_menu "$live" '检查结果(C)' '电子恒压控制器气密性检测(I)'
    tightness='^电子恒压控制器气密性检测'
    x_wait_window "$tightness"
    x_click "$tightness" 1000
    x_answer_box '您确定要进行系统气密性测试吗？'
    # 20 s to vent, 120 s to pressurise and 180 s to hold.
    x_until 30 test_shows 1084 '正在进行密封性测试...' || fail "the test does not start"
    x_until 200 test_pressure 1082 90 || fail "the tank is not pressurised: $(test_text 1082) kPa"
    status_whole airtight-status
    x_until 320 test_ended || fail "the test gives no verdict: $(test_text 1084)"
    verdict=$(test_text 1084)
    [ "$verdict" = '储气罐稳压性良好！ 水箱稳压性良好！' ] || fail "the controller test's verdict is \"$verdict\""
    x_shot "$shots/airtight-verdict.png" "$tightness"
    # shellcheck disable=SC2046 # "x y w h"
    QT_QPA_PLATFORM=offscreen "$bin/textfind" --window=#EFEFEF "$shots/airtight-verdict.png" $(x_rect "$tightness" 1084) \
        '#000000' '储气罐稳压性良好！' '水箱稳压性良好！' >"$work/out/verdict.txt" 2>/dev/null
    [ "$(places "$work/out/verdict.txt" '储气罐稳压性良好！')" = 1 ] && [ "$(places "$work/out/verdict.txt" '水箱稳压性良好！')" = 1 ] ||
        fail "the verdict does not stand whole on the screen: $(cat "$work/out/verdict.txt")"
    x_click "$tightness" 1002
    x_wait_gone "$tightness"
    leave_unrecorded
}

# test_text ID: the text of the test dialog's control.
test_text() {
    x_lines "$tightness" | awk -F '\t' -v id="$1" '$1 == "C" && $2 == id { print $9; exit }' | sed 's/ *$//'
}

test_shows() {
    [ "$(test_text "$1")" = "$2" ]
}

# test_pressure ID LEAST: the control shows a pressure of at least LEAST kPa.
test_pressure() {
    p=$(test_text "$1")
    [ -n "$p" ] && [ "$p" -ge "$2" ] 2>/dev/null
}

# The verdict replaces the running text.
test_ended() {
    v=$(test_text 1084)
    [ -n "$v" ] && [ "$v" != '正在进行密封性测试...' ]
}

# leave_unrecorded: the live window closed from its menu before any recording, and the program left.
leave_unrecorded() {
    x_menu "$live" '文件(F)' '关闭(C)'
    x_wait_gone "$live"
    x_click "$shell" 32773 tool
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# box_whole NAME TEXT: a screenshot of the message box (NAME.png) on which the text stands whole
# in the windows' font; taken again while the box is still being painted.
box_whole() {
    wid=$(awk -F '\t' -v v="$2" '
        $1 == "W" { box = ($7 == "box"); wid = $2; next }
        box && $1 == "C" && $9 == v { print wid; exit }' "$MANOMETRY_UI_MAP")
    [ -n "$wid" ] || fail "no message box says \"$2\""
    box_rect=$(awk -F '\t' -v w="$wid" -v v="$2" '
        $1 == "W" { take = ($2 == w); next }
        take && $1 == "C" && $9 == v { print $5, $6, $7, $8; exit }' "$MANOMETRY_UI_MAP")
    x_until "$X_TIMEOUT" box_text_stands "$1" "$2" || fail "the box's text \"$2\" does not stand whole on the screen"
}

box_text_stands() {
    xwd -silent -id "$wid" | convert xwd:- "png:$shots/$1.png" || return 1
    # shellcheck disable=SC2086 # "x y w h"
    [ -n "$(QT_QPA_PLATFORM=offscreen "$bin/textfind" --window=#EFEFEF "$shots/$1.png" $box_rect '#000000' "$2" \
        2>/dev/null)" ]
}

# texts_in PNG TITLE ID COLOUR TEXT...: where each text stands whole in the colour (its fully
# covered pixels all of it) on the control of the window's screenshot, one line
# "TEXT<tab>x<tab>y<tab>w<tab>h" per place, window-relative.
texts_in() {
    png=$1 title=$2 id=$3
    shift 3
    # shellcheck disable=SC2046 # "x y w h"
    texts_at "$png" $(x_rect "$title" "$id") "$@"
}

# texts_at PNG X Y W H COLOUR TEXT...: the same in a rectangle of the screenshot.
texts_at() {
    QT_QPA_PLATFORM=offscreen "$bin/textfind" "$@" 2>/dev/null
}

# place FILE TEXT: "x y w h" of the text's first place in the lines of FILE, or nothing.
place() {
    awk -F '\t' -v t="$2" '$1 == t { print $2, $3, $4, $5; exit }' "$1"
}

# places FILE TEXT: how many places the text has in the lines of FILE.
places() {
    awk -F '\t' -v t="$2" '$1 == t { n++ } END { print n + 0 }' "$1"
}

# Colour of the sensor ladder's row I, counted from the bottom.
ladder_colour() {
    case $(($1 % 3)) in
    0) echo '#0000A8' ;;
    1) echo '#A800A8' ;;
    *) echo '#00A800' ;;
    esac
}

# ladder_rows PNG COUNT DEPTH STEP: the sensor ladder's depth labels of the lower-gut diagram,
# from the top sensor (DEPTH) down by STEP cm: each found once in its row's colour, the rows
# going down the diagram; their rows ("DEPTH ROW" lines) in ladder.txt.
ladder_rows() {
    : >"$work/out/ladder.txt"
    last=-1 i=$(($2 - 1)) depth=$3
    while [ "$i" -ge 0 ]; do
        texts_in "$1" "$topography" 1027 "$(ladder_colour "$i")" "$depth.0" >"$work/out/label.txt"
        [ "$(places "$work/out/label.txt" "$depth.0")" = 1 ] || fail "the ladder shows no depth $depth.0 (row $i)"
        # shellcheck disable=SC2046 # "x y w h"
        set -- "$1" "$2" "$3" "$4" $(place "$work/out/label.txt" "$depth.0")
        [ "$6" -gt "$last" ] || fail "the ladder's depth $depth.0 stands above the one before it"
        last=$6
        echo "$depth $(($6 + 8))" >>"$work/out/ladder.txt"
        i=$((i - 1)) depth=$((depth + $4))
    done
}

ladder_row() {
    awk -v d="$1" '$1 == d { print $2 }' "$work/out/ladder.txt"
}

# edge_between PNG COLOUR TEXT UPPER LOWER: the edge's read-out stands whole, on no pixel of its
# dot's black outline, halfway between the ladder rows of the two depths, as its depth says.
edge_between() {
    texts_in "$1" "$topography" 1027 "$2" "$3" >"$work/out/edge.txt"
    at=$(place "$work/out/edge.txt" "$3")
    [ -n "$at" ] || fail "no whole read-out \"$3\" on the diagram"
    # shellcheck disable=SC2086 # "x y w h"
    set -- "$1" "$3" "$(ladder_row "$4")" "$(ladder_row "$5")" $at
    # The text stands 7 rows above its edge.
    off=$((2 * ($6 + 7) - $3 - $4))
    [ "$off" -ge -4 ] && [ "$off" -le 4 ] ||
        fail "\"$2\" stands at row $(($6 + 7)), not halfway between the rows $3 and $4 of its depths"
    [ "$(colour_count "$1" "$5" "$6" "$7" "$8" '#000000')" = 0 ] || fail "the dot covers \"$2\""
}

# pressures_clear PNG: on every ladder row the pressure stands whole and clear of the ladder
# line, three columns or more between the line's last dot and the pressure's first column.
pressures_clear() {
    candidates=$(awk 'BEGIN { for (p = -20; p <= 200; p++) printf "%d ", p }')
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$topography" 1027)
    sort -n -k 2 -r "$work/out/ladder.txt" >"$work/out/rows.txt"
    i=0
    while read -r depth row; do
        colour=$(ladder_colour "$i")
        # shellcheck disable=SC2086 # the candidate pressures
        texts_at "$1" $(($2 + $4 / 3)) $((row - 10)) $(($4 - $4 / 3)) 20 "$colour" $candidates >"$work/out/pressure.txt"
        # The leftmost, longest text found is the pressure; its digits alone are found too.
        at=$(sort -t '	' -k 2,2n -k 4,4nr "$work/out/pressure.txt" | head -n 1 | cut -f 2)
        [ -n "$at" ] || fail "no whole pressure on the ladder row at $depth cm"
        convert "$1" -crop "$((at - $2))x1+$2+$row" txt:- >"$work/out/line.txt"
        dot=$(awk -F '[,: ]+' -v c="$colour" 'index($0, c) { last = $1 } END { print last + 0 }' "$work/out/line.txt")
        [ $((at - $2 - dot)) -ge 4 ] || fail "the pressure of the ladder row at $depth cm runs into its line"
        i=$((i + 1))
    done <"$work/out/rows.txt"
}

# leave_topography: the topography window closed from its menu.
leave_topography() {
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    x_wait_gone "$topography"
}

# The lower-gut diagrams at 1024 x 768, shown by their tool-bar button: the anorectal study's
# ladder reads the sensors' depths (1.0 at the top to 8.0, the catheter at 8 cm), its pressures
# stand clear of the ladder lines, and "近端:3.50" and "远端:6.50" stand halfway between the rows
# of their depths, whole beside their dots; the colonic study's " 横结肠:57.50" and
# " 降结肠:82.50" likewise between 55.0 and 60.0 and between 80.0 and 85.0 cm.
lowergut_diagrams() {
    open_row DemoP0001.hano '^高分辨率肛门直肠'
    x_click "$topography" 32830 tool
    x_quiet
    png=$shots/diagram-anorectal-1024.png
    x_shot "$png" "$topography"
    ladder_rows "$png" 8 1 1
    edge_between "$png" '#FF0000' '近端:3.50' 3 4
    edge_between "$png" '#FF0000' '远端:6.50' 6 7
    pressures_clear "$png"
    leave_topography

    open_row DemoP0001.hcol '^结肠动力分析系统'
    x_click "$topography" 32830 tool
    x_quiet
    png=$shots/diagram-colonic-1024.png
    x_shot "$png" "$topography"
    ladder_rows "$png" 20 10 5
    edge_between "$png" '#0000FF' ' 横结肠:57.50' 55 60
    edge_between "$png" '#0000FF' ' 降结肠:82.50' 80 85
    leave_topography
}

# apart FILE A B: the places of the two texts in FILE neither overlap nor touch, a space apart
# side by side.
apart() {
    # shellcheck disable=SC2046 # "x y w h" twice
    set -- $(place "$1" "$2") $(place "$1" "$3")
    [ $# = 8 ] && { [ $(($1 + $3 + 4)) -le "$5" ] || [ $(($5 + $7 + 4)) -le "$1" ] ||
        [ $(($2 + $4)) -le "$6" ] || [ $(($6 + $8)) -le "$2" ]; }
}

# The oesophageal diagram at 1024 x 768: the GAS marker's depth stands whole in its box below
# "GAS", on no pixel of the stomach's outline, apart from the LES lower edge's "36.50".
oesophageal_gas() {
    x_click "$topography" 32830 tool
    x_quiet
    png=$shots/diagram-oesophageal-1024.png
    x_shot "$png" "$topography"
    candidates=$(awk 'BEGIN { for (d = 300; d <= 450; d++) printf "%.1f ", d / 10 }')
    # shellcheck disable=SC2086 # the candidate depths
    texts_in "$png" "$topography" 1027 '#0000FF' GAS $candidates >"$work/out/gas.txt"
    texts_in "$png" "$topography" 1027 '#FF0000' 36.50 >>"$work/out/gas.txt"
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(place "$work/out/gas.txt" GAS)
    [ $# = 4 ] || fail "no whole \"GAS\" on the oesophageal diagram"
    value=$(awk -F '\t' -v x="$1" -v y="$2" '$1 != "GAS" && $1 != "36.50" && $3 > y + 8 && $3 < y + 30 &&
        $2 > x - 10 && $2 < x + 10 { print $1 }' "$work/out/gas.txt")
    [ "$(echo "$value" | wc -w)" = 1 ] || fail "the GAS marker's depth is not whole below its name: \"$value\""
    for text in GAS "$value"; do
        # shellcheck disable=SC2046
        set -- $(place "$work/out/gas.txt" "$text")
        [ "$(colour_count "$png" "$1" "$2" "$3" "$4" '#2D61AE')" = 0 ] || fail "the stomach's outline crosses \"$text\""
    done
    apart "$work/out/gas.txt" "$value" 36.50 || fail "the GAS marker's depth $value and 36.50 are not apart"
    leave_topography
}

# studyview_landmarks PNG: the study view's diagram shown from the tool bar and every landmark
# from the diagram's menu ("所有标记"); the window's screenshot in PNG.
studyview_landmarks() {
    shot=$1
    x_click "$view" 32963 tool
    x_quiet
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$view" 1024)
    x_click_at "$view" $(($1 + $3 / 2)) $(($2 + $4 / 2)) 3
    x_until "$X_TIMEOUT" x_popup_shown 所有标记 || fail "no landmark menu on the study view's diagram"
    # shellcheck disable=SC2046
    x_press $(x_popup_item 所有标记) 1
    x_quiet
    x_shot "$shot" "$view"
}

# The study view at 1024 x 768 with the demonstration study handed over to the topography window
# and back, its diagram shown from the tool bar and every landmark from the diagram's menu: "LES"
# and "PIP", and below them the LES length "3.0" and the PIP depth "35.0", stand whole and apart.
studyview_texts() {
    study_view
    x_quiet
    handover
    png=$shots/diagram-studyview-1024.png
    studyview_landmarks "$png"
    texts_in "$png" "$view" 1024 '#0000FF' LES PIP 3.0 35.0 >"$work/out/studyview.txt"
    for text in LES PIP 35.0; do
        [ "$(places "$work/out/studyview.txt" "$text")" = 1 ] || fail "\"$text\" is not whole on the study view's diagram"
    done
    apart "$work/out/studyview.txt" LES PIP || fail "\"LES\" and \"PIP\" are not apart"
    # The LES length, below its name.
    # shellcheck disable=SC2046
    set -- $(place "$work/out/studyview.txt" LES)
    awk -F '\t' -v x="$1" -v y="$2" '$1 == "3.0" && $3 > y && $3 < y + 25 && $2 >= x - 2 && $2 <= x + 10 {
        printf "LES length\t%s\t%s\t%s\t%s\n", $2, $3, $4, $5; exit }' "$work/out/studyview.txt" >>"$work/out/studyview.txt"
    [ "$(places "$work/out/studyview.txt" 'LES length')" = 1 ] || fail "no whole LES length below \"LES\""
    apart "$work/out/studyview.txt" 'LES length' 35.0 || fail "the LES length and the PIP depth 35.0 are not apart"
    x_menu "$view" '文件(F)' '关闭(C)'
    x_wait_gone "$view"
}

# The demonstration folder with its settings and its anorectal and colonic studies.
demo_folder() {
    lower_gut_studies
    QT_QPA_PLATFORM=offscreen "$bin/demosettings" "$folder" || fail "demosettings failed"
}

diagrams_road() {
    mkdir -p "$shots"
    screen='1024 768'
    open_study "$1" "$2" demo_folder
    analysis=$main
    oesophageal_gas
    lowergut_diagrams
    studyview_texts
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# marker_reads PNG NAME VALUES: the marker NAME of the oesophageal diagram reads the depth it is
# drawn at: its value, the one of the depths VALUES found whole below its name, lies between the
# depth axis's labels of the rows around the marker's centre.
marker_reads() {
    texts_in "$1" "$topography" 1027 '#0000FF' "$2" $3 >"$work/out/marker.txt"
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" "$2" $(place "$work/out/marker.txt" "$2")
    [ $# = 6 ] || fail "no whole \"$2\" on the diagram"
    value=$(awk -F '\t' -v n="$2" -v x="$3" -v y="$4" '$1 != n && $3 > y + 8 && $3 < y + 40 && $2 > x - 10 &&
        $2 < x + 12 { print $1; exit }' "$work/out/marker.txt")
    [ -n "$value" ] || fail "\"$2\" reads no depth of the axis"
    # The name stands V(4) + 6 below the marker's top, whose centre is half a marker lower.
    centre=$(($4 - height * 4 / 768 - 6 + height * 40 / 768 / 2))
    awk -v c="$centre" -v v="$value" '
        { row = $3 + 7; depth = $1 + 0 }
        row <= c && (above == "" || row > aboveRow) { above = depth; aboveRow = row }
        row >= c && (below == "" || row < belowRow) { below = depth; belowRow = row }
        END {
            if (above == "" || below == "") exit 1
            d = belowRow == aboveRow ? above : above + (below - above) * (c - aboveRow) / (belowRow - aboveRow)
            exit !(v >= d - 0.15 && v <= d + 0.15)
        }' "$work/out/axis.txt" || fail "\"$2\" reads $value, not the depth of its row $centre"
}

# recorded_markers STUDY: the oesophageal study recorded by the acquisition program, which holds no
# TZ and no PIP, opened with its diagram: both markers read the depths they are drawn at.
recorded_markers() {
    analysis_patient
    open_row "|$1|" '^高分辨率食管动力分析系统'
    x_click "$topography" 32830 tool
    x_quiet
    png=$shots/diagram-recorded-$road.png
    x_shot "$png" "$topography"
    depths=$(awk 'BEGIN { for (d = 300; d <= 700; d++) printf "%.1f ", d / 10 }')
    axis=$(awk 'BEGIN { for (d = 30; d <= 70; d++) printf "%.2f ", d }')
    # shellcheck disable=SC2086 # the axis's depths
    texts_in "$png" "$topography" 1027 '#000000' $axis | sed 's/\t/ /g' >"$work/out/axis.txt"
    [ "$(wc -l <"$work/out/axis.txt")" -ge 20 ] || fail "the diagram's depth axis is not whole"
    height=$(xdotool getdisplaygeometry | cut -d ' ' -f 2)
    marker_reads "$png" ' TZ' "$depths"
    marker_reads "$png" PIP "$depths"
    close_program
}

# circles TXT: "x y" of each red circle in the pixels TXT: the middle of each connected group of
# pixels that stand inside a solid red square of 5 x 5 (which no text holds).
circles() {
    awk -F '[,: ]+' '
        index($0, "#FF0000") { red[$1 " " $2] = 1 }
        END {
            for (p in red) {
                split(p, at, " "); x = at[1]; y = at[2]; solid = 1
                for (dy = -2; dy <= 2 && solid; dy++) for (dx = -2; dx <= 2; dx++) if (!((x + dx) " " (y + dy) in red)) { solid = 0; break }
                if (solid) inner[p] = 1
            }
            for (p in inner) {
                if (p in seen) continue
                seen[p] = 1; q[n = 1] = p; sx = sy = 0
                for (i = 1; i <= n; i++) {
                    split(q[i], at, " "); x = at[1]; y = at[2]; sx += x; sy += y
                    for (dy = -1; dy <= 1; dy++) for (dx = -1; dx <= 1; dx++) {
                        next_ = (x + dx) " " (y + dy)
                        if ((next_ in inner) && !(next_ in seen)) { seen[next_] = 1; q[++n] = next_ }
                    }
                }
                print int(sx / n + 0.5), int(sy / n + 0.5)
            }
        }' "$1"
}

# edge_values_beside PNG TXT: the oesophageal diagram of the live window's screenshot PNG (its
# pixels in TXT) shows the four edges' red circles, and beside each (right of it in its rows, or
# right under or over it) a depth of its own, whole; the one beside the lowest circle in `lowest`.
edge_values_beside() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" "$2" $(x_rect "$live" 1024 static)
    from=$(($5 * 55 / 100))
    depths=$(awk 'BEGIN { for (d = 2000; d <= 6500; d++) printf "%.2f ", d / 100 }')
    # shellcheck disable=SC2086 # the candidate depths
    texts_at "$1" $(($3 + from)) "$4" $(($5 - from)) "$6" '#FF0000' $depths >"$work/out/values.txt"
    circles "$2" | sort -n -k 2 >"$work/out/circles.txt"
    [ "$(wc -l <"$work/out/circles.txt")" = 4 ] ||
        fail "the diagram shows $(wc -l <"$work/out/circles.txt") edge circles, not 4: $(tr '\n' ' ' <"$work/out/circles.txt")"
    awk -F '[\t ]' -v ox="$3" -v oy="$4" -v f=$(($(xdotool getdisplaygeometry | cut -d ' ' -f 2) * 8 / 768)) '
        FNR == NR { n++; t[n] = $1; x[n] = $2 - ox; y[n] = $3 - oy; w[n] = $4; h[n] = $5; next }
        {
            l = $1 - f; r = $1 + f; top = $2 - f; b = $2 + f; found = ""
            for (k = 1; k <= n; k++) {
                if (used[k]) continue
                right = x[k] >= r - 1 && x[k] <= r + 8 && y[k] < b && y[k] + h[k] > top
                near = x[k] <= r + 6 && x[k] + w[k] > l && ((y[k] >= b && y[k] - b <= 4) || (top >= y[k] + h[k] && top - y[k] - h[k] <= 4))
                if (right || near) { used[k] = 1; found = t[k]; break }
            }
            if (found == "") { print "none " $1 "," $2; bad = 1 } else last = found
        }
        END { if (!bad) print last }' "$work/out/values.txt" "$work/out/circles.txt" >"$work/out/beside.txt"
    grep -q '^none' "$work/out/beside.txt" &&
        fail "no whole depth beside the edge circle at $(sed -n 's/^none //p' "$work/out/beside.txt" | tr '\n' ' ')(found: $(cut -f 1-3 "$work/out/values.txt" | tr '\t\n' ', '))"
    lowest=$(cat "$work/out/beside.txt")
}

# pressures_decimal PNG: the diagram's pressures (those of the first colour) print one decimal.
pressures_decimal() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$live" 1024 static)
    candidates=$(awk 'BEGIN { for (p = -200; p <= 2000; p++) printf "%.1f ", p / 10 }')
    # shellcheck disable=SC2086 # the candidate pressures
    texts_at "$1" $(($2 + $4 / 2)) "$3" $(($4 / 2)) "$5" '#0000A8' $candidates >"$work/out/pressures.txt"
    [ "$(wc -l <"$work/out/pressures.txt")" -ge 5 ] || fail "the diagram's pressures do not print one decimal"
}

# decimals_road: the setting takes effect when a window reads it, so the window where it is set
# is closed and the program left before the examination that records.
decimals_road() {
    x_start 1024 768 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    examination 固态-食管测压 KT7702-36
    x_menu "$live" '设置(S)' '系统设置(S)'
    x_wait_window '^采样记录参数设置'
    x_quiet
    x_click '^采样记录参数设置' 1136
    x_key ctrl+a
    x_type 1
    x_click '^采样记录参数设置' 1
    x_wait_gone '^采样记录参数设置'
    # The decimal is in force in the same window.
    x_wait_control "$live" 1008
    x_click "$live" 1008
    png=$shots/acquisition-$road-landmarks.png
    landmark_texts_whole "$png"
    pressures_decimal "$png"
    edge_values_beside "$png" "$work/out/landmarks.txt"
    before=$lowest
    edge_values_beside "$work/out/dragged.png" "$work/out/dragged.txt"
    [ "$lowest" != "$before" ] || fail "the LES lower edge's depth stays $before after its drag"
    leave_live
}

# column_runs PNG X TOP HEIGHT: the runs of 8 rows or more of one colour but white down the column
# X of the screenshot from row TOP, top down: one line "Y COLOUR" each.
column_runs() {
    convert "$1" -crop "1x$4+$2+$3" txt:- | awk -F '[,:]' -v top="$3" '
        function done() { if (n >= 8 && run != "#FFFFFF") print start, run }
        NR > 1 { match($0, /#[0-9A-F]+/); c = substr($0, RSTART, 7)
            if (c == run && $2 == last + 1) n++; else { done(); run = c; start = top + $2; n = 1 }
            last = $2 }
        END { done() }'
}

# trace_pixels PNG COLOUR: the pixels of the colour in the waveform page's plot (counted as the
# white of a mask, which is quick on the whole plot).
trace_pixels() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" "$2" $(x_rect "$topography" 1012)
    convert "$1" -crop "$(($5 - left - 2))x$(($6 - height * 45 / 768))+$(($3 + left + 1))+$4" +repage \
        -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# column_text PNG TEXT: the topmost place where the label column of the waveform page shows the
# text whole, in a trace colour or black: "x y w h colour", window-relative. A band of the colour
# holds the text at every place along it; those places, which have a neighbour, do not count.
column_text() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" "$2" $(x_rect "$topography" 1012)
    for colour in '#0000A8' '#A800A8' '#00A800' '#000000'; do
        texts_at "$1" "$3" "$4" "$left" "$6" "$colour" "$2" | awk -F '\t' -v c="$colour" '
            { x[NR] = $2; y[NR] = $3; at[$2 "," $3] = $0 }
            END { for (i = 1; i <= NR; i++)
                      if (!((x[i] - 1) "," y[i] in at) && !((x[i] + 1) "," y[i] in at) &&
                          !(x[i] "," (y[i] - 1) in at) && !(x[i] "," (y[i] + 1) in at)) {
                          split(at[x[i] "," y[i]], f, "\t"); print f[2], f[3], f[4], f[5], c } }'
    done | sort -n -k 2 | head -n 1
}

# entry_mark PNG N K: the colour of the channel mark of entry K (from the top) of the N channels:
# the square at the amplitude scale of equal rows, the band along the top of a weighted row.
entry_mark() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" "$2" "$3" $(x_rect "$topography" 1012)
    if [ "$2" -ge 24 ]; then at=$(($4 + left - 6)); else at=$(($4 + 2)); fi
    column_runs "$1" "$at" "$5" $(($7 - height * 45 / 768)) | awk -v k="$3" 'NR == k + 1 { print $2 }'
}

# column_clicks N POSITION CAPTION NEW LABEL: on the waveform page of N channels, a click on the
# topmost position text POSITION opens "导管体内位置编辑" for that channel (its caption
# "通道位置PCAPTION:"), whose 确定 puts NEW in its place; a click on the channel label LABEL
# hides its channel (label, trace and channel mark), a second one there shows it again.
column_clicks() {
    n=$1 position=$2 caption=$3 new=$4 label=$5
    png=$shots/wavecolumn-$n-$width.png
    x_shot "$png" "$topography"
    at=$(column_text "$png" "$2")
    [ -n "$at" ] || fail "the waveform page shows no whole \"$2\""
    # shellcheck disable=SC2086 # "x y w h colour"
    set -- $at
    x_click_at "$topography" $(($1 + $3 / 2)) $(($2 + $4 / 2))
    dialog='^导管体内位置编辑'
    x_wait_window "$dialog"
    x_until 10 x_shows "$dialog" 1085 "通道位置P$caption:" || fail "the position dialog is not on channel P$caption"
    x_shows "$dialog" 1014 "$position" || fail "the position dialog does not show \"$position\""
    # Typed again while the field does not show it (xdotool may lose a character).
    typed=0
    until x_shows "$dialog" 1014 "$new"; do
        [ "$typed" -lt 3 ] || fail "the position field does not take \"$new\""
        x_click "$dialog" 1014
        x_key ctrl+a
        x_type "$new"
        x_until 5 x_shows "$dialog" 1014 "$new" || true
        typed=$((typed + 1))
    done
    x_click "$dialog" 1009
    x_wait_gone "$dialog"
    x_quiet
    x_shot "$png" "$topography"
    [ -n "$(texts_at "$png" "$1" "$2" $((left * 2)) "$4" "$5" "$new" | awk -F '\t' -v x="$1" -v y="$2" '$2 == x && $3 == y')" ] ||
        fail "\"$new\" does not stand where \"$position\" stood"

    at=$(column_text "$png" "$label")
    [ -n "$at" ] || fail "the waveform page shows no whole label \"$label\""
    # shellcheck disable=SC2086
    set -- $at
    x=$(($1 + $3 / 2)) y=$(($2 + $4 / 2))
    entry=$((n - ${label#P}))
    trace=$(ladder_colour $((n - 1 - entry)))
    mark=$(entry_mark "$png" "$n" "$entry")
    traced=$(trace_pixels "$png" "$trace")
    x_click_at "$topography" "$x" "$y"
    x_quiet
    x_shot "$png" "$topography"
    [ -z "$(column_text "$png" "$label")" ] || fail "the label \"$label\" stays after a click on it"
    [ "$(entry_mark "$png" "$n" "$entry")" = '#CCCCCC' ] || fail "the channel mark of \"$label\" is not grey once hidden"
    hidden=$(trace_pixels "$png" "$trace")
    [ $((traced - hidden)) -gt $((width / 2)) ] || fail "the trace of \"$label\" stays: $traced pixels, then $hidden"
    # The pointer leaves the place first: a move to where it is waits in vain.
    x_move "$topography" "$x" $((y + 3))
    x_click_at "$topography" "$x" "$y"
    x_quiet
    x_shot "$png" "$topography"
    [ "$(column_text "$png" "$label")" = "$at" ] || fail "a second click does not show \"$label\" again"
    [ "$(entry_mark "$png" "$n" "$entry")" = "$mark" ] || fail "the channel mark of \"$label\" stays grey"
    [ "$(trace_pixels "$png" "$trace")" = "$traced" ] || fail "the trace of \"$label\" does not come back"
}

# column_places PNG TEXT...: every place where the label column of the waveform page (above the
# time axis) shows one of the texts whole, in a trace colour or black, or in white on one of the
# colour bands along the tops of weighted rows: "text<tab>x<tab>y<tab>w<tab>h", window-relative.
# The coloured texts are looked for with the bands painted over (a band of a text's colour would
# hold it at every place along it), the white ones on each band.
column_places() {
    png=$1
    shift
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$topography" 1012) "$@"
    cx=$1 cy=$2 ch=$(($4 - height * 45 / 768 + 15))
    shift 4
    column_runs "$png" $((cx + 2)) "$cy" "$ch" | grep -v '#CCCCCC' >"$work/out/bands.txt" || true
    bands=$(awk -v x="$cx" -v w="$left" '{ printf "rectangle %d,%d %d,%d ", x, $1 - 1, x + w - 1, $1 + 11 }' \
        "$work/out/bands.txt")
    if [ -n "$bands" ]; then
        convert "$png" -fill '#FF00FF' -draw "$bands" "$work/out/unbanded.png"
    else
        cp "$png" "$work/out/unbanded.png"
    fi
    for colour in '#0000A8' '#A800A8' '#00A800' '#000000'; do
        texts_at "$work/out/unbanded.png" "$cx" "$cy" "$left" "$ch" "$colour" "$@"
    done
    # (A band's run may start a row late: the row above's dotted zero line runs along its top.)
    while read -r y colour; do
        texts_at "$png" "$cx" $((y - 1)) "$left" 16 '#FFFFFF' "$@"
    done <"$work/out/bands.txt"
}

# column_depths_apart N: on the waveform page of N channels every channel label's depth ("D cm";
# every fifth channel's on equal rows) stands whole on the screen, on white or on its colour
# band, and apart from every other text of the label column there (the labels, the position
# texts, the scale values): between the rows its letters fill (2 to 12 of the list font's 15,
# 1 to 14 for Chinese) and the columns of its extent, a clear pixel to any other's.
column_depths_apart() {
    n=$1 png=$shots/wavecolumn-$1-$width-depths.png
    x_shot "$png" "$topography"
    set --
    d=1
    while [ "$d" -le 150 ]; do
        set -- "$@" "$d cm"
        d=$((d < 60 ? d + 1 : d + 5))
    done
    k=1
    while [ "$k" -le "$n" ]; do
        set -- "$@" "P$k"
        k=$((k + 1))
    done
    column_places "$png" "$@" 咽部 UES 食管体部 LES 胃内 升结肠 横结肠 降结肠 乙状结肠 0 50 100 150 >"$work/out/column.txt"
    found=$(grep -c ' cm	' "$work/out/column.txt" || true)
    expected=$n
    [ "$n" -lt 24 ] || expected=$(((n + 4) / 5))
    [ "$found" = "$expected" ] || fail "the waveform page of $n channels shows $found whole depths, not $expected"
    awk -F '\t' '
        { t[NR] = $1; l[NR] = $2; r[NR] = $2 + $4; latin = $1 ~ /^[0-9A-Za-z .:]+$/
          top[NR] = $3 + (latin ? 2 : 1); bottom[NR] = $3 + (latin ? 12 : 14) }
        END { for (i = 1; i <= NR; i++) if (t[i] ~ / cm$/)
                  for (j = 1; j <= NR; j++)
                      if (j != i && l[i] - 1 < r[j] && l[j] < r[i] + 1 && top[i] - 1 < bottom[j] && top[j] < bottom[i] + 1)
                          print t[i] " at " l[i] "," top[i] " meets " t[j] " at " l[j] "," top[j] }' \
        "$work/out/column.txt" >"$work/out/meets.txt"
    [ ! -s "$work/out/meets.txt" ] || fail "on the waveform page of $n channels $(tr '\n' ';' <"$work/out/meets.txt")"
}

# leave_unsaved: the topography window closed from its menu after a change the study keeps (a
# position text), its question whether to save answered 否.
leave_unsaved() {
    x_menu "$topography" '文件(F)' '退出'
    x_answer_box '确定要退出吗' '是(Y)'
    x_answer_box '数据已修改，是否保存' '否(N)'
    x_wait_gone "$topography"
}

# The waveform pages of the demonstration's oesophageal study (24 channels, equal rows) and its
# colonic one (20 channels, weighted rows) at W x H: their depths whole and apart, and the label
# column clicked on its texts.
wavecolumn_at() {
    width=$1 height=$2
    shift 2
    screen="$width $height"
    left=$((width * 100 / 1024))
    open_study "$1" "$2" demo_folder
    analysis=$main
    x_click "$topography" 32967 tool
    x_quiet
    column_depths_apart 24
    column_clicks 24 UES 22 食管上段 P21
    leave_unsaved
    open_row DemoP0001.hcol '^结肠动力分析系统'
    x_click "$topography" 32967 tool
    x_quiet
    column_depths_apart 20
    column_clicks 20 横结肠 15 结肠中段 P18
    leave_unsaved
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

wavecolumn_road() {
    mkdir -p "$shots"
    wavecolumn_at 1600 1000 "$1" "$2"
    x_stop
    wavecolumn_at 1024 768 "$1" "$2"
}

# labels_whole TITLE PNG: every label the dialog shows stands whole inside it on the screenshot.
labels_whole() {
    x_shot "$2" "$1"
    x_lines "$1" | awk -F '\t' '$1 == "C" && $3 == "static" && $9 != "" { print $5, $6, $7, $8, $9 }' >"$work/out/labels.txt"
    [ -s "$work/out/labels.txt" ] || fail "the dialog \"$1\" shows no labels"
    while read -r x y w h text; do
        [ -n "$(QT_QPA_PLATFORM=offscreen "$bin/textfind" --controls "$2" $((x - 1)) $((y - 1)) $((w + 2)) $((h + 2)) \
            '#000000' "$text" 2>/dev/null)" ] || fail "the label \"$text\" of \"$1\" is not whole"
    done <"$work/out/labels.txt"
}

# colonic_settings_whole: the colonic study's 专家诊断参数设置, with its HAPC and LAPC fields,
# shows every label whole; the dialog is closed by 取消 and the study left.
colonic_settings_whole() {
    open_row DemoP0001.hcol '^结肠动力分析系统'
    x_menu "$topography" '设置(I)' '专家诊断设置(D)'
    settings='^专家诊断参数设置'
    x_wait_window "$settings"
    x_quiet
    x_shows "$settings" 1134 'HAPCs：通道数≥' || fail "the colonic fields are not shown"
    labels_whole "$settings" "$shots/diagnosis-settings-colonic-$width.png"
    x_click "$settings" 2
    x_wait_gone "$settings"
    leave_topography
}

# catheter_readings PNG X: at the catheter mark drawn at X, the sensors' readings 12.0 (the lowest)
# up to 5.0 stand whole in white, one sensor row apart, and no "0.0".
catheter_readings() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" "$2" $(x_rect "$topography" 1022)
    # The topography ends where the white time axis starts, right of the readings.
    bottom=$(convert "$1" -crop "1x$6+$(($2 + 40))+$4" txt:- |
        awk -F '[,:]' -v top="$4" '/#FFFFFF/ { if (++n == 20) { print top + $2 - 19; exit } next } { n = 0 }')
    [ -n "$bottom" ] || fail "no time axis under the topography"
    readings='11.0 10.0 9.0 8.0 7.0 6.0 5.0'
    # shellcheck disable=SC2086 # the readings
    texts_at "$1" $(($2 - 5)) "$4" 50 $((bottom - $4)) '#FFFFFF' $readings 0.0 >"$work/out/readings.txt"
    [ "$(places "$work/out/readings.txt" 0.0)" = 0 ] || fail "the catheter mark reads 0.0"
    last=
    for reading in $readings; do
        [ "$(places "$work/out/readings.txt" "$reading")" = 1 ] || fail "the catheter mark does not read $reading"
        # shellcheck disable=SC2046 # "x y w h"
        set -- "$1" "$2" $(place "$work/out/readings.txt" "$reading")
        [ -z "$last" ] || [ "$4" -lt "$last" ] || fail "the reading $reading stands above the one before it"
        step=$((${last:-0} - $4)) last=$4
    done
    # The lowest sensor's reading, one row under 11.0, reaches down over the time axis.
    row=$(($(awk -F '\t' '$1 == "11.0" { print $3 }' "$work/out/readings.txt") + step))
    [ -n "$(texts_at "$1" $(($2 - 5)) $((row - 2)) 50 19 '#FFFFFF' 12.0)" ] || fail "the catheter mark does not read 12.0"
}

# The anorectal study: a Catheter mark placed by the mark chooser and a click on the topography,
# 12 cm typed into its dialog: after 确定 the mark reads the sensors' depths at once. After the
# analysis, 专家诊断设置 closed by 确定 leaves the diagnosis titled by the folder's standard.
anorectal_values() {
    open_row DemoP0001.hano '^高分辨率肛门直肠'
    x_click "$topography" 1008
    chooser='^选择标记种类'
    x_wait_window "$chooser"
    x_quiet
    x_click_text "$chooser" Catheter 'item[0-9]*'
    x_click "$chooser" 1016
    x_wait_gone "$chooser"
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$topography" 1022)
    mark=$(($1 + $3 * 3 / 4))
    x_click_at "$topography" "$mark" $(($2 + $4 / 2))
    value='^球囊容积'
    x_wait_window "$value"
    x_until 10 x_shows "$value" 1109 '请输入肛门口导管刻度(cm)：' || fail "the Catheter mark asks for no depth"
    typed=0
    until x_shows "$value" 1001 12; do
        [ "$typed" -lt 3 ] || fail "the depth field does not take 12"
        x_click "$value" 1001
        x_key ctrl+a
        x_type 12
        x_until 5 x_shows "$value" 1001 12 || true
        typed=$((typed + 1))
    done
    x_click "$value" 1
    x_wait_gone "$value"
    x_quiet
    png=$shots/catheter-mark.png
    x_shot "$png" "$topography"
    catheter_readings "$png" "$mark"

    x_menu "$topography" '分析(A)' '自动分析(A)'
    x_quiet
    x_menu "$topography" '设置(I)' '专家诊断设置(D)'
    x_wait_window '^专家诊断参数设置'
    x_quiet
    x_click '^专家诊断参数设置' 1
    x_wait_gone '^专家诊断参数设置'
    x_menu "$topography" '检查结果(R)' '诊断结果(D)'
    x_until "$X_TIMEOUT" x_box_shown '括约肌静息压力' || fail "no anorectal diagnosis"
    title=$(box_title '括约肌静息压力')
    [ "$title" = '本标准来源于2014年中国联合多中心诊断标准-高分辨率肛直肠动力诊断提示...' ] ||
        fail "after 专家诊断设置 the anorectal diagnosis is titled \"$title\""
    x_answer_box '括约肌静息压力'
    x_wait_gone_box
    leave_unsaved
}

dialogvalues_road() {
    lower_gut_program "$1" "$2"
    anorectal_values
    colonic_settings_whole
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
    x_stop
    width=1024 height=768
    x_start $width $height "$1" "$2" "$work/uimap.txt"
    analysis_patient
    colonic_settings_whole
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
}

# decimals FROM TO PLACES: every value from FROM to TO in steps of the last place, as the
# diagrams write them.
decimals() {
    awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { s = 10 ^ d; for (v = int(a * s + 0.5); v <= b * s + 0.5; v++) printf "%.*f ", d, v / s }'
}

# found_at PNG X Y W H COLOUR TEXT...: texts_at, in the font that pane_font names ("FACE HEIGHT
# WEIGHT") when it is set.
found_at() {
    if [ -n "${pane_font:-}" ]; then
        # shellcheck disable=SC2086 # "FACE HEIGHT WEIGHT"
        QT_QPA_PLATFORM=offscreen "$bin/textfind" --font $pane_font "$@" 2>/dev/null
    else
        texts_at "$@"
    fi
}

# diagram_texts PNG COLOUR [FROM] TEXT...: the places of the texts standing whole in the colour
# on the topography window's diagram, or on pane_id of the window pane_title when they are set
# (from the fraction FROM of its width on, a number).
diagram_texts() {
    png=$1 colour=$2 from=0
    shift 2
    case $1 in 0.*) from=$1 && shift ;; esac
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "${pane_title:-$topography}" "${pane_id:-1027}") "$@"
    left=$(awk -v x="$1" -v w="$3" -v f="$from" 'BEGIN { print int(x + w * f) }')
    found_at "$png" "$left" "$2" $(($1 + $3 - left)) "$4" "$colour" "$@"
}

# values_in PNG COLOUR X Y W H PREFIX FROM TO PLACES: the places of the texts PREFIX followed by
# a value from FROM to TO with PLACES decimals standing whole in the colour in the rectangle of
# the screenshot; with two decimals each is found by its first, then where it stands by its
# second.
values_in() {
    png=$1 colour=$2 vx=$3 vy=$4 vw=$5 vh=$6 prefix=$7 from=$8 to=$9 places=${10}
    shift 10
    for value in $(decimals "$from" "$to" 1); do
        set -- "$@" "$prefix$value"
    done
    if [ "$places" = 1 ]; then
        found_at "$png" "$vx" "$vy" "$vw" "$vh" "$colour" "$@"
        return
    fi
    found_at "$png" "$vx" "$vy" "$vw" "$vh" "$colour" "$@" >"$work/out/tenths.txt"
    while IFS='	' read -r tenth x y w h; do
        set --
        for d in 0 1 2 3 4 5 6 7 8 9; do
            set -- "$@" "$tenth$d"
        done
        found_at "$png" $((x - 1)) $((y - 1)) $((w + 20)) $((h + 2)) "$colour" "$@"
    done <"$work/out/tenths.txt"
}

# below PNG COLOUR NAME ROWS FROM TO PLACES: the values standing whole in the colour in the ROWS
# rows under the diagram's text NAME, top to bottom, one a line.
below() {
    png=$1 colour=$2 name=$3 rows=$4
    at=$(diagram_texts "$png" "$colour" "$name" | head -n 1 | cut -f 2,3)
    [ -n "$at" ] || fail "no whole \"$name\" on the diagram"
    x=${at%	*} y=${at#*	}
    values_in "$png" "$colour" $((x - 10)) $((y + 8)) 110 "$rows" '' "$5" "$6" "$7" | sort -t '	' -k 3,3n | cut -f 1
}

# prefixed PNG COLOUR PREFIX FROM TO PLACES: the diagram's read-out that starts with PREFIX, a
# value after it, standing whole in the colour where the prefix stands.
prefixed() {
    png=$1 colour=$2 prefix=$3
    at=$(diagram_texts "$png" "$colour" "$prefix" | head -n 1 | cut -f 2,3)
    [ -n "$at" ] || fail "no whole \"$prefix\" on the diagram"
    x=${at%	*} y=${at#*	}
    values_in "$png" "$colour" $((x - 1)) $((y - 1)) 200 20 "$prefix" "$4" "$5" "$6" | cut -f 1 | head -n 1
}

# readouts PNG STUDY: the read-outs of the study's diagram on the screenshot, one "name value" a
# line: the landmarks' depths, lengths and distances; every one found whole.
readouts() {
    case $2 in
    heso)
        # The edges' depths right of the tube, the markers' depths below their names, the LES
        # centre's depth and the sphincters' lengths.
        # shellcheck disable=SC2046 # "x y w h"
        set -- "$1" $(x_rect "$topography" 1027)
        right=$(($2 + $4 * 3 / 10))
        values_in "$1" '#FF0000' "$right" "$3" $(($2 + $4 - right)) "$5" '' 10 45 2 | cut -f 1 | sort | sed 's/^/edge /'
        for name in GAS ' TZ' PIP; do
            echo "$name $(below "$1" '#0000FF' "$name" 30 10 45 1 | head -n 1)"
        done
        values_in "$1" '#0000FF' "$right" "$3" $(($2 + $4 - right)) "$5" '' 10 45 1 | cut -f 1 | sort | sed 's/^/blue /'
        for name in LES UES; do
            echo "$name $(prefixed "$1" '#0000FF' "$name:" 0 9.9 1)"
        done
        ;;
    hano)
        for name in 远端 近端; do
            echo "$name $(prefixed "$1" '#FF0000' "$name:" 0 10 2)"
        done
        echo "直肠 $(below "$1" '#0000FF' 直肠 30 0 10 2 | head -n 1)"
        # Below 峰值 the pressure of the shown column, then the sphincter's length and the peak
        # box's distance from the distal edge.
        echo "峰值 $(below "$1" '#0000FF' 峰值 60 0 10 2 | tail -n 2 | tr '\n' ' ')"
        echo "体外 $(below "$1" '#0000FF' 体外 30 0 10 2 | head -n 1)"
        ;;
    hcol)
        for name in ' 横结肠' ' 降结肠'; do
            echo "$name $(prefixed "$1" '#0000FF' "$name:" 10 105 2)"
        done
        for name in 升结肠 乙状结肠; do
            echo "$name $(below "$1" '#0000FF' "$name" 30 10 105 2 | head -n 1)"
        done
        ;;
    esac >"$work/out/readouts.txt"
    awk 'NF < 2 { exit 1 }' "$work/out/readouts.txt" || fail "a read-out of the $2 diagram is not whole: $(tr '\n' ';' <"$work/out/readouts.txt")"
    cat "$work/out/readouts.txt"
}

# in_text PNG COLOUR TEXT: "x y w h" in the window of the first place where the text stands
# whole in the colour on the diagram.
in_text() {
    diagram_texts "$1" "$2" "$3" | head -n 1 | cut -f 2-5 | tr '\t' ' '
}

# oesophageal_texts_whole PNG: on the small screen the depth axis's lowest label (the sensor at
# 38 cm, in the axis's smaller font there) is crossed by no outline or line: in the rows of its
# letters, from its dot to its last black column left of the wall, no pixel of the outline's or
# the ladder lines' colours; and "Diaphragm" stands whole off the tube's walls, by its line.
oesophageal_texts_whole() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$topography" 1027)
    wall=$(($2 + width * 35 / 1024 - 3))
    # shellcheck disable=SC2046 # "left right top bottom" of the lowest label
    set -- "$1" $(convert "$1" -crop "$((wall - $2))x$5+$2+$3" txt:- | awk -F '[,: ]+' '
        index($0, "#000000") { x[NR] = $1; y[NR] = $2; if ($2 > low) low = $2 }
        END { top = low
              for (k in y) if (y[k] > low - 10) { if (left == "" || x[k] < left) left = x[k]; if (x[k] > right) right = x[k]; if (y[k] < top) top = y[k] }
              if (low) print left, right, top, low }') "$2" "$3"
    [ $# = 7 ] || fail "no depth label at the bottom of the oesophageal diagram"
    other=$(convert "$1" -crop "$(($3 - $2 + 1))x$(($5 - $4 + 1))+$(($6 + $2))+$(($7 + $4))" txt:- |
        grep -c -e '#2D61AE' -e '#0000A8' -e '#A800A8' -e '#00A800' || true)
    [ "$other" = 0 ] || fail "the lowest depth label is crossed by $other pixels of other colours"
    diaphragm_by_line "$1"
}

# diaphragm_by_line PNG: "Diaphragm" stands whole on the oesophageal diagram, off the tube's walls
# and by its line: within the rows of the PIP marker's box, 17 pixels either side of the line
# (whose pink pen, 5 pixels wide, is thickest 1 to 5 rows below the marker's row).
diaphragm_by_line() {
    # shellcheck disable=SC2046
    set -- "$1" $(in_text "$1" '#0000FF' Diaphragm)
    [ $# = 5 ] || fail "no whole \"Diaphragm\" on the oesophageal diagram"
    [ "$(colour_count "$1" "$2" "$3" "$4" "$5" '#2D61AE')" = 0 ] || fail "\"Diaphragm\" runs across the tube's walls"
    # shellcheck disable=SC2046 # "x y w h" of the diagram
    line=$(most_row "$1" $(x_rect "$topography" 1027) '#FFCCCC')
    [ -n "$line" ] || fail "no diaphragm line on the oesophageal diagram"
    line=$((line + $(x_rect "$topography" 1027 | cut -d ' ' -f 2)))
    [ $(($3 + $5)) -ge $((line - 22)) ] && [ "$3" -le $((line + 16)) ] ||
        fail "\"Diaphragm\" stands at rows $3 to $(($3 + $5)), away from its line at row $line"
}

# report_keeps_view: 创建报告 from the tool bar, its picture chooser closed: the topography beside
# the diagram is the picture it was (which 100% would change).
report_keeps_view() {
    x_shot "$work/out/before-report.png" "$topography"
    x_click "$topography" 33016 tool
    x_wait_window '^图片选择报告$'
    x_quiet
    x_key Escape
    x_answer_box '确定要退出吗' '是(Y)'
    x_wait_gone '^图片选择报告$'
    x_quiet
    x_shot "$work/out/after-report.png" "$topography"
    same_pane "$work/out/before-report.png" "$work/out/after-report.png" 1029 ||
        fail "创建报告 changed the topography beside the diagram"
    x_click "$topography" 32964 tool
    x_quiet
    x_shot "$work/out/at-100.png" "$topography"
    ! same_pane "$work/out/before-report.png" "$work/out/at-100.png" 1029 || fail "the study was shown at 100% already"
}

# depths_at W H FIRST LAST: on a screen of W x H with the folder program-W, each demonstration
# study opened by a double click with its diagram shown: its read-outs (in depths-W.txt); a click
# on the diagram runs the analysis of the release, and the study saved by 保存数据 holds its
# results (saved-STUDY-W.txt). The oesophageal study's 创建报告 leaves the view; its
# "Diaphragm" stands by its line, and on the small screen its texts stand whole.
depths_at() {
    width=$1 height=$2 folder=$work/program-$1
    x_start "$1" "$2" "$3" "$4" "$work/uimap.txt"
    analysis_patient
    : >"$work/out/depths-$width.txt"
    for study in heso hano hcol; do
        case $study in
        heso) title='^高分辨率食管动力分析系统' ;;
        hano) title='^高分辨率肛门直肠' ;;
        *) title='^结肠动力分析系统' ;;
        esac
        open_row "DemoP0001.$study" "$title"
        x_click "$topography" 32830 tool
        x_quiet
        png=$shots/depths-$study-$width.png
        x_shot "$png" "$topography"
        readouts "$png" "$study" | sed "s/^/$study /" >>"$work/out/depths-$width.txt"
        if [ "$study" = heso ] && [ "$width" = 1024 ]; then
            oesophageal_texts_whole "$png"
        elif [ "$study" = heso ]; then
            diaphragm_by_line "$png"
        fi
        # shellcheck disable=SC2046 # "x y w h"
        set -- $(x_rect "$topography" 1027)
        x_click_at "$topography" $(($1 + 3)) $(($2 + 3))
        x_quiet
        x_box_shown "" && fail "a message box after the release on the $study diagram: $(box_texts)"
        [ "$study" != heso ] || report_keeps_view
        x_click "$topography" 1010 button
        x_answer_box ''
        saved=$folder/AnalysisDataFiles/$study/DemoP0001.$study
        [ -s "$saved" ] || fail "保存数据 saved no $study study"
        "$bin/studydump" "$saved" >"$work/out/saved-$study-$width.txt"
        leave_study
    done
    [ "$width" != 1024 ] || studyview_distal
    x_menu "$main" '文件管理(F)' '关  闭(S)'
    x_answer_box '确定要退出系统吗' '是(Y)'
    finish
    x_stop
}

# studyview_readouts PNG: the read-outs of the study view's anorectal diagram, one a line: the
# rectum box's length, the proximal and distal edges' depths, the peak box's distance from the
# distal edge, the outside box's depth.
studyview_readouts() {
    # shellcheck disable=SC2046 # "x y w h"
    set -- "$1" $(x_rect "$view" 1024)
    # The edges' depths, the proximal above the distal (their names start under the guide lines
    # drawn after them).
    values_in "$1" '#FF0000' "$2" "$3" "$4" "$5" '' 0 10 1 | sort -t '	' -k 3,3n | cut -f 1 >"$work/out/edges.txt"
    {
        echo "直肠 $(below "$1" '#0000FF' 直肠 30 0 10 1 | head -n 1)"
        echo "近端 $(sed -n 1p "$work/out/edges.txt")"
        echo "远端 $(sed -n 2p "$work/out/edges.txt")"
        echo "峰值 $(below "$1" '#0000FF' 峰值 60 0 10 1 | tail -n 1)"
        echo "体外 $(below "$1" '#0000FF' 体外 30 0 10 1 | head -n 1)"
    } >"$work/out/studyview.txt"
    awk 'NF < 2 { exit 1 }' "$work/out/studyview.txt" ||
        fail "a read-out of the study view's diagram is not whole: $(tr '\n' ';' <"$work/out/studyview.txt")"
    cat "$work/out/studyview.txt"
}

# studyview_distal: the study view of the anorectal examination with the 8-channel catheter opens
# the demonstration's anorectal study (handed over to the topography window and back), shows
# its diagram and every landmark; the distal edge's circle dragged 15 rows down changes the
# distal edge's read-out and the peak box's distance from it, and no other read-out.
studyview_distal() {
    x_choose "$main" 1051 液态-肛直肠测压
    x_click "$main" 1003
    x_wait_window '^选择测压导管'
    x_dblclick '^选择测压导管' 5013 "$(x_row_with '^选择测压导管' 5013 '|KA8|')"
    x_wait_gone '^选择测压导管'
    x_click "$main" 1000
    x_answer_box '测压导管:' '是(Y)'
    view='^肛门直肠动力检查分析系统'
    x_wait_window "$view"
    x_click_text "$view" '打开Zefra数据' button
    x_wait_window '^(打开|Open)'
    x_quiet
    x_key ctrl+a
    x_type "$folder/Qorfd/anofiles/DemoP0001.hano"
    x_key Return
    topography='^高分辨率肛门直肠'
    until_window "$topography"
    x_quiet
    leave_study
    png=$shots/depths-studyview-1024.png
    studyview_landmarks "$png"
    # The anorectal diagram writes in the stock font of the pane's device context.
    pane_title=$view pane_id=1024 pane_font='System 16 700'
    studyview_readouts "$png" >"$work/out/studyview-before.txt"
    # shellcheck disable=SC2046 # "x y w h"
    set -- $(x_rect "$view" 1024)
    convert "$png" -crop "${3}x${4}+$1+$2" +repage txt:- >"$work/out/pane.txt"
    # shellcheck disable=SC2046 # "x y" of the distal edge's circle, the lower red one
    set -- "$1" "$2" $(lowest_circle "$work/out/pane.txt")
    [ $# = 4 ] || fail "no distal edge circle on the study view's diagram"
    x_drag "$view" $(($1 + $3)) $(($2 + $4)) $(($1 + $3)) $(($2 + $4 + 15))
    x_quiet
    png=$shots/depths-studyview-dragged-1024.png
    x_shot "$png" "$view"
    studyview_readouts "$png" >"$work/out/studyview-after.txt"
    unset pane_title pane_id pane_font
    changed=$(diff "$work/out/studyview-before.txt" "$work/out/studyview-after.txt" | awk '/^>/ { print $2 }' | tr '\n' ' ')
    [ "$changed" = '远端 峰值 ' ] ||
        fail "the distal drag changed \"$changed\": $(tr '\n' ';' <"$work/out/studyview-before.txt") then $(tr '\n' ';' <"$work/out/studyview-after.txt")"
    x_menu "$view" '文件(F)' '关闭(C)'
    x_wait_gone "$view"
}

depths_road() {
    mkdir -p "$shots"
    demo_folder
    for w in 1600 1024; do
        rm -rf "$work/program-$w"
        cp -a "$folder" "$work/program-$w"
    done
    depths_at 1600 1000 "$1" "$2"
    depths_at 1024 768 "$1" "$2"
    cmp -s "$work/out/depths-1600.txt" "$work/out/depths-1024.txt" ||
        fail "the read-outs differ between the screens: $(diff "$work/out/depths-1600.txt" "$work/out/depths-1024.txt" | tr '\n' ';')"
    for study in heso hano hcol; do
        cmp -s "$work/out/saved-$study-1600.txt" "$work/out/saved-$study-1024.txt" ||
            fail "the saved $study study differs between the screens: $(diff "$work/out/saved-$study-1600.txt" "$work/out/saved-$study-1024.txt" | head -n 6 | tr '\n' ';')"
    done
}

[ -z "${XJOURNEY_FUNCTIONS_ONLY:-}" ] || return 0
if [ "$road" = results ]; then
    fresh_folder --dl 4.4
else
    fresh_folder
fi
case $road in
topography) topography_road "$1" "$2" ;;
results) results_road "$1" "$2" ;;
printing) printing_road "$1" "$2" ;;
wordexport) wordexport_road "$1" "$2" ;;
patient) patient_road "$1" "$2" ;;
lowergut) lowergut_road "$1" "$2" ;;
diagrams) diagrams_road "$1" "$2" ;;
landmarks) landmarks_road "$1" "$2" ;;
wavecolumn) wavecolumn_road "$1" "$2" ;;
dialogvalues) dialogvalues_road "$1" "$2" ;;
depths) depths_road "$1" "$2" ;;
regions) regions_road "$1" "$2" ;;
overlays) overlays_road "$1" "$2" ;;
firstuse) firstuse_road "$1" "$2" ;;
icons) icons_road "$1" "$2" ;;
acqtools) acqtools_road "$1" "$2" ;;
zerokill) zerokill_road "$1" "$2" ;;
calwater) calwater_road "$1" "$2" ;;
calsolid) calsolid_road "$1" "$2" ;;
bluetooth) bluetooth_road "$1" "$2" ;;
decimals) decimals_road "$1" "$2" ;;
airtight) airtight_road "$1" "$2" ;;
kw24)
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    # As the guidance leads: 置零 and 校准 with the catheter outside; then the catheter in (the
    # first mark, 深呼吸, asks for its depth), 静息压 once it has rested there a while, and 湿咽
    # just before the UES relaxes: the patient, still since the calibration's last box, swallows
    # 35 s after it.
    prepare=guided_preparation mark_times='3 16 33'
    record 液态-食管测压 KW24 "esofiles/P0001-10002*.heso" 深呼吸 静息压 湿咽
    prepare=
    open_recorded 10002 recorded-$road sphincters_diagnosed
    recorded_markers 10002
    landmark_glance 液态-食管测压 KW24
    ;;
ka8)
    # The smallest screen, where the anorectal diagram is narrowest; then a large one.
    x_start 1024 768 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    # Two minutes in the live window before a short recording, which is too short to save, and
    # the recording after it in the same window.
    long_wait=120
    record 液态-肛直肠测压 KA8 "anofiles/P0001-10002*.hano" 静息压 '提  肛' '放  松'
    long_wait=
    open_recorded 10002 recorded-$road
    x_stop
    x_start 1600 1000 "$1" "$2" "$work/uimap.txt"
    landmark_glance 液态-肛直肠测压 KA8
    ;;
solid36)
    # The smallest screen the window is laid out for.
    x_start 1024 768 "$1" "$2" "$work/uimap.txt"
    mkdir -p "$shots"
    record 固态-食管测压 KT7702-36 "esofiles/P0001-10002*.heso" 静息压 湿咽 湿咽
    open_recorded 10002 recorded-$road
    ;;
*) fail "unknown road $road" ;;
esac
echo "journey: $road passed"
