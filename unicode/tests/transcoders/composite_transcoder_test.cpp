// Chains of two transcoders: refilling the middle buffer, output that runs
// full, problems of either stage, and flushing at the end.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "composite_transcoder.h"
#include "support/random_text.h"
#include "utf_encodings.h"

namespace {

using Unit = unsigned short;
using Stage = Transcoder<Unit, Unit>;
using Chain = CompositeOf<Unit, Unit, Unit>;

const Unit kBad = 0xBAD;

// Copies units. kBad is consumed and answered with `problem`; Finish first
// writes `tail` (all of it or nothing) and then answers `finishCode`.
class CopyStage : public Stage {
 public:
  explicit CopyStage(int problem = 3, int finishCode = 0, std::vector<Unit> tail = {})
      : problem_(problem), finishCode_(finishCode), tail_(std::move(tail)) {}

  int Convert(const Unit*& in, const Unit* inEnd, Unit*& out, const Unit* outEnd,
              long limit) override {
    while (in < inEnd) {
      if (*in == kBad) {
        ++in;
        return problem_;
      }
      if (out >= outEnd) return 2;
      if (limit >= 0 && written_ >= limit) return 7;
      *out++ = *in++;
      ++written_;
    }
    return 1;
  }
  int Finish(Unit*& out, const Unit* outEnd, long) override {
    if (!tail_.empty()) {
      if (outEnd - out < static_cast<long>(tail_.size())) return 2;
      for (Unit u : tail_) *out++ = u;
      tail_.clear();
    }
    return finishCode_;
  }
  void Reset() override { written_ = 0; }

 private:
  int problem_;
  int finishCode_;
  std::vector<Unit> tail_;
  long written_ = 0;
};

std::vector<Unit> counting(std::size_t n) {
  std::vector<Unit> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<Unit>(1 + i % 2000); // never kBad
  return v;
}

// Runs Convert once over the whole input into room for `room` units.
struct Step {
  int code;
  std::vector<Unit> output;
};
Step convert(Chain& chain, const Unit*& in, const Unit* inEnd, std::size_t room, long limit = -1) {
  std::vector<Unit> out(room);
  Unit* o = out.data();
  int code = chain.Convert(in, inEnd, o, out.data() + room, limit);
  out.resize(static_cast<std::size_t>(o - out.data()));
  return {code, out};
}
Step finish(Chain& chain, std::size_t room) {
  std::vector<Unit> out(room);
  Unit* o = out.data();
  int code = chain.Finish(o, out.data() + room, -1);
  out.resize(static_cast<std::size_t>(o - out.data()));
  return {code, out};
}

} // namespace

TEST(CompositeTranscoder, RefillsTheMiddleBufferWithinOneCall) {
  std::vector<Unit> input = counting(5000); // more than two buffers
  Chain chain(new CopyStage, new CopyStage);
  const Unit* in = input.data();
  Step s = convert(chain, in, input.data() + input.size(), 6000);
  EXPECT_EQ(s.code, 1);
  EXPECT_EQ(in, input.data() + input.size());
  EXPECT_EQ(s.output, input);
}

TEST(CompositeTranscoder, FullOutputDrainsTheBufferFirstOnTheNextCall) {
  std::vector<Unit> input = counting(3000);
  for (std::size_t room : {1u, 7u, 100u, 2047u, 2048u, 2049u}) {
    Chain chain(new CopyStage, new CopyStage);
    const Unit* in = input.data();
    const Unit* end = input.data() + input.size();
    std::vector<Unit> all;
    int code = 2;
    for (int calls = 0; code == 2 && calls < 4000; ++calls) {
      Step s = convert(chain, in, end, room);
      code = s.code;
      all.insert(all.end(), s.output.begin(), s.output.end());
    }
    EXPECT_EQ(code, 1) << room;
    EXPECT_EQ(all, input) << room;
  }
}

// A problem of the first stage comes after the units converted before it,
// always as 3; the next call goes on behind the bad unit.
TEST(CompositeTranscoder, FirstStageProblemsAreReportedAfterTheGoodUnitsAs3) {
  for (int problem : {3, 4, 5, 6, 7}) {
    std::vector<Unit> input = counting(10);
    input.push_back(kBad);
    input.push_back(0x41);
    Chain chain(new CopyStage(problem), new CopyStage);
    const Unit* in = input.data();
    const Unit* end = input.data() + input.size();
    Step first = convert(chain, in, end, 100);
    EXPECT_EQ(first.code, 3) << problem;
    EXPECT_EQ(first.output, counting(10)) << problem;
    Step rest = convert(chain, in, end, 100);
    EXPECT_EQ(rest.code, 1) << problem;
    EXPECT_EQ(rest.output, std::vector<Unit>{0x41}) << problem;
  }
}

TEST(CompositeTranscoder, SecondStageProblemsAreReportedAtOnce) {
  for (int problem : {3, 4, 5, 6}) {
    std::vector<Unit> input = {1, 2, kBad, 3};
    Chain chain(new CopyStage, new CopyStage(problem));
    const Unit* in = input.data();
    const Unit* end = input.data() + input.size();
    Step first = convert(chain, in, end, 100);
    EXPECT_EQ(first.code, 3) << problem;
    EXPECT_EQ(first.output, (std::vector<Unit>{1, 2})) << problem;
    Step rest = convert(chain, in, end, 100);
    EXPECT_EQ(rest.code, 1) << problem;
    EXPECT_EQ(rest.output, std::vector<Unit>{3}) << problem;
  }
}

TEST(CompositeTranscoder, TheCallersLimitAppliesToTheSecondStage) {
  std::vector<Unit> input = counting(10);
  Chain chain(new CopyStage, new CopyStage);
  const Unit* in = input.data();
  Step s = convert(chain, in, input.data() + input.size(), 100, 4);
  EXPECT_EQ(s.code, 7);
  EXPECT_EQ(s.output.size(), 4u);
}

TEST(CompositeTranscoder, FinishAfterAPendingProblemReturns3AndResets) {
  // The first stage stops on kBad with the output full before the
  // problem could be reported.
  std::vector<Unit> input = {1, 2, kBad};
  Chain chain(new CopyStage, new CopyStage);
  const Unit* in = input.data();
  EXPECT_EQ(convert(chain, in, input.data() + 3, 1).code, 2);
  EXPECT_EQ(finish(chain, 10).code, 3);
  // Reset: nothing of the old text is left.
  std::vector<Unit> next = {9};
  const Unit* n = next.data();
  Step s = convert(chain, n, next.data() + 1, 10);
  EXPECT_EQ(s.code, 1);
  EXPECT_EQ(s.output, next);
}

TEST(CompositeTranscoder, FinishCombinesTheStagesResults) {
  struct Case {
    int firstFinish, secondFinish, expected;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
               {0, 3, 3}, {3, 0, 3}, {3, 1, 3}, {5, 0, 5}};
  for (const Case& c : cases) {
    Chain chain(new CopyStage(3, c.firstFinish), new CopyStage(3, c.secondFinish));
    EXPECT_EQ(finish(chain, 10).code, c.expected) << c.firstFinish << " " << c.secondFinish;
  }
}

// What the stages flush at the end must not be lost when the output given to
// Finish is too small: Finish answers 2 and a second Finish completes.
TEST(CompositeTranscoder, FinishWithFullOutputKeepsTheRestForTheNextFinish) {
  std::vector<Unit> tail = counting(10);
  {
    Chain chain(new CopyStage(3, 0, tail), new CopyStage);
    Step s = finish(chain, 4);
    EXPECT_EQ(s.code, 2);
    Step rest = finish(chain, 100);
    EXPECT_EQ(rest.code, 0);
    std::vector<Unit> all = s.output;
    all.insert(all.end(), rest.output.begin(), rest.output.end());
    EXPECT_EQ(all, tail);
  }
  {
    // Buffered units left by a Convert that ran full, then the first
    // stage's own rest behind them, flushed in several calls.
    std::vector<Unit> input = counting(50);
    Chain chain(new CopyStage(3, 3, tail), new CopyStage);
    const Unit* in = input.data();
    Step s = convert(chain, in, input.data() + input.size(), 20);
    EXPECT_EQ(s.code, 2);
    std::vector<Unit> all = s.output;
    int code = 2;
    for (int calls = 0; code == 2 && calls < 10; ++calls) {
      Step f = finish(chain, 7);
      code = f.code;
      all.insert(all.end(), f.output.begin(), f.output.end());
    }
    EXPECT_EQ(code, 3); // the first stage's end-of-input problem comes last
    std::vector<Unit> expected = input;
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(all, expected);
  }
  {
    // The second stage's own flush does not fit either.
    Chain chain(new CopyStage, new CopyStage(3, 0, tail));
    Step s = finish(chain, 3);
    EXPECT_EQ(s.code, 2);
    Step rest = finish(chain, 10);
    EXPECT_EQ(rest.code, 0);
    EXPECT_EQ(rest.output, tail);
  }
}

TEST(CompositeTranscoder, ConvertNewAndCurrentModeAreTheBaseOnes) {
  std::vector<Unit> input = {1, 2};
  Chain chain(new CopyStage, new CopyStage);
  const Unit* in = input.data();
  Unit out[4];
  Unit* o = out;
  EXPECT_EQ(chain.ConvertNew(in, input.data() + 2, o, out + 4, -1), 1);
  EXPECT_EQ(in, input.data());
  EXPECT_EQ(o, out);
  EXPECT_EQ(chain.CurrentMode(), 0);
}

// UTF-32 to UTF-16 and back through a 16-bit middle, and a chain of three:
// valid text comes back unchanged whatever the size of the output windows.
TEST(CompositeTranscoder, ChainsOfTheUtfConvertersRoundTrip) {
  std::mt19937 rng(14);
  using RoundTrip = CompositeOf<unsigned int, unsigned short, unsigned int>;
  using Three = CompositeTranscoder<
      Transcoder<unsigned int, unsigned int>, Transcoder<unsigned int, unsigned int>,
      Transcoder<unsigned int, unsigned int>, unsigned int, unsigned int, unsigned int>;
  std::vector<unsigned int> text;
  while (text.size() < 6000) {
    unsigned int c = rng() % 0x110000;
    if (c != 0 && (c < 0xD800 || c > 0xDFFF)) text.push_back(c);
  }
  for (std::size_t room : {1u, 3u, 2048u, 8000u}) {
    Three chain(new RoundTrip(new UTF32ToUTF16Converter, new UTF16ToUTF32Converter),
                new RoundTrip(new UTF32ToUTF16Converter, new UTF16ToUTF32Converter));
    const unsigned int* in = text.data();
    const unsigned int* end = text.data() + text.size();
    std::vector<unsigned int> all, window(room);
    int code = 2;
    for (int calls = 0; code == 2 && calls < 10000; ++calls) {
      unsigned int* o = window.data();
      code = chain.Convert(in, end, o, window.data() + room, -1);
      all.insert(all.end(), window.data(), o);
    }
    EXPECT_EQ(code, 1) << room;
    unsigned int* o = window.data();
    EXPECT_EQ(chain.Finish(o, window.data() + room, -1), 0) << room;
    EXPECT_EQ(all, text) << room;
  }
}
