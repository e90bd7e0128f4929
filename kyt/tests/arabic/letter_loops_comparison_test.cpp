// The FBIS and BGN loop and the MTS loop read the definite article, its
// sun letters, the heh that a digraph letter keeps apart, the proclitics,
// li-al and lam with a long alef by the same rules, but write them each in
// their own way. These rows pin all three outputs on inputs that reach the
// places where the loops write differently, and on short buffers where they
// group their output differently (a group is stored whole or not at all).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/forward_transliteration.h"
#include "letter_engine_util.h"
#include "qd_kyt_arabic_transliterate.h"

namespace {

using arabic_test::Units;
using arabic_test::Utf8;

// The option words of the scheme interface (FBIS, BGN) and of the
// underscore tests (MTS).
constexpr int kFbis = 0x4480, kBgn = 0x2080, kMts = 0x1000;

std::string Terminated(const std::vector<uint16_t>& out) {
  size_t n = 0;
  while (n < out.size() && out[n] != 0) ++n;
  return Utf8(std::u16string(out.begin(), out.begin() + static_cast<long>(n)));
}

std::string Generic(const std::u16string& word, ARTRANS_SCHEME scheme, int options, int capacity) {
  std::vector<uint16_t> out(256, 0xFFFF);
  ARTRANSGenericTransliterate(Units(word), out.data(), capacity, scheme, options);
  return Terminated(out);
}

std::string Mts(const std::u16string& word, int options, int capacity) {
  const qd::kyt::internal::ForwardArabicTransliteration engine;
  std::vector<uint16_t> out(256, 0xFFFF);
  engine.Transliterate(Units(word), word.size(), out.data(), capacity, 2, nullptr, options);
  return Terminated(out);
}

struct Row {
  const char* what;
  std::u16string word;
  const char* fbis;
  const char* bgn;
  const char* mts;
  int fbis_options = kFbis, bgn_options = kBgn, mts_options = kMts;
  int capacity = 256;
};

void Check(const Row& r) {
  EXPECT_EQ(Generic(r.word, ARTRANS_SCHEME_FBIS, r.fbis_options, r.capacity), r.fbis) << r.what;
  EXPECT_EQ(Generic(r.word, ARTRANS_SCHEME_BGN, r.bgn_options, r.capacity), r.bgn) << r.what;
  EXPECT_EQ(Mts(r.word, r.mts_options, r.capacity), r.mts) << r.what;
}

TEST(LetterLoopsComparison, Article) {
  const Row rows[] = {
      // BGN writes a Latin capital of the text in lower case.
      {"Latin text", u"A\u0628b", "Abb", "abb", "Abb"},
      // Wasla or alef, lam, shadda: "ll"; the MTS loop adds its underscore.
      {"alef lam shadda", u"\u0627\u0644\u0651", "ll", "ll", "ll_", 0, 0, 0},
      {"wasla lam shadda", u"\u0671\u0644\u0651\u0647", "llh", "llh", "llh"},
      // Sun letters take over the l, unless 0x400 keeps it (FBIS has it set).
      {"al-shams", u"\u0627\u0644\u0634\u0651\u064E\u0645\u0652\u0633", "al-shams", "Ash shams",
       "sh-shams"},
      {"al-shms", u"\u0627\u0644\u0634\u0645\u0633", "al-shms", "Ash shms", "sh-shms"},
      {"al-shms, 0x400", u"\u0627\u0644\u0634\u0645\u0633", "al-shms", "Al shms", "l-shms", kFbis,
       kBgn | 0x400, kMts | 0x400},
      // The article's vowel by its opening letter.
      {"alef fatha", u"\u0627\u064E\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628", "al-kitab",
       "Al kit\u0101b", "al-kitaab"},
      {"alef hamza above", u"\u0623\u064E\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628",
       "al-kitab", "Al kit\u0101b", "al-kitaab"},
      {"wasla", u"\u0671\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628", "al-kitab",
       "Al kit\u0101b", "l-kitaab"},
      {"no article vowel", u"\u0627\u0644\u0652\u0643\u064E\u0644\u0652\u0628", "l-kalb", "l kalb",
       "l-kalb", kFbis | 0x01000000, kBgn | 0x01000000},
      // Kasra and wasla: the next word's article.
      {"kasra, wasla", u"\u0627\u0644\u0650\u0671\u0633\u0652\u0645", "ali-sm", "Ali sm", "li-sm"},
      // The noun's first letter: alef madda, a hamza seat.
      {"madda", u"\u0627\u0644\u0622\u0646", "al-'an", "Al '\u0101n", "l-aan"},
      {"hamza seat", u"\u0627\u0644\u0623\u0645\u064A\u0631", "al-myr", "Al myr", "l-myr"},
      // Allah, and the same with teh marbuta.
      {"allah", u"\u0627\u0644\u0644\u0627\u0651\u064E\u0647", "al-lah", "Al lah", "l-laah"},
      {"allah, marbuta", u"\u0627\u0644\u0644\u0627\u0651\u064E\u0629", "al-lah", "Al lah",
       "l-la\u00E4"},
  };
  for (const Row& r : rows) Check(r);
}

TEST(LetterLoopsComparison, ProcliticsAndLiAl) {
  const Row rows[] = {
      // The article's lam after proclitics: with sukun, shadda, a doubled sun
      // letter; law.
      {"wa-li-l-kitab", u"\u0648\u064E\u0644\u0650\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628",
       "wa li lkitab", "wa li lkit\u0101b", "wa li l-kitaab"},
      {"wa-li-llah", u"\u0648\u064E\u0644\u0650\u0644\u0651\u064E\u0647", "wa li l-lah",
       "wa li l lah", "wa li l-lah"},
      {"wa-li-llah, options 0", u"\u0648\u064E\u0644\u0650\u0644\u0651\u064E\u0647", "wa li llah",
       "wa li llah", "wa li l-lah_", 0, 0, 0},
      {"wa-li-sh-shams",
       u"\u0648\u064E\u0644\u0650\u0644\u0634\u0651\u064E\u0645\u0652\u0633\u0650", "wa li lshamsi",
       "wa li sh-shamsi", "wa li sh-shamsi"},
      {"wa-li-sh-shams, 0x400",
       u"\u0648\u064E\u0644\u0650\u0644\u0634\u0651\u064E\u0645\u0652\u0633\u0650", "wa li lshamsi",
       "wa li lshshamsi", "wa li l-shshamsi", kFbis, kBgn | 0x400, kMts | 0x400},
      {"fa-law", u"\u0641\u064E\u0644\u064E\u0648\u0652", "fa law", "fa law", "fa law"},
      // Alef hamza below after proclitics; after proclitics and a lam only
      // the MTS loop starts a word there.
      {"bi-ism", u"\u0628\u0650\u0625\u0650\u0633\u0652\u0645", "bi ism", "bi ism", "bi ism"},
      {"bil-ism", u"\u0628\u0650\u0644\u0625\u0650\u0633\u0652\u0645", "bil'ism", "bil'ism",
       "bilism"},
      // li-al: kasra is "I" in FBIS; lam with shadda; Allah; a doubled letter.
      {"li-l-kitab", u"\u0644\u0650\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628\u0650",
       "lI l-kitabi", "li l-kit\u0101bi", "li l-kitaabi"},
      {"la-l-kalb", u"\u0644\u064E\u0644\u0652\u0643\u064E\u0644\u0652\u0628", "la l-kalb",
       "la l-kalb", "la l-kalb"},
      {"lillah", u"\u0644\u0650\u0644\u0651\u0647", "lI l-lh", "li l-lh", "li l-lh"},
      {"li-llah", u"\u0644\u0650\u0644\u0627\u0651\u064E\u0647", "lI l-ah", "li l-lah",
       "li l-laah"},
      {"li-sh-shams", u"\u0644\u0650\u0644\u0634\u0651\u064E\u0645\u0652\u0633", "lI l-shams",
       "li sh-shams", "li sh-shams"},
      {"li-sh-shams, 0x400", u"\u0644\u0650\u0644\u0634\u0651\u064E\u0645\u0652\u0633",
       "lI l-shams", "li l-shshams", "li l-shshams", kFbis, kBgn | 0x400, kMts | 0x400},
  };
  for (const Row& r : rows) Check(r);
}

TEST(LetterLoopsComparison, LongVowelsHehAndTanwin) {
  const Row rows[] = {
      // Lam with alef and fatha: the long a, with a teh marbuta after it.
      {"lam alef fatha", u"\u0644\u0627\u064E\u0628", "lab", "l\u0101b", "laab"},
      {"lam alef fatha marbuta", u"\u0633\u0644\u0627\u064E\u0629", "slah", "sl\u0101h",
       "sla\u00E4"},
      {"lam alef shadda fatha", u"\u0644\u0627\u0651\u064E\u0645", "llam", "ll\u0101m", "llaam"},
      // Fatha and alef (or superscript alef), and teh marbuta after them.
      {"hayat", u"\u062D\u064E\u064A\u064E\u0627\u0629", "hayah", "\u1E29ay\u0101h", "Haya\u00E4"},
      {"hayat, sukun", u"\u062D\u064E\u064A\u064E\u0627\u0652\u0629", "hayah", "\u1E29ay\u0101h",
       "Haya\u00E4"},
      {"hadha", u"\u0647\u064E\u0670\u0630\u064E\u0627", "haadha", "h\u0101dh\u0101", "ha^dhaa"},
      // A digraph letter before heh (across sukun or shadda): a hyphen, not
      // in BGN nor in lenient MTS (0x2000).
      {"as-hum", u"\u0623\u064E\u0633\u0652\u0647\u064F\u0645", "as-hum", "ashum", "as-hum"},
      {"as-hum, lenient", u"\u0623\u064E\u0633\u0652\u0647\u064F\u0645", "as-hum", "ashum", "ashum",
       kFbis, kBgn, kMts | 0x2000},
      {"kass-h", u"\u0643\u064E\u0633\u0651\u0647", "kass-h", "kassh", "kass-h"},
      // Alef maksura with fathatan.
      {"hudan", u"\u0647\u064F\u062F\u0649\u064B", "hudeN", "hud\u00E1n", "hudE-n"},
      // 0x800: sukun ending a word is a hyphen in both loops.
      {"min, 0x800", u"\u0645\u0650\u0646\u0652 \u0628", "min- b", "min- b", "min- b", 0x800, 0x800,
       0x800},
  };
  for (const Row& r : rows) Check(r);
}

TEST(LetterLoopsComparison, ShortBuffersKeepEachLoopsGroups) {
  // The FBIS and BGN loop writes li-al's "li " letter by letter, the MTS loop
  // as one group; Allah's "la" and "laa" are one group each.
  const std::u16string li_kitab =
      u"\u0644\u0650\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628\u0650";
  const std::u16string li_llah = u"\u0644\u0650\u0644\u0627\u0651\u064E\u0647";
  const Row rows[] = {
      {"li-l-kitab, 3 units", li_kitab, "lI", "li", "", kFbis, kBgn, kMts, 3},
      {"li-llah, 7 units", li_llah, "lI l-a", "li l-", "li l-", kFbis, kBgn, kMts, 7},
      {"li-llah, 8 units", li_llah, "lI l-ah", "li l-la", "li l-", kFbis, kBgn, kMts, 8},
  };
  for (const Row& r : rows) Check(r);
}

} // namespace
