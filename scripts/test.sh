#!/usr/bin/env bash
# Builds Wattimo with every warning as an error and with AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs all tests (unit, dialog, end to end).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DWATTIMO_WERROR=ON -DWATTIMO_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" --timeout 300
