// Writes the seed corpora of fuzz_arabic_extinfo_dict and
// fuzz_arabic_main_dictionary (fuzz/corpus/<name>/) with the test suite's
// dictionary-directory writer: the files of a small lexicon, each behind
// the target's setting and probe bytes. Build and run by hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/arabic_dictionary_seeds.cpp \
//       tests/support/arabic_dictionary_writer.cpp tests/support/rook7_writer.cpp \
//       -o /tmp/arabic_seeds && /tmp/arabic_seeds fuzz/corpus
#include <cstring>
#include <fstream>
#include <string>

#include "arabic_dictionary_writer.h"

using qdtest::ArabicExtra;
using qdtest::ArabicKind;

namespace {

// Binary mode keeps the bytes as they are on every platform. An ofstream creates the file but no
// directory, so the corpus subdirectories must exist beforehand.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Five bytes: the cookie in the byte order of the machine that runs this, then the capacity.
std::string Cookie(uint32_t cookie, char capacity) {
  std::string s(4, '\0');
  std::memcpy(&s[0], &cookie, 4);
  return s + capacity;
}

std::string Key(const std::u16string& key) {
  std::string s(1, static_cast<char>(key.size()));
  for (char16_t u : key) {
    s += static_cast<char>(u & 0xFF);
    s += static_cast<char>(u >> 8);
  }
  return s;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string corpus = argv[1];
  qdtest::ArabicLexicon lex;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kPrefix, u"\u0648", {{2, {{1, 0x0603}}, u"\u0648\u064E", u"and"}});
  lex.Add(ArabicKind::kStem, u"\u0643\u062A\u0628",
          {{3, {{3, 0x0618}}, u"\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"},
           {4, {{1, 0x0618}, {1, 0x0619}, {1, 0x0600}, {0, 0x0601}}, u"", u"write"}});
  lex.Add(ArabicKind::kSuffix, u"", {{5}});
  lex.Add(ArabicKind::kSuffix, u"\u0647\u0627", {{6, {{2, 0x0696}}, u"\u0647\u064E\u0627"}});
  // Both passes write the same lexicon; the suffix keeps the second from overwriting the files of
  // the first.
  for (bool extinfo : {true, false}) {
    qdtest::ArabicWriterOptions options;
    options.extinfo = extinfo;
    const qdtest::ArabicDictionaryWriter writer(lex, options);
    const char* suffix = extinfo ? "" : "_plain";
    for (int e = 0; e < 4; ++e) {
      const auto& strings = writer.ExtinfoStrings(static_cast<ArabicExtra>(e));
      std::string probes(1, static_cast<char>(e));
      probes += static_cast<char>(strings.size());
      // One cookie per string, as many as the count byte before them says, each with a capacity 16
      // above the string's size.
      for (const auto& s : strings)
        probes += Cookie(s.first, static_cast<char>(16 + s.second.size()));
      Write(corpus + "/arabic_extinfo_dict/" + std::to_string(e) + suffix,
            probes + writer.ExtinfoFile(static_cast<ArabicExtra>(e)));
    }
    // The leading 4 must match the number of keys. The first key joins the non-empty prefix, the
    // stem and the non-empty suffix added above; the stem and that prefix then follow alone.
    const std::string keys = std::string(1, 4) + Key(u"\u0648\u0643\u062A\u0628\u0647\u0627") +
                             Key(u"\u0643\u062A\u0628") + Key(u"\u0648") +
                             Key(u"%EXTINFO-TIME-STAMP");
    for (int k = 0; k < 3; ++k)
      Write(corpus + "/arabic_main_dictionary/" + std::to_string(k) + suffix,
            std::string(1, 3) + keys + writer.MainDictionary(static_cast<ArabicKind>(k)));
  }
  return 0;
}
