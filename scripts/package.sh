#!/usr/bin/env bash
# Builds the Debian package wattimo_VERSION_ARCH.deb from a release build
# without the tests, with Debian's hardening flags.
#   package.sh [OUTPUT_DIR [BUILD_DIR]]
# The package lands in OUTPUT_DIR (default: the current folder); the build
# tree is BUILD_DIR (default: build-package/ beside the sources).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
output=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
build=${2:-$source_dir/build-package}
jobs=${WATTIMO_JOBS:-2}

bash "$source_dir/scripts/install-deps.sh"

# The compiler and linker flags every Debian package is built with:
# fortified functions, stack protector, read-only relocations, bind now.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S "$source_dir" -B "$build" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_BUILD_TYPE=Release -DWATTIMO_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
(cd "$build" && cpack -G DEB -B "$output" >/dev/null)
rm -rf "$output/_CPack_Packages"
ls "$output"/wattimo_*.deb
