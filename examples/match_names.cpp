// Parses two names, each given with its script and language, and prints
// the score of the pair from the match manager (0 no match, 1 the same
// name). Without names it scores two example pairs, one of them across
// scripts.
//
//   example_match_names [--root <dir>]
//   example_match_names [--root <dir>] <script> <language> <name> <script> <language> <name>
//
// Scripts are four-letter codes (Latn, Arab, Hang, Hani, Hans, Hant, ...),
// languages ISO 639 codes ("en", "ar", "fa", "ko", "zh"; "xx" for unknown).
// The root is the matcher's data directory (needed for Han names; default:
// the current directory).
//
//   $ example_match_names Latn en "Mohamad Khan" Latn en "Muhamad Kan"
#include "example_text.h"
#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Side {
  const char* scriptCode;
  const char* languageCode;
  const char* name;
  QD_ISO15924_Code_enum script;
  QD_LanguageID_enum language;
};

// Reads script, language and name from three arguments.
bool ReadSide(const char* const* arg, Side& side) {
  side = {arg[0], arg[1], arg[2], QD_ISO15924_AlphaToNumber(arg[0]),
          QD_LanguageIDFromISO639(arg[1])};
  if (static_cast<int>(side.script) < 0) {
    std::fprintf(stderr, "unknown script code '%s'\n", arg[0]);
    return false;
  }
  if (side.language == QD_LANGUAGE_UNKNOWN && !QD_ISO639IsValid(arg[1])) {
    std::fprintf(stderr, "unknown language code '%s'\n", arg[1]);
    return false;
  }
  return true;
}

// Parses both names (entity type 0: any) and scores the pair; false with a
// message when a name cannot be parsed.
bool Score(QDNM::ParserManager& parsers, QDNM::MatchManager& matcher, const Side* sides,
           double& score) {
  std::unique_ptr<QDNM::Name> names[2];
  for (int i = 0; i < 2; ++i) {
    const std::vector<unsigned short> text = example::Utf16(sides[i].name);
    names[i].reset(parsers.Parse(text.data(), 0, sides[i].script, sides[i].language));
    if (!names[i]) {
      std::fprintf(stderr, "name %d could not be parsed\n", i + 1);
      return false;
    }
  }
  score = matcher.Match(*names[0], *names[1]);
  return true;
}

// The pairs scored without arguments: one in Latin script, one across
// scripts (Hangul against a Latin romanisation).
const char* const kExamplePairs[][6] = {
    {"Latn", "en", "Muhammad Ali", "Latn", "en", "Mohammed Ali"},
    {"Hang", "ko", "김정일", "Latn", "en", "Kim Jong-il"},
};

} // namespace

int main(int argc, char** argv) {
  const char* root = ".";
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--root") == 0) {
    root = argv[2];
    first = 3;
  }
  std::vector<std::array<Side, 2>> pairs;
  const bool showExamples = argc == first;
  bool ok = true;
  if (showExamples) {
    for (const auto& pair : kExamplePairs) {
      pairs.emplace_back();
      ok = ok && ReadSide(pair, pairs.back()[0]) && ReadSide(pair + 3, pairs.back()[1]);
    }
  } else {
    pairs.emplace_back();
    ok = argc - first == 6 && ReadSide(argv + first, pairs[0][0]) &&
         ReadSide(argv + first + 3, pairs[0][1]);
  }
  if (!ok) {
    std::fprintf(stderr,
                 "usage: %s [--root <dir>] <script> <language> <name> <script> <language> <name>\n",
                 argv[0]);
    return 2;
  }
  try {
    std::unique_ptr<QDNM::Environment> environment(QDNM::Environment::Get(false, root));
    std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
    std::unique_ptr<QDNM::MatchManager> matcher(QDNM::MatchManager::Create());
    for (const auto& pair : pairs) {
      double score = 0;
      if (!Score(*parsers, *matcher, pair.data(), score)) return 1;
      if (showExamples)
        std::printf("%s/%s \"%s\" ~ %s/%s \"%s\"\t", pair[0].scriptCode, pair[0].languageCode,
                    pair[0].name, pair[1].scriptCode, pair[1].languageCode, pair[1].name);
      std::printf("%.6f\n", score);
    }
    matcher.reset();
    QDNM::MatchManager::Shutdown();
  } catch (const QDNM::NameMatchingException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
