#!/usr/bin/env bash
# The program's include graph between its rooms (the top folders, the rooms of
# platform/, billing/ and loadcurve/, consumers/data and the dialog rooms): one line per edge "from -> to (includes)",
# then every edge that points up the order below, with a non-zero exit when
# there is one. A room may include only from rooms listed after it; that
# order has no circle, so neither has the graph when no edge points up.
#   bash scripts/include_graph.sh
set -euo pipefail
cd "$(dirname "$0")/.."
order="app chart household/dialog market/dialog billing/dialog loadcurve/dialog readings/dialog
       consumers tools consumers/data household market
       billing/period billing/forecast billing/solar billing/tariffs billing
       loadcurve/sheets loadcurve readings resources
       platform/command_surface platform/frame platform/dialogs platform/drawing
       platform/shell platform/base record"

git ls-files '*.h' '*.cpp' | grep -v '^\(tests\|bench\)/' |
  xargs grep -H '^#include "' |
  awk -v order="$order" '
    function room(path) {
      if (path ~ /^(platform|billing|loadcurve)\/[^\/]*\// ||
          path ~ /^(consumers\/data|readings\/dialog|market\/dialog|household\/dialog)\//) {
        sub(/\/[^\/]*$/, "", path)
        return path
      }
      sub(/\/.*$/, "", path)
      return path
    }
    BEGIN { n = split(order, rooms, /[ \n]+/); for (i = 1; i <= n; ++i) rank[rooms[i]] = i }
    {
      file = $0; sub(/:.*/, "", file)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      if (target !~ /\//) next
      from = room(file); to = room(target)
      if (from != to && (system("test -e " target) == 0)) edges[from " -> " to]++
    }
    END {
      status = 0
      cmd = "sort"
      for (e in edges) print e " (" edges[e] ")" | cmd
      close(cmd)
      for (e in edges) {
        split(e, ends, / -> /)
        if (!(ends[1] in rank) || !(ends[2] in rank)) { print "not in the order: " e; status = 1 }
        else if (rank[ends[1]] > rank[ends[2]]) { print "upward: " e; status = 1 }
      }
      if (!status) print "no edge points up; no circle"
      exit status
    }'
