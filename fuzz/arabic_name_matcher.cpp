// The Arabic matcher on arbitrary names: a query (parsed as Latin or as
// Arabic script) against an Arabic-script reference, for each of the six
// Arabic-script languages, under arbitrary criteria.
//
// Input: one byte choosing the language, one the query's parser (even:
// Latin, odd: Arabic), one the strategy weights, one the length in units of
// the query; then UTF-16 units (little endian): the query, then the
// reference. Nothing may throw, and both scores must lie within 0..1.
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "names/matchers/arabic_name_matcher.h"
#include "names/parsers/afghani_latin_name_parser.h"
#include "names/parsers/arabic_name_parser.h"

namespace {

const QD_LanguageID_enum kLanguages[] = {QD_LANGUAGE_ARABIC,  QD_LANGUAGE_PUSHTO,
                                         QD_LANGUAGE_PERSIAN, QD_LANGUAGE_URDU,
                                         QD_LANGUAGE_DARI,    QD_LANGUAGE_WESTERN_FARSI};

// Parsers stop at a 0 unit; keep the texts whole.
qd_ustring Text(const std::vector<uint16_t>& units, size_t from, size_t to) {
  qd_ustring out;
  for (size_t i = from; i < to; ++i) out += units[i] == 0 ? 0x20 : units[i];
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const QD_LanguageID_enum language = kLanguages[in.Byte() % 6];
  const bool latinQuery = in.Byte() % 2 == 0;
  const unsigned spellings = in.Byte() % 201;
  const size_t split = in.Byte();
  const std::vector<uint16_t> units = in.RestUnits();
  const size_t cut = split < units.size() ? split : units.size();
  const qd_ustring query = Text(units, 0, cut), reference = Text(units, cut, units.size());
  if (query.empty() || reference.empty()) return 0;

  std::unique_ptr<QDNM::ArabicNameParser> arabic(QDNM::ArabicNameParser::Create(language));
  std::unique_ptr<QDNM::NameParserImpl> latin(QDNM::AfghaniLatinNameParser::Create(language));
  std::unique_ptr<QDNM::Name> q(latinQuery ? latin->Parse(query, 0x10000)
                                           : arabic->Parse(query, 0x10000));
  std::unique_ptr<QDNM::Name> r(arabic->Parse(reference, 0x10000));

  QDNM::ArabicNameMatcher matcher(language);
  QDNM::MatchCriteria criteria;
  matcher.GetMatchCriteria(criteria);
  criteria.SetStrategyWeights(spellings, 200 - spellings);
  matcher.SetMatchCriteria(criteria);
  double qs = -1, rs = -1;
  matcher.Match(*q, *r, qs, rs);
  QD_FUZZ_CHECK(qs >= 0 && qs <= 1);
  QD_FUZZ_CHECK(rs >= 0 && rs <= 1);
  return 0;
}
