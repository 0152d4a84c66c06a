#!/bin/sh
# walk.sh PROGRAM WIDTH HEIGHT WORK: runs the walk test of the program ($1_walk_tests in the
# test folder) on an Xvfb of WIDTH x HEIGHT, on a fresh program folder in WORK made as the
# build makes the demonstration folder: programs' libraries, database, the demonstration
# study with its patient, and the settings of a configured installation.
# Skipped (status 77) without Xvfb or xdotool.
set -eu
program=$1
width=$2
height=$3
work=$4
bin=$MANOMETRY_PROGRAM_DIR
here=$(dirname "$0")

fail() {
    echo "walk: $*" >&2
    exit 1
}

. "$here/../journey/xinput.sh"

rm -rf "$work"
mkdir -p "$work/runtime" "$work/program/Qorfd/esofiles"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
folder=$work/program
for f in Folvane.so Sondrel.so Imbrelot.so Ostrelia.so; do
    cp "$bin/$f" "$folder/$f"
done
"$bin/makedb" "$folder" >/dev/null
"$bin/studygen" "$folder/Qorfd/esofiles/DemoP0001.heso" --channels 24 --rest-mark >/dev/null
"$bin/demodata" "$folder" DemoP0001.heso >/dev/null
QT_QPA_PLATFORM=offscreen "$bin/demosettings" "$folder" >/dev/null || fail "demosettings failed"

x_start "$width" "$height" ${MANOMETRY_X_DISPLAYS:-60 69}
unset MANOMETRY_UI_MAP
cd "$work"
MANOMETRY_WALK_FOLDER=$folder MANOMETRY_USB=sim "$MANOMETRY_TEST_DIR/${program}_walk_tests" --gtest_brief=1
