// Shared by the tests of the Chinese, Japanese and Korean auto-detection:
// the generated table libraries as the load directory, a plain allocator,
// and one detection run of bytes through an auto-detecting encoding.
#ifndef QD_UNICODE_TESTS_DETECTION_CJK_DETECTION_SUPPORT_H
#define QD_UNICODE_TESTS_DETECTION_CJK_DETECTION_SUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "detection/detection_fixtures.h"
#include "pipeline/encoding_factories.h"
#include "support/table_library_support.h"
#include "unicode_lib_behavior.h"
#include "unicode_lib_loader.h"

namespace cjk_test {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

struct Detection {
  const CharEncoding* chosen = nullptr;
  int rating = 0;
  std::vector<unsigned int> decoded;
  std::string messages; // the chooser's report, when asked for
};

// Decodes bytes, handed out in windows cut at `cuts`, through an
// auto-detecting encoding under a behaviour of the given tie-break level.
// The report is captured from the standard error stream when asked for,
// which only one thread may do at a time.
inline Detection Detect(const CharEncoding& encoding, const std::string& bytes,
                        const std::vector<std::size_t>& cuts, bool messages,
                        unsigned char level = 100) {
  UnicodeLibBehavior behavior(false);
  behavior.SetDisplayAutoDetectMessages(messages);
  behavior.SetAutoDetectTieBreakLevel(level);
  detection_test::WindowedSource input(bytes, cuts);
  input.SetBehavior(&behavior);
  LibraryAllocator allocator;
  if (messages) testing::internal::CaptureStderr();
  Detection d;
  {
    std::unique_ptr<ToUnicodeSource> source(
        pipeline::EncodingFactories::SourceToUnicode(encoding, input, allocator));
    d.chosen = static_cast<const CharEncoding*>(source->ActualInputEncoding());
    d.rating = source->ActualRating();
    d.decoded = detection_test::drain(*source);
  }
  if (messages) d.messages = testing::internal::GetCapturedStderr();
  return d;
}

} // namespace cjk_test

#endif
