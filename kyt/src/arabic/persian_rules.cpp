// The Persian rule list of the forward engine: at each unit the first rule
// whose pattern matches is taken. A pattern that begins with U+E000 matches
// only before the first match of the text (the word-initial forms), one that
// ends with U+E001 only at the end of the text.
#include <string_view>

#include "arabic/arabic_letters.h"
#include "arabic/forward_transliteration.h"
#include "arabic/letter_output.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr char16_t kTextStart = u'\uE000', kTextEnd = u'\uE001';

struct PersianRule {
  std::u16string_view output;
  std::u16string_view pattern;
};

// In order; later rules with the same pattern are never reached, and are
// kept so that the list stays the one the scheme was written as.
constexpr PersianRule PersianRules[] = {
    {u"AA", u"\u0622"},
    {u"aa", u"\uE000\u0622"},
    {u"ae", u"\u0649"},
    {u"^", u"\u0670"},
    {u"aa", u"\u0627\u064B\uE001"},
    {u"a", u"\uE000\u0627\u064E"},
    {u"i", u"\uE000\u0627\u0650"},
    {u"A'", u"\u0623"},
    {u"I'", u"\u0625"},
    {u"A", u"\u0627"},
    {u"uu", u"\uE000\u0627\u064F\u0648"},
    {u"uu", u"\u064F\u0648"},
    {u"-e", u"\u0650\uE001"},
    {u"zh", u"\u0698"},
    {u"jh", u"\u0698"},
    {u"ii'", u"\u0650\u0626"},
    {u"ii", u"\u0650\u06CC"},
    {u"ii", u"\u0650\u064A"},
    {u"oo", u"\u064F\u0648"},
    {u"oo'", u"\u064F\u0624"},
    {u"ai", u"\u064E\u06CC"},
    {u"ai", u"\u064E\u064A"},
    {u"ei", u"\u064E\u06CC"},
    {u"ei", u"\u064E\u064A"},
    {u"a", u"\u064E"},
    {u"e", u"\u0650"},
    {u"i", u"\u0650"},
    {u"o", u"\u064F"},
    {u"u", u"\u064F"},
    {u"s-h", u"\u0633\u0652\u0647"},
    {u"c-h", u"\u0639\u0652\u0647"},
    {u"t-h", u"\u062A\u0652\u0647"},
    {u"d-h", u"\u062F\u0652\u0647"},
    {u"z-h", u"\u0632\u0652\u0647"},
    {u"j-h", u"\u062C\u0652\u0647"},
    {u"g-h", u"\u06AF\u0652\u0647"},
    {u"s-h", u"\u0633\u0647"},
    {u"c-h", u"\u0639\u0647"},
    {u"t-h", u"\u062A\u0647"},
    {u"d-h", u"\u062F\u0647"},
    {u"z-h", u"\u0632\u0647"},
    {u"j-h", u"\u062C\u0647"},
    {u"g-h", u"\u06AF\u0647"},
    {u"", u"\u0652"},
    {u"h'", u"\u06C0"},
    {u"y'", u"\u0626"},
    {u"-'", u"\u0621"},
    {u"b", u"\u0628"},
    {u"th", u"\u062B"},
    {u"t", u"\u062A"},
    {u"kh", u"\u062E"},
    {u"ch", u"\u0686"},
    {u"x", u"\u062E"},
    {u"h", u"\u0647"},
    {u"j", u"\u062C"},
    {u"H", u"\u062D"},
    {u"k", u"\u06A9"},
    {u"k", u"\u0643"},
    {u"dh", u"\u0630"},
    {u"d", u"\u062F"},
    {u"r", u"\u0631"},
    {u"z", u"\u0632"},
    {u"sh", u"\u0634"},
    {u"s", u"\u0633"},
    {u"S", u"\u0635"},
    {u"T", u"\u0637"},
    {u"Z", u"\u0638"},
    {u"D", u"\u0636"},
    {u"`", u"\u0639"},
    {u"gh", u"\u063A"},
    {u"f", u"\u0641"},
    {u"q", u"\u0642"},
    {u"l", u"\u0644"},
    {u"m", u"\u0645"},
    {u"n", u"\u0646"},
    {u"v'", u"\u0624"},
    {u"w'", u"\u0624"},
    {u"v", u"\u0648"},
    {u"w", u"\u0648"},
    {u"y", u"\u064A"},
    {u"y", u"\u06CC"},
    {u"+", u"\u200C"},
    {u"J", u"\u0698"},
    {u"g", u"\u06AF"},
    {u"p", u"\u067E"},
};
static_assert(sizeof(PersianRules) / sizeof(PersianRules[0]) == 85, "the Persian rule list");

// The number of source units the rule matches at `pos`, 0 when it does not.
size_t Match(const PersianRule& rule, const uint16_t* source, size_t pos, size_t length,
             bool matched_before) {
  std::u16string_view p = rule.pattern;
  if (!p.empty() && p.front() == kTextStart) {
    if (matched_before) return 0;
    p.remove_prefix(1);
  }
  size_t k = 0;
  for (char16_t unit : p) {
    if (unit == kTextEnd) return pos + k == length ? k : 0;
    if (pos + k >= length || source[pos + k] != unit) return 0;
    ++k;
  }
  return k;
}

} // namespace

unsigned PersianTranslate(const uint16_t* source, size_t length, uint16_t* output, int capacity) {
  LetterOutput out(output, capacity);
  const PersianRule* last = nullptr;
  bool matched_before = false;
  for (size_t pos = 0; pos < length;) {
    const uint16_t u = source[pos];
    if (u < 0x0600 || u > 0x06FF) {
      out.Put1(u == 0x200C ? '+' : u);
      ++pos;
      continue;
    }
    if (u == ar::kShadda) {
      if (last != nullptr)
        for (char16_t c : last->output) out.Put1(c);
      ++pos;
      continue;
    }
    const PersianRule* rule = nullptr;
    size_t used = 0;
    for (const auto& r : PersianRules) {
      used = Match(r, source, pos, length, matched_before);
      if (used > 0) {
        rule = &r;
        break;
      }
    }
    if (rule == nullptr) {
      out.Put1(u);
      ++pos;
      continue;
    }
    for (char16_t c : rule->output) out.Put1(c);
    pos += used;
    last = rule;
    matched_before = true;
  }
  out.Finish();
  return static_cast<unsigned>(out.Count()) + 1;
}

} // namespace internal
} // namespace kyt
} // namespace qd
