// The Arabic variant generator on arbitrary Arabic-block text and Latin
// bytes: Generate with any flags word, a bounded enumeration, Match and
// MatchMultiword.
//
// Input: four bytes of flags word (little endian), one byte of Latin
// length, the Latin bytes, then 16-bit units (little endian) for the
// Arabic text: each unit's low byte picks a character of U+0600..U+06FF,
// or, when bit 8 is set, an ASCII character (spaces, digits, punctuation).
// Texts and Latin are kept short, since a match may try every combination
// of the choices that write nothing.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "names/variants/arabic/arabic_variant_generator.h"

namespace {

class LengthProducer : public QDNM::ArabicVariantProducer {
 public:
  void Produce(const char* text, int length) override {
    QD_FUZZ_CHECK(length >= 0);
    current_.append(text, static_cast<size_t>(length));
  }
  void Output() override {
    last_ = current_;
    current_.clear();
  }
  const std::string& last() const { return last_; }

 private:
  std::string current_;
  std::string last_;
};

constexpr size_t kMaxText = 20;
constexpr size_t kMaxLatin = 24;
constexpr int kMaxVariants = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint32_t flags = in.Word();
  const size_t latinLength = in.Byte() % (kMaxLatin + 1);
  std::string latin;
  for (size_t i = 0; i < latinLength && !in.Empty(); ++i) {
    const char b = static_cast<char>(in.Byte());
    if (b != 0) latin.push_back(b);
  }
  std::vector<uint16_t> units = in.RestUnits();
  if (units.size() > kMaxText) units.resize(kMaxText);
  // An exactly sized, NUL-terminated text.
  std::vector<unsigned short> text;
  for (uint16_t u : units) {
    unsigned short c = (u & 0x100) != 0 ? static_cast<unsigned short>(u & 0x7F)
                                        : static_cast<unsigned short>(0x0600 + (u & 0xFF));
    if (c == 0) c = ' ';
    text.push_back(c);
  }
  text.push_back(0);

  QDNM::ArabicVariantGeneratorImplementation g;
  g.Generate(text.data(), flags);
  LengthProducer producer;
  int count = 0;
  do {
    g.Report(producer);
    producer.Output();
  } while (++count < kMaxVariants && g.Next());

  const int length = static_cast<int>(latin.size());
  for (bool partial : {false, true}) {
    const int m = g.Match(latin.c_str(), partial);
    QD_FUZZ_CHECK(m >= 0 && m <= length);
    if (!partial && m != 0) QD_FUZZ_CHECK(m == length);
  }
  const int mw =
      g.MatchMultiword(latin.c_str(), (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0);
  QD_FUZZ_CHECK(mw >= 0 && mw <= length);
  // The last enumerated variant, as Latin text, on a fresh generator.
  QDNM::ArabicVariantGeneratorImplementation again;
  again.Generate(text.data(), flags & ~0x00100000u);
  const int last = again.Match(producer.last().substr(0, kMaxLatin).c_str(), true);
  QD_FUZZ_CHECK(last >= 0 && last <= static_cast<int>(kMaxLatin));
  return 0;
}
