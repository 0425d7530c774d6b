#!/usr/bin/env bash
# Recovery copies with the real program on a virtual X server: two months
# typed, the program killed; the next start, under a window manager
# (openbox), offers the year, and a click on "Wiederherstellen" as soon as the
# question shows (the start picture is still up then) restores it; a save writes it
# and removes the copy; a clean end leaves no copy; a discarded copy goes and
# the year is empty; a damaged copy is reported; the end of a session
# (SIGTERM) keeps the year for the next start.
#   recovery_session.sh WATTIMO SCREEN_PROBE
# Each step is one function; the list at the end says which run, in order.
set -uo pipefail
WATTIMO=$1
PROBE=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
USER_TOOL=$here/atspi_user.py
# Debian's own Python, where python3-gi and the AT-SPI bindings are.
PYTHON=/usr/bin/python3

e2e_setup
# A window manager stacks the windows as a desktop does: a window that asks
# to stay above the others would cover the question there.
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window
}
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  e2e_wm=$!
  wait_until "the window manager" wm_running
}
stop_window_manager() {
  kill "$e2e_wm" 2>/dev/null
  wait "$e2e_wm" 2>/dev/null
  e2e_wm=
}
e2e_cleanup_hooks+=('[[ -n ${e2e_wm:-} ]] && kill $e2e_wm 2>/dev/null')
# A session bus of the test's own, where the pointer step asks the program's
# accessibility interface where a button is.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_WORK/bus" \
  >/dev/null 2>&1 &
e2e_bus=$!
e2e_cleanup_hooks+=("kill $e2e_bus 2>/dev/null")
wait_until "the session bus" test -s "$E2E_WORK/bus" || exit 1
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
unset XDG_STATE_HOME
mkdir -p "$HOME/.local/share"
STATE=$HOME/.local/state/wattimo
YEAR=$E2E_WORK/jahr.kwh
# A copy every 300 ms instead of every two minutes, so that one exists
# before the program is killed.
export WATTIMO_RECOVERY_INTERVAL_MS=300
# Far beyond any process id: copies of programs that have ended.
ENDED_PID=2000000000

RED=ff0000    # January's bar
GREEN=00ff00  # February's bar
JANUARY=150,350
FEBRUARY=150,280

# --- the program's own copy ----------------------------------------------

own_copy() {
  echo "$STATE/$e2e_app.recovery"
}
no_copies() {
  [[ -z "$(ls -A "$STATE" 2>/dev/null)" ]]
}
# copy_holds PATH TEXT...: the copy exists and holds each text.
copy_holds() {
  local copy=$1 text
  shift
  [[ -f $copy ]] || return 1
  for text in "$@"; do grep -qaF "$text" "$copy" || return 1; done
}

# --- typing a month ------------------------------------------------------

# "Zähler - Daten eingeben" is the sixth usable entry below "Neu".
open_meter_dialog() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key Down Down Down Down Down Down Return
  focus_window "Zählerdaten eingeben..."
}

# enter_month MONTH START END [BASE_FEE PRICE]
enter_month() {
  local month=$1 start=$2 end=$3 fee=${4:-} price=${5:-} text
  open_meter_dialog || return 1
  if [[ -n $price ]]; then
    # With no price stored the dialog asks for one a second after it opened.
    focus_window "Kosten pro kWH..." || return 1
    xdotool key Return
    wait_window_gone "Kosten pro kWH..." || return 1
    focus_window "Zählerdaten eingeben..." || return 1
  fi
  # Abbrechen, Neuen Monat Eingeben, Monat, Anfang, Ende, Grundgebühr, Preis
  xdotool key Tab Tab
  for text in "$month" "$start" "$end" "$fee" "$price"; do
    if [[ -n $text ]]; then
      xdotool key ctrl+a
      xdotool type --delay 20 "$text"
    fi
    xdotool key Tab
  done
  xdotool key space     # "Berechnen"
  xdotool key Tab space # "Übernehmen"
  wait_window_gone "Zählerdaten eingeben..."
}

# "Speichern unter..." from the application menu (its letter u).
save_as() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key u
  focus_window "Speichern unter" || return 1
  xdotool key ctrl+a
  xdotool type --delay 10 "$1"
  xdotool key Return
}

# "&Beenden" from the application menu (its letter b).
quit_through_menu() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key b
}

# click_button WINDOW NAME: one click of the pointer in the middle of the
# button as the screen shows it, once the program's accessibility interface
# tells where it is. Whatever lies on top there gets the click.
button_point() {
  "$PYTHON" "$USER_TOOL" where "$1" "$2" 2>/dev/null | grep -qE '^-?[0-9]+ -?[0-9]+$'
}
click_button() {
  wait_until "'$2' in '$1'" button_point "$1" "$2" || return 1
  local point
  point=$("$PYTHON" "$USER_TOOL" where "$1" "$2" 2>/dev/null) || return 1
  xdotool mousemove ${point} click 1
}

killed_by_sigkill() {
  kill -9 "$e2e_app"
  local status=0
  wait_wattimo_ended || status=$?
  ((status == 137))
}

# --- steps ---------------------------------------------------------------

step_two_months_then_killed() {
  start_wattimo
  TITLE="Unbenannt - Wattimo"
  check "January is entered" enter_month Januar 100 400 10 0,3
  save_as "$YEAR"
  TITLE="jahr.kwh - Wattimo"
  check "the year is saved with January" focus_window "$TITLE"
  check "nothing to keep while the year is saved" no_copies
  check "February is entered" enter_month Februar 400 600
  check "a copy keeps both months and names the file" \
    wait_until "the copy" copy_holds "$(own_copy)" "$YEAR" "300.00 kWh" "200.00 kWh"
  KILLED_COPY=$(own_copy)
  check "kill -9 ends the program" killed_by_sigkill
  check "the copy outlives the program" test -f "$KILLED_COPY"
  cp "$KILLED_COPY" "$E2E_WORK/kept.recovery"
}

step_restore_and_save() {
  check "a window manager runs" start_window_manager
  # Qt's accessibility bridge starts when the desktop says an assistive
  # technology is listening; here one always is.
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_wattimo
  check "the next start offers the copy" wait_until "the question" \
    window_shown "Wiederherstellung..."
  # Only one click: lost on a window that covers the button, it fails.
  check "a click on Wiederherstellen reaches the question" \
    click_button "Wiederherstellung..." "Wiederherstellen"
  check "the question goes with the click" wait_window_gone "Wiederherstellung..."
  TITLE="jahr.kwh* - Wattimo"
  check "the restored year is marked modified under its file's name" focus_window "$TITLE"
  check "both months are shown" \
    wait_chart "both bars" restored $JANUARY=$RED $FEBRUARY=$GREEN
  check "the killed program's copy became this one's" \
    wait_until "the copy to move" test ! -e "$KILLED_COPY" -a -f "$(own_copy)"
  xdotool key ctrl+s
  TITLE="jahr.kwh - Wattimo"
  check "a save clears the mark" focus_window "$TITLE"
  check "the file holds the restored year byte for byte" \
    cmp -s <(tail -c "$(stat -c %s "$YEAR")" "$E2E_WORK/kept.recovery") "$YEAR"
  check "the file holds February" grep -qaF "200.00 kWh" "$YEAR"
  check "the save removes the copy" wait_until "no copy" no_copies
  # The other steps drive the windows as they always did, without one.
  stop_window_manager
}

step_clean_exit() {
  check "May is entered" enter_month Mai 600 700
  check "a copy is kept while the year is modified" \
    wait_until "the copy" copy_holds "$(own_copy)" "100.00 kWh"
  quit_through_menu
  check "leaving asks to save the changes" focus_window "Pelmo1"
  xdotool key alt+n # "Nein"
  check "the program ends" wait_wattimo_ended
  check "a clean end leaves no copy" no_copies
}

step_discard() {
  cp "$E2E_WORK/kept.recovery" "$STATE/$ENDED_PID.recovery"
  start_wattimo
  check "the copy is offered" focus_window "Wiederherstellung..."
  xdotool key Tab space # "Verwerfen"
  TITLE="Unbenannt - Wattimo"
  check "the window shows an untitled year" focus_window "$TITLE"
  check "the year is empty" wait_chart "the empty chart" discarded $JANUARY'!'$RED 0,-470=0000ff
  check "the discarded copy is gone" no_copies
  quit_through_menu
  check "the program ends without a question" wait_wattimo_ended
}

step_damaged_copy() {
  head -c 100 "$E2E_WORK/kept.recovery" >"$STATE/$ENDED_PID.recovery"
  start_wattimo
  check "a damaged copy gets the message" focus_window "Pelmo1"
  xdotool key Return
  TITLE="Unbenannt - Wattimo"
  check "the program runs on with an untitled year" focus_window "$TITLE"
  check "the damaged copy is gone" no_copies
  quit_through_menu
  check "the program ends cleanly" wait_wattimo_ended
}

step_session_end() {
  # Two minutes between copies: only the signal can write this one.
  WATTIMO_RECOVERY_INTERVAL_MS=120000 start_wattimo
  check "the main window opens" focus_window "$TITLE"
  # The start picture goes by itself; keys typed meanwhile may miss the dialog.
  check "the start picture goes" wait_window_gone "Startbild"
  check "January is entered" enter_month Januar 100 400
  check "no copy before the timer" no_copies
  local copy
  copy=$(own_copy)
  kill -TERM "$e2e_app"
  check "SIGTERM ends the program without a question" wait_wattimo_ended
  check "SIGTERM keeps the year in a copy" copy_holds "$copy" "300.00 kWh"
  start_wattimo
  check "the next start offers it" focus_window "Wiederherstellung..."
  xdotool key Tab space # "Verwerfen"
  check "the window shows an untitled year" focus_window "$TITLE"
  quit_through_menu
  check "the program ends" wait_wattimo_ended
  check "nothing is left" no_copies
}

steps=(
  step_two_months_then_killed
  step_restore_and_save
  step_clean_exit
  step_discard
  step_damaged_copy
  step_session_end
)

for step in "${steps[@]}"; do
  echo "--- $step"
  if ! "$step"; then
    check "$step completes" false
  fi
done

e2e_summary
