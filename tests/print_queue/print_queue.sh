#!/usr/bin/env bash
# A private print system for the tests: its own CUPS daemon with its own
# configuration, spool and socket in DIR, so that a CUPS of the machine is
# neither needed nor touched.
#
#   print_queue.sh start DIR   starts it with two queues:
#                              "WattimoPDF"  (cups-pdf, the default queue;
#                                             the PDFs land in DIR/out)
#                              "Abweisend"   (refuses every job)
#   print_queue.sh stop DIR    stops it and removes DIR
#
# The filters and cups-pdf run as the daemon's user "lp", who must reach the
# spool through every folder above it. A clone under a private home (root's
# is 0700) or a private temporary folder would not let them: the job then
# fails in its first filter and cups-pdf still delivers an empty page. The
# print system therefore lives in a folder of its own under /tmp, and DIR is
# a link to it.
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock. cups-pdf reads its
# settings from /etc/cups only; the daemon therefore runs in a mount
# namespace of its own in which DIR/etc stands at /etc/cups.
set -euo pipefail

action=${1:?start or stop}
link=${2:?folder of the print system}
dir=

stop() {
  if [[ -L "$link" ]]; then
    dir=$(readlink "$link")
  elif [[ -d "$link" ]]; then
    dir=$link # left by an older run
  else
    return 0
  fi
  if [[ -f "$dir/cupsd.pid" ]]; then
    local pid
    pid=$(cat "$dir/cupsd.pid")
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
  fi
  rm -rf "$dir"
  rm -f "$link"
}

start() {
  # Clients reach the socket through the link.
  if [[ ${#link} -gt 90 ]]; then
    echo "print_queue.sh: $link is too long a path for a socket" >&2
    exit 1
  fi
  stop
  mkdir -p "$(dirname "$link")"
  dir=$(mktemp -d /tmp/wattimo-print.XXXXXX)
  ln -s "$dir" "$link"
  mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state/certs,log,out,cups-pdf-spool}
  chmod 755 "$dir" "$dir"/*
  # Filters run as the daemon's user; the spool must be theirs to read.
  chmod 1777 "$dir/spool/tmp" "$dir/cups-pdf-spool"

  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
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

  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice No
Sandboxing Relaxed
CONF

  cat >"$dir/etc/cups-pdf.conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Spool $dir/cups-pdf-spool
Log $dir/log
Grp root
UserUMask 0022
CONF

  # The daemon in the foreground of a process of its own, in its own mount
  # namespace; its output goes to the log so that nobody waits for it.
  setsid unshare --mount --propagation private sh -c \
    'mount --bind "$1/etc" /etc/cups && exec cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
    sh "$dir" >"$dir/log/cupsd.out" 2>&1 </dev/null &
  echo $! >"$dir/cupsd.pid"

  export CUPS_SERVER="$dir/cups.sock"
  # lpstat -r exits with 0 either way; its text tells.
  running() { [[ "$(lpstat -r 2>/dev/null)" == "scheduler is running" ]]; }
  for _ in $(seq 100); do
    running && break
    sleep 0.1
  done
  if ! running; then
    echo "print_queue.sh: the print system did not start" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    exit 1
  fi

  # cups-pdf takes PostScript. Of the converters from the PDF that Qt sends,
  # pdftocairo keeps the text readable in the resulting PDF; the default one
  # (Ghostscript) turns Qt's embedded font subsets into glyphs without text.
  lpadmin -p WattimoPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd \
    -o pdftops-renderer-default=pdftocairo
  lpadmin -d WattimoPDF
  lpadmin -p Abweisend -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  cupsreject Abweisend
  lpstat -p -d
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
