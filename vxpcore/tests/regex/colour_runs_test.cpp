// Part of a block moves into a subcolour a run at a time (one copy of a
// shared block, then the entries). It must leave exactly the map the
// character-at-a-time form leaves, and so the same program: each pattern is
// compiled with runs on and off and the two programs, the hash of the whole
// map included, are compared through their full text rendering.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qd_regex.h"
#include "regex/colormap.h"
#include "regex/program_text.h"

namespace {

std::string compiled(const std::u16string& pattern, int flags, bool runs) {
  qd::vxpcore::internal::set_colour_runs_allowed(runs);
  std::string out = regex_test::compiled_text(pattern, flags);
  qd::vxpcore::internal::set_colour_runs_allowed(true);
  return out;
}

void ExpectSameProgram(const std::u16string& pattern, int flags) {
  const std::string runs = compiled(pattern, flags, true);
  const std::string each = compiled(pattern, flags, false);
  EXPECT_EQ(runs, each) << "pattern of " << pattern.size() << " units, flags " << flags;
}

// The name patterns of the translators and the classes whose ranges split
// blocks in every way: partial heads and tails, ranges inside one block,
// overlapping ranges, case-folded classes and the Unicode word class.
TEST(ColourRuns, NamePatternsAndClassesCompileToTheSameProgram) {
  const std::u16string patterns[] = {
      u"(?i)^(abd|abu|al|el|ul|bin|ibn|ben|bint)[-\\s]?(\\w+)$",
      u"\\m(al|el)[- ](\\w+)",
      u"(\\w+)(ov|ova|ev|eva)\\M",
      u"[A-Za-z]+",
      u"(?i)[a-z\u00E0-\u00FF]+",
      u"^[\u0621-\u063a\u0641-\u064a\u064b-\u0652]+$",
      u"[\u0600-\u06ff\u0750-\u077f\ufb50-\ufdff\ufe70-\ufeff]+(\\s[\u0600-\u06ff]+)*",
      u"^[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]{1,4}$",
      u"^[[:Han:]]+$",
      u"[\u0410-\u042F\u0401][\u0430-\u044F\u0451]+",
      u"[\u00FE-\u0102][\u00F0-\u0110][\u0100-\u01FF][\u0101-\u0101]",
      u"[^\\w\\s]+|[[:alpha:]][[:digit:]]",
  };
  for (const std::u16string& p : patterns) {
    ExpectSameProgram(p, REG_ARE);
    ExpectSameProgram(p, REG_ARE | REG_ICASE);
  }
}

// Random bracket expressions: ranges around a few centres so that they
// overlap and cut blocks anywhere, single characters among them, some
// negated, several atoms a pattern.
TEST(ColourRuns, RandomClassesCompileToTheSameProgram) {
  std::mt19937 rng(72);
  auto pick = [&](unsigned lo, unsigned hi) {
    return std::uniform_int_distribution<unsigned>(lo, hi)(rng);
  };
  const unsigned centres[] = {0x0041, 0x00F0, 0x0400, 0x0600, 0x4E00, 0xAC00, 0xFF00};
  for (int round = 0; round < 300; ++round) {
    std::u16string pattern;
    for (unsigned atoms = pick(1, 4); atoms > 0; --atoms) {
      pattern += pick(0, 5) == 0 ? u"[^" : u"[";
      for (unsigned k = pick(1, 4); k > 0; --k) {
        const unsigned first = centres[pick(0, 6)] + pick(0, 400);
        const unsigned length = pick(0, 8) == 0 ? pick(0, 0x1800) : pick(0, 300);
        const unsigned last = std::min(0xFFFDu, first + length);
        pattern += static_cast<char16_t>(first);
        if (pick(0, 3) != 0) {
          pattern += u'-';
          pattern += static_cast<char16_t>(last);
        }
      }
      pattern += u']';
      if (pick(0, 2) == 0) pattern += u'+';
    }
    ExpectSameProgram(pattern, REG_ARE);
    if (round % 4 == 0) ExpectSameProgram(pattern, REG_ARE | REG_ICASE);
    if (HasFailure()) break;
  }
}

} // namespace
