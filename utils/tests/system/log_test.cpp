/*
 * Drives QD_Log's channel table, where a message is delivered only if its channel has a sink and
 * is unmuted. A sink is either a stdio file, which receives the channel number, a tab and the
 * text, or a callback such as Collect, which appends to a string that the test compares. The
 * fixture saves the table before a test and restores it afterwards, so tests may open, mute and
 * close channels freely.
 */
#include "qd_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Every message a channel received, as "<channel>:<text>" lines.
void Collect(void* context, int channel, const char* text) {
  *static_cast<std::string*>(context) += std::to_string(channel) + ":" + text;
}

// The channel table is process-wide: each test puts it back as it found it.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = QD_Log::SaveChannelState(); }
  void TearDown() override { QD_Log::RestoreChannelState(saved_); }

  // Everything written to a stdio channel on a temporary file.
  static std::string Contents(FILE* file) {
    std::string text;
    // Output and input on one stream need a repositioning between them. Reading to the end then
    // leaves the position there, so a later message is appended and a second call still sees the
    // whole file.
    std::rewind(file);
    // The int keeps EOF distinct from a byte of 0xFF.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  void* saved_ = nullptr;
};

TEST_F(LogTest, NothingIsAudibleBeforeConfiguration) {
  for (int channel = 0; channel < QD_Log::kChannelCount; ++channel)
    EXPECT_FALSE(QD_Log::IsChannelActive(channel)) << channel;
  QD_Log::LogMsg(1, "nobody hears this %d\n", 1); // no sink: must not crash
}

TEST_F(LogTest, StandardChannelsGoToStandardErrorMuted) {
  // Send standard error to a temporary file for the duration of the test.
  FILE* capture = std::tmpfile();
  ASSERT_NE(capture, nullptr);
  // Text buffered earlier must reach the real standard error, not the capture.
  std::fflush(stderr);
  // dup2 closes the descriptor it replaces, so this duplicate is the only way back to the
  // original.
  int saved_fd = dup(fileno(stderr));
  ASSERT_GE(saved_fd, 0);
  ASSERT_GE(dup2(fileno(capture), fileno(stderr)), 0);

  QD_Log::InitStandardChannels();
  bool active_after_init = false;
  for (int channel = 0; channel < QD_Log::kStandardChannelCount; ++channel)
    active_after_init |= QD_Log::IsChannelActive(channel);
  QD_Log::LogMsg(1, "muted %d\n", 1);
  QD_Log::UnmuteChannel(1);
  QD_Log::LogMsg(1, "x %d\n", 5);
  QD_Log::LogMsg(5, "channel 5 has no sink\n");

  // Flushed while the descriptor still points at the capture; anything left in the buffer would go
  // to the real standard error.
  std::fflush(stderr);
  dup2(saved_fd, fileno(stderr));
  close(saved_fd);

  EXPECT_FALSE(active_after_init);
  EXPECT_TRUE(QD_Log::IsChannelActive(1));
  // The message sent while muted is dropped, not held until the unmute, and channel 5 adds
  // nothing.
  EXPECT_EQ(Contents(capture), "1\tx 5\n");
  std::fclose(capture);
}

TEST_F(LogTest, InitStandardChannelsKeepsChannelsThatHaveASink) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  QD_Log::NewChannel(0, file);
  QD_Log::UnmuteChannel(0);
  std::string collected;
  // Channel 0 keeps its file, so only the standard channels without a sink go to Collect.
  QD_Log::InitStandardChannels(&collected, Collect);
  QD_Log::UnmuteAll();
  QD_Log::LogMsg(0, "zero\n");
  QD_Log::LogMsg(2, "two\n");
  EXPECT_EQ(Contents(file), "0\tzero\n");
  EXPECT_EQ(collected, "2:two\n");

  // Reinit takes over every standard channel, muted.
  std::string reinit;
  QD_Log::ReinitStandardChannels(&reinit, Collect);
  for (int channel = 0; channel < QD_Log::kStandardChannelCount; ++channel)
    EXPECT_FALSE(QD_Log::IsChannelActive(channel)) << channel;
  QD_Log::UnmuteChannel(0);
  QD_Log::LogMsg(0, "again\n");
  EXPECT_EQ(reinit, "0:again\n");
  // Unchanged since the first check: the file no longer receives channel 0.
  EXPECT_EQ(Contents(file), "0\tzero\n");
  std::fclose(file);
}

TEST_F(LogTest, ChannelNumbersOutsideTheTableAreIgnored) {
  std::string collected;
  // 31 is the highest number accepted; 32 and -1 lie just past either end.
  QD_Log::NewChannel(31, &collected, Collect);
  QD_Log::NewChannel(32, &collected, Collect);
  QD_Log::NewChannel(-1, &collected, Collect);
  for (int channel : {-1, 31, 32, 1000}) QD_Log::UnmuteChannel(channel);
  EXPECT_TRUE(QD_Log::IsChannelActive(31));
  EXPECT_FALSE(QD_Log::IsChannelActive(32));
  EXPECT_FALSE(QD_Log::IsChannelActive(-1));
  for (int channel : {-1, 31, 32, 1000}) QD_Log::LogMsg(channel, "on %d\n", channel);
  for (int channel : {-1, 32, 1000}) {
    QD_Log::MuteChannel(channel);
    QD_Log::CloseChannel(channel);
  }
  EXPECT_EQ(collected, "31:on 31\n");
}

TEST_F(LogTest, MuteCloseAndTheirEffectOnDelivery) {
  std::string collected;
  QD_Log::NewChannel(7, &collected, Collect);
  QD_Log::LogMsg(7, "new channels start muted\n");
  QD_Log::UnmuteChannel(7);
  QD_Log::LogMsg(7, "a\n");
  QD_Log::MuteChannel(7);
  QD_Log::LogMsg(7, "muted\n");
  QD_Log::UnmuteAll();
  QD_Log::LogMsg(7, "b\n");
  QD_Log::MuteAll();
  QD_Log::LogMsg(7, "muted again\n");
  // Unmuted first, so that the inactive state checked below comes from the close and not from the
  // earlier MuteAll.
  QD_Log::UnmuteChannel(7);
  QD_Log::CloseChannel(7);
  EXPECT_FALSE(QD_Log::IsChannelActive(7));
  QD_Log::UnmuteChannel(7);
  EXPECT_FALSE(QD_Log::IsChannelActive(7)); // unmuted but without a sink
  QD_Log::LogMsg(7, "closed\n");
  EXPECT_EQ(collected, "7:a\n7:b\n");
}

TEST_F(LogTest, LongMessagesAreCutTo4095Characters) {
  std::string collected;
  QD_Log::NewChannel(3, &collected, Collect);
  QD_Log::UnmuteChannel(3);
  const std::string long_text(5000, 'm');
  // The text enters through "%s", so the limit applies to the formatted message, not to the format
  // string.
  QD_Log::LogMsg(3, "%s", long_text.c_str());
  EXPECT_EQ(collected, "3:" + std::string(4095, 'm'));
}

TEST_F(LogTest, RestoreBringsBackEverySinkAndMuteSwitch) {
  std::string a, b;
  QD_Log::NewChannel(0, &a, Collect);
  QD_Log::NewChannel(9, &b, Collect);
  QD_Log::UnmuteChannel(9);

  // Saved here: channel 0 muted with sink a, channel 9 audible with sink b. The restore has to
  // undo both the muting and the close.
  void* state = QD_Log::SaveChannelState();
  QD_Log::MuteAll();
  QD_Log::CloseChannel(9);
  QD_Log::RestoreChannelState(state);
  QD_Log::RestoreChannelState(nullptr); // nothing

  EXPECT_FALSE(QD_Log::IsChannelActive(0)); // was muted when saved
  EXPECT_TRUE(QD_Log::IsChannelActive(9));
  QD_Log::LogMsg(0, "a\n");
  QD_Log::LogMsg(9, "b\n");
  EXPECT_EQ(a, "");
  EXPECT_EQ(b, "9:b\n");
}

} // namespace
