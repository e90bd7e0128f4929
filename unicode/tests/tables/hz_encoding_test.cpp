// HZ over the generated GB2312 tables: the grammar's cases, the encoder's
// escapes and buffer ends, Python's hz codec both ways, and detection.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "char_encoding_detector.h"
#include "hz_encoding.h"
#include "pipeline/encoding_factories.h"
#include "reference_program.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

// Decode marks where a result code other than 1 occurred with U+110000 +
// code, outside Unicode; expected texts write those marks as U+FFF0 + code
// (unassigned, so no table yields it), which this turns into them.
std::u32string Marked(std::u32string text) {
  for (char32_t& c : text)
    if (c >= 0xFFF0 && c <= 0xFFF9) c += 0x110000 - 0xFFF0;
  return text;
}

using F = pipeline::EncodingFactories;

// Result codes other than 1 appear as U+110000 + code where they occurred.
std::u32string Decode(Transcoder<char, unsigned int>& decoder, const std::string& bytes,
                      std::size_t room = 256) {
  decoder.Reset();
  std::u32string text;
  const char* in = bytes.data();
  const char* end = in + bytes.size();
  std::vector<unsigned int> buffer(room);
  for (;;) {
    unsigned int* out = buffer.data();
    int r = decoder.Convert(in, end, out, buffer.data() + room, -1);
    text.append(buffer.data(), out);
    if (r == 1) break;
    if (r != 2) text += static_cast<char32_t>(0x110000 + r);
  }
  unsigned int* out = buffer.data();
  int f = decoder.Finish(out, buffer.data() + room, -1);
  if (f != 0) text += static_cast<char32_t>(0x110000 + f);
  return text;
}

std::string Encode(Transcoder<unsigned int, char>& encoder, const std::u32string& text,
                   std::size_t room = 256) {
  encoder.Reset();
  std::string bytes;
  const unsigned int* in = reinterpret_cast<const unsigned int*>(text.data());
  const unsigned int* end = in + text.size();
  std::vector<char> buffer(room + 1, '\x55');
  int stalls = 0;
  for (;;) {
    char* out = buffer.data();
    int r = encoder.Convert(in, end, out, buffer.data() + room, -1);
    EXPECT_EQ(buffer[room], '\x55');
    bytes.append(buffer.data(), out);
    if (r == 1) break;
    if (r != 2) {
      bytes += "<" + std::to_string(r) + ">";
    } else if (out == buffer.data() && ++stalls > 2) {
      ADD_FAILURE() << "no progress at room " << room;
      break;
    }
  }
  char* out = buffer.data();
  EXPECT_EQ(encoder.Finish(out, buffer.data() + room, -1), 0);
  EXPECT_EQ(out, buffer.data());
  return bytes;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::string Utf8(const std::u32string& text) {
  std::string s;
  for (char32_t c : text) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | c >> 6);
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xE0 | c >> 12);
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

struct Converters {
  LibraryAllocator heap;
  std::unique_ptr<Transcoder<char, unsigned int>> decoder;
  std::unique_ptr<Transcoder<unsigned int, char>> encoder;
  Converters()
      : decoder(F::ToUTF32(CharEncoding::HZGB2312(), heap)),
        encoder(F::FromUTF32(CharEncoding::HZGB2312(), heap)) {}
};

// Simplified Chinese as a message catalogue holds it.
const std::u32string kChinese =
    U"无法打开文件“%s”：权限不够\n"
    U"用法：%s [选项]... 文件...\n"
    U"警告：~ 不是有效的目录 (code 2)\n"
    U"完成。";

} // namespace

TEST(HZEncoding, DecoderCases) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c;
  ASSERT_TRUE(c.decoder && c.encoder);
  struct Case {
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"~{R;~}", U"\u4E00"}, // D2 BB
      {"a~~b", U"a~b"},
      {"~{R;~~R;~}", U"\u4E00~\u4E00"},
      {"a~\nb", U"ab"},
      {"a~\r\nb", U"ab"},
      {"a~\rb", U"ab"},
      {"~{R;~\nR;~}", U"\u4E00\u4E00"}, // a continuation between two pairs
      {"~{R;~\r\nR;~}", U"\u4E00\u4E00"},
      {"~xa", Marked(U"\uFFF3a")}, // resumes after the 78
      {"\x80"
       "a",
       Marked(U"\uFFF3a")},
      {"~{R; R;~}", U"\u4E00 \u4E00"}, // a space in GB mode
      {"a~", Marked(U"a\uFFF3")},      // ends after "~"
      {"~{R", Marked(U"\uFFF3")},      // ends after a lead byte
      {"~{~", Marked(U"\uFFF3")},
      {"~{R;", U"\u4E00"}, // GB mode at the end is no fault
      // A pair broken by a control; then 3B 7E is a pair and 7D no lead.
      {"~{R\x01;~}", Marked(U"\uFFF3\u7B95\uFFF3")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.bytes));
    EXPECT_EQ(Decode(*c.decoder, k.bytes), k.text);
    EXPECT_EQ(Decode(*c.decoder, k.bytes, 1), k.text); // one character of room
  }
}

TEST(HZEncoding, EncoderCases) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c;
  struct Case {
    std::u32string text;
    const char* bytes;
  } cases[] = {
      {U"\u4E2Da", "7E 7B 56 50 7E 7D 61"},
      {U"~", "7E 7E"},
      {U"\u4E2D\u4E00", "7E 7B 56 50 52 3B"}, // no closing "~}"
      {U"a\u4E2D~\u4E2D", "61 7E 7B 56 50 7E 7D 7E 7E 7E 7B 56 50"},
      {U"\u0E3Fa", "3C 35 3E 61"}, // not in GB 2312: 5, then on in ASCII
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bytes);
    EXPECT_EQ(Hex(Encode(*c.encoder, k.text)), k.bytes);
  }
}

// Every output size: nothing past the end, whole characters with their
// escapes, and the bytes decode back.
TEST(HZEncoding, EveryBufferSizeKeepsCharactersWhole) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c;
  std::string whole = Encode(*c.encoder, kChinese);
  for (std::size_t room = 4; room <= 64; ++room) {
    SCOPED_TRACE(room);
    EXPECT_EQ(Encode(*c.encoder, kChinese, room), whole);
    EXPECT_EQ(Decode(*c.decoder, whole, room), kChinese);
  }
}

TEST(HZEncoding, FollowsPythonsHzCodecBothWays) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c;
  std::string ours = Encode(*c.encoder, kChinese);
  std::string reference;
  ASSERT_TRUE(qdtest::RunReference(
      {"python3", "-c",
       "import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode('utf-8').encode('hz'))"},
      "python3", Utf8(kChinese), &reference));
  // Python closes GB mode at the end of the text; ours does not.
  ASSERT_GE(reference.size(), 2u);
  EXPECT_EQ(reference.substr(reference.size() - 2), "~}");
  EXPECT_EQ(Hex(ours), Hex(reference.substr(0, reference.size() - 2)));
  EXPECT_EQ(Decode(*c.decoder, reference), kChinese);
  std::string back;
  ASSERT_TRUE(qdtest::RunReference(
      {"python3", "-c",
       "import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode('hz').encode('utf-8'))"},
      "python3", ours, &back));
  EXPECT_EQ(back, Utf8(kChinese));
}

TEST(HZEncoding, DetectionCountsEscapes) {
  LibraryAllocator heap;
  struct Case {
    std::string bytes;
    int score;
  } cases[] = {
      {"plain ASCII text\n", -1},
      {"a ~{R;~} b", 1},
      {"~{R; R;~}", 0}, // a space inside GB mode costs 1
      {"~x", -2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bytes);
    std::unique_ptr<CharEncodingDetector> d(F::Detector(CharEncoding::HZGB2312(), heap));
    const char* b = k.bytes.data();
    d->Scan(b, b, b + k.bytes.size());
    d->Finish(b, b + k.bytes.size());
    EXPECT_EQ(d->GetScore(), k.score);
  }
  EXPECT_STREQ(CharEncoding::HZGB2312().Name(), "HZ-GB-2312");
  EXPECT_EQ(CharEncoding::Lookup("HZ"), &CharEncoding::HZGB2312());
  EXPECT_EQ(static_cast<unsigned long>(CharEncoding::HZGB2312().GetTextEncodingID()), 13u);
}
