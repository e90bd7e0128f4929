// The auto-detecting encoding, its source and sink: every input byte is
// read once and decoded once by the chosen encoding, in order, whatever the
// windows; what the encoding refuses to build; what is returned to the
// allocator, and in which order; and failures that must not leak or abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "detection/detection_fixtures.h"
#include "dual_char_source.h"
#include "encoding_not_loaded.h"

using namespace detection_test;

namespace {

std::string sample_text(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(0x20 + (i * 7) % 0xDF));
  return text;
}

Script leading_after(long bytes) {
  Script s;
  s.leadAfter = bytes;
  return s;
}

// Cuts of a text of the given length: every `size` bytes for sizes 1 to 64,
// then random ones.
std::vector<std::vector<std::size_t>> all_cuts(std::size_t length) {
  std::vector<std::vector<std::size_t>> result;
  for (std::size_t size = 1; size <= 64; ++size) result.push_back(every(size, length));
  std::mt19937 rng(28);
  for (int n = 0; n < 50; ++n) {
    std::vector<std::size_t> cuts;
    for (int k = static_cast<int>(rng() % 12); k > 0; --k) cuts.push_back(rng() % (length + 1));
    std::sort(cuts.begin(), cuts.end());
    result.push_back(cuts);
  }
  return result;
}

} // namespace

TEST(AutoDetectSource, ReadsAndDecodesEveryByteOnceInOrder) {
  const std::string text = sample_text(300);
  struct Case {
    const char* what;
    long leadAfter; // -1: no candidate ever leads, the end decides
  } cases[] = {{"decided after 100 bytes", 100}, {"decided at the end", -1}};
  for (const Case& c : cases) {
    for (const std::vector<std::size_t>& cuts : all_cuts(text.size())) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << cuts.size() << " cuts, first "
                                      << (cuts.empty() ? 0 : cuts[0]));
      ScriptedEncoding alpha("alpha");
      ScriptedEncoding beta("beta", leading_after(c.leadAfter));
      TestAutoDetect detecting({&alpha, &beta});
      WindowedSource input(text, cuts);
      CountingAllocator allocator;
      std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
      std::vector<unsigned int> decoded = drain(*source);
      ASSERT_EQ(std::string(decoded.begin(), decoded.end()), text);
      EXPECT_EQ(input.handedOut, text.size());
      ScriptedEncoding& chosen = c.leadAfter >= 0 ? beta : alpha;
      EXPECT_EQ(source->ActualInputEncoding(), &chosen);
      EXPECT_EQ(source->ActualRating(), c.leadAfter >= 0 ? 1 : 0);
      EXPECT_EQ(chosen.decoded, text);
      EXPECT_EQ((c.leadAfter >= 0 ? alpha : beta).decoded, "");
      // Examined up to the end of the first window that reached 100 bytes.
      std::size_t examined = text.size();
      if (c.leadAfter >= 0) {
        examined = text.size();
        for (std::size_t cut : cuts)
          if (cut >= 100 && cut < examined) examined = cut;
      }
      EXPECT_EQ(alpha.record.scanned, text.substr(0, examined));
      EXPECT_TRUE(alpha.record.beginsConsistent);
      // Once ended, it stays ended.
      EXPECT_FALSE(source->FillBuffer());
      source.reset();
      EXPECT_EQ(allocator.Outstanding(), 0u);
    }
  }
}

TEST(AutoDetectSink, HoldsBytesUntilTheChoiceThenKeepsTheirOrder) {
  const std::string text = sample_text(300);
  for (long leadAfter : {100L, -1L}) {
    for (const std::vector<std::size_t>& cuts : all_cuts(text.size())) {
      SCOPED_TRACE(testing::Message()
                   << "lead after " << leadAfter << ", " << cuts.size() << " cuts");
      ScriptedEncoding alpha("alpha");
      ScriptedEncoding beta("beta", leading_after(leadAfter));
      TestAutoDetect detecting({&alpha, &beta});
      StringChar32Sink target;
      CountingAllocator allocator;
      std::unique_ptr<CharSink> sink(detecting.Sink(target, allocator));
      std::size_t put = 0;
      std::vector<std::size_t> ends = cuts;
      ends.push_back(text.size());
      for (std::size_t end : ends) {
        if (end < put) continue;
        sink->Put(text.data() + put, text.data() + end);
        put = end;
        bool decided = leadAfter >= 0 && static_cast<long>(put) >= leadAfter;
        ASSERT_EQ(target.size(), decided ? put : 0u) << put;
      }
      sink->Flush();
      EXPECT_EQ(std::string(target.data(), target.data() + target.size()), text);
      ScriptedEncoding& chosen = leadAfter >= 0 ? beta : alpha;
      EXPECT_EQ(chosen.decoded, text);
      EXPECT_EQ(chosen.sinksMade, 1);
      sink->Put("more", nullptr);
      sink->Flush(); // a second flush decides nothing again
      EXPECT_EQ(chosen.sinksMade, 1);
      EXPECT_EQ(target.size(), text.size() + 4);
      sink.reset();
      EXPECT_EQ(allocator.Outstanding(), 0u);
    }
  }
}

TEST(AutoDetectEncoding, IsAnInputOnlyEncodingOverItsCandidates) {
  ScriptedEncoding alpha("alpha");
  ScriptedEncoding beta("beta");
  TestAutoDetect none({});
  TestAutoDetect safe({&alpha, &beta});
  TestAutoDetect unsafe({&alpha, &CharEncoding::Unicode20ByteStream()});
  EXPECT_FALSE(safe.IsValidForOutput());
  EXPECT_TRUE(safe.IsValidForInput());
  EXPECT_TRUE(none.IsTextModeSafe());
  EXPECT_TRUE(safe.IsTextModeSafe());
  EXPECT_FALSE(unsafe.IsTextModeSafe());
  EXPECT_EQ(safe.CountCandidateEncodings(), 2u);
  EXPECT_EQ(safe.GetCandidateEncoding(0), &alpha);
  EXPECT_EQ(safe.GetCandidateEncoding(1), &beta);
  EXPECT_EQ(safe.GetCandidateEncoding(2), nullptr);
  EXPECT_EQ(none.GetCandidateEncoding(0), nullptr);

  // The list grows past its first ten places in order.
  std::vector<std::unique_ptr<ScriptedEncoding>> many;
  TestAutoDetect big({});
  for (int i = 0; i < 12; ++i) {
    many.push_back(std::make_unique<ScriptedEncoding>("many"));
    big.RegisterSubEncoding(*many.back());
  }
  ASSERT_EQ(big.CountCandidateEncodings(), 12u);
  for (unsigned long i = 0; i < 12; ++i) EXPECT_EQ(big.GetCandidateEncoding(i), many[i].get());

  CountingAllocator allocator;
  using F = pipeline::EncodingFactories;
  StringChar32Source codePoints(nullptr, nullptr);
  StringCharSink bytes;
  EXPECT_EQ(F::SourceFromUnicode(safe, codePoints, allocator), nullptr);
  EXPECT_EQ(F::SinkFromUnicode(safe, bytes, allocator), nullptr);
  EXPECT_EQ(F::ToUTF32(safe, allocator), nullptr);
  EXPECT_EQ(F::FromUTF32(safe, allocator), nullptr);
  EXPECT_EQ(F::ToUTF16(safe, allocator), nullptr);
  EXPECT_EQ(F::FromUTF16(safe, allocator), nullptr);
  EXPECT_EQ(F::Detector(safe, allocator), nullptr);
  EXPECT_EQ(allocator.blocks.size(), 0u);

  // The language detector is replaced, not added to.
  NGramLanguageDetector* first = nullptr;
  EXPECT_EQ(safe.GetLanguageDetector(), first);
  DetectNGramTable emptyTable(nullptr, 0);
  NGramLanguageDetector one(emptyTable), two(emptyTable);
  safe.RegisterLanguageDetector(&one);
  safe.RegisterLanguageDetector(&two);
  EXPECT_EQ(safe.GetLanguageDetector(), &two);
}

TEST(DualCharSource, ReadsTheFirstSourceThenTheSecondThenStaysEnded) {
  WindowedSource first("abcde", {2});
  WindowedSource second("fgh", {1});
  DualCharSource dual(first, second);
  std::string read;
  const char* b;
  const char* e;
  // Consume one byte per call, so that windows are handed back part-read.
  while (dual.GetBuffer(b, e)) {
    read.push_back(*b);
    dual.DoneWith(b + 1);
  }
  EXPECT_EQ(read, "abcdefgh");
  EXPECT_EQ(first.handedOut, 5u);
  EXPECT_EQ(second.handedOut, 3u);
  EXPECT_EQ(first.windows, 2);
  EXPECT_EQ(second.windows, 2);
  EXPECT_FALSE(dual.FillBuffer());
  EXPECT_FALSE(dual.GetBuffer(b, e));

  // An empty first source goes straight to the second.
  BufferCharSource nothing("", nullptr);
  WindowedSource rest("xy", {});
  DualCharSource skip(nothing, rest);
  ASSERT_TRUE(skip.GetBuffer(b, e));
  EXPECT_EQ(std::string(b, e), "xy");
}

// The parts of a source and a sink are returned to the allocator they were
// placed in: the decoding stage first, then the replay source, the source
// of the examined bytes, the detectors in candidate order, the object
// itself last.
TEST(AutoDetectSource, ReturnsItsPartsToTheAllocatorInOrder) {
  ScriptedEncoding alpha("alpha");
  ScriptedEncoding beta("beta", leading_after(3));
  ScriptedEncoding gamma("gamma");
  TestAutoDetect detecting({&alpha, &beta, &gamma});
  WindowedSource input("abcdef", {2, 4});
  CountingAllocator allocator;
  std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
  ASSERT_EQ(allocator.blocks.size(), 4u); // the source and three detectors
  drain(*source);
  ASSERT_EQ(allocator.blocks.size(), 8u); // examined bytes, replay, decoder and its converter
  source.reset();
  ASSERT_EQ(allocator.freed.size(), 8u);
  std::vector<int> decodingStage(allocator.freed.begin(), allocator.freed.begin() + 2);
  std::sort(decodingStage.begin(), decodingStage.end());
  EXPECT_EQ(decodingStage, (std::vector<int>{6, 7}));
  EXPECT_EQ(std::vector<int>(allocator.freed.begin() + 2, allocator.freed.end()),
            (std::vector<int>{5, 4, 1, 2, 3, 0}));
}

TEST(AutoDetectSink, ReturnsItsPartsToTheAllocatorInOrder) {
  ScriptedEncoding alpha("alpha");
  ScriptedEncoding beta("beta");
  TestAutoDetect detecting({&alpha, &beta});
  StringChar32Sink target;
  CountingAllocator allocator;
  std::unique_ptr<CharSink> sink(detecting.Sink(target, allocator));
  sink->Put("abc", nullptr);
  ASSERT_EQ(allocator.blocks.size(), 3u);
  sink.reset(); // flushes: guesses alpha and decodes what was held
  EXPECT_EQ(std::string(target.data(), target.data() + target.size()), "abc");
  ASSERT_EQ(allocator.freed.size(), 5u);
  std::vector<int> decodingStage(allocator.freed.begin(), allocator.freed.begin() + 2);
  std::sort(decodingStage.begin(), decodingStage.end());
  EXPECT_EQ(decodingStage, (std::vector<int>{3, 4}));
  EXPECT_EQ(std::vector<int>(allocator.freed.begin() + 2, allocator.freed.end()),
            (std::vector<int>{1, 2, 0}));
}

// Candidate lists that cannot be detected between are refused when the
// source or sink is made, with the reason, and nothing stays allocated.
TEST(AutoDetectEncoding, RefusesCandidatesItCannotDetectBetween) {
  ScriptedEncoding alpha("alpha");
  const char* blindNames[] = {"blind", nullptr};
  unicode_test::StubByteEncoding blind(TextEncodingID::Unknown(), nullptr, blindNames);
  TestAutoDetect inner({&alpha});
  std::vector<std::unique_ptr<ScriptedEncoding>> nine;
  std::vector<const CharEncoding*> ninePointers;
  for (int i = 0; i < 9; ++i) {
    nine.push_back(std::make_unique<ScriptedEncoding>("nine"));
    ninePointers.push_back(nine.back().get());
  }
  struct Case {
    const char* what;
    std::vector<const CharEncoding*> candidates;
    const char* message;
  } cases[] = {
      {"no candidate", {}, "automatic encoding detection needs at least one candidate"},
      {"nine candidates", ninePointers,
       "automatic encoding detection takes at most 8 candidates, not 9"},
      {"a candidate without a detector",
       {&alpha, &blind},
       "the encoding \"blind\" gives no detector and cannot be a candidate of automatic detection"},
      {"an auto-detecting candidate",
       {&alpha, &inner},
       "the encoding \"test-auto-detect\" gives no detector and cannot be a candidate of "
       "automatic detection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestAutoDetect detecting(c.candidates);
    CountingAllocator allocator;
    WindowedSource input("abc", {});
    StringChar32Sink target;
    try {
      detecting.Source(input, allocator);
      ADD_FAILURE() << "source made";
    } catch (const EncodingDetectionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    try {
      detecting.Sink(target, allocator);
      ADD_FAILURE() << "sink made";
    } catch (const EncodingDetectionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(allocator.Outstanding(), 0u);
  }
  // Eight are allowed.
  ninePointers.pop_back();
  TestAutoDetect eight(ninePointers);
  CountingAllocator allocator;
  WindowedSource input("abc", {});
  std::unique_ptr<ToUnicodeSource> source(eight.Source(input, allocator));
  EXPECT_EQ(source->ActualInputEncoding(), nine[0].get());
}

// A candidate whose tables cannot be loaded makes its detector factory
// throw: the loading error comes out of the source's or sink's creation and
// the detectors already made are returned, then the object's own block.
TEST(AutoDetectEncoding, ALoadingFailurePartWayLeaksNothing) {
  ScriptedEncoding alpha("alpha");
  Script throwing;
  throwing.factoryThrows = true;
  ScriptedEncoding beta("beta", throwing);
  ScriptedEncoding gamma("gamma");
  TestAutoDetect detecting({&alpha, &beta, &gamma});
  {
    CountingAllocator allocator;
    WindowedSource input("abc", {});
    EXPECT_THROW(detecting.Source(input, allocator), NoEncodingLibraryRegistered);
    EXPECT_EQ(allocator.blocks.size(), 2u);
    EXPECT_EQ(allocator.freed, (std::vector<int>{1, 0}));
  }
  {
    CountingAllocator allocator;
    StringChar32Sink target;
    EXPECT_THROW(detecting.Sink(target, allocator), NoEncodingLibraryRegistered);
    EXPECT_EQ(allocator.freed, (std::vector<int>{1, 0}));
  }
}

// Destroying a sink whose chosen encoding cannot be loaded does not end
// the process; a caller who flushes sees the error.
TEST(AutoDetectSink, ALoadingFailureAtTheChoiceReachesFlushButNotTheDestructor) {
  ScriptedEncoding alpha("alpha");
  alpha.sinkThrows = true;
  ScriptedEncoding beta("beta");
  TestAutoDetect detecting({&alpha, &beta});
  StringChar32Sink target;
  CountingAllocator allocator;
  {
    std::unique_ptr<CharSink> sink(detecting.Sink(target, allocator));
    sink->Put("abc", nullptr);
    EXPECT_THROW(sink->Flush(), NoEncodingLibraryRegistered);
    EXPECT_THROW(sink->Flush(), NoEncodingLibraryRegistered); // still not loadable
  }
  {
    std::unique_ptr<CharSink> sink(detecting.Sink(target, allocator));
    sink->Put("abc", nullptr);
  } // the destructor's flush fails quietly
  EXPECT_EQ(target.size(), 0u);
  EXPECT_EQ(allocator.Outstanding(), 0u);
}

// A chosen encoding that builds no decoder is reported, not dereferenced.
TEST(AutoDetectSource, AChosenEncodingWithoutADecoderIsAnError) {
  class Undecodable : public ScriptedEncoding {
   public:
    Undecodable() : ScriptedEncoding("undecodable") {}

   protected:
    ToUnicodeSource* CreateCharSourceToUnicode(CharSource&, UnicodeLibAllocator&) const override {
      return nullptr;
    }
  } undecodable;
  TestAutoDetect detecting({&undecodable});
  CountingAllocator allocator;
  WindowedSource input("abc", {});
  std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
  try {
    drain(*source);
    ADD_FAILURE() << "decoded";
  } catch (const EncodingDetectionError& e) {
    EXPECT_STREQ(e.what(),
                 "the encoding \"undecodable\" chosen by automatic detection gives no decoder");
  }
  source.reset();
  EXPECT_EQ(allocator.Outstanding(), 0u);
}

// After the choice the source hands out its decoder's own windows, and runs
// under the decoder's behaviour.
TEST(AutoDetectSource, HandsOutItsDecodersWindows) {
  struct Windows {
    std::vector<std::pair<const unsigned int*, const unsigned int*>> handed;
  };
  // Decodes Latin-1 in windows of two code points, recording each window.
  class PairSource : public ToUnicodeSource {
   public:
    PairSource(CharSource& input, const CharEncoding& encoding, Windows& windows)
        : ToUnicodeSource(static_cast<const UnicodeLibActor*>(nullptr)),
          input_(input),
          encoding_(encoding),
          windows_(windows) {}
    bool FillBuffer() override {
      std::size_t n = 0;
      const char* b;
      const char* e;
      while (n < 2 && input_.GetBuffer(b, e)) {
        units_[n++] = static_cast<unsigned char>(*b);
        input_.DoneWith(b + 1);
      }
      if (n == 0) return false;
      SetWindow(units_, units_ + n);
      windows_.handed.emplace_back(units_, units_ + n);
      return true;
    }
    const TextEncoding* ActualInputEncoding() const override { return &encoding_; }
    int ActualRating() const override { return INT_MIN; }

   private:
    CharSource& input_;
    const CharEncoding& encoding_;
    Windows& windows_;
    unsigned int units_[2];
  };
  class PairEncoding : public ScriptedEncoding {
   public:
    explicit PairEncoding(Windows& windows) : ScriptedEncoding("pairs"), windows_(windows) {}

   protected:
    ToUnicodeSource* CreateCharSourceToUnicode(CharSource& source,
                                               UnicodeLibAllocator& allocator) const override {
      return new (allocator) PairSource(source, *this, windows_);
    }

   private:
    Windows& windows_;
  };
  Windows windows;
  PairEncoding pairs(windows);
  TestAutoDetect detecting({&pairs});
  UnicodeLibBehavior callers(false);
  WindowedSource input("abcde", {});
  input.SetBehavior(&callers);
  CountingAllocator allocator;
  std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
  EXPECT_EQ(source->GetBehavior(), &callers);
  std::vector<std::pair<const unsigned int*, const unsigned int*>> got;
  const unsigned int* b;
  const unsigned int* e;
  while (source->GetBuffer(b, e)) {
    got.emplace_back(b, e);
    source->DoneWith(e);
  }
  EXPECT_EQ(got, windows.handed);
  EXPECT_EQ(got.size(), 3u);
  // The decoder was built on the replay with the caller's behaviour, and the
  // source took the decoder's.
  EXPECT_EQ(source->GetBehavior(), UnicodeLibBehavior::GetDefaultBehavior());
}
