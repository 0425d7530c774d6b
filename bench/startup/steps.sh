#!/usr/bin/env bash
# Where the start spends its time: launches each program RUNS times in turn
# (as run.sh does, on a virtual X server with openbox) with the start's step
# trace on, and prints for every step the median time from the launch, in
# milliseconds, one column per program.
#   steps.sh BUILD_DIR RUNS PROGRAM [PROGRAM...]
# The programs are Wattimo binaries of different builds (an older one
# writes only the steps it knows).
set -euo pipefail
build=$1
runs=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
probe=$build/bench/startup/time_to_window

source "$here/session.sh"

programs=("$@")
for program in "${programs[@]}"; do measure "$program" >/dev/null; done  # warm-up
for ((i = 0; i < runs; i++)); do
  for ((p = 0; p < ${#programs[@]}; p++)); do
    # Each round in another order.
    k=$(((p + i) % ${#programs[@]}))
    WATTIMO_STARTUP_TRACE=$work/trace.$k.$i measure "${programs[$k]}" >/dev/null
  done
done

# Per program: each run's steps as milliseconds after its launch, then the
# median of every step over the runs, in the order the steps came.
for ((k = 0; k < ${#programs[@]}; k++)); do
  for ((i = 0; i < runs; i++)); do
    sort -n "$work/trace.$k.$i" | awk '
      NR == 1 { t0 = $1 }
      { step = $0; sub(/^[^ ]* /, "", step); printf "%s\t%.2f\n", step, $1 - t0 }'
  done >"$work/steps.$k"
  awk -F '\t' '
    !($1 in seen) { seen[$1] = 1; order[++n] = $1 }
    { v[$1, ++count[$1]] = $2 }
    END {
      for (i = 1; i <= n; ++i) {
        s = order[i]; c = count[s]
        for (a = 1; a <= c; ++a) for (b = a + 1; b <= c; ++b)
          if (v[s, b] + 0 < v[s, a] + 0) { t = v[s, a]; v[s, a] = v[s, b]; v[s, b] = t }
        printf "%8.2f ms  %s\n", v[s, int((c + 1) / 2)], s
      }
    }' "$work/steps.$k" >"$work/medians.$k"
  echo "${programs[$k]} (medians of $runs runs, from the launch):"
  cat "$work/medians.$k"
done
