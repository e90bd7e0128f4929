// The Japanese analyzer on arbitrary UTF-16 text in arbitrary buffers,
// under options taken from the input, over a lexicon and a reading
// dictionary built from IPADIC (read once at start-up). The tokens of each
// text tile it in order, their texts are their stretches without the
// separators (white space as it stands), and the token services answer
// within their codes for every token, into caller's records of random room.
//
// Input: one byte of option bits, one of LimitParseLength, one of the
// caller's room, one seeding the buffer sizes, then the text's units.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "ipadic_csv.h"
#include "ja_ipadic_lexicon.h"
#include "ja_lexicon_writer.h"
#include "ja_reading_writer.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"

namespace {

using JLS = QD_JapaneseLanguageSupport;

// Builds the dictionary images in memory and writes them to the files whose paths the coordinator
// is given. Lexicon and readings come from the same IPADIC entries; the normalize dictionary holds
// a single pair.
struct Data {
  Data() {
    const std::vector<qdtest::IpadicEntry> ipadic = qdtest::ReadIpadic();
    qdtest::JaLexiconWriter writer;
    qdtest::AddIpadicWords(writer, ipadic);
    const std::string image = writer.Build();
    lexicon.Write(image.data(), image.size());
    const std::string r = qdtest::BuildJaReadingDictionary(qdtest::IpadicJaReadings(ipadic));
    readings.Write(r.data(), r.size());
    const std::string n = qdtest::BuildJaNormalizeDictionary({{u"行なう", u"行う"}});
    forms.Write(n.data(), n.size());
  }
  qdfuzz::MemFile lexicon, readings, forms;
};

// Made once and not deleted, since every input uses the same dictionaries and coordinator.
Data* data = nullptr;
QD_YZT_Coordinator* coordinator = nullptr;

} // namespace

// libFuzzer calls this once before the first input, which keeps the slow dictionary build out of
// each run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  data = new Data;
  QD_YZT_OptionSet set;
  set.SetDictionaryPath(data->lexicon.Path());
  set.SetReadingDictionaryPath(data->readings.Path());
  set.SetNormalizeDictionaryPath(data->forms.Path());
  coordinator = new QD_YZT_Coordinator(set);
  if (!coordinator->IsValid()) {
    std::fprintf(stderr, "the IPADIC lexicon did not open\n");
    std::abort();
  }
  return 0;
}

// Cuts the text into buffers, feeds them as the analyzer asks for more, and checks each token
// against the stretch of text it claims before passing it to the token services.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  qdfuzz::FuzzInput in(bytes, size);
  const uint8_t bits = in.Byte();
  QD_YZT_InstanceOptions options;
  options.IgnoreSeparators = bits & 1;
  options.IgnoreStopwords = bits & 2;
  options.WhitespaceTokenization = bits & 4;
  options.DeepCompoundDecomposition = bits & 8;
  options.SeparateNumbersFromCounters = bits & 16;
  options.ForeignWhitespaceTokenization = bits & 32;
  options.FreeMemoryInterval = bits & 64 ? 2 : 0;
  options.LimitParseLength = in.Byte() % 40;
  const unsigned room = 1 + in.Byte() % 64;
  std::mt19937 random(in.Byte());
  std::vector<uint16_t> text = in.RestUnits();

  QD_JapaneseMorphologicalAnalyzer analyzer(*coordinator);
  analyzer.SetOptions(options);
  // The checks below follow the options the analyzer reports back, not the ones requested.
  QD_YZT_InstanceOptions used;
  analyzer.GetOptions(used);

  // The buffers, each alive to the end.
  std::vector<std::vector<unsigned short>> pieces;
  for (std::size_t at = 0; at < text.size();) {
    // Pieces hold 1 to 300 units, the last cut to what remains. The seed comes from the input, so
    // a failing input repeats the same cuts.
    const std::size_t n = std::min<std::size_t>(1 + random() % 300, text.size() - at);
    pieces.emplace_back(text.begin() + at, text.begin() + at + n);
    at += n;
  }
  // An empty text still supplies one empty buffer, which the first give() needs.
  if (pieces.empty()) pieces.emplace_back();
  // Buffers handed over, units handed over, the text position where the current run of joined
  // buffers starts, and the end of the last token.
  std::size_t given = 0, fed = 0, base = 0, expected = 0;
  auto give = [&] {
    std::vector<unsigned short>& p = pieces[given++];
    analyzer.SetBuffer(QD_Char16Buf(p.data(), static_cast<unsigned>(p.size())));
    fed += p.size();
  };
  give();
  std::vector<unsigned short> buffer(room), form(room);
  std::vector<unsigned char> parts(room % 8);
  for (int guard = 0; guard < 200000; ++guard) {
    // The lengths go in as capacities and come back as text lengths, so the record is set up
    // afresh for each call.
    QD_XMA_Result token;
    token.token.buffer = buffer.data();
    token.token.length = room;
    token.dictionaryForm.buffer = form.data();
    token.dictionaryForm.length = room;
    token.compoundPattern = parts.empty() ? nullptr : parts.data();
    token.compoundPatternCount = static_cast<uint8_t>(parts.size());
    const int rc = analyzer.NextToken(token);
    // The analyzer wants more text. After a piece of at most 100 units the next one continues the
    // run; otherwise the run is closed, and any remaining piece waits for code 2.
    if (rc == 3) {
      if (pieces[given - 1].size() <= 100 && given < pieces.size())
        give();
      else
        analyzer.NoMoreData();
      continue;
    }
    // The run is finished, and the next piece starts a new one with offsets from zero. With pieces
    // of 80, 120 and 50 units, the first two can join; base then becomes 200 for the third.
    if (rc == 2) {
      QD_FUZZ_CHECK(used.IgnoreStopwords || expected == fed);
      if (given == pieces.size()) break;
      base = fed;
      expected = base;
      give();
      continue;
    }
    QD_FUZZ_CHECK(rc == 1 || rc == -2);
    const std::size_t start = base + token.start, end = base + token.end;
    // Stop words dropped leave gaps; otherwise the tokens tile.
    QD_FUZZ_CHECK(used.IgnoreStopwords ? start >= expected : start == expected);
    QD_FUZZ_CHECK(end > start && end <= text.size());
    expected = end;
    QD_FUZZ_CHECK(token.token.length <= room);
    std::vector<unsigned short> slice(text.begin() + static_cast<std::ptrdiff_t>(start),
                                      text.begin() + static_cast<std::ptrdiff_t>(end));
    if (!token.IsWhiteSpace()) {
      // Separators other than middle dots are left out of the expected text, unless that would
      // leave nothing.
      std::vector<unsigned short> kept;
      for (unsigned short c : slice)
        if (!JLS::IsSeparator(c) || JLS::IsMiddleDotCharacter(c)) kept.push_back(c);
      if (!kept.empty()) slice = kept;
    }
    // The text may be cut short by the room, so only its own length is compared, as a prefix.
    QD_FUZZ_CHECK(token.token.length <= slice.size());
    QD_FUZZ_CHECK(
        std::equal(token.token.buffer, token.token.buffer + token.token.length, slice.begin()));

    QD_CompoundComponent components[4];
    // Goes in as the capacity, 1 to 4, and must not come back larger.
    unsigned count = 1 + room % 4;
    const int d = analyzer.DecomposeCompound(token, components, count);
    QD_FUZZ_CHECK(d == 1 || d == -1);
    QD_FUZZ_CHECK(count <= 1 + room % 4);
    // From 12 bytes for a room of 1 to 264 for 64, allocated at exactly that size so that a memory
    // checker can catch a write past the end.
    const std::size_t blockSize = 8 + room * 4;
    std::unique_ptr<unsigned char[]> block(new unsigned char[blockSize]);
    auto* array = reinterpret_cast<QD_Reading_Array*>(block.get());
    array->size = static_cast<uint32_t>(blockSize);
    array->count = 2;
    // The top two option bits give a value from 0 to 3; the lower of them also sets
    // FreeMemoryInterval.
    const int r = analyzer.GetReadingForToken(token, 0, bits >> 6, u'|', u'?', array);
    QD_FUZZ_CHECK(r == 1 || r == -2 || r == -101);
    unsigned short normal[8];
    // The capacity runs from 0 to 8, the full size of the array.
    QD_Normalize_Result n{normal, room % 9};
    const int k = analyzer.GetNormalizedToken(token, &n);
    QD_FUZZ_CHECK(k == 1 || k == -2 || k == 2);
  }
  return 0;
}
