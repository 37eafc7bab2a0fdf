#!/bin/sh
# Builds everything and runs every test headless, then again built with clang
# under the sanitizers, then the fuzz targets, from that same clang build, for
# a bounded time.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
./scripts/sanitize.sh
./scripts/fuzz.sh
