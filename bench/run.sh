#!/usr/bin/env bash
# Builds the program and its benchmarks for release and runs every benchmark:
# each prints its figure, its floor measured in the same run, and the ratio.
#   bash bench/run.sh [RUNS]     (RUNS >= 11, default 11)
# A folder of bench/ with a run.sh is run through it (run.sh BUILD_DIR RUNS);
# otherwise each of its bench_* programs runs with its own defaults (at
# least 11 runs).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
((runs < 11)) && runs=11
build=build-bench

bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWATTIMO_BENCH=ON -DWATTIMO_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
for dir in bench/*/; do
  name=$(basename "$dir")
  [[ -f $dir/CMakeLists.txt ]] || continue
  if [[ -f $dir/run.sh ]]; then
    bash "$dir/run.sh" "$build" "$runs"
  else
    for program in "$build/bench/$name"/bench_*; do
      if [[ -f $program && -x $program ]]; then "$program"; fi
    done
  fi
done
