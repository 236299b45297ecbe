#!/usr/bin/env bash
# Builds the web page and a native quombel-extract, installs the test's npm
# packages from web/package-lock.json, and runs the browser test in headless
# Chromium. Needs emscripten, chromium, node and npm.
# Usage: web/test/run.sh [extra arguments for node --test]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

cmake --workflow --preset web >/dev/null

# The native command and the demonstration image's writer, in a build of
# their own, to compare the page with.
native=${QUOMBEL_NATIVE_BUILD:-$root/build-web-native}
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DQUOMBEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$native" -j 8 --target quombel-extract make-demo-image make-bench-images >/dev/null

deps=$root/build-web/test-npm
if ! cmp -s web/package-lock.json "$deps/package-lock.json" || [ ! -d "$deps/node_modules" ]; then
  rm -rf "$deps"
  mkdir -p "$deps"
  cp web/package.json web/package-lock.json "$deps"/
  (cd "$deps" && npm ci --no-audit --no-fund --prefer-offline --loglevel=error)
fi

export QUOMBEL_NATIVE_BIN=$native/bin
export QUOMBEL_WEB_DEPS=$deps
exec node --test --test-concurrency=1 "$@" web/test/page.test.mjs
