// Well-known Korean names and words through the registry, in the forms the
// published Revised Romanization (2000) and McCune-Reischauer give them: the
// sound changes where a final consonant meets the next syllable's initial.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "korean_fixtures.h"

namespace {

using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

// Neither a person nor a place: the engine neither splits a surname off nor
// adds a hyphen before an administrative syllable, so the tables alone speak.
const unsigned kOther = 0x20000;

struct Case {
  const char* hangul;
  const char* latin;
};

class KoreanRomanization : public koreantest::WithKoreanData {
 protected:
  void Expect(int scheme, unsigned options, const Case* cases, size_t count) {
    auto translator = Create(Domain(286, 26, 1999), Domain(215, 26, scheme));
    ASSERT_NE(translator, nullptr);
    translator->SetOptions(options);
    for (size_t i = 0; i < count; ++i) {
      const qd_ustring text = FromUtf8(cases[i].hangul);
      qd::kyt::TranslatorResult* result = nullptr;
      ASSERT_EQ(translator->TranslateName(text.c_str(), kOther, 0, 1, &result), 1u)
          << cases[i].hangul;
      EXPECT_EQ(ToUtf8(qd_ustring(result->GetTranslatedName())), cases[i].latin)
          << scheme << " " << cases[i].hangul;
      delete result;
    }
  }
};

// The examples of the 2000 rules' special provisions come first, then
// official names that show one boundary each.
const Case kRevised[] = {
    // Nasal and lateral assimilation.
    {"백마", "Baengma"},
    {"신문로", "Sinmunno"},
    {"종로", "Jongno"},
    {"왕십리", "Wangsimni"},
    {"별내", "Byeollae"},
    {"신라", "Silla"},
    {"독립", "Dongnip"},
    {"속리산", "Songnisan"},
    {"선릉", "Seolleung"},
    {"신림", "Sillim"},
    {"대관령", "Daegwallyeong"},
    {"한류", "Hallyu"},
    {"압록", "Amnok"},
    {"없는", "Eomneun"},
    {"읽는", "Ingneun"},
    {"꽃나무", "Kkonnamu"},
    {"앞마당", "Ammadang"},
    {"있는", "Inneun"},
    {"세종로", "Sejongno"},
    // An inserted n or l before y.
    {"학여울", "Hangnyeoul"},
    {"알약", "Allyak"},
    // Palatalisation.
    {"해돋이", "Haedoji"},
    {"같이", "Gachi"},
    {"굳히다", "Guchida"},
    // Aspiration with h; k, t and p keep the h in nouns.
    {"좋고", "Joko"},
    {"놓다", "Nota"},
    {"잡혀", "Japyeo"},
    {"낳지", "Nachi"},
    {"묵호", "Mukho"},
    {"집현전", "Jiphyeonjeon"},
    {"많고", "Manko"},
    {"싫다", "Silta"},
    {"놓는", "Nonneun"},
    // Tensing is not written.
    {"압구정", "Apgujeong"},
    {"낙동강", "Nakdonggang"},
    {"죽변", "Jukbyeon"},
    {"낙성대", "Nakseongdae"},
    {"합정", "Hapjeong"},
    {"팔당", "Paldang"},
    {"샛별", "Saetbyeol"},
    {"울산", "Ulsan"},
    {"을지로", "Euljiro"},
    // A final read with the next vowel; the hyphen after ng where it could be
    // read as n and g, none before w and y.
    {"악어", "Ageo"},
    {"설악", "Seorak"},
    {"받아", "Bada"},
    {"믿음", "Mideum"},
    {"닭이", "Dalgi"},
    {"앉아", "Anja"},
    {"값이", "Gapsi"},
    {"싫어", "Sireo"},
    {"좋아", "Joa"},
    {"중앙", "Jung-ang"},
    {"평양", "Pyeongyang"},
    {"청와대", "Cheongwadae"},
    {"강원", "Gangwon"},
    {"해운대", "Haeundae"},
    // Double consonants inside a word, and place names without a change.
    {"아빠", "Appa"},
    {"아저씨", "Ajeossi"},
    {"부산", "Busan"},
    {"대구", "Daegu"},
    {"광주", "Gwangju"},
    {"인천", "Incheon"},
    {"제주", "Jeju"},
    {"백제", "Baekje"},
};

TEST_F(KoreanRomanization, RevisedRomanization) {
  Expect(207, 391, kRevised, sizeof kRevised / sizeof kRevised[0]);
  // BGN with the Revised Romanization option uses the same tables.
  Expect(1, 391 | 0x200, kRevised, sizeof kRevised / sizeof kRevised[0]);
}

const Case kMcCune[] = {
    {"신라", "Silla"},
    {"종로", "Chongno"},
    {"독립", "Tongnip"},
    {"부산", "Pusan"},
    {"대구", "Taegu"},
    {"광주", "Kwangju"},
    {"한국", "Han'guk"},
    {"백마", "Paengma"},
    {"왕십리", "Wangsimni"},
    {"압록", "Amnok"},
    {"한라산", "Hallasan"},
    {"전라", "Chŏlla"},
    {"신문로", "Sinmunno"},
    {"학여울", "Hangnyŏul"},
    // Tensing is written: k and t after a final k, t and ch after l.
    {"독도", "Tokto"},
    {"백두산", "Paektusan"},
    {"낙동강", "Naktonggang"},
    {"을지로", "Ŭlchiro"},
    {"활동", "Hwaltong"},
    // Voicing after a vowel, n, m, ng and l.
    {"인천", "Inch'ŏn"},
    {"제주", "Cheju"},
    {"대전", "Taejŏn"},
    {"청진", "Ch'ŏngjin"},
    {"금강", "Kŭmgang"},
    {"갈비", "Kalbi"},
    {"물건", "Mulgŏn"},
    {"강원", "Kangwŏn"},
    {"평양", "P'yŏngyang"},
    {"청와대", "Ch'ŏngwadae"},
    // h: after l it is rh, after k, t and p it is written, as a final it
    // aspirates.
    {"결혼", "Kyŏrhon"},
    {"묵호", "Mukho"},
    {"입학", "Iphak"},
    {"좋고", "Chok'o"},
    {"많고", "Mank'o"},
    {"같이", "Kach'i"},
    // A final read with the next vowel.
    {"설악산", "Sŏraksan"},
    {"신의주", "Sinŭiju"},
    {"앉아", "Anja"},
    {"값이", "Kapsi"},
    {"없는", "Ŏmnŭn"},
};

TEST_F(KoreanRomanization, McCuneReischauer) {
  Expect(203, 391, kMcCune, sizeof kMcCune / sizeof kMcCune[0]);
  Expect(1, 391, kMcCune, sizeof kMcCune / sizeof kMcCune[0]); // BGN by default
}

TEST_F(KoreanRomanization, McCuneReischauerWithoutDiacritics) {
  const Case cases[] = {
      {"을지로", "Ulchiro"}, {"평양", "P'yongyang"}, {"한국", "Han'guk"},
      {"결혼", "Kyorhon"},   {"없는", "Omnun"},      {"학여울", "Hangnyoul"},
  };
  Expect(101, 391, cases, sizeof cases / sizeof cases[0]);
}

} // namespace
