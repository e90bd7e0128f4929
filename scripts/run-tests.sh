#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test.
# Extra arguments go to ctest (for example: -L utils).
source "$(dirname "$0")/common.sh"
install_missing
configure_and_build
cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" "$@"
