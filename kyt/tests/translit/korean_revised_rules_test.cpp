// Korean names and places against the examples of the Revised
// Romanization's own rules, and Latin targets that never receive Hangul
// letters. Each table lists what the translators wrote before the rule was
// kept, where that differed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "korean_fixtures.h"

namespace {

using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

const unsigned kPerson = 0x10000;
const unsigned kGeoPolitical = 0x50000;
const QD_Text_Domain kHangul = Domain(286, 26, 1999);

struct Reading {
  std::string text;
  double confidence = 0;
  unsigned origin = 0;
};

class KoreanRevisedRules : public koreantest::WithKoreanData {
 protected:
  std::vector<Reading> Read(const qd::kyt::Translator& t, const qd_ustring& name, unsigned entity,
                            unsigned origin = 0) {
    std::vector<qd::kyt::TranslatorResult*> raw(9);
    const unsigned n = t.TranslateName(name.c_str(), entity, origin, 8, raw.data());
    std::vector<Reading> out;
    for (unsigned i = 0; i < n; ++i) {
      const unsigned* languages = raw[i]->GetLanguageOfOrigin();
      out.push_back({ToUtf8(qd_ustring(raw[i]->GetTranslatedName())),
                     raw[i]->GetOverallConfidence(), languages != nullptr ? languages[0] : 0});
      delete raw[i];
    }
    return out;
  }
  std::string First(const qd::kyt::Translator& t, const std::string& name, unsigned entity) {
    const std::vector<Reading> r = Read(t, FromUtf8(name), entity);
    return r.empty() ? "(none)" : r[0].text;
  }
};

struct Case {
  const char* name;
  unsigned entity;
  const char* before;
  const char* after;
};

// The standard's examples of personal names: no sound change is written
// between the syllables of a given name, while a final consonant before a
// vowel is still written as the next syllable's.
TEST_F(KoreanRevisedRules, GivenNames) {
  const Case cases[] = {
      {"한복남", kPerson, "Han Bongnam", "Han Boknam"},
      {"홍빛나", kPerson, "Hong Binna", "Hong Bitna"},
      {"한복남", 0, "Han Bongnam", "Han Boknam"},
      {"한 복남", kPerson, "Han Bongnam", "Han Boknam"},
      {"민용하", kPerson, "Min Yongha", "Min Yongha"},
      {"송나리", kPerson, "Song Nari", "Song Nari"},
      {"박석우", kPerson, "Bak Seogu", "Bak Seogu"},
      {"김민준", kPerson, "Gim Minjun", "Gim Minjun"},
      // A place keeps the sound changes.
      {"한복남", kGeoPolitical, "Hanbongnam", "Hanbongnam"},
  };
  std::vector<std::unique_ptr<qd::kyt::Translator>> translators;
  for (int language : {26, 11}) translators.push_back(Create(kHangul, Domain(215, language, 207)));
  translators.push_back(Create(kHangul, Domain(215, 26, 1)));
  translators.back()->SetOptions(391 | 0x200); // BGN by the Revised Romanization
  for (const auto& t : translators) {
    for (const Case& c : cases) {
      EXPECT_EQ(First(*t, c.name, c.entity), c.after)
          << c.name << " to scheme " << t->GetTargetDomain().getXlitScheme() << " (before "
          << c.before << ")";
    }
  }
}

// Places, when the caller says they are: an administrative unit after a
// hyphen, and no surname split of a name that starts like one.
TEST_F(KoreanRevisedRules, Places) {
  const Case cases[] = {
      {"삼죽면", kGeoPolitical, "Samjuk-myeon", "Samjuk-myeon"},
      {"인왕리", kGeoPolitical, "Inwang-ri", "Inwang-ri"},
      {"당산동", kGeoPolitical, "Dangsan-dong", "Dangsan-dong"},
      {"제주도", kGeoPolitical | 3, "Jeju-do", "Jeju-do"},
      {"의정부시", kGeoPolitical, "Uijeongbu-si", "Uijeongbu-si"},
      {"신라", kGeoPolitical, "Silla", "Silla"},
      {"백마", kGeoPolitical | 1, "Baengma", "Baengma"},
      {"종로", kGeoPolitical, "Jongno", "Jongno"},
  };
  for (int language : {26, 11}) {
    auto t = Create(kHangul, Domain(215, language, 207));
    for (const Case& c : cases) EXPECT_EQ(First(*t, c.name, c.entity), c.after) << c.name;
  }
}

// A name guessed foreign (no surname starts it) that the model cannot read
// into Latin letters is romanised by the scheme's rules.
TEST_F(KoreanRevisedRules, WhatTheModelCannotReadFallsBackToTheRules) {
  auto t = Create(kHangul, Domain(215, 11, 207));
  const Case cases[] = {
      {"종로", kPerson, "ᆼ", "Jongno"},
      {"종로", 0, "ᆼ", "Jongno"},
      {"삼죽면", 0, "삼ᅮᆨᅧ", "Samjungmyeon"},
      {"서울 종로", 0, "서울 ᆼ", "Seoul Jongro"},
      {"존 메리박", kPerson, "John Mary박", "Jon Meribak"},
  };
  for (const Case& c : cases) {
    const std::vector<Reading> r = Read(*t, FromUtf8(c.name), c.entity);
    ASSERT_EQ(r.size(), 1u) << c.name;
    EXPECT_EQ(r[0].text, c.after) << c.name << " (before " << c.before << ", confidence 0)";
    EXPECT_EQ(r[0].confidence, 1.0) << c.name;
    EXPECT_EQ(r[0].origin, 11u) << c.name;
  }
  // What the model reads stays the model's.
  const std::vector<Reading> john = Read(*t, FromUtf8("존"), kPerson);
  ASSERT_FALSE(john.empty());
  EXPECT_EQ(john[0].text, "John");
}

bool HoldsHangul(const qd_ustring& text) {
  for (unsigned short u : text) {
    if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) ||
        (u >= 0xA960 && u <= 0xA97F) || (u >= 0xAC00 && u <= 0xD7FF))
      return true;
  }
  return false;
}

// Every syllable, alone and before another, through every romanisation:
// the KORDA table left its doubled initials and most of its final clusters
// as Hangul (갂 gave Gaᆩ, now Gagg).
TEST_F(KoreanRevisedRules, LatinTargetsNeverHoldHangul) {
  std::vector<qd_ustring> names;
  for (unsigned short c = 0xAC00; c <= 0xD7A3; ++c) {
    names.push_back(qd_ustring(1, c));
    names.push_back(qd_ustring{c, static_cast<unsigned short>(0xAC00 + (c * 7919u) % 11172)});
  }
  for (int scheme : {1, 3, 101, 200, 203, 207, 1997}) {
    auto t = Create(kHangul, Domain(215, 26, scheme));
    size_t leaks = 0;
    for (unsigned entity : {kPerson, kGeoPolitical}) {
      for (const qd_ustring& name : names) {
        for (const Reading& r : Read(*t, name, entity)) {
          if (HoldsHangul(FromUtf8(r.text)) && ++leaks <= 5)
            ADD_FAILURE() << "scheme " << scheme << ": " << ToUtf8(name) << " gives " << r.text;
        }
      }
    }
    EXPECT_EQ(leaks, 0u) << scheme;
  }
  auto korda = Create(kHangul, Domain(215, 26, 200));
  EXPECT_EQ(First(*korda, "갂", kGeoPolitical), "Gagg");
  EXPECT_EQ(First(*korda, "빵떡", kGeoPolitical), "Bbangddug");
}

} // namespace
