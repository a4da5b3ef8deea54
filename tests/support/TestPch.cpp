// The owner of the suites' shared precompiled header (tests/CMakeLists.txt): compiled as
// a suite is, so that GCC takes its header for theirs. It runs no tests of its own.
