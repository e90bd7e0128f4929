// Cutting Chinese names into tokens: the segmentation operations called
// directly, and the native target (500, 6, 1999) to itself, whose results
// show the tokens joined by spaces.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/zh_singleton.h"
#include "name_translators/zh_translator.h"
#include "qd_kyt_exceptions.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::chReadingResult;
using qd::kyt::internal::ZHSingleton;
using qd::kyt::internal::ZHTranslator;
using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

// "text/known/field" per token, joined by spaces.
std::string Show(const chReadingResult& variant) {
  std::string out;
  for (const auto& t : variant.tokens) {
    if (!out.empty()) out += " ";
    // Field 2 is a surname, 1 a given name and 0 a token marked as neither, so "张/k/2 伟/k/1" is a
    // known surname and a known given name.
    out += Utf8(t.text) + "/" + (t.known ? "k" : "u") + "/" + std::to_string(t.fieldType);
  }
  return out;
}

std::vector<std::string> Show(const std::vector<chReadingResult>& variants) {
  std::vector<std::string> out;
  for (const auto& v : variants) out.push_back(Show(v));
  return out;
}

class ZhSegmentation : public zhtest::ZhRoot {
 protected:
  void SetUp() override {
    ZhRoot::SetUp();
    native_ = Native();
    ic_ = Create(Domain(500, 6, 1999), Domain(215, 6, 3));
    zh_ = dynamic_cast<ZHTranslator*>(native_.get());
    ASSERT_NE(zh_, nullptr);
  }
  void TearDown() override {
    native_.reset();
    ic_.reset();
    ZhRoot::TearDown();
  }
  // A compound surname whose first character is a surname of its own.
  std::u16string NestedSurname() const {
    const auto& s = zhtest::Surnames();
    for (const auto& c : s) {
      if (c.size() == 2 && std::find(s.begin(), s.end(), c.substr(0, 1)) != s.end()) return c;
    }
    return u"";
  }

  std::unique_ptr<qd::kyt::Translator> native_;
  std::unique_ptr<qd::kyt::Translator> ic_;
  // Borrowed from native_, not owned. It is the same object, so options set through native_ hold
  // for calls through zh_, and it must not be used after TearDown resets native_.
  ZHTranslator* zh_ = nullptr;
};

TEST_F(ZhSegmentation, SurnameAndGivenName) {
  ZHSingleton* models = ZHSingleton::GetTheSingleton();
  // The guess is reached only when the dictionary finds no surname at the start. If one of these
  // names began with one, its row below would expect the wrong split.
  for (const char* text : {"约翰史密", "约翰森", "约𠀀翰史"}) {
    ASSERT_TRUE(models->GetSurnameFromDict(U16(text)).empty()) << text << " begins with a surname";
  }
  struct Case {
    const char* name;
    std::vector<std::string> variants;
  };
  // The guess counts characters, not UTF-16 units: 约𠀀翰史 has five units but four characters, so its
  // surname is two characters, or three units. A cut after two units would split the surrogate
  // pair. A single character is a surname alone, without an empty given name after it.
  const Case cases[] = {
      // No dictionary surname: two characters of four, one of three.
      {"约翰史密", {"约翰/u/2 史密/u/1"}},
      {"约翰森", {"约/u/2 翰森/u/1"}},
      // A supplementary character is one character of the guess.
      {"𠀀翰", {"𠀀/u/2 翰/u/1"}},
      {"约𠀀翰史", {"约𠀀/u/2 翰史/u/1"}},
      {"𠀀约翰史", {"𠀀约/u/2 翰史/u/1"}},
      {"约", {"约/u/2"}},
      {"", {}},
      // A dictionary surname and a known given name.
      {"张伟", {"张/k/2 伟/k/1"}},
      {"张", {"张/k/2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(zh_->SegmentNative(U16(c.name), false)), c.variants) << c.name;
  }
}

TEST_F(ZhSegmentation, OneAndTwoCharacterSurnamesGiveTwoRankedVariants) {
  const std::u16string compound = NestedSurname();
  ASSERT_FALSE(compound.empty());
  const qd_ustring name = U16(compound + u"伟");
  const auto variants = zh_->SegmentNative(name, false);
  // Two surnames match, so two cuts come back, the longer surname first, with the rank scores of
  // two entries. With the shorter one, the rest of the compound joins 伟, and that longer given
  // name is not known.
  ASSERT_EQ(variants.size(), 2u);
  EXPECT_EQ(Show(variants[0]), Utf8(compound) + "/k/2 伟/k/1");
  EXPECT_EQ(Show(variants[1]),
            Utf8(compound.substr(0, 1)) + "/k/2 " + Utf8(compound.substr(1)) + "伟/u/1");
  EXPECT_DOUBLE_EQ(variants[0].score, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(variants[1].score, 1.0 / 3.0);
  EXPECT_FALSE(variants[0].tokens[0].reading.empty()) << "the dictionary's reading";
  // The native target gives both, best first.
  EXPECT_EQ(
      zhtest::TranslatedNames(*native_, name, 0, 6),
      (std::vector<std::string>{Utf8(compound) + " 伟", Utf8(compound.substr(0, 1)) + " " +
                                                            Utf8(compound.substr(1)) + "伟"}));
}

TEST_F(ZhSegmentation, TheIcSchemeAlsoOffersASecondSurname) {
  auto* ic = dynamic_cast<ZHTranslator*>(ic_.get());
  ASSERT_NE(ic, nullptr);
  // With 王 taken as a second surname, 伟 remains as a known given name. This cut ranks before the
  // plain one, in which 王伟 stays whole and unknown.
  EXPECT_EQ(Show(ic->SegmentNative(U16("张王伟"), false)),
            (std::vector<std::string>{"张/k/2 王/k/2 伟/k/1", "张/k/2 王伟/u/1"}));
  // Other schemes do not.
  EXPECT_EQ(Show(zh_->SegmentNative(U16("张王伟"), false)),
            (std::vector<std::string>{"张/k/2 王伟/u/1"}));
}

TEST_F(ZhSegmentation, StagesOfWholeNames) {
  struct Case {
    const char* what;
    const char* name;
    unsigned entityType;
    unsigned language;
    unsigned options;
    unsigned originClass;
    bool found;
    std::vector<std::string> variants;
  };
  // With language 6 the origin class is 0 even for 约翰・史密; with language 0 it is settled from the
  // name, 1 for 约翰·史密 and 0 for 华为. Spaces and dots cut a name into tokens without a field. 0x185
  // is 391 (0x187) less bit 0x2: found is then false, yet the name still comes back as one unknown
  // token.
  const Case cases[] = {
      {"Chinese person", "张伟", 0, 6, 391, 0, true, {"张/k/2 伟/k/1"}},
      {"three words of unknown origin",
       "约翰 史密 斯",
       0,
       0,
       391,
       1,
       true,
       {"约翰/k/0 史密/u/0 斯/u/0"}},
      {"middle dots", "约翰·史密", 0, 0, 391, 1, true, {"约翰/k/0 史密/u/0"}},
      {"katakana middle dot", "约翰・史密", 0, 6, 391, 0, true, {"约翰/k/0 史密/u/0"}},
      {"bullet", "约翰•史密", 0, 6, 391, 0, true, {"约翰/k/0 史密/u/0"}},
      {"the analyzer's foreign token settles the origin", "约翰", 0, 0, 391, 1, true, {"约翰/k/0"}},
      {"the analyzer's Chinese token settles the origin",
       "华为",
       0x20000,
       0,
       391,
       0,
       true,
       {"华为/k/0"}},
      {"not segmented without bit 0x2", "张伟", 0, 6, 0x185, 0, false, {"张伟/u/0"}},
      {"traditional, simplified with bit 0x4", "張偉", 0, 6, 391, 0, true, {"张/k/2 伟/k/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The options stay on the shared translator, so each row sets its own.
    native_->SetOptions(c.options);
    const auto s = zh_->SegmentName(U16(c.name), c.entityType, c.language, nullptr, nullptr, 0);
    EXPECT_EQ(s.originClass, c.originClass);
    EXPECT_EQ(s.found, c.found);
    EXPECT_EQ(Show(s.variants), c.variants);
  }
}

TEST_F(ZhSegmentation, OrganisationNamesTakeTheOrganisationAnalyzersTokens) {
  const qd_ustring name = U16("华为公司");
  // Segment gives the tokens directly, and SegmentName must pass the same cut on. No token gets a
  // surname or given-name field, unlike the person names above.
  const auto tokens = zh_->Segment(name, 0x20000);
  std::vector<std::string> texts;
  for (const auto& t : tokens) texts.push_back(Utf8(t.text) + (t.known ? "/k" : "/u"));
  EXPECT_EQ(texts, (std::vector<std::string>{"华为/k", "公司/k"}));
  const auto s = zh_->SegmentName(name, 0x20000, 6, nullptr, nullptr, 0);
  EXPECT_EQ(Show(s.variants), (std::vector<std::string>{"华为/k/0 公司/k/0"}));
  EXPECT_EQ(zhtest::TranslatedNames(*native_, name, 0x20000, 6),
            (std::vector<std::string>{"华为 公司"}));
}

TEST_F(ZhSegmentation, CallerFieldTypes) {
  const qd_ustring spaced = U16("约翰 史密");
  const unsigned types[] = {2, 1};
  // Pairs of start and end, the end not included: [0, 2) is 约翰 and [3, 5) is 史密, with the space at
  // 2 left out. Two words need four numbers, so a count of 2 does not fit.
  const size_t spans[] = {0, 2, 3, 5};
  // Span count twice the words: the types are taken.
  auto s = zh_->SegmentName(spaced, 0, 0, types, spans, 4);
  EXPECT_EQ(Show(s.variants), (std::vector<std::string>{"约翰/k/2 史密/u/1"}));
  // Otherwise they are ignored.
  s = zh_->SegmentName(spaced, 0, 0, types, spans, 2);
  EXPECT_EQ(Show(s.variants), (std::vector<std::string>{"约翰/k/0 史密/u/0"}));
  // A Chinese name without spaces is cut at the spans.
  const size_t cut[] = {0, 1, 1, 3};
  // The pairs [0, 1) and [1, 3) cut 张 and 伟明, and types[i] belongs to pair i. No space is needed
  // in the name.
  s = zh_->SegmentName(U16("张伟明"), 0, 6, types, cut, 4);
  EXPECT_EQ(Show(s.variants), (std::vector<std::string>{"张/k/2 伟明/u/1"}));
  // An end past the name is cut at its end.
  const size_t longEnd[] = {0, 1, 1, 30};
  s = zh_->SegmentName(U16("张伟明"), 0, 6, types, longEnd, 4);
  EXPECT_EQ(Show(s.variants), (std::vector<std::string>{"张/k/2 伟明/u/1"}));
}

TEST_F(ZhSegmentation, SpansOutsideTheNameFailWithATranslatorException) {
  const unsigned types[] = {2, 1};
  struct Case {
    size_t spans[4];
    const char* span;
  };
  // The name has length 3. An end past it is merely cut, as CallerFieldTypes shows, but a start
  // past it or an end before its start is an error, and the message must name the pair at fault,
  // here the second pair in the first and third rows.
  const Case cases[] = {
      {{0, 1, 4, 5}, "[4, 5)"},   // starts past the name
      {{2, 1, 1, 3}, "[2, 1)"},   // ends before it starts
      {{0, 1, 99, 1}, "[99, 1)"}, // both
  };
  const qd_ustring name = U16("张伟明");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span);
    try {
      zh_->SegmentName(name, 0, 6, types, c.spans, 4);
      ADD_FAILURE() << "accepted";
    } catch (const qd::kyt::TranslatorComputationException& e) {
      EXPECT_NE(std::string(e.what()).find(c.span), std::string::npos) << e.what();
    }
    // The same spans go through the public call, where the error must reach the caller too. The
    // first 4 is the number of result slots, the last the span count.
    qd::kyt::TranslatorResult* results[4] = {};
    EXPECT_THROW(native_->TranslateName(name.c_str(), 0, 6, 4, results, types, c.spans, 4),
                 qd::kyt::TranslatorException);
  }
}

TEST_F(ZhSegmentation, NativeTargetKeepsTheInputsCharactersWithoutBit4) {
  struct Case {
    const char* name;
    unsigned options;
    const char* expected;
  };
  // 391 & ~0x4 clears just the bit that simplifies. The cut of 張偉 is the same without it but the
  // input's own characters return, while 张伟 reads alike either way.
  const Case cases[] = {
      {"张伟", 391, "张 伟"},          {"張偉", 391, "张 伟"},
      {"張偉", 391 & ~0x4u, "張 偉"},  {"张伟", 391 & ~0x4u, "张 伟"},
      {"约翰·史密", 391, "约翰 史密"},
  };
  for (const Case& c : cases) {
    native_->SetOptions(c.options);
    EXPECT_EQ(zhtest::TranslatedNames(*native_, U16(c.name), 0, 6),
              (std::vector<std::string>{c.expected}))
        << c.name << " " << c.options;
  }
}

TEST_F(ZhSegmentation, RecutAndMiddleDots) {
  EXPECT_EQ(Utf8(ZHTranslator::trimMiddleDot(U16("a·b・c•d"))), "a b c d");
  std::vector<qd::kyt::internal::chKYTToken> tokens(2);
  tokens[0].text = U16("张");
  tokens[0].known = true;
  tokens[0].fieldType = 2;
  tokens[1].text = U16("伟明");
  tokens[1].fieldType = 1;
  // The tokens give lengths, known marks and fields; the characters come from the text, so a cut
  // made on simplified text can be carried over to traditional input. Whitespace, here U+3000 and
  // a space, is skipped and not counted: 張 fills length 1, and 偉明 fills length 2 across the space.
  const auto cut = ZHTranslator::segmentInput(U16("張\u3000偉 明"), tokens);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(Utf8(cut[0].text), "張");
  EXPECT_TRUE(cut[0].known);
  EXPECT_EQ(Utf8(cut[1].text), "偉明");
  EXPECT_EQ(cut[1].fieldType, 1u);
  // A text that runs out gives a shorter last piece.
  const auto shortCut = ZHTranslator::segmentInput(U16("張偉"), tokens);
  EXPECT_EQ(Utf8(shortCut[1].text), "偉");
}

} // namespace
