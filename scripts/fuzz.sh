#!/bin/sh
# Builds the fuzz targets with clang into build-san/ (or $FUZZ_BUILD), the
# folder the sanitized test run builds too, and runs each for a bounded time
# (FUZZ_SECONDS, default 45; the loader, which works on a scratch database,
# LOADER_FUZZ_SECONDS, default 30). A crash, a leak, a hang or a broken
# property fails the script and leaves the input in the build's fuzz/ folder.
set -eu
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-45}"
loader_seconds="${LOADER_FUZZ_SECONDS:-30}"
build="${FUZZ_BUILD:-build-san}"
./scripts/configure-clang.sh "$build"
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

# Loader seeds: a section selector, a mode byte (1: drop the section's rows,
# 2: attach as a package), then UTF-16LE row lines added to the section.
loader_seeds=$build/fuzz/seeds-loader
mkdir -p "$loader_seeds"
loader_seed() {
  { printf '%b' "$2"; printf '%b' "$3" | iconv -f UTF-8 -t UTF-16LE; } >"$loader_seeds/$1"
}
loader_seed sound '\000\000' ''
loader_seed sound_package '\000\002' ''
loader_seed grid_row '\017\000' '1010000\t3\t2\t1.5\t\t-2\r\n'
loader_seed sheets_dropped '\003\001' ''
loader_seed note_package '\043\002' '9\t1010000\t3\ta03t15\t-\tx\r\n'
corpus="$build/fuzz/corpus-data_file_loader_fuzz"
mkdir -p "$corpus"
"$build/fuzz/data_file_loader_fuzz" "$corpus" "$loader_seeds" -dict=fuzz/data_file.dict \
  -max_total_time="$loader_seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/fuzz/data_file_loader_fuzz-" -print_final_stats=1
