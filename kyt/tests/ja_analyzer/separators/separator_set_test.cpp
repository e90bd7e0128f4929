// The separator set is process-wide and filled once by the first
// coordinator: this program checks it before and after, in a process of its
// own so that nothing else has filled it first.
#include "qd_japanese_language_support.h"
#include "qd_yzt_coordinator.h"
#include "qd_yzt_option_set.h"

#include <gtest/gtest.h>

namespace {

using JLS = QD_JapaneseLanguageSupport;

TEST(JapaneseSeparatorSet, EmptyUntilFilledThenTheEleven) {
  for (uint32_t u = 0; u < 65536; ++u) {
    ASSERT_FALSE(JLS::IsSeparator(static_cast<unsigned short>(u))) << std::hex << u;
  }
  // The first coordinator fills it, also an invalid one (no dictionaries).
  QD_YZT_OptionSet set;
  QD_YZT_Coordinator first(set);
  EXPECT_FALSE(first.IsValid());
  const unsigned char* filter = JLS::m_yxr_Separators.GetInputFilter();
  ASSERT_NE(filter, nullptr);
  QD_YZT_Coordinator second(set);
  EXPECT_EQ(JLS::m_yxr_Separators.GetInputFilter(), filter);
  JLS::FillSeparators();
  unsigned n = 0;
  const unsigned short* all = JLS::GetAllSeparators(&n);
  unsigned members = 0;
  for (uint32_t u = 0; u < 65536; ++u) members += JLS::IsSeparator(static_cast<unsigned short>(u));
  EXPECT_EQ(members, 11u);
  for (unsigned i = 0; i < n; ++i) EXPECT_TRUE(JLS::IsSeparator(all[i]));
}

} // namespace
