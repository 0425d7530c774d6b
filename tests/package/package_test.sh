#!/usr/bin/env bash
# Builds the Debian package from a release tree of its own, checks it with
# lintian, installs it with apt-get as a household would, checks what the
# desktop finds in /usr, and removes it again without a trace.
#   package_test.sh SOURCE_DIR BUILD_DIR VERSION
# Needs root and apt-get (it installs into the machine's own /usr); anything
# else skips with status 77.
set -uo pipefail
source_dir=$1
build=$2
version=$3

if [[ $(id -u) != 0 ]] || ! command -v apt-get >/dev/null; then
  echo "skipped: installing a package needs root and apt-get"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/checks.sh"
summary() {
  echo "$passed passed, $failed failed"
  ((failed == 0))
  exit
}
# Another apt-get may hold the dpkg lock for a while: wait for it.
apt() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=900 "$@"
}

# Each step keeps its output in a log, shown when the step fails.
logged() {  # logged NAME COMMAND...
  local log=$work/$1.log
  shift
  "$@" >"$log" 2>&1 || { tail -n 30 "$log"; return 1; }
}

deb=$work/wattimo_${version}_amd64.deb
check "the package builds" logged package bash "$source_dir/scripts/package.sh" "$work" "$build"
[[ -f $deb ]] || { echo "no $deb"; summary; }

field() { dpkg-deb --field "$deb" "$1"; }
lists() {  # lists FIELD PACKAGE: the field names the package
  field "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$2"
}
check "the package is named wattimo" test "$(field Package)" = wattimo
check "it carries the program's version" test "$(field Version)" = "$version"
check "the libraries come from the binary (dpkg-shlibdeps)" lists Depends libqt6widgets6
check "the libraries include the C library" lists Depends libc6
check "it depends on the fonts it draws with" lists Depends fonts-liberation
check "it depends on Qt's German texts" lists Depends qt6-translations-l10n
check "it recommends Qt's Wayland platform" test "$(field Recommends)" = qt6-wayland

lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1
lintian_status=$?
cat "$work/lintian.txt"
check "lintian finds no error and no warning" test "$lintian_status" = 0

# What dpkg will install, as paths below /usr.
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
contains() { grep -qx "$1" "$work/contents"; }
check "the manual page is in section 1" contains /usr/share/man/man1/wattimo.1.gz
check "the copyright file is there" contains /usr/share/doc/wattimo/copyright
check "the changelog is there" contains /usr/share/doc/wattimo/changelog.gz
check "nothing lies outside /usr" bash -c "! grep -v '^/usr\(/\|$\)' '$work/contents' | grep -qv '^/$'"

check "apt-get installs the package file" logged install apt install "$deb"
installed() { dpkg-query -W -f='${Status}' wattimo 2>/dev/null | grep -q '^install ok installed$'; }
check "dpkg counts it as installed" installed
dpkg-query -L wattimo >"$work/installed" 2>/dev/null

check "the program is in /usr/bin" test -x /usr/bin/wattimo
check "the menu entry validates" desktop-file-validate /usr/share/applications/wattimo.desktop
check "the software centre's description validates, pedantically" \
  appstreamcli validate --pedantic --no-net /usr/share/metainfo/example.quendra.wattimo.metainfo.xml
check "the description has a release for each entry of the changelog" \
  bash -c "test \"\$(zcat /usr/share/doc/wattimo/changelog.gz | grep -c '^wattimo (')\" = \
    \"\$(grep -c '<release version=' /usr/share/metainfo/example.quendra.wattimo.metainfo.xml)\""
check "the description shows a screenshot below the web page, with its caption" \
  bash -c "grep -q '<caption>.' /usr/share/metainfo/example.quendra.wattimo.metainfo.xml &&
    grep -q '<image>https://quendra.example/wattimo/screenshots/.*\.png</image>' \
      /usr/share/metainfo/example.quendra.wattimo.metainfo.xml"
check "the description carries the package's version" \
  grep -q "<release version=\"$version\"" /usr/share/metainfo/example.quendra.wattimo.metainfo.xml
check "the file type reached the desktop's MIME database" \
  grep -q '^application/x-wattimo:\*\.kwh$' /usr/share/mime/globs
check "the manual page reads without warnings, in German" \
  bash -c "man --warnings -E UTF-8 -l -Tutf8 /usr/share/man/man1/wattimo.1.gz 2>&1 >/dev/null |
    (! grep -q .) && MANWIDTH=80 man -l /usr/share/man/man1/wattimo.1.gz 2>/dev/null |
    grep -q 'BESCHREIBUNG'"
check "the manual page names the command line" \
  bash -c "zcat /usr/share/man/man1/wattimo.1.gz | grep -q -- 'export' &&
    zcat /usr/share/man/man1/wattimo.1.gz | grep -q -- '-help'"

# The version is asked for now, while the package is installed; its check
# comes last (below). Without a display, as from a terminal on a server.
version_output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 /usr/bin/wattimo --version 2>&1)
version_status=$?

check "apt-get removes the package" logged remove apt remove wattimo
check "dpkg counts it as removed" bash -c "! dpkg-query -W -f='\${Status}' wattimo 2>/dev/null |
  grep -q 'ok installed'"
left_behind() {  # every file the package brought is gone, and nothing named after it
  local path
  while read -r path; do
    [[ -f $path || -L $path ]] && { echo "left behind: $path"; return 1; }
  done <"$work/installed"
  local named
  named=$(find /usr -iname '*wattimo*' 2>/dev/null)
  [[ -z $named ]] || { echo "left behind: $named"; return 1; }
}
check "nothing is left behind in /usr" left_behind
check "the file type left the MIME database" \
  bash -c "! grep -q 'application/x-wattimo' /usr/share/mime/globs"

echo "wattimo --version printed: $version_output (status $version_status)"
check "wattimo --version from /usr/bin prints the name and version on one line" \
  bash -c "[[ $version_status == 0 && \$(printf '%s\n' \"\$1\" | wc -l) == 1 && \
    \${1,,} == *wattimo* && \$1 == *'$version'* ]]" _ "$version_output"
summary
