#!/usr/bin/env bash
# The real program under a window manager (openbox on a virtual X server),
# started in a home folder that holds nothing yet, as on a new account: the
# data folder it makes, the splash window's edge, and the caption of every
# dialog, message box, print and page setup dialog as the window manager
# reads it. Then once more with a file where the data home should be.
#   captions.sh WATTIMO SCREEN_PROBE
set -uo pipefail
WATTIMO=$1
PROBE=$2
source "$(dirname "$0")/lib.sh"

e2e_setup
openbox --sm-disable >/dev/null 2>&1 &
e2e_wm=$!
e2e_cleanup_hooks+=("kill $e2e_wm 2>/dev/null")
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window
}
wait_until "the window manager" wm_running || exit 1

TITLE="Unbenannt - Wattimo"
DATA=$HOME/.local/share/Quendra-Strompreis
FALLBACK=$HOME/Wattimo-Strompreis

empty_file() {
  [[ -f "$1" && ! -s "$1" ]]
}

private_folder() {
  [[ -d "$1" && "$(stat -c %a "$1")" == 700 ]]
}

# --- the splash window ----------------------------------------------------

# while_frozen COMMAND...: the program stands still while the command looks
# at its windows, so the splash cannot go in the meantime; between two tries
# it runs on and paints.
while_frozen() {
  kill -STOP "$e2e_app" || return 1
  local status=0
  "$@" || status=$?
  kill -CONT "$e2e_app"
  return $status
}

# frozen_pixels X,Y ...: the colours of these screen pixels, one a line.
frozen_pixels() {
  local queries=() point answers
  for point in "$@"; do queries+=("#$point"); done
  answers=$(while_frozen "$PROBE" "$E2E_WORK/splash.png" "${queries[@]}" 2>/dev/null) || return 1
  awk '{print tolower($2)}' <<<"$answers"
}

# how_many_colours FIRST COUNT: the different colours among COUNT answers
# from line FIRST on.
how_many_colours() {
  sed -n "$1,$(($1 + $2 - 1))p" <<<"$ANSWERS" | sort -u | wc -l
}

# A raised edge: the outer line is one colour above and left and another,
# darker one below and right; inside it runs a band of one colour.
splash_has_raised_edge() {
  local X= Y= WIDTH= HEIGHT= SCREEN= WINDOW= geometry
  geometry=$(xdotool getwindowgeometry --shell "$SPLASH" 2>/dev/null) || return 1
  eval "$geometry"
  [[ -n $X && -n $Y && -n $WIDTH && -n $HEIGHT ]] || return 1
  local right=$((X + WIDTH - 1)) bottom=$((Y + HEIGHT - 1))
  local x1=$((X + WIDTH / 4)) x2=$((X + WIDTH / 2)) x3=$((X + 3 * WIDTH / 4))
  local y1=$((Y + HEIGHT / 4)) y2=$((Y + HEIGHT / 2)) y3=$((Y + 3 * HEIGHT / 4))
  ANSWERS=$(frozen_pixels \
    "$x1,$Y" "$x2,$Y" "$x3,$Y" "$X,$y1" "$X,$y2" "$X,$y3" \
    "$x1,$bottom" "$x2,$bottom" "$x3,$bottom" "$right,$y1" "$right,$y2" "$right,$y3" \
    "$x1,$((Y + 2))" "$x2,$((Y + 3))" "$((X + 2)),$y2" "$((X + 3)),$y3" \
    "$((right - 2)),$y2" "$x2,$((bottom - 3))") || return 1
  local light dark
  light=$(sed -n 1p <<<"$ANSWERS")
  dark=$(sed -n 7p <<<"$ANSWERS")
  [[ $(how_many_colours 1 6) == 1 && $(how_many_colours 7 6) == 1 &&
    $(how_many_colours 13 6) == 1 && $light != "$dark" && $light != none && $dark != none ]]
}

# No title bar: the splash is a splash window that asks for no frame, and the
# window manager gives it none (its frame extents are all 0).
no_title_bar() {
  xprop -id "$SPLASH" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_SPLASH" &&
    xprop -id "$SPLASH" _NET_FRAME_EXTENTS | grep -q "= 0, 0, 0, 0$"
}

# --- captions ---------------------------------------------------------------

# captions_after CAPTION... [-- KEYS...]: the keys (or, with none, time
# alone) bring up one new window of the program for each caption given, in
# any order, and their captions read exactly so.
captions_after() {
  local expected=() keys=()
  while (($#)) && [[ $1 != -- ]]; do
    expected+=("$1")
    shift
  done
  (($#)) && shift
  keys=("$@")
  local before end new
  before=$(program_windows)
  ((${#keys[@]})) && xdotool key "${keys[@]}"
  end=$((SECONDS + E2E_DEADLINE))
  while :; do
    new=$(comm -13 <(echo "$before") <(program_windows))
    (($(grep -c . <<<"$new") >= ${#expected[@]})) && break
    if ((SECONDS >= end)); then
      echo "timed out waiting for ${expected[*]}"
      return 1
    fi
    sleep 0.05
  done
  local id read wanted
  read=$(for id in $new; do xdotool getwindowname "$id"; done | sort)
  wanted=$(printf '%s\n' "${expected[@]}" | sort)
  [[ $read == "$wanted" ]] || {
    echo "the captions read: $(tr '\n' '|' <<<"$read")"
    return 1
  }
}

# close_with KEY CAPTION: the key closes the window of that caption.
close_with() {
  focus_window "$2" || return 1
  xdotool key "$1"
  wait_window_gone "$2"
}

# from_menu DOWNS: the application menu, Down that often.
from_menu() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  xdotool key "${keys[@]}"
}

# --- steps ------------------------------------------------------------------

step_first_start() {
  start_wattimo
  check "the splash window shows" wait_until "the splash window" window_shown "Startbild"
  SPLASH=$(windows_named "Startbild" | head -n 1)
  check "the splash has no title bar" while_frozen no_title_bar
  check "the splash has a raised edge all round" \
    wait_until "the splash's edge" splash_has_raised_edge
  check "the splash goes by itself" wait_window_gone "Startbild"
  check "the main window's caption" focus_window "$TITLE"
}

step_new_account_data_folder() {
  check "the list files appear in the primary folder" \
    wait_until "the list files" test -e "$DATA/Verbraucherliste1.dat"
  check "list 1 is empty" empty_file "$DATA/Verbraucherliste.dat"
  check "list 2 is empty" empty_file "$DATA/Verbraucherliste1.dat"
  check "no fallback folder is made" test ! -e "$FALLBACK"
  check "the new data home is the user's alone" private_folder "$HOME/.local/share"
  check "and so is the folder above it" private_folder "$HOME/.local"
}

# Every dialog with its price request (no price is stored yet).
step_dialog_captions() {
  local entry
  # "Zähler - Daten eingeben", "Verbrauch einzelner Geräte ermitteln",
  # "Kosten - Vergleich Anbieter": each dialog, then its price request.
  for entry in "6 Zählerdaten eingeben..." "7 Verbrauch einzelner Geräte berechnen..." \
    "8 Kosten - Vergleich Anbieter..."; do
    from_menu "${entry%% *}" || return 1
    check "captions ${entry#* } and Kosten pro kWH..." \
      captions_after "${entry#* }" "Kosten pro kWH..." -- Return
    close_with Return "Kosten pro kWH..."
    close_with Escape "${entry#* }"
  done
}

# The consumer list, its price question and its five message boxes.
step_consumer_list_captions() {
  local list="Verbraucherliste..."
  from_menu 9 || return 1
  check "captions $list and Strompreis eingeben..." \
    captions_after "$list" "Strompreis eingeben..." -- Return
  close_with Escape "Strompreis eingeben..."
  focus_window "$list" || return 1
  # The focus is on "einfügen"; with nothing typed it asks for a name.
  check "caption Eingabe fehlt..." captions_after "Eingabe fehlt..." -- space
  close_with Return "Eingabe fehlt..."
  focus_window "$list" || return 1
  check "caption Verbraucher bearbeiten..." captions_after "Verbraucher bearbeiten..." -- Tab space
  close_with Return "Verbraucher bearbeiten..."
  focus_window "$list" || return 1
  check "caption Verbraucher - Löschen" captions_after "Verbraucher - Löschen" -- Tab space
  focus_window "Verbraucher - Löschen" || return 1
  check "caption Einträge löschen..." captions_after "Einträge löschen..." -- alt+j
  close_with Return "Einträge löschen..."
  focus_window "$list" || return 1
  # löschen, then Name, Watt, Stunden, Zurück, the table, Eingaben löschen,
  # Rechner: "Verbraucherliste komplett löschen".
  check "caption Verbraucherliste löschen..." \
    captions_after "Verbraucherliste löschen..." -- Tab Tab Tab Tab Tab Tab Tab Tab space
  close_with alt+n "Verbraucherliste löschen..."
  close_with Escape "$list"
}

# The platform's dialogs: open, print, page setup; and the About box.
step_platform_captions() {
  from_menu 1 || return 1
  check "caption Öffnen" captions_after "Öffnen" -- Return
  close_with Escape "Öffnen"
  from_menu 4 || return 1
  check "caption Drucken" captions_after "Drucken" -- Return
  close_with Escape "Drucken"
  from_menu 4 || return 1
  xdotool key Right
  check "caption Seite einrichten" captions_after "Seite einrichten" -- u
  close_with Escape "Seite einrichten"
  focus_window "$TITLE" || return 1
  check "caption Info über Wattimo" captions_after "Info über Wattimo" -- alt+a
  close_with Escape "Info über Wattimo"
}

quit_through_menu() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key b
  wait_wattimo_ended
}

step_quit() {
  check "Beenden ends the program" quit_through_menu
}

# A file where the data home would be: the data goes to the fallback folder.
step_data_home_is_a_file() {
  export HOME=$E2E_WORK/home-with-a-file
  mkdir -p "$HOME/.local"
  printf 'kein Ordner' >"$HOME/.local/share"
  DATA=$HOME/.local/share/Quendra-Strompreis
  FALLBACK=$HOME/Wattimo-Strompreis
  start_wattimo
  check "the main window opens" focus_window "$TITLE"
  check "the list files appear in the fallback folder" \
    wait_until "the list files" test -e "$FALLBACK/Verbraucherliste1.dat"
  check "fallback list 1 is empty" empty_file "$FALLBACK/Verbraucherliste.dat"
  check "the file stays as it was" grep -qx 'kein Ordner' "$HOME/.local/share"
  step_quit
}

steps=(
  step_first_start
  step_new_account_data_folder
  step_dialog_captions
  step_consumer_list_captions
  step_platform_captions
  step_quit
  step_data_home_is_a_file
)

for step in "${steps[@]}"; do
  echo "--- $step"
  if ! "$step"; then
    check "$step completes" false
  fi
done

e2e_summary
