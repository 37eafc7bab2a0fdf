#!/bin/sh
# Builds the fuzz targets with clang into build-fuzz/ (or $FUZZ_BUILD) and runs
# each for a bounded time (FUZZ_SECONDS, default 45). A crash, a leak, a hang
# or a broken property fails the script and leaves the input in the build's
# fuzz/ folder.
set -eu
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-45}"
build="${FUZZ_BUILD:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORKELA_FUZZ=ON -DVORKELA_TESTS=OFF
cmake --build "$build" --target vorkela_fuzz_targets

# Seeds: a byte-order mark and UTF-16LE text with CR LF line ends.
seeds=$build/fuzz/seeds
mkdir -p "$seeds"
seed() {
  { printf '\377\376'; printf '%b' "$2" | iconv -f UTF-8 -t UTF-16LE; } >"$seeds/$1"
}
head='***mentve\r\n1230000\t2001-09-03 12:30:00\toktint\r\n***sta1int\r\n1230000\t1\t0\r\n***sta2kar\r\n***sta3kep\r\n'
seed backup "$head"'***sta4tag\r\n***sta4tagokl\r\n***a01t24\r\n1230000\t1\t1\t5\t2.5\tTrue\t\tá\r\n@#@1\r\n'
seed transfer "$head"'***sta4tag\r\n***sta4tagokl\r\n***a01t24\r\n@@@1\r\n'
seed package4 '***mentve\r\n***sta1int\r\n***sta2kar\r\n***sta3kep\r\n***sta4tag\r\n1230000\t5\t4\t\t1230101\t2\r\n***sta4tagokl\r\n***a01t24\r\n@#*4\r\n'
seed other 'nem adatfájl\r\n'

for target in data_file_probe_fuzz data_file_lines_fuzz; do
  corpus="$build/fuzz/corpus-$target"
  mkdir -p "$corpus"
  "$build/fuzz/$target" "$corpus" "$seeds" -dict=fuzz/data_file.dict \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz/$target-" -print_final_stats=1
done
