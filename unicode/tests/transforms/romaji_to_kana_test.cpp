// Romaji to hiragana and katakana: the syllables of the grammar in both
// scripts, syllables left incomplete, case, characters outside ASCII and
// rejected ones, state across source windows, and the pending letters of
// j followed by a long run of y.
#include <gtest/gtest.h>

#include "transforms/japanese_fixtures.h"
#include "romaji_to_kana_transforms.h"

using namespace japanese_fixtures;

namespace {

const CharacterTest* const kAll = nullptr;

struct Case {
  const char* romaji;
  const char* hiragana;
  const char* katakana;
};

const Case kCases[] = {
    {"konnichiwa", "こんにちわ", "コンニチワ"},
    {"shimbun", "しんぶん", "シンブン"},
    {"kampai", "かんぱい", "カンパイ"},
    {"gakkou", "がっこう", "ガッコウ"},
    {"tookyoo", "とおきょお", "トーキョー"},
    {"kaa", "かあ", "カー"},
    {"oo", "おお", "オー"},
    {"aaa", "あああ", "アーア"},
    {"kyakyukyo", "きゃきゅきょ", "キャキュキョ"},
    {"ryo nyu", "りょ にゅ", "リョ ニュ"},
    {"shi si syi", "し し し", "シ シ シ"},
    {"sha sya shu syu sho syo", "しゃ しゃ しゅ しゅ しょ しょ", "シャ シャ シュ シュ ショ ショ"},
    {"she sye", "she sye", "she sye"},
    {"zazizuzezo zyi zya", "ざじずぜぞ じ じゃ", "ザジズゼゾ ジ ジャ"},
    {"ji ja ju jo jya jyyo je", "じ じゃ じゅ じょ じゃ じょ je", "ジ ジャ ジュ ジョ ジャ ジョ je"},
    {"tatituteto tsu tzu tyi tya", "たちつてと つ つ ち ちゃ", "タチツテト ツ ツ チ チャ"},
    {"chi cha chu cho c che", "ち ちゃ ちゅ ちょ c che", "チ チャ チュ チョ c che"},
    {"dadidudedo dzi dzu", "だぢづでど ぢ づ", "ダヂヅデド ヂ ヅ"},
    {"nn nna nya n'a", "んん んな にゃ ん'あ", "ンン ンナ ニャ ン'ア"},
    {"mpa mba mma mi mya ma", "んぱ んば んま み みゃ ま", "ンパ ンバ ンマ ミ ミャ マ"},
    {"mka", "mか", "mカ"},
    {"yayuyo yi ye", "やゆよ yi ye", "ヤユヨ yi ye"},
    {"wawiwewo wu", "わゐゑを wu", "ワヰヱヲ wu"},
    {"fa fi fu fe fo fya", "は ひ ふ へ ほ ひゃ", "ファ フィ フ フェ フォ フャ"},
    {"va vi vu ve vo vyo", "va vi ゔ ve vo vyお", "ヴァ ヴィ ヴ ヴェ ヴォ ヴョ"},
    {"xa xi xu xe xo", "ぁ ぃ ぅ ぇ ぉ", "ァ ィ ゥ ェ ォ"},
    {"xi.", "ぃ.", "ィ."},
    {"kka ssha cchi ttsu", "っか っしゃ っち っつ", "ッカ ッシャ ッチ ッツ"},
    {"ffa", "っは", "ッファ"},
    {"kyi tcha", "kyi tcは", "kyi tcハ"},
    {"KA Kya", "か きゃ", "カ キャ"},
    {"k!", "k!", "k!"},
    {"kaé", "かé", "カé"},
    {"kan", "かん", "カン"},
    {"kat", "かt", "カt"},
    {"lq", "lq", "lq"},
    {"", "", ""},
};

} // namespace

TEST(RomajiToKana, HiraganaAndKatakana) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Apply<RomajiToHiraganaTransform>(c.romaji, kAll), c.hiragana) << c.romaji;
    EXPECT_EQ(Apply<RomajiToKatakanaTransform>(c.romaji, kAll), c.katakana) << c.romaji;
  }
}

TEST(RomajiToKana, SyllablesSplitAcrossWindows) {
  for (const Case& c : kCases) {
    const Text in = Decode(c.romaji);
    EXPECT_EQ(Encode(RunText<RomajiToHiraganaTransform>(in, true, kAll)), c.hiragana) << c.romaji;
    EXPECT_EQ(Encode(RunText<RomajiToKatakanaTransform>(in, true, kAll)), c.katakana) << c.romaji;
  }
  // Several output windows, each ending somewhere inside a syllable.
  for (int pad = 0; pad < 3; ++pad) {
    std::string in(pad, '.'), expected(pad, '.');
    for (int i = 0; i < 500; ++i) {
      in += "cchanka";
      expected += "ッチャンカ";
    }
    EXPECT_TRUE(Apply<RomajiToKatakanaTransform>(in, kAll) == expected) << pad;
  }
}

// A rejected character is written as it is and breaks the syllable.
TEST(RomajiToKana, RejectedCharacters) {
  const AllBut noK('k');
  EXPECT_EQ(Apply<RomajiToHiraganaTransform>("ka", &noK), "kあ");
  EXPECT_EQ(Apply<RomajiToHiraganaTransform>("kkya", &noK), "kkや");
  const AllBut noA('a');
  EXPECT_EQ(Apply<RomajiToKatakanaTransform>("ka", &noA), "ka");
  EXPECT_EQ(Apply<RomajiToKatakanaTransform>("na", &noA), "ンa");
}

// j loops on y and keeps every y pending; a run longer than the pending
// room is written out unchanged and parsing starts afresh.
TEST(RomajiToKana, LongRunsOfPendingLetters) {
  EXPECT_EQ(Apply<RomajiToHiraganaTransform>("jyyyyyyyo", kAll), "じょ"); // 8 letters pending
  EXPECT_EQ(Apply<RomajiToHiraganaTransform>("jyyyyyyy", kAll), "jyyyyyyy");
  EXPECT_EQ(Apply<RomajiToHiraganaTransform>("jyyyyyyyya", kAll), "jyyyyyyyyあ");
  EXPECT_EQ(Apply<RomajiToHiraganaTransform>("jyyyyyyyyya", kAll), "jyyyyyyyyや");
  const std::string run = "j" + std::string(5000, 'y') + "a";
  const std::string out = Apply<RomajiToKatakanaTransform>(run, kAll);
  EXPECT_TRUE(out.substr(0, 4000) == run.substr(0, 4000));
  EXPECT_EQ(Decode(out).size(), run.size());
}

TEST(RomajiToKana, SixteenBitSources) {
  const std::vector<unsigned short> units = {'s', 'h', 0xD842, 0xDFB7, 'k', 'y', 'o'};
  StringChar16Source source(units.data(), units.data() + units.size());
  RomajiToKatakanaTransform kana(source, nullptr);
  EXPECT_EQ(Encode(Drain(kana)), "sh\U00020BB7キョ");
}
