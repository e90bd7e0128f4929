// The forward (MTS) engine: its option codes, underscores, article, word
// hook and Persian rules, on engine objects of its own; and the buffer
// contract of the MTS and Persian loops.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/forward_transliteration.h"
#include "letter_engine_util.h"
#include "qd_kyt_arabic_transliterate.h"

namespace {

using arabic_test::CheckBounds;
using arabic_test::Units;
using arabic_test::Utf8;
using qd::kyt::internal::ForwardArabicTransliteration;

constexpr int kMTS = 2, kUSG1 = 3, kPersian = 4;

// Transliterates twice: a call without a buffer yields the length, then a call with one unit more
// must report the same number. A hook that reads its user data needs a plan passed here, since the
// default is null.
std::string Mts(const ForwardArabicTransliteration& engine, const std::u16string& text, int options,
                int scheme = kMTS, void* user_data = nullptr) {
  const unsigned n =
      engine.Transliterate(Units(text), text.size(), nullptr, 0, scheme, user_data, options);
  // The filler is not zero, so a missing terminator would leave stray units in the returned text.
  std::vector<uint16_t> out(n + 1, 0xFFFF);
  const unsigned again =
      engine.Transliterate(Units(text), text.size(), out.data(), static_cast<int>(out.size()),
                           scheme, user_data, options);
  EXPECT_EQ(again, n);
  // The text is measured up to the terminator and not taken from the count, because the Persian
  // scheme's count includes the terminator while the MTS count does not.
  size_t len = 0;
  while (len < out.size() && out[len] != 0) ++len;
  return Utf8(std::u16string(out.begin(), out.begin() + static_cast<long>(len)));
}

ArabicTransliterateOptions Code(int c) { return ArabicTransliterateOptions{c}; }

// The codes work in pairs on one letter each: 0 and 1 write ain as "c" or "`", 4 and 5 write khah
// as "kh" or "x", 6 and 7 write ghain as "gh" or "g". A new engine starts with "`", "kh" and "gh".
TEST(ForwardEngine, OptionCodes) {
  const std::u16string word = u"\u0639\u064E\u062E\u064E\u063A\u064E"; // ain, khah, ghain
  ForwardArabicTransliteration engine;
  EXPECT_EQ(Mts(engine, word, 0x1000), "`akhagha");
  const ArabicTransliterateOptions set[] = {Code(1), Code(5), Code(7)};
  // Options stay with the object until another code replaces them, which is why the opposite codes
  // follow below.
  EXPECT_TRUE(engine.SetOptions(3, set));
  EXPECT_EQ(Mts(engine, word, 0x1000), "`axaga");
  const ArabicTransliterateOptions back[] = {Code(0), Code(4), Code(6)};
  EXPECT_TRUE(engine.SetOptions(3, back));
  EXPECT_EQ(Mts(engine, word, 0x1000), "cakhagha");

  ForwardArabicTransliteration fresh;
  const ArabicTransliterateOptions stop[] = {Code(0), Code(9), Code(5)};
  // Codes are applied in list order, and a refused one ends the call with false without undoing
  // those before it. A caller that sees false may therefore have a partly changed engine.
  EXPECT_FALSE(fresh.SetOptions(3, stop));
  EXPECT_EQ(Mts(fresh, word, 0x1000), "cakhagha") << "0 applied, 5 not reached";
  // 1, 9, 5: ain back to "`", then the refused 9; khah stays "kh".
  const ArabicTransliterateOptions list[] = {Code(1), Code(9), Code(5)};
  EXPECT_FALSE(fresh.SetOptions(3, list));
  EXPECT_EQ(Mts(fresh, word, 0x1000), "`akhagha");
  const ArabicTransliterateOptions negative[] = {Code(-1)};
  EXPECT_FALSE(fresh.SetOptions(1, negative));
  // A null list is accepted when the count is 0 and refused when the count promises entries.
  EXPECT_TRUE(fresh.SetOptions(0, nullptr));
  EXPECT_FALSE(fresh.SetOptions(2, nullptr));

  // The vocalised flag decides damma, waw, alef.
  const std::u16string katabu = u"\u0643\u064E\u062A\u064E\u0628\u064F\u0648\u0627";
  // Only the waw differs between the two settings: "v" by default and "w" once code 2 is set.
  EXPECT_EQ(Mts(fresh, katabu, 0x1000), "katabuv");
  const ArabicTransliterateOptions vocalised[] = {Code(2)};
  EXPECT_TRUE(fresh.SetOptions(1, vocalised));
  EXPECT_EQ(Mts(fresh, katabu, 0x1000), "katabuw");
}

TEST(ForwardEngine, Underscores) {
  ForwardArabicTransliteration engine;
  const std::u16string ktb = u"\u0643\u062A\u0628";
  // The same three letters without vowels show each setting: 0 puts an underscore after every
  // letter, 0x800 drops the last one, and 0x80 removes them all.
  EXPECT_EQ(Mts(engine, ktb, 0), "k_t_b_");
  EXPECT_EQ(Mts(engine, ktb, 0x80), "ktb");
  EXPECT_EQ(Mts(engine, ktb, 0x800), "k_t_b");
  EXPECT_EQ(Mts(engine, ktb, 0x1000), "ktb");
  // With 0x1000 only where two letters would read as one.
  const struct {
    std::u16string text;
    const char* mts;
  } digraphs[] = {
      {u"\u062A\u0647", "t_h"},       {u"\u062F\u0647", "d_h"},         {u"\u0633\u0647", "s_h"},
      {u"\u063A\u0647", "gh_h"},      {u"\u0643\u0647", "k_h"},         {u"\u0645\u0645", "m_m"},
      {u"\u0628\u0647", "bh"},        {u"\u0632\u0647", "zh"},          {u"\u0634\u0647", "shh"},
      {u"\u0633\u0652\u0647", "s-h"}, {u"\u0628\u0628\u0628", "b_b_b"},
  };
  // Teh and heh give "t_h" because "th" would read as a single letter. Zain and heh need no mark,
  // as jeh is "J" in this scheme and not "zh". A written sukun separates with a hyphen instead.
  for (const auto& d : digraphs) EXPECT_EQ(Mts(engine, d.text, 0x1000), d.mts) << d.mts;
  EXPECT_EQ(Mts(engine, u"\u062A\u0647", 0x1080), "th") << "0x80 removes them all";
}

// Bit 0x400 turns assimilation off, so the same word is "sh-shams" with 0x1000 and "l-shams" with
// 0x1400. Assimilation does not depend on a written shadda, and a shadda after the article does
// not double the letter. The article's alef is written only when it carries a fatha.
TEST(ForwardEngine, Article) {
  ForwardArabicTransliteration engine;
  const struct {
    std::u16string text;
    int options;
    const char* mts;
  } cases[] = {
      {u"\u0627\u0644\u0634\u0651\u064E\u0645\u0652\u0633", 0x1000, "sh-shams"},
      {u"\u0627\u0644\u0634\u0651\u064E\u0645\u0652\u0633", 0x1400, "l-shams"},
      {u"\u0627\u0644\u0634\u0645\u0633", 0x1000, "sh-shms"},
      {u"\u0627\u0644\u0634\u0645\u0633", 0x1400, "l-shms"},
      {u"\u0627\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628", 0x1000, "l-kitaab"},
      {u"\u0627\u064E\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628", 0x1000, "al-kitaab"},
      {u"\u0627\u0644\u0652\u0642\u064E\u0645\u064E\u0631", 0x1400, "l-qamar"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mts(engine, c.text, c.options), c.mts) << c.mts;
}

// Teh marbuta is "ä" at the end of a word and gains a "t" before a case ending, as in
// "madiinätu-n". The alef that follows a fathatan adds nothing: "kitaaba-n" has no second long
// vowel at its end.
TEST(ForwardEngine, LettersAndVowels) {
  ForwardArabicTransliteration engine;
  const struct {
    std::u16string text;
    const char* mts;
  } cases[] = {
      {u"\u0623\u064E\u062D\u0652\u0645\u064E\u062F", "aHmad"},
      {u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", "muHammad"},
      {u"\u0645\u064E\u062F\u0650\u064A\u0646\u064E\u0629", "madiinä"},
      {u"\u0645\u064E\u062F\u0650\u064A\u0646\u064E\u0629\u064C", "madiinätu-n"},
      {u"\u0646\u064F\u0648\u0631", "nuur"},
      {u"\u0635\u064E\u0628\u064E\u0627\u062D", "SabaaH"},
      {u"\u0643\u0650\u062A\u064E\u0627\u0628\u064B\u0627", "kitaaba-n"},
      {u"\u0633\u064E\u0623\u064E\u0644\u064E", "sa'ala"},
      {u"\u0633\u064E\u0627\u0644\u064E", "saala"},
      {u"\u067E\u0686\u0698\u06A4\u06AF", "pCJvG"},
      // Proclitics: the elided lam, li-al, law, a wasla after wa-.
      {u"\u0648\u064E\u0644\u0650\u0644\u0634\u0651\u064E\u0645\u0652\u0633\u0650",
       "wa li sh-shamsi"},
      {u"\u0644\u0650\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628\u0650", "li l-kitaabi"},
      {u"\u0648\u064E\u0644\u064E\u0648\u0652", "wa law"},
      {u"\u0648\u064E\u0671\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628", "wa l-kitaab"},
      // A hamza on the seat the rules choose is "'"; on another seat its letter.
      {u"\u0645\u064E\u0633\u0652\u0624\u064F\u0648\u0644", "mas'uul"},
      {u"\u0645\u064E\u0633\u0652\u0626\u064F\u0648\u0644", "masYuul"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mts(engine, c.text, 0x1000), c.mts) << c.mts;
}

// The Persian count includes the terminator, so an empty source gives 1 there and 0 in the other
// two schemes. In each case one zero is written and the next unit stays untouched.
TEST(ForwardEngine, EmptySource) {
  ForwardArabicTransliteration engine;
  for (int scheme : {kMTS, kUSG1, kPersian}) {
    uint16_t out[3] = {7, 7, 7};
    const unsigned n = engine.Transliterate(Units(u""), 0, out, 3, scheme, nullptr, 0);
    EXPECT_EQ(n, scheme == kPersian ? 1u : 0u) << scheme;
    EXPECT_EQ(out[0], 0) << scheme;
    EXPECT_EQ(out[1], 7) << scheme;
    // A null source counts as empty even though the length claims five units.
    EXPECT_EQ(engine.Transliterate(nullptr, 5, out, 3, scheme, nullptr, 0),
              scheme == kPersian ? 1u : 0u);
  }
}

TEST(ForwardEngine, PersianRules) {
  ForwardArabicTransliteration engine;
  // Alef with fatha opens the text as "a"; later it is alef "A" and fatha.
  EXPECT_EQ(Mts(engine, u"\u0627\u064E\u0628 \u0627\u064E\u0628", 0, kPersian), "ab Aab");
  // A leading space does not end the opening position: the alef with fatha is still "a" here,
  // while after a first word it becomes "Aa".
  EXPECT_EQ(Mts(engine, u" \u0627\u064E\u0628", 0, kPersian), " ab");
  // A final kasra is the ezafe "-e"; a shadda repeats the rule before it.
  EXPECT_EQ(Mts(engine, u"\u06A9\u062A\u0627\u0628\u0650", 0, kPersian), "ktAb-e");
  EXPECT_EQ(Mts(engine, u"\u0628\u0651\u0647", 0, kPersian), "bbh");
  // The hyphen keeps seen and heh apart, so that the pair is not read as "sh".
  EXPECT_EQ(Mts(engine, u"\u0633\u0647\u0631\u0627\u0628", 0, kPersian), "s-hrAb");
  EXPECT_EQ(Mts(engine, u"\u0645\u200C\u0645", 0, kPersian), "m+m");
  EXPECT_EQ(Mts(engine, u"\u0698\u067E\u06AF", 0, kPersian), "zhpg");
}

TEST(ForwardEngine, UsgOneWritesTheMtsOutput) {
  ForwardArabicTransliteration engine;
  for (const auto& w : arabic_test::PatternWords(3, 200))
    EXPECT_EQ(Mts(engine, w, 0x1000, kUSG1), Mts(engine, w, 0x1000, kMTS));
}

TEST(ForwardEngineBounds, MtsAndPersianLoops) {
  std::vector<std::u16string> texts = arabic_test::HunspellWords(211);
  for (auto& w : arabic_test::PatternWords(37, 800)) texts.push_back(w);
  for (unsigned seed = 0; seed < 200; ++seed)
    texts.push_back(arabic_test::RandomArabicText(seed, 1 + seed % 50));
  ForwardArabicTransliteration engine;
  for (const auto& t : texts) {
    // The option sets combine bits that other tests use singly: 0x2880 contains both underscore
    // bits, 0x80 and 0x800, and 0x10400 joins the bit that bypasses the hook with the one that
    // stops assimilation.
    for (int options : {0, 0x1000, 0x2880, 0x10400}) {
      const std::string fault = CheckBounds([&](uint16_t* out, int capacity) -> long {
        return engine.Transliterate(Units(t), t.size(), out, capacity, kMTS, nullptr, options);
      });
      // An assertion ends the test at the first fault, which keeps one broken loop from reporting
      // thousands of texts.
      ASSERT_EQ(fault, "") << Utf8(t) << " options " << options;
    }
    // The Persian loop counts its terminator in the return value, unlike the MTS loop, and its
    // call passes an extra 1 that the MTS call leaves out.
    const std::string fault = CheckBounds(
        [&](uint16_t* out, int capacity) -> long {
          return engine.Transliterate(Units(t), t.size(), out, capacity, kPersian, nullptr, 0);
        },
        1);
    ASSERT_EQ(fault, "") << Utf8(t) << " Persian";
  }
}

// Word hooks. The user data carries what the hook should do.
struct HookPlan {
  std::u16string match;  // the word the hook answers for (empty: every word)
  std::u16string answer; // what it writes
  int consumed = 0;      // what it reports
  int written = -1;      // what it reports (-1: the answer's length)
  int calls = 0;
};

// Plays back the plan in the user data, which must not be null. The call is counted before any
// decline, so a test can tell a hook that declined from one that was not consulted. Returning 0
// leaves the output parameters unset.
int PlannedHook(const uint16_t* word, int length, uint16_t* output, int capacity, int* consumed,
                int* written, void* user_data) {
  auto* plan = static_cast<HookPlan*>(user_data);
  ++plan->calls;
  if (plan->answer.empty()) return 0;
  const std::u16string given(word, word + length);
  // The match is a prefix test: a plan for one word also answers when more text follows that word
  // in what the hook is given.
  if (!plan->match.empty() && given.compare(0, plan->match.size(), plan->match) != 0) return 0;
  // Only the copy is limited to the capacity. The reported numbers come from the plan as they are,
  // so a test can make the hook claim too much.
  const size_t n = std::min(plan->answer.size(), static_cast<size_t>(capacity));
  std::copy(plan->answer.begin(), plan->answer.begin() + static_cast<long>(n), output);
  *consumed = plan->consumed;
  *written = plan->written < 0 ? static_cast<int>(n) : plan->written;
  return 1;
}

TEST(ForwardEngineHook, DecliningHookChangesNothing) {
  ForwardArabicTransliteration plain, hooked;
  hooked.SetWordHook(PlannedHook);
  // A default plan has an empty answer, so the hook declines every time it is asked.
  HookPlan decline;
  std::vector<std::u16string> texts = arabic_test::PatternWords(11, 300);
  texts.push_back(
      u"\u0648\u064E\u0627\u0644\u0652\u0643\u064E\u0644\u0652\u0628 "
      u"\u0628\u0650\u0627\u0644\u0652\u0628\u064E\u064A\u0652\u062A");
  for (const auto& t : texts)
    for (int options : {0, 0x1000})
      EXPECT_EQ(Mts(hooked, t, options, kMTS, &decline), Mts(plain, t, options)) << Utf8(t);
  // Without this check the comparisons above would also pass if the engine ignored the hook
  // altogether.
  EXPECT_GT(decline.calls, 0);
  // Hooks that answer with nothing usable decline too.
  HookPlan zero{u"", u"\u0628", 0, -1, 0};
  // Any negative planned length makes the hook report the real one, here 1, so it is the consumed
  // count of -3 that makes this answer unusable.
  HookPlan negative{u"", u"\u0628", -3, -3, 0};
  for (HookPlan* plan : {&zero, &negative})
    for (const auto& t : texts)
      EXPECT_EQ(Mts(hooked, t, 0x1000, kMTS, plan), Mts(plain, t, 0x1000));
}

TEST(ForwardEngineHook, VocalisedSpellingIsTransliterated) {
  ForwardArabicTransliteration hooked;
  // The setter returns the hook that was in place before: null the first time, then the hook
  // itself.
  EXPECT_EQ(hooked.SetWordHook(PlannedHook), nullptr);
  EXPECT_EQ(hooked.SetWordHook(PlannedHook), &PlannedHook);
  const std::u16string muhammad = u"\u0645\u062D\u0645\u062F";
  // The plan consumes 4, the length of the bare spelling, and not the eight units of the vocalised
  // answer. The engine then continues with the space and the second word, which gives " `ly".
  HookPlan plan{muhammad, u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", 4, -1, 0};
  EXPECT_EQ(Mts(hooked, muhammad + u" \u0639\u0644\u064A", 0x1000, kMTS, &plan), "muHammad `ly");
  // With option 0 the hook's result loses its final underscore only.
  EXPECT_EQ(Mts(hooked, muhammad, 0, kMTS, &plan), "muHammad");
  // 0x10000: the hook is not consulted.
  plan.calls = 0;
  EXPECT_EQ(Mts(hooked, muhammad, 0x11000, kMTS, &plan), "mHmd");
  EXPECT_EQ(plan.calls, 0);
  // After the article the rest of the word is offered to the hook.
  HookPlan after_article{muhammad, u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", 4, -1, 0};
  // The engine writes "l-" itself and the hook answers for the four letters that remain.
  EXPECT_EQ(Mts(hooked, u"\u0627\u0644\u0652" + muhammad, 0x1000, kMTS, &after_article),
            "l-muHammad");
}

TEST(ForwardEngineHook, OverReportingHookIsClamped) {
  // The hook claims more units than the word it was given and more output
  // than its 64-unit buffer; the sanitizer build checks that nothing is read
  // or written beyond either.
  ForwardArabicTransliteration hooked;
  hooked.SetWordHook(PlannedHook);
  HookPlan plan{u"", u"\u0628\u064E", 100000, 100000, 0};
  // The text is seven units in two words. The claim of 100000 is cut to those seven, so the second
  // word vanishes and only the answer "ba" remains.
  const std::u16string text = u"\u0643\u062A\u0628 \u0643\u062A\u0628";
  EXPECT_EQ(Mts(hooked, text, 0x1000, kMTS, &plan), "ba")
      << "the whole text that was given is consumed, the answer ends at its terminator";
  // A text longer than the 63 units offered: only those can be consumed.
  std::u16string long_text;
  // This makes 120 units. Since at most 63 can go to one answer, later words must still reach the
  // output, and finding "kt" there proves it.
  for (int i = 0; i < 40; ++i) long_text += u"\u0643\u062A ";
  const std::string out = Mts(hooked, long_text, 0x1000, kMTS, &plan);
  EXPECT_EQ(out.substr(0, 2), "ba");
  EXPECT_NE(out.find("kt"), std::string::npos) << out;
  // The buffer checks are repeated with the greedy hook installed, because its false numbers must
  // not lead to writes beyond the caller's capacity.
  const std::string fault = CheckBounds([&](uint16_t* o, int capacity) -> long {
    return hooked.Transliterate(Units(long_text), long_text.size(), o, capacity, kMTS, &plan,
                                0x1000);
  });
  EXPECT_EQ(fault, "");
}

// The plain functions work on the process-wide engine; each change is undone.
TEST(ForwardEnginePlainFunctions, ProcessWideEngine) {
  const std::u16string word = u"\u062E\u064E\u0627\u0644\u0650\u062F"; // khaalid
  // This helper passes null user data, and the planned hook would dereference it, so it may run
  // only while no hook is installed. The count can exceed the buffer, hence the limit of 63 units
  // when the text is read back.
  auto plain = [&](int options) {
    uint16_t out[64];
    const unsigned n = ArabicTransliterate(Units(word), out, 64, kMTS, nullptr, options);
    return Utf8(std::u16string(out, out + std::min(n, 63u)));
  };
  ForwardArabicTransliteration reference;
  EXPECT_EQ(plain(0x1000), Mts(reference, word, 0x1000));
  EXPECT_EQ(plain(0x1000), "khaalid");
  const ArabicTransliterateOptions x[] = {Code(5)};
  // Despite its name, this function changes what the forward ArabicTransliterate writes: khah
  // turns from "kh" into "x".
  EXPECT_TRUE(ArabicReverseTransliterateSetOptions(1, x));
  EXPECT_EQ(plain(0x1000), "xaalid");
  const ArabicTransliterateOptions kh[] = {Code(4), Code(8)};
  EXPECT_FALSE(ArabicReverseTransliterateSetOptions(2, kh));
  EXPECT_EQ(plain(0x1000), "khaalid") << "code 4 applied before the refused 8";

  // The word has six units, vowel marks included, so the answer replaces all of it and "zayd"
  // stands alone.
  HookPlan plan{u"", u"\u0632\u064E\u064A\u0652\u062F", 6, -1, 0};
  EXPECT_EQ(SetArabicTransliterateWordHook(PlannedHook), nullptr);
  uint16_t out[64];
  unsigned n = ArabicTransliterate(Units(word), out, 64, kMTS, &plan, 0x1000);
  EXPECT_EQ(Utf8(std::u16string(out, out + std::min(n, 63u))), "zayd");
  // The hook has to be removed before the helper runs again, and the setter hands back the one it
  // removes.
  EXPECT_EQ(SetArabicTransliterateWordHook(nullptr), &PlannedHook);
  EXPECT_EQ(plain(0x1000), "khaalid");

  out[0] = 7;
  EXPECT_EQ(ArabicTransliterate(nullptr, out, 64, kMTS, nullptr, 0), 0u);
  EXPECT_EQ(out[0], 0);
  // The plain function treats a null source as the engine object does: one terminator, counted
  // only by the Persian scheme.
  EXPECT_EQ(ArabicTransliterate(nullptr, out, 64, kPersian, nullptr, 0), 1u);
}

TEST(ForwardEngineThreads, ObjectsAndTheProcessWideEngine) {
  const auto words = arabic_test::PatternWords(19, 300);
  auto run_all = [&](const ForwardArabicTransliteration& engine) {
    std::vector<std::string> results;
    for (const auto& w : words) {
      results.push_back(Mts(engine, w, 0x1000));
      results.push_back(Mts(engine, w, 0, kPersian));
    }
    return results;
  };
  auto run_global = [&] {
    std::vector<std::string> results;
    for (const auto& w : words) {
      uint16_t out[512];
      const unsigned n = ArabicTransliterate(Units(w), out, 512, kMTS, nullptr, 0x1000);
      results.push_back(Utf8(std::u16string(out, out + std::min(n, 511u))));
    }
    return results;
  };
  ForwardArabicTransliteration reference;
  // The reference results are computed before any thread starts, so they cannot be affected by
  // concurrent calls.
  const auto expected = run_all(reference);
  const auto expected_global = run_global();
  // Both outer vectors get their full size in advance. Each thread then assigns to its own
  // element, and no growth can move the elements under another thread.
  std::vector<std::vector<std::string>> got(6), got_global(6);
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&, i] {
      // Six threads work on private engines while six others share the process-wide one. No thread
      // sets options or hooks, so this covers concurrent conversions and not concurrent changes of
      // settings.
      ForwardArabicTransliteration own;
      got[i] = run_all(own);
    });
    threads.emplace_back([&, i] { got_global[i] = run_global(); });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(got[i], expected);
    EXPECT_EQ(got_global[i], expected_global);
  }
}

} // namespace
