#!/bin/sh
# Builds the tests with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-san/ (or $SANITIZE_BUILD), the folder
# the fuzz script reuses, and runs every test there. Only the tests and what
# they run are built, not the program and the updater themselves. Any report
# fails the test that caused it. Leak reports are off: the windowing libraries
# keep caches alive until exit.
set -eu
cd "$(dirname "$0")/.."
build="${SANITIZE_BUILD:-build-san}"
./scripts/configure-clang.sh "$build"
cmake --build "$build" --target vorkela_tests
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
