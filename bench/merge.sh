#!/usr/bin/env bash
# Measures --merge as a whole process on 2, 8 and 16 dumps of a full master
# and data disk (80 tracks each, 825 KB a dump, each missing another sector of
# PROG), writing the merged image too, beside the tool on one dump and cat of
# the dumps; prints one table and asserts nothing. Needs hyperfine, strace
# and python3 (bench/run.sh says how to get them).
# Usage: bench/merge.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
cmake --preset bench >/dev/null
cmake --build --preset bench --target quombel-extract make-bench-images >/dev/null
bin=$PWD/build-bench/bin
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make-bench-images" "$work"
mkdir "$work/out"
cd "$work/out"
dumps() { for k in $(seq 1 "$1"); do printf '%s/dump-%02d.d88 ' "$work" "$k"; done; }

hyperfine --runs "$runs" --warmup 10 -N --export-json "$work/times.json" \
  -n "tool, 1 dump" "$bin/quombel-extract $(dumps 1)" \
  -n "merge, 2 dumps" "$bin/quombel-extract --merge --write-image $work/m.d88 $(dumps 2)" \
  -n "merge, 8 dumps" "$bin/quombel-extract --merge --write-image $work/m.d88 $(dumps 8)" \
  -n "merge, 16 dumps" "$bin/quombel-extract --merge --write-image $work/m.d88 $(dumps 16)" \
  -n "cat, 2 dumps" "cat $(dumps 2)" \
  -n "cat, 8 dumps" "cat $(dumps 8)" \
  -n "cat, 16 dumps" "cat $(dumps 16)" >/dev/null 2>&1

# Bytes read from the dumps and the system calls of the whole process.
read_bytes() {
  strace -qq -f -e trace=openat,read,pread64 -o "$work/trace" "$@" >/dev/null 2>&1
  awk '
    index($0, "openat(") && index($0, "/dump-") { split($0, a, "= "); fds[a[length(a)] + 0] = 1 }
    {
      at = index($0, "pread64("); n = 8
      if (at == 0) { at = index($0, " read("); n = 6 }
      if (at > 0) {
        rest = substr($0, at + n); fd = substr(rest, 1, index(rest, ",") - 1) + 0
        if (fd in fds) { split($0, a, "= "); sum += a[length(a)] }
      }
    }
    END { print sum + 0 }' "$work/trace"
}
calls() {
  strace -qq -f -c -o "$work/count" "$@" >/dev/null 2>&1
  awk '$NF == "total" { print $(NF-2) }' "$work/count"
}
declare -A bytes syscalls
bytes["tool, 1 dump"]=$(read_bytes "$bin/quombel-extract" $(dumps 1))
syscalls["tool, 1 dump"]=$(calls "$bin/quombel-extract" $(dumps 1))
for n in 2 8 16; do
  bytes["merge, $n dumps"]=$(read_bytes "$bin/quombel-extract" --merge --write-image "$work/m.d88" $(dumps "$n"))
  syscalls["merge, $n dumps"]=$(calls "$bin/quombel-extract" --merge --write-image "$work/m.d88" $(dumps "$n"))
done
size=$(stat -c %s "$work/dump-01.d88")
python3 - "$work/times.json" "$size" \
  "${bytes[tool, 1 dump]}" "${syscalls[tool, 1 dump]}" \
  "${bytes[merge, 2 dumps]}" "${syscalls[merge, 2 dumps]}" \
  "${bytes[merge, 8 dumps]}" "${syscalls[merge, 8 dumps]}" \
  "${bytes[merge, 16 dumps]}" "${syscalls[merge, 16 dumps]}" <<'PY'
import json, sys
times, size, *counts = sys.argv[1:]
size = int(size)
r = {x["command"]: x for x in json.load(open(times))["results"]}
rows = [("tool, 1 dump", 1), ("merge, 2 dumps", 2), ("merge, 8 dumps", 8), ("merge, 16 dumps", 16),
        ("cat, 2 dumps", 2), ("cat, 8 dumps", 8), ("cat, 16 dumps", 16)]
measured = {"tool, 1 dump": counts[0:2], "merge, 2 dumps": counts[2:4], "merge, 8 dumps": counts[4:6],
            "merge, 16 dumps": counts[6:8]}
print("| command | mean (ms) | σ (ms) | ms a dump | dump bytes read | of the dumps' size | system calls |")
print("|---|---:|---:|---:|---:|---:|---:|")
for name, n in rows:
    m = r[name]
    read, calls = measured.get(name, (str(size * n), "-"))
    print(f"| {name} | {1000 * m['mean']:.3f} | {1000 * m['stddev']:.3f} | {1000 * m['mean'] / n:.3f} | "
          f"{read} | {100 * int(read) / (size * n):.1f} % | {calls} |")
PY
