#!/usr/bin/env bash
# Fails, naming the file and the compiler's message, when a source file or a header of
# the tree does not compile on its own: a file that uses a name without including its
# header. The checked build (scripts/test.sh) compiles files in batches and with
# precompiled headers, where a batch neighbour or the precompiled header can supply a
# missing #include; this check compiles alone every file that the checked build does not
# (all but the first file of each batch in a target without a precompiled header), and
# the benchmarks, which the checked build leaves out.
#
#   bash scripts/check-compile-alone.sh [build folder [pattern]]
#
# The build folder is build-alone unless given; a pattern (a Python regular expression)
# checks only the files whose paths in the tree it matches, all of them unless given.
# The folder is configured with the checked build's own options
# (scripts/checked-build-options.sh), so that its batches and flags are the checked
# build's, with the benchmarks added; and only configured: each file is checked for its
# syntax and meaning alone (-fsyntax-only, which still instantiates the templates used),
# with no code generated, so the check costs a parse of each file.
#
# What it costs, and why it is paid: in CI, idle on 8 processors, about 175 s of wall
# time and 1,300 s of processor time for some 530 files, a sixth of CI's processor
# time. The checked build compiles in batches so that each target's outside headers,
# most of a file's compile time, are parsed once for eight files; but a batch
# neighbour can then supply a missing #include, and without this check such a file
# would fail only later, when the batches shift, in the release build (file by file)
# or in an editor's language server.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-alone}
source scripts/checked-build-options.sh
cmake -S . -B "$BUILD_DIR" "${CHECKED_BUILD_OPTIONS[@]}" -DSTUDYSTATION_BENCHMARKS=ON >/dev/null
git ls-files -z -- '*.h' '*.hpp' >"$BUILD_DIR/headers.txt"
# The benchmarks are configured here but never built by the checked build: each of
# their files is checked.
exec python3 scripts/compile-alone.py "$BUILD_DIR/compile_commands.json" "$BUILD_DIR/headers.txt" "$(nproc)" "${2:-}" bench
