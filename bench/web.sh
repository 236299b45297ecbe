#!/usr/bin/env bash
# Measures the web page in headless Chromium beside the native command, in
# one run: on the demonstration image, the benchmark's 64-disk image and its
# hostile image, the time from an image being chosen to the result being
# ready and painted, the renderer's peak memory and the bytes the page
# fetches. Prints one table; asserts nothing. Needs emscripten, chromium,
# node and npm.
# Usage: bench/web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
source web/test/prepare.sh

work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
"$QUOMBEL_NATIVE_BIN/make-bench-images" "$work"
"$QUOMBEL_NATIVE_BIN/make-demo-image" "$work/demo.d88"
node bench/web.mjs "$runs" "$QUOMBEL_NATIVE_BIN/quombel-extract" "$work/demo.d88" "$work/64-disks.d88" \
  "$work/hostile.d88"
