#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time from the seed
# corpus. CI runs it briefly with a fixed seed; for a longer campaign:
#   scripts/fuzz.sh 1800 8      # 30 minutes a target, 8 workers
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [WORKERS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
seed=${3:-1}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target reader-fuzzer command-fuzzer make-fuzz-seeds >/dev/null

# Absolute paths: the command fuzzer works in a scratch directory of its own.
out=$PWD/build-fuzz/run
mkdir -p "$out/seeds"
build-fuzz/bin/make-fuzz-seeds "$out/seeds" "$out/d88.dict"

# Inputs that once showed a fault, one folder a target, are run once each
# first, so that a fault that comes back fails at once.
for target in reader command; do
  regressions=fuzz/regressions/$target
  if compgen -G "$regressions/*" >/dev/null; then
    echo "== $target fuzzer: $(ls "$regressions" | wc -l) regression input(s) =="
    if ! build-fuzz/bin/"$target"-fuzzer -close_fd_mask=3 "$regressions"/* \
        >"$out/$target-regressions.log" 2>&1; then
      tail -n 30 "$out/$target-regressions.log"
      echo "a regression input of the $target fuzzer fails again"
      exit 1
    fi
  fi
done

# A target that reaches little of the code passes whatever the code does (an
# input no longer handed on, a run that returns at once): each must cover at
# least its floor over the seeds alone, a little under a healthy run's figure
# (doc/DEVELOPMENT.md), far above what an empty input reaches.
declare -A floor=([reader]=170 [command]=1050)
for target in reader command; do
  build-fuzz/bin/"$target"-fuzzer -close_fd_mask=3 -runs=0 "$out/seeds" \
    >"$out/$target-seeds.log" 2>&1 || true
  cov=$(sed -n 's/.*INITED cov: \([0-9]*\) .*/\1/p' "$out/$target-seeds.log" | tail -n 1)
  echo "== $target fuzzer: coverage ${cov:-none} after the seeds, floor ${floor[$target]} =="
  if [ -z "$cov" ] || [ "$cov" -lt "${floor[$target]}" ]; then
    tail -n 30 "$out/$target-seeds.log"
    echo "the $target fuzzer reaches too little of the code: it tests nothing"
    exit 1
  fi
done

status=0
for target in reader command; do
  corpus="$out/corpus-$target"
  mkdir -p "$corpus" "$out/artifacts-$target"
  cp -n "$out"/seeds/* "$corpus"/
  args=(-max_total_time="$seconds" -seed="$seed" -dict="$out/d88.dict" -timeout=10
        -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1
        -artifact_prefix="$out/artifacts-$target/")
  # The command prints; its messages are not what is checked.
  [ "$target" = command ] && args+=(-close_fd_mask=3)
  if [ "$workers" -gt 1 ]; then
    args+=(-fork="$workers" -ignore_crashes=0)
  fi
  echo "== $target fuzzer: ${seconds}s, $workers worker(s), seed $seed =="
  if ! build-fuzz/bin/"$target"-fuzzer "${args[@]}" "$corpus" 2>"$out/$target.log"; then
    status=1
  fi
  grep -E '^stat::|^#[0-9]+' "$out/$target.log" | tail -n 6 || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$out/$target.log"
    echo "the $target fuzzer found a problem; inputs are in $out/artifacts-$target/"
    exit 1
  fi
done
