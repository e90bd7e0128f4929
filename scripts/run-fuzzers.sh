#!/usr/bin/env bash
# Builds the fuzz configuration (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every fuzz target for the given
# number of seconds (default 20), FUZZ_JOBS targets at a time (default: the
# number of cores). Each target starts from its seeds in fuzz/corpus/<name>/
# (copied, so the checked-in corpus stays as it is). Fails when any target
# reports a crash, leak, timeout, out-of-memory or sanitizer error; the
# inputs that did are kept beside the logs in $BUILD_DIR/fuzz-runs/.
# Extra arguments name the targets to run (for example: convert_utf).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_PER_TARGET="${1:-20}"
shift || true
BUILD_DIR="${BUILD_DIR:-$ROOT/build-fuzz}"
FUZZ_JOBS="${FUZZ_JOBS:-$(nproc)}"
# Inputs stay small: every reader must handle them in bounded time and memory.
MAX_LEN="${FUZZ_MAX_LEN:-4096}"
RSS_LIMIT_MB="${FUZZ_RSS_LIMIT_MB:-2048}"
TIMEOUT="${FUZZ_TIMEOUT:-10}"

# The fuzz build needs clang and its runtime (libFuzzer, the sanitizers).
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo_=(); else sudo_=(sudo); fi
  "${sudo_[@]}" apt-get update -qq
  "${sudo_[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DQD_FUZZ=ON \
  -DQD_BUILD_TESTS=OFF -DQD_BUILD_BENCH=OFF -DQD_BUILD_EXAMPLES=OFF -DQD_BUILD_CODE_PAGE_TABLES=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$FUZZ_JOBS"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in "$ROOT"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

RUNS="$BUILD_DIR/fuzz-runs"
rm -rf "$RUNS"
mkdir -p "$RUNS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  local name="$1" dir="$RUNS/$1"
  mkdir -p "$dir/corpus"
  if [ -d "$ROOT/fuzz/corpus/$name" ]; then cp -r "$ROOT/fuzz/corpus/$name/." "$dir/corpus/"; fi
  if "$BUILD_DIR/fuzz/fuzz_$name" "$dir/corpus" -max_total_time="$SECONDS_PER_TARGET" \
       -max_len="$MAX_LEN" -rss_limit_mb="$RSS_LIMIT_MB" -timeout="$TIMEOUT" \
       -print_final_stats=1 -artifact_prefix="$dir/" >"$dir/log" 2>&1; then
    echo "ok      $name  $(grep -E '^#[0-9]+' "$dir/log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+') " \
         "$(grep -E 'stat::average_exec_per_sec' "$dir/log" | awk '{print $2 " exec/s"}')"
  else
    echo "FAILED  $name  (log and input in $dir)"
    grep -E 'ERROR|SUMMARY|check failed|runtime error' "$dir/log" | head -5 | sed 's/^/        /'
    return 1
  fi
}
export -f run_one
export ROOT BUILD_DIR RUNS SECONDS_PER_TARGET MAX_LEN RSS_LIMIT_MB TIMEOUT

printf '%s\n' "${targets[@]}" | xargs -P "$FUZZ_JOBS" -I{} bash -c 'run_one "$@"' _ {}
