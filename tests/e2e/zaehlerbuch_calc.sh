#!/usr/bin/env bash
# The Zählerbuch as a spreadsheet opens it: LibreOffice Calc, headless, with
# German settings (';', UTF-8, German dates and numbers), converts a
# Zaehlerbuch.csv that the program's file code wrote; the cells are read back
# from the .xlsx: dates as dates, readings as numbers, texts as written.
#   zaehlerbuch_calc.sh ZAEHLERBUCH_WRITER
set -uo pipefail
writer=$1
# Debian's own Python, where python3-openpyxl lives.
python=/usr/bin/python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

check "the Zählerbuch is written" "$writer" "$work/Zaehlerbuch.csv"
check "the file begins with the byte order mark and the header" \
  bash -c '[[ $(head -c 3 "$0" | od -An -tx1 | tr -d " ") == efbbbf ]] &&
           head -n 1 "$0" | grep -q "Datum;Zähler;Zählwerk;Stand;Art;Notiz"' "$work/Zaehlerbuch.csv"

"$python" -c 'import openpyxl' || echo "FAILED: python3-openpyxl is missing"
soffice --headless --norestore "-env:UserInstallation=file://$work/office" \
  --convert-to xlsx --infilter="CSV:59,34,76,1,,1031" --outdir "$work/xlsx" \
  "$work/Zaehlerbuch.csv" >"$work/office.log" 2>&1
check "LibreOffice Calc converts the Zählerbuch" test -s "$work/xlsx/Zaehlerbuch.xlsx"
check "Calc reads the dates as dates, the readings as numbers and the texts as written" \
  "$python" - "$work/xlsx/Zaehlerbuch.xlsx" <<'PY'
import datetime, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
rows = [[c.value for c in row] for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row, max_col=6)]
expected = [
    ['Datum', 'Zähler', 'Zählwerk', 'Stand', 'Art', 'Notiz'],
    [datetime.datetime(2025, 12, 31), '1ESY1160', 'Bezug', 45000, 'Abrechnung', 'Jahresablesung'],
    [datetime.datetime(2026, 5, 14), '1ESY1160', 'Bezug', 45210.125, 'Ausbau', 'Wechsel; Netzbetreiber'],
    [datetime.datetime(2026, 5, 14), '2EBZ77', 'Bezug', 0.3, 'Einbau', 'der "neue" Zähler'],
    [datetime.datetime(2026, 5, 31), '2EBZ77', 'Bezug', 150.3, None, None],
    [datetime.datetime(2026, 5, 31), '2EBZ77', 'Einspeisung', 12.5, None, None],
]
problems = []
if len(rows) != len(expected):
    problems.append('%d rows: %r' % (len(rows), rows))
for line, (got, want) in enumerate(zip(rows, expected)):
    for column, (g, w) in enumerate(zip(got, want)):
        if line > 0 and column == 3:
            if not isinstance(g, (int, float)) or abs(g - w) > 1e-9:
                problems.append('row %r: %r is not the number %r' % (want[0], g, w))
        elif g != w:
            problems.append('row %r, column %d: %r, not %r' % (want[0], column + 1, g, w))
for p in problems:
    print('  ' + p)
sys.exit(1 if problems else 0)
PY

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
