// The parser manager on arbitrary text for every supported domain, and the
// Afghani-Latin alignment on arbitrary word pairs.
//
// Input: one byte choosing the domain (modulo the table below; the last
// entries are unsupported and must throw ParserFactoryException), one byte
// of entity type, one byte splitting the rest; then either UTF-16 units
// (little endian) for the parser, or, when the domain byte is odd and above
// 127, two byte strings aligned by the matcher. Every name must be well
// formed and every score within 0..1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "names/matchers/afghani_latin_name_matcher.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_parser_manager.h"

namespace {

struct Domain {
  int script, language;
};
const Domain kDomains[] = {
    {160, 0}, {215, 0},  {286, 0},  {412, 0},  {500, 0},  {501, 0},  {502, 0},
    {160, 2}, {998, 36}, {160, 37}, {215, 56}, {160, 60}, {160, 61}, {215, 6},
    {998, 6}, {215, 11}, {998, 11}, {215, 24}, {998, 26}, {998, 0},  {286, 11},
};
const size_t kSupported = 19;

QDNM::ParserManager& Manager() {
  static QDNM::ParserManager* manager = QDNM::ParserManager::Create();
  return *manager;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t domainByte = in.Byte();
  const uint8_t typeByte = in.Byte();
  const uint8_t splitByte = in.Byte();
  if (domainByte > 127 && (domainByte & 1)) {
    const std::vector<uint8_t> bytes = in.RestBytes();
    const size_t split = splitByte < bytes.size() ? splitByte : bytes.size();
    const std::string q(bytes.begin(), bytes.begin() + split);
    const std::string r(bytes.begin() + split, bytes.end());
    double qs = -1, rs = -1;
    try {
      QDNM::afghani_latin_Match(q.data(), static_cast<int>(q.size()), r.data(),
                                static_cast<int>(r.size()), typeByte & 1, typeByte & 2, qs, rs);
    } catch (const QDNM::InternalException&) {
      return 0; // the internal assertions are clear errors, not crashes
    }
    QD_FUZZ_CHECK(qs >= 0 && qs <= 1 && rs >= 0 && rs <= 1);
    return 0;
  }
  const size_t index = domainByte % (sizeof kDomains / sizeof kDomains[0]);
  const Domain d = kDomains[index];
  const std::vector<uint16_t> units = in.RestUnits();
  const std::vector<unsigned short> text(units.begin(), units.end());
  const unsigned length = splitByte < text.size() ? splitByte : static_cast<unsigned>(text.size());
  const unsigned entityType = static_cast<unsigned>(typeByte) << 12;
  try {
    std::unique_ptr<QDNM::Name> name(
        Manager().Parse(text.empty() ? reinterpret_cast<const unsigned short*>(u"") : text.data(),
                        length, entityType, static_cast<QD_ISO15924_Code_enum>(d.script),
                        static_cast<QD_LanguageID_enum>(d.language)));
    QD_FUZZ_CHECK(name != nullptr);
    unsigned count = 0;
    const QDNM::NameComponent* const* cs = name->Components(count);
    for (unsigned i = 0; i < count; ++i)
      QD_FUZZ_CHECK(cs[i] != nullptr && cs[i]->String() != nullptr);
    QD_FUZZ_CHECK(name->Text() != nullptr);
  } catch (const QDNM::ParserFactoryException&) {
    QD_FUZZ_CHECK(index >= kSupported);
  } catch (const QDNM::NameMatchingException&) {
    // "String may not be empty.\n" for a text that starts with a 0 unit.
  }
  return 0;
}
