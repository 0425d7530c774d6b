#!/usr/bin/env bash
# Installs the program into a temporary prefix and checks what a desktop
# finds there: the program, a valid menu entry that opens .kwh files, the
# MIME package for *.kwh, the icon and the software centre's description.
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
desktop=$share/applications/wattimo.desktop
mime=$share/mime/packages/wattimo.xml
metainfo=$share/metainfo/example.quendra.wattimo.metainfo.xml

check "the program is installed" test -x "$prefix/bin/wattimo"
check "the menu entry validates" desktop-file-validate "$desktop"
check "the menu entry hands the file over" grep -qx 'Exec=wattimo %f' "$desktop"
check "the menu entry names the .kwh type" grep -qx 'MimeType=application/x-wattimo;' "$desktop"
check "the MIME package names *.kwh" \
  grep -q '<glob pattern="\*\.kwh"/>' "$mime"
check "the MIME package builds a database" update-mime-database "$share/mime" 2>/dev/null
check "the database maps *.kwh to the type" \
  grep -q '^50:application/x-wattimo:\*\.kwh$' "$share/mime/globs2"
check "the icon stands in the hicolor theme" \
  test -s "$share/icons/hicolor/scalable/apps/wattimo.svg"
check "the description validates" appstreamcli validate --no-net --pedantic "$metainfo"
check "the description carries the build's version" \
  grep -q "<release version=\"$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")\"" \
  "$metainfo"

echo "$passed passed, $failed failed"
((failed == 0))
