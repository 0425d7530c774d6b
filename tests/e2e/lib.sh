# Helpers for driving the real program on a virtual X server as a person
# would. Every step waits for what it needs (a window, a menu, a file, a
# colour on the screen) until a deadline, never for a fixed time: a loaded
# machine only makes the waits longer.
#
# Sourced by the end-to-end scripts; they set WATTIMO, PROBE and call
# e2e_setup first.

: "${E2E_DEADLINE:=30}"  # seconds that any single wait may take
# E2E_KEEP=1 keeps the screenshots and the program's output for a look.

e2e_passed=0
e2e_failed=0

e2e_setup() {
  E2E_WORK=$(mktemp -d)
  trap e2e_cleanup EXIT
  export HOME=$E2E_WORK/home
  mkdir -p "$HOME"
  unset XDG_DATA_HOME XDG_CONFIG_HOME
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR=$E2E_WORK/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"

  # Without -noreset the server starts over whenever its last client leaves,
  # and a program started in that moment finds no display.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$E2E_WORK/display" \
    2>/dev/null &
  e2e_xvfb=$!
  wait_until "the virtual X server" test -s "$E2E_WORK/display" || exit 1
  export DISPLAY=:$(cat "$E2E_WORK/display")
  wait_until "the X display answers" xdotool getmouselocation || exit 1
}

# Commands the cleanup runs first, such as stopping a print system.
e2e_cleanup_hooks=()

e2e_cleanup() {
  local hook
  for hook in "${e2e_cleanup_hooks[@]}"; do eval "$hook"; done
  [[ -n "${e2e_app:-}" ]] && kill "$e2e_app" 2>/dev/null
  [[ -n "${e2e_xvfb:-}" ]] && kill "$e2e_xvfb" 2>/dev/null
  if [[ -n ${E2E_KEEP:-} ]]; then
    echo "screenshots and output kept in $E2E_WORK"
  else
    rm -rf "$E2E_WORK"
  fi
}

# check DESCRIPTION COMMAND...: counts and reports one expectation.
check() {
  local what=$1
  shift
  if "$@"; then
    e2e_passed=$((e2e_passed + 1))
    echo "ok: $what"
  else
    e2e_failed=$((e2e_failed + 1))
    echo "FAILED: $what"
  fi
}

e2e_summary() {
  if ((e2e_failed > 0)) && [[ -s $E2E_WORK/wattimo.log ]]; then
    echo "--- the program's output:"
    tail -n 40 "$E2E_WORK/wattimo.log"
  fi
  echo "e2e: $e2e_passed passed, $e2e_failed failed"
  [[ $e2e_failed -eq 0 ]]
}

# wait_until DESCRIPTION COMMAND...: runs the command until it succeeds or
# the deadline passes.
wait_until() {
  local what=$1
  shift
  local end=$((SECONDS + E2E_DEADLINE))
  while ! "$@" >/dev/null 2>&1; do
    if ((SECONDS >= end)); then
      echo "timed out waiting for $what"
      return 1
    fi
    sleep 0.05
  done
}

# --- the program --------------------------------------------------------

start_wattimo() {  # start_wattimo [ARGUMENTS...]
  wait_until "the X display answers" xdotool getmouselocation || return 1
  "$WATTIMO" "$@" >>"$E2E_WORK/wattimo.log" 2>&1 &
  e2e_app=$!
}

wattimo_running() {
  kill -0 "$e2e_app" 2>/dev/null
}

# Waits until the program has ended and returns its exit status.
wait_wattimo_ended() {
  wait_until "the program to end" bash -c "! kill -0 $e2e_app" || return 1
  local status=0
  wait "$e2e_app" || status=$?
  e2e_app=
  return "$status"
}

# --- windows ------------------------------------------------------------

# The visible top-level windows whose name is exactly the given text.
windows_named() {
  local pattern
  pattern=$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')
  xdotool search --onlyvisible --name "^${pattern}\$" 2>/dev/null
}

window_shown() {
  [[ -n "$(windows_named "$1")" ]]
}

window_gone() {
  [[ -z "$(windows_named "$1")" ]]
}

has_focus() {
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}

# Waits for the window and gives it the keyboard.
focus_window() {
  wait_until "a window named '$1'" window_shown "$1" || return 1
  local id
  id=$(windows_named "$1" | head -n 1)
  xdotool windowfocus "$id" 2>/dev/null
  wait_until "the keyboard in '$1'" has_focus "$id"
}

wait_window_gone() {
  wait_until "'$1' to close" window_gone "$1"
}

# The program's visible windows, menus included, one id per line.
program_windows() {
  xdotool search --onlyvisible --class wattimo 2>/dev/null | sort
}

# open_popup KEYS_OR_CLICK...: sends the keys (or runs "click BUTTON"), then
# waits until a new window of the program, a menu, is shown. Sets POPUP.
open_popup() {
  local before
  before=$(program_windows)
  if [[ $1 == click ]]; then
    xdotool click "$2"
  else
    xdotool key "$@"
  fi
  local end=$((SECONDS + E2E_DEADLINE))
  while :; do
    POPUP=$(comm -13 <(echo "$before") <(program_windows) | head -n 1)
    [[ -n "$POPUP" ]] && return 0
    if ((SECONDS >= end)); then
      echo "timed out waiting for a menu after '$*'"
      return 1
    fi
    sleep 0.05
  done
}

popup_closed() {
  ! program_windows | grep -qx "$1"
}

# The application menu ("Datei", Alt+F); Down and letters then walk it.
open_application_menu() {
  open_popup alt+f
}

# --- files --------------------------------------------------------------

wait_file() {
  wait_until "the file $1" test -e "$1"
}

# wait_file_changed PATH OLD_FINGERPRINT: until the file's size or time differs.
file_fingerprint() {
  stat -c '%s %Y.%y %i' "$1" 2>/dev/null || echo missing
}
wait_file_changed() {
  wait_until "$1 to change" test "$(file_fingerprint "$1")" != "$2"
}

# --- the screen ---------------------------------------------------------

# chart_colour SHOT X,Y: the colour at the chart's point (X, Y), RRGGBB.
chart_colour() {
  "$PROBE" "$E2E_WORK/$1.png" "$2" 2>/dev/null | awk '{print $2}'
}

# pixel_colour PX,PY: the colour of the screen's pixel, RRGGBB.
pixel_colour() {
  "$PROBE" "$E2E_WORK/probe.png" "#$1" 2>/dev/null | awk '{print tolower($2)}'
}

# screen_point X,Y: the pixel of the chart's point (X, Y) as "PX PY".
screen_point() {
  "$PROBE" "$E2E_WORK/probe.png" "@$1" 2>/dev/null | awk '{print $2, $3}'
}

# chart_shows SHOT X,Y=RRGGBB|X,Y!RRGGBB ...: every point has (=) or has not
# (!) the colour. Each try keeps its screenshot as SHOT.png.
chart_shows() {
  local shot=$1
  shift
  local queries=() expectations=("$@") item
  for item in "$@"; do queries+=("${item%%[=!]*}"); done
  local answers
  mapfile -t answers < <("$PROBE" "$E2E_WORK/$shot.png" "${queries[@]}" 2>/dev/null)
  ((${#answers[@]} == ${#expectations[@]})) || return 1
  local i colour wanted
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

# wait_chart DESCRIPTION SHOT EXPECTATIONS...: until the chart shows them.
wait_chart() {
  local what=$1
  shift
  wait_until "$what" chart_shows "$@"
}

# chart_counts SHOT RRGGBB@X1,Y1,X2,Y2>N|=N|<N ...: in each of the chart's
# rectangles the number of pixels of that colour is above, equal to or
# below N. Each try keeps its screenshot as SHOT.png.
chart_counts() {
  local shot=$1
  shift
  local queries=() expectations=("$@") item
  for item in "$@"; do queries+=("${item%%[<>=]*}"); done
  local answers
  mapfile -t answers < <("$PROBE" "$E2E_WORK/$shot.png" "${queries[@]}" 2>/dev/null)
  ((${#answers[@]} == ${#expectations[@]})) || return 1
  local i count wanted
  for i in "${!expectations[@]}"; do
    count=${answers[$i]##* }
    wanted=${expectations[$i]:${#queries[$i]}}
    [[ $count =~ ^[0-9]+$ ]] || return 1
    case ${wanted:0:1} in
      '>') ((count > ${wanted:1})) || return 1 ;;
      '=') ((count == ${wanted:1})) || return 1 ;;
      '<') ((count < ${wanted:1})) || return 1 ;;
      *) return 1 ;;
    esac
  done
}

# keep_shot SHOT: with E2E_SHOTS set to a folder, a copy of SHOT.png goes
# there to be looked at.
keep_shot() {
  [[ -n ${E2E_SHOTS:-} ]] || return 0
  mkdir -p "$E2E_SHOTS" && cp "$E2E_WORK/$1.png" "$E2E_SHOTS/$1.png"
}

# keyboard_back BOX WINDOW: after a key that answers the question BOX, waits
# until the box has gone and WINDOW has the keyboard again. Keys sent before
# would reach a window the box still blocks, and be lost.
keyboard_back() {
  wait_window_gone "$1" && focus_window "$2"
}
