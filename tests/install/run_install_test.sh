#!/usr/bin/env bash
# Installs a build tree into a fresh temporary prefix and checks that a
# program outside the suite can use it:
#  - every library defined by the build is installed with its pkg-config
#    file, and finds the suite libraries it needs beside it ($ORIGIN);
#  - every installed header compiles with nothing but the installed ones;
#  - consumer/ builds through find_package(qd) (CMake's own rpath) and runs;
#  - find_package(qd) with a component the package lacks fails, naming it;
#  - consumer/consumer.cpp builds with plain c++ and the flags pkg-config
#    gives (rpath passed by hand) and runs.
# The programs run without LD_LIBRARY_PATH. The prefix is removed at exit.
# QD_CONSUMER_FLAGS (environment) are extra compiler and linker flags for the
# consumer, such as the sanitizers the libraries were built with.
#
# usage: run_install_test.sh <build dir> <c++ compiler> <CMake generator>
#                            <library dir under the prefix> <target>=<short name>...
set -euo pipefail

if [ $# -lt 5 ]; then
  echo "usage: $0 <build dir> <c++> <generator> <libdir> <target>=<short name>..." >&2
  exit 2
fi
build=$1 cxx=$2 generator=$3 libdir=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qd-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
unset LD_LIBRARY_PATH
read -r -a extra_flags <<< "${QD_CONSUMER_FLAGS:-}"
# Only the prefix's pkg-config files count, never ones installed elsewhere.
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig PKG_CONFIG_LIBDIR=$prefix/$libdir/pkgconfig

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run_logged <log> <command...>: runs quietly, shows the log on failure.
run_logged() {
  local log=$1
  shift
  if ! "$@" > "$log" 2>&1; then
    cat "$log" >&2
    fail "$*"
  fi
}

# run_consumer <program>: runs it and expects its all-clear line.
run_consumer() {
  local output
  output=$("$1") || { echo "$output" >&2; fail "$1 exited with an error"; }
  echo "$output"
  grep -qx "consumer: all checks passed" <<< "$output" || fail "$1 did not pass its checks"
}

echo "== cmake --install $build --prefix $prefix"
run_logged "$work/install.log" cmake --install "$build" --prefix "$prefix"

echo "== the libraries and their pkg-config files"
targets=() shorts=()
for pair in "$@"; do
  targets+=("${pair%%=*}")
  shorts+=("${pair#*=}")
done
for target in "${targets[@]}"; do
  [ -f "$PKG_CONFIG_PATH/$target.pc" ] || fail "no $target.pc"
  libs=$(pkg-config --libs "$target") || fail "pkg-config cannot resolve $target"
  for word in $libs; do
    case $word in
      -L*) ;;
      -l*) [ -e "$prefix/$libdir/lib${word#-l}.so" ] || fail "$target.pc: $word names no installed library" ;;
      /*) [ -e "$word" ] || fail "$target.pc: $word does not exist" ;;
      *) fail "$target.pc: unexpected '$word' in Libs" ;;
    esac
  done
done
# Each installed library resolves its suite dependencies inside the prefix.
while IFS= read -r lib; do
  deps=$(ldd "$lib") || fail "ldd $lib"
  if grep -q "not found" <<< "$deps"; then
    echo "$deps" >&2
    fail "$lib misses a library"
  fi
  if grep "qd" <<< "$deps" | grep -v "$prefix/$libdir/" | grep -q "=>"; then
    echo "$deps" >&2
    fail "$lib loads a suite library from outside the prefix"
  fi
done < <(find "$prefix/$libdir" -maxdepth 1 -type f -name '*.so.*')
echo "${#targets[@]} libraries: ${targets[*]}"

echo "== every installed header compiles on its own"
# A public header that includes a header left out of the install fails here.
read -r -a cflags <<< "$(pkg-config --cflags "${targets[@]}")"
mkdir "$work/headers"
check_header() {
  printf '#include "%s"\n' "$1" |
    "$cxx" -std=c++17 -fsyntax-only "${cflags[@]}" -x c++ - > "$work/headers/$1.log" 2>&1 ||
    echo "$1" >> "$work/headers/failed"
}
headers=0
for header in "$(pkg-config --variable=includedir qdutils)"/qd/*.h; do
  while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
  check_header "$(basename "$header")" &
  headers=$((headers + 1))
done
wait
if [ -f "$work/headers/failed" ]; then
  while IFS= read -r header; do cat "$work/headers/$header.log" >&2; done < "$work/headers/failed"
  fail "headers that do not compile on their own: $(tr '\n' ' ' < "$work/headers/failed")"
fi
[ "$headers" -gt 0 ] || fail "no headers installed"
echo "$headers headers"

echo "== consumer through find_package(qd)"
short_list=$(IFS=';'; echo "${shorts[*]}")
run_logged "$work/cmake-configure.log" cmake -S "$here/consumer" -B "$work/cmake-consumer" \
  -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="${QD_CONSUMER_FLAGS:-}" -DQD_EXPECTED_LIBRARIES="$short_list"
grep -q "from $prefix/" "$work/cmake-configure.log" || fail "find_package(qd) found a package outside $prefix"
run_logged "$work/cmake-build.log" cmake --build "$work/cmake-consumer"
run_consumer "$work/cmake-consumer/consumer"

echo "== find_package(qd) with a component the package lacks"
# The search fails and names the component.
if cmake -S "$here/consumer" -B "$work/cmake-missing" -G "$generator" \
     -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
     -DQD_EXPECTED_LIBRARIES="${shorts[0]};nosuchlibrary" > "$work/cmake-missing.log" 2>&1; then
  fail "find_package(qd COMPONENTS nosuchlibrary) succeeded"
fi
if ! tr -s ' \n' ' ' < "$work/cmake-missing.log" | grep -qF "qd has no component nosuchlibrary"; then
  cat "$work/cmake-missing.log" >&2
  fail "find_package(qd COMPONENTS nosuchlibrary) did not name the component"
fi
echo "refused, naming nosuchlibrary"

echo "== consumer through pkg-config"
# qdkyt brings qdutils and qdvxpcore through its Requires.
read -r -a flags <<< "$(pkg-config --cflags --libs qdkyt qdunicode)"
datadir=$(pkg-config --variable=pkgdatadir qdutils)
run_logged "$work/pc-build.log" "$cxx" -std=c++17 -Wall -Wextra "${extra_flags[@]}" \
  -DQD_CONSUMER_DATA_DIR="\"$datadir\"" "$here/consumer/consumer.cpp" "${flags[@]}" \
  -Wl,-rpath,"$prefix/$libdir" -o "$work/pc-consumer"
run_consumer "$work/pc-consumer"
