#!/usr/bin/env bash
# Measures the web page in headless Chromium: the time from an image being
# chosen to the zip link being there, on the benchmark's two-disk image and on
# the demonstration image. Prints one table; asserts nothing. Needs
# emscripten, chromium, node and npm.
# Usage: bench/web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
source web/test/prepare.sh

work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
"$QUOMBEL_NATIVE_BIN/make-bench-images" "$work"
"$QUOMBEL_NATIVE_BIN/make-demo-image" "$work/demo.d88"
node bench/web.mjs "$runs" "$work/two-disks.d88" "$work/demo.d88"
