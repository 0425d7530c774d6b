#!/usr/bin/env bash
# The Solarbilanz in the real program on a virtual X server, used from the
# keyboard: a year open beside a Zählerbuch with Bezug, Einspeisung and
# Erzeugung; "Solarbilanz..." from the application menu, its page printed to
# a PDF and its table exported; "Hausverbrauch im Diagramm" switched on (the
# months' bars made longer) and off again (the screen as before).
#   solar_session.sh WATTIMO SCREEN_PROBE
set -uo pipefail
WATTIMO=$1
PROBE=$2
here=$(dirname "$0")
source "$here/lib.sh"

e2e_setup
DATA=$HOME/.local/share/Quendra-Strompreis
mkdir -p "$DATA"
# Readings at every month end of 2026 and one tariff of 0.35 €/kWh with
# 0.08 €/kWh Einspeisevergütung; export_test.sh shows the months' figures
# computed by hand.
cp "$here/solar/Zaehlerbuch.csv" "$here/solar/Tarife.csv" "$DATA/"
YEAR=$E2E_WORK/Haushalt\ 2026.kwh
TITLE="Haushalt 2026.kwh - Wattimo"
EXPORTED=$E2E_WORK/solar.csv

# A print system of the session's own whose default queue writes PDF files.
PRINT=$E2E_WORK/print
PRINT_QUEUE=$here/../print_queue/print_queue.sh
# (Its helper reads the English answers of the CUPS tools.)
if LC_ALL=C bash "$PRINT_QUEUE" start "$PRINT" >/dev/null; then
  e2e_cleanup_hooks+=("bash '$PRINT_QUEUE' stop '$PRINT' >/dev/null 2>&1")
fi
export CUPS_SERVER=$PRINT/cups.sock

# The year's Bezug as the Zählerbuch gives it: 200 kWh a month, June 180,
# July 150, at 0.35 per kWh and 11 base fee. Counted Windows-1252 texts and
# little-endian doubles.
/usr/bin/python3 - "$YEAR" <<'PY'
import struct, sys
kwh = [200.0] * 12
kwh[5], kwh[6] = 180.0, 150.0
euro = [round(k * 0.35 + 11, 2) for k in kwh]
def text(s):
    b = s.encode('cp1252')
    return bytes([len(b)]) + b
data = b''.join(text('%.2f €' % e) for e in euro)
data += b''.join(text('%.2f kWh' % k) for k in kwh)
data += text('Gesamt: %.2f kWh' % sum(kwh)) + text('Gesamt: %.2f €' % sum(euro))
data += struct.pack('<d', 0.35)
data += text('%.2f' % kwh[11]) + text('%.2f' % euro[11]) + text('Dezember') + text('10000') + text('10200')
data += b''.join(struct.pack('<d', k) for k in kwh)
data += text('')
open(sys.argv[1], 'wb').write(data)
PY

# Chart points (chart units: the month m's bar spans y 380 - 70m down to
# 320 - 70m, one unit a kWh to the right). January's bar ends at 200; its
# Eigenverbrauch of 30 kWh makes it reach 230.
RED=ff0000   # January's bar
GREY=7f7f7f  # what is drawn apart: outline, hatching and text
JANUARY=150,350
JANUARY_EXTENSION=203,325,227,375
JULY_EXTENSION=153,-95,177,-55  # July: 150 kWh and 60 more

# The application menu's entries below "Neu" that Down walks with a year
# open and no years compared ("Vergleich beenden" is not usable).
SOLAR_DOWNS=14  # ... Jahre vergleichen..., Solarbilanz...
HOUSE_DOWNS=15  # Hausverbrauch im Diagramm

choose_from_menu() {  # choose_from_menu DOWNS
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}

printed_balance() {  # a PDF of the queue that holds the balance
  local pdf
  for pdf in "$PRINT/out"/*.pdf; do
    [[ -s $pdf ]] || continue
    pdftotext -layout "$pdf" - 2>/dev/null | tr -s ' ' | sed 's/^ //; s/ $//' \
      >"$E2E_WORK/balance.txt" || continue
    grep -q "^Solarbilanz 2026$" "$E2E_WORK/balance.txt" && cp "$pdf" "$E2E_WORK/balance.pdf" &&
      return 0
  done
  return 1
}
printed_line() {
  grep -qxF "$1" "$E2E_WORK/balance.txt"
}

step_start() {
  start_wattimo "$YEAR"
  check "the year opens" focus_window "$TITLE"
  check "the year's bars are drawn without an extension" \
    wait_until "the bars" chart_counts start "$RED@150,330,190,370>100" \
    "$GREY@$JANUARY_EXTENSION=0" "$GREY@$JULY_EXTENSION=0"
}

# "Solarbilanz...": the keyboard starts on "Berechnen"; "Drucken" one Tab
# on, "Exportieren..." two, "Zurück" three.
step_balance() {
  choose_from_menu $SOLAR_DOWNS || return 1
  check "Solarbilanz... opens" focus_window "Solarbilanz..."
  xdotool key Tab space # "Drucken"
  check "the print dialog opens" focus_window "Drucken"
  xdotool key Return
  check "the print dialog closes" wait_window_gone "Drucken"
  check "the balance arrives as a PDF" wait_until "the printed balance" printed_balance
  check "the PDF has one page" \
    bash -c '[[ $(pdfinfo "$0" | sed -n "s/^Pages: *//p") == 1 ]]' "$E2E_WORK/balance.pdf"
  check "the PDF page is A4" bash -c 'pdfinfo "$0" | grep -q "^Page size:.*(A4)"' \
    "$E2E_WORK/balance.pdf"
  # The figures of export_test.sh's hand computation, as the page writes them.
  local line
  while IFS= read -r line; do
    check "the PDF reads \"$line\"" printed_line "$line"
  done <<'LINES'
Januar 40.00 30.00 10.00 200.00 230.00 75.0 % 13.0 % 11.30
Juni 70.00 50.00 20.00 180.00 230.00 71.4 % 21.7 % 19.10
Juli 90.00 60.00 30.00 150.00 210.00 66.7 % 28.6 % 23.40
Gesamt 560.00 410.00 150.00 2330.00 2740.00 73.2 % 15.0 % 155.50
Eigenverbrauch Einspeisung Bezug
LINES

  focus_window "Solarbilanz..." || return 1
  xdotool key Tab space # "Exportieren..." after "Drucken"
  check "the save dialog opens" focus_window "Speichern unter"
  xdotool key ctrl+a
  xdotool type --delay 10 "$EXPORTED"
  xdotool key Return
  check "the table is exported" wait_file "$EXPORTED"
  check "the export's year line is the hand computation's" wait_until "the year line" \
    grep -qxF $'Gesamt;560,00;410,00;150,00;2330,00;2740,00;73,2;15,0;155,50\r' "$EXPORTED"
  check "the export holds the twelve months and the year" \
    bash -c '[[ $(wc -l <"$0") -eq 14 ]]' "$EXPORTED"

  focus_window "Solarbilanz..." || return 1
  xdotool key Tab space # "Zurück" after "Exportieren..."
  check "Solarbilanz... closes" wait_window_gone "Solarbilanz..."
}

# The screen before the extension is switched on, with the menu closed as
# it will be after switching it off.
step_house_consumption() {
  check "the main window has the keyboard again" focus_window "$TITLE"
  # The session is quicker than the splash: the screen to compare with is
  # the one without it.
  check "the splash has gone by itself" wait_window_gone "Startbild"
  check "the chart is drawn without an extension" \
    wait_until "the bars" chart_counts before "$RED@150,330,190,370>100" \
    "$GREY@$JANUARY_EXTENSION=0" "$GREY@$JULY_EXTENSION=0"
  keep_shot before

  choose_from_menu $HOUSE_DOWNS || return 1
  check "Hausverbrauch im Diagramm extends January's and July's bars" \
    wait_until "the extension" chart_counts on "$GREY@$JANUARY_EXTENSION>40" \
    "$GREY@$JULY_EXTENSION>40" "$RED@150,330,190,370>100"
  keep_shot on
  check "the bars themselves are as before" chart_shows on $JANUARY=$RED

  choose_from_menu $HOUSE_DOWNS || return 1
  check "switched off, the screen is the one before" \
    wait_until "the screen as before" same_as_before
  keep_shot off
}
same_as_before() {
  "$PROBE" "$E2E_WORK/off.png" >/dev/null 2>&1 && cmp -s "$E2E_WORK/before.png" "$E2E_WORK/off.png"
}

# "Beenden" from the application menu (its letter b): nothing of the
# balance entered the year, so there is nothing to save.
step_quit() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key b
  check "the program ends without a question" wait_wattimo_ended
}

steps=(
  step_start
  step_balance
  step_house_consumption
  step_quit
)

for step in "${steps[@]}"; do
  echo "--- $step"
  if ! "$step"; then
    check "$step completes" false
  fi
done
e2e_summary
