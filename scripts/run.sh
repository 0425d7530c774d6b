#!/usr/bin/env bash
# Builds Wattimo and starts it. Arguments are passed to the program
# (for example a .kwh file to open).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWATTIMO_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting Wattimo on a virtual X server (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ./build/wattimo "$@"
fi
exec ./build/wattimo "$@"
