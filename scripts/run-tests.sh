#!/usr/bin/env bash
# Installs what the libraries, examples, tests and benchmarks need, builds
# all of them (the Java bindings included) and runs every test. Extra
# arguments go to ctest (for example: -L utils). Honours BUILD_DIR, JOBS and
# CMAKE_ARGS (see common.sh); the build directory may be the one
# run-examples.sh configured, as everything is turned back on here.
source "$(dirname "$0")/common.sh"
install_packages "${LIBRARY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build -DQD_BUILD_TESTS=ON -DQD_BUILD_BENCH=ON -DQD_BUILD_JNI=ON -DQD_BUILD_EXAMPLES=ON
cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" "$@"
