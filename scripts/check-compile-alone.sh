#!/usr/bin/env bash
# Fails, naming the file and the compiler's message, when a source file or a header of
# the tree does not compile on its own: a file that uses a name without including its
# header. The checked build compiles files eight to a batch and with precompiled headers,
# where a batch neighbour or the precompiled header can supply a missing #include; this
# check compiles every file alone, with neither.
#
#   bash scripts/check-compile-alone.sh [build folder]   (default build-alone)
#
# It configures the folder file by file and without precompiled headers, then checks
# each compile command of the tree's own .cpp files, and each header of the tree in a
# translation unit that includes only it, with the flags of the nearest .cpp file
# (the one sharing the longest folder path with it). Only syntax and meaning are
# checked (-fsyntax-only, which still instantiates the templates used): no code is
# generated, so the check costs a parse of each file.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-alone}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 \
  -DSTUDYSTATION_UNITY_BUILD=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
git ls-files -z -- '*.h' '*.hpp' >"$BUILD_DIR/headers.txt"
exec python3 scripts/compile-alone.py "$BUILD_DIR/compile_commands.json" "$BUILD_DIR/headers.txt" "$(nproc)"
