#!/bin/sh
# Configures the one clang build the sanitized test run and the fuzz targets
# share, in the folder given (default build-san/): address and
# undefined-behaviour checks on everything, fuzzing coverage on the code the
# fuzz targets call. -O1 keeps both the compile and the checked run quick.
set -eu
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B "${1:-build-san}" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVORKELA_SANITIZE=ON -DVORKELA_FUZZ=ON -DVORKELA_WARNINGS_AS_ERRORS=ON
