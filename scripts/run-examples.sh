#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every example program.
source "$(dirname "$0")/common.sh"
install_missing
configure_and_build
for ex in "$BUILD_DIR"/examples/example_*; do
  [ -x "$ex" ] || continue
  echo "== $(basename "$ex")"
  "$ex"
done
