#!/usr/bin/env bash
# The exports of the real program from the command line, with no display at
# all: a spreadsheet reads the CSV, poppler reads the PDF, librsvg draws the
# SVG; the damaged, missing and unwritable cases end with their exit codes
# and German messages. A file of readings gives the same year.
#   export_test.sh WATTIMO
set -uo pipefail
wattimo=$1
# Debian's own Python, where python3-openpyxl lives.
python=/usr/bin/python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME XDG_CONFIG_HOME

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# run ARGS...: the program's exit code, standard output and error in
# $status, $out/stdout and $out/stderr.
out=$work/out
mkdir -p "$out"
run() {
  "$wattimo" "$@" >"$out/stdout" 2>"$out/stderr"
  status=$?
}
status_is() { [[ $status -eq $1 ]] || { echo "  exit code $status"; cat "$out/stderr"; return 1; }; }
stderr_is() { diff <(printf '%s\n' "$1") "$out/stderr"; }
no_file() { [[ ! -e $1 ]]; }

# A year as the program stores it: counted Windows-1252 texts and
# little-endian doubles, with twelve months of figures.
year=$work/jahr.kwh
"$python" - "$year" <<'PY'
import struct, sys
kwh = [123.45, 98.7, 110.0, 87.55, 75.1, 60.0, 58.25, 61.5, 70.05, 90.0, 101.3, 130.99]
euro = [round(k * 0.31 + 9.5, 2) for k in kwh]
def text(s):
    b = s.encode('cp1252')
    return bytes([len(b)]) + b
data = b''.join(text('%.2f €' % e) for e in euro)
data += b''.join(text('%.2f kWh' % k) for k in kwh)
data += text('Gesamt: %.2f kWh' % sum(kwh)) + text('Gesamt: %.2f €' % sum(euro))
data += struct.pack('<d', 0.31)
data += text('%.2f' % kwh[11]) + text('%.2f' % euro[11]) + text('Dezember') + text('1000') + text('1130.99')
data += b''.join(struct.pack('<d', k) for k in kwh)
data += text('')
open(sys.argv[1], 'wb').write(data)
PY

# --- the four exports ---------------------------------------------------------
for format in csv pdf png svg; do
  run --export "$format" "$year" "$work/jahr.$format"
  check "--export $format ends with 0 and says nothing" \
    bash -c '[[ $0 -eq 0 && ! -s $1/stdout && ! -s $1/stderr ]]' "$status" "$out"
  check "--export $format writes its file" test -s "$work/jahr.$format"
done

# LibreOffice reads the CSV with German settings (';', UTF-8, German
# numbers) and converts it; the cells are read back from the .xlsx.
"$python" -c 'import openpyxl' || echo "FAILED: python3-openpyxl is missing"
soffice --headless --norestore "-env:UserInstallation=file://$work/office" \
  --convert-to xlsx --infilter="CSV:59,34,76,1,,1031" --outdir "$work/xlsx" "$work/jahr.csv" \
  >"$out/office" 2>&1
check "LibreOffice Calc converts the CSV" test -s "$work/xlsx/jahr.xlsx"
check "the spreadsheet holds the months, numbers as numbers and the total to the cent" \
  "$python" - "$work/xlsx/jahr.xlsx" <<'PY'
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
rows = [[c.value for c in row] for row in sheet.iter_rows(min_row=1, max_row=14, max_col=3)]
months = ['Januar', 'Februar', 'März', 'April', 'Mai', 'Juni', 'Juli', 'August',
          'September', 'Oktober', 'November', 'Dezember']
kwh = [123.45, 98.7, 110.0, 87.55, 75.1, 60.0, 58.25, 61.5, 70.05, 90.0, 101.3, 130.99]
problems = []
if rows[0] != ['Monat', 'kWh', 'Euro']:
    problems.append('header %r' % rows[0])
if [r[0] for r in rows[1:13]] != months:
    problems.append('months %r' % [r[0] for r in rows[1:13]])
for r, k in zip(rows[1:13], kwh):
    if not all(isinstance(v, (int, float)) for v in r[1:]):
        problems.append('not numbers: %r' % r)
    elif round(r[1] * 100) != round(k * 100) or round(r[2] * 100) != round((round(k * 0.31 + 9.5, 2)) * 100):
        problems.append('wrong figures: %r' % r)
total = rows[13]
if total[0] != 'Gesamt' or not all(isinstance(v, (int, float)) for v in total[1:]):
    problems.append('total row %r' % total)
else:
    for column in (1, 2):
        if round(total[column] * 100) != sum(round(r[column] * 100) for r in rows[1:13]):
            problems.append('total %r is not the sum of the months' % total[column])
for p in problems:
    print('  ' + p)
sys.exit(1 if problems else 0)
PY

# The PDF: one A4 page with the report's text.
check "the PDF has one page" bash -c '[[ $(pdfinfo "$0" | sed -n "s/^Pages: *//p") == 1 ]]' "$work/jahr.pdf"
check "the PDF page is A4" bash -c 'pdfinfo "$0" | grep -q "^Page size:.*(A4)"' "$work/jahr.pdf"
pdftotext -layout "$work/jahr.pdf" - | tr -s ' ' | sed 's/^ //; s/ $//' >"$out/pdf.txt"
for line in "ZUZUVIRODOROVU - jahr.kwh" "Januar: 47.77 € 123.45 kWh" "Dezember: 50.11 € 130.99 kWh" \
  "Gesamt: 1066.89 kWh" "Gesamt: 444.75 €"; do
  check "the PDF reads \"$line\"" grep -qxF "$line" "$out/pdf.txt"
done

# The PNG: 1600 x 1200 pixels.
check "the PNG is 1600 x 1200" "$python" -c '
import struct, sys
head = open(sys.argv[1], "rb").read(24)
sys.exit(0 if head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (1600, 1200) else 1)
' "$work/jahr.png"

# The SVG: valid XML that librsvg draws.
check "the SVG is valid XML" "$python" -c '
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
sys.exit(0 if root.tag == "{http://www.w3.org/2000/svg}svg" else 1)' "$work/jahr.svg"
check "rsvg-convert draws the SVG" rsvg-convert -o "$work/svg.png" "$work/jahr.svg"
check "the drawn SVG is 1600 x 1200" "$python" -c '
import struct, sys
head = open(sys.argv[1], "rb").read(24)
sys.exit(0 if struct.unpack(">II", head[16:24]) == (1600, 1200) else 1)' "$work/svg.png"

# --- the same year from a file of readings -------------------------------------
# The readings at the month ends that give the year's months, in the form a
# spreadsheet exports them; price and base fee in the settings files, as the
# meter reading dialog leaves them. The CSV is the year file's to the byte.
data=$HOME/.local/share/Quendra-Strompreis
mkdir -p "$data"
printf '0,31' >"$data/Zuzuvirodorovu.ini"
printf '9,5' >"$data/MGrundpreis.ini"
readings=$work/ablesungen.csv
"$python" - "$readings" <<'PY'
import sys
kwh = [123.45, 98.7, 110.0, 87.55, 75.1, 60.0, 58.25, 61.5, 70.05, 90.0, 101.3, 130.99]
ends = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
milli = 10000000  # 10000 kWh on 31.12.2025, in thousandths
rows = ['Ablesedatum;Zählerstand (kWh);Bemerkung', '31.12.2025;10.000,000;']
for month, (k, day) in enumerate(zip(kwh, ends), start=1):
    milli += round(k * 1000)
    rows.append('%02d.%02d.2026;%s;' % (day, month,
                '{:,}'.format(milli // 1000).replace(',', '.') + ',%03d' % (milli % 1000)))
open(sys.argv[1], 'w', encoding='utf-8', newline='').write('\r\n'.join(rows) + '\r\n')
PY
for spread in gleichmaessig profil; do
  run --export csv "$readings" "$work/gelesen-$spread.csv" --jahr 2026 --verteilung "$spread"
  check "--export csv from readings ($spread) ends with 0 and says nothing" \
    bash -c '[[ $0 -eq 0 && ! -s $1/stdout && ! -s $1/stderr ]]' "$status" "$out"
  check "--export csv from readings ($spread) gives the year file's months" \
    cmp "$work/jahr.csv" "$work/gelesen-$spread.csv"
done
run --export csv "$readings" "$work/ohne-jahr.csv"
check "readings without --jahr end with 2" status_is 2
check "readings without --jahr are told so" \
  stderr_is "Für den Export aus Zählerständen fehlt das Jahr: --jahr JJJJ
Hilfe: wattimo --help"
run --export csv "$readings" "$work/falsch.csv" --jahr 2026 --verteilung linear
check "an unknown spread ends with 2" status_is 2
run --export csv "$work/fehlt.csv" "$work/fehlt-ziel.csv" --jahr 2026
check "a missing readings file ends with 1" status_is 1
check "a missing readings file writes nothing" no_file "$work/fehlt-ziel.csv"
rm -r "$data"

# --- the solar balance from a Zählerbuch ----------------------------------------
# Readings of Bezug, Einspeisung and Erzeugung at every month end of 2026, so
# that no month is spread; one tariff of 0.35 €/kWh with 0.08 €/kWh
# Einspeisevergütung. Each month but June and July has Bezug 200, Einspeisung
# 10 and Erzeugung 40 kWh:
#   Eigenverbrauch 40 − 10 = 30, Hausverbrauch 200 + 30 = 230,
#   Eigenverbrauchsquote 30 / 40 = 75.0 %, Autarkiegrad 30 / 230 = 13.04 → 13.0 %,
#   Ersparnis 30 × 0.35 + 10 × 0.08 = 10.50 + 0.80 = 11.30 €.
# June (Bezug 180, Einspeisung 20, Erzeugung 70): Eigenverbrauch 50,
#   Hausverbrauch 230, 50 / 70 = 71.43 → 71.4 %, 50 / 230 = 21.74 → 21.7 %,
#   17.50 + 1.60 = 19.10 €.
# July (Bezug 150, Einspeisung 30, Erzeugung 90): Eigenverbrauch 60,
#   Hausverbrauch 210, 60 / 90 = 66.67 → 66.7 %, 60 / 210 = 28.57 → 28.6 %,
#   21.00 + 2.40 = 23.40 €.
# The year: Erzeugung 10 × 40 + 70 + 90 = 560, Eigenverbrauch 10 × 30 + 50 + 60
#   = 410, Einspeisung 100 + 20 + 30 = 150, Bezug 2000 + 180 + 150 = 2330,
#   Hausverbrauch 2300 + 230 + 210 = 2740, 410 / 560 = 73.21 → 73.2 %,
#   410 / 2740 = 14.96 → 15.0 %, 10 × 11.30 + 19.10 + 23.40 = 155.50 €.
solar=$(dirname "${BASH_SOURCE[0]}")/solar
data=$HOME/.local/share/Quendra-Strompreis
mkdir -p "$data"
cp "$solar/Tarife.csv" "$data/"
{
  printf '\xEF\xBB\xBFMonat;Erzeugung;Eigenverbrauch;Einspeisung;Bezug;Hausverbrauch;'
  printf 'Eigenverbrauchsquote;Autarkiegrad;Ersparnis\r\n'
  for month in Januar Februar März April Mai Juni Juli August September Oktober November Dezember; do
    case $month in
      Juni) printf 'Juni;70,00;50,00;20,00;180,00;230,00;71,4;21,7;19,10\r\n' ;;
      Juli) printf 'Juli;90,00;60,00;30,00;150,00;210,00;66,7;28,6;23,40\r\n' ;;
      *) printf '%s;40,00;30,00;10,00;200,00;230,00;75,0;13,0;11,30\r\n' "$month" ;;
    esac
  done
  printf 'Gesamt;560,00;410,00;150,00;2330,00;2740,00;73,2;15,0;155,50\r\n'
} >"$work/solar-erwartet.csv"
run --export solar "$solar/Zaehlerbuch.csv" "$work/solar.csv" --jahr 2026
check "--export solar ends with 0 and says nothing" \
  bash -c '[[ $0 -eq 0 && ! -s $1/stdout && ! -s $1/stderr ]]' "$status" "$out"
check "--export solar writes the months and the year as computed by hand" \
  diff "$work/solar-erwartet.csv" "$work/solar.csv"
run --export solar "$solar/Zaehlerbuch.csv" "$work/solar-ohne-jahr.csv"
check "--export solar without --jahr ends with 2" status_is 2
check "--export solar without --jahr is told so" grep -qF -- "--export solar braucht das Jahr" \
  "$out/stderr"
check "--export solar without --jahr writes nothing" no_file "$work/solar-ohne-jahr.csv"
rm -r "$data"

# --- what goes wrong ----------------------------------------------------------
head -c 40 "$year" >"$work/kaputt.kwh"
run --export csv "$work/kaputt.kwh" "$work/kaputt.csv"
check "a damaged year ends with 1" status_is 1
check "a damaged year is reported" stderr_is "Unerwartetes Dateiformat."
check "a damaged year writes nothing" no_file "$work/kaputt.csv"

run --export pdf "$work/fehlt.kwh" "$work/fehlt.pdf"
check "a missing year ends with 1" status_is 1
check "a missing year is reported" stderr_is "$work/fehlt.kwh
Die Datei kann nicht gefunden werden.
Überprüfen Sie, ob der korrekte Pfad und Dateiname angegeben wurde."
check "a missing year writes nothing" no_file "$work/fehlt.pdf"

run --export png "$year" "$work/kein/ordner.png"
check "an unwritable target ends with 1" status_is 1
check "an unwritable target is reported" stderr_is "$work/kein/ordner.png
Die Datei kann nicht geschrieben werden.
Überprüfen Sie, ob der Ordner existiert und Sie darin schreiben dürfen."
mkdir "$work/ordner.svg"
run --export svg "$year" "$work/ordner.svg"
check "a folder as target ends with 1" status_is 1
check "a folder as target stays a folder" test -d "$work/ordner.svg"

run --export xls "$year" "$work/jahr.xls"
check "a wrong format ends with 2" status_is 2
check "a wrong format is named" grep -qF "Unbekanntes Exportformat „xls“" "$out/stderr"
run --export csv "$year"
check "a missing target ends with 2" status_is 2

# --- the bill by days from the data folder ---------------------------------------
# Readings 31.03.2025 = 5000 and 31.08.2025 = 5910, one tariff from 01.01.2025
# of 0.30 €/kWh and 11.00 € a month, 12 advances of 80 € due on the 1st.
data=$HOME/.local/share/Quendra-Strompreis
mkdir -p "$data"
cp "$(dirname "${BASH_SOURCE[0]}")"/abrechnung/* "$data/"
settings_before=$(md5sum <"$data/Abrechnung.ini")
run --abrechnung
check "--abrechnung ends with 0 and says nothing on stderr" \
  bash -c '[[ $0 -eq 0 && ! -s $1/stderr ]]' "$status" "$out"
line=0
while IFS= read -r expected; do
  line=$((line + 1))
  check "--abrechnung line $line reads \"$expected\"" \
    bash -c '[[ $(sed -n "$0p" "$1") == "$2" ]]' "$line" "$out/stdout" "$expected"
done <<'LINES'
Abrechnungszeitraum: 01.04.2025 - 31.03.2026
Verbrauch gemessen: 910.00 kWh
Verbrauch geschätzt: 1492.71 kWh
Kosten: 852.81 €
Abschläge: 12 × 80.00 € = 960.00 €
Voraussichtliches Guthaben: 107.19 €
Angemessener Abschlag: 72 €
Gemessene Tage: 42 %
Grundlage der Schätzung: Standardlastprofil H25
LINES
check "--abrechnung prints nine lines" bash -c '[[ $(wc -l <"$0") -eq 9 ]]' "$out/stdout"

# An advance of 95 € over the measured months only: 910 × 0.30 = 273.00 € +
# 11.00 × 12 × 153 / 365 = 55.33 €; 5 × 95 € = 475 €.
run --abrechnung --von 01.04.2025 --bis 31.08.2025 --abschlag 95
check "--abrechnung with options ends with 0" status_is 0
check "--abrechnung with options reads their costs" grep -qxF "Kosten: 328.33 €" "$out/stdout"
check "--abrechnung with options reads the advances" \
  grep -qxF "Abschläge: 5 × 95.00 € = 475.00 €" "$out/stdout"
check "--abrechnung with options reads the Guthaben" \
  grep -qxF "Voraussichtliches Guthaben: 146.67 €" "$out/stdout"
check "--abrechnung stores nothing" bash -c '[[ $(md5sum <"$0") == "$1" ]]' \
  "$data/Abrechnung.ini" "$settings_before"

run --abrechnung --von 31.12.2024 --bis 31.08.2025
check "a day without a tariff ends with 1" status_is 1
check "a day without a tariff is named" grep -qF "Für den 31.12.2024 gibt es keinen Tarif" \
  "$out/stderr"
run --abrechnung --faellig 29
check "a due day outside 1 to 28 ends with 2" status_is 2
rm "$data/Zaehlerbuch.csv"
run --abrechnung
check "no Zählerbuch ends with 1" status_is 1

# --- a Lastgang summed per month and per day --------------------------------------
lastgang=$(dirname "${BASH_SOURCE[0]}")/../loadcurve/fixtures
# 96 × 0.010 kWh in January (the row stamped 01.02.2024 00:00 among them),
# 2 × 0.500 kWh in February.
run --lastgang "$lastgang/e_control.csv"
check "--lastgang ends with 0 and says nothing on stderr" \
  bash -c '[[ $0 -eq 0 && ! -s $1/stderr ]]' "$status" "$out"
check "--lastgang names the format" grep -qxF "Format: E-Control (Ende der Viertelstunde)" \
  "$out/stdout"
check "--lastgang prints January" \
  grep -qxF "01.2024: 0.960 kWh, 96 Viertelstunden, 0 fehlen, 0 Ersatzwerte" "$out/stdout"
check "--lastgang prints February" \
  grep -qxF "02.2024: 1.000 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte" "$out/stdout"
# The 25-hour day in 100 end stamps: 98 × 0.069 + 2 × 0.090 = 6.942 kWh.
run --lastgang "$lastgang/netz_noe_2023.csv" --tage
check "--lastgang --tage ends with 0" status_is 0
check "--lastgang --tage prints the 25-hour day" \
  grep -qxF "29.10.2023: 6.942 kWh, 100 Viertelstunden, 0 fehlen, 2 Ersatzwerte" "$out/stdout"
run --lastgang "$lastgang/salzburg_2023.csv" --tage
check "--lastgang names missing quarter-hours on stderr" \
  grep -qxF "4 Viertelstunden fehlen am 29.10.2023" "$out/stderr"
printf 'Zeit;Wirkleistung\n01.05.2025 00:15;400\n' >"$work/unbekannt.csv"
run --lastgang "$work/unbekannt.csv"
check "an unknown Lastgang ends with 1" status_is 1
check "an unknown Lastgang asks for a mapping" \
  grep -qF "Ordnen Sie die Spalten einmal unter „Lastgang...“ zu." "$out/stderr"

# --- help and version ------------------------------------------------------------
run --help
check "--help ends with 0" status_is 0
check "--help is German" grep -q "^Aufruf: " "$out/stdout"
check "--help explains --export" grep -qF -- "--export <FORMAT>" "$out/stdout"
check "--help explains --jahr" grep -qF -- "--jahr <JJJJ>" "$out/stdout"
check "--help explains --verteilung" grep -qF -- "--verteilung <ART>" "$out/stdout"
check "--help explains --abrechnung" grep -qF -- "--abrechnung" "$out/stdout"
check "--help explains --lastgang" grep -qF -- "--lastgang <DATEI>" "$out/stdout"
run --version
check "--version ends with 0" status_is 0
check "--version names program and version" grep -qx "Wattimo 1.0.0.9" "$out/stdout"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
