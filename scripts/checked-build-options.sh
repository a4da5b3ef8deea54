# The checked build's configuration, in one place for the scripts that configure it:
# scripts/test.sh builds and tests with it, scripts/check-compile-alone.sh configures
# the same batches and flags so that it checks what the checked build compiles.
# Sourced, not run: it sets CHECKED_BUILD_OPTIONS, the options of `cmake -S . -B <dir>`.
#
# Clang, AddressSanitizer and UndefinedBehaviorSanitizer, optimised as far as their
# reports stay exact (-O1, line tables); each target's files eight to a batch
# (STUDYSTATION_UNITY_BUILD); the suites' own code unoptimised; no benchmarks.
# shellcheck disable=SC2034  # used by the scripts that source this file
CHECKED_BUILD_OPTIONS=(
  -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  -DCMAKE_BUILD_TYPE=Debug -DSTUDYSTATION_SANITIZE=ON -DSTUDYSTATION_UNITY_BUILD=ON
  -DSTUDYSTATION_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
  -DSTUDYSTATION_TEST_CODE_OPTIONS=-O0
)
