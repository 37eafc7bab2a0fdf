#!/bin/sh
# Configures and builds everything into build/; a compiler warning fails the build.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORKELA_WARNINGS_AS_ERRORS=ON
cmake --build build
