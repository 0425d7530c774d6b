#!/usr/bin/env bash
# Compares what two builds show: the main window in every look, its menus and
# every dialog, pixel for pixel.
#   scripts/compare_screenshots.sh BEFORE AFTER
# BEFORE and AFTER are build dirs with the wattimo_screenshots target built
# (cmake --build DIR --target wattimo_screenshots), or folders of pictures an
# earlier run kept (WATTIMO_KEEP_SHOTS=FOLDER keeps AFTER's pictures there).
# Exits non-zero when a picture differs or is missing.
set -euo pipefail
before_build=$1
after_build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/wattimo-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT

shoot() {
  if [ ! -x "$1/tests/wattimo_screenshots" ]; then
    mkdir -p "$work/$2" && cp "$1"/*.png "$work/$2/"
    return
  fi
  QT_QPA_PLATFORM=offscreen WATTIMO_SCREENSHOTS="$work/$2" \
    "$1/tests/wattimo_screenshots" --gtest_brief=1 >"$work/$2.log" 2>&1 ||
    { cat "$work/$2.log"; exit 1; }
}
shoot "$before_build" before
shoot "$after_build" after
if [ -n "${WATTIMO_KEEP_SHOTS:-}" ]; then
  mkdir -p "$WATTIMO_KEEP_SHOTS" && cp "$work"/after/*.png "$WATTIMO_KEEP_SHOTS/"
fi

status=0
count=0
for picture in "$work"/before/*.png; do
  name=$(basename "$picture")
  count=$((count + 1))
  if ! cmp -s "$picture" "$work/after/$name"; then
    echo "differs: $name"
    status=1
  fi
done
for picture in "$work"/after/*.png; do
  [ -e "$work/before/$(basename "$picture")" ] || { echo "new: $(basename "$picture")"; status=1; }
done
[ "$count" -gt 0 ] || { echo "no pictures taken"; exit 1; }
echo "$count pictures compared"
exit $status
