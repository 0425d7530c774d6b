# The bytes of the .kwh files the end-to-end session writes and compares
# with: counted Windows-1252 texts and little-endian doubles, in the order
# the year's file holds them. Sourced by keyboard_session.sh.

kwh_text() {  # a counted text: its length byte, then Windows-1252
  local LC_ALL=C bytes
  bytes=$(printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252)
  printf "\\x$(printf %02x "${#bytes}")%s" "$bytes"
}

kwh_empty_texts() {  # kwh_empty_texts COUNT
  head -c "$1" /dev/zero
}

kwh_double() {  # the eight bytes of the few values these files hold
  case $1 in
    0) head -c 8 /dev/zero ;;
    0.3) printf '\x33\x33\x33\x33\x33\x33\xd3\x3f' ;;
    200) printf '\x00\x00\x00\x00\x00\x00\x69\x40' ;;
    300) printf '\x00\x00\x00\x00\x00\xc0\x72\x40' ;;
    250) printf '\x00\x00\x00\x00\x00\x40\x6f\x40' ;;
    600) printf '\x00\x00\x00\x00\x00\xc0\x82\x40' ;;
    900) printf '\x00\x00\x00\x00\x00\x20\x8c\x40' ;;
  esac
}

# The year with January (100 to 400, 300 kWh) and February (400 to 600,
# 200 kWh) at 0.3 per kWh and 10 base fee; "without-february" after the
# deletion of February.
expected_year() {
  local february_euro="70.00 €" february_kwh="200.00 kWh" february=200
  local total_kwh="Gesamt: 500.00 kWh" total_euro="Gesamt: 170.00 €"
  if [[ ${1:-} == without-february ]]; then
    february_euro="" february_kwh="" february=0
    total_kwh="Gesamt: 300.00 kWh" total_euro="Gesamt: 100.00 €"
  fi
  kwh_text "100.00 €"
  kwh_text "$february_euro"
  kwh_empty_texts 10
  kwh_text "300.00 kWh"
  kwh_text "$february_kwh"
  kwh_empty_texts 10
  kwh_text "$total_kwh"
  kwh_text "$total_euro"
  kwh_double 0.3
  kwh_text "200.00"
  kwh_text "70.00"
  kwh_text "Februar"
  kwh_text "400"
  kwh_text "600"
  kwh_double 300
  kwh_double "$february"
  for _ in $(seq 10); do kwh_double 0; done
  kwh_text ""
}

# January 300 kWh, February 200, March 250 at 0.3 per kWh and 10 base fee.
forecast_year() {
  kwh_text "100.00 €"
  kwh_text "70.00 €"
  kwh_text "85.00 €"
  kwh_empty_texts 9
  kwh_text "300.00 kWh"
  kwh_text "200.00 kWh"
  kwh_text "250.00 kWh"
  kwh_empty_texts 9
  kwh_text "Gesamt: 750.00 kWh"
  kwh_text "Gesamt: 255.00 €"
  kwh_double 0.3
  kwh_text "75.00"
  kwh_text "85.00"
  kwh_text "März"
  kwh_text "700"
  kwh_text "950"
  kwh_double 300
  kwh_double 200
  kwh_double 250
  for _ in $(seq 9); do kwh_double 0; done
  kwh_text ""
}

# June alone: 600 kWh (0 to 600) at 0.3 per kWh and 10 base fee.
june_year() {
  kwh_empty_texts 5
  kwh_text "190.00 €"
  kwh_empty_texts 6
  kwh_empty_texts 5
  kwh_text "600.00 kWh"
  kwh_empty_texts 6
  kwh_text "Gesamt: 600.00 kWh"
  kwh_text "Gesamt: 190.00 €"
  kwh_double 0.3
  kwh_text "600.00"
  kwh_text "190.00"
  kwh_text "Juni"
  kwh_text "0"
  kwh_text "600"
  for _ in $(seq 5); do kwh_double 0; done
  kwh_double 600
  for _ in $(seq 6); do kwh_double 0; done
  kwh_text ""
}

# 900 kWh and 280 € in every month, on the 0 to 1600 kWh scale.
year_of_900() {
  local m
  for m in $(seq 12); do kwh_text "280.00 €"; done
  for m in $(seq 12); do kwh_text "900.00 kWh"; done
  kwh_text "Gesamt: 10800.00 kWh"
  kwh_text "Gesamt: 3360.00 €"
  kwh_double 0.3
  kwh_text "900.00"
  kwh_text "280.00"
  kwh_text "Dezember"
  kwh_text "9900"
  kwh_text "10800"
  for m in $(seq 12); do kwh_double 900; done
  kwh_text "OK"
}
