// The shift encodings over the generated ISO-2022-JP tables: every
// character of each mode against iconv both ways, the encoder's escapes and
// buffer ends, and detection by the escapes a text completes.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "char_encoding_detector.h"
#include "modal_encoding.h"
#include "pipeline/encoding_factories.h"
#include "unicode_lib_loader.h"

namespace {

using F = pipeline::EncodingFactories;

class LoadDirectory {
 public:
  explicit LoadDirectory(const char* directory) {
    UnicodeLibLoader::GetLoadDirectory(previous_, sizeof previous_);
    UnicodeLibLoader::SetLoadDirectory(directory);
  }
  ~LoadDirectory() { UnicodeLibLoader::SetLoadDirectory(previous_); }

 private:
  char previous_[UnicodeLibLoader::kPathSize];
};

class Heap : public UnicodeLibAllocator {
 public:
  void* Allocate(unsigned long size) override { return ::operator new(size); }
  void Free(void* block) override { ::operator delete(block); }
};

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
    s += static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]) << 16 |
                               static_cast<unsigned int>(static_cast<unsigned char>(bytes[i + 3]))
                                   << 24);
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
  Heap heap;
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
    bool oursRefused = ours.find_first_of(U"\U00110004\U00110003") != std::u32string::npos;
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
      {U"\u00A5", "1B 28 4A 5C 1B 28 42"},         // only JIS-Roman has the yen sign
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
  Converters c(CharEncoding::ISO2022JP());
  const std::u32string& text = kJapanese;
  const unsigned int* all = reinterpret_cast<const unsigned int*>(text.data());
  for (std::size_t room = 1; room <= 64; ++room) {
    for (std::size_t cut = 0; cut <= text.size(); cut += (room < 10 ? 1 : 7)) {
      SCOPED_TRACE(::testing::Message() << "room " << room << " cut " << cut);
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
            ASSERT_LT(room, 8u);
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

TEST(ModalEncoding, DecoderReportsATruncatedEscapeAndBadPairs) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022JP());
  struct Case {
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"a\x1B$", U"a\U00110003"},                  // inside an escape at the end
      {"\x1B$B\x30", U"\U00110003"},               // inside a pair at the end
      {"\x1B$B\x30\x6C", U"\u4E00"},              // ending in mode 1 is no fault
      {"\x1B(Z" "a", U"\U00110004a"},              // an unknown escape, then ASCII again
      {"\x1B$B\x22\x2F\x30\x6C", U"\U00110004\u4E00"}, // an empty cell, then the next pair
      {"\x80", U"\U00110004"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.bytes));
    EXPECT_EQ(Decode(*c.decoder, k.bytes), k.text);
  }
}

TEST(ModalEncoding, DetectionCountsCompletedEscapes) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Heap heap;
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

TEST(ModalEncoding, ISO2022KRFollowsIconvAndWritesItsHeaderOnce) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters c(CharEncoding::ISO2022KR());
  ASSERT_TRUE(c.decoder && c.encoder);
  std::vector<std::string> differences;
  for (int a = 0x21; a < 0x7F; ++a)
    for (int b = 0x21; b < 0x7F; ++b) {
      std::string text = std::string("\x1B$)C\x0E") + static_cast<char>(a) +
                         static_cast<char>(b) + "\x0F";
      std::string reference;
      bool refused = !Iconv("UTF-32LE", "ISO-2022-KR", text, reference);
      std::u32string ours = Decode(*c.decoder, text);
      bool oursRefused = ours.find_first_of(U"\U00110004\U00110003") != std::u32string::npos;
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
  EXPECT_EQ(differences, (std::vector<std::string>{"e unmapped 1B 24 29 43 0E",
                                                    "e unmapped 1B 24 29 43 0F",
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

// The EBCDIC mixed pages: every single byte and every pair between SO and
// SI against iconv's IBM pages, and text both ways with SO before the
// double-byte characters and SI before a later single-byte one.
TEST(ModalEncoding, EbcdicMixedPagesFollowIconv) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  struct Page {
    CharEncoding& (*get)();
    const char* iconvName;
    std::u32string text;
  } pages[] = {
      {&CharEncoding::CCSID930, "IBM930", U"ABC 漢字 123"},
      {&CharEncoding::CCSID939, "IBM939", U"abc 漢字 123"},
      {&CharEncoding::CCSID935, "IBM935", U"abc 汉字 123"},
      {&CharEncoding::CCSID937, "IBM937", U"abc 漢字 123"},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.iconvName);
    Converters c(page.get());
    ASSERT_TRUE(c.decoder && c.encoder);
    int agree = 0, disagree = 0;
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a)
      if (a != 0x0E && a != 0x0F) texts.push_back(std::string(1, static_cast<char>(a)));
    for (int a = 0x40; a < 0xFF; ++a)
      for (int b = 0x40; b < 0xFF; ++b)
        texts.push_back(std::string("\x0E") + static_cast<char>(a) + static_cast<char>(b) + "\x0F");
    for (const std::string& text : texts) {
      std::string reference;
      if (!Iconv("UTF-32LE", page.iconvName, text, reference)) continue;
      std::u32string expected = FromUTF32LE(reference);
      if (expected.size() != 1 || expected[0] == 0xFFFD || expected[0] == 0x1A) continue;
      (Decode(*c.decoder, text) == expected ? agree : disagree) += 1;
    }
    // The two references (the JDK's tables here, glibc's in iconv) differ
    // on a few codes of each page.
    EXPECT_GT(agree, 9000);
    EXPECT_LT(disagree, agree / 50) << agree << " agree";
    std::string ours = Encode(*c.encoder, page.text);
    std::string back;
    ASSERT_TRUE(Iconv("UTF-32LE", page.iconvName, ours, back));
    EXPECT_EQ(FromUTF32LE(back), page.text);
    std::string reference;
    ASSERT_TRUE(Iconv(page.iconvName, "UTF-32LE", ToUTF32LE(page.text), reference));
    EXPECT_EQ(Decode(*c.decoder, reference), page.text);
    EXPECT_EQ(Hex(ours), Hex(reference));
  }
  Converters c(CharEncoding::CCSID930());
  EXPECT_EQ(Hex(Encode(*c.encoder, U"A漢B")), "C1 0E 4F 58 0F C2");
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
  std::vector<const unsigned int* const*> planes[2], emptyPlanes;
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
  Heap heap;
  ModalEncoding wide(TextEncodingID::Unknown(), kWideSubstitutes, kWideNames, nullptr, 0, false,
                     2, kWideTransitions, true, nullptr, nullptr);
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
  EXPECT_EQ(Decode(*c.decoder, "\x0E\x41"), U"\U00110003"); // ends inside a pair
  std::unique_ptr<CharEncodingDetector> d(F::Detector(wide, heap));
  EXPECT_EQ(dynamic_cast<ISO2022JPDetector*>(d.get()), nullptr);
  const std::string bytes = "\x0E\x41\x41\x0F\x42";
  d->Scan(bytes.data(), bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(d->GetScore(), 1); // two shifts, one byte that mode 0 lacks
}

// Random bytes, cut anywhere and decoded into any room, never read or
// write out of bounds (run under the sanitizer build) and always progress.
TEST(ModalEncoding, RandomBytesDecodeSafely) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::mt19937 random(31);
  for (CharEncoding& (*get)() : {&CharEncoding::ISO2022JP, &CharEncoding::ISO2022KR,
                                 &CharEncoding::CCSID930, &CharEncoding::CCSID937,
                                 &CharEncoding::HZGB2312}) {
    Converters c(get());
    ASSERT_TRUE(c.decoder && c.encoder);
    for (int round = 0; round < 200; ++round) {
      std::string bytes(random() % 64, '\0');
      for (char& b : bytes)
        b = static_cast<char>(random() % 4 == 0 ? "\x1B\x0E\x0F~{}$(BJ"[random() % 11]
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
// ours with it, for ISO-2022-JP and ISO-2022-KR.
TEST(ModalEncoding, TextRoundTripsThroughIcu) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  struct Case {
    CharEncoding& (*get)();
    const char* icuName;
    std::u32string text;
  } cases[] = {
      {&CharEncoding::ISO2022JP, "ISO-2022-JP", kJapanese},
      {&CharEncoding::ISO2022KR, "ISO-2022-KR", U"파일을 열 수 없습니다: %s\n권한이 없음 (ABC)\n"},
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
