# The session both start-up scripts measure in: a user's home of its own, a
# virtual X server and openbox. Sourced; sets DISPLAY and cleans up at exit.
work=$(mktemp -d)
cleanup() {
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
  [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# One home for all, as a user's: the data folder exists after the first start.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset XDG_DATA_HOME XDG_CONFIG_HOME WATTIMO_STARTUP_TRACE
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

median() {  # median FILE COLUMN
  awk -v c="$2" '{print $c}' "$1" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
