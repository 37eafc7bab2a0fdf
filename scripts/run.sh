#!/bin/sh
# Builds the program and starts it on its shipped working database.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/bin/vorkela
