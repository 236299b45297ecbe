#!/usr/bin/env bash
# Measures quombel-extract as a whole process on a two-disk image and on a
# 64-disk image, beside a floor (a program of the same build that only starts
# and exits) and beside reading the image with cat. Prints one table; asserts
# nothing. Needs hyperfine and strace (apt-get install hyperfine strace).
# Usage: bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
for tool in hyperfine strace python3; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh needs $tool" >&2; exit 1; }
done

cmake --preset bench >/dev/null
cmake --build --preset bench --target quombel-extract bench-floor make-bench-images >/dev/null
bin=$PWD/build-bench/bin
# In memory where there is room: the 24 files a run creates would otherwise
# measure the file system more than the tool.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make-bench-images" "$work"
mkdir "$work/out"
cd "$work/out"

hyperfine --runs "$runs" --warmup 20 -N --export-json "$work/times.json" \
  -n floor "$bin/bench-floor" \
  -n "tool, 2 disks" "$bin/quombel-extract $work/two-disks.d88" \
  -n "tool, 64 disks" "$bin/quombel-extract $work/64-disks.d88" \
  -n "cat, 2 disks" "cat $work/two-disks.d88" \
  -n "cat, 64 disks" "cat $work/64-disks.d88" >/dev/null 2>&1

# Bytes read from the image itself, and system calls of the whole process.
measure() {
  local image=$1
  strace -qq -e trace=openat,read -o "$work/trace" "$bin/quombel-extract" "$image" >/dev/null
  local read
  read=$(awk -v img="\"$image\"" '
    index($0, "openat(") && index($0, img) { split($0, a, "= "); fd = a[length(a)] + 0 }
    fd != "" && $0 ~ "^read\\(" fd "," { split($0, a, "= "); sum += a[length(a)] }
    END { print sum + 0 }' "$work/trace")
  strace -qq -c -o "$work/count" "$bin/quombel-extract" "$image" >/dev/null
  local calls
  calls=$(awk '$NF == "total" { print $(NF-2) }' "$work/count")
  echo "$read $calls $(stat -c %s "$image")"
}
read two_read two_calls two_size < <(measure "$work/two-disks.d88")
read many_read many_calls many_size < <(measure "$work/64-disks.d88")
floor_calls=$(strace -qq -c -o "$work/count" "$bin/bench-floor" && awk '$NF == "total" { print $(NF-2) }' "$work/count")

python3 - "$work/times.json" <<PY
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
floor = r["floor"]["mean"]
extra = {
    "floor": ("-", "-", "$floor_calls"),
    "tool, 2 disks": ("$two_read", "$two_size", "$two_calls"),
    "tool, 64 disks": ("$many_read", "$many_size", "$many_calls"),
    "cat, 2 disks": ("$two_size", "$two_size", "-"),
    "cat, 64 disks": ("$many_size", "$many_size", "-"),
}
print("| command | mean (ms) | σ (ms) | × floor | image bytes read | of image size | system calls |")
print("|---|---:|---:|---:|---:|---:|---:|")
for name in ["floor", "tool, 2 disks", "tool, 64 disks", "cat, 2 disks", "cat, 64 disks"]:
    m = r[name]
    read, size, calls = extra[name]
    share = "-" if read == "-" else f"{100 * int(read) / int(size):.2f} %"
    print(f"| {name} | {1000 * m['mean']:.3f} | {1000 * m['stddev']:.3f} | "
          f"{m['mean'] / floor:.2f} | {read} | {share} | {calls} |")
PY
