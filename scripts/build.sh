#!/bin/sh
# Configures and builds everything into build/; a compiler warning fails the
# build. Line tables are all the debug information kept: enough for a
# backtrace, and a third of the compile and link time of full information.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DVORKELA_WARNINGS_AS_ERRORS=ON
cmake --build build
