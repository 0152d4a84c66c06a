#!/bin/sh
# journey.sh ROAD WORK: builds a fresh program folder in WORK from the programs of
# $MANOMETRY_PROGRAM_DIR and drives the programs through the road's scripts.
#   analysis     the analysis program opens the demonstration study, analyses it and prints
#                both reports
#   screens      the analysis road under a real X server (xvfb-run), its screenshots kept in
#                $MANOMETRY_JOURNEY_SHOTS; skipped (status 77) without xvfb-run
#   kill         the acquisition road killed (SIGKILL) at random moments, ten times: the
#                database and every study and backup file of the folder stay readable, and
#                the next examination restores the recording up to its newest backup
#   acquisition  the acquisition program records a study on the simulated 24-channel water
#                amplifier and saves it; the study row and the file are checked
#   solid        the same on the wired 36-channel solid amplifier; then the analysis program
#                opens the recorded study, analyses it and prints both reports
#   anorectal    an anorectal study recorded on the 24-channel water amplifier, opened and
#                analysed, and its reports asked for
#   results      generated studies of known IRP, DCI, distal latency and breaks, each analysed
#                without the analysis marks shown: both reports give their values, the class
#                of every swallow and the diagnosis
#   wavepage     real mouse input (xdotool) on an X server: the waveform page of the
#                demonstration study, a mark placed and one deleted there, 100%, and the study
#                saved by the panel; skipped (status 77) without xvfb-run, xdotool or convert
set -eu
road=$1
work=$2
bin=$MANOMETRY_PROGRAM_DIR
scripts=$MANOMETRY_JOURNEY_SCRIPTS
shots=${MANOMETRY_JOURNEY_SHOTS:-$work/out}

fail() {
    echo "journey: $*" >&2
    exit 1
}

# The program folder as the build leaves it: programs, libraries, the base database and the
# demonstration study with its patient, doctor and catheters; the arguments go to the
# generator of that study.
fresh_folder() {
    rm -rf "$work"
    mkdir -p "$work/out" "$work/runtime"
    # The programs' one-instance locks live here: other runs on the machine do not count.
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    folder=$work/program
    mkdir -p "$folder/Qorfd/esofiles"
    for f in Tarnisquesys Velcora Folvane.so Sondrel.so Imbrelot.so Ostrelia.so; do
        cp -l "$bin/$f" "$folder/$f" 2>/dev/null || cp "$bin/$f" "$folder/$f"
    done
    "$bin/makedb" "$folder" >/dev/null
    "$bin/studygen" "$folder/Qorfd/esofiles/DemoP0001.heso" --channels 24 --rest-mark "$@" >/dev/null
    "$bin/demodata" "$folder" DemoP0001.heso >/dev/null
}

# The demonstration patient's anorectal and colonic studies, as the build puts them into the
# demonstration folder behind the oesophageal one.
lower_gut_studies() {
    mkdir -p "$folder/Qorfd/anofiles" "$folder/Qorfd/colfiles"
    "$bin/studygen" "$folder/Qorfd/anofiles/DemoP0001.hano" --channels 8 >/dev/null
    "$bin/studygen" "$folder/Qorfd/colfiles/DemoP0001.hcol" --channels 20 >/dev/null
    "$bin/demodata" "$folder" DemoP0001.hano 液态-肛直肠测压 >/dev/null
    "$bin/demodata" "$folder" DemoP0001.hcol 固态-结肠测压 >/dev/null
}

# The examination and the catheter (its row in the catheter library's choice) of a recording.
exam=液态-食管测压
catheter=1
sensors=24

# script NAME: the road's copy of the script, its placeholders filled in.
script() {
    sed -e "s|@OUT@|$work/out|g" -e "s|@PROGRAM@|$folder|g" -e "s|@SHOTS@|$shots|g" \
        -e "s|@EXAM@|$exam|g" -e "s|@CATHETER@|$catheter|g" -e "s|@STUDYROW@|${studyrow:-0}|g" "$scripts/$1" >"$work/$1"
}

# run PROGRAM SCRIPT: runs the program with the script.
run() {
    script "$2"
    status=0
    MANOMETRY_USB=sim MANOMETRY_UI_SCRIPT=$work/$2 "$folder/$1" >"$work/$1.log" 2>&1 || status=$?
    if [ "$status" != 0 ]; then
        cat "$work/$1.log" >&2
        fail "$1 with $2 ended with status $status"
    fi
}

# contains FILE TEXT...: each text occurs in the file.
contains() {
    file=$1
    shift
    for text in "$@"; do
        grep -qF -- "$text" "$file" || fail "$file lacks \"$text\""
    done
}

# doc_text DOC TXT: the text of a Word document, through LibreOffice when it is installed, on
# an office profile of the road's own. The profile is made by a first start of its own, which
# may start the office twice; each conversion waits until no office runs on the profile, and
# one that fails while the machine is busy is tried again.
doc_text() {
    office=$(command -v soffice || command -v libreoffice || true)
    [ -n "$office" ] || return 1
    profile=$work/office
    mkdir -p "$work/home"
    if [ ! -s "$profile/user/registrymodifications.xcu" ]; then
        office_idle "$profile"
        HOME=$work/home "$office" "-env:UserInstallation=file://$profile" --headless --invisible --nologo --norestore \
            --nolockcheck --terminate_after_init >"$work/out/office-profile.log" 2>&1 || true
    fi
    tries=0
    rm -f "$2"
    : >"$work/out/doc_text.log"
    while :; do
        office_idle "$profile"
        status=0
        HOME=$work/home "$office" "-env:UserInstallation=file://$profile" --headless --invisible --nologo --norestore \
            --nolockcheck --convert-to "txt:Text (encoded):UTF8" --outdir "$(dirname "$2")" "$1" \
            >>"$work/out/doc_text.log" 2>&1 || status=$?
        [ "$status" != 0 ] || [ ! -s "$2" ] || return 0
        tries=$((tries + 1))
        [ "$tries" -lt 3 ] ||
            fail "LibreOffice cannot read $1 (status $status): $(tail -n 5 "$work/out/doc_text.log")"
    done
}

# office_idle PROFILE: waits (a minute at most) until no office runs on the profile.
office_idle() {
    tries=0
    # (the bracket keeps the pattern from finding this grep's own command line)
    while grep -lsa "[U]serInstallation=file://$1" /proc/[0-9]*/cmdline >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 600 ] || fail "an office still runs on $1"
        sleep 0.1
    done
}

analysis_road() {
    run Velcora analysis.script
    out=$work/out
    [ -s "$out/result.pdf" ] || fail "the result report was not printed"
    if command -v pdftotext >/dev/null; then
        pdftotext -layout "$out/result.pdf" "$out/result.txt"
        # The landmarks and rest pressures of the study as the generator built it.
        contains "$out/result.txt" "LES上缘" "33.5 cm" "36.5 cm" "UES上缘" "16.5 cm" "平均计算10 吞咽" \
            "吞咽 10 [Wet Swallow 5ml]" "25.0 mmHg"
        irp=$(sed -n 's/^残余压  *\([0-9.-]*\) .*/\1/p' "$out/result.txt" | head -n 1)
        near "$irp" 10 0.5 || fail "the result report's residual pressure is $irp"
    fi
    [ -s "$out/picture.doc" ] || fail "the picture report was not exported"
    if doc_text "$out/picture.doc" "$out/picture.txt"; then
        contains "$out/picture.txt" "患者编号：P0001" "姓名：测试患者" "Rest Pressure(静息压)" "总体诊断参数" \
            "诊断结果：" "10#" "食管动力正常"
        # The generator's IRP of 10 mmHg; every swallow a peristaltic one with a DCI in the normal range.
        near "$(after "$out/picture.txt" "残余压mmHg")" 10 0.5 || fail "the picture report's IRP is wrong"
        dci=$(after "$out/picture.txt" "DCI(远段收缩积分)mmHg·cm·s")
        awk -v v="$dci" 'BEGIN { exit !(v >= 450 && v <= 8000) }' || fail "the picture report's DCI is $dci"
        [ "$(grep -c '^蠕动收缩$' "$out/picture.txt")" = 10 ] || fail "not every swallow is peristaltic"
        # The generator's distal latency of 6.5 s, overall and (to a tenth) for each swallow.
        near "$(after "$out/picture.txt" "DL(远段潜伏时间)s")" 6.5 0.1 || fail "the picture report's distal latency is wrong"
        every "$out/picture.txt" "DL(S)" 6.5 0.15
    fi
}

# after FILE LINE: the line that follows the first line equal to LINE.
after() {
    grep -Fx -A1 -- "$2" "$1" | sed -n 2p
}

# near VALUE EXPECTED TOLERANCE: the number lies within the tolerance of the expected one.
near() {
    awk -v v="$1" -v e="$2" -v t="$3" 'BEGIN { d = v - e; if (d < 0) d = -d; exit !(v != "" && d <= t) }'
}

# value FILE KEY: the value of a "key: value" line.
value() {
    sed -n "s/^$2: //p" "$1" | head -n 1
}

# record SCRIPT FILES MARKS: the acquisition program records study 10002 with the script; its
# file (FILES the folder's pattern of it) loads and holds the patient, the exam, the sensors
# and the number of marks, and its study row names patient, exam and doctor. Its dump goes to
# recorded.txt.
record() {
    run Tarnisquesys "$1"
    out=$work/out
    set -- "$@" "$folder"/Qorfd/$2
    [ -f "$4" ] || fail "the recording was not saved as study 10002"
    "$bin/studydump" "$4" >"$out/recorded.txt"
    [ "$(value "$out/recorded.txt" result)" = 1 ] || fail "the saved study does not load: $(value "$out/recorded.txt" message)"
    contains "$out/recorded.txt" "patient_id: P0001" "perfusion: ${exam%%-*}" "pressure_sensors: $sensors" \
        "test_type: ${exam#*-}" "marks: $3"
    if command -v sqlite3 >/dev/null; then
        row=$(sqlite3 "$folder/Data/ZI.did" "SELECT 病人编号, 操作类型, 医生 FROM Study WHERE 操作编号 = 10002")
        [ "$row" = "P0001|$exam|演示医生" ] || fail "the study row is \"$row\""
        [ "$(sqlite3 "$folder/Data/ZI.did" "PRAGMA integrity_check")" = ok ] || fail "the database is damaged"
    fi
}

acquisition_road() {
    record acquisition.script "esofiles/P0001-10002*.heso" 11
    [ "$(grep -c '^mark\.[0-9]*: [0-9]* Wet Swallow 5ml$' "$out/recorded.txt")" = 10 ] || fail "the swallows were not marked"
    # Twenty samples a second over the 30 s of rest and the ten swallows' 300 s.
    count=$(value "$out/recorded.txt" sample_count)
    [ "$count" -ge 6500 ] && [ "$count" -le 6700 ] || fail "the study holds $count samples"
}

# swallow_row TEXT LABEL: the ten values of the row of the picture report's per-swallow table
# (after its "10#" heading) that the label and the reference value begin, one a line.
swallow_row() {
    grep -v '^$' "$1" | sed -n '/^10#$/,$p' | grep -Fx -m 1 -A11 -- "$2" | sed -n '3,12p'
}

# every FILE LABEL EXPECTED TOLERANCE: each of the ten swallows' values lies near the expected.
every() {
    values=$(swallow_row "$1" "$2")
    [ "$(echo "$values" | wc -l)" = 10 ] || fail "the picture report lacks the ten values of $2"
    for v in $values; do
        near "$v" "$3" "$4" || fail "a swallow's $2 is $v, not $3"
    done
}

# The study just recorded on the simulator, opened from the patient's study list (below the
# demonstration study) and analysed: the reports hold what the simulator's swallows were built
# with (its rest pressures, an IRP of 10 mmHg, a distal latency of 6.5 s).
recorded_road() {
    studyrow=1
    run Velcora recorded.script
    out=$work/out
    [ -s "$out/result.pdf" ] || fail "the result report of the recorded study was not printed"
    if command -v pdftotext >/dev/null; then
        pdftotext -layout "$out/result.pdf" "$out/result.txt"
        contains "$out/result.txt" "LES上缘" "PIP位置" "57.0 cm" "平均计算10 吞咽" "吞咽 10 [Wet Swallow 5ml] - 传导收缩"
        irp=$(sed -n 's/^残余压  *\([0-9.-]*\) .*/\1/p' "$out/result.txt" | head -n 1)
        near "$irp" 10 0.5 || fail "the result report's residual pressure is $irp"
    fi
    [ -s "$out/picture.doc" ] || fail "the picture report of the recorded study was not exported"
    if doc_text "$out/picture.doc" "$out/picture.txt"; then
        contains "$out/picture.txt" "患者编号：P0001" "诊断结果：" "食管动力正常"
        [ "$(grep -c '^蠕动收缩$' "$out/picture.txt")" = 10 ] || fail "not every recorded swallow is peristaltic"
        near "$(after "$out/picture.txt" "残余压mmHg")" 10 0.5 || fail "the picture report's IRP is wrong"
        near "$(after "$out/picture.txt" "静息压mmHg")" 25 0.5 || fail "the picture report's LES rest pressure is wrong"
        near "$(after "$out/picture.txt" "DL(远段潜伏时间)s")" 6.5 0.1 || fail "the picture report's distal latency is wrong"
        every "$out/picture.txt" "残余压mmHg" 10 0.5
        # Each swallow's latency to a tenth of a second: the engine's 0.1 s and the rounding.
        every "$out/picture.txt" "DL(S)" 6.5 0.15
        # The DCI of the 2014 rule: the pressures over the 20 mmHg isobar from the transition
        # zone (38.4 cm, as the script places it) to the LES lower edge (58.5 cm), in the
        # swallow's window from its mark 9 s on (the wave duration of the analysis settings).
        # The recording's sensors lie 1 cm apart from 25 cm; simdci integrates the simulator's
        # swallow over that region and window. Each swallow, and their mean, within 1 %.
        dci=$("$bin/simdci" 36 25 38.4 58.5 0 180)
        tolerance=$(awk -v v="$dci" 'BEGIN { print v * 0.01 }')
        near "$(after "$out/picture.txt" "DCI(远段收缩积分)mmHg·cm·s")" "$dci" "$tolerance" ||
            fail "the picture report's DCI is not the simulator's $dci"
        every "$out/picture.txt" "DCI(mmHg*cm*s)" "$dci" "$tolerance"
    fi
}

# The studies of the results road, one a line: name; generator options; the diagnosis (2014
# rules, limits IRP 15 mmHg and distal latency 4.5 s); the picture report's class of every
# swallow and the result report's word for it; IRP (mmHg), DCI (mmHg·s·cm, from the transition
# zone to the LES as the script's DCI option measures it; "<450" for waves too weak to fit a
# DCI to), distal latency (s; 0 where none is measured, "-" where the waves stay below the 30
# mmHg front that measures it).
results_table() {
    cat <<'TABLE'
normal;--irp 10 --dci 1500 --dl 6.5;食管动力正常;蠕动收缩;传导;10;1500;6.5
irp-below-limit;--irp 14 --dci 1500 --dl 6.5;食管动力正常;蠕动收缩;传导;14;1500;6.5
egj-outflow;--irp 16 --dci 1500 --dl 6.5;EGJ出口梗阻;蠕动收缩;传导;16;1500;6.5
achalasia-1;--irp 25 --dci 0;贲门失迟缓症Ⅰ型;无效蠕动;消失;25;<450;0
absent;--irp 10 --dci 0;无效食管动力(IEM);无效蠕动;消失;10;<450;0
weak;--irp 10 --dci 400 --dl 6.5;无效食管动力(IEM);无效蠕动;消失;10;400;0
dci-above-weak;--irp 10 --dci 520 --dl 6.5;食管动力正常;蠕动收缩;传导;10;520;-
dci-below-8000;--irp 10 --dci 7600 --dl 6.5;食管动力正常;蠕动收缩;传导;10;7600;6.5
hypercontractile;--irp 10 --dci 9000 --dl 6.5;高收缩(Jackhammer食管);蠕动收缩;传导;10;9000;6.5
premature;--irp 10 --dci 1500 --dl 4.4;远端食管痉挛(DES);蠕动收缩;传导;10;1500;4.4
dl-above-limit;--irp 10 --dci 1500 --dl 4.7;食管动力正常;蠕动收缩;传导;10;1500;4.7
fragmented;--irp 10 --dci 1500 --dl 6.5 --break 6;间断收缩;大缺损;脱落;10;1500;6.5
small-break;--irp 10 --dci 1500 --dl 6.5 --break 3;食管动力正常;小缺损;中断;10;1500;6.5
TABLE
}

# Each study of the table in a program folder of its own, one run of the analysis program.
results_road() {
    base=$work
    results_table >"$base/table.txt"
    while IFS=';' read -r name options diagnosis class word irp dci dl; do
        work=$base/$name
        # shellcheck disable=SC2086
        fresh_folder $options
        run Velcora results.script
        out=$work/out
        [ -s "$out/result.pdf" ] || fail "$name: the result report was not printed"
        if command -v pdftotext >/dev/null; then
            pdftotext -layout "$out/result.pdf" "$out/result.txt"
            [ "$(grep -c "\[Wet Swallow 5ml\] - ${word}收缩" "$out/result.txt")" = 10 ] ||
                fail "$name: the result report does not give every swallow as ${word}收缩"
            value=$(sed -n 's/^残余压  *\([0-9.-]*\) .*/\1/p' "$out/result.txt" | head -n 1)
            near "$value" "$irp" 0.5 || fail "$name: the result report's residual pressure is $value, not $irp"
            # The averaged amplitudes of the body channels are there, with their values.
            grep -q "^波幅峰值  *[0-9]" "$out/result.txt" || fail "$name: the result report has no amplitudes"
        fi
        [ -s "$out/picture.doc" ] || fail "$name: the picture report was not exported"
        doc_text "$out/picture.doc" "$out/picture.txt" || continue
        contains "$out/picture.txt" "诊断结果：" "$diagnosis"
        [ "$(grep -c "^$class\$" "$out/picture.txt")" = 10 ] || fail "$name: not every swallow is $class"
        near "$(after "$out/picture.txt" "残余压mmHg")" "$irp" 0.5 || fail "$name: the picture report's IRP is wrong"
        value=$(after "$out/picture.txt" "DCI(远段收缩积分)mmHg·cm·s")
        if [ "$dci" = "<450" ]; then
            awk -v v="$value" 'BEGIN { exit !(v != "" && v < 450) }' || fail "$name: the picture report's DCI is $value"
        else
            near "$value" "$dci" "$(awk -v v="$dci" 'BEGIN { print v * 0.02 + 5 }')" ||
                fail "$name: the picture report's DCI is $value, not $dci"
        fi
        [ "$dl" != - ] || continue
        value=$(after "$out/picture.txt" "DL(远段潜伏时间)s")
        near "$value" "$dl" 0.1 || fail "$name: the picture report's distal latency is $value, not $dl"
        [ "$dl" = 0 ] || every "$out/picture.txt" "DL(S)" "$dl" 0.15
    done <"$base/table.txt"
}

# The anorectal road: a study recorded with the 24-channel water-perfused anorectal catheter,
# opened and analysed by the analysis program, with its reports.
anorectal_road() {
    exam=液态-肛直肠测压
    record anorectal.script "anofiles/P0001-10002*.hano" 7
    for kind in "Rest Pressure" Contraction Defecation Relax; do
        grep -q "^mark\.[0-9]*: [0-9]* $kind\$" "$out/recorded.txt" || fail "the study lacks its $kind mark"
    done
    run Velcora anorectal-report.script
    # Both anorectal reports are outside libraries that the program folder lacks: the commands
    # reach them and say so; the picture report is the one of the report mode chosen when the
    # window opened (模式二, the built-in ranges).
    contains "$work/Velcora.log" "肛直肠分析结果报告DLL文件(Dunmoral.dll)丢失，请联系管理员！" \
        "肛直肠报告DLL文件(Corbelin.dll)丢失，请联系管理员！"
}

# The analysis road again on a display of an X server of its own.
screens_road() {
    command -v xvfb-run >/dev/null || { echo "journey: xvfb-run is not installed, skipped"; exit 77; }
    mkdir -p "$shots"
    rm -f "$shots/main-window.png" "$shots/topography-window.png"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" analysis "$work" ||
        fail "the analysis road fails on an X server"
    for f in main-window topography-window; do
        [ -s "$shots/$f.png" ] || fail "no screenshot $f.png"
    done
}

# Every study file and backup of the folder loads, and the database is sound.
check_folder_readable() {
    for f in "$folder"/Qorfd/*.heso "$folder"/Qorfd/esofiles/*.heso; do
        [ -f "$f" ] || continue
        "$bin/studydump" "$f" >"$work/out/dump.txt" 2>&1
        [ "$(value "$work/out/dump.txt" result)" = 1 ] || fail "$1: $f does not load: $(value "$work/out/dump.txt" message)"
    done
    if command -v sqlite3 >/dev/null; then
        [ "$(sqlite3 "$folder/Data/ZI.did" "PRAGMA integrity_check")" = ok ] || fail "$1: the database is damaged"
    fi
}

# A recording killed after a backup and before its save is restored, on the next examination,
# up to that backup, and can be saved.
check_recovery() {
    set -- "$1" "$folder"/Qorfd/esofiles/P0001-10002*.heso
    [ ! -f "$2" ] || return 0
    newest=$(ls -t "$folder"/Qorfd/tempfile*.heso 2>/dev/null | head -n 1)
    [ -n "$newest" ] || return 0
    "$bin/studydump" "$newest" >"$work/out/backup.txt"
    run Tarnisquesys restart.script
    set -- "$1" "$folder"/Qorfd/esofiles/P0001-10002*.heso
    [ -f "$2" ] || fail "$1: the restored recording was not saved"
    "$bin/studydump" "$2" >"$work/out/restored.txt"
    [ "$(value "$work/out/restored.txt" result)" = 1 ] || fail "$1: the restored recording does not load"
    [ "$(value "$work/out/restored.txt" sample_count)" -ge "$(value "$work/out/backup.txt" sample_count)" ] ||
        fail "$1: the restored recording lost samples of its backup"
    [ "$(value "$work/out/restored.txt" marks)" -ge "$(value "$work/out/backup.txt" marks)" ] ||
        fail "$1: the restored recording lost marks of its backup"
    check_folder_readable "$1 after the restart"
}

kill_road() {
    base=$work
    for trial in 1 2 3 4 5 6 7 8 9 10; do
        work=$base/trial$trial
        fresh_folder
        script acquisition.script
        MANOMETRY_USB=sim MANOMETRY_UI_SCRIPT=$work/acquisition.script "$folder/Tarnisquesys" >"$work/log" 2>&1 &
        pid=$!
        # A moment between 1 and 4 s of the run, which lasts some 4 s of real time.
        sleep "$(awk -v seed="$$$trial" 'BEGIN { srand(seed); printf "%.2f", 1.0 + 3.0 * rand() }')"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        check_folder_readable "trial $trial"
        check_recovery "trial $trial"
    done
}

# xjourney.sh takes the functions above and runs its own roads.
[ -z "${JOURNEY_FUNCTIONS_ONLY:-}" ] || return 0
if [ "$road" = kill ]; then
    kill_road
    echo "journey: $road passed"
    exit 0
fi
# The waveform page by real clicks (wavepage.sh); the saved study keeps the mark that stayed.
wavepage_road() {
    for tool in xvfb-run xdotool xwd convert; do
        command -v $tool >/dev/null || { echo "journey: $tool is not installed, skipped"; exit 77; }
    done
    fresh_folder
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" sh "$scripts/wavepage.sh" "$folder" "$work/out" ||
        fail "the waveform page by real clicks fails"
    "$bin/studydump" "$folder/AnalysisDataFiles/heso/DemoP0001.heso" >"$work/out/saved.txt"
    [ "$(value "$work/out/saved.txt" result)" = 1 ] || fail "the saved study does not load"
    [ "$(value "$work/out/saved.txt" marks)" = 12 ] || fail "the saved study holds $(value "$work/out/saved.txt" marks) marks, not 12"
    [ "$(grep -c "^mark\.[0-9]*: [0-9]* Dry Swallow$" "$work/out/saved.txt")" = 1 ] || fail "the saved study lacks the placed mark or kept the deleted one"
}

if [ "$road" = wavepage ]; then
    wavepage_road
    echo "journey: $road passed"
    exit 0
fi
if [ "$road" = screens ]; then
    screens_road
    echo "journey: $road passed"
    exit 0
fi
if [ "$road" = results ]; then
    mkdir -p "$work"
    results_road
    echo "journey: $road passed"
    exit 0
fi
fresh_folder
case $road in
analysis) analysis_road ;;
acquisition) acquisition_road ;;
anorectal) anorectal_road ;;
solid)
    exam=固态-食管测压 catheter=0 sensors=36 acquisition_road
    recorded_road
    ;;
*) fail "unknown road $road" ;;
esac
echo "journey: $road passed"
