#!/usr/bin/env bash
# Installs what the libraries and examples need, builds them (the tests, the
# benchmarks and the Java bindings are left out: see run-tests.sh) and runs
# every example program without arguments. An example that needs data this
# system does not ship says so and exits with status 77: it is reported as
# skipped. Every example runs; the script fails when any other exited with
# an error. Honours BUILD_DIR, JOBS and CMAKE_ARGS (see common.sh).
source "$(dirname "$0")/common.sh"
install_packages "${LIBRARY_PACKAGES[@]}"
configure_and_build -DQD_BUILD_TESTS=OFF -DQD_BUILD_BENCH=OFF -DQD_BUILD_JNI=OFF \
  -DQD_BUILD_EXAMPLES=ON

# One program per examples/<name>.cpp (examples/CMakeLists.txt), so that a
# program left in the build directory by an example since removed is not run.
ran=0 skipped=() failed=()
for src in "$ROOT"/examples/*.cpp; do
  name="example_$(basename "$src" .cpp)"
  echo "== $name"
  status=0
  "$BUILD_DIR/examples/$name" < /dev/null || status=$?
  ran=$((ran + 1))
  case $status in
    0) ;;
    77) echo "skipped: $name: needs data this system does not ship"; skipped+=("$name") ;;
    *) echo "FAILED: $name exited with status $status"; failed+=("$name") ;;
  esac
done
echo "== $ran examples: $((ran - ${#skipped[@]} - ${#failed[@]})) passed, ${#skipped[@]} skipped${skipped[*]:+ (${skipped[*]})}, ${#failed[@]} failed${failed[*]:+ (${failed[*]})}"
[ ${#failed[@]} -eq 0 ]
