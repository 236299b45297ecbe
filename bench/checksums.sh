#!/usr/bin/env bash
# What the checksums cost: the tool on the benchmark's two-disk and 64-disk
# images as it is, with --checksums, and checked against a sha1sum list and
# against its own DAT, beside the replacing I/O floor. Reports the mean
# times, the bytes read from the image and the system calls; asserts
# nothing. Needs what bench/run.sh needs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
for tool in hyperfine strace; do
  command -v "$tool" >/dev/null || { echo "bench/checksums.sh needs $tool" >&2; exit 1; }
done
cmake --preset bench >/dev/null
cmake --build --preset bench --target quombel-extract bench-io-floor make-bench-images >/dev/null
bin=$PWD/build-bench/bin
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make-bench-images" "$work"
mkdir "$work/out" "$work/ref"
two=$work/two-disks.d88 many=$work/64-disks.d88
(cd "$work/ref" && "$bin/quombel-extract" --write-dat "$work/two.dat" "$two" >/dev/null &&
  sha1sum PROG MUS* >"$work/two.sha1" && "$bin/quombel-extract" --write-dat "$work/many.dat" "$many" >/dev/null)
floor_args=()
for f in $(cd "$work/ref" && ls); do
  floor_args+=("$f:$(stat -c %s "$work/ref/$f")")
done
cd "$work/out"
hyperfine --runs "$runs" --warmup 10 -N --export-json "$work/times.json" \
  -n "I/O floor, replacing" "$bin/bench-io-floor --replace $two ${floor_args[*]}" \
  -n "tool, 2 disks" "$bin/quombel-extract $two" \
  -n "tool --checksums, 2 disks" "$bin/quombel-extract --checksums $two" \
  -n "tool --verify sha1sum list, 2 disks" "$bin/quombel-extract --verify $work/two.sha1 $two" \
  -n "tool --verify DAT, 2 disks" "$bin/quombel-extract --verify $work/two.dat $two" \
  -n "tool, 64 disks" "$bin/quombel-extract $many" \
  -n "tool --verify DAT, 64 disks" "$bin/quombel-extract --verify $work/many.dat $many" \
  >/dev/null 2>&1
image_bytes() {
  local image=$1
  shift
  strace -qq -f -e trace=openat,read,pread64 -o "$work/trace" "$@" >/dev/null 2>&1
  awk -v img="\"$image\"" '
    index($0, "openat(") && index($0, img) { split($0, a, "= "); fd = a[length(a)] + 0 }
    fd != "" && ($0 ~ "read\\(" fd "," || $0 ~ "pread64\\(" fd ",") {
      split($0, a, "= "); sum += a[length(a)] }
    END { print sum + 0 }' "$work/trace"
}
calls() {
  strace -qq -f -c -o "$work/count" "$@" >/dev/null 2>&1
  awk '$NF == "total" { print $(NF-2) }' "$work/count"
}
{
  echo "I/O floor, replacing|-|$(calls "$bin/bench-io-floor" --replace "$two" "${floor_args[@]}")"
  for row in "tool, 2 disks:$two:" "tool --checksums, 2 disks:$two:--checksums" \
    "tool --verify sha1sum list, 2 disks:$two:--verify $work/two.sha1" \
    "tool --verify DAT, 2 disks:$two:--verify $work/two.dat" "tool, 64 disks:$many:" \
    "tool --verify DAT, 64 disks:$many:--verify $work/many.dat"; do
    IFS=: read -r name image options <<<"$row"
    # shellcheck disable=SC2086
    echo "$name|$(image_bytes "$image" "$bin/quombel-extract" $options "$image")|$(calls "$bin/quombel-extract" $options "$image")"
  done
} >"$work/counts"
python3 - "$work/times.json" "$work/counts" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
floor = r["I/O floor, replacing"]["mean"]
print("| command | mean (ms) | σ (ms) | × replacing I/O floor | image bytes read | system calls |")
print("|---|---:|---:|---:|---:|---:|")
for line in open(sys.argv[2]):
    name, read, calls = line.rstrip("\n").split("|")
    m = r[name]
    print(f"| {name} | {1000 * m['mean']:.3f} | {1000 * m['stddev']:.3f} | {m['mean'] / floor:.2f} | {read} | {calls} |")
PY
