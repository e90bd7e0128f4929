#!/usr/bin/env bash
# Configures the suite with one requirement taken away at a time and checks
# that configuration stops at once, naming what is missing and the Debian
# package that provides it.
# Usage: run_configure_errors.sh <source dir> <cmake> <generator>
set -uo pipefail
src="$1" cmake="$2" generator="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
# <what is taken away (CMake arguments)> | <text the error must hold>
cases=(
  "-DQD_UNICODE_DATA_DIR=$work/no-unicode|Missing $work/no-unicode/UnicodeData.txt: install the Debian package 'unicode-data'"
  "-DQD_CHARMAP_DIR=$work/no-charmaps|Missing $work/no-charmaps/WINDOWS-31J.gz: install the Debian package 'locales'"
  "-DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON|ICU not found: install the Debian package 'libicu-dev'"
  "-DCMAKE_DISABLE_FIND_PACKAGE_EXPAT=ON|EXPAT not found: install the Debian package 'libexpat1-dev'"
  "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|GTest not found: install the Debian package 'googletest' and 'libgtest-dev'"
)
n=0
for c in "${cases[@]}"; do
  args="${c%%|*}" expected="${c#*|}"
  n=$((n + 1))
  out="$("$cmake" -S "$src" -B "$work/build$n" -G "$generator" "$args" 2>&1)"
  status=$?
  if [ $status -eq 0 ]; then
    echo "FAIL: configuring with $args succeeded"
    failures=$((failures + 1))
  elif ! grep -qF -- "$expected" <<<"$(tr -s ' \n' ' ' <<<"$out")"; then
    echo "FAIL: configuring with $args did not say: $expected"
    echo "$out" | tail -15
    failures=$((failures + 1))
  else
    echo "ok: $args"
  fi
done
exit $((failures > 0))
