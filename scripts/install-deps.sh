#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Wattimo need.
# Asks apt only when something is missing, so a second run is quick.
set -euo pipefail

packages=(
  g++ cmake make pkgconf
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6svg6 libgl-dev
  libgtest-dev zlib1g-dev
  fonts-liberation fonts-dejavu-core
  locales tzdata xvfb xauth xdotool
  cups printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream shared-mime-info
  clang libclang-rt-dev clang-format-14
  openbox x11-utils libxcb1-dev
  libreoffice-calc-nogui python3-openpyxl librsvg2-bin
  weston qt6-wayland dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  dpkg-dev fakeroot file lintian man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run the number code under a German locale to prove that it does
# not depend on the process locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
