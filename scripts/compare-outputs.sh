#!/usr/bin/env bash
# Compares what two builds of the tool write, case by case (see
# scripts/compare_outputs.py): the one at REVISION (main by default), built
# from `git archive` in a scratch folder, and this checkout's build/. Lists
# each case that differs and what differs in it. Pipes, files, reports and
# exit statuses stay byte for byte unless a change names them, so the status
# is 1 when any of those differ; a terminal's lines may change, and are only
# listed.
# Usage: scripts/compare-outputs.sh [REVISION]
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:-main}
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

mkdir "$scratch/src" "$scratch/images"
git archive "$rev" | tar -x -C "$scratch/src"
cmake -S "$scratch/src" -B "$scratch/build" -DQUOMBEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$scratch/build" -j8 --target quombel-extract >/dev/null
cmake --preset dev >/dev/null
cmake --build build -j8 --target quombel-extract make-compare-images >/dev/null
build/bin/make-compare-images "$scratch/images"

python3 scripts/compare_outputs.py "$scratch/build/bin/quombel-extract" "$scratch/images" \
  "$scratch/before" "$scratch/run"
python3 scripts/compare_outputs.py build/bin/quombel-extract "$scratch/images" \
  "$scratch/after" "$scratch/run"

status=0
cases=0
for before in "$scratch"/before/*; do
  name=${before##*/}
  after=$scratch/after/$name
  cases=$((cases + 1))
  differ=""
  for what in "$before"/* "$after"/*; do
    what=${what##*/}
    case " $differ " in *" $what "*) continue ;; esac
    cmp -s "$before/$what" "$after/$what" || differ="$differ $what"
  done
  [ -n "$differ" ] || continue
  kept=""
  for what in $differ; do
    case "$name:$what" in
      *.pipe:*|*:status|*:files|*:*.json|*:*.dat) kept="$kept $what" ;;
    esac
  done
  if [ -n "$kept" ]; then
    echo "changed, must not:$kept in $name"
    status=1
  else
    echo "changed at a terminal:$differ in $name"
  fi
done
echo "$cases cases compared with $rev"
exit $status
