// What the Japanese analyzer relies on in the utilities and the analyzer
// framework, checked against the landed code: the dictionary set over the
// three kinds of Japanese dictionary, the record and filter it passes
// around, and the framework's types and bases that the later stages use.
#include "ja_lexicon_writer.h"
#include "qd_dictionary_set.h"
#include "qd_japanese_dictionary.h"
#include "qd_language_support.h"
#include "qd_reading_interfaces.h"
#include "qd_segmentation_theory.h"
#include "qd_sparse_array.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"
#include "qd_xunicode_character.h"
#include "qd_yzt_instance_options.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

namespace wi = QD_JapaneseWordInfo;
using WordInfo = QD_Dictionary::WordInfo;

const unsigned short* Units(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}

TEST(JapaneseNeighbourServices, DictionarySetOverTheJapaneseDictionaries) {
  static_assert(sizeof(WordInfo) == 40, "the record size handed to the compact reader");
  qdtest::TempDir dir;
  qdtest::JaLexiconWriter w;
  w.AddWord(u"12", {{0x2, 0, 0, 0, {}}});
  w.AddWord(u"12月", {{0x2, 0, 0, 0, {}}});
  w.AddWord(u"月", {{0x2, 0, 0, 0, {}}});
  w.AddMetadata(u"!DICT_LABEL", u"main");
  const std::string binary = w.WriteFile(dir, "main_LE.dic");
  const std::string user = dir.write("user.txt", "12月1\n");
  int rc = 0;
  QD_Dictionary* members[3] = {
      QD_JapaneseDictionary::Create(QD_JapaneseDictionary::kAlgorithmicPath, false, rc),
      QD_JapaneseDictionary::Create(binary.c_str(), false, rc),
      QD_JapaneseDictionary::Create(user.c_str(), false, rc)};
  for (QD_Dictionary* d : members) ASSERT_NE(d, nullptr);
  QD_DictionarySet set(members, 3);
  QD_YZT_InstanceOptions options;
  const std::u16string text = u"12月1日";
  WordInfo info[14];
  unsigned count = 14;
  ASSERT_TRUE(set.FindAllMatches(Units(text), 5, &options, info, count, nullptr));
  // Every member's hits in member order, each with its member's index.
  struct Want {
    unsigned length;
    int index;
    uint8_t user;
  };
  const std::vector<Want> want = {{2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 2, 1}};
  ASSERT_EQ(count, want.size());
  for (unsigned i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(info[i].length, want[i].length);
    EXPECT_EQ(wi::DictionaryIndex(info[i]), want[i].index);
    EXPECT_EQ(info[i].flag2, want[i].user);
    EXPECT_EQ(wi::EngineWord(info[i]), 1);
  }
  // The caller's capacity bounds the hits of all members together.
  count = 2;
  ASSERT_TRUE(set.FindAllMatches(Units(text), 5, &options, info, count, nullptr));
  EXPECT_EQ(count, 2u);
  // Longest: the user word; exact: the first member that knows the text.
  count = 1;
  ASSERT_TRUE(set.FindLongest(Units(text), 5, &options, info, count, nullptr));
  EXPECT_EQ(info[0].length, 4u);
  EXPECT_EQ(wi::DictionaryIndex(info[0]), 2);
  // The algorithmic member answers every lookup with its one find, the
  // exact one too, so an exact lookup of text that starts with digits stops
  // there; past it the binary member answers.
  count = 1;
  ASSERT_TRUE(set.FindExact(Units(text), 3, &options, info, count, nullptr));
  EXPECT_EQ(wi::DictionaryIndex(info[0]), 0);
  EXPECT_EQ(info[0].length, 2u);
  const std::u16string month = u"月";
  count = 1;
  ASSERT_TRUE(set.FindExact(Units(month), 1, &options, info, count, nullptr));
  EXPECT_EQ(wi::DictionaryIndex(info[0]), 1);
  // Metadata by member.
  const unsigned short* label = set.GetDictionaryMetadata(1, Units(u"!DICT_LABEL"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(label)), u"main");
  EXPECT_EQ(set.GetDictionaryMetadata(0, Units(u"!DICT_LABEL")), nullptr);
  EXPECT_EQ(set.GetDictionaryMetadata(3, Units(u"!DICT_LABEL")), nullptr);
}

TEST(JapaneseNeighbourServices, LookupFilterAndSparseArray) {
  QD_LookupOptions options;
  EXPECT_EQ(options.GetInputFilter(), nullptr);
  const unsigned short dots[] = {0x30FB, 0xFF65};
  options.AddFilterChars(dots, 2);
  EXPECT_TRUE(options.Exists(0x30FB));
  EXPECT_TRUE(options.Exists(0xFF65));
  EXPECT_FALSE(options.Exists(0x00B7));
  options.RemoveFilterChars(dots, 1);
  EXPECT_FALSE(options.Exists(0x30FB));

  // The trie's child table: reading never inserts, writing appends a null
  // value, and the array grows by 32 entries.
  QD_SparseArray<int*> children(0, 32);
  const QD_SparseArray<int*>& reader = children;
  int value = 3;
  EXPECT_EQ(reader['a'], nullptr);
  EXPECT_EQ(children.Count(), 0u);
  EXPECT_EQ(children['a'], nullptr);
  EXPECT_EQ(children.Count(), 1u);
  EXPECT_EQ(children.Size(), 32u);
  children['b'] = &value;
  EXPECT_EQ(reader['b'], &value);
  for (unsigned short u = 0; u < 100; ++u) children[u];
  EXPECT_EQ(children.Count(), 100u);
  EXPECT_EQ(children.Size() % 32, 0u);
  EXPECT_EQ(reader['b'], &value);
}

TEST(JapaneseNeighbourServices, FrameworkTypes) {
  // The framework's separators, which differ from the Japanese set.
  const unsigned short separators[] = {0x09, 0x0A, 0x0D,   0x20,   0x85,
                                       0xA0, 0xB7, 0x2028, 0x3000, 0x30FB};
  unsigned members = 0;
  for (uint32_t u = 0; u < 65536; ++u)
    members += QD_LanguageSupport::IsSeparator(static_cast<unsigned short>(u));
  EXPECT_EQ(members, 10u);
  for (unsigned short u : separators) EXPECT_TRUE(QD_LanguageSupport::IsSeparator(u));

  // Token type bits.
  EXPECT_EQ(QD_XMA_RESULT_KNOWN_WORD, 2u);
  EXPECT_EQ(QD_XMA_RESULT_UNKNOWN_WORD, 4u);
  EXPECT_EQ(QD_XMA_RESULT_NUMERIC_WORD, 8u);
  EXPECT_EQ(QD_XMA_RESULT_FOREIGN_WORD, 16u);
  EXPECT_EQ(QD_XMA_RESULT_INTERSTUFF_PUNCT, 64u);
  EXPECT_EQ(QD_XMA_RESULT_INTERSTUFF_WS, 128u);
  EXPECT_EQ(QD_XMA_RESULT_INTERSTUFF_CTRL, 256u);
  EXPECT_EQ(QD_XMA_RESULT_INTERSTUFF_UNDEFINED, 512u);
  QD_XMA_Result_Allocator results(4);
  QD_XMA_Result* r = results.Alloc();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetType(), 512u);
  EXPECT_TRUE(r->IsInterstuff());
  results.Recycle(r);

  // The script and category numbers the later stages compare with.
  EXPECT_EQ(qd_xunicode_character::GetScriptSystem('a'), 3);
  EXPECT_EQ(qd_xunicode_character::GetScriptSystem(0x3042), 23);
  EXPECT_EQ(qd_xunicode_character::GetScriptSystem(0x30A2), 24);
  EXPECT_EQ(qd_xunicode_character::GetScriptSystem(0x309B), 56); // the voicing marks
  EXPECT_EQ(qd_xunicode_character::GetScriptSystem(0xFF70), 56); // the halfwidth long mark
  EXPECT_EQ(qd_xunicode_character::GetCharacterCategory('7'), 8);
  EXPECT_EQ(qd_xunicode_character::GetCharacterCategory(0x07), 25);

  // The abstract bases of the reading, normalisation and theory classes.
  static_assert(std::is_abstract_v<QD_Normalize_Environment>);
  static_assert(std::is_abstract_v<QD_Normalize_Context>);
  static_assert(std::has_virtual_destructor_v<QD_Normalize_Environment>);
  static_assert(std::has_virtual_destructor_v<QD_Normalize_Context>);
  static_assert(std::has_virtual_destructor_v<QD_SegmentationTheory>);
  static_assert(std::is_same_v<decltype(QD_Normalize_Result::length), uint32_t>);
  static_assert(std::is_same_v<decltype(QD_Normalize_Result::buffer), unsigned short*>);
}

// The normalisation bases can be implemented as the Part's slots say.
class EchoContext : public QD_Normalize_Context {
 public:
  int GetNormalizedResult(const unsigned short* text, unsigned length,
                          QD_Normalize_Result* result) override {
    const unsigned n = length < result->length ? length : result->length;
    for (unsigned i = 0; i < n; ++i) result->buffer[i] = text[i];
    result->length = n;
    return 1;
  }
  int GetNormalizedResult(const QD_XMA_Result*, QD_Normalize_Result*) override { return 2; }
};

class EchoEnvironment : public QD_Normalize_Environment {
 public:
  int OpenDictionary(const char* path) override { return path ? 1 : -51; }
  QD_Normalize_Context* GetContext() override { return new EchoContext; }
};

TEST(JapaneseNeighbourServices, NormalizeBasesServeThroughTheirSlots) {
  std::unique_ptr<QD_Normalize_Environment> environment(new EchoEnvironment);
  EXPECT_EQ(environment->OpenDictionary(nullptr), -51);
  std::unique_ptr<QD_Normalize_Context> context(environment->GetContext());
  unsigned short out[2];
  QD_Normalize_Result result{out, 2};
  const unsigned short text[] = {'a', 'b', 'c'};
  EXPECT_EQ(context->GetNormalizedResult(text, 3, &result), 1);
  EXPECT_EQ(result.length, 2u);
  EXPECT_EQ(out[1], 'b');
  std::unique_ptr<QD_SegmentationTheory> theory(new QD_SegmentationTheory);
  EXPECT_NE(theory, nullptr);
}

} // namespace
