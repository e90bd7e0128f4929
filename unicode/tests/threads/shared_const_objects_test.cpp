// Const objects of the library shared by many threads: strings and the
// process-wide encodings, whose const accessors fill caches on first use.
// Each case runs in a process of its own, so the caches start cold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qd_strings.h"
#include "text_encoding.h"
#include "thread_stress.h"

namespace {

constexpr int kThreads = 16;

std::string widened_text(const unsigned short* text) {
  if (text == nullptr) return "(null)";
  std::string out;
  for (; *text != 0; ++text) out += static_cast<char>(*text < 0x80 ? *text : '?');
  return out;
}

// Everything a const encoding tells about itself, except IsLoadable (which
// loads tables: the loading cases cover it).
std::string describe(const TextEncoding& e) {
  std::string d = e.Name();
  d += '|' + widened_text(e.NameInUnicode());
  d += '|' + std::string(e.MimeName() != nullptr ? e.MimeName() : "(null)");
  d += '|' + widened_text(e.MimeNameInUnicode());
  for (unsigned long i = 0; i < e.CountNicknames(); ++i) d += std::string("|") + e.GetNickname(i);
  d += '|' + std::to_string(e.CodePage()) + '|' + std::to_string(e.TokenSize());
  d += e.IsValidForInput() ? "i" : "-";
  d += e.IsValidForOutput() ? "o" : "-";
  d += e.IsLoaded() ? "l" : "-";
  d += e.IsUTF32InUnicode() ? "u" : "-";
  const unsigned char* substitute = nullptr;
  unsigned long n = e.SubstituteChars(substitute, 0);
  d += '|' + std::string(reinterpret_cast<const char*>(substitute), substitute ? n : 0);
  d += e.HasName(e.Name()) ? "n" : "-";
  d += e.HasName(e.NameInUnicode()) ? "N" : "-";
  if (const CharEncoding* c = e.AsCharEncoding()) {
    d += c->IsBasedOnASCII() ? "a" : "-";
    d += c->IsTextModeSafe() ? "t" : "-";
    d += std::to_string(c->CountCandidateEncodings());
  }
  if (e.GetParentEncoding() != nullptr) d += std::string("<") + e.GetParentEncoding()->Name();
  return d;
}

} // namespace

TEST(SharedConstObjects, EveryEncodingAccessorFromSixteenThreads) {
  const unsigned long count = TextEncoding::Count();
  ASSERT_GT(count, 20u);
  std::vector<std::vector<std::string>> seen(kThreads, std::vector<std::string>(count));
  stress::run_together(kThreads, [&](int t) {
    for (unsigned long i = 0; i < count; ++i) seen[t][i] = describe(*TextEncoding::Lookup(i));
  });
  std::vector<std::string> serial(count);
  for (unsigned long i = 0; i < count; ++i) serial[i] = describe(*TextEncoding::Lookup(i));
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], serial) << "thread " << t;
}

TEST(SharedConstObjects, CStrOfOneConstStringFromSixteenThreads) {
  // Built from text, so its buffer is tight.
  const unsigned short units[] = {'n', 'a', 'm', 'e', 0};
  const qd_wstring wide(units);
  const qd_string narrow("name");
  const unsigned int points[] = {'n', 'a', 'm', 'e', 0};
  const qd_utf32_string utf32(points, 4);
  const unsigned short* before = wide.data();
  stress::run_together(kThreads, [&](int) {
    for (int round = 0; round < 1000; ++round) {
      EXPECT_EQ(wide.c_str()[4], 0);
      EXPECT_EQ(narrow.c_str()[4], 0);
      EXPECT_EQ(utf32.c_str()[4], 0u);
      EXPECT_EQ(wide.data()[3], 'e');
    }
  });
  EXPECT_EQ(wide.c_str(), before);
}
