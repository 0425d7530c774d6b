#!/usr/bin/env bash
# Start-up time to the mapped main window and resident memory of the idle
# window: the real program against the bare maximized Qt window, launched
# alternately on a virtual X server with a window manager. Two more floors
# stand beside it: the bare window with one line of text (fonts and text),
# and that window greeted by a splash window first (what the window manager
# charges for a second window before the main one).
# Each ratio is shown beside the previous release's, so that a start that
# grew slower shows at once.
#   run.sh BUILD_DIR RUNS
set -euo pipefail
build=$1
runs=$2
here=$(cd "$(dirname "$0")" && pwd)
probe=$build/bench/startup/time_to_window
bare=$build/bench/startup/bare_window
wattimo=$build/wattimo

source "$here/session.sh"

# The previous release's ratios (134e513, measured alternating with the same
# floors), to the bare window and to the bare window with one line of text:
# start-up, resident memory of the idle window (not measured then), peak
# resident memory.
previous=(1.44 1.29 - - 1.27 -)

# Warm-up: the first start makes the data folder; caches fill for both.
measure "$wattimo" >/dev/null
measure "$bare" >/dev/null
measure "$bare" --text >/dev/null
measure "$bare" --splash >/dev/null

# The four in turn, each round in another order.
: >"$work/program"
: >"$work/floor"
: >"$work/text"
: >"$work/splash"
kinds=(program floor text splash)
for ((i = 0; i < runs; i++)); do
  for ((k = 0; k < 4; k++)); do
    case ${kinds[(i + k) % 4]} in
      program) measure "$wattimo" >>"$work/program" ;;
      floor) measure "$bare" >>"$work/floor" ;;
      text) measure "$bare" --text >>"$work/text" ;;
      splash) measure "$bare" --splash >>"$work/splash" ;;
    esac
  done
done

report() {  # report WHAT COLUMN UNIT GOAL
  local a b c d
  a=$(median "$work/program" "$2")
  b=$(median "$work/floor" "$2")
  c=$(median "$work/text" "$2")
  d=$(median "$work/splash" "$2")
  local pb=${previous[2 * ($2 - 1)]} pc=${previous[2 * ($2 - 1) + 1]}
  awk -v w="$1" -v a="$a" -v b="$b" -v c="$c" -v d="$d" -v u="$3" -v g="$4" -v n="$runs" \
    -v pb="$pb" -v pc="$pc" 'BEGIN {
    printf "%s: %s %s, bare window %s %s, ratio %.2f (previous release %s, goal <= %s), medians of %d runs\n",
           w, a, u, b, u, a / b, pb, g, n
    printf "  (bare window with one line of text: %s %s, ratio %.2f, previous release %s)\n",
           c, u, a / c, pc
    printf "  (bare window with its text after a splash window: %s %s, ratio %.2f)\n", d, u, a / d }'
}
report "start-up to the mapped window" 1 ms 1.10
report "resident memory, idle window" 2 KiB 1.10
report "peak resident memory" 3 KiB 1.10
