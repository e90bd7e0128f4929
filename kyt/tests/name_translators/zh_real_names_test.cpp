// Real names: full names built from the surnames and given names of
// python3-fake-factory's zh_CN and zh_TW lists, written without a space,
// must split back into that surname and given name. The rate is printed
// per list, with compound surnames and two-character given names apart.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "faker_names.h"
#include "zh_translator_fixtures.h"

namespace {

using zhtest::U16;
using zhtest::Utf8;

class ZhRealNames : public zhtest::ZhRoot {};

struct Tally {
  size_t right = 0, total = 0;
  void add(bool ok) {
    right += ok ? 1 : 0;
    ++total;
  }
  double rate() const { return total ? static_cast<double>(right) / total : 1.0; }
};

TEST_F(ZhRealNames, SplitIntoTheSurnameAndGivenNameTheyWereBuiltFrom) {
  auto translator = Native();
  ASSERT_NE(translator, nullptr);
  // The input's own characters come back, so that the traditional names of
  // zh_TW compare with their parts.
  translator->SetOptions(391 & ~0x4u);
  Tally all;
  for (const char* locale : {"zh_CN", "zh_TW"}) {
    const qdtest::FakerNameLists lists = qdtest::FakerPersonNameLists(locale);
    ASSERT_FALSE(lists.lastNames.empty());
    ASSERT_FALSE(lists.firstNames.empty());
    Tally list, compound, twoCharacter;
    std::string misses;
    const size_t count = 2000;
    for (size_t i = 0; i < count; ++i) {
      const std::u16string& surname = lists.lastNames[i % lists.lastNames.size()];
      const std::u16string& given = lists.firstNames[(i * 7919) % lists.firstNames.size()];
      const auto names = zhtest::TranslatedNames(*translator, U16(surname + given), 0, 6);
      const bool ok = !names.empty() && names.front() == Utf8(surname) + " " + Utf8(given);
      list.add(ok);
      all.add(ok);
      if (surname.size() > 1) compound.add(ok);
      if (given.size() == 2) twoCharacter.add(ok);
      if (!ok && misses.size() < 400) {
        misses += " " + Utf8(surname + given) + "->" + (names.empty() ? "" : names.front());
      }
    }
    std::printf(
        "%s: %zu of %zu split right (%.3f); compound surnames %zu of %zu; "
        "two-character given names %zu of %zu\n",
        locale, list.right, list.total, list.rate(), compound.right, compound.total,
        twoCharacter.right, twoCharacter.total);
    if (!misses.empty()) std::printf("  misses:%s\n", misses.c_str());
  }
  EXPECT_GE(all.rate(), 0.95);
}

} // namespace
