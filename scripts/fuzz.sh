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
cmake --build --preset fuzz --target reader-fuzzer command-fuzzer list-fuzzer make-fuzz-seeds \
  quombel-extract >/dev/null

# Absolute paths: the command fuzzer works in a scratch directory of its own.
out=$PWD/build-fuzz/run
mkdir -p "$out/seeds"
build-fuzz/bin/make-fuzz-seeds "$out/seeds" "$out/d88.dict"

# The list fuzzer's seeds: lists of a run's own files in each format the
# tool reads, its DAT as the tool writes it, the checksum lists as coreutils
# do, and a ClrMamePro DAT made from the DAT.
lists=$out/list-seeds
rm -rf "$lists" "$out/list-run"
mkdir -p "$lists" "$out/list-run"
(cd "$out/list-run" &&
  "$OLDPWD"/build-fuzz/bin/quombel-extract --write-dat "$lists/run.dat" "$out/seeds/master-data.d88" \
    >/dev/null 2>&1 &&
  md5sum PROG MUS* >"$lists/run.md5" && sha1sum PROG MUS* >"$lists/run.sha1" &&
  sha256sum PROG MUS* >"$lists/run.sha256") ||
  { echo "cannot write the list fuzzer's seeds: the tool's --write-dat or coreutils failed"; exit 1; }
{
  printf 'clrmamepro (\n\tname "run"\n)\n\ngame (\n\tname "master-data"\n'
  sed -n 's/.*<rom name="\([^"]*\)" size="\([0-9]*\)" crc="\([0-9a-f]*\)" md5="\([0-9a-f]*\)" sha1="\([0-9a-f]*\)".*/\trom ( name \1 size \2 crc \3 md5 \4 sha1 \5 )/p' \
    "$lists/run.dat"
  printf ')\n'
} >"$lists/run-clrmamepro.dat"
seedsOf() { if [ "$1" = list ]; then echo "$lists"; else echo "$out/seeds"; fi; }

# Inputs that once showed a fault, one folder a target, are run once each
# first, so that a fault that comes back fails at once.
for target in reader command list; do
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
declare -A floor=([reader]=200 [command]=1300 [list]=250)
for target in reader command list; do
  build-fuzz/bin/"$target"-fuzzer -close_fd_mask=3 -runs=0 "$(seedsOf "$target")" \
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
for target in reader command list; do
  corpus="$out/corpus-$target"
  mkdir -p "$corpus" "$out/artifacts-$target"
  cp -n "$(seedsOf "$target")"/* "$corpus"/
  args=(-max_total_time="$seconds" -seed="$seed" -timeout=10
        -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1
        -artifact_prefix="$out/artifacts-$target/")
  # The image dictionary is of no use to a list.
  [ "$target" != list ] && args+=(-dict="$out/d88.dict")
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
