#!/usr/bin/env bash
# Measures quombel-extract as a whole process, beside what the job needs at
# the least, and prints one table; asserts nothing.
#   - a start-and-exit floor, and the I/O floor: one read of as many bytes of
#     the image as the files hold, then the same files written one write each,
#     in place, or (replacing) each into a new file renamed onto its name, as
#     the tool must write them to lose nothing;
#   - the tool on a two-disk image (master and data disk), on a 64-disk image
#     (a master first, a data disk last, 62 other disks between) and on a
#     hostile 17 MB master disk (65,530 empty records in front of the real
#     sectors of each track it reads), beside cat of each image;
#   - the tool with --map on the hostile disk and on two more of its kind,
#     whose empty records each differ from their neighbours (R cycling from
#     1 to 200) or each have an ID of their own, beside cat of each; and
#     --map --report on the demonstration image beside the plain run;
#   - the web page in headless Chromium beside the native command on the
#     demonstration, 64-disk and hostile images (bench/web.sh), where
#     emscripten, chromium and npm are there.
# Outputs go to memory (/dev/shm) where there is room. Ratios are medians of
# paired runs, the two commands of a pair run back to back.
# Needs hyperfine, strace and python3; installs hyperfine and strace with
# apt-get when run as root, else says what is missing.
# Usage: bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-200}
missing=()
for tool in hyperfine strace python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "bench/run.sh needs: ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
  fi
fi

cmake --preset bench >/dev/null
cmake --build --preset bench --target quombel-extract bench-floor bench-io-floor \
  bench-paired make-bench-images make-demo-image >/dev/null
bin=$PWD/build-bench/bin
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make-bench-images" "$work"
"$bin/make-demo-image" "$work/demo.d88"
mkdir "$work/out" "$work/ref"
two=$work/two-disks.d88 many=$work/64-disks.d88 hostile=$work/hostile.d88
cycling=$work/hostile-cycling.d88 distinct=$work/hostile-distinct.d88 demo=$work/demo.d88
report=$work/run.json

# The I/O floor writes the files the tool writes, with their lengths.
(cd "$work/ref" && "$bin/quombel-extract" "$two" >/dev/null)
floor_args=()
for f in $(cd "$work/ref" && ls); do
  floor_args+=("$f:$(stat -c %s "$work/ref/$f")")
done
cd "$work/out"

hyperfine --runs "$runs" --warmup 20 -N --export-json "$work/times.json" \
  -n "floor" "$bin/bench-floor" \
  -n "I/O floor" "$bin/bench-io-floor $two ${floor_args[*]}" \
  -n "I/O floor, replacing" "$bin/bench-io-floor --replace $two ${floor_args[*]}" \
  -n "tool, 2 disks" "$bin/quombel-extract $two" \
  -n "tool, 64 disks" "$bin/quombel-extract $many" \
  -n "tool, hostile" "$bin/quombel-extract $hostile" \
  -n "tool --map, hostile" "$bin/quombel-extract --map $hostile" \
  -n "tool --map, hostile, R cycling" "$bin/quombel-extract --map $cycling" \
  -n "tool --map, hostile, IDs all differ" "$bin/quombel-extract --map $distinct" \
  -n "tool, demo" "$bin/quombel-extract $demo" \
  -n "tool --map --report, demo" "$bin/quombel-extract --map --report $report $demo" \
  -n "cat, 2 disks" "cat $two" \
  -n "cat, 64 disks" "cat $many" \
  -n "cat, hostile" "cat $hostile" >/dev/null 2>&1

# Bytes read from the image itself, and system calls of the whole process.
# A mapping of the image (--map maps it) counts as its length read: the
# system brings each byte of it once.
image_bytes() {
  local image=$1
  shift
  strace -qq -f -e trace=openat,read,pread64,mmap,close -o "$work/trace" "$@" >/dev/null 2>&1
  awk -v img="\"$image\"" '
    index($0, "openat(") && index($0, img) { split($0, a, "= "); fd = a[length(a)] + 0 }
    fd != "" && ($0 ~ "read\\(" fd "," || $0 ~ "pread64\\(" fd ",") {
      split($0, a, "= "); sum += a[length(a)] }
    fd != "" && index($0, "mmap(") { split($0, a, ", "); if (a[5] + 0 == fd) sum += a[2] }
    fd != "" && index($0, "close(" fd ")") { fd = "" }
    END { print sum + 0 }' "$work/trace"
}
calls() {
  strace -qq -f -c -o "$work/count" "$@" >/dev/null 2>&1
  awk '$NF == "total" { print $(NF-2) }' "$work/count"
}
declare -A read_bytes syscalls
read_bytes[floor]=-; syscalls[floor]=$(calls "$bin/bench-floor")
read_bytes["I/O floor"]=$(image_bytes "$two" "$bin/bench-io-floor" "$two" "${floor_args[@]}")
syscalls["I/O floor"]=$(calls "$bin/bench-io-floor" "$two" "${floor_args[@]}")
syscalls["I/O floor, replacing"]=$(calls "$bin/bench-io-floor" --replace "$two" "${floor_args[@]}")
for row in "tool, 2 disks:$two" "tool, 64 disks:$many" "tool, hostile:$hostile"; do
  name=${row%%:*} image=${row#*:}
  read_bytes[$name]=$(image_bytes "$image" "$bin/quombel-extract" "$image")
  syscalls[$name]=$(calls "$bin/quombel-extract" "$image")
done
for row in "tool --map, hostile:$hostile" "tool --map, hostile, R cycling:$cycling" \
           "tool --map, hostile, IDs all differ:$distinct"; do
  name=${row%%:*} image=${row#*:}
  read_bytes[$name]=$(image_bytes "$image" "$bin/quombel-extract" --map "$image")
  syscalls[$name]=$(calls "$bin/quombel-extract" --map "$image")
done
read_bytes["tool, demo"]=$(image_bytes "$demo" "$bin/quombel-extract" "$demo")
syscalls["tool, demo"]=$(calls "$bin/quombel-extract" "$demo")
read_bytes["tool --map --report, demo"]=$(image_bytes "$demo" "$bin/quombel-extract" --map --report "$report" "$demo")
syscalls["tool --map --report, demo"]=$(calls "$bin/quombel-extract" --map --report "$report" "$demo")

# Paired runs: each pair back to back, in alternating order; the median of
# the pairs' ratios, and each command's median time in milliseconds.
read ratio_two tool_two_ms io_floor_ms < <("$bin/bench-paired" "$runs" \
  "$bin/quombel-extract" "$two" -- "$bin/bench-io-floor" "$two" "${floor_args[@]}")
read ratio_replace tool_replace_ms replace_floor_ms < <("$bin/bench-paired" "$runs" \
  "$bin/quombel-extract" "$two" -- "$bin/bench-io-floor" --replace "$two" "${floor_args[@]}")
read ratio_hostile tool_hostile_ms cat_hostile_ms < <("$bin/bench-paired" $((runs / 4 + 10)) \
  "$bin/quombel-extract" "$hostile" -- "$(command -v cat)" "$hostile")
read ratio_map map_hostile_ms cat_map_ms < <("$bin/bench-paired" $((runs / 4 + 10)) \
  "$bin/quombel-extract" --map "$hostile" -- "$(command -v cat)" "$hostile")
read ratio_cycling map_cycling_ms cat_cycling_ms < <("$bin/bench-paired" $((runs / 4 + 10)) \
  "$bin/quombel-extract" --map "$cycling" -- "$(command -v cat)" "$cycling")
read ratio_distinct map_distinct_ms cat_distinct_ms < <("$bin/bench-paired" $((runs / 4 + 10)) \
  "$bin/quombel-extract" --map "$distinct" -- "$(command -v cat)" "$distinct")
read ratio_report map_report_ms plain_demo_ms < <("$bin/bench-paired" "$runs" \
  "$bin/quombel-extract" --map --report "$report" "$demo" -- "$bin/quombel-extract" "$demo")

export PAIRED="$ratio_two $tool_two_ms $io_floor_ms $ratio_hostile $tool_hostile_ms $cat_hostile_ms $ratio_replace $replace_floor_ms $tool_replace_ms $ratio_map $map_hostile_ms $cat_map_ms $ratio_cycling $map_cycling_ms $cat_cycling_ms $ratio_distinct $map_distinct_ms $cat_distinct_ms $ratio_report $map_report_ms $plain_demo_ms"
python3 - "$work/times.json" "$runs" "$two" "$many" "$hostile" "$cycling" "$distinct" "$demo" "$bin" \
  "${read_bytes[floor]}" "${syscalls[floor]}" \
  "${read_bytes[I/O floor]}" "${syscalls[I/O floor]}" \
  "${read_bytes[tool, 2 disks]}" "${syscalls[tool, 2 disks]}" \
  "${read_bytes[tool, 64 disks]}" "${syscalls[tool, 64 disks]}" \
  "${read_bytes[tool, hostile]}" "${syscalls[tool, hostile]}" \
  "${read_bytes[I/O floor]}" "${syscalls[I/O floor, replacing]}" \
  "${read_bytes[tool --map, hostile]}" "${syscalls[tool --map, hostile]}" \
  "${read_bytes[tool --map, hostile, R cycling]}" "${syscalls[tool --map, hostile, R cycling]}" \
  "${read_bytes[tool --map, hostile, IDs all differ]}" "${syscalls[tool --map, hostile, IDs all differ]}" \
  "${read_bytes[tool, demo]}" "${syscalls[tool, demo]}" \
  "${read_bytes[tool --map --report, demo]}" "${syscalls[tool --map --report, demo]}" \
  "${floor_args[@]}" <<'PY'

import json, os, sys
(times, runs, two, many, hostile, cycling, distinct, demo, bin_, *rest) = sys.argv[1:]
counts = rest[:22]
floor_args = rest[22:]
r = {x["command"]: x for x in json.load(open(times))["results"]}
size = {f: os.path.getsize(f) for f in (two, many, hostile, cycling, distinct, demo)}
rows = [("floor", None), ("I/O floor", two), ("I/O floor, replacing", two), ("tool, 2 disks", two), ("tool, 64 disks", many),
        ("tool, hostile", hostile), ("tool --map, hostile", hostile), ("tool --map, hostile, R cycling", cycling),
        ("tool --map, hostile, IDs all differ", distinct), ("tool, demo", demo), ("tool --map --report, demo", demo),
        ("cat, 2 disks", two), ("cat, 64 disks", many), ("cat, hostile", hostile)]
measured = {"floor": counts[0:2], "I/O floor": counts[2:4], "I/O floor, replacing": counts[10:12], "tool, 2 disks": counts[4:6],
            "tool, 64 disks": counts[6:8], "tool, hostile": counts[8:10],
            "tool --map, hostile": counts[12:14], "tool --map, hostile, R cycling": counts[14:16],
            "tool --map, hostile, IDs all differ": counts[16:18], "tool, demo": counts[18:20],
            "tool --map --report, demo": counts[20:22]}

paired = os.environ["PAIRED"].split()

floor = r["floor"]["mean"]
io = r["I/O floor"]["mean"]
print("| command | mean (ms) | σ (ms) | × floor | × I/O floor | image bytes read | of image size | system calls |")
print("|---|---:|---:|---:|---:|---:|---:|---:|")
for name, image in rows:
    m = r[name]
    if name.startswith("cat"):
        read, calls = str(size[image]), "-"
    else:
        read, calls = measured[name]
    share = "-" if read == "-" else f"{100 * int(read) / size[image]:.2f} %"
    print(f"| {name} | {1000 * m['mean']:.3f} | {1000 * m['stddev']:.3f} | "
          f"{m['mean'] / floor:.2f} | {m['mean'] / io:.2f} | {read} | {share} | {calls} |")
print()
print(f"Paired runs (median of the pairs' ratios), two-disk image: tool / I/O floor {paired[0]} "
      f"({paired[1]} ms / {paired[2]} ms), tool / replacing I/O floor {paired[6]} "
      f"({paired[8]} ms / {paired[7]} ms); hostile image: tool / cat {paired[3]} "
      f"({paired[4]} ms / {paired[5]} ms), tool --map / cat {paired[9]} "
      f"({paired[10]} ms / {paired[11]} ms); R cycling: tool --map / cat {paired[12]} "
      f"({paired[13]} ms / {paired[14]} ms); IDs all differ: tool --map / cat {paired[15]} "
      f"({paired[16]} ms / {paired[17]} ms); demonstration image: tool --map --report / tool {paired[18]} "
      f"({paired[19]} ms / {paired[20]} ms).")
PY

# The page beside the native command, where what it needs is there.
if command -v emcc >/dev/null && command -v npm >/dev/null &&
   { command -v chromium >/dev/null || command -v chromium-browser >/dev/null; }; then
  echo
  bash "$root/bench/web.sh" "$((runs / 10 + 10))"
else
  echo
  echo "The page was not measured: it needs emscripten, npm and chromium."
fi
