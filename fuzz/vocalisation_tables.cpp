// The vocalisation model and the four-gram vocaliser over tables with
// arbitrary values (every placeholder double is overwritten with input
// bytes: NaN, infinities, negative and huge values) and arbitrary short
// words and Latin spellings.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "arabic_model_tables.h"
#include "arabic_names/fourgram.h"
#include "arabic_names/voc_hmm.h"
#include "fuzz_input.h"
#include "qd_kyt_exceptions.h"

namespace {

constexpr double kPlaceholder = -1234.5678;

std::vector<uint8_t> Filled(const unsigned char* table, size_t size, qdfuzz::FuzzInput& in) {
  std::vector<uint8_t> image(table, table + size);
  for (size_t at = 0; at + 8 <= image.size(); ++at) {
    double value;
    std::memcpy(&value, &image[at], 8);
    if (value != kPlaceholder) continue;
    for (size_t b = 0; b < 8; ++b) image[at + b] = in.Byte();
    at += 7;
  }
  return image;
}

// Units from a small set: the tables' letters and marks, and anything else.
qd_ustring Text(qdfuzz::FuzzInput& in, size_t max, const std::vector<uint16_t>& alphabet) {
  qd_ustring text;
  for (size_t n = in.Byte() % (max + 1); text.size() < n;) {
    const uint8_t pick = in.Byte();
    text.push_back(pick < alphabet.size() * 16 ? alphabet[pick % alphabet.size()] : in.Unit());
  }
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qd::kyt::internal;
  static qdfuzz::MemFile transitions, emissions, fourgrams;
  qdfuzz::FuzzInput in(data, size);
  const std::vector<uint16_t> arabic = {0x0628, 0x0633, 0x064E, 0x0650, 0x0651, 0x0652, 0x064B};
  const std::vector<uint16_t> latin = {'b', 's', 'a', 'i'};
  const qd_ustring word = Text(in, 6, arabic);
  const qd_ustring spelling = Text(in, 10, latin);

  const auto t = Filled(qdfuzz::kVocTransitions, sizeof qdfuzz::kVocTransitions, in);
  const auto e = Filled(qdfuzz::kVocEmissions, sizeof qdfuzz::kVocEmissions, in);
  const auto f = Filled(qdfuzz::kFourgramTable, sizeof qdfuzz::kFourgramTable, in);
  transitions.Write(t.data(), t.size());
  emissions.Write(e.data(), e.size());
  fourgrams.Write(f.data(), f.size());

  HmmData* tables = HmmData::Create(transitions.Path(), emissions.Path());
  {
    VocHmm model(tables, {});
    double score = 0.5;
    const qd_ustring out = model.vocalize(word, spelling, score);
    QD_FUZZ_CHECK(!word.empty() || out.empty());
    static const unsigned short kError[] = {'E', 'R', 'R', 'O', 'R', 0};
    bool ascii = false;
    for (unsigned short u : word) ascii = ascii || u < 0x80;
    QD_FUZZ_CHECK(ascii || out.find(kError) == qd_ustring::npos);
  }
  tables->Destroy();

  Fourgram fourgram;
  fourgram.load(fourgrams.Path());
  const qd_ustring out = fourgram.vocalize(word);
  // The letters stay, in order; only marks change.
  qd_ustring in_letters, out_letters;
  std::vector<size_t> ignored;
  fourgram.splitHarakat(word, in_letters, ignored);
  fourgram.splitHarakat(out, out_letters, ignored);
  QD_FUZZ_CHECK(in_letters == out_letters);
  return 0;
}
