#!/usr/bin/env bash
# Runs the browser test: builds the page and a native quombel-extract, installs
# the test's npm packages from web/package-lock.json, and drives the page in
# headless Chromium. Needs emscripten, chromium, node and npm.
# Usage: web/test/run.sh [extra arguments for node --test]
set -euo pipefail
cd "$(dirname "$0")/../.."
source web/test/prepare.sh
exec node --test --test-concurrency=1 "$@" web/test/strings.test.mjs web/test/page.test.mjs
