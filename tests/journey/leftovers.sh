#!/bin/sh
# leftovers.sh: runs after every other test of the build. No process that a test started is
# still running: none whose environment names this build's program folder (and the display
# base of this run, so that a run beside it on other displays is not counted). What is still
# there after a grace of half a minute (an office ending after its program) is named, ended,
# and fails the check.
set -eu
bin=$MANOMETRY_PROGRAM_DIR
base=${MANOMETRY_X_DISPLAY_BASE:-}
self=$$

# ppid PID: the parent of the process (its name in the stat line may hold spaces).
ppid() {
    read -r line <"/proc/$1/stat" 2>/dev/null || return 1
    set -- ${line##*) }
    echo "$2"
}

# This check's own line of ancestors, and the shells it forks, are not counted.
ancestors=
pid=$self
while [ "$pid" -gt 1 ] 2>/dev/null; do
    pid=$(ppid "$pid") || break
    ancestors="$ancestors $pid"
done

forked_here() {
    up=$1
    while [ "$up" -gt 1 ] 2>/dev/null; do
        [ "$up" != "$self" ] || return 0
        up=$(ppid "$up") || return 1
    done
    return 1
}

running() {
    kill -0 "$1" 2>/dev/null
}

leftovers() {
    found=
    for environ in $(grep -lsxzF "MANOMETRY_PROGRAM_DIR=$bin" /proc/[0-9]*/environ); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        case " $self $ancestors " in *" $pid "*) continue ;; esac
        running "$pid" || continue
        ! forked_here "$pid" || continue
        theirs=$(tr '\0' '\n' <"$environ" 2>/dev/null | sed -n 's/^MANOMETRY_X_DISPLAY_BASE=//p')
        [ "$theirs" = "$base" ] && running "$pid" || continue
        found="$found $pid"
    done
    [ -n "$found" ]
}

# until_gone SECONDS: the processes found are gone within the time.
until_gone() {
    tries=0
    while leftovers; do
        tries=$((tries + 1))
        [ "$tries" -lt $(($1 * 10)) ] || return 1
        sleep 0.1
    done
}

until_gone 30 && { echo "leftovers: no process of the suite is running"; exit 0; }
for pid in $found; do
    echo "leftovers: still running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
    kill "$pid" 2>/dev/null || true
done
until_gone 5 || for pid in $found; do
    kill -KILL "$pid" 2>/dev/null || true
done
exit 1
