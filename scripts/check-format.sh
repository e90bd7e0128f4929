#!/usr/bin/env bash
# Fails when a C or C++ file of the tree is not in the root .clang-format
# style, naming the files and the command that formats them. Data tables
# laid out in columns by hand, listed in tools/format_exclusions.txt, and
# the fuzz targets' seed corpora are left as they are.
# With --fix, formats the files instead.
source "$(dirname "$0")/common.sh"
cd "$ROOT"
command -v clang-format >/dev/null || install_packages clang-format
cf=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' |
  grep -v '^fuzz/corpus/' | grep -vxF -f <(grep -v '^#' tools/format_exclusions.txt | sed '/^$/d'))
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$cf" -i
  exit 0
fi
off=$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 20 sh -c 'for f; do "$0" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$cf" |
  sort)
if [ -n "$off" ]; then
  echo "These files are not in the .clang-format style:"
  printf '  %s\n' $off
  echo "Format them with: bash scripts/check-format.sh --fix   (or: $cf -i <file>...)"
  exit 1
fi
echo "format: ${#files[@]} files in the .clang-format style"
