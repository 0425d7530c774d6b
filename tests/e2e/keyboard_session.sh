#!/usr/bin/env bash
# The real program on a virtual X server, used from the keyboard as a person
# would: enter a month, save the year, quit, start again with the file.
#   keyboard_session.sh WATTIMO SCREEN_PROBE
set -euo pipefail
wattimo=$1
probe=$2

work=$(mktemp -d)
passed=0
failed=0
cleanup() {
  [[ -n "${app:-}" ]] && kill "$app" 2>/dev/null || true
  [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}

export HOME=$work/home
mkdir -p "$HOME/.local/share"
unset XDG_DATA_HOME XDG_CONFIG_HOME
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

# Waits until a window with this name exists and gives it the keyboard.
focus_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then
      xdotool windowfocus --sync "$id" 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
  echo "no window named '$1'"
  return 1
}

pixels() {  # pixels NAME RRGGBB -> count of that colour on the screen
  "$probe" "$work/$1.png" "$2" | awk '{print $2}'
}

start() {
  "$wattimo" "$@" >"$work/wattimo.log" 2>&1 &
  app=$!
}

quit() {  # through the application menu's "Beenden"
  focus_window "$1" || return 1
  xdotool key alt+f
  sleep 0.5
  xdotool key b
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then return 1; fi
  wait "$app"
}

red=ff0000
blue=0000ff

# 1. A fresh start shows the empty chart: the blue axes, no bar.
start
check "the main window opens untitled" focus_window "Unbenannt - Wattimo"
sleep 1
check "the axes are drawn" test "$(pixels start $blue)" -gt 1000
check "no bar before the first entry" test "$(pixels start $red)" -eq 0

# 2. "Zähler - Daten eingeben" from the application menu; January 100 -> 400.
xdotool key alt+f
sleep 0.5
# From "&Neu" past "Öffnen...", "Speichern", "Speichern unter...", "Drucken" and
# "Demo - Anzeige".
for _ in 1 2 3 4 5 6; do xdotool key Down; done
xdotool key Return
check "the meter reading dialog opens" focus_window "Zählerdaten eingeben..."
# A second later it asks for the price, since none is stored yet.
check "the price request comes" focus_window "Kosten pro kWH..."
xdotool key Return
focus_window "Zählerdaten eingeben..."
xdotool key Tab Tab ctrl+a
xdotool type --delay 20 "Januar"
xdotool key Tab
xdotool type --delay 20 "100"
xdotool key Tab
xdotool type --delay 20 "400"
xdotool key Tab
xdotool type --delay 20 "10"
xdotool key Tab
xdotool type --delay 20 "0,3"
xdotool key Tab space   # "Berechnen"
xdotool key Tab space   # "Übernehmen"
focus_window "Unbenannt - Wattimo"
sleep 1
check "January's bar is drawn in red" test "$(pixels entered $red)" -gt 1000

# 3. Ctrl+S asks for a name and writes the year.
xdotool key ctrl+s
sleep 1.5
xdotool type --delay 10 "$work/jahr.kwh"
xdotool key Return
for _ in $(seq 50); do [[ -s "$work/jahr.kwh" ]] && break; sleep 0.1; done
check "the year is saved" test -s "$work/jahr.kwh"
check "the file holds January's texts" grep -q "300.00 kWh" "$work/jahr.kwh"
check "the euro sign is the byte 0x80" grep -q $'100.00 \x80' "$work/jahr.kwh"
check "the price was stored as typed" test "$(cat "$HOME/.local/share/Quendra-Strompreis/Zuzuvirodorovu.ini")" = "0,3"
check "Beenden ends the program" quit "jahr.kwh - Wattimo"

# 4. Starting with the file shows the saved year.
start "$work/jahr.kwh"
check "the file opens at start" focus_window "jahr.kwh - Wattimo"
sleep 1
check "the saved bar is drawn" test "$(pixels reopened $red)" -gt 1000
check "Beenden ends the program again" quit "jahr.kwh - Wattimo"

echo "e2e: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
