#!/bin/sh
# Run by hand, not by the test command: the keys typed at the program's own
# boxes (a check's message answered with Return, Space, Return; a save by keys,
# then a click on "Vizsgálat" and Return, Space at its message), each run
# RUNS times (20 unless given) on two cores that six busy loops at normal
# priority keep busy, the program at a lower priority. Uses the build in
# build/ (./scripts/build.sh).
set -eu
cd "$(dirname "$0")/.."
runs="${1:-20}"
cores="0,1"
loops=""
for _ in 1 2 3 4 5 6; do
  taskset -c "$cores" sh -c 'while :; do :; done' &
  loops="$loops $!"
done
trap 'kill $loops' EXIT INT TERM
QT_QPA_PLATFORM=xcb taskset -c "$cores" xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  nice -n 10 build/tests/window_manager_keys_tests --gtest_repeat="$runs" \
  --gtest_filter='TypedAhead.ASpaceTypedAfterTheChecksAnswerChecksAgain:TypedAhead.AClickedButtonKeepsTheFocusThroughItsBox'
