#!/usr/bin/env bash
# The real program natively on Wayland: Debian's weston with its headless
# backend, no X server at all. Weston's headless output has no input devices,
# so the program is used through its accessibility interface (AT-SPI on a
# D-Bus session of the test's own), by the names of its windows and controls;
# weston's screenshooter shows what the compositor put on its output. Steps:
# start with a .kwh file, the main window on the output with both bars, the
# meter reading dialog opened and closed, the year saved back byte for byte,
# "Beenden" and a clean end.
#   wayland_session.sh WATTIMO SCREEN_PROBE
set -uo pipefail
WATTIMO=$1
PROBE=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
USER_TOOL=$here/atspi_user.py
# Debian's own Python, where python3-gi and the AT-SPI bindings are.
PYTHON=/usr/bin/python3

E2E_WORK=$(mktemp -d)
trap e2e_cleanup EXIT
export HOME=$E2E_WORK/home
mkdir -p "$HOME/.local/share"
unset XDG_DATA_HOME XDG_CONFIG_HOME DISPLAY WAYLAND_DISPLAY
# The compositor's socket and the session's files lie in a folder only this
# user may enter, as a desktop session's do.
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
e2e_cleanup_hooks+=("rm -rf '$XDG_RUNTIME_DIR'")

# --- the session: a D-Bus session bus, weston ---------------------------

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_WORK/bus" \
  >/dev/null 2>&1 &
bus_daemon=$!
e2e_cleanup_hooks+=("kill $bus_daemon 2>/dev/null")
wait_until "the session bus" test -s "$E2E_WORK/bus" || exit 1
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_WORK/bus")
export DBUS_SESSION_BUS_ADDRESS

export WAYLAND_DISPLAY=wattimo-test
# The pixman renderer draws the output into memory, where the screenshooter
# (enabled by --debug) reads it.
weston --backend=headless-backend.so --use-pixman --width=1600 --height=1000 \
  --socket="$WAYLAND_DISPLAY" --no-config --idle-time=0 --debug \
  >"$E2E_WORK/weston.log" 2>&1 &
weston_pid=$!
e2e_cleanup_hooks+=("kill $weston_pid 2>/dev/null")
wait_until "weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || exit 1
wait_until "weston's desktop shell" grep -q "launching '.*weston-desktop-shell'" \
  "$E2E_WORK/weston.log" || exit 1

export QT_QPA_PLATFORM=wayland
# The program paints into shared memory and never uses OpenGL. Left to itself,
# Qt brings up EGL anyway, and Mesa's software driver, unloaded at the end,
# takes an allocation of its own along that LeakSanitizer can then no longer
# name (and so no suppression can match): keep the GL stack out of the run.
export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
# Qt's accessibility bridge starts when the desktop says an assistive
# technology is listening; here one always is.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The protocol the program speaks with the compositor, for the checks of the
# kinds of windows it asks for.
export WAYLAND_DEBUG=client

YEAR=$E2E_WORK/jahr.kwh
cp "$here/zwei_monate.kwh" "$YEAR"
cp "$YEAR" "$E2E_WORK/original.kwh"
TITLE="jahr.kwh - Wattimo"

# --- helpers --------------------------------------------------------------

program_window() {  # program_window TITLE: the program shows a window so titled
  "$PYTHON" "$USER_TOOL" windows 2>/dev/null | grep -qxF "$1"
}
# window_made TITLE: the program shows a window so titled, as the screen
# reader hears it or, while a modal loop keeps its answers back, as it asked
# the compositor for it.
window_made() {
  program_window "$1" || [[ -n $(toplevel_titled "$1") ]]
}
no_program_window() {
  ! "$PYTHON" "$USER_TOOL" windows 2>/dev/null | grep -qxF "$1"
}
press() {  # press WINDOW NAME
  wait_until "'$2' in '$1'" "$PYTHON" "$USER_TOOL" press "$1" "$2"
}
# choose ENTRY: the entry of the application menu ("Datei").
choose() {
  press "$TITLE" "Datei" || return 1
  press "$TITLE" "$1" || press "Datei" "$1"
}

# screenshot NAME: weston's picture of its whole output as NAME.png.
screenshot() {
  local folder=$E2E_WORK/shot-$1
  rm -rf "$folder"
  mkdir -p "$folder"
  (cd "$folder" && weston-screenshooter) >/dev/null 2>&1 || return 1
  local picture
  picture=$(ls "$folder"/*.png 2>/dev/null | head -n 1)
  [[ -n $picture ]] && mv "$picture" "$E2E_WORK/$1.png"
}
# output_shows NAME EXPECTATIONS...: a fresh screenshot shows the chart so.
output_shows() {
  local shot=$1
  shift
  screenshot "$shot" || return 1
  local queries=() item answers i colour wanted
  for item in "$@"; do queries+=("${item%%[=!]*}"); done
  mapfile -t answers < <("$PROBE" --read "$E2E_WORK/$shot.png" "${queries[@]}" 2>/dev/null)
  ((${#answers[@]} == $#)) || return 1
  local expectations=("$@")
  for i in "${!expectations[@]}"; do
    colour=${answers[$i]##* }
    wanted=${expectations[$i]:${#queries[$i]}}
    [[ $colour == none ]] && return 1
    case $wanted in
      =*) [[ ${colour,,} == "${wanted:1}" ]] || return 1 ;;
      !*) [[ ${colour,,} != "${wanted:1}" ]] || return 1 ;;
    esac
  done
}

# The protocol log: which requests the program made for its windows.
protocol() { cat "$E2E_WORK/wattimo.log"; }
# The xdg_toplevel object whose title was set to the text (Qt adds the
# program's name to a title that lacks it).
toplevel_titled() {
  protocol | grep -F -e "set_title(\"$1\")" -e "set_title(\"$1 — Wattimo\")" | head -n 1 |
    sed -n 's/.*\(xdg_toplevel@[0-9]*\)\.set_title.*/\1/p'
}
# has_parent CHILD PARENT: the window was made a child of the other one.
has_parent() {
  [[ -n $1 && -n $2 ]] && protocol | grep -qF "$1.set_parent($2)"
}

# --- steps ----------------------------------------------------------------

step_start() {
  "$WATTIMO" "$YEAR" >"$E2E_WORK/wattimo.log" 2>&1 &
  e2e_app=$!
  check "the program is started on Wayland" wait_until "a Wayland connection" \
    grep -q 'wl_display@1.get_registry' "$E2E_WORK/wattimo.log"
  check "the main window shows the file's name" wait_until "the main window" \
    program_window "$TITLE"
}

step_window_on_output() {
  # January's 300 kWh bar in red, February's 200 in green, on the compositor's
  # own output: the window was mapped and drew the year from the file.
  check "the compositor shows the chart with both months" wait_until "the chart on the output" \
    output_shows chart 150,350=ff0000 350,350'!'ff0000 150,280=00ff00 250,280'!'00ff00 \
    0,-470=0000ff
  local main
  main=$(toplevel_titled "$TITLE")
  check "the main window is a top-level window of the desktop" test -n "$main"
  check "the main window asks to be maximized" \
    bash -c "[[ -n '$main' ]] && grep -qF '$main.set_maximized()' '$E2E_WORK/wattimo.log'"
}

step_splash() {
  # The splash is a window of its own kind that the compositor places: a
  # top-level window, not a popup tied to a place in another window.
  check "the splash is a top-level window" test -n "$(toplevel_titled Startbild)"
  check "the splash goes by itself" wait_until "the splash to go" no_program_window "Startbild"
}

step_meter_dialog() {
  check "the meter reading dialog opens from the menu" choose "Zähler - Daten eingeben"
  check "the meter reading dialog is shown" wait_until "the dialog" \
    window_made "Zählerdaten eingeben..."
  local main dialog
  main=$(toplevel_titled "$TITLE")
  dialog=$(toplevel_titled "Zählerdaten eingeben...")
  check "the dialog belongs to the main window" has_parent "$dialog" "$main"
  # Weston's headless output has no seat, so Qt makes a menu a child window
  # rather than a popup grabbing the pointer: either way it is tied to the
  # main window.
  local menu
  menu=$(toplevel_titled Datei)
  check "the application menu belongs to the main window" \
    bash -c "[[ -n '$menu' ]] && grep -qF '$menu.set_parent($main)' '$E2E_WORK/wattimo.log' ||
      grep -q 'get_popup(.*xdg_surface' '$E2E_WORK/wattimo.log'"
  # With no price stored, the dialog asks for one a second after it opened.
  check "the price request comes" wait_until "the price request" program_window "Kosten pro kWH..."
  check "the message box belongs to the dialog" has_parent "$(toplevel_titled "Kosten pro kWH...")" \
    "$dialog"
  press "Kosten pro kWH..." "OK"
  check "the price request closes" wait_until "the price request to close" \
    no_program_window "Kosten pro kWH..."
  check "Abbrechen closes the dialog" press "Zählerdaten eingeben..." "Abbrechen"
  check "the dialog is gone" wait_until "the dialog to close" \
    no_program_window "Zählerdaten eingeben..."
  check "the year is unchanged" cmp -s "$YEAR" "$E2E_WORK/original.kwh"
}

step_save() {
  local before
  before=$(stat -c %i "$YEAR")
  check "Speichern is chosen" choose "Speichern"
  # The file is replaced as a whole (a new file renamed over the old one).
  check "the file is written anew" wait_until "the file to be replaced" \
    bash -c "[[ \$(stat -c %i '$YEAR') != $before ]]"
  check "the year is saved back byte for byte" cmp "$YEAR" "$E2E_WORK/original.kwh"
}

step_exit() {
  check "Beenden is chosen" choose "Beenden"
  check "the program ends cleanly" wait_wattimo_ended
  check "no window of the program is left" bash -c "! '$PYTHON' '$USER_TOOL' windows | grep -q ."
}

step_start
step_window_on_output
step_splash
step_meter_dialog
step_save
step_exit
e2e_summary
