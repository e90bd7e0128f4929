// Writes Japanese segmentation dictionaries for tests: compact binary
// ("R00K") images, entry point "main", whose values are Japanese dictionary
// values (indirect values of native 32-bit words: a count N, then N analysis
// records of POS, SUBPOS, CONJUG, FLAGS, ncomp and ncomp part lengths), with
// the maker's copyright text, another one or none as the metadata pair
// "copyright", and further metadata such as "!DICT_LABEL".
//
//   qdtest::JaLexiconWriter w;                       // the maker's copyright
//   w.AddWord(u"東京", {{/*pos*/ 0x2, 0, 0, 0, {}}});
//   w.AddWord(u"東京都", {{0x2, 0, 0, qdtest::kJaCompound, {2, 1}}});
//   w.AddMetadata(u"!DICT_LABEL", u"test");
//   std::string path = w.WriteFile(dir, "main_LE.dic");  // or w.Build()
//
//   qdtest::JaLexiconWriter user;
//   user.SetCopyright(u"my own words");              // a user lexicon
//   user.SetCopyright(std::nullopt);                 // no copyright at all
//
// A word added twice gets the analyses of both calls, in order. AddRawValue
// stores value words as given, for tests of corrupt values. Keys are UTF-16;
// keep U+FFFF out of them. The lattice, segmenter, lexicon, reading and
// name-translator tests all build their binary lexicons with this writer.
#ifndef QD_TEST_SUPPORT_JA_LEXICON_WRITER_H
#define QD_TEST_SUPPORT_JA_LEXICON_WRITER_H

#include "rook7_writer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qdtest {

class TempDir;

// The copyright text of the maker's own lexicons (it contains the words
// that the binary wrapper looks for), and a text that is not the maker's.
inline constexpr char16_t kJaMakerCopyright[] =
    u"Copyright (C) Quendal Technology. Japanese segmentation lexicon";
inline constexpr char16_t kJaOtherCopyright[] = u"Copyright (C) Somebody Else";

// FLAGS bit 0: the word is a compound.
inline constexpr uint32_t kJaCompound = 1;

struct JaAnalysis {
  uint32_t pos = 0;
  uint32_t subpos = 0;
  uint32_t conjug = 0;
  uint32_t flags = 0;
  std::vector<uint32_t> parts; // part lengths in UTF-16 units
};

// The value words of the analyses: the count, then each record.
std::vector<uint32_t> JaValueWords(const std::vector<JaAnalysis>& analyses);

class JaLexiconWriter {
 public:
  JaLexiconWriter();

  // The "copyright" metadata pair; nullopt writes none. The maker's text
  // until set.
  JaLexiconWriter& SetCopyright(std::optional<std::u16string> text);
  // Further metadata pairs, in order, after "copyright".
  JaLexiconWriter& AddMetadata(std::u16string name, std::u16string value);
  JaLexiconWriter& AddWord(const std::u16string& text, const std::vector<JaAnalysis>& analyses);
  // The word's value is exactly these words (replacing earlier analyses).
  JaLexiconWriter& AddRawValue(const std::u16string& text, std::vector<uint32_t> value);

  std::size_t size() const { return values_.size(); }

  // The image; throws std::invalid_argument on misuse (see Rook7Writer).
  std::string Build();
  // Writes the image into the directory and returns its path.
  std::string WriteFile(const TempDir& dir, std::string_view name);
  // Where the last Build put things (the entry indexes follow the order of
  // the words' first addition).
  const Rook7Layout& layout() const { return writer_layout_; }
  // The words in the order of first addition.
  const std::vector<std::u16string>& words() const { return order_; }

 private:
  std::optional<std::u16string> copyright_;
  std::vector<std::pair<std::u16string, std::u16string>> metadata_;
  std::map<std::u16string, std::vector<uint32_t>> values_;
  std::vector<std::u16string> order_;
  Rook7Layout writer_layout_;
};

} // namespace qdtest

#endif
