#!/usr/bin/env bash
# The Lastgang in the real program on a virtual X server, used from the
# keyboard: a portal's quarter-hours of February imported through
# "Lastgang..." and its preview, Lastgang.csv written, February taken into
# the year by "In das Jahr übernehmen..." with the Lastgang's kWh rather
# than the readings' around it, the chart's bar of that length and the
# year saved with its figures.
#   lastgang_session.sh WATTIMO SCREEN_PROBE
set -uo pipefail
WATTIMO=$1
PROBE=$2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/kwh_files.sh"

e2e_setup
DATA=$HOME/.local/share/Quendra-Strompreis
STORED=$DATA/Lastgang.csv
PORTAL=$E2E_WORK/februar.csv
YEAR=$E2E_WORK/lastgang.kwh
TITLE="Unbenannt - Wattimo"
mkdir -p "$DATA"
printf '0,3' >"$DATA/Zuzuvirodorovu.ini"
printf '10' >"$DATA/MGrundpreis.ini"
# The readings around February: 1280.5 − 1000 = 280.5 kWh over its 28 days.
printf '\xef\xbb\xbfDatum;Zähler;Zählwerk;Stand;Art;Notiz\r\n31.01.2025;1ESY;Bezug;1000;;\r\n28.02.2025;1ESY;Bezug;1280,5;;\r\n' \
  >"$DATA/Zaehlerbuch.csv"

# The portal's file (E-Control, stamped by the quarter-hour's end): every
# quarter-hour of February 2025 at 0.100 kWh, 28 × 96 = 2688 of them,
# 268.800 kWh. It differs from the readings' 280.5 kWh by 11.7 kWh, more
# than 1 % of them, so the month shows both and takes the Lastgang's.
/usr/bin/python3 - "$PORTAL" <<'PY'
import datetime, sys
lines = ["\ufeffEnde Ablesezeitraum;Messintervall;Abrechnungsmaßeinheit;"
         "Wohnung - AT0010000000000000001000000000000 (0000000000) - Verbrauch [kWh]"]
end = datetime.datetime(2025, 2, 1, 0, 15)
while end <= datetime.datetime(2025, 3, 1, 0, 0):
    lines.append(end.strftime("%Y-%m-%dT%H:%M") + "+01:00;QH;KWH;0,100")
    end += datetime.timedelta(minutes=15)
open(sys.argv[1], "w", encoding="utf-8", newline="\n").write("\n".join(lines) + "\n")
PY

# Chart points (chart units: the month m's bar spans y 380 - 70m down to
# 320 - 70m, one unit a kWh to the right). February's bar ends at 268.8:
# short of the 280.5 kWh the readings alone would give.
GREEN=00ff00 # February's bar
RED=ff0000   # January's, which stays empty
JANUARY=150,350
FEBRUARY=150,280
FEBRUARY_END=260,280
PAST_FEBRUARY=276,280

# The application menu's entries below "Neu" that Down walks in a new year
# ("Vergleich beenden" is not usable).
READINGS_DOWNS=11 # ... Abrechnung und Prognose..., Zählerstände...
LASTGANG_DOWNS=17 # ... Hausverbrauch im Diagramm, Haushaltsvergleich..., Lastgang...

choose_from_menu() { # choose_from_menu DOWNS
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}

# Lastgang.csv: its header and February's 2688 quarter-hours, each as the
# German wall time of its start in winter time.
stored_rows() {
  /usr/bin/python3 - <<'PY'
import datetime, sys
out = ["\ufeffBeginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle"]
start = datetime.datetime(2025, 2, 1, 0, 0)
while start < datetime.datetime(2025, 3, 1, 0, 0):
    out.append(start.strftime("%d.%m.%Y %H:%M") + ";MEZ;15;Bezug;0,100;gemessen;februar.csv")
    start += datetime.timedelta(minutes=15)
sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode("utf-8"))
PY
}

stored_is_february() {
  cmp -s "$STORED" <(stored_rows)
}

# The year with February's 268.80 kWh at 0.3 per kWh and 10 base fee:
# 268.8 × 0.3 + 10 = 90.64 €; the meter dialog's own record stays as a
# new year has it. February's kWh are compared apart (see year_is).
year_before_february() {
  kwh_empty_texts 1
  kwh_text "90.64 €"
  kwh_empty_texts 10
  kwh_empty_texts 1
  kwh_text "268.80 kWh"
  kwh_empty_texts 10
  kwh_text "Gesamt: 268.80 kWh"
  kwh_text "Gesamt: 90.64 €"
  printf '\x7b\x14\xae\x47\xe1\x7a\xc4\x3f' # 0.16, a new year's price
  kwh_empty_texts 5
  kwh_double 0
}
year_after_february() {
  for _ in $(seq 10); do kwh_double 0; done
  kwh_text ""
}

# The saved year: every byte as above, and February's double 268.8 to a
# millionth of a kWh (the sum of 2688 quarter-hours in millionths).
year_is() {
  local head tail size
  head=$(year_before_february | wc -c)
  tail=$(year_after_february | wc -c)
  size=$(stat -c %s "$YEAR" 2>/dev/null) || return 1
  ((size == head + 8 + tail)) || return 1
  cmp -s <(head -c "$head" "$YEAR") <(year_before_february) || return 1
  cmp -s <(tail -c "$tail" "$YEAR") <(year_after_february) || return 1
  /usr/bin/python3 - "$YEAR" "$head" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = int(sys.argv[2])
(february,) = struct.unpack("<d", data[at:at + 8])
sys.exit(0 if abs(february - 268.8) < 1e-6 else 1)
PY
}

step_start() {
  start_wattimo
  check "the main window opens untitled" focus_window "$TITLE"
  check "no Lastgang at start" test ! -e "$STORED"
}

# "Lastgang...": the months' list has the keyboard, "Importieren..." is one
# Tab on; the file typed into the open dialog; the preview's default button
# "Übernehmen" takes it.
step_import() {
  choose_from_menu "$LASTGANG_DOWNS" || return 1
  check "Lastgang... opens" focus_window "Lastgang..."
  xdotool key Tab space
  check "the file dialog opens" focus_window "Öffnen"
  xdotool key ctrl+a
  xdotool type --delay 10 "$PORTAL"
  xdotool key Return
  check "the preview opens" focus_window "Lastgang importieren"
  xdotool key Return
  check "the preview closes" wait_window_gone "Lastgang importieren"
  check "Lastgang.csv holds February's quarter-hours byte for byte" \
    wait_until "Lastgang.csv" stored_is_february
  focus_window "Lastgang..." || return 1
  xdotool key Escape
  check "Lastgang... closes" wait_window_gone "Lastgang..."
}

# "In das Jahr übernehmen..." five Tabs from "Neu..." (past Bearbeiten,
# Löschen, Zählerwechsel and Importieren): the year typed, Enter shows its
# months, Enter takes the ticked one (February, complete).
step_transfer() {
  choose_from_menu "$READINGS_DOWNS" || return 1
  check "Zählerstände... opens" focus_window "Zählerstände..."
  xdotool key Tab Tab Tab Tab Tab Tab space
  check "In das Jahr übernehmen... opens" focus_window "In das Jahr übernehmen..."
  xdotool type --delay 20 2025
  xdotool key Return
  xdotool key Return
  check "the month is taken" wait_window_gone "In das Jahr übernehmen..."
  focus_window "Zählerstände..." || return 1
  xdotool key Escape
  check "Zählerstände... closes" wait_window_gone "Zählerstände..."
  check "February's bar ends at the Lastgang's 268.8 kWh" \
    wait_chart "the bar" transferred $FEBRUARY=$GREEN $FEBRUARY_END=$GREEN \
    $PAST_FEBRUARY'!'$GREEN $JANUARY'!'$RED
}

step_save_as() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key u
  check "the save dialog opens" focus_window "Speichern unter"
  xdotool key ctrl+a
  xdotool type --delay 10 "$YEAR"
  xdotool key Return
  TITLE="lastgang.kwh - Wattimo"
  check "the title names the file" focus_window "$TITLE"
  check "the file holds February's Lastgang figures" wait_until "the year file" year_is
}

step_quit() {
  focus_window "$TITLE" || return 1
  open_application_menu || return 1
  xdotool key b
  check "the saved program ends without a question" wait_wattimo_ended
}

steps=(
  step_start
  step_import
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
