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

# A Lastgang.csv beside the Zählerbuch: every day of February 2026 a row of
# 24 hours, 3.6 kWh; 28 × 3.6 = 100.80 kWh against the readings' 98.70, more
# than 1 % apart, and the Lastgang's figure is the month's. The export is
# the year file's with that February: 100.80 × 0.31 + 9.50 = 40.75 €.
mkdir -p "$work/mit-lastgang"
cp "$readings" "$work/mit-lastgang/Zaehlerbuch.csv"
"$python" - "$work/mit-lastgang/Lastgang.csv" <<'PY'
import sys
rows = ['Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle']
rows += ['%02d.02.2026 00:00;MEZ;1440;Bezug;3,600;gemessen;portal.csv' % d for d in range(1, 29)]
open(sys.argv[1], 'w', encoding='utf-8-sig', newline='').write('\r\n'.join(rows) + '\r\n')
PY
"$python" - "$work/februar.kwh" <<'PY'
import struct, sys
kwh = [123.45, 100.8, 110.0, 87.55, 75.1, 60.0, 58.25, 61.5, 70.05, 90.0, 101.3, 130.99]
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
run --export csv "$work/februar.kwh" "$work/februar.csv"
run --export csv "$work/mit-lastgang/Zaehlerbuch.csv" "$work/mit-lastgang.csv" --jahr 2026 \
  --verteilung gleichmaessig
check "--export csv from readings with a Lastgang ends with 0 and says nothing" \
  bash -c '[[ $0 -eq 0 && ! -s $1/stdout && ! -s $1/stderr ]]' "$status" "$out"
check "--export csv from readings takes the Lastgang's February" \
  cmp "$work/februar.csv" "$work/mit-lastgang.csv"
mkdir -p "$work/lastgang-ordner/Lastgang.csv"
cp "$readings" "$work/lastgang-ordner/Zaehlerbuch.csv"
run --export csv "$work/lastgang-ordner/Zaehlerbuch.csv" "$work/lastgang-ordner.csv" --jahr 2026
check "a Lastgang.csv that cannot be read ends with 1" status_is 1
check "a Lastgang.csv that cannot be read is named" \
  stderr_is "Der Lastgang
$work/lastgang-ordner/Lastgang.csv
kann nicht gelesen werden."
check "a Lastgang.csv that cannot be read writes nothing" no_file "$work/lastgang-ordner.csv"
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

# --- the household comparison -----------------------------------------------------
# Haus, 3 persons, ohne Strom: A 2400, C 3200, D 3600. 3500 kWh are D: to C
# 300 kWh × 0.35 € = 105.00 €, to A 1100 kWh = 385.00 €; CO2 3500 × 363 g =
# 1270.5 kg, ÷ 3 = 423.5 kg.
run --haushaltsvergleich --verbrauch 3500 --personen 3 --wohnform haus --jahr 2024 --preis 0.35
check "--haushaltsvergleich ends with 0 and says nothing on stderr" \
  bash -c '[[ $0 -eq 0 && ! -s $1/stderr ]]' "$status" "$out"
check "--haushaltsvergleich prints the class, the way to C and A and the CO2" \
  diff - "$out/stdout" <<'LINES'
Stromspiegel 2025: Haus, 3 Personen, Warmwasser ohne Strom
Verbrauch: 3500 kWh
Klasse D: mittel
Bis Klasse C: 300 kWh, 105.00 €
Bis Klasse A: 1100 kWh, 385.00 €
CO2: 1270.5 kg, 423.5 kg je Person (363 g/kWh)
LINES
# 5200 kWh less a heat pump's 2400: 2800 compared, B, 400 kWh to A at the
# 0,3 € typed with a comma = 120.00 €; a green tariff's 0 g/kWh.
run --haushaltsvergleich --verbrauch 5200 --abzug 2400 --personen 3 --wohnform Haus \
  --jahr 2024 --preis 0,3 --co2 0
check "--haushaltsvergleich with a deduction ends with 0" status_is 0
check "--haushaltsvergleich with a deduction prints it and class B" \
  diff - "$out/stdout" <<'LINES'
Stromspiegel 2025: Haus, 3 Personen, Warmwasser ohne Strom
Verbrauch: 5200 kWh
Abzug: 2400 kWh, verglichen: 2800 kWh
Klasse B: niedrig
Bis Klasse A: 400 kWh, 120.00 €
CO2: 0.0 kg, 0.0 kg je Person (0 g/kWh, laut Stromkennzeichnung Ihres Lieferanten)
LINES
# From the data folder: 31.12.2024 = 1000 and 31.12.2025 = 2900 give every
# day of 2025, 1900 kWh; one person in a Wohnung mit Strom: F 2700, E 2000,
# D 1700, so E, 1900 − 1700 = 200 kWh to D at Tarife.csv's 0.30 € = 60.00 €,
# 1900 − 900 = 1000 kWh to A = 300.00 €; 1900 × 363 g (2025 takes 2024's) =
# 689.7 kg.
printf '\xef\xbb\xbfDatum;Z\xc3\xa4hler;Z\xc3\xa4hlwerk;Stand;Art;Notiz\r\n31.12.2024;;Bezug;1000;;\r\n31.12.2025;;Bezug;2900;;\r\n' \
  >"$data/Zaehlerbuch.csv"
folder_before=$(ls -l --time-style=full-iso "$data" | md5sum)
run --haushaltsvergleich --personen 1 --wohnform wohnung --warmwasser-strom --jahr 2025
check "--haushaltsvergleich from the data folder ends with 0" status_is 0
check "--haushaltsvergleich from the data folder prints the year's kWh and class" \
  diff - "$out/stdout" <<'LINES'
Stromspiegel 2025: Wohnung, 1 Person, Warmwasser mit Strom
Verbrauch: 1900 kWh
Klasse E: hoch
Bis Klasse D: 200 kWh, 60.00 €
Bis Klasse A: 1000 kWh, 300.00 €
CO2: 689.7 kg, 689.7 kg je Person (363 g/kWh)
LINES
check "--haushaltsvergleich writes nothing into the data folder" \
  bash -c '[[ $(ls -l --time-style=full-iso "$0" | md5sum) == "$1" ]]' "$data" "$folder_before"
run --haushaltsvergleich --personen 1 --wohnform wohnung --jahr 2024
check "--haushaltsvergleich for a year not measured every day ends with 1" status_is 1
check "--haushaltsvergleich for a year not measured every day says so" \
  stderr_is "Für 2024 ist der Verbrauch nicht für jeden Tag bekannt."
for wrong in "--personen 0 --wohnform haus" "--personen zwei --wohnform haus" \
  "--personen 2 --wohnform villa" "--personen 2 --wohnform haus --abzug 2000" \
  "--personen 2 --wohnform haus --co2 -5" "--wohnform haus"; do
  # shellcheck disable=SC2086
  run --haushaltsvergleich --verbrauch 1500 $wrong
  check "--haushaltsvergleich $wrong ends with 2" status_is 2
  check "--haushaltsvergleich $wrong prints nothing" test ! -s "$out/stdout"
done
# A table of the household's own: every bound of Wohnung, mit Strom, 1 person
# 100 kWh lower (D 1600, E 1900), so 1900 kWh are still E, 300 kWh to D =
# 90.00 €; a damaged copy is named, and the built-in table holds.
"$python" - "$data/Stromspiegel.csv" <<'PY'
import sys
rows = {
 ('Haus','ohne Strom'): [[1100,1500,1700,2000,2400,3000],[1900,2200,2500,2900,3300,4000],[2400,2800,3200,3600,4000,5000],[2600,3100,3500,4000,4500,5600],[3000,3600,4100,4800,5500,7000]],
 ('Haus','mit Strom'): [[1300,1600,2000,2300,2900,4000],[2000,2500,3000,3500,4000,5500],[2700,3400,3900,4500,5100,7000],[3000,3700,4300,5000,6000,7900],[3700,4600,5400,6300,7400,10000]],
 ('Wohnung','ohne Strom'): [[700,900,1100,1400,1500,2000],[1200,1500,1700,2000,2400,3000],[1500,1900,2200,2600,3000,3700],[1700,2000,2500,2900,3400,4100],[2000,2400,2800,3500,4000,5000]],
 ('Wohnung','mit Strom'): [[800,1100,1400,1600,1900,2600],[1600,2000,2500,2800,3200,4000],[2000,2800,3300,3700,4500,5500],[2400,3000,3700,4200,4900,6000],[2500,3700,4500,5000,6500,8000]],
}
lines = ['Wohnform;Warmwasser;Personen;A;B;C;D;E;F']
for (d, w), rs in rows.items():
    for p, r in enumerate(rs, 1):
        lines.append(';'.join([d, w, str(p)] + [str(x) for x in r]))
open(sys.argv[1], 'wb').write(b'\xef\xbb\xbf' + ('\r\n'.join(lines) + '\r\n').encode())
PY
run --haushaltsvergleich --personen 1 --wohnform wohnung --warmwasser-strom --jahr 2025
check "--haushaltsvergleich with Stromspiegel.csv names it" \
  grep -qxF "Stromspiegel (Stromspiegel.csv): Wohnung, 1 Person, Warmwasser mit Strom" "$out/stdout"
check "--haushaltsvergleich with Stromspiegel.csv takes its bounds" \
  grep -qxF "Bis Klasse D: 300 kWh, 90.00 €" "$out/stdout"
sed -i 's/^Haus;ohne Strom;3;2400;2800/Haus;ohne Strom;3;2400;2300/' "$data/Stromspiegel.csv"
run --haushaltsvergleich --personen 1 --wohnform wohnung --warmwasser-strom --jahr 2025
check "--haushaltsvergleich with a damaged Stromspiegel.csv ends with 0" status_is 0
check "--haushaltsvergleich with a damaged Stromspiegel.csv names the fault" \
  grep -qF "Stromspiegel.csv, Zeile 4: Die Grenze von B muss größer sein als die von A." \
  "$out/stderr"
check "--haushaltsvergleich with a damaged Stromspiegel.csv keeps the built-in table" \
  grep -qxF "Bis Klasse D: 200 kWh, 60.00 €" "$out/stdout"
rm "$data/Zaehlerbuch.csv" "$data/Stromspiegel.csv"
# --- a dynamic tariff against the fixed one ------------------------------------
# A year of hourly prices of 100 €/MWh as the market data portal's download
# writes it: German local time, 8784 hours in 2024, the October 02:00 twice.
# The stamps come from the system's zone data (tzdata), not from the
# program's own reckoning of German time, so that the two check each other.
prices=$work/preise-2024.csv
first=$(date -u -d 2023-12-31T23:00:00Z +%s)
stamps() { seq "$1" 3600 "$2" | sed 's/^/@/' | TZ=Europe/Berlin date -f - '+%d.%m.%Y %H:%M'; }
{
  printf '\xEF\xBB\xBFDatum von;Datum bis;Deutschland/Luxemburg [€/MWh] Originalauflösungen\r\n'
  paste -d';' <(stamps "$first" $((first + 8783 * 3600))) \
    <(stamps $((first + 3600)) $((first + 8784 * 3600))) | sed 's/$/;100,00\r/'
} >"$prices"
cp "$data/Tarife.csv" "$work/Tarife.csv.saved"
printf '\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n01.01.2020;0,3322;;;;;\r\n' \
  >"$data/Tarife.csv"
folder_before=$(cd "$data" && ls | md5sum)
# 2500 kWh along H25; (100 / 10 + 23.22) × (1 + 0) = 33.22 ct/kWh, the fixed
# Arbeitspreis of 0.3322 €: both sides cost the same month by month,
# January 251.05 kWh × 0.3322 € = 83.40 €, the year 830.51 € as the sum of
# the months (2500 × 0.3322 = 830.50 € before rounding each month).
run --dynamisch "$prices" --jahr 2024 --verbrauch 2500 --aufschlag 23,22 --mwst 0
check "--dynamisch ends with 0 and says nothing on stderr" \
  bash -c '[[ $0 -eq 0 && ! -s $1/stderr ]]' "$status" "$out"
check "--dynamisch prints fifteen lines" bash -c '[[ $(wc -l <"$0") -eq 15 ]]' "$out/stdout"
check "--dynamisch names the prices" grep -qxF \
  "Börsenpreise: Deutschland/Luxemburg, 8784 Stunden, 01.01.2024 - 31.12.2024" "$out/stdout"
check "--dynamisch prints January" grep -qxF \
  "01.2024: 251.05 kWh, Börsenpreis 10.00 ct/kWh, gewichtet 10.00 ct/kWh, dynamisch 83.40 €, fest 83.40 €" \
  "$out/stdout"
check "--dynamisch prints the year" grep -qxF \
  "Jahr 2024: 2500.00 kWh, Börsenpreis 10.00 ct/kWh, gewichtet 10.00 ct/kWh, dynamisch 830.51 €, fest 830.51 €, Unterschied 0.00 € (0.0 %)" \
  "$out/stdout"
check "--dynamisch names its basis last" bash -c \
  '[[ $(tail -n 1 "$0") == "Grundlage: Schätzung nach Standardlastprofil H25" ]]' "$out/stdout"
check "--dynamisch writes nothing" bash -c '[[ $(cd "$0" && ls | md5sum) == "$1" ]]' \
  "$data" "$folder_before"
run --dynamisch "$prices" --jahr 2024 --verbrauch 2500 --aufschlag 23,22 --mwst 120
check "--dynamisch with VAT above 100 ends with 2" status_is 2
run --dynamisch "$prices" --jahr 2025 --verbrauch 2500 --aufschlag 23,22
check "--dynamisch for a year without prices ends with 1" status_is 1
check "--dynamisch names the first quarter-hour without a price" grep -qF \
  "Für die Viertelstunde ab 01.01.2025 00:00 MEZ fehlt der Börsenpreis" "$out/stderr"
mv "$work/Tarife.csv.saved" "$data/Tarife.csv"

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
# A spreadsheet's workbook: a sheet of notes, then the 25-hour day
# 27.10.2024 in mean power, 100 × 0.4 kW × ¼ h = 100 × 0.100 = 10.000 kWh,
# one quarter-hour a substitute.
run --lastgang "$lastgang/steiermark_2024_leistung.xlsx" --tage
check "--lastgang reads an .xlsx workbook" status_is 0
check "--lastgang names the workbook's format" grep -qxF \
  "Format: Energienetze Steiermark 2024 Leistung (Beginn und Ende der Viertelstunde)" "$out/stdout"
check "--lastgang sums the workbook's 25-hour day" \
  grep -qxF "27.10.2024: 10.000 kWh, 100 Viertelstunden, 0 fehlen, 1 Ersatzwerte" "$out/stdout"
head -c 1500 "$lastgang/lastgang_sheets.xlsx" >"$work/halb.xlsx"
run --lastgang "$work/halb.xlsx"
check "a damaged workbook ends with 1" status_is 1
check "a damaged workbook says so" stderr_is "$work/halb.xlsx
Die Datei ist keine .xlsx-Arbeitsmappe."
check "a damaged workbook prints nothing" test ! -s "$out/stdout"
printf 'Datum;Verbrauch\n' >"$work/alt.xls"
run --lastgang "$work/alt.xls"
check "an .xls file ends with 1" status_is 1
check "an .xls file is named" stderr_is "$work/alt.xls
Bitte speichern Sie die Datei als .xlsx oder .csv."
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
check "--help explains --haushaltsvergleich" grep -qF -- "--haushaltsvergleich" "$out/stdout"
check "--help explains --dynamisch" grep -qF -- "--dynamisch <PREISE.csv>" "$out/stdout"

check "--help explains --lastgang" grep -qF -- "--lastgang <DATEI>" "$out/stdout"
run --version
check "--version ends with 0" status_is 0
check "--version names program and version" grep -qx "Wattimo 1.0.0.9" "$out/stdout"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
