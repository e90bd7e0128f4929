// The ISCII entries of the generated table libraries against ICU's ISCII
// converters, from which they are made: every one- and two-byte sequence
// and random texts decoded alike, every character encoded alike, apart
// from the kinds of sequence a table cannot follow (counted below); the
// look-ahead entries cut anywhere give the uncut text.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "char_encoding_detector.h"
#include "mbcs_encoding.h"
#include "pipeline/encoding_factories.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

using F = pipeline::EncodingFactories;

// "-" for a text refused (or cut short), else its code points.
using Reading = std::u32string;
const Reading kRefused = U"-";

class Icu {
 public:
  explicit Icu(const char* name) {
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
  ~Icu() {
    if (cnv_ != nullptr) ucnv_close(cnv_);
  }
  Icu(const Icu&) = delete;
  Icu& operator=(const Icu&) = delete;
  bool ok() const { return cnv_ != nullptr; }

  Reading Decode(const std::string& bytes) {
    UChar units[128];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(cnv_);
    int32_t n =
        ucnv_toUChars(cnv_, units, 128, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || n >= 128) return kRefused;
    return Reading(units, units + n); // all in the BMP
  }
  std::string Encode(const std::u32string& text) {
    std::u16string units(text.begin(), text.end());
    char out[256];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(cnv_);
    int32_t n = ucnv_fromUChars(cnv_, out, 256, reinterpret_cast<const UChar*>(units.data()),
                                static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status) || n >= 256) return "-";
    return std::string(out, static_cast<std::size_t>(n));
  }

 private:
  UConverter* cnv_ = nullptr;
};

struct Converters {
  LibraryAllocator heap;
  std::unique_ptr<Transcoder<char, unsigned int>> decoder;
  std::unique_ptr<Transcoder<unsigned int, char>> encoder;
  explicit Converters(const CharEncoding& e)
      : decoder(F::ToUTF32(e, heap)), encoder(F::FromUTF32(e, heap)) {}

  Reading Decode(const std::string& bytes) {
    decoder->Reset();
    Reading text;
    const char* in = bytes.data();
    const char* end = in + bytes.size();
    unsigned int buffer[64];
    for (;;) {
      unsigned int* out = buffer;
      int r = decoder->Convert(in, end, out, buffer + 64, -1);
      text.append(buffer, out);
      if (r == 1) break;
      if (r != 2) return kRefused;
    }
    unsigned int* out = buffer;
    int f = decoder->Finish(out, buffer + 64, -1);
    text.append(buffer, out);
    return f == 0 ? text : kRefused;
  }
  // The text fed `step` bytes per call, each result code but 1 recorded
  // as U+110000 + code where it occurred.
  Reading DecodeInSteps(const std::string& bytes, std::size_t step) {
    decoder->Reset();
    Reading text;
    unsigned int buffer[64];
    for (std::size_t at = 0; at < bytes.size(); at += step) {
      const char* in = bytes.data() + at;
      const char* end = bytes.data() + std::min(bytes.size(), at + step);
      for (;;) {
        unsigned int* out = buffer;
        int r = decoder->Convert(in, end, out, buffer + 64, -1);
        text.append(buffer, out);
        if (r == 1) break;
        if (r != 2) text += static_cast<char32_t>(0x110000 + r);
      }
    }
    unsigned int* out = buffer;
    int f = decoder->Finish(out, buffer + 64, -1);
    text.append(buffer, out);
    if (f != 0) text += static_cast<char32_t>(0x110000 + f);
    return text;
  }
  std::string Encode(const std::u32string& text) {
    encoder->Reset();
    std::string bytes(text.size() * 4 + 8, '\0');
    const unsigned int* in = reinterpret_cast<const unsigned int*>(text.data());
    char* out = &bytes[0];
    int r = encoder->Convert(in, in + text.size(), out, &bytes[0] + bytes.size(), -1);
    if (r != 1) return "-";
    encoder->Finish(out, &bytes[0] + bytes.size(), -1);
    bytes.resize(static_cast<std::size_t>(out - &bytes[0]));
    return bytes;
  }
};

struct Entry {
  CharEncoding& (*get)();
  const char* icuName;
  bool lookAhead;
  // The letters (and signs) that a following nukta or halant joins with:
  // read apart by an entry without look-ahead.
  int joined;
};

const Entry kEntries[] = {
    {&CharEncoding::ISCIIDevanagari, "x-iscii-de", true, 19},
    {&CharEncoding::ISCIIBengali, "x-iscii-be", true, 10},
    {&CharEncoding::ISCIIKannada, "x-iscii-ka", true, 6},
    {&CharEncoding::ISCIIGujarati, "x-iscii-gu", false, 5},
};

constexpr unsigned char kINV = 0xD9, kATR = 0xEF;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

} // namespace

TEST(IsciiLibraries, EveryShortSequenceDecodesAsIcuDoes) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.icuName);
    Converters ours(entry.get());
    Icu icu(entry.icuName);
    ASSERT_TRUE(ours.decoder && icu.ok());
    int agree = 0, attributes = 0, invAtTheEnd = 0, joined = 0, inv = 0;
    std::vector<std::string> others;
    for (int a = 0; a < 256; ++a)
      for (int b = -1; b < 256; ++b) {
        std::string text = b < 0 ? Bytes({a}) : Bytes({a, b});
        Reading mine = ours.Decode(text), theirs = icu.Decode(text);
        if (mine == theirs) {
          ++agree;
          continue;
        }
        if (a == kATR) {
          // An attribute changes ICU's script or display for what follows;
          // the tables have no state for it and refuse it. That of the
          // entry's own script is read as nothing, but ends no text.
          EXPECT_EQ(mine, kRefused);
          ++attributes;
        } else if (a == kINV && b == 0) {
          ++invAtTheEnd; // INV and NUL: ICU gives ZWJ NUL, ours a cut INV
        } else if (!entry.lookAhead && a == kINV) {
          ++inv; // INV is ZWJ before the next character: left out
        } else if (!entry.lookAhead && b >= 0 && icu.Decode(Bytes({a})) != kRefused &&
                   theirs != kRefused) {
          ++joined; // read as its two bytes apart
          EXPECT_TRUE(mine == kRefused || mine.size() == 2);
        } else {
          others.push_back(std::to_string(a) + " " + std::to_string(b));
        }
      }
    EXPECT_GT(agree, 50000);
    EXPECT_GE(attributes, 40);
    EXPECT_LE(attributes, 42);
    EXPECT_EQ(invAtTheEnd, 1);
    EXPECT_EQ(joined, entry.lookAhead ? 0 : entry.joined);
    if (entry.lookAhead)
      EXPECT_EQ(inv, 0);
    else
      EXPECT_GT(inv, 200);
    EXPECT_EQ(others, std::vector<std::string>{});
  }
}

// Longer texts, where a letter, its nukta and a halant, INV and the next
// letter follow each other in any order: a look-ahead entry reads them as
// ICU does, cut anywhere.
TEST(IsciiLibraries, RandomTextsDecodeAsIcuDoesCutAnywhere) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::mt19937 random(30);
  for (const Entry& entry : kEntries) {
    if (!entry.lookAhead) continue;
    SCOPED_TRACE(entry.icuName);
    Converters ours(entry.get());
    Icu icu(entry.icuName);
    ASSERT_TRUE(ours.decoder && icu.ok());
    // The bytes that decode alone, with nukta, halant and INV often.
    std::vector<int> bytes;
    for (int b = 0x20; b < 256; ++b)
      if (b != kATR && icu.Decode(Bytes({b})) != kRefused) bytes.push_back(b);
    for (int heavy : {0xE8, 0xE9, 0xD9, 0xB3, 0xA1, 0xDB})
      for (int i = 0; i < 10; ++i) bytes.push_back(heavy);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
      std::string text;
      for (std::size_t n = 1 + random() % 8; n > 0; --n)
        text += static_cast<char>(bytes[random() % bytes.size()]);
      if (text.back() == static_cast<char>(kINV)) continue; // cut short for both
      Reading whole = ours.Decode(text);
      ASSERT_EQ(whole, icu.Decode(text)) << round;
      compared += whole != kRefused;
      // The same text fed one and two bytes per call.
      Reading marked = ours.DecodeInSteps(text, text.size());
      ASSERT_EQ(ours.DecodeInSteps(text, 1), marked) << ::testing::PrintToString(text);
      ASSERT_EQ(ours.DecodeInSteps(text, 2), marked) << ::testing::PrintToString(text);
    }
    EXPECT_GT(compared, 1500); // texts that both read
  }
}

// Every character of the Basic Multilingual Plane: what ICU writes for it,
// ours writes, unless ICU needs an attribute (another script) or bytes
// that an entry without look-ahead reads otherwise.
TEST(IsciiLibraries, EveryCharacterEncodesAsIcuDoes) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.icuName);
    Converters ours(entry.get());
    Icu icu(entry.icuName);
    ASSERT_TRUE(ours.encoder && icu.ok());
    int agree = 0, otherScripts = 0, ignorable = 0, readOtherwise = 0;
    std::vector<std::string> others;
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
      if (cp >= 0xD800 && cp < 0xE000) continue;
      std::u32string one(1, cp);
      std::string mine = ours.Encode(one), theirs = icu.Encode(one);
      // ICU writes the attribute of its own script before the first
      // letter; ours, which has no other script, reads it as nothing and
      // writes none.
      if (theirs.size() > 2 && static_cast<unsigned char>(theirs[0]) == kATR &&
          ours.Decode(theirs) == one)
        theirs.erase(0, 2);
      if (mine == theirs) {
        if (mine != "-") ++agree;
        continue;
      }
      if (mine == "-" && theirs.empty()) {
        ++ignorable; // ICU drops the default-ignorable characters
      } else if (mine == "-" && static_cast<unsigned char>(theirs[0]) == kATR) {
        ++otherScripts;
      } else if (mine == "-" && ours.Decode(theirs) != one) {
        ++readOtherwise; // ICU writes ZWJ as INV, which it reads only before a letter
      } else {
        others.push_back(std::to_string(cp));
      }
    }
    EXPECT_GT(agree, 220);
    EXPECT_GT(otherScripts, 500);
    EXPECT_GT(ignorable, 50);
    EXPECT_LE(readOtherwise, entry.lookAhead ? 1 : 4);
    EXPECT_EQ(others, std::vector<std::string>{});
  }
}

// Hindi text both ways through ICU, nukta letters and a halant with ZWNJ
// among them, and the look-ahead rules at the end of the text.
TEST(IsciiLibraries, DevanagariTextBothWaysAndTheEndOfTheText) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  Converters ours(CharEncoding::ISCIIDevanagari());
  Icu icu("x-iscii-de");
  // The nukta letters precomposed (फ़ U+095E, ज़ U+095B), as ISCII reads them.
  const std::u32string text =
      U"\u095E\u093E\u0907\u0932 \"%s\" नहीं खोली जा सकी: अनुमति नहीं है। \u095B\u0930\u0942\u0930 ॐ\n";
  std::string theirs = icu.Encode(text);
  ASSERT_EQ(theirs.substr(0, 2), "\xEF\x42"); // the attribute of Devanagari
  EXPECT_EQ(ours.Encode(text), theirs.substr(2));
  EXPECT_EQ(ours.Decode(theirs), text);
  EXPECT_EQ(icu.Decode(ours.Encode(text)), text);
  struct Case {
    std::string bytes;
    Reading text;
  } cases[] = {
      {"\xB3", U"\u0915"},                     // a letter pending at the end is written
      {"\xB3\xE9", U"\u0958"},                 // with its nukta: another letter
      {"\xB3\xE8\xE8", U"\u0915\u094D\u200C"}, // halant, halant: halant and ZWNJ
      {"\xE8\xE9\xB3", U"\u094D\u200D\u0915"},
      {"\xD9\xB3\xE9", U"\u200D\u0958"}, // INV, then the letter read again
      {"\xD9", kRefused},                // INV cut short
      {"\xEF\x42\xB3", U"\u0915"},       // the attribute of its own script
      {"\xEF\x43\xB3", kRefused},        // that of another script
      {"\xD9\xD9\xB3", U"\u200D\u200D\u0915"},
      {"\xFF", kRefused},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bytes);
    EXPECT_EQ(ours.Decode(k.bytes), k.text);
  }
  // The detector reads the same table: no loss on real text, one per
  // undefined byte.
  LibraryAllocator heap;
  for (const auto& [bytes, score] :
       {std::pair<std::string, int>{theirs, 0}, {"\xB3\xFF\xFF", -2}}) {
    std::unique_ptr<CharEncodingDetector> d(F::Detector(CharEncoding::ISCIIDevanagari(), heap));
    d->Scan(bytes.data(), bytes.data(), bytes.data() + bytes.size());
    d->Finish(bytes.data(), bytes.data() + bytes.size());
    EXPECT_EQ(d->GetScore(), score);
  }
}
