// Parses two names, each given with its script and language, and prints
// the score of the pair from the match manager.
//
//   example_match_names [--root <dir>] <script> <language> <name> <script> <language> <name>
//
// Scripts are four-letter codes (Latn, Arab, Hang, Hani, Hans, Hant, ...),
// languages ISO 639 codes ("en", "ar", "fa", "ko", "zh"; "xx" for unknown).
// The root is the matcher's data directory (needed for Han names; default:
// the current directory).
//
//   $ example_match_names Latn en "Mohamad Khan" Latn en "Muhamad Kan"
#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"
#include "qd_xwchar.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Side {
  QD_ISO15924_Code_enum script;
  QD_LanguageID_enum language;
  std::vector<unsigned short> text;
};

bool ReadSide(char** arg, Side& side) {
  side.script = QD_ISO15924_AlphaToNumber(arg[0]);
  if (static_cast<int>(side.script) < 0) {
    std::fprintf(stderr, "unknown script code '%s'\n", arg[0]);
    return false;
  }
  side.language = QD_LanguageIDFromISO639(arg[1]);
  if (side.language == QD_LANGUAGE_UNKNOWN && !QD_ISO639IsValid(arg[1])) {
    std::fprintf(stderr, "unknown language code '%s'\n", arg[1]);
    return false;
  }
  const size_t bytes = std::strlen(arg[2]);
  side.text.assign(bytes + 1, 0);
  qd_xutf8toutf16n(side.text.data(), side.text.size(), arg[2], bytes);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  const char* root = ".";
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--root") == 0) {
    root = argv[2];
    first = 3;
  }
  Side sides[2];
  if (argc - first != 6 || !ReadSide(argv + first, sides[0]) || !ReadSide(argv + first + 3, sides[1])) {
    std::fprintf(stderr,
                 "usage: %s [--root <dir>] <script> <language> <name> <script> <language> <name>\n",
                 argv[0]);
    return 2;
  }
  try {
    std::unique_ptr<QDNM::Environment> environment(QDNM::Environment::Get(false, root));
    std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
    std::unique_ptr<QDNM::Name> names[2];
    for (int i = 0; i < 2; ++i) {
      names[i].reset(parsers->Parse(sides[i].text.data(), 0, sides[i].script, sides[i].language));
      if (!names[i]) {
        std::fprintf(stderr, "name %d could not be parsed\n", i + 1);
        return 1;
      }
    }
    std::unique_ptr<QDNM::MatchManager> matcher(QDNM::MatchManager::Create());
    std::printf("%.6f\n", matcher->Match(*names[0], *names[1]));
    matcher.reset();
    QDNM::MatchManager::Shutdown();
  } catch (const QDNM::NameMatchingException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
