#!/bin/sh
# private-cups.sh start DIR PRINTER OUTPUT: a CUPS scheduler of its own, listening on the socket
# DIR/cups.sock (clients find it through CUPS_SERVER), with one PDF printer whose jobs are
# written to the file OUTPUT. private-cups.sh stop DIR ends it and waits for its end. Status 77
# without CUPS.
set -eu
dir=$2
case $1 in
start)
    [ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null || exit 77
    printer=$3
    output=$4
    rm -rf "$dir"
    mkdir -p "$dir/root" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$(dirname "$output")"
    # The scheduler runs its jobs as an unprivileged user when started by root.
    chmod 755 "$dir"
    chmod 1777 "$(dirname "$output")"
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice Yes
CONF
    /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/pid"
    tries=0
    until [ -S "$dir/cups.sock" ] && CUPS_SERVER=$dir/cups.sock lpstat -r >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
    CUPS_SERVER=$dir/cups.sock lpadmin -p "$printer" -E -v "file://$output" \
        -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>/dev/null
    ;;
stop)
    [ -f "$dir/pid" ] || exit 0
    pid=$(cat "$dir/pid")
    kill "$pid" 2>/dev/null || true
    # Ended, so that its folders can go.
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ "$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c1)" != Z ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    rm -f "$dir/pid"
    ;;
esac
