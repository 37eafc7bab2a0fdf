#!/bin/sh
# Run by hand, not by the test command: keys typed fast at the program, each
# run RUNS times (20 unless given) on two cores that six busy loops at normal
# priority keep busy, the program at a lower priority. The typing itself
# (xdotool) runs at normal priority on the other cores where there are any,
# as a user's fingers are not slowed by the machine. FILTER picks the tests (unless given: a
# check's message answered with Return, Space, Return; a save by keys, then a
# click on "Vizsgálat" and Return, Space at its message). Uses the build in
# build/ (./scripts/build.sh).
set -eu
cd "$(dirname "$0")/.."
runs="${1:-20}"
filter="${2:-TypedAhead.ASpaceTypedAfterTheChecksAnswerChecksAgain:TypedAhead.AClickedButtonKeepsTheFocusThroughItsBox}"
cores="0,1"
last_core=$(($(nproc) - 1))
typist_cores="2-$last_core"
[ "$last_core" -ge 2 ] || typist_cores="0-$last_core"
shims="$(mktemp -d)"
loops=""
trap 'kill $loops; rm -rf "$shims"' EXIT INT TERM
xdotool="$(command -v xdotool)"
printf '#!/bin/sh\nexec taskset -c %s nice -n -10 %s "$@"\n' "$typist_cores" "$xdotool" > "$shims/xdotool"
chmod +x "$shims/xdotool"
for _ in 1 2 3 4 5 6; do
  taskset -c "$cores" sh -c 'while :; do :; done' &
  loops="$loops $!"
done
PATH="$shims:$PATH" QT_QPA_PLATFORM=xcb taskset -c "$cores" xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  nice -n 10 build/tests/window_manager_keys_tests --gtest_repeat="$runs" --gtest_filter="$filter"
