#!/usr/bin/env bash
# Start-up time to the mapped main window and resident memory of the idle
# window: the real program against the bare maximized Qt window, launched
# alternately on a virtual X server with a window manager.
#   run.sh BUILD_DIR RUNS
set -euo pipefail
build=$1
runs=$2
here=$(cd "$(dirname "$0")" && pwd)
probe=$build/bench/startup/time_to_window
bare=$build/bench/startup/bare_window
wattimo=$build/wattimo

work=$(mktemp -d)
cleanup() {
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
  [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# One home for both, as a user's: the data folder exists after the first start.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME/.local/share"
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

measure() {  # measure PROGRAM [ARGUMENTS...]: one launch, "START_MS RSS_KIB PEAK_KIB"
  local try
  for try in 1 2 3; do
    "$probe" " - Wattimo" 300 "$@" && return 0
    echo "no window from $* (try $try)" >&2
  done
  return 1
}

# Warm-up: the first start makes the data folder; caches fill for both.
measure "$wattimo" >/dev/null
measure "$bare" >/dev/null
measure "$bare" --text >/dev/null

# The three in turn, each round in another order.
: >"$work/program"
: >"$work/floor"
: >"$work/text"
for ((i = 0; i < runs; i++)); do
  case $((i % 3)) in
    0) order=(program floor text) ;;
    1) order=(floor text program) ;;
    2) order=(text program floor) ;;
  esac
  for which in "${order[@]}"; do
    case $which in
      program) measure "$wattimo" >>"$work/program" ;;
      floor) measure "$bare" >>"$work/floor" ;;
      text) measure "$bare" --text >>"$work/text" ;;
    esac
  done
done

median() {  # median FILE COLUMN
  awk -v c="$2" '{print $c}' "$1" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
report() {  # report WHAT COLUMN UNIT GOAL
  local a b c
  a=$(median "$work/program" "$2")
  b=$(median "$work/floor" "$2")
  c=$(median "$work/text" "$2")
  awk -v w="$1" -v a="$a" -v b="$b" -v c="$c" -v u="$3" -v g="$4" -v n="$runs" 'BEGIN {
    printf "%s: %s %s, bare window %s %s, ratio %.2f (goal <= %s), medians of %d runs\n",
           w, a, u, b, u, a / b, g, n
    printf "  (bare window with one line of text: %s %s, ratio %.2f)\n", c, u, a / c }'
}
report "start-up to the mapped window" 1 ms 1.10
report "resident memory, idle window" 2 KiB 1.10
report "peak resident memory" 3 KiB 1.10
