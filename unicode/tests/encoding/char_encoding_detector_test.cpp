// The detectors' base: the defaults of the optional operations, and a
// detector placed in a caller's allocator and freed through it.
#include <gtest/gtest.h>

#include "char_encoding_detector.h"
#include "support/stub_encodings.h"

namespace {

// Counts the bytes it is shown.
class CountingDetector : public CharEncodingDetector {
 public:
  // The base starts with score -1 and tie-break score 5, two different values, so a getter
  // returning the wrong one is noticed.
  explicit CountingDetector(const CharEncoding& encoding, bool* destroyed = nullptr)
      : CharEncodingDetector(encoding, -1, 5), destroyed_(destroyed) {}
  ~CountingDetector() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  // Adds the length of the new part alone; the start of the window is ignored.
  void Scan(const char*, const char* newData, const char* end) override {
    score_ += static_cast<int>(end - newData);
  }

 private:
  // Belongs to the caller and may be null, when no one asks about destruction.
  bool* destroyed_;
};

} // namespace

TEST(CharEncodingDetector, DefaultsOfTheOptionalOperations) {
  unicode_test::StubByteEncoding encoding(TextEncodingID::Unknown(), nullptr, nullptr);
  CountingDetector detector(encoding);
  EXPECT_EQ(&detector.GetEncoding(), &encoding);
  EXPECT_EQ(detector.GetScore(), -1);
  EXPECT_EQ(detector.GetTieBreakScore(), 5);

  const char text[] = "abcdef";
  detector.Scan(text, text, text + 4);
  // -1 plus the four new bytes.
  EXPECT_EQ(detector.GetScore(), 3);
  // The default hands back the start of the new data, meaning that nothing was consumed, so the
  // score stays at 3.
  EXPECT_EQ(detector.ScanNew(text, text + 4, text + 6), text + 4); // scans nothing
  EXPECT_EQ(detector.GetScore(), 3);
  detector.TieBreak(text, text, text + 6, 1, nullptr);
  EXPECT_EQ(detector.GetTieBreakScore(), 5);
  // Set to true first, so that the false seen below must come from the call.
  bool success = true;
  EXPECT_EQ(detector.TieBreakNew(text, text, text + 6, 1, nullptr, success), nullptr);
  EXPECT_FALSE(success);
  detector.Finish(text, text + 6);
  EXPECT_EQ(detector.GetScore(), 3);
  EXPECT_EQ(detector.GetTieBreakScore(), 5);
}

TEST(CharEncodingDetector, PlacedInAnAllocatorAndFreedThroughIt) {
  unicode_test::StubByteEncoding encoding(TextEncodingID::Unknown(), nullptr, nullptr);
  // Sized and aligned to hold the detector, and declared first so that it outlives the allocator
  // using it.
  alignas(8) char arena[256];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  bool destroyed = false;
  CharEncodingDetector* detector = new (allocator) CountingDetector(encoding, &destroyed);
  // The address must lie within the arena, which rules out the ordinary heap.
  EXPECT_GE(reinterpret_cast<char*>(detector), arena);
  EXPECT_LT(reinterpret_cast<char*>(detector), arena + sizeof arena);
  delete detector; // through the base: the allocator takes the block back
  EXPECT_TRUE(destroyed);
}
