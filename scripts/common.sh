# Shared by the quick-start scripts: install what is missing, configure and
# build. Sourced, not run. Honours BUILD_DIR and extra CMake arguments in
# CMAKE_ARGS.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc)}"

PACKAGES=(build-essential cmake ninja-build ccache python3 pkg-config
          libicu-dev libexpat1-dev googletest libgtest-dev libbenchmark-dev
          unicode-data locales iso-codes tcl bzip2 openjdk-17-jdk-headless
          hunspell-ar python3-jieba manpages-zh hunspell-ru hunspell-th wamerican
          libdigest-jhash-perl kakasi icu-devtools foma libfoma-dev
          libencode-arabic-perl libhangul-data python3-fake-factory
          python3-jellyfish manpages-ja fortunes-zh uchardet libuchardet-dev opencc)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

configure_and_build() {
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S "$ROOT" -B "$BUILD_DIR" "${gen[@]}" ${CMAKE_ARGS:-}
  cmake --build "$BUILD_DIR" -j "$JOBS"
}
