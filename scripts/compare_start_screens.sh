#!/usr/bin/env bash
# Compares the start of two builds as a person sees it, on a virtual X server
# with openbox (the start-up benchmark's session): the splash over the main
# window, the main window once the splash has gone, and the question about a
# year that a crash left behind, with the splash and after it.
#   scripts/compare_start_screens.sh OLD_WATTIMO NEW_WATTIMO SCREEN_PROBE
# SCREEN_PROBE is the test build's tests/screen_probe. Every picture is taken
# once the screen has settled (two screenshots in a row alike). Exits non-zero
# when a picture differs; WATTIMO_KEEP_SHOTS=FOLDER keeps the pictures there.
set -euo pipefail
old=$1
new=$2
probe=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../bench/startup/session.sh"
sample=$here/../tests/e2e/zwei_monate.kwh

shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() { ! shown "$1"; }
wait_for() {  # wait_for COMMAND...: until it holds, 30 s at most
  local end=$((SECONDS + 30))
  until "$@"; do
    ((SECONDS < end)) || { echo "timed out: $*" >&2; return 1; }
    sleep 0.02
  done
}
settled_shot() {  # settled_shot OUT.png
  "$probe" "$1" >/dev/null
  local end=$((SECONDS + 30))
  while "$probe" "$work/again.png" >/dev/null && ! cmp -s "$1" "$work/again.png"; do
    ((SECONDS < end)) || { echo "the screen did not settle" >&2; return 1; }
    mv "$work/again.png" "$1"
  done
}
leave_copy() {  # a recovery copy of a process that is gone, of the sample year
  mkdir -p "$XDG_STATE_HOME/wattimo"
  python3 - "$XDG_STATE_HOME/wattimo/999999.recovery" "$sample" <<'PY'
import struct, sys
year = open(sys.argv[2], 'rb').read()
open(sys.argv[1], 'wb').write(b'WattimoRecovery\n' + struct.pack('<I', 0)
                              + struct.pack('<Q', len(year)) + year)
PY
  touch -d '2026-12-01 10:15' "$XDG_STATE_HOME/wattimo/999999.recovery"
}

shoot() {  # shoot WATTIMO FOLDER
  local program=$1 out=$2 pid
  mkdir -p "$out"
  rm -rf "$HOME" && mkdir -p "$HOME/.local/share"
  export XDG_STATE_HOME=$HOME/.local/state
  # The first start makes the data folders; the pictures are of a later one.
  "$program" & pid=$!
  wait_for shown " - Wattimo" && wait_for gone "Startbild"
  kill "$pid" && wait "$pid" || true
  "$program" & pid=$!
  wait_for shown "Startbild" && wait_for shown " - Wattimo"
  settled_shot "$out/splash.png"
  wait_for gone "Startbild"
  settled_shot "$out/window.png"
  kill "$pid" && wait "$pid" || true
  leave_copy
  "$program" & pid=$!
  wait_for shown "Wiederherstellung"
  settled_shot "$out/question.png"
  wait_for gone "Startbild"
  settled_shot "$out/question-alone.png"
  kill "$pid" && wait "$pid" || true
}

shots=${WATTIMO_KEEP_SHOTS:-$work/shots}
shoot "$old" "$shots/before"
shoot "$new" "$shots/after"
status=0
for picture in "$shots"/before/*.png; do
  name=$(basename "$picture")
  if cmp -s "$picture" "$shots/after/$name"; then
    echo "same: $name"
  else
    echo "differs: $name"
    status=1
  fi
done
exit $status
