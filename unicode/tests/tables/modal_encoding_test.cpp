// The shift encodings over the generated tables (ISO-2022-JP, -KR and -CN,
// the EBCDIC mixed pages): every character of each mode against iconv (and
// ICU) both ways, the encoder's escapes and buffer ends, and detection by
// the escapes a text completes.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "char_encoding_detector.h"
#include "modal_encoding.h"
#include "pipeline/encoding_factories.h"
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

// Whether Decode met an undefined sequence (4) or a cut one (3).
bool Refused(const std::u32string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char32_t c) { return c == 0x110003 || c == 0x110004; });
}

using F = pipeline::EncodingFactories;

// A whole text through iconv; false when iconv refuses any of it.
bool Iconv(const char* to, const char* from, const std::string& input, std::string& output) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> buffer(input.size() * 8 + 64);
  char* in = const_cast<char*>(input.data());
  std::size_t il = input.size();
  char* op = buffer.data();
  std::size_t ol = buffer.size();
  std::size_t r = iconv(cd, &in, &il, &op, &ol);
  if (r != static_cast<std::size_t>(-1)) r = iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return false;
  output.assign(buffer.data(), op);
  return true;
}

std::u32string FromUTF32LE(const std::string& bytes) {
  std::u32string s;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
    s += static_cast<char32_t>(
        static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8 |
        static_cast<unsigned char>(bytes[i + 2]) << 16 |
        static_cast<unsigned int>(static_cast<unsigned char>(bytes[i + 3])) << 24);
  return s;
}
std::string ToUTF32LE(const std::u32string& text) {
  std::string s;
  for (char32_t c : text)
    for (int i = 0; i < 4; ++i) s += static_cast<char>((c >> (8 * i)) & 0xFF);
  return s;
}

// Decodes a whole text; the result codes that are not 1 are appended as
// U+110000 + code, so that a test sees where decoding stopped.
std::u32string Decode(Transcoder<char, unsigned int>& decoder, const std::string& bytes) {
  decoder.Reset();
  std::u32string text;
  const char* in = bytes.data();
  const char* end = in + bytes.size();
  unsigned int buffer[256];
  for (;;) {
    unsigned int* out = buffer;
    int r = decoder.Convert(in, end, out, buffer + 256, -1);
    text.append(buffer, out);
    if (r == 1) break;
    if (r != 2) text += static_cast<char32_t>(0x110000 + r);
  }
  unsigned int* out = buffer;
  int f = decoder.Finish(out, buffer + 256, -1);
  text.append(buffer, out);
  if (f != 0) text += static_cast<char32_t>(0x110000 + f);
  return text;
}

std::string Encode(Transcoder<unsigned int, char>& encoder, const std::u32string& text,
                   int* result = nullptr) {
  encoder.Reset();
  std::string bytes(text.size() * 8 + 16, '\0');
  const unsigned int* in = reinterpret_cast<const unsigned int*>(text.data());
  char* out = &bytes[0];
  int r = encoder.Convert(in, in + text.size(), out, &bytes[0] + bytes.size(), -1);
  if (result != nullptr) *result = r;
  encoder.Finish(out, &bytes[0] + bytes.size(), -1);
  bytes.resize(static_cast<std::size_t>(out - &bytes[0]));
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

struct Converters {
  LibraryAllocator heap;
  std::unique_ptr<Transcoder<char, unsigned int>> decoder;
  std::unique_ptr<Transcoder<unsigned int, char>> encoder;
  explicit Converters(const CharEncoding& e)
      : decoder(F::ToUTF32(e, heap)), encoder(F::FromUTF32(e, heap)) {}
};

// Japanese text as a message catalogue holds it, with JIS-Roman's yen sign.
const std::u32string kJapanese =
    U"ファイル \"%s\" を開けません: 許可がありません\n"
    U"ABC 漢字かな交じり文、全角（括弧）と「鉤括弧」。\n"
    U"価格は ¥1000 です‾\n";

// Chinese text as a message catalogue holds it: simplified characters
// (GB 2312), traditional ones only CNS 11643 plane 1 has (們, 體), and 乂,
// which only plane 2 has.
const std::u32string kChinese =
    U"无法打开文件 \"%s\": 权限不够\n"
    U"繁體中文們 ABC 乂 乂\n"
    U"乂a中們a們\n";

} // namespace

TEST(ModalEncoding, ISO2022JPFollowsIconvForEveryCharacterOfEachMode) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022JP());
  ASSERT_TRUE(c.decoder && c.encoder);
  int checked = 0;
  std::vector<std::string> differences;
  // Every pair after each double-byte designation, every byte of ASCII and
  // of JIS-Roman: decoded alike, or refused by both.
  std::vector<std::string> texts;
  for (const char* designation : {"\x1B$B", "\x1B$@"})
    for (int a = 0x21; a < 0x7F; ++a)
      for (int b = 0x21; b < 0x7F; ++b)
        texts.push_back(std::string(designation) + static_cast<char>(a) + static_cast<char>(b) +
                        "\x1B(B");
  for (int b = 0; b < 0x80; ++b)
    if (b != 0x1B)
      for (const char* designation : {"", "\x1B(J"})
        texts.push_back(std::string(designation) + static_cast<char>(b) +
                        (*designation != '\0' ? "\x1B(B" : ""));
  for (const std::string& text : texts) {
    std::string reference;
    bool refused = !Iconv("UTF-32LE", "ISO-2022-JP", text, reference);
    std::u32string ours = Decode(*c.decoder, text);
    bool oursRefused = Refused(ours);
    ++checked;
    if (refused != oursRefused || (!refused && ours != FromUTF32LE(reference)))
      differences.push_back("d " + Hex(text));
  }
  // Every code point of the Basic Multilingual Plane that we encode decodes
  // back with iconv, and every one iconv encodes we encode too.
  for (char32_t cp = 0; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    std::u32string one(1, cp);
    int r;
    std::string ours = Encode(*c.encoder, one, &r);
    std::string reference;
    bool iconvEncodes = Iconv("ISO-2022-JP", "UTF-32LE", ToUTF32LE(one), reference);
    ++checked;
    if (r == 1) {
      std::string back;
      if (!Iconv("UTF-32LE", "ISO-2022-JP", ours, back) || FromUTF32LE(back) != one)
        differences.push_back("e " + Hex(ours));
    } else if (iconvEncodes) {
      differences.push_back("e unmapped " + Hex(reference));
    }
  }
  EXPECT_GT(checked, 2 * 94 * 94 + 60000);
  // The one difference: iconv writes U+001B as a bare ESC, which any
  // decoder reads as the start of an escape; ours refuses it.
  EXPECT_EQ(differences, std::vector<std::string>{"e unmapped 1B"});
}

TEST(ModalEncoding, ISO2022JPTextRoundTripsThroughIconv) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022JP());
  std::string ours = Encode(*c.encoder, kJapanese);
  std::string back;
  ASSERT_TRUE(Iconv("UTF-32LE", "ISO-2022-JP", ours, back));
  EXPECT_EQ(FromUTF32LE(back), kJapanese);
  std::string reference;
  ASSERT_TRUE(Iconv("ISO-2022-JP", "UTF-32LE", ToUTF32LE(kJapanese), reference));
  EXPECT_EQ(Decode(*c.decoder, reference), kJapanese);
  // Both choose the same escapes for this text.
  EXPECT_EQ(Hex(ours), Hex(reference));
}

TEST(ModalEncoding, EncoderCases) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022JP());
  struct Case {
    std::u32string text;
    const char* bytes;
  } cases[] = {
      {U"A\u4E00B", "41 1B 24 42 30 6C 1B 28 42 42"},
      {U"\u00A5", "1B 28 4A 5C 1B 28 42"},          // only JIS-Roman has the yen sign
      {U"\u00A5A\n", "1B 28 4A 5C 41 1B 28 42 0A"}, // "A" stays in JIS-Roman
      {U"\u4E00", "1B 24 42 30 6C 1B 28 42"},       // Finish returns to ASCII
      {U"", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(std::string(k.bytes)));
    EXPECT_EQ(Hex(Encode(*c.encoder, k.text)), k.bytes);
  }
  // Finish in mode 1: the escape back, or 7 under a limit of 2, or 2 with
  // nothing written when the output cannot hold it.
  c.encoder->Reset();
  const unsigned int kanji = 0x4E00;
  const unsigned int* in = &kanji;
  char buffer[16];
  char* out = buffer;
  ASSERT_EQ(c.encoder->Convert(in, in + 1, out, buffer + 16, -1), 1);
  EXPECT_EQ(c.encoder->CurrentMode(), 1);
  char* mark = out;
  EXPECT_EQ(c.encoder->Finish(out, buffer + 16, 2), 7);
  EXPECT_EQ(out, mark);
  EXPECT_EQ(c.encoder->Finish(out, out + 2, -1), 2);
  EXPECT_EQ(out, mark);
  EXPECT_EQ(c.encoder->CurrentMode(), 1);
  EXPECT_EQ(c.encoder->Finish(out, buffer + 16, -1), 0);
  EXPECT_EQ(Hex(std::string(mark, out)), "1B 28 42");
  EXPECT_EQ(c.encoder->CurrentMode(), 0);
  // An unmappable character: 5, consumed, the mode kept, and the
  // substitute is the current mode's.
  c.encoder->Reset();
  const unsigned int text[] = {0x4E00, 0x0E3F, 0x4E00};
  in = text;
  out = buffer;
  EXPECT_EQ(c.encoder->Convert(in, text + 3, out, buffer + 16, -1), 5);
  EXPECT_EQ(in, text + 2);
  EXPECT_EQ(c.encoder->CurrentMode(), 1);
  const unsigned char* substitute;
  unsigned long n = CharEncoding::ISO2022JP().GetImplementation()->SubstituteChars(
      substitute, static_cast<unsigned long>(c.encoder->CurrentMode()));
  EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(substitute), n)), "74 7E");
}

TEST(ModalEncoding, EveryBufferEndKeepsWholeCharactersAndEndsInModeZero) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  // The smallest room that holds the longest escape, a character and the
  // way back: ISO-2022-CN's plane 2 takes 1B 24 2A 48, 1B 4E and a pair, 0F.
  struct Entry {
    CharEncoding& (*get)();
    const std::u32string& text;
    std::size_t smallest;
  } entries[] = {{&CharEncoding::ISO2022JP, kJapanese, 8},
                 {&CharEncoding::ISO2022CN, kChinese, 10}};
  for (const Entry& entry : entries) {
    Converters c(entry.get());
    const std::u32string& text = entry.text;
    const unsigned int* all = reinterpret_cast<const unsigned int*>(text.data());
    for (std::size_t room = 1; room <= 64; ++room) {
      for (std::size_t cut = 0; cut <= text.size(); cut += (room < 10 ? 1 : 7)) {
        SCOPED_TRACE(::testing::Message()
                     << entry.get().Name() << " room " << room << " cut " << cut);
        c.encoder->Reset();
        std::string bytes;
        std::vector<char> buffer(room + 8, '\x55');
        int stalls = 0;
        bool tooSmall = false; // no room for an escape, a kanji and the way back
        const unsigned int* in = all;
        for (const unsigned int* pieceEnd : {all + cut, all + text.size()}) {
          while (in < pieceEnd && !tooSmall) {
            char* out = buffer.data();
            int r = c.encoder->Convert(in, pieceEnd, out, buffer.data() + room, -1);
            ASSERT_LE(out, buffer.data() + room);
            ASSERT_EQ(buffer[room], '\x55'); // nothing past the end
            bytes.append(buffer.data(), out);
            if (r == 2 && out != buffer.data()) {
              EXPECT_EQ(c.encoder->CurrentMode(), 0);
            }
            if (r == 1) break;
            ASSERT_EQ(r, 2);
            if (out != buffer.data()) {
              stalls = 0;
            } else if (++stalls == 3) {
              ASSERT_LT(room, entry.smallest);
              tooSmall = true;
            }
          }
        }
        for (int rounds = 0; rounds < 4; ++rounds) {
          char* out = buffer.data();
          int f = c.encoder->Finish(out, buffer.data() + room, -1);
          bytes.append(buffer.data(), out);
          if (f == 0) break;
          ASSERT_EQ(f, 2);
        }
        if (!tooSmall) {
          EXPECT_EQ(Decode(*c.decoder, bytes), text);
        }
      }
    }
  }
}

TEST(ModalEncoding, DecoderReportsATruncatedEscapeAndBadPairs) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022JP());
  struct Case {
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"a\x1B$", Marked(U"a\uFFF3")},    // inside an escape at the end
      {"\x1B$B\x30", Marked(U"\uFFF3")}, // inside a pair at the end
      {"\x1B$B\x30\x6C", U"\u4E00"},     // ending in mode 1 is no fault
      {"\x1B(Z"
       "a",
       Marked(U"\uFFF4a")},                                // an unknown escape, then ASCII again
      {"\x1B$B\x22\x2F\x30\x6C", Marked(U"\uFFF4\u4E00")}, // an empty cell, then the next pair
      {"\x80", Marked(U"\uFFF4")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.bytes));
    EXPECT_EQ(Decode(*c.decoder, k.bytes), k.text);
  }
}

TEST(ModalEncoding, DetectionCountsCompletedEscapes) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  struct Case {
    std::string bytes;
    int score;
  } cases[] = {
      {"ab \x1B$B\x30\x6C\x1B(B c \x1B$B\x30\x6C", 3},
      {"abc", 0},
      {"ab\x1B$", -1}, // ends inside an escape, beyond the mode states
      {"ab\x1B", 0},   // the state right after ESC is the mode count: no loss
      {"\x80\x81", -2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.bytes));
    std::unique_ptr<CharEncodingDetector> d(F::Detector(CharEncoding::ISO2022JP(), heap));
    const char* b = k.bytes.data();
    d->Scan(b, b, b + k.bytes.size());
    d->Finish(b, b + k.bytes.size());
    EXPECT_EQ(d->GetScore(), k.score);
  }
  const std::string text = cases[0].bytes;
  for (CharEncoding& (*other)() : {&CharEncoding::ShiftJISMS, &CharEncoding::EUCPkdFmtJapanese}) {
    std::unique_ptr<CharEncodingDetector> d(F::Detector(other(), heap));
    d->Scan(text.data(), text.data(), text.data() + text.size());
    d->Finish(text.data(), text.data() + text.size());
    EXPECT_EQ(d->GetScore(), 0) << other().Name();
  }
  // Halfwidth katakana cost ISO-2022-JP's tie-break (here the kanji of
  // the text and no katakana: nothing lost).
  std::unique_ptr<CharEncodingDetector> d(F::Detector(CharEncoding::ISO2022JP(), heap));
  EXPECT_NE(dynamic_cast<ISO2022JPDetector*>(d.get()), nullptr);
  d->TieBreak(text.data(), text.data(), text.data() + text.size(), 0, nullptr);
  EXPECT_EQ(d->GetTieBreakScore(), 0);
}

// The detector's loops over a 16-bit table (runs of printable bytes that
// stay in mode 0, with or without high bytes that each cost 1 there)
// against its byte-at-a-time form, which it takes for a table of the 32-bit
// form. Random tables whose row 0 holds those runs, or holds them but for
// one byte; random texts of printable runs, high bytes and controls,
// scanned in random cuts.
TEST(ModalEncoding, DetectorLoopsOverSixteenBitTablesAnswerAsTheByteAtATimeForm) {
  std::mt19937 random(20261227);
  for (int round = 0; round < 80; ++round) {
    const unsigned states = 2 + random() % 5;
    const int modes = 1 + static_cast<int>(random() % states);
    std::vector<MBCSStateEntry<unsigned short>> cells16(states * 256);
    for (auto& c : cells16) {
      const unsigned kind = random() % 4;
      c.value = static_cast<unsigned short>(kind == 0   ? 0xFFFD
                                            : kind == 1 ? 0xFFFF
                                                        : random() % 0xFFFD);
      c.next = static_cast<unsigned short>(random() % states);
    }
    const bool stays = random() % 4 != 0, costs = stays && random() % 2 == 0;
    if (stays)
      for (unsigned b = 0x20; b < 0x80; ++b) cells16[b] = {static_cast<unsigned short>(b), 0};
    if (costs)
      for (unsigned b = 0x80; b < 0x100; ++b) cells16[b] = {0xFFFD, 0};
    int broken = -1;
    if (stays && random() % 2 == 0) { // one byte of the runs that breaks them
      const unsigned b = costs && random() % 2 ? 0x80 + random() % 0x80 : 0x20 + random() % 0x60;
      broken = static_cast<int>(b);
      const unsigned short shapes[][2] = {{0xFFFD, 0}, {0xFFFF, 0}, {0x41, 1}, {0xFFFD, 1}};
      const auto& shape = shapes[random() % 4];
      cells16[b] = {shape[0], static_cast<unsigned short>(shape[1] % states)};
    }
    std::vector<MBCSStateEntry<unsigned int>> cells32(cells16.size());
    for (std::size_t i = 0; i < cells16.size(); ++i) {
      cells32[i].value = cells16[i].value;
      cells32[i].next = cells16[i].next;
    }
    MBCStoUnicodeTable<unsigned short> t16{};
    t16.rowWidth = 256;
    t16.entries = cells16.data();
    MBCStoUnicodeTable<unsigned int> t32{};
    t32.rowWidth = 256;
    t32.entries = cells32.data();

    for (int text = 0; text < 6; ++text) {
      std::string bytes;
      const std::size_t length = random() % 300;
      while (bytes.size() < length) {
        switch (random() % 5) {
        case 0: bytes.append(random() % 40, static_cast<char>(0x20 + random() % 0x60)); break;
        case 1: bytes += static_cast<char>(0x80 + random() % 0x80); break;
        case 2: bytes += static_cast<char>(random() % 0x20); break;
        case 3:
          if (broken >= 0) {
            bytes += static_cast<char>(broken);
            break;
          }
          [[fallthrough]];
        default: bytes += static_cast<char>(random() % 256); break;
        }
      }
      ModalDetector fast(CharEncoding::ISO2022KR(), &t16, nullptr, modes);
      ModalDetector general(CharEncoding::ISO2022KR(), nullptr, &t32, modes);
      const char* b = bytes.data();
      const char* end = b + bytes.size();
      for (const char* at = b; at < end;) {
        const char* to =
            at + std::min<std::size_t>(static_cast<std::size_t>(end - at), random() % 64);
        fast.Scan(b, at, to);
        general.Scan(b, at, to);
        ASSERT_EQ(fast.GetScore(), general.GetScore()) << "round " << round << " text " << text;
        at = to;
      }
      fast.Finish(b, end);
      general.Finish(b, end);
      ASSERT_EQ(fast.GetScore(), general.GetScore()) << "round " << round << " text " << text;
    }
  }
}

TEST(ModalEncoding, ISO2022KRFollowsIconvAndWritesItsHeaderOnce) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022KR());
  ASSERT_TRUE(c.decoder && c.encoder);
  std::vector<std::string> differences;
  for (int a = 0x21; a < 0x7F; ++a)
    for (int b = 0x21; b < 0x7F; ++b) {
      std::string text =
          std::string("\x1B$)C\x0E") + static_cast<char>(a) + static_cast<char>(b) + "\x0F";
      std::string reference;
      bool refused = !Iconv("UTF-32LE", "ISO-2022-KR", text, reference);
      std::u32string ours = Decode(*c.decoder, text);
      bool oursRefused = Refused(ours);
      if (refused != oursRefused || (!refused && ours != FromUTF32LE(reference)))
        differences.push_back("d " + Hex(text));
    }
  for (char32_t cp = 0; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    std::u32string one(1, cp);
    int r;
    std::string ours = Encode(*c.encoder, one, &r);
    std::string reference;
    bool iconvEncodes = Iconv("ISO-2022-KR", "UTF-32LE", ToUTF32LE(one), reference);
    if (r == 1) {
      std::string back;
      if (!Iconv("UTF-32LE", "ISO-2022-KR", ours, back) || FromUTF32LE(back) != one)
        differences.push_back("e " + Hex(ours));
    } else if (iconvEncodes) {
      differences.push_back("e unmapped " + Hex(reference));
    }
  }
  // iconv writes SO, SI and ESC bare; ours refuses them, as each would
  // switch the reader's mode.
  EXPECT_EQ(differences,
            (std::vector<std::string>{"e unmapped 1B 24 29 43 0E", "e unmapped 1B 24 29 43 0F",
                                      "e unmapped 1B 24 29 43 1B"}));
  const std::u32string korean = U"파일을 열 수 없습니다: %s\n권한이 없음 (ABC)\n";
  std::string ours = Encode(*c.encoder, korean);
  std::string reference;
  ASSERT_TRUE(Iconv("ISO-2022-KR", "UTF-32LE", ToUTF32LE(korean), reference));
  EXPECT_EQ(Hex(ours), Hex(reference));
  EXPECT_EQ(Decode(*c.decoder, reference), korean);
  // The header: written for an empty input, once, and again after Reset.
  c.encoder->Reset();
  char buffer[16];
  char* out = buffer;
  const unsigned int* in = nullptr;
  EXPECT_EQ(c.encoder->Convert(in, in, out, buffer + 16, -1), 1);
  EXPECT_EQ(Hex(std::string(buffer, out)), "1B 24 29 43");
  out = buffer;
  EXPECT_EQ(c.encoder->Convert(in, in, out, buffer + 16, -1), 1);
  EXPECT_EQ(out, buffer);
  c.encoder->Reset();
  EXPECT_EQ(c.encoder->Convert(in, in, out, buffer + 16, 3), 7);
  EXPECT_EQ(out, buffer);
  EXPECT_EQ(c.encoder->Convert(in, in, out, buffer + 16, 4), 1);
  EXPECT_EQ(Hex(std::string(buffer, out)), "1B 24 29 43");
}

// ISO-2022-CN against iconv: every pair of GB 2312 and of CNS 11643 plane
// 1 after their designation and SO, every plane-2 pair behind ESC N, every
// ASCII byte; every code point of the Basic Multilingual Plane both ways.
TEST(ModalEncoding, ISO2022CNFollowsIconvForEveryCharacterOfEachMode) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022CN());
  ASSERT_TRUE(c.decoder && c.encoder);
  int checked = 0;
  std::vector<std::string> differences;
  std::vector<std::string> texts;
  for (const char* designation : {"\x1B$)A\x0E", "\x1B$)G\x0E", "\x1B$*H\x1BN"})
    for (int a = 0x21; a < 0x7F; ++a)
      for (int b = 0x21; b < 0x7F; ++b)
        texts.push_back(std::string(designation) + static_cast<char>(a) + static_cast<char>(b) +
                        (designation[4] == '\x0E' ? "\x0F" : ""));
  for (int b = 0; b < 0x80; ++b)
    if (b != 0x1B && b != 0x0E && b != 0x0F) texts.push_back(std::string(1, static_cast<char>(b)));
  for (const std::string& text : texts) {
    std::string reference;
    bool refused = !Iconv("UTF-32LE", "ISO-2022-CN", text, reference);
    std::u32string ours = Decode(*c.decoder, text);
    bool oursRefused = Refused(ours);
    ++checked;
    if (refused != oursRefused || (!refused && ours != FromUTF32LE(reference)))
      differences.push_back("d " + Hex(text));
  }
  for (char32_t cp = 0; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    std::u32string one(1, cp);
    int r;
    std::string ours = Encode(*c.encoder, one, &r);
    std::string reference;
    bool iconvEncodes = Iconv("ISO-2022-CN", "UTF-32LE", ToUTF32LE(one), reference);
    ++checked;
    if (r == 1) {
      std::string back;
      if (!Iconv("UTF-32LE", "ISO-2022-CN", ours, back) || FromUTF32LE(back) != one)
        differences.push_back("e " + Hex(ours));
    } else if (iconvEncodes) {
      differences.push_back("e unmapped " + Hex(reference));
    }
    // What iconv writes, ours reads back.
    if (iconvEncodes && Decode(*c.decoder, reference) != one)
      differences.push_back("d iconv's " + Hex(reference));
  }
  EXPECT_GT(checked, 3 * 94 * 94 + 60000);
  // iconv refuses DEL, which ASCII has, and writes ESC, SO and SI bare,
  // which would switch a reader's mode; ours refuses those three.
  EXPECT_EQ(differences,
            (std::vector<std::string>{"d 7F", "e unmapped 0E", "d iconv's 0E", "e unmapped 0F",
                                      "d iconv's 0F", "e unmapped 1B", "d iconv's 1B", "e 7F"}));
}

// ISO-2022-CN as text is written: G1 stays designated across SI and line
// ends, so SO alone calls it back; a designation after SO takes effect at
// once; ESC N reads one plane-2 pair in either shift state.
TEST(ModalEncoding, ISO2022CNDecoderFollowsTheDesignations) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022CN());
  LibraryAllocator heap;
  struct Case {
    std::string bytes;
    std::u32string text;
    int score; // of the detector
  } cases[] = {
      {"\x1B$)A\x0E\x52\x3B\x0F"
       "a\x0E\x52\x3B\x0F",
       U"一a一", 5},
      {"\x1B$)A\x0E\x52\x3B\x0F\n\x0E\x52\x3B\x0F", U"一\n一", 5},
      {"\x1B$)G\x0E\x44\x21\x0F"
       "a\x0E\x44\x21\x0F",
       U"一a一", 5},
      {"\x1B$)A\x0E\x52\x3B\x1B$)G\x44\x21\x0F", U"一一", 4}, // plane 1 at once
      {"\x1B$)A\x0E\x1B$)G\x0E\x44\x21\x0F", U"一", 5},       // SO again is no fault
      {"\x1B$*H\x1BN\x21\x21"
       "a",
       U"乂a", 1},
      {"\x1B$)A\x0E\x1B$*H\x1BN\x21\x21\x52\x3B\x0F", U"乂一", 4},
      {"\x1BN\x21\x21\x1BN\x21\x21", U"乂乂", 0},          // each pair its own shift
      {"\x0E\x52\x3B", Marked(U"\uFFF4R;"), -1},           // SO before any designation
      {"\x1B$)A\x0E\n\x52\x3B", Marked(U"\uFFF4一"), 1},   // no control after SO
      {"\x1B$)A\x0E\xA1\xA1", Marked(U"\uFFF4\uFFF4"), 0}, // 7-bit only
      {"a\x1BN\x21", Marked(U"a\uFFF3"), -1},              // cut inside a plane-2 pair
      {"a\x1B$)", Marked(U"a\uFFF3"), -1},                 // cut inside a designation
      {"\x1B$)X"
       "a",
       Marked(U"\uFFF4a"), -1}, // unknown, then ASCII again
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.bytes));
    EXPECT_EQ(Decode(*c.decoder, k.bytes), k.text);
    std::unique_ptr<CharEncodingDetector> d(F::Detector(CharEncoding::ISO2022CN(), heap));
    const char* b = k.bytes.data();
    d->Scan(b, b, b + k.bytes.size());
    d->Finish(b, b + k.bytes.size());
    EXPECT_EQ(d->GetScore(), k.score);
  }
  // The encoder designates at every switch and tries GB 2312 first.
  struct Encoding {
    std::u32string text;
    const char* bytes;
  } encodings[] = {
      {U"中a", "1B 24 29 41 0E 56 50 0F 61"},
      {U"們", "1B 24 29 47 0E 54 2F 0F"},
      {U"中們", "1B 24 29 41 0E 56 50 1B 24 29 47 0E 54 2F 0F"},
      {U"乂乂a", "1B 24 2A 48 1B 4E 21 21 1B 4E 21 21 0F 61"},
  };
  for (const Encoding& k : encodings) EXPECT_EQ(Hex(Encode(*c.encoder, k.text)), k.bytes);
}

// Chinese text both ways through iconv. iconv's output says SO alone after
// SI and designates plane 1 after SO without another SO; ours designates
// again at every switch, which iconv reads back.
TEST(ModalEncoding, ISO2022CNTextRoundTripsThroughIconv) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022CN());
  std::string ours = Encode(*c.encoder, kChinese);
  EXPECT_EQ(Decode(*c.decoder, ours), kChinese);
  std::string back;
  ASSERT_TRUE(Iconv("UTF-32LE", "ISO-2022-CN", ours, back));
  EXPECT_EQ(FromUTF32LE(back), kChinese);
  std::string reference;
  ASSERT_TRUE(Iconv("ISO-2022-CN", "UTF-32LE", ToUTF32LE(kChinese), reference));
  EXPECT_EQ(Decode(*c.decoder, reference), kChinese);
  EXPECT_NE(reference.find("\x0F"
                           "a\x0E"),
            std::string::npos); // SO alone after SI
  // iconv writes one ESC N before a run of plane-2 characters, where each
  // needs its own; ours, as iconv itself, reads the second pair as ASCII.
  ASSERT_TRUE(Iconv("ISO-2022-CN", "UTF-32LE", ToUTF32LE(U"乂乂"), reference));
  EXPECT_EQ(Hex(reference), "1B 24 2A 48 1B 4E 21 21 21 21 0F");
  EXPECT_EQ(Decode(*c.decoder, reference), U"乂!!");
  ASSERT_TRUE(Iconv("UTF-32LE", "ISO-2022-CN", reference, back));
  EXPECT_EQ(FromUTF32LE(back), U"乂!!");
}

namespace {

// A reference converter kept open over many short texts; it answers "-"
// for a text it refuses or that is not one character.
class Reference {
 public:
  virtual ~Reference() = default;
  virtual std::string Decode(const std::string& bytes) = 0;
  virtual std::string Encode(char16_t unit) = 0;
};

std::string CodePoint(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

std::string Compact(const std::string& bytes) {
  std::string s = Hex(bytes);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s.empty() ? "-" : s;
}

class IconvReference : public Reference {
 public:
  explicit IconvReference(const char* name)
      : decoder_(iconv_open("UTF-32LE", name)), encoder_(iconv_open(name, "UTF-32LE")) {}
  ~IconvReference() override {
    if (ok()) {
      iconv_close(decoder_);
      iconv_close(encoder_);
    }
  }
  bool ok() const {
    return decoder_ != reinterpret_cast<iconv_t>(-1) && encoder_ != reinterpret_cast<iconv_t>(-1);
  }
  std::string Decode(const std::string& bytes) override {
    std::string out;
    if (!Run(decoder_, bytes, out)) return "-";
    std::u32string text = FromUTF32LE(out);
    // glibc's IBM pages give unassigned codes SUB, which is 3F's own.
    if (text == U"\x1A" && bytes != "\x3F") return "-";
    return text.size() == 1 && text[0] != 0xFFFD ? CodePoint(text[0]) : "-";
  }
  std::string Encode(char16_t unit) override {
    std::string out;
    if (!Run(encoder_, ToUTF32LE(std::u32string(1, unit)), out)) return "-";
    // ... and write SUB for a character they lack.
    return out == "\x3F" && unit != 0x1A ? "-" : Compact(out);
  }

 private:
  static bool Run(iconv_t cd, const std::string& input, std::string& output) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* in = const_cast<char*>(input.data());
    std::size_t il = input.size();
    char* op = buffer;
    std::size_t ol = sizeof buffer;
    // A count above 0 is of irreversible (one-way) steps: no mapping.
    if (iconv(cd, &in, &il, &op, &ol) != 0) return false;
    if (iconv(cd, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return false;
    output.assign(buffer, op);
    return true;
  }
  iconv_t decoder_;
  iconv_t encoder_;
};

class IcuReference : public Reference {
 public:
  explicit IcuReference(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    cnv_ = ucnv_open(name, &status);
    if (U_FAILURE(status)) {
      cnv_ = nullptr;
      return;
    }
    ucnv_setToUCallBack(cnv_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(cnv_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFallback(cnv_, false);
  }
  ~IcuReference() override {
    if (cnv_ != nullptr) ucnv_close(cnv_);
  }
  bool ok() const { return cnv_ != nullptr; }
  std::string Decode(const std::string& bytes) override {
    UChar units[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(cnv_);
    int32_t n =
        ucnv_toUChars(cnv_, units, 8, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || n != 1 || units[0] == 0xFFFD) return "-";
    return CodePoint(units[0]);
  }
  std::string Encode(char16_t unit) override {
    char out[16];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(cnv_);
    UChar u = static_cast<UChar>(unit);
    int32_t n = ucnv_fromUChars(cnv_, out, 16, &u, 1, &status);
    if (U_FAILURE(status) || n <= 0 || n >= 16) return "-";
    return Compact(std::string(out, static_cast<std::size_t>(n)));
  }

 private:
  UConverter* cnv_ = nullptr;
};

// "entry reference d|e code" -> "ours theirs", from the checked-in list.
std::map<std::string, std::string> ReadDifferences() {
  std::ifstream in(QD_MODAL_DIFFERENCES);
  std::map<std::string, std::string> differences;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string entry, reference, direction, code, ours, theirs;
    if (fields >> entry >> reference >> direction >> code >> ours >> theirs)
      differences[entry + " " + reference + " " + direction + " " + code] = ours + " " + theirs;
  }
  return differences;
}

} // namespace

// The EBCDIC mixed pages against iconv's IBM pages and ICU's ibm- pages:
// every single byte and every pair between SO and SI decoded, every code
// point of the Basic Multilingual Plane encoded; every difference is one
// of the explained ones of data/modal_differences.txt, and each listed one
// still occurs. Then text both ways, with SO before the double-byte
// characters and SI before a later single-byte one.
TEST(ModalEncoding, EbcdicMixedPagesFollowIconvAndIcu) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  struct Page {
    CharEncoding& (*get)();
    const char* entry;
    const char* iconvName;
    const char* icuName;
    std::u32string text;
  } pages[] = {
      {&CharEncoding::CCSID930, "CCSID930", "IBM930", "ibm-930", U"ABC 漢字 123"},
      {&CharEncoding::CCSID939, "CCSID939", "IBM939", "ibm-939", U"abc 漢字 123"},
      {&CharEncoding::CCSID1390, "CCSID1390", "IBM1390", "ibm-1390", U"abc 漢字 123 ｱｲｳ"},
      {&CharEncoding::CCSID935, "CCSID935", "IBM935", "ibm-935", U"abc 汉字 123"},
      {&CharEncoding::CCSID937, "CCSID937", "IBM937", "ibm-937", U"abc 漢字 123"},
  };
  const std::map<std::string, std::string> known = ReadDifferences();
  std::set<std::string> seen;
  std::vector<std::string> unexplained;
  for (const Page& page : pages) {
    SCOPED_TRACE(page.entry);
    Converters c(page.get());
    ASSERT_TRUE(c.decoder && c.encoder);
    IconvReference iconvRef(page.iconvName);
    IcuReference icuRef(page.icuName);
    ASSERT_TRUE(iconvRef.ok() && icuRef.ok());
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a)
      if (a != 0x0E && a != 0x0F) texts.push_back(std::string(1, static_cast<char>(a)));
    for (int a = 0x40; a < 0xFF; ++a)
      for (int b = 0x40; b < 0xFF; ++b)
        texts.push_back(std::string("\x0E") + static_cast<char>(a) + static_cast<char>(b) + "\x0F");
    int agree = 0, beyondTheBMP = 0;
    auto compare = [&](const char* name, const std::string& key, const std::string& ours,
                       const std::string& theirs) {
      if (ours == theirs) {
        if (ours != "-") ++agree;
        return;
      }
      // Modal conversion has no characters beyond the Basic Multilingual
      // Plane (CCSID 1390 has 303 of them in its double-byte half).
      if (ours == "-" && theirs.size() > 6 && theirs[0] == 'U') {
        ++beyondTheBMP;
        return;
      }
      std::string id = std::string(page.entry) + " " + name + " " + key;
      auto k = known.find(id);
      if (k != known.end() && k->second == ours + " " + theirs)
        seen.insert(id);
      else
        unexplained.push_back(id + " " + ours + " " + theirs);
    };
    for (const std::string& text : texts) {
      std::u32string decoded = Decode(*c.decoder, text);
      std::string ours = decoded.size() == 1 && decoded[0] < 0x110000 ? CodePoint(decoded[0]) : "-";
      std::string key = "d " + Compact(text);
      compare("iconv", key, ours, iconvRef.Decode(text));
      compare("icu", key, ours, icuRef.Decode(text));
    }
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
      if (cp >= 0xD800 && cp < 0xE000) continue;
      int r;
      std::string bytes = Encode(*c.encoder, std::u32string(1, cp), &r);
      std::string ours = r == 1 ? Compact(bytes) : "-";
      std::string key = "e " + CodePoint(cp);
      compare("iconv", key, ours, iconvRef.Encode(static_cast<char16_t>(cp)));
      compare("icu", key, ours, icuRef.Encode(static_cast<char16_t>(cp)));
    }
    EXPECT_GT(agree, 4 * 9000);
    EXPECT_EQ(beyondTheBMP, std::string(page.entry) == "CCSID1390" ? 303 : 0); // by iconv
    std::string ours = Encode(*c.encoder, page.text);
    std::string back;
    ASSERT_TRUE(Iconv("UTF-32LE", page.iconvName, ours, back));
    EXPECT_EQ(FromUTF32LE(back), page.text);
    std::string reference;
    ASSERT_TRUE(Iconv(page.iconvName, "UTF-32LE", ToUTF32LE(page.text), reference));
    EXPECT_EQ(Decode(*c.decoder, reference), page.text);
    EXPECT_EQ(Hex(ours), Hex(reference));
  }
  EXPECT_LT(unexplained.size(), 1u) << "first: " << (unexplained.empty() ? "" : unexplained[0]);
  std::vector<std::string> gone;
  for (const auto& k : known)
    if (k.first.rfind("CCSID", 0) == 0 && seen.count(k.first) == 0) gone.push_back(k.first);
  EXPECT_EQ(gone, std::vector<std::string>{});
  if (std::getenv("QD_PRINT_DIFFERENCES") != nullptr)
    for (const std::string& line : unexplained) std::printf("%s\n", line.c_str());
  Converters c(CharEncoding::CCSID930());
  EXPECT_EQ(Hex(Encode(*c.encoder, U"A漢B")), "C1 0E 4F 58 0F C2");
}

// The ISO-2022 entries against ICU as a second reference, code by code:
// every pair after each double-byte designation and every byte of each
// single-byte mode; every code point of the Basic Multilingual Plane that
// both encode, each reads the other's bytes back (the escapes each writes
// may differ). ICU's tables are other editions than glibc's, from which
// ours are made (ICU's JIS X 0208 has the fullwidth forms and NEC's row
// 13, its CNS 11643 plane 1 other punctuation, its ISO-2022-KR the IBM
// control codes), so what only one defines is counted, and of the codes
// that both define at least 98% must agree.
TEST(ModalEncoding, Iso2022EntriesFollowIcuCodeByCode) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  struct Mode {
    const char* before;
    int width; // 1 or 2 bytes per code
    const char* after;
  };
  struct Entry {
    CharEncoding& (*get)();
    const char* icuName;
    std::vector<Mode> modes;
  } entries[] = {
      {&CharEncoding::ISO2022JP,
       "ISO-2022-JP",
       {{"", 1, ""}, {"\x1B$B", 2, "\x1B(B"}, {"\x1B$@", 2, "\x1B(B"}, {"\x1B(J", 1, "\x1B(B"}}},
      {&CharEncoding::ISO2022KR, "ISO-2022-KR", {{"\x1B$)C", 1, ""}, {"\x1B$)C\x0E", 2, "\x0F"}}},
      {&CharEncoding::ISO2022CN,
       "ISO-2022-CN",
       {{"", 1, ""},
        {"\x1B$)A\x0E", 2, "\x0F"},
        {"\x1B$)G\x0E", 2, "\x0F"},
        {"\x1B$*H\x1BN", 2, ""}}},
  };
  for (Entry& entry : entries) {
    SCOPED_TRACE(entry.icuName);
    Converters c(entry.get());
    IcuReference icu(entry.icuName);
    ASSERT_TRUE(c.decoder && c.encoder && icu.ok());
    int both = 0, agree = 0, onlyOne = 0;
    for (const Mode& mode : entry.modes) {
      std::vector<std::string> codes;
      if (mode.width == 1) {
        for (int b = 0; b < 0x80; ++b)
          if (b != 0x1B && b != 0x0E && b != 0x0F)
            codes.push_back(std::string(1, static_cast<char>(b)));
      } else {
        for (int a = 0x21; a < 0x7F; ++a)
          for (int b = 0x21; b < 0x7F; ++b)
            codes.push_back(std::string(1, static_cast<char>(a)) + static_cast<char>(b));
      }
      for (const std::string& code : codes) {
        std::string text = mode.before + code + mode.after;
        std::u32string decoded = Decode(*c.decoder, text);
        std::string ours =
            decoded.size() == 1 && decoded[0] < 0x110000 ? CodePoint(decoded[0]) : "-";
        std::string theirs = icu.Decode(text);
        if (ours == "-" || theirs == "-") {
          onlyOne += ours != theirs;
          continue;
        }
        ++both;
        agree += ours == theirs;
      }
    }
    int bothEncode = 0, readBack = 0;
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
      if (cp >= 0xD800 && cp < 0xE000) continue;
      std::u32string one(1, cp);
      int r;
      std::string ours = Encode(*c.encoder, one, &r);
      std::string theirs = icu.Encode(static_cast<char16_t>(cp));
      if (r != 1 || theirs == "-") continue;
      std::string theirBytes;
      for (std::size_t i = 0; i + 1 < theirs.size(); i += 2)
        theirBytes += static_cast<char>(std::stoi(theirs.substr(i, 2), nullptr, 16));
      ++bothEncode;
      readBack += icu.Decode(ours) == CodePoint(cp) && Decode(*c.decoder, theirBytes) == one;
    }
    std::printf(
        "%s: %d of %d codes that both define agree, %d defined by one only; "
        "%d of %d characters that both encode read back both ways\n",
        entry.icuName, agree, both, onlyOne, readBack, bothEncode);
    EXPECT_GT(both, 7000);
    EXPECT_GE(agree * 50, both * 49);
    EXPECT_GE(readBack * 50, bothEncode * 49);
  }
}

namespace {

// A shift encoding of the tests' own installed in the 32-bit form only:
// mode 0 has "A", mode 1 (after SO) the pair 41 41 for U+3042; SI returns.
struct WideTables {
  static constexpr unsigned int kNone = 0xFFFFFFFF;
  std::vector<MBCSStateEntry<unsigned int>> entries;
  MBCStoUnicodeTable<unsigned int> table{};
  std::vector<std::vector<unsigned int>> pages[2];
  std::vector<const unsigned int*> rows[2], emptyRows;
  std::vector<const unsigned int*const*> planes[2], emptyPlanes;
  std::vector<const unsigned int* const* const*> groups[2];
  PlaneTable<unsigned int, unsigned int> plane[2];
  const PlaneTable<unsigned int, unsigned int>* modes[2];
  std::vector<unsigned int> emptyPage = std::vector<unsigned int>(256, kNone);

  WideTables() {
    entries.assign(3 * 256, MBCSStateEntry<unsigned int>{0xFFFD, 0, 0});
    for (unsigned state = 0; state < 3; ++state) {
      unsigned short home = state == 0 ? 0 : 1;
      for (int b = 0; b < 256; ++b) entries[state * 256 + b].next = home;
      entries[state * 256 + 0x0E] = {0xFFFF, 1, 0};
      entries[state * 256 + 0x0F] = {0xFFFF, 0, 0};
    }
    entries[0x41] = {0x41, 0, 0};
    entries[256 + 0x41] = {0xFFFF, 2, 0};
    entries[512 + 0x41] = {0x3042, 1, 0};
    table.rowWidth = 256;
    table.entries = entries.data();
    emptyRows.assign(256, emptyPage.data());
    emptyPlanes.assign(256, emptyRows.data());
    for (int m = 0; m < 2; ++m) {
      pages[m].assign(256, std::vector<unsigned int>(256, kNone));
      rows[m].resize(256);
      for (int r = 0; r < 256; ++r) rows[m][r] = pages[m][r].data();
      planes[m].assign(256, emptyRows.data());
      planes[m][0] = rows[m].data();
      groups[m].assign(256, emptyPlanes.data());
      groups[m][0] = planes[m].data();
      plane[m] = {kNone, groups[m].data()};
      modes[m] = &plane[m];
    }
    pages[0][0][0x41] = 0x41;
    pages[1][0x30][0x42] = 0x4141;
  }
};

const char* kWideNames[] = {"TestShiftWide", nullptr};
const char* const kWideSubstitutes[] = {"?", "??"};
const char* const kWideTransitions[] = {nullptr, "\x0E", "\x0F", nullptr};

} // namespace

TEST(ModalEncoding, TheThirtyTwoBitFormAloneServesDetectionAndUTF32) {
  WideTables t;
  LibraryAllocator heap;
  ModalEncoding wide(TextEncodingID::Unknown(), kWideSubstitutes, kWideNames, nullptr, 0, false, 2,
                     kWideTransitions, true, nullptr, nullptr);
  EXPECT_FALSE(wide.IsLoaded());
  wide.InstallTables(&t.table, t.modes);
  EXPECT_TRUE(wide.IsLoaded());
  EXPECT_TRUE(wide.IsUTF32InUnicode());
  EXPECT_EQ(F::ToUTF16(wide, heap), nullptr);
  EXPECT_EQ(F::FromUTF16(wide, heap), nullptr);
  Converters c(wide);
  ASSERT_TRUE(c.decoder && c.encoder);
  EXPECT_EQ(Hex(Encode(*c.encoder, U"A\u3042A")), "41 0E 41 41 0F 41");
  EXPECT_EQ(Decode(*c.decoder, "A\x0E\x41\x41\x0F\x41"), U"A\u3042A");
  EXPECT_EQ(Decode(*c.decoder, "\x0E\x41"), Marked(U"\uFFF3")); // ends inside a pair
  std::unique_ptr<CharEncodingDetector> d(F::Detector(wide, heap));
  EXPECT_EQ(dynamic_cast<ISO2022JPDetector*>(d.get()), nullptr);
  const std::string bytes = "\x0E\x41\x41\x0F\x42";
  d->Scan(bytes.data(), bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(d->GetScore(), 1); // two shifts, one byte that mode 0 lacks
}

// The shift decoders give a next state 0xFFFF no meaning and would index a
// row of that number: a table library that holds one where input can lead
// is refused, in either form, and the encoding stays unloaded.
TEST(ModalEncoding, TablesWithANextStateOfNoRowAreRefused) {
  WideTables t;
  struct Case {
    unsigned state, byte;
  } cases[] = {
      {0, 0x41}, // mode 0
      {2, 0x41}, // after a shift and a first byte
  };
  for (const Case& c : cases) {
    ModalEncoding wide(TextEncodingID::Unknown(), kWideSubstitutes, kWideNames, nullptr, 0, false,
                       2, kWideTransitions, true, nullptr, nullptr);
    MBCSStateEntry<unsigned int> kept = t.entries[c.state * 256 + c.byte];
    t.entries[c.state * 256 + c.byte].next = 0xFFFF;
    wide.InstallTables(&t.table, t.modes);
    EXPECT_FALSE(wide.IsLoaded()) << c.state << " " << c.byte;
    t.entries[c.state * 256 + c.byte] = kept;
    wide.InstallTables(&t.table, t.modes);
    EXPECT_TRUE(wide.IsLoaded());
  }
  // The 16-bit form: one state whose 'A' answers 0xFFFF.
  std::vector<MBCSStateEntry<unsigned short>> cells(256, MBCSStateEntry<unsigned short>{0x41, 0});
  cells[0x41].next = 0xFFFF;
  MBCStoUnicodeTable<unsigned short> narrow{};
  narrow.rowWidth = 256;
  narrow.entries = cells.data();
  const PlaneTable<unsigned short, unsigned int>* const planes[2] = {nullptr, nullptr};
  ModalEncoding e(TextEncodingID::Unknown(), kWideSubstitutes, kWideNames, nullptr, 0, false, 2,
                  kWideTransitions, true, nullptr, nullptr);
  e.InstallTables(&narrow, planes);
  EXPECT_FALSE(e.IsLoaded());
  cells[0x41].next = 0;
  e.InstallTables(&narrow, planes);
  EXPECT_TRUE(e.IsLoaded());
}

// Random bytes, cut anywhere and decoded into any room, never read or
// write out of bounds (run under the sanitizer build) and always progress.
TEST(ModalEncoding, RandomBytesDecodeSafely) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::mt19937 random(31);
  for (CharEncoding& (*get)() :
       {&CharEncoding::ISO2022JP, &CharEncoding::ISO2022KR, &CharEncoding::ISO2022CN,
        &CharEncoding::CCSID930, &CharEncoding::CCSID937, &CharEncoding::HZGB2312}) {
    Converters c(get());
    ASSERT_TRUE(c.decoder && c.encoder);
    for (int round = 0; round < 200; ++round) {
      std::string bytes(random() % 64, '\0');
      for (char& b : bytes)
        b = static_cast<char>(random() % 4 == 0 ? "\x1B\x0E\x0F~{}$(BJ)*AGHN"[random() % 16]
                                                : random() % 256);
      std::size_t room = 1 + random() % 8;
      std::vector<unsigned int> buffer(room);
      const char* in = bytes.data();
      const char* end = in + bytes.size();
      c.decoder->Reset();
      for (int calls = 0; in < end; ++calls) {
        ASSERT_LT(calls, 1000);
        unsigned int* out = buffer.data();
        const char* cut = in + random() % static_cast<std::size_t>(end - in + 1);
        c.decoder->Convert(in, cut, out, buffer.data() + room, -1);
        ASSERT_LE(out, buffer.data() + room);
      }
      unsigned int* out = buffer.data();
      c.decoder->Finish(out, buffer.data() + room, -1);
    }
  }
}

// A call over many bytes answers as the machine's steps one byte at a time
// do: it stops with 2 where the room is full before a byte, with 4 after
// the byte that ends an undefined sequence, and otherwise takes every byte.
// The steps come from a second decoder fed a byte per call, where no block
// of bytes can form. Random bytes and real text with escapes, cut anywhere,
// into any room.
TEST(ModalEncoding, ACallAnswersAsItsStepsOneByteAtATime) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::string text;
  ASSERT_TRUE(Iconv("ISO-2022-JP", "UTF-32LE", ToUTF32LE(kJapanese), text));
  std::mt19937 random(2022);
  for (CharEncoding& (*get)() : {&CharEncoding::ISO2022JP, &CharEncoding::ISO2022KR,
                                 &CharEncoding::CCSID930, &CharEncoding::CCSID937}) {
    Converters whole(get());
    Converters steps(get());
    ASSERT_TRUE(whole.decoder && steps.decoder);
    for (int round = 0; round < 300; ++round) {
      std::string bytes;
      while (bytes.size() < 1 + random() % 96) {
        if (random() % 3 == 0) {
          std::size_t from = random() % text.size();
          bytes += text.substr(from, 1 + random() % 12);
        } else {
          bytes += static_cast<char>(random() % 4 == 0 ? "\x1B\x0E\x0F$(BJ@C)"[random() % 11]
                                                       : random() % 256);
        }
      }
      whole.decoder->Reset();
      steps.decoder->Reset();
      const char* in = bytes.data();
      const char* end = in + bytes.size();
      for (int calls = 0; in < end; ++calls) {
        ASSERT_LT(calls, 1000);
        const char* cut = in + 1 + random() % static_cast<std::size_t>(end - in);
        const std::size_t room = 1 + random() % (round % 2 == 0 ? 4 : 64);
        // The steps' answer.
        std::vector<unsigned int> expected;
        const char* at = in;
        int expectedResult = 1;
        while (at < cut) {
          if (expected.size() == room) {
            expectedResult = 2;
            break;
          }
          unsigned int unit[1];
          unsigned int* o = unit;
          int r = steps.decoder->Convert(at, at + 1, o, unit + 1, -1);
          expected.insert(expected.end(), unit, o);
          if (r == 4) {
            expectedResult = 4;
            break;
          }
          ASSERT_EQ(r, 1);
        }
        std::vector<unsigned int> buffer(room);
        unsigned int* o = buffer.data();
        int r = whole.decoder->Convert(in, cut, o, buffer.data() + room, -1);
        buffer.resize(static_cast<std::size_t>(o - buffer.data()));
        ASSERT_EQ(r, expectedResult) << round << " " << Hex(bytes);
        ASSERT_EQ(in, at) << round << " " << Hex(bytes);
        ASSERT_EQ(buffer, expected) << round << " " << Hex(bytes);
      }
      unsigned int unit[4];
      unsigned int* o1 = unit;
      unsigned int* o2 = unit + 2;
      EXPECT_EQ(whole.decoder->Finish(o1, unit + 2, -1), steps.decoder->Finish(o2, unit + 4, -1));
    }
  }
}

// ICU as a second reference on real text: its output decodes with ours and
// ours with it, for ISO-2022-JP, ISO-2022-KR and ISO-2022-CN.
TEST(ModalEncoding, TextRoundTripsThroughIcu) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  struct Case {
    CharEncoding& (*get)();
    const char* icuName;
    std::u32string text;
  } cases[] = {
      {&CharEncoding::ISO2022JP, "ISO-2022-JP", kJapanese},
      {&CharEncoding::ISO2022KR, "ISO-2022-KR", U"파일을 열 수 없습니다: %s\n권한이 없음 (ABC)\n"},
      {&CharEncoding::ISO2022CN, "ISO-2022-CN", kChinese + U"乂乂\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.icuName);
    Converters c(k.get());
    UErrorCode status = U_ZERO_ERROR;
    UConverter* icu = ucnv_open(k.icuName, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::u16string utf16;
    for (char32_t ch : k.text) utf16 += static_cast<char16_t>(ch); // all in the BMP
    std::string theirs(utf16.size() * 8 + 16, '\0');
    int32_t n = ucnv_fromUChars(icu, &theirs[0], static_cast<int32_t>(theirs.size()),
                                reinterpret_cast<const UChar*>(utf16.data()),
                                static_cast<int32_t>(utf16.size()), &status);
    ASSERT_TRUE(U_SUCCESS(status));
    theirs.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(Decode(*c.decoder, theirs), k.text);
    std::string ours = Encode(*c.encoder, k.text);
    std::u16string back(ours.size() + 16, u'\0');
    ucnv_reset(icu);
    n = ucnv_toUChars(icu, reinterpret_cast<UChar*>(&back[0]), static_cast<int32_t>(back.size()),
                      ours.data(), static_cast<int32_t>(ours.size()), &status);
    ASSERT_TRUE(U_SUCCESS(status));
    back.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(back, utf16);
    ucnv_close(icu);
  }
}

namespace {

// Tables of the tests' own in ISO-2022-JP's shape, with halfwidth katakana,
// which ISO-2022-JP's own tables lack: mode 0 ASCII, modes 1 and 2 (ESC $ B,
// ESC $ @) the pair 30 6C for U+4E00, mode 3 (ESC ( J, the catalogue's
// escape for it) bytes 21..5F for U+FF61..U+FF9F. Escapes go back to mode
// 0 when they fail.
struct KatakanaTables {
  enum : unsigned short { kEsc = 4, kEscParen, kEscDollar, kLead1, kLead2, kStates };
  static constexpr unsigned int kNone = 0xFFFFFFFF;
  std::vector<MBCSStateEntry<unsigned short>> entries;
  MBCStoUnicodeTable<unsigned short> table{};
  std::vector<unsigned int> pages[4][256];
  std::vector<const unsigned int*> rows[4];
  PlaneTable<unsigned short, unsigned int> plane[4];
  const PlaneTable<unsigned short, unsigned int>* modes[4];

  KatakanaTables() {
    entries.assign(kStates * 256, MBCSStateEntry<unsigned short>{0xFFFD, 0});
    for (unsigned short m = 0; m < 4; ++m) {
      MBCSStateEntry<unsigned short>* row = &entries[m * 256];
      for (int b = 0; b < 256; ++b) row[b].next = m;
      row[0x1B] = {0xFFFF, kEsc};
      for (int b = 0; b < 0x80; ++b)
        if (m == 0 && b != 0x1B) row[b] = {static_cast<unsigned short>(b), 0};
      if (m == 1 || m == 2) row[0x30] = {0xFFFF, m == 1 ? kLead1 : kLead2};
      for (int b = 0x21; b <= 0x5F && m == 3; ++b)
        row[b] = {static_cast<unsigned short>(0xFF61 + b - 0x21), 3};
    }
    entries[kEsc * 256 + '('] = {0xFFFF, kEscParen};
    entries[kEsc * 256 + '$'] = {0xFFFF, kEscDollar};
    entries[kEscParen * 256 + 'B'] = {0xFFFF, 0};
    entries[kEscParen * 256 + 'J'] = {0xFFFF, 3};
    entries[kEscDollar * 256 + 'B'] = {0xFFFF, 1};
    entries[kEscDollar * 256 + '@'] = {0xFFFF, 2};
    entries[kLead1 * 256 + 0x6C] = {0x4E00, 1};
    for (int b = 0; b < 256; ++b) entries[kLead2 * 256 + b].next = 2;
    entries[kLead2 * 256 + 0x6C] = {0x4E00, 2};
    table.rowWidth = 256;
    table.entries = entries.data();
    for (int m = 0; m < 4; ++m) {
      for (auto& page : pages[m]) page.assign(256, kNone);
      for (int r = 0; r < 256; ++r) rows[m].push_back(pages[m][r].data());
      plane[m] = {kNone, rows[m].data()};
      modes[m] = &plane[m];
    }
    for (unsigned int b = 0x20; b < 0x7F; ++b) pages[0][0][b] = b;
    pages[1][0x4E][0x00] = pages[2][0x4E][0x00] = 0x306C;
    for (unsigned int b = 0x21; b <= 0x5F; ++b) pages[3][0xFF][0x61 + b - 0x21] = b;
  }
};

} // namespace

// The halfwidth katakana that ISO-2022-JP lacks cost its detector a
// tie-break point each, and only its: the Roundtrip entry, on the same
// tables, gets the plain detector and converts through them.
TEST(ModalEncoding, HalfwidthKatakanaCostOnlyISO2022JPTheTieBreak) {
  // Installed on the catalogue's entry for the rest of the process.
  static const KatakanaTables tables;
  LibraryAllocator heap;
  const std::string text = "ab \x1B$B\x30\x6C\x1B(J\x31\x32\x33\x1B(B c";
  struct Case {
    std::unique_ptr<CharEncodingDetector> detector;
    int tieBreak;
  } cases[2] = {
      {std::make_unique<ISO2022JPDetector>(CharEncoding::ISO2022JP(), &tables.table, nullptr, 4),
       -3},
      {std::make_unique<ModalDetector>(CharEncoding::ISO2022JP(), &tables.table, nullptr, 4), 0}};
  for (Case& k : cases) {
    k.detector->Scan(text.data(), text.data(), text.data() + text.size());
    EXPECT_EQ(k.detector->GetScore(), 3); // ESC $ B, ESC ( J, ESC ( B
    k.detector->TieBreak(text.data(), text.data(), text.data() + text.size(), 0, nullptr);
    EXPECT_EQ(k.detector->GetTieBreakScore(), k.tieBreak);
  }
  ModalEncoding& roundtrip = static_cast<ModalEncoding&>(CharEncoding::ISO2022JPRoundtrip());
  roundtrip.InstallTables(&tables.table, tables.modes);
  ASSERT_TRUE(roundtrip.IsLoaded());
  std::unique_ptr<CharEncodingDetector> d(F::Detector(roundtrip, heap));
  ASSERT_NE(dynamic_cast<ModalDetector*>(d.get()), nullptr);
  EXPECT_EQ(dynamic_cast<ISO2022JPDetector*>(d.get()), nullptr);
  d->TieBreak(text.data(), text.data(), text.data() + text.size(), 0, nullptr);
  EXPECT_EQ(d->GetTieBreakScore(), 0);
  Converters c(roundtrip);
  ASSERT_TRUE(c.decoder && c.encoder);
  EXPECT_EQ(Decode(*c.decoder, text), U"ab 一ｱｲｳ c");
  EXPECT_EQ(Hex(Encode(*c.encoder, U"a一ｱ")), "61 1B 24 42 30 6C 1B 28 4A 31 1B 28 42");
}
