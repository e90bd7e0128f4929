# Shared by the quick-start scripts: installs the Debian packages that are
# missing, configures and builds. Sourced, not run. Honours, from the
# environment:
#   BUILD_DIR   the build directory (default: build/ in the checkout)
#   JOBS        parallel build and test jobs (default: the number of cores)
#   CMAKE_ARGS  more CMake arguments, split at spaces (for example
#               "-DQD_WERROR=ON"); they come after the script's own, so they
#               can override them
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc)}"

# What the libraries and the examples need: the tool chain, ICU and expat,
# and the public data that the libraries' tables are generated from
# (Unicode's character data and Unihan, read through bzcat; glibc's
# charmaps; libhangul's hanja list and hunspell-ko's words, from which the
# Korean main dictionary is made; the code-page tables also read Perl's
# Encode, ICU's converters through uconv and the charsets of a Java runtime).
LIBRARY_PACKAGES=(build-essential cmake ninja-build ccache python3
                  libicu-dev libexpat1-dev unicode-data bzip2 locales libhangul-data hunspell-ko
                  perl icu-devtools openjdk-17-jre-headless)

# What only the tests and the benchmarks need.
TEST_PACKAGES=(
  # The test and benchmark frameworks; the JDK builds the Java bindings and
  # runs their tests.
  googletest libgtest-dev libbenchmark-dev openjdk-17-jdk-headless
  # Programs and libraries the tests and benchmarks compare with (foma's
  # header includes zlib's).
  tcl kakasi uchardet libuchardet-dev opencc libopencc-dev foma libfoma-dev zlib1g-dev
  libdigest-jhash-perl libencode-arabic-perl python3-jellyfish pkg-config libre2-dev
  libhunspell-dev tcl-dev
  # Word lists, names and texts they read.
  python3-jieba python3-fake-factory iso-codes hunspell hunspell-ar hunspell-ru hunspell-th
  python3-transliterate
  wamerican manpages-zh manpages-ja fortunes-zh dict-freedict-ara-eng debian-faq-ko
  debian-reference-zh-cn debian-reference-zh-tw debian-reference-ja
  # IPADIC's source CSV files (EUC-JP, brought by mecab-ipadic), and the
  # mecab command the Japanese segmenter's word boundaries are compared with.
  mecab-ipadic-utf8 mecab
  # JUMAN's dictionary, whose representative spellings the Japanese
  # normalisation tests build their dictionary from, and MeCab's library,
  # the Japanese analyzer's peer in its benchmark.
  juman-dic libmecab-dev)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages <package>...: says which of them are missing and installs
# those.
install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "Debian packages: all $# needed are installed"
    return
  fi
  echo "Debian packages: installing ${#missing[@]} of the $# needed: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# configure_and_build <CMake argument>...: configures BUILD_DIR with the
# arguments, then CMAKE_ARGS, and builds everything it holds. A new build
# directory gets Ninja when it is there; an existing one keeps its generator.
configure_and_build() {
  local gen=()
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null; then gen=(-G Ninja); fi
  # shellcheck disable=SC2086
  cmake -S "$ROOT" -B "$BUILD_DIR" "${gen[@]}" "$@" ${CMAKE_ARGS:-}
  cmake --build "$BUILD_DIR" -j "$JOBS"
}
