#!/usr/bin/env bash
# Builds what the browser test and the web benchmark drive: the web page
# (build-web/web), a native quombel-extract with the image writers
# (build-web-native/bin, or QUOMBEL_NATIVE_BUILD) to compare with, and the
# npm packages of web/package-lock.json (build-web/test-npm).
# Meant to be sourced from the top of the checkout; exports QUOMBEL_NATIVE_BIN
# and QUOMBEL_WEB_DEPS for the node scripts.
root=$PWD

cmake --workflow --preset web >/dev/null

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
