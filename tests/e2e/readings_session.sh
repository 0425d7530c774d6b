#!/usr/bin/env bash
# The Zählerbuch in the real program on a virtual X server, used from the
# keyboard: "Zählerstände..." from the application menu, readings entered
# over two months with a meter exchange between them, the file they are
# written to, "In das Jahr übernehmen..." for the year typed in, the chart
# with both months' bars, and the year saved with both months' texts.
#   readings_session.sh WATTIMO SCREEN_PROBE
set -uo pipefail
WATTIMO=$1
PROBE=$2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/kwh_files.sh"

e2e_setup
mkdir -p "$HOME/.local/share"
DATA=$HOME/.local/share/Quendra-Strompreis
BOOK=$DATA/Zaehlerbuch.csv
YEAR=$E2E_WORK/zaehler.kwh
TITLE="Unbenannt - Wattimo"
# The price and base fee that the meter reading dialog would propose.
mkdir -p "$DATA"
printf '0,3' >"$DATA/Zuzuvirodorovu.ini"
printf '10' >"$DATA/MGrundpreis.ini"

# Chart points (chart units: the month m's bar spans y 380 - 70m down to
# 320 - 70m, one unit a kWh to the right).
GREEN=00ff00  # February's bar
BLUE=0000ff   # March's bar
RED=ff0000    # January's, which stays empty
JANUARY=150,350
FEBRUARY=150,280
PAST_FEBRUARY=300,280  # beyond February's 280.5 kWh
MARCH=150,210
PAST_MARCH=260,210  # beyond March's 240 kWh

file_is() {  # file_is PATH BYTES-FILE
  cmp -s "$1" "$2"
}

# The Zählerbuch after each step: a BOM, ';', CR LF, a decimal comma.
book_rows() {
  printf '\xef\xbb\xbfDatum;Zähler;Zählwerk;Stand;Art;Notiz\r\n'
  printf '%s\r\n' "$@"
}

# February 280.5 kWh and March 240 (120 on the old meter up to the
# exchange, 120 on the new one) at 0.3 per kWh and 10 base fee; the meter dialog's own
# record of its last entry stays as a new year has it.
transferred_year() {
  kwh_empty_texts 1
  kwh_text "94.15 €"
  kwh_text "82.00 €"
  kwh_empty_texts 9
  kwh_empty_texts 1
  kwh_text "280.50 kWh"
  kwh_text "240.00 kWh"
  kwh_empty_texts 9
  kwh_text "Gesamt: 520.50 kWh"
  kwh_text "Gesamt: 176.15 €"
  printf '\x7b\x14\xae\x47\xe1\x7a\xc4\x3f' # 0.16, a new year's price
  kwh_empty_texts 5
  kwh_double 0
  printf '\x00\x00\x00\x00\x00\x88\x71\x40' # 280.5
  printf '\x00\x00\x00\x00\x00\x00\x6e\x40' # 240
  for _ in $(seq 9); do kwh_double 0; done
  kwh_text ""
}

# book_is ROW...: the Zählerbuch holds exactly these rows (each try builds
# the expected bytes anew).
book_is() {
  cmp -s "$BOOK" <(book_rows "$@")
}

# enter_reading DATE METER VALUE: "Neu..." (which has the keyboard) and the
# reading typed: Datum, Zähler, Zählwerk (kept), Stand, then OK.
enter_reading() {
  focus_window "Zählerstände..." || return 1
  xdotool key space
  focus_window "Zählerstand" || return 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Tab ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Tab Tab ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
  wait_window_gone "Zählerstand"
}

step_start() {
  start_wattimo
  check "the main window opens untitled" focus_window "$TITLE"
  check "no Zählerbuch at start" test ! -e "$BOOK"
}

step_open_readings() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  local keys=()
  # Öffnen ... Abrechnung und Prognose..., then Zählerstände...
  for _ in $(seq 11); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
  check "Zählerstände... opens" focus_window "Zählerstände..."
  xdotool key Tab # from the table to "Neu..."
}

step_enter_readings() {
  check "the first reading is entered" enter_reading 31.01.2025 1ESY 1000
  check "the Zählerbuch holds it" \
    wait_until "the Zählerbuch" book_is "31.01.2025;1ESY;Bezug;1000;;"
  check "the second reading is entered" enter_reading 28.02.2025 1ESY 1280,5
  check "the Zählerbuch holds both in a spreadsheet's form" \
    wait_until "the Zählerbuch" book_is "31.01.2025;1ESY;Bezug;1000;;" \
    "28.02.2025;1ESY;Bezug;1280,5;;"
}

# "Zählerwechsel..." three Tabs from "Neu...": the date, Zählwerk kept, the
# old meter and its last reading, the new meter and its first.
step_meter_exchange() {
  focus_window "Zählerstände..." || return 1
  xdotool key Tab Tab Tab space
  check "Zählerwechsel... opens" focus_window "Zählerwechsel..."
  xdotool key ctrl+a
  xdotool type --delay 20 14.03.2025
  xdotool key Tab Tab ctrl+a
  xdotool type --delay 20 1ESY
  xdotool key Tab ctrl+a
  xdotool type --delay 20 1400,5
  xdotool key Tab ctrl+a
  xdotool type --delay 20 2ABC
  xdotool key Tab ctrl+a
  xdotool type --delay 20 0,3
  xdotool key Return
  check "the exchange is entered" wait_window_gone "Zählerwechsel..."
  focus_window "Zählerstände..." || return 1
  xdotool key shift+Tab shift+Tab shift+Tab # back to "Neu..."
  check "the new meter's reading is entered" enter_reading 31.03.2025 2ABC 120,3
  check "the Zählerbuch holds the exchange on one day" \
    wait_until "the Zählerbuch" book_is "31.01.2025;1ESY;Bezug;1000;;" \
    "28.02.2025;1ESY;Bezug;1280,5;;" "14.03.2025;1ESY;Bezug;1400,5;Ausbau;" \
    "14.03.2025;2ABC;Bezug;0,3;Einbau;" "31.03.2025;2ABC;Bezug;120,3;;"
}

# "In das Jahr übernehmen..." five Tabs from "Neu..." (past Bearbeiten,
# Löschen, Zählerwechsel and Importieren): the year typed, Enter shows its months, Enter takes the
# ticked ones (February and March, both complete).
step_transfer() {
  focus_window "Zählerstände..." || return 1
  xdotool key Tab Tab Tab Tab Tab space
  check "In das Jahr übernehmen... opens" focus_window "In das Jahr übernehmen..."
  xdotool type --delay 20 2025
  xdotool key Return
  xdotool key Return
  check "the months are taken" wait_window_gone "In das Jahr übernehmen..."
  focus_window "Zählerstände..." || return 1
  xdotool key Escape
  check "Zählerstände... closes" wait_window_gone "Zählerstände..."
  check "February's and March's bars are drawn" \
    wait_chart "the bars" transferred $FEBRUARY=$GREEN $PAST_FEBRUARY'!'$GREEN \
    $MARCH=$BLUE $PAST_MARCH'!'$BLUE $JANUARY'!'$RED
}

step_save_as() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key u
  check "the save dialog opens" focus_window "Speichern unter"
  xdotool key ctrl+a
  xdotool type --delay 10 "$YEAR"
  xdotool key Return
  TITLE="zaehler.kwh - Wattimo"
  check "the title names the file" focus_window "$TITLE"
  check "the file holds both months byte for byte" file_is "$YEAR" <(transferred_year)
}

# "Beenden" from the application menu (its letter b).
step_quit() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key b
  check "the saved program ends without a question" wait_wattimo_ended
}

steps=(
  step_start
  step_open_readings
  step_enter_readings
  step_meter_exchange
  step_transfer
  step_save_as
  step_quit
)

for step in "${steps[@]}"; do
  echo "--- $step"
  if ! "$step"; then
    check "$step completes" false
  fi
done
e2e_summary
