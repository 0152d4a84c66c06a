#!/bin/sh
# printing.sh WORK: the analysis program on an X server of its own, driven by real mouse and
# keyboard input (xdotool): the demonstration study is opened from the patient's study list
# and analysed, its result report is printed through the print dialog, where the PDF file is
# chosen and named by clicks and typing, and the PDF then holds the report's values. A CUPS
# printer of the test's own is on the machine meanwhile, so the dialog lists it beside the PDF
# file. Skipped (status 77) without xvfb-run, xdotool or pdftotext. Screenshots of each step
# go to $MANOMETRY_JOURNEY_SHOTS (default WORK/out).
set -eu
work=$1
bin=$MANOMETRY_PROGRAM_DIR
shots=${MANOMETRY_JOURNEY_SHOTS:-$work/out}

fail() {
    echo "printing: $*" >&2
    [ -n "${velcora:-}" ] && kill "$velcora" 2>/dev/null
    [ -f "$work/Velcora.log" ] && cat "$work/Velcora.log" >&2
    exit 1
}

for tool in xvfb-run xdotool pdftotext xwd convert; do
    command -v $tool >/dev/null || { echo "printing: $tool is not installed, skipped"; exit 77; }
done
# The display of its own: the first free one from :50.
if [ -z "${PRINTING_ON_X:-}" ]; then
    PRINTING_ON_X=1 exec xvfb-run -a -n 50 -s "-screen 0 1600x1000x24" sh "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb

# The program folder as the build leaves it, with the demonstration study.
rm -rf "$work"
mkdir -p "$work/out" "$work/runtime" "$shots"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
folder=$work/program
mkdir -p "$folder/Qorfd/esofiles"
for f in Velcora Folvane.so Sondrel.so Imbrelot.so Ostrelia.so; do
    cp -l "$bin/$f" "$folder/$f" 2>/dev/null || cp "$bin/$f" "$folder/$f"
done
"$bin/makedb" "$folder" >/dev/null
"$bin/studygen" "$folder/Qorfd/esofiles/DemoP0001.heso" --channels 24 --rest-mark >/dev/null
"$bin/demodata" "$folder" DemoP0001.heso >/dev/null

# A printer of the machine: a CUPS scheduler of the test's own with one PDF printer.
cups=/tmp/manometry-print-$$
cups_helper=$(dirname "$0")/../../platform/ui/tests/private-cups.sh
trap 'sh "$cups_helper" stop "$cups"; rm -rf "$cups" "$cups-out"' EXIT
if sh "$cups_helper" start "$cups" 诊室打印机 "$cups-out/job.pdf"; then
    export CUPS_SERVER=$cups/cups.sock
fi

# window NAME: the id of the visible window whose name matches NAME, waited for up to 60 s.
window() {
    id=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) ||
        fail "no window \"$1\""
    [ -n "$id" ] || fail "no window \"$1\""
    echo "$id"
}

# shot WINDOW NAME: a screenshot of the window.
shot() {
    xwd -silent -id "$1" | convert xwd:- "$shots/printing-$2.png" 2>/dev/null || true
}

# click WINDOW X Y [COUNT]: the left button at (X, Y) of the window, COUNT times.
click() {
    xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click --repeat "${4:-1}" --delay 120 1
    sleep 0.5
}

# keys WINDOW KEY...: keys typed into the window, one after another.
keys() {
    w=$1
    shift
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 0.5
    done
}

# boxes: presses Return on each message box shown (a small window), as a user of a fresh
# program folder confirms the notices that settings are not stored yet; returns when none
# has come for two seconds.
boxes() {
    quiet=0
    while [ $quiet -lt 4 ]; do
        found=
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            if [ "$WIDTH" -lt 600 ] && [ "$HEIGHT" -lt 250 ] && [ "$WIDTH" -gt 60 ]; then
                shot "$id" "box-$id"
                keys "$id" Return
                found=1
            fi
        done
        if [ -n "$found" ]; then quiet=0; else quiet=$((quiet + 1)); sleep 0.5; fi
    done
}

# small: the id of a message box shown (a small window), waited for up to 30 s.
small() {
    for i in $(seq 60); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            [ "$WIDTH" -lt 600 ] && [ "$HEIGHT" -lt 250 ] && [ "$WIDTH" -gt 60 ] && { echo "$id"; return; }
        done
        sleep 0.5
    done
    fail "no message box"
}

# big NAME: the id of the visible window named NAME that is not a message box.
big() {
    for i in $(seq 120); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            [ "$WIDTH" -ge 600 ] && { echo "$id"; return; }
        done
        sleep 0.5
    done
    fail "no window \"$1\""
}

"$folder/Velcora" >"$work/Velcora.log" 2>&1 &
velcora=$!

boxes
# Dialog units of the templates are 6/4 pixels across and 13/8 down.
main=$(big "^Velcora")
sleep 1
shot "$main" main
# The patient's row, then a double click on the study's row.
click "$main" 250 212
click "$main" 250 540 2
boxes
topography=$(big "^高分辨率食管动力分析系统")
sleep 2
keys "$topography" alt+a a         # 分析, 自动分析
sleep 2
shot "$topography" topography
keys "$topography" alt+r r         # 检查结果, 查看分析结果: the diagram
sleep 1
keys "$topography" alt+r r         # again: the result report
report=$(window "^报告$")
sleep 2
shot "$report" report
# print_dialog: 打印 of the result report (581, 82, 82, 21 in dialog units), then the print
# dialog's id.
print_dialog() {
    click "$report" 932 150
    window "^打印$"
}

# report_text PDF: the PDF's text holds the result report's values: the landmarks and rest
# pressures and the IRP of 10 mmHg the generator built the study with.
report_text() {
    pdftotext -layout "$1" "$1.txt" || fail "$1 is no PDF"
    for text in "LES上缘" "33.5 cm" "UES上缘" "16.5 cm" "25.0 mmHg" "平均计算10 吞咽" "吞咽 10 [Wet Swallow 5ml]"; do
        grep -qF -- "$text" "$1.txt" || fail "$1 lacks \"$text\""
    done
    irp=$(sed -n 's/^残余压  *\([0-9.-]*\) .*/\1/p' "$1.txt" | head -n 1)
    [ "$irp" = 10.00 ] || fail "the printed residual pressure is \"$irp\""
}

# The machine's printer is listed and chosen first: 打印 prints there.
if [ -n "${CUPS_SERVER:-}" ]; then
    dialog=$(print_dialog)
    sleep 1
    shot "$dialog" printer
    click "$dialog" 150 162         # 打印
    for i in $(seq 100); do
        [ -s "$cups-out/job.pdf" ] && pdftotext "$cups-out/job.pdf" - 2>/dev/null | grep -q 吞咽 && break
        sleep 0.3
    done
    [ -s "$cups-out/job.pdf" ] || fail "the job sent to the CUPS printer did not come out"
    report_text "$cups-out/job.pdf"
fi

# The PDF file: chosen in the printer list, named in the output file field.
dialog=$(print_dialog)
sleep 1
click "$dialog" 180 50              # the printer list
keys "$dialog" End Return           # its last entry, 打印到文件(PDF)
click "$dialog" 165 123             # 输出文件
keys "$dialog" ctrl+a
xdotool type --delay 20 "$work/out/result.pdf"
sleep 0.5
shot "$dialog" pdf
click "$dialog" 150 162             # 打印
for i in $(seq 50); do
    [ -s "$work/out/result.pdf" ] && break
    sleep 0.2
done
[ -s "$work/out/result.pdf" ] || fail "the result report was not printed into the PDF file"
sleep 1
report_text "$work/out/result.pdf"

# Leaving: the report closes; the topography window is left by 退出, and, analysed and not
# saved, asks whether to save first; its default answer (是) saves as "保存数据" does, into the
# analysis-data folder.
keys "$report" Escape
sleep 1
keys "$topography" alt+f Up Return  # 文件, 退出
sleep 1
keys "$(small)" alt+y               # 确定要退出吗？ 是
boxes                               # 数据已修改，是否保存？ (是 by default), then 保存数据成功!
saved=$folder/AnalysisDataFiles/heso/DemoP0001.heso
[ -s "$saved" ] || fail "closing the analysed study did not save it"
"$bin/studydump" "$saved" >"$work/out/saved.txt"
grep -qx "result: 1" "$work/out/saved.txt" || fail "the saved study does not load"
cmp -s "$saved" "$folder/Qorfd/esofiles/DemoP0001.heso" && fail "the saved study is the one read"
kill "$velcora"
echo "printing: passed"
