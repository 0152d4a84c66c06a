#!/bin/sh
# xrun.sh PROGRAM [ARGUMENTS]: runs a test program on an Xvfb of its own; skipped (status 77)
# without Xvfb or xdotool.
set -eu
. "$(dirname "$0")/../../../tests/journey/xinput.sh"
x_start 1024 768 ${MANOMETRY_X_DISPLAYS:-80 89}
unset MANOMETRY_UI_MAP
"$@"
