/*
 * Checks the exact stderr text of failed assertions, with or without a queued forgive, and that
 * the custom handler pointer is kept.
 */
#include "qd_assert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ForgivingAssert, ReportsEveryFailureAndPassesSilently) {
  testing::internal::CaptureStderr();
  QD_ForgivingAssert(true, "quiet.cpp:1");
  QD_ForgivingAssert(false, "here.cpp:10");
  QD_ForgivingAssert_QueueForgives();
  // The location must be printed as data: taken as a format string, %s would read an argument that
  // nobody passed.
  QD_ForgivingAssert(false, "%s and more");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Assert failed at here.cpp:10\nAssert failed at %s and more\n");
  EXPECT_EQ(QD_ForgivingAssert_GetForgiveCounter(), 0);
}

TEST(ForgivingAssert, KeepsTheCustomHandler) {
  EXPECT_EQ(QD_GetCustomAssertHandler(), nullptr);
  int marker = 0;
  QD_SetCustomAssertHandler(&marker);
  EXPECT_EQ(QD_GetCustomAssertHandler(), &marker);
  QD_SetCustomAssertHandler(nullptr);
  EXPECT_EQ(QD_GetCustomAssertHandler(), nullptr);
}

} // namespace
