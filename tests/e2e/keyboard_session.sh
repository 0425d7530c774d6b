#!/usr/bin/env bash
# The real program on a virtual X server with a fresh home folder, used with
# keys and clicks as a person would: the first start, two months entered,
# the year saved under a name, both calculators, a consumer list of two
# appliances, a new look, the program started again with the file (both bars
# and the look), other years compared and the comparison ended, a month
# deleted from the chart's context menu, the save prompt on exit, the bill
# forecast, and bars beyond the scale (E2E_SHOTS=FOLDER keeps their pictures).
#   keyboard_session.sh WATTIMO SCREEN_PROBE
# Each step is one function; the list at the end says which run, in order.
set -uo pipefail
WATTIMO=$1
PROBE=$2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/kwh_files.sh"

e2e_setup
# A desktop session has the user's data folder; the program's own folders
# are for the program to make.
mkdir -p "$HOME/.local/share"
DATA=$HOME/.local/share/Quendra-Strompreis
FALLBACK=$HOME/Wattimo-Strompreis
YEAR=$E2E_WORK/jahr.kwh

# A print system of the session's own whose default queue writes PDF files.
PRINT=$E2E_WORK/print
PRINT_QUEUE=$(dirname "$0")/../print_queue/print_queue.sh
# (Its helper reads the English answers of the CUPS tools.)
if LC_ALL=C bash "$PRINT_QUEUE" start "$PRINT" >/dev/null; then
  e2e_cleanup_hooks+=("bash '$PRINT_QUEUE' stop '$PRINT' >/dev/null 2>&1")
fi
export CUPS_SERVER=$PRINT/cups.sock

# Chart colours and points (chart units: bars grow right from x = 0, the
# month m's bar spans y 380 - 70m down to 320 - 70m).
RED=ff0000    # January's bar
GREEN=00ff00  # February's bar
JANUARY=150,350
FEBRUARY=150,280
PAST_FEBRUARY=250,280  # inside January's 300 kWh, beyond February's 200
PAST_JANUARY=350,350

# eventually COMMAND...: the program writes a file after its window closed;
# give it until the deadline.
eventually() {
  wait_until "$*" "$@"
}

file_is() {  # file_is PATH BYTES-FILE
  cmp -s "$1" "$2"
}

file_is_bytes() {  # file_is_bytes PATH HEX: the file's bytes as od -An -tx1 shows them
  [[ -f "$1" && "$(od -An -tx1 "$1")" == "$2" ]]
}

file_holds() {  # file_holds PATH TEXT: exactly these bytes, no line end
  [[ -f "$1" && "$(od -An -tx1 "$1")" == "$(printf '%s' "$2" | od -An -tx1)" ]]
}

empty_file() {
  [[ -f "$1" && ! -s "$1" ]]
}

# --- steps --------------------------------------------------------------

# The first start makes the data folder with the two empty consumer lists
# and shows the empty chart: the blue axes, no bar.
step_first_start() {
  start_wattimo
  check "the main window opens untitled" focus_window "Unbenannt - Wattimo"
  check "the data folder and its two list files appear" \
    wait_until "the list files" test -e "$DATA/Verbraucherliste1.dat"
  check "list 1 is empty" empty_file "$DATA/Verbraucherliste.dat"
  check "list 2 is empty" empty_file "$DATA/Verbraucherliste1.dat"
  check "no fallback folder is made" test ! -e "$FALLBACK"
  check "the empty chart is drawn without a bar" \
    wait_chart "the empty chart" start $JANUARY'!'$RED 0,-470=0000ff
}

# The application menu's entries below "Neu", where it opens: Down walks
# the usable ones.
declare -A MENU_DOWNS=(
  [print]=4       # Öffnen, Speichern, Speichern unter, Drucken
  [meter]=6       # Öffnen, Speichern, Speichern unter, Drucken, Demo, Zähler - Daten eingeben
  [appliance]=7   # Verbrauch einzelner Geräte ermitteln
  [comparison]=8  # Kosten - Vergleich Anbieter
  [list]=9        # Verbraucherliste
  [forecast]=10   # Abrechnung und Prognose...
  [readings]=11   # Zählerstände...
  [forecast_chart]=12  # Prognose im Diagramm
  [compare]=13    # Jahre vergleichen...
  [end_compare]=14  # Vergleich beenden, usable while years are compared
)

# choose_from_menu ENTRY DIALOG: opens the entry's dialog from the menu.
choose_from_menu() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  local keys=()
  for _ in $(seq "${MENU_DOWNS[$1]}"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
  focus_window "$2"
}

# type_into TEXT: replaces the focused edit's text as typed.
type_into() {
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
}

# enter_month MONTH START END [BASE_FEE PRICE]: "Zähler - Daten eingeben"
# from the application menu; without a fee and price those shown are kept.
enter_month() {
  local month=$1 start=$2 end=$3 fee=${4:-} price=${5:-}
  choose_from_menu meter "Zählerdaten eingeben..." || return 1
  if [[ -n $price ]]; then
    # With no price stored the dialog asks for one a second after it opened.
    check "the price request comes" focus_window "Kosten pro kWH..."
    xdotool key Return
    wait_window_gone "Kosten pro kWH..." || return 1
    focus_window "Zählerdaten eingeben..." || return 1
  fi
  # Abbrechen, Neuen Monat Eingeben, Monat, Anfang, Ende, Grundgebühr, Preis
  xdotool key Tab Tab ctrl+a
  xdotool type --delay 20 "$month"
  xdotool key Tab ctrl+a
  xdotool type --delay 20 "$start"
  xdotool key Tab ctrl+a
  xdotool type --delay 20 "$end"
  xdotool key Tab
  if [[ -n $fee ]]; then
    xdotool key ctrl+a
    xdotool type --delay 20 "$fee"
  fi
  xdotool key Tab
  if [[ -n $price ]]; then
    xdotool key ctrl+a
    xdotool type --delay 20 "$price"
  fi
  xdotool key Tab space # "Berechnen"
  xdotool key Tab space # "Übernehmen"
  wait_window_gone "Zählerdaten eingeben..."
}

step_enter_january() {
  TITLE="Unbenannt - Wattimo"
  check "January is entered" enter_month Januar 100 400 10 0,3
  check "January's bar is drawn in red" \
    wait_chart "January's bar" january $JANUARY=$RED $PAST_JANUARY'!'$RED
  check "the price is stored as typed" eventually file_holds "$DATA/Zuzuvirodorovu.ini" "0,3"
  check "the base fee is stored as typed" eventually file_holds "$DATA/MGrundpreis.ini" "10"
}

step_enter_february() {
  check "February is entered with the stored price and fee" enter_month Februar 400 600
  check "February's bar is drawn in green" \
    wait_chart "February's bar" february $FEBRUARY=$GREEN $PAST_FEBRUARY'!'$GREEN $JANUARY=$RED
}

# "Speichern unter..." from the application menu (its letter u).
step_save_as() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key u
  check "the save dialog opens" focus_window "Speichern unter"
  xdotool key ctrl+a
  xdotool type --delay 10 "$YEAR"
  xdotool key Return
  TITLE="jahr.kwh - Wattimo"
  check "the title names the file" focus_window "$TITLE"
  check "the file holds the year byte for byte" file_is "$YEAR" <(expected_year)
}

# "Verbrauch einzelner Geräte ermitteln": 2000 W for 1,5 hours at 0,28;
# "Zurück" keeps the price shown for every later reading.
step_appliance_calculator() {
  choose_from_menu appliance "Verbrauch einzelner Geräte berechnen..." || return 1
  # Rechner, Zurück, Watt, Stunden, Preis, Berechnen
  xdotool key Tab Tab
  type_into 2000
  xdotool key Tab
  type_into 1,5
  xdotool key Tab
  type_into 0,28
  xdotool key Tab space # "Berechnen"
  "$PROBE" "$E2E_WORK/appliance.png" >/dev/null 2>&1 # for a look with E2E_KEEP
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space # "Zurück"
  check "the appliance calculator closes with Zurück" \
    wait_window_gone "Verbrauch einzelner Geräte berechnen..."
  check "Zurück stores the price shown" eventually file_holds "$DATA/Zuzuvirodorovu.ini" "0,28"
  check "the calculator leaves the year's file alone" file_is "$YEAR" <(expected_year)
}

# "Kosten - Vergleich Anbieter": the year's kWh at 0,3 against 0,25.
step_provider_comparison() {
  choose_from_menu comparison "Kosten - Vergleich Anbieter..." || return 1
  # Rechner, Zurück, Preis, kWh, Kosten, anderer Preis, andere Kosten, Berechnen
  xdotool key Tab Tab
  type_into 0,3
  xdotool key Tab
  type_into 500
  xdotool key Tab Tab
  type_into 0,25
  xdotool key Tab Tab space # "Preisunterschied berechnen"
  "$PROBE" "$E2E_WORK/comparison.png" >/dev/null 2>&1 # for a look with E2E_KEEP
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space # "Zurück"
  check "the comparison closes with Zurück" wait_window_gone "Kosten - Vergleich Anbieter..."
  # Berechnen turned the price into its point form; Zurück stores it so.
  check "Zurück stores the price as calculated" eventually file_holds "$DATA/Zuzuvirodorovu.ini" "0.3"
}

# "Verbraucherliste": two appliances added at the price in use (0.3), then
# "Zurück" writes list 1, the newest row first.
add_appliance() {  # add_appliance NAME WATT HOURS, from "Verbraucher in die Liste einfügen"
  # einfügen, bearbeiten, löschen, Name, Watt, Stunden
  xdotool key Tab Tab Tab
  type_into "$1"
  xdotool key Tab
  type_into "$2"
  xdotool key Tab
  type_into "$3"
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
}

expected_list() {
  printf 'Lampe\r\n60 W\r\n5\r\n9.00 kWh\r\n2.70 \x80\r\n109.50 kWh\r\n32.85 \x80\r\n'
  printf 'Fernseher\r\n100 W\r\n4\r\n12.00 kWh\r\n3.60 \x80\r\n146.00 kWh\r\n43.80 \x80\r\n'
}

step_consumer_list() {
  choose_from_menu list "Verbraucherliste..." || return 1
  add_appliance Fernseher 100 4
  add_appliance Lampe 60 5
  xdotool key Tab Tab Tab Tab Tab Tab space # from einfügen past the inputs to "Zurück"
  check "the list closes with Zurück" wait_window_gone "Verbraucherliste..."
  check "list 1 holds both rows byte for byte" \
    eventually file_is_bytes "$DATA/Verbraucherliste.dat" "$(expected_list | od -An -tx1)"
  check "list 2 stays empty" empty_file "$DATA/Verbraucherliste1.dat"
}

# "Verbraucherliste" with its two rows, from the keyboard only: Tab walks
# every control and comes back round, Shift+Tab walks back, the table is one
# stop on the way and picks no row; inside it the arrows pick one.
keys_times() {  # keys_times COUNT KEY: the key COUNT times
  local count=$1 key=$2 keys=()
  for _ in $(seq "$count"); do keys+=("$key"); done
  xdotool key "${keys[@]}"
}

radio_row() { printf 'Radio\r\n100 W\r\n2\r\n6.00 kWh\r\n1.80 \x80\r\n73.00 kWh\r\n21.90 \x80\r\n'; }
lampe_row() { printf 'Lampe\r\n60 W\r\n5\r\n9.00 kWh\r\n2.70 \x80\r\n109.50 kWh\r\n32.85 \x80\r\n'; }
fernseher_row() {
  printf 'Fernseher\r\n100 W\r\n4\r\n12.00 kWh\r\n3.60 \x80\r\n146.00 kWh\r\n43.80 \x80\r\n'
}

step_consumer_list_tab_order() {
  choose_from_menu list "Verbraucherliste..." || return 1
  # From "einfügen" to the name box; then once round all 17 stops: Watt,
  # Stunden, Zurück, the table, Eingaben löschen, Rechner, komplett löschen,
  # Liste 2, Liste 1, the four totals, einfügen, bearbeiten, löschen, Name.
  keys_times 3 Tab
  keys_times 17 Tab
  type_into Radio
  xdotool key Tab
  type_into 100
  xdotool key Tab
  type_into 1
  # Back round from Stunden to Stunden: the hours typed now are the ones added.
  keys_times 17 shift+Tab
  type_into 2
  keys_times 5 shift+Tab # Watt, Name, löschen, bearbeiten, einfügen
  xdotool key space
  # The table was passed twice, and no row is picked.
  xdotool key Tab space # "bearbeiten"
  check "bearbeiten finds no row picked after Tab passed the table" \
    focus_window "Verbraucher bearbeiten..."
  xdotool key Return
  # The Tabs are counted from "bearbeiten": only once the list has the
  # keyboard back.
  keyboard_back "Verbraucher bearbeiten..." "Verbraucherliste..." || return 1
  keys_times 5 Tab # löschen, Name, Watt, Stunden, Zurück
  xdotool key space
  check "the list closes with Zurück" wait_window_gone "Verbraucherliste..."
  check "the row typed after both rounds comes first" \
    eventually file_is_bytes "$DATA/Verbraucherliste.dat" \
    "$({ radio_row; lampe_row; fernseher_row; } | od -An -tx1)"

  # Into the table (one Tab from Zurück), Down to the second row, back to
  # "löschen" and delete it.
  choose_from_menu list "Verbraucherliste..." || return 1
  keys_times 7 Tab # bearbeiten, löschen, Name, Watt, Stunden, Zurück, the table
  xdotool key Down
  keys_times 5 shift+Tab # Zurück, Stunden, Watt, Name, löschen
  xdotool key space
  check "löschen asks about the row picked with the arrows" focus_window "Verbraucher - Löschen"
  xdotool key alt+j
  keyboard_back "Verbraucher - Löschen" "Verbraucherliste..." || return 1
  keys_times 4 Tab # Name, Watt, Stunden, Zurück
  xdotool key space
  check "the list closes with Zurück" wait_window_gone "Verbraucherliste..."
  check "the row picked with Down is deleted, the others stay" \
    eventually file_is_bytes "$DATA/Verbraucherliste.dat" \
    "$({ radio_row; fernseher_row; } | od -An -tx1)"
}

# "Stil" (Alt+S), "Office 2007 (Stil 'S&chwarz')": the command surface
# turns dark at once, and the look is kept for the next start.
BAR_PIXEL=800,12  # a pixel of the command surface, clear of its buttons
look_is() {
  [[ $(pixel_colour $BAR_PIXEL) == "$1" ]]
}
look_is_not() {
  [[ $(pixel_colour $BAR_PIXEL) != "$1" ]]
}

step_choose_look() {
  focus_window "$TITLE" || return 1
  local before
  before=$(pixel_colour $BAR_PIXEL)
  check "Stil opens its menu" open_popup alt+s
  xdotool key c
  check "the command surface takes the new look" wait_until "a new look" look_is_not "$before"
  LOOK=$(pixel_colour $BAR_PIXEL)
  check "the look is stored" eventually grep -qx "ApplicationLook=216" "$HOME/.config/PelmoKWHNEU/Pelmo1.conf"
}

# "Drucken": the consumption report through the print dialog to the
# default queue, which makes a PDF of it. Not in the list yet: in this
# session the queue receives a blank page, while the same keys on a year
# opened from the command line print the report.
printed_report() {
  local pdf
  pdf=$(find "$PRINT/out" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
  # The queue writes the file as it goes: only a whole one has text.
  [[ -n $pdf ]] && cp "$pdf" "$E2E_WORK/report.pdf" &&
    pdftotext -layout "$E2E_WORK/report.pdf" "$E2E_WORK/report.txt" 2>/dev/null &&
    grep -q '[0-9]' "$E2E_WORK/report.txt"
}
report_says() {
  grep -qF "$1" "$E2E_WORK/report.txt"
}

step_print_report() {
  # The dialog is "Drucken" to X (the program's name after it is Qt's own).
  choose_from_menu print "Drucken" || return 1
  xdotool key Return # the dialog's "Drucken" on the default printer
  check "the print dialog closes" wait_window_gone "Drucken"
  check "the report arrives as a PDF" wait_until "the printed report" printed_report
  check "the report shows January" report_says "300.00 kWh"
  check "the report shows February" report_says "70.00"
}

# "&Beenden" from the application menu (its letter b).
quit_through_menu() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key b
}

step_quit_saved() {
  quit_through_menu
  check "Beenden ends the saved program without a question" wait_wattimo_ended
}

step_start_with_file() {
  start_wattimo "$YEAR"
  check "the file opens at start" focus_window "$TITLE"
  check "both bars are drawn again" \
    wait_chart "both bars" reopened $JANUARY=$RED $FEBRUARY=$GREEN $PAST_FEBRUARY'!'$GREEN
  check "the look chosen before is kept" wait_until "the look" look_is "${LOOK:-none}"
}

# "Jahre vergleichen...": three files typed into the dialog at once, one of
# them damaged, one the open file itself. The open file is left out with its
# message, the damaged one gets its own; the other year's thin bar shows
# below January's, until "Vergleich beenden".
OTHER_YEAR_BAR=150,330  # one other year: below the open year's 40 units
step_compare_years() {
  cp "$YEAR" "$E2E_WORK/2024.kwh"
  head -c 40 "$YEAR" >"$E2E_WORK/kaputt.kwh"
  # The dialog starts in the open file's folder.
  choose_from_menu compare "Jahre vergleichen" || return 1
  xdotool type --delay 20 '"2024.kwh" "kaputt.kwh" "jahr.kwh"'
  xdotool key Return
  check "the open file is not compared with itself" focus_window "Jahre vergleichen..."
  xdotool key Return
  wait_window_gone "Jahre vergleichen..." || return 1
  check "the damaged file gets its message" focus_window "Pelmo1"
  xdotool key Return
  wait_window_gone "Pelmo1" || return 1
  check "the other year shows as a thin grey bar" \
    wait_chart "the comparison" compared $OTHER_YEAR_BAR=808080 $JANUARY=$RED
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  local keys=()
  for _ in $(seq "${MENU_DOWNS[end_compare]}"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
  check "Vergleich beenden brings back the year alone" \
    wait_chart "the plain chart" uncompared $OTHER_YEAR_BAR=$RED $JANUARY=$RED
  check "the comparison leaves the year's file alone" file_is "$YEAR" <(expected_year)
}

# A right click on February's bar, "Daten löschen", "Februar", and Ja.
step_delete_february() {
  focus_window "$TITLE" || return 1
  local point
  point=$(screen_point $FEBRUARY)
  [[ $point =~ ^[0-9]+\ [0-9]+$ ]] || return 1
  xdotool mousemove $point
  check "a right click opens the context menu" open_popup click 3
  local menu=$POPUP
  check "Daten löschen opens the months" open_popup Down Right
  xdotool key Down Return # Januar is chosen first
  check "the question comes" focus_window "Daten löschen..."
  xdotool key alt+j
  wait_until "the menu to close" popup_closed "$menu"
  check "February's bar is gone, January's stays" \
    wait_chart "February deleted" deleted $FEBRUARY'!'$GREEN $JANUARY=$RED
  check "the file is not touched before a save" file_is "$YEAR" <(expected_year)
}

# Leaving a changed year asks whether to save it; Ja saves and ends.
step_exit_with_save_prompt() {
  local before
  before=$(file_fingerprint "$YEAR")
  quit_through_menu
  check "leaving asks to save the changes" focus_window "Pelmo1"
  xdotool key alt+j
  check "the program ends after saving" wait_wattimo_ended
  check "the file was replaced" wait_file_changed "$YEAR" "$before"
  check "the saved year lacks February, byte for byte" \
    file_is "$YEAR" <(expected_year without-february)
}

# --- the bill forecast ----------------------------------------------------

# A year with January to March at 0.3 per kWh and 10 base fee, named so that
# a year number stands in it.
FORECAST_YEAR=$E2E_WORK/Haushalt\ 2026.kwh
GREY=7f7f7f  # the estimated months' outlines, hatching and texts

grey_pixels() {  # the number of pixels in the estimate's grey on the screen
  "$PROBE" "$E2E_WORK/forecast.png" "$GREY" 2>/dev/null | awk '{print $2}'
}
# The window shows a few pixels of that grey of its own: the chart without
# the estimate sets the count to compare with.
GREY_BEFORE=
no_estimate_drawn() {
  [[ -n $GREY_BEFORE && $(grey_pixels) == "$GREY_BEFORE" ]]
}
estimate_drawn() {
  local count
  count=$(grey_pixels)
  [[ -n $count && -n $GREY_BEFORE && $count -gt $((GREY_BEFORE + 500)) ]]
}

forecast_printed() {  # a PDF of the queue that holds the forecast
  local pdf
  for pdf in "$PRINT/out"/*.pdf; do
    [[ -s $pdf ]] || continue
    pdftotext -layout "$pdf" "$E2E_WORK/forecast.txt" 2>/dev/null || continue
    grep -q "Abrechnungsprognose" "$E2E_WORK/forecast.txt" &&
      grep -q "Angemessener Abschlag" "$E2E_WORK/forecast.txt" && return 0
  done
  return 1
}
forecast_says() {
  grep -qF "$1" "$E2E_WORK/forecast.txt"
}

step_forecast_start() {
  forecast_year >"$FORECAST_YEAR"
  start_wattimo "$FORECAST_YEAR"
  TITLE="Haushalt 2026.kwh - Wattimo"
  check "the year of three months opens" focus_window "$TITLE"
  check "the year's bars are drawn" \
    wait_chart "the three months" forecast_start $JANUARY=$RED $FEBRUARY=$GREEN
  GREY_BEFORE=$(grey_pixels)
  check "the screen can be counted" test -n "$GREY_BEFORE"
  check "nothing of the forecast is stored at start" test ! -e "$DATA/Abrechnung.ini"
}

# "Abrechnung und Prognose...": an advance of 85, "Berechnen", "Drucken" on
# the default queue, "Zurück".
step_forecast_dialog() {
  choose_from_menu forecast "Abrechnung und Prognose..." || return 1
  # Berechnen, Drucken, Zurück, Abschlag
  xdotool key Tab Tab Tab
  type_into 85
  xdotool key shift+Tab shift+Tab shift+Tab space # "Berechnen"
  "$PROBE" "$E2E_WORK/forecast_dialog.png" >/dev/null 2>&1 # for a look with E2E_KEEP
  xdotool key Tab space # "Drucken"
  check "the print dialog opens" focus_window "Drucken"
  xdotool key Return
  check "the print dialog closes" wait_window_gone "Drucken"
  check "the forecast arrives as a PDF" wait_until "the printed forecast" forecast_printed
  check "it names the file" forecast_says "Abrechnungsprognose - Haushalt 2026.kwh"
  check "it shows an entered month" forecast_says "250.00 kWh"
  # April: 750 kWh in January to March are 0.27723696 of 2026's H25 year;
  # 0.08202580 of it is 221.90 kWh. The twelve rows make 931.56 €.
  check "it shows an estimated month" forecast_says "221.90 kWh"
  check "it shows the advances" forecast_says "Abschläge: 12 × 85.00 € = 1020.00 €"
  check "it shows the Guthaben" forecast_says "Voraussichtliches Guthaben: 88.44 €"
  check "it shows the suitable advance" forecast_says "Angemessener Abschlag: 78 €"
  check "it shows the tariff it was computed with" \
    forecast_says "Tarif: 0.30 € pro kWh, Grundgebühr 10.00 € im Monat"
  focus_window "Abrechnung und Prognose..." || return 1
  xdotool key Tab space # "Zurück", after "Drucken"
  check "the dialog closes with Zurück" wait_window_gone "Abrechnung und Prognose..."
  check "Zurück stores the settings" eventually file_is_bytes "$DATA/Abrechnung.ini" \
    "$(printf 'Abschlag=85\r\nAnzahlAbschlaege=12\r\nAbrechnungsbeginn=Januar\r\nPreisaenderung=keine\r\nNeuerPreis=\r\nNeueGrundgebuehr=\r\n' | od -An -tx1)"
  check "the year's file stays as it was" file_is "$FORECAST_YEAR" <(forecast_year)
}

# "Prognose im Diagramm" on: the months April to December as grey hatched
# bars; off again: the chart as before.
step_forecast_in_chart() {
  choose_from_menu forecast_chart "$TITLE" || return 1
  check "the estimate is drawn" wait_until "the estimate" estimate_drawn
  check "the entered months keep their bars" \
    wait_chart "the entered bars" forecast_on $JANUARY=$RED $FEBRUARY=$GREEN
  choose_from_menu forecast_chart "$TITLE" || return 1
  check "off again, no estimate is left" wait_until "the chart" no_estimate_drawn
  check "and the bars are as before" \
    wait_chart "the chart as before" forecast_off $JANUARY=$RED $FEBRUARY=$GREEN
}

# The household starts a Zählerbuch: two readings and a tariff in the data
# folder. The same command now opens the bill over a billing period, from
# the day after the first reading, with the advance of 85 € kept from the
# forecast; "Drucken" on the default queue, "Zurück".
bill_printed() {  # a PDF of the queue that holds the bill by days
  local pdf
  for pdf in "$PRINT/out"/*.pdf; do
    [[ -s $pdf ]] || continue
    pdftotext -layout "$pdf" "$E2E_WORK/bill.txt" 2>/dev/null || continue
    grep -q "Abrechnung nach Tagen" "$E2E_WORK/bill.txt" && return 0
  done
  return 1
}
bill_says() {
  grep -qF "$1" "$E2E_WORK/bill.txt"
}

step_bill_by_days() {
  printf '\xEF\xBB\xBFDatum;Zähler;Zählwerk;Stand;Art;Notiz\r\n31.03.2025;;Bezug;5000;;\r\n31.08.2025;;Bezug;5910;;\r\n' \
    >"$DATA/Zaehlerbuch.csv"
  printf '\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n01.01.2025;0,30;;11,00;;;\r\n' \
    >"$DATA/Tarife.csv"
  choose_from_menu forecast "Abrechnung und Prognose..." || return 1
  xdotool key Tab space # Berechnen, "Drucken"
  check "the bill's print dialog opens" focus_window "Drucken"
  xdotool key Return
  check "the bill's print dialog closes" wait_window_gone "Drucken"
  check "the bill arrives as a PDF" wait_until "the printed bill" bill_printed
  check "it names the file" bill_says "Abrechnung nach Tagen - Haushalt 2026.kwh"
  check "it shows the period" bill_says "Abrechnungszeitraum: 01.04.2025 - 31.03.2026"
  # 910 kWh measured from 01.04. to 31.08.2025, the 212 days after them
  # estimated along H25: 1492.71 kWh. 2402.71 × 0.30 = 720.81 €, 365 days of
  # 11.00 € a month = 132.00 €: 852.81 €. 12 × 85 = 1020 €, 167.19 € back.
  check "it shows the energy line" \
    bill_says "01.04.2025 – 31.03.2026 Arbeitspreis: 2402.71 kWh × 0.30 €/kWh = 720.81 €"
  check "it shows the base fee line" \
    bill_says "01.04.2025 – 31.03.2026 Grundpreis: 365 Tage zu 11.00 € im Monat = 132.00 €"
  check "it shows the cost" bill_says "Kosten: 852.81 €"
  check "it shows the advances" bill_says "Abschläge: 12 × 85.00 € = 1020.00 €"
  check "it shows the Guthaben" bill_says "Voraussichtliches Guthaben: 167.19 €"
  check "it shows the measured days" bill_says "Gemessene Tage: 42 %"
  check "it shows the cost line" bill_says "Kostenverlauf:"
  focus_window "Abrechnung und Prognose..." || return 1
  xdotool key Tab Tab space # Tarife..., "Zurück"
  check "the bill closes with Zurück" wait_window_gone "Abrechnung und Prognose..."
  rm -f "$DATA/Zaehlerbuch.csv" "$DATA/Tarife.csv"
}

step_forecast_quit() {
  quit_through_menu
  check "the forecast changed nothing to save" wait_wattimo_ended
  check "the year's file is unchanged" file_is "$FORECAST_YEAR" <(forecast_year)
}

# --- bars beyond the scale ----------------------------------------------

# A year of June alone, 600 kWh (0 to 600) at 0.3 and 10: its estimated
# January (842.22 kWh) and December (832.90 kWh) pass the 800 kWh axis end.
# And a year to compare of 900 kWh in every month, also past it.
BEYOND=$E2E_WORK/grenzen
JUNE_YEAR=$BEYOND/Juni\ 2025.kwh
ESTIMATE=7f7f7f  # the estimate's grey
COMPARED=808080  # the first compared year's grey

# In chart units: January's row spans y 380 to 320; with one other year the
# open year keeps 380 to 340 and the other's thin bar 340 to 320. June's
# change stands at x 820 from y 12 down. Nothing of a bar may lie right of
# the axis end (x 800) and left of the legend (x 920).
PAST_THE_END_ESTIMATE=$ESTIMATE@806,400,915,-470=0
PAST_THE_END_COMPARED=$COMPARED@806,400,915,-470=0
JUNE_CHANGE_INKED=000000@822,10,900,-12\>20

step_beyond_start() {
  mkdir -p "$BEYOND"
  june_year >"$JUNE_YEAR"
  year_of_900 >"$BEYOND/Vergleich 2023.kwh"
  start_wattimo "$JUNE_YEAR"
  TITLE="Juni 2025.kwh - Wattimo"
  check "the year of June opens" focus_window "$TITLE"
}

# "Prognose im Diagramm": January's estimate is hatched up to the axis end,
# with the black arrowhead inside its end, and nothing beyond.
step_beyond_forecast() {
  choose_from_menu forecast_chart "$TITLE" || return 1
  check "an estimate beyond the scale ends at the axis end, marked" \
    wait_until "the estimate at the axis end" chart_counts beyond_forecast \
    "$ESTIMATE@700,375,790,325>20" "000000@765,370,795,330>5" "$PAST_THE_END_ESTIMATE"
  keep_shot beyond_forecast
}

# "Jahre vergleichen..." with the 900 kWh year while the estimate is shown:
# the estimate keeps the open year's part of each row, the thin bar below it
# shows, both end at the axis end, and June's change stands readable.
step_beyond_both() {
  choose_from_menu compare "Jahre vergleichen" || return 1
  xdotool type --delay 20 '"Vergleich 2023.kwh"'
  xdotool key Return
  check "estimate and compared year share the row, neither past the axis end" \
    wait_until "the estimate above the thin bar" chart_counts beyond_both \
    "$ESTIMATE@100,377,700,343>50" "$COMPARED@100,337,700,323>200" \
    "$ESTIMATE@100,337,700,323=0" "$PAST_THE_END_ESTIMATE" "$PAST_THE_END_COMPARED" \
    "$JUNE_CHANGE_INKED"
  keep_shot beyond_both
}

# The estimate off again: the compared year alone, its thin bar at the axis
# end with its arrowhead.
step_beyond_compared() {
  choose_from_menu forecast_chart "$TITLE" || return 1
  check "a compared year beyond the scale ends at the axis end, marked" \
    wait_until "the compared year at the axis end" chart_counts beyond_compared \
    "$COMPARED@700,338,795,322>20" "000000@784,336,795,324>2" "$PAST_THE_END_COMPARED" \
    "$ESTIMATE@-10,400,915,-470=0" "$JUNE_CHANGE_INKED"
  keep_shot beyond_compared
}

step_beyond_quit() {
  quit_through_menu
  check "nothing of it to save" wait_wattimo_ended
  check "the year's file is unchanged" file_is "$JUNE_YEAR" <(june_year)
}

# The steps in order. Each leaves the program as the next expects it.
steps=(
  step_first_start
  step_enter_january
  step_enter_february
  step_save_as
  step_print_report
  step_appliance_calculator
  step_provider_comparison
  step_consumer_list
  step_consumer_list_tab_order
  step_choose_look
  step_quit_saved
  step_start_with_file
  step_compare_years
  step_delete_february
  step_exit_with_save_prompt
  step_forecast_start
  step_forecast_dialog
  step_forecast_in_chart
  step_bill_by_days
  step_forecast_quit
  step_beyond_start
  step_beyond_forecast
  step_beyond_both
  step_beyond_compared
  step_beyond_quit
)

for step in "${steps[@]}"; do
  echo "--- $step"
  if ! "$step"; then
    check "$step completes" false
  fi
done

e2e_summary
