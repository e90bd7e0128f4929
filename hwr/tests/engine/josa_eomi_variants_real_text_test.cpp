// Both renderings of particles and endings over the candidates of every
// Hangul word of the Korean Debian FAQ (debian-faq-ko): each text field
// stays terminated inside its capacity, however long the canonical form.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/hangul_word_analysis.h"
#include "engine/josa_eomi_variants.h"
#include "engine/sentence_record.h"
#include "reference_program.h"

namespace qd::hwr::engine {
namespace {

const char* const kFaqDir = "/usr/share/doc/debian/FAQ/ko";

// The runs of Hangul syllables (U+AC00..U+D7A3, three UTF-8 bytes each
// beginning EA..ED) of a text, one a line, short enough for a word record.
std::string HangulRuns(const std::string& utf8) {
  // The set keeps each run once, so a word repeated across pages is analysed a single time.
  std::set<std::string> runs;
  std::string run;
  auto flush = [&] {
    // A syllable is three bytes in UTF-8 and two in Johab: 15 bytes are five syllables and become
    // ten. A run that would not fit is left out whole, since a cut one would be a different word.
    if (!run.empty() && run.size() / 3 * 2 <= static_cast<std::size_t>(kWordTextBytes)) {
      runs.insert(run);
    }
    run.clear();
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length test keeps the two following bytes inside the text. The lead bytes EA to ED also
    // begin characters outside the syllable block, hence the exact range test below.
    if (i + 2 < utf8.size() && lead >= 0xEA && lead <= 0xED) {
      // For 가, the bytes EA B0 80 give 0xA000, 0x0C00 and 0, together 0xAC00.
      const unsigned cp = (lead & 0x0F) << 12 |
                          (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
                          (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
      if (cp >= 0xAC00 && cp <= 0xD7A3) {
        run += utf8.substr(i, 3);
        i += 3;
        continue;
      }
    }
    flush();
    ++i;
  }
  // A text that ends in Hangul has no other character to close its last run.
  flush();
  std::string lines;
  for (const std::string& r : runs) {
    lines += r + "\n";
  }
  return lines;
}

// The search stops at the capacity, so a field without a zero gives false instead of a read into
// the next field.
bool Terminated(const char* field, std::size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr;
}

TEST(JosaEomiVariantsRealText, EveryFieldStaysTerminatedUnderBothRenderings) {
  ASSERT_TRUE(std::filesystem::is_directory(kFaqDir))
      << "missing " << kFaqDir << ": install the Debian package 'debian-faq-ko'";
  std::string utf8;
  for (const auto& entry : std::filesystem::directory_iterator(kFaqDir)) {
    if (entry.path().extension() == ".html") {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream page;
      page << in.rdbuf();
      // The blank keeps the last run of one page from joining the first of the next.
      utf8 += page.str() + " ";
    }
  }
  // All runs are converted in one iconv call. Splitting by lines afterwards works because no Johab
  // trail byte has the value of a newline.
  std::string johab;
  ASSERT_TRUE(qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "JOHAB"}, "libc-bin",
                                   HangulRuns(utf8), &johab));
  std::istringstream lines(johab);
  std::string word;
  int words = 0;
  int candidates = 0;
  while (std::getline(lines, word)) {
    SentenceRecord normalised{};
    EngineOptions options{};
    normalised.wordCount = 1;
    std::strncpy(normalised.words[0].text, word.c_str(), kWordTextBytes);
    AnalyseHangulWord(word.c_str(), &normalised.words[0], &options);
    // Copied after the analysis and before either rendering, as both change the record in place
    // and each must start from the same candidates.
    SentenceRecord surface = normalised;
    NormaliseJosaEomiForms(&normalised);
    SurfaceJosaEomiForms(&surface);
    ++words;
    for (const SentenceRecord* sentence : {&normalised, &surface}) {
      const WordRecord& record = sentence->words[0];
      for (int c = 0; c < record.candidateCount; ++c) {
        const WordCandidate& candidate = record.candidates[c];
        // Counts each candidate once per rendering, so twice in all.
        ++candidates;
        EXPECT_TRUE(Terminated(candidate.stem, sizeof candidate.stem));
        EXPECT_TRUE(Terminated(candidate.josa, sizeof candidate.josa));
        EXPECT_TRUE(Terminated(candidate.eomi, sizeof candidate.eomi));
        EXPECT_TRUE(Terminated(candidate.auxiliary, sizeof candidate.auxiliary));
        // These three fields are row numbers into the rendering tables, so a value at or past the
        // row count would read outside them.
        EXPECT_LT(candidate.connective, kConnectiveRows);
        EXPECT_LT(candidate.prefinal, kPrefinalRows);
        EXPECT_LT(candidate.copulaCode, kCopulaRows);
      }
    }
  }
  // Without a lower limit the test would also pass on pages that yield hardly any words.
  EXPECT_GT(words, 3000);
  std::printf("%d words, %d rendered candidates\n", words, candidates);
}

} // namespace
} // namespace qd::hwr::engine
