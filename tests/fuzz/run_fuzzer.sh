#!/usr/bin/env bash
# One bounded fuzzing run over the seed corpus:
#   run_fuzzer.sh FUZZER SEED_CORPUS SECONDS [more libFuzzer options]
# New inputs go to a scratch corpus, never into the repository. A crash, a
# leak, a single allocation over 64 MiB, more than 1 GiB resident or one
# input taking over 10 s fails the run; the fuzzer keeps the input beside it.
set -euo pipefail
fuzzer=$1
seeds=$2
seconds=$3
shift 3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus" "$(dirname "$fuzzer")/artifacts"

status=0
"$fuzzer" "$scratch/corpus" "$seeds" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=1024 -malloc_limit_mb=64 \
  -artifact_prefix="$(dirname "$fuzzer")/artifacts/$(basename "$fuzzer")-" \
  -print_final_stats=1 "$@" >"$scratch/log" 2>&1 || status=$?
# The progress lines say little; the end of the run says it all.
grep -v '^#[0-9].*\(NEW\|REDUCE\|pulse\)' "$scratch/log" | tail -n 60
exit "$status"
