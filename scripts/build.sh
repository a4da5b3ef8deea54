#!/usr/bin/env bash
# Configures and builds Study Station into ./build (Ninja, all cores): everything,
# or, given target names, only those and what they need. Clang compiles it, as it
# does the checked build that CI tests (scripts/test.sh), so that what CI compiles is
# what a user builds. It compiles file by file, so that its compile database
# (build/compile_commands.json, for an editor's language server or clang-tidy) names
# every source of the tree with its own flags; the checked build compiles in batches.
#
#   bash scripts/build.sh                          every program, plug-in and test
#   bash scripts/build.sh StudyStation ...         those targets only
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DSTUDYSTATION_UNITY_BUILD=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
