#!/usr/bin/env bash
# Installs the dependencies, builds every program, plug-in and test in the checked
# build (./build-checked) and runs every test there, each in a process of its own,
# each GUI test on an Xvfb display that no other test uses while it runs. Arguments go
# to ctest (-R <pattern> runs the tests whose names match).
#
# The checked build runs AddressSanitizer and UndefinedBehaviorSanitizer: a memory
# error, a leak or undefined behaviour fails the test it happened in (only the
# third-party leaks in .ci/lsan-suppressions.txt are let through). It is optimised as
# far as their reports stay exact (-O1, line tables), which also makes it the
# quickest of the builds to compile and run together; the suites' own code is left
# unoptimised, which takes a quarter off the build's processor time and adds nothing
# measurable to the suite's. Clang compiles it: with the same
# sanitizers it compiles this tree in about half of GCC's processor time, and its
# undefined-behaviour checks are GCC's and more (an enumeration's value out of its
# range). It compiles each target's files eight to a batch (STUDYSTATION_UNITY_BUILD),
# most of a file's compile time being the outside headers a batch then parses once; CI
# compiles every file alone as well (scripts/check-compile-alone.sh). The benchmarks
# measure the release build (scripts/build.sh, clang too) and are left out here.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build-checked}
# The build runs each test binary too, to list its tests.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$ROOT/.ci/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
source scripts/checked-build-options.sh
cmake -S . -B "$BUILD_DIR" "${CHECKED_BUILD_OPTIONS[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"

# A test waits for its timers, the display server and the network doubles for part of
# its time, so half as many again run at once as there are processors; more would
# only make each slower, since the sanitizers keep them busy for the rest.
JOBS=${TEST_JOBS:-$(($(nproc) * 3 / 2))}
cd "$BUILD_DIR"
# One X display for each test that may run at once, handed to the GUI tests by ctest:
# starting a server for every test would cost more than many a test takes to run.
POOL=$PWD/display-pool
bash "$ROOT/tests/support/display-pool.sh" start "$JOBS" "$POOL"
trap 'bash "$ROOT/tests/support/display-pool.sh" stop "$POOL"' EXIT
ctest --output-on-failure -j "$JOBS" --resource-spec-file "$POOL/displays.json" --label-summary --timeout 600 "$@"
