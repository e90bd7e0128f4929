// The byte forms of UTF-16 and UTF-32 against ICU and glibc's iconv, on
// random valid and invalid input in both directions, code point by code
// point. Where this library differs from ICU on purpose, the difference is
// applied to ICU's answer as one of these rules:
//   1. UTF-8 decoding drops U+FEFF wherever it stands (ICU keeps it).
//   2. A UCS-2 or UTF-32 stream whose first unit is a byte-order mark in
//      either order is read in that order and keeps the mark as U+FEFF; the
//      forms with a mark of their own ("UTF-16", "UTF-16BE", "UTF-16LE",
//      "UTF32") remove it, and they and UTF8BOM write one when encoding.
//   3. A lone low surrogate is a value of its own both ways in the UCS-2
//      and UTF-32 byte forms (ICU substitutes it): read from UTF-16 bytes as
//      its unit, written as two bytes of UTF-16, four of UTF-32. Into UTF-8
//      it is substituted, as by ICU. A lone high surrogate is substituted,
//      the unit after it read again, as by ICU.
//   4. The UTF-32 byte forms pass every value both ways, surrogates and
//      values above U+10FFFF included; towards UTF-16 bytes a value above
//      U+10FFFF becomes U+FFFD and a surrogate value passes as its unit.
//   5. Surrogate values from UTF-32 are written by CharEncoding::UTF8() as
//      three bytes; the UTF-8 form of UTF-16 sees them as UTF-16 units and
//      pairs or substitutes them as rule 3 says.
//   6. A high surrogate followed by one odd byte at the end of UTF-16 bytes
//      is two problems (the odd byte, then the unfinished pair); ICU counts
//      one.
// Everything else must be ICU's answer. iconv stops at the first invalid
// input: valid texts are compared whole, invalid ones up to where it
// stopped.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#include <cerrno>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "encoding_converter.h"
#include "encoding_converter_sink.h"
#include "support/random_text.h"
#include "text_encoding.h"

namespace {

using CodePoints = std::vector<unsigned int>;
using Units = std::vector<unsigned short>;

enum Layout { kUTF8, kUCS2, kUTF32 };

struct Form {
  const char* what;
  const CharEncoding* ours;
  const char* reference; // the ICU and iconv name of the form without a mark
  Layout layout;
  bool bigEndian;
  bool mark;
};

std::vector<Form> forms() {
  auto byId = [](unsigned long id) { return CharEncoding::Lookup(TextEncodingID(id)); };
  return {
      {"UTF8", &CharEncoding::UTF8(), "UTF-8", kUTF8, false, false},
      {"UTF-16's UTF-8", byId(0x3002), "UTF-8", kUTF8, false, false},
      {"UTF8BOM", &CharEncoding::UTF8BOM(), "UTF-8", kUTF8, false, true},
      {"BMP", &CharEncoding::Unicode20BigEndian(), "UTF-16BE", kUCS2, true, false},
      {"UTF-16 little-endian", byId(0x5002), "UTF-16LE", kUCS2, false, false},
      {"UCS2", &CharEncoding::UCS2(), "UTF-16LE", kUCS2, false, false},
      {"UTF-16", &CharEncoding::Unicode20ByteStream(), "UTF-16LE", kUCS2, false, true},
      {"UTF-16BE", byId(0x81002), "UTF-16BE", kUCS2, true, true},
      {"UTF-16LE", byId(0xA1002), "UTF-16LE", kUCS2, false, true},
      {"UTF-32 big-endian", &CharEncoding::UTF32BigEndian(), "UTF-32BE", kUTF32, true, false},
      {"UTF-32 little-endian", byId(0x50A9), "UTF-32LE", kUTF32, false, false},
      {"UTF-32 machine order", &CharEncoding::UTF32(), "UTF-32LE", kUTF32, false, false},
      {"UTF32", &CharEncoding::UTF32ByteStream(), "UTF-32LE", kUTF32, false, true},
  };
}

// --- random input -----------------------------------------------------------

// Bytes shaped like UTF-8: well-formed sequences mixed with the faults a
// decoder must survive.
std::string random_utf8(std::mt19937& rng, std::size_t pieces) {
  std::string s;
  auto trail = [&] { return static_cast<char>(0x80 + rng() % 0x40); };
  for (std::size_t i = 0; i < pieces; ++i) {
    switch (rng() % 14) {
    case 0: s += static_cast<char>(0xC2 + rng() % 30), s += trail(); break;
    case 1: s += static_cast<char>(0xE1 + rng() % 12), s += trail(), s += trail(); break;
    case 2:
      s += static_cast<char>(0xF0), s += static_cast<char>(0x90 + rng() % 0x30), s += trail(),
          s += trail();
      break;
    case 3: s += static_cast<char>(0xC0 + rng() % 2), s += trail(); break; // overlong
    case 4:
      s += static_cast<char>(0xE0), s += static_cast<char>(0x80 + rng() % 0x20), s += trail();
      break;
    case 5:
      s += static_cast<char>(0xED), s += static_cast<char>(0xA0 + rng() % 0x20), s += trail();
      break; // a surrogate
    case 6:
      s += static_cast<char>(0xF4), s += static_cast<char>(0x90 + rng() % 0x30), s += trail(),
          s += trail();
      break; // above U+10FFFF
    case 7: s += static_cast<char>(0xF5 + rng() % 11); break;
    case 8: s += trail(); break;
    case 9: s += static_cast<char>(0xE1 + rng() % 12), s += trail(); break; // cut short
    case 10: s += "\xEF\xBB\xBF"; break;
    case 11: s += static_cast<char>(rng() % 256); break;
    default: s += static_cast<char>(0x20 + rng() % 0x5F);
    }
  }
  return s;
}

std::string random_bytes(std::mt19937& rng, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(rng() % 256);
  return s;
}

// Bytes of units in an order, without looking at them.
std::string serialise(const std::vector<unsigned int>& units, int width, bool bigEndian) {
  std::string s;
  for (unsigned int u : units)
    for (int i = 0; i < width; ++i)
      s += static_cast<char>(u >> (8 * (bigEndian ? width - 1 - i : i)));
  return s;
}

// Input for decoding a form: raw random bytes, or (mostly) the units of a
// random text with faults, sometimes behind a mark in either order.
std::string random_input(std::mt19937& rng, const Form& form) {
  std::size_t n = 1 + rng() % 200;
  if (form.layout == kUTF8) return rng() % 4 == 0 ? random_bytes(rng, n) : random_utf8(rng, n);
  if (rng() % 5 == 0) return random_bytes(rng, n);
  std::vector<unsigned int> units;
  if (form.layout == kUCS2) {
    Units text = random_text::Utf16(rng, n);
    units.assign(text.begin(), text.end());
  } else {
    units = random_text::Utf32(rng, n);
  }
  bool big = rng() % 2 == 0 ? form.bigEndian : !form.bigEndian;
  if (rng() % 3 == 0) units.insert(units.begin(), 0xFEFF);
  std::string s = serialise(units, form.layout == kUCS2 ? 2 : 4, big);
  if (rng() % 4 == 0) s.resize(s.size() - rng() % 4); // cut short
  return s;
}

// --- ICU with the rules -------------------------------------------------------

struct Raw {
  bool bigEndian;
  std::deque<unsigned int> values; // rule 4: values ICU rejects, in order
};

unsigned int unit_of(const char* bytes, int width, bool bigEndian) {
  unsigned int v = 0;
  for (int i = 0; i < width; ++i) {
    unsigned int b = static_cast<unsigned char>(bytes[bigEndian ? i : width - 1 - i]);
    v = v << 8 | b;
  }
  return v;
}

// Writes what this library reads where ICU finds a problem: a lone low
// surrogate as itself (rule 3), a rejected UTF-32 value as the marker U+FFFF
// standing for the value kept in order (rule 4), two substitutes for a high
// surrogate cut short by an odd byte (rule 6), one substitute otherwise.
void to_unicode_rules(const void* context, UConverterToUnicodeArgs* args, const char* bytes,
                      int32_t length, UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;
  Raw& raw = *static_cast<Raw*>(const_cast<void*>(context));
  *error = U_ZERO_ERROR;
  const UChar substitute[] = {0xFFFD, 0xFFFD};
  const int width = ucnv_getMinCharSize(args->converter); // 2 or 4; 1 for UTF-8
  if (width == 2 && length == 2 && U16_IS_TRAIL(unit_of(bytes, 2, raw.bigEndian))) {
    UChar low = static_cast<UChar>(unit_of(bytes, 2, raw.bigEndian));
    ucnv_cbToUWriteUChars(args, &low, 1, 0, error);
  } else if (width == 4 && length == 4) {
    raw.values.push_back(unit_of(bytes, 4, raw.bigEndian));
    const UChar marker = 0xFFFF;
    ucnv_cbToUWriteUChars(args, &marker, 1, 0, error);
  } else if (width == 2 && length == 3) {
    ucnv_cbToUWriteUChars(args, substitute, 2, 0, error);
  } else {
    ucnv_cbToUWriteUChars(args, substitute, 1, 0, error);
  }
}

CodePoints icu_decode(const char* name, const std::string& bytes, bool bigEndian) {
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &error);
  Raw raw{bigEndian, {}};
  ucnv_setToUCallBack(converter, to_unicode_rules, &raw, nullptr, nullptr, &error);
  std::vector<UChar> units(bytes.size() * 2 + 16);
  int32_t n = ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()),
                            bytes.data(), static_cast<int32_t>(bytes.size()), &error);
  ucnv_close(converter);
  EXPECT_TRUE(U_SUCCESS(error)) << u_errorName(error);
  CodePoints out;
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U16_NEXT(units.data(), i, n, c);
    if (c == 0xFFFF && !raw.values.empty()) {
      c = static_cast<UChar32>(raw.values.front());
      raw.values.pop_front();
    }
    out.push_back(static_cast<unsigned int>(c));
  }
  return out;
}

// What decoding a form must give.
CodePoints expected_decoding(const Form& form, const std::string& bytes) {
  if (form.layout == kUTF8) {
    CodePoints out;
    for (unsigned int c : icu_decode("UTF-8", bytes, false))
      if (c != 0xFEFF) out.push_back(c); // rule 1
    return out;
  }
  int width = form.layout == kUCS2 ? 2 : 4;
  bool big = form.bigEndian;
  if (bytes.size() >= static_cast<std::size_t>(width)) {
    unsigned int first = unit_of(bytes.data(), width, true);
    if (first == 0xFEFF) big = true; // rule 2
    if (first == (width == 2 ? 0xFFFEu : 0xFFFE0000u)) big = false;
  }
  const char* name = width == 2 ? (big ? "UTF-16BE" : "UTF-16LE") : (big ? "UTF-32BE" : "UTF-32LE");
  CodePoints out = icu_decode(name, bytes, big);
  if (form.mark && !out.empty() && out[0] == 0xFEFF) out.erase(out.begin());
  return out;
}

// The bytes this library writes for a lone low surrogate (rule 3).
std::string low_surrogate_bytes(unsigned int unit, Layout layout, bool bigEndian) {
  if (layout == kUTF8)
    return {static_cast<char>(0xED), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
            static_cast<char>(0x80 | (unit & 0x3F))};
  return serialise({unit}, layout == kUCS2 ? 2 : 4, bigEndian);
}

struct Target {
  Layout layout;
  bool bigEndian;
};

void from_unicode_rules(const void* context, UConverterFromUnicodeArgs* args, const UChar* units,
                        int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                        UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;
  const Target& target = *static_cast<const Target*>(context);
  if (length == 1 && U16_IS_TRAIL(units[0]) && target.layout != kUTF8) {
    *error = U_ZERO_ERROR;
    std::string bytes = low_surrogate_bytes(units[0], target.layout, target.bigEndian);
    ucnv_cbFromUWriteBytes(args, bytes.data(), static_cast<int32_t>(bytes.size()), 0, error);
    return;
  }
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, error);
}

std::string icu_encode(const Form& form, const Units& units) {
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(form.reference, &error);
  Target target{form.layout, form.bigEndian};
  ucnv_setFromUCallBack(converter, from_unicode_rules, &target, nullptr, nullptr, &error);
  std::string bytes(units.size() * 4 + 16, '\0');
  int32_t n = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                              reinterpret_cast<const UChar*>(units.data()),
                              static_cast<int32_t>(units.size()), &error);
  ucnv_close(converter);
  EXPECT_TRUE(U_SUCCESS(error)) << u_errorName(error);
  bytes.resize(static_cast<std::size_t>(n));
  return bytes;
}

std::string mark_of(const Form& form) {
  if (!form.mark) return "";
  if (form.layout == kUTF8) return "\xEF\xBB\xBF";
  return serialise({0xFEFF}, form.layout == kUCS2 ? 2 : 4, form.bigEndian);
}

std::string expected_encoding16(const Form& form, const Units& units) {
  return mark_of(form) + icu_encode(form, units);
}

// From code points: the UTF-32 forms write every value, the UCS-2 forms
// write the units UTF-32 to UTF-16 makes (a surrogate value passes, one
// above U+10FFFF is U+FFFD) without looking at them (rule 4); the UTF-8 form
// of UTF-16 sees those units (rule 5); CharEncoding::UTF8() and UTF8BOM
// write surrogate values as three bytes and substitute values above
// U+10FFFF.
std::string expected_encoding32(const Form& form, const CodePoints& values) {
  if (form.layout == kUTF32) return mark_of(form) + serialise(values, 4, form.bigEndian);
  Units units;
  for (unsigned int v : values) {
    if (v > 0x10FFFF) v = 0xFFFD;
    if (v > 0xFFFF) {
      units.push_back(static_cast<unsigned short>(U16_LEAD(v)));
      units.push_back(static_cast<unsigned short>(U16_TRAIL(v)));
    } else {
      units.push_back(static_cast<unsigned short>(v));
    }
  }
  if (form.layout == kUCS2) {
    std::vector<unsigned int> wide(units.begin(), units.end());
    return mark_of(form) + serialise(wide, 2, form.bigEndian);
  }
  if (form.ours->GetParentEncoding()->IsChar16Encoding()) return expected_encoding16(form, units);
  std::string out = mark_of(form);
  Units run;
  for (unsigned int v : values) {
    if (v < 0xD800 || (v > 0xDFFF && v <= 0x10FFFF)) {
      if (v > 0xFFFF) {
        run.push_back(static_cast<unsigned short>(U16_LEAD(v)));
        run.push_back(static_cast<unsigned short>(U16_TRAIL(v)));
      } else {
        run.push_back(static_cast<unsigned short>(v));
      }
      continue;
    }
    out += icu_encode(form, run);
    run.clear();
    out += v > 0x10FFFF ? "\xEF\xBF\xBD" : low_surrogate_bytes(v, kUTF8, false);
  }
  return out + icu_encode(form, run);
}

// --- this library -------------------------------------------------------------

// Through a converter sink, put in random pieces.
CodePoints our_decoding(const CharEncoding& form, const std::string& bytes, std::mt19937& rng) {
  StringChar32Sink out;
  {
    CharEncodingConverterSink sink(form, Char32Encoding::UTF32(), out);
    for (std::size_t pos = 0; pos < bytes.size();) {
      std::size_t n = std::min<std::size_t>(1 + rng() % 9, bytes.size() - pos);
      sink.PutBuffer(bytes.data() + pos, bytes.data() + pos + n);
      pos += n;
    }
  }
  return CodePoints(out.data(), out.data() + out.size());
}

// Through a converter reading the bytes as a source.
CodePoints our_decoding_by_source(const CharEncoding& form, const std::string& bytes) {
  BufferCharSource source(bytes.data(), bytes.data() + bytes.size());
  Char32EncodingConverter converter(source, form, Char32Encoding::UTF32());
  CodePoints out;
  const unsigned int* b;
  const unsigned int* e;
  while (converter.GetBuffer(b, e)) {
    out.insert(out.end(), b, e);
    converter.DoneWith(e);
  }
  return out;
}

std::string our_encoding16(const CharEncoding& form, const Units& units) {
  StringCharSink out;
  {
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), form, out);
    sink.PutBuffer(units.data(), units.data() + units.size());
  }
  return std::string(out.data(), out.size());
}

std::string our_encoding32(const CharEncoding& form, const CodePoints& values) {
  StringCharSink out;
  {
    Char32EncodingConverterSink sink(Char32Encoding::UTF32(), form, out);
    sink.PutBuffer(values.data(), values.data() + values.size());
  }
  return std::string(out.data(), out.size());
}

// --- iconv --------------------------------------------------------------------

// Converts until the end or the first invalid input; the output so far.
std::string run_iconv(const char* to, const char* from, const std::string& input) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from << " to " << to;
  std::string out(input.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* o = out.data();
  std::size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

CodePoints as_code_points(const std::string& utf32le) {
  CodePoints out;
  for (std::size_t i = 0; i + 4 <= utf32le.size(); i += 4)
    out.push_back(unit_of(utf32le.data() + i, 4, false));
  return out;
}

// A valid text that starts with a letter, so that no reader takes its
// first unit for a mark.
CodePoints random_valid_text(std::mt19937& rng, std::size_t n) {
  CodePoints text = {'A'};
  while (text.size() < n) {
    unsigned int c = 1 + rng() % (rng() % 3 == 0 ? 0x10FFFF : 0x3000);
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    text.push_back(c);
  }
  return text;
}

// Where two decodings part, for the failure message.
std::string first_difference(const CodePoints& got, const CodePoints& want) {
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  auto around = [&](const CodePoints& v) {
    std::string s;
    for (std::size_t j = i; j < v.size() && j < i + 4; ++j) s += std::to_string(v[j]) + " ";
    return s;
  };
  return "at " + std::to_string(i) + " got " + around(got) + "/ want " + around(want) + "(sizes " +
         std::to_string(got.size()) + ", " + std::to_string(want.size()) + ")";
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) s += std::string(1, digits[b >> 4]) + digits[b & 15] + " ";
  return s;
}

} // namespace

TEST(ByteFormsReference, DecodingAgainstIcu) {
  std::mt19937 rng(2311);
  for (const Form& form : forms()) {
    SCOPED_TRACE(form.what);
    ASSERT_NE(form.ours, nullptr);
    for (int round = 0; round < 400; ++round) {
      std::string bytes = random_input(rng, form);
      CodePoints expected = expected_decoding(form, bytes);
      CodePoints bySink = our_decoding(*form.ours, bytes, rng);
      CodePoints bySource = our_decoding_by_source(*form.ours, bytes);
      ASSERT_TRUE(bySink == expected) << first_difference(bySink, expected) << "\n" << hex(bytes);
      ASSERT_TRUE(bySource == expected) << first_difference(bySource, expected) << "\n"
                                        << hex(bytes);
    }
  }
}

TEST(ByteFormsReference, EncodingAgainstIcu) {
  std::mt19937 rng(2312);
  for (const Form& form : forms()) {
    SCOPED_TRACE(form.what);
    for (int round = 0; round < 300; ++round) {
      Units units = random_text::Utf16(rng, 1 + rng() % 200);
      ASSERT_EQ(hex(our_encoding16(*form.ours, units)), hex(expected_encoding16(form, units)));
      CodePoints values = random_text::Utf32(rng, 1 + rng() % 200);
      ASSERT_EQ(hex(our_encoding32(*form.ours, values)), hex(expected_encoding32(form, values)));
    }
  }
}

TEST(ByteFormsReference, AgainstIconv) {
  std::mt19937 rng(2313);
  for (const Form& form : forms()) {
    SCOPED_TRACE(form.what);
    for (int round = 0; round < 200; ++round) {
      // Valid text, whole: iconv writes no mark, the forms with one do.
      CodePoints text = random_valid_text(rng, 1 + rng() % 300);
      std::string utf32le = serialise(text, 4, false);
      std::string bytes = run_iconv(form.reference, "UTF-32LE", utf32le);
      ASSERT_EQ(hex(our_encoding32(*form.ours, text)), hex(mark_of(form) + bytes));
      ASSERT_EQ(our_decoding(*form.ours, mark_of(form) + bytes, rng), text);

      // Invalid input, up to where iconv stops (rule 1 applied to it).
      std::string input = random_input(rng, form);
      CodePoints prefix = as_code_points(run_iconv("UTF-32LE", form.reference, input));
      CodePoints ours = our_decoding(*form.ours, input, rng);
      if (form.layout == kUTF8) {
        CodePoints kept;
        for (unsigned int c : prefix)
          if (c != 0xFEFF) kept.push_back(c);
        prefix = kept;
      } else if (!prefix.empty() && prefix[0] == 0xFEFF) {
        continue; // rule 2: a leading mark is read differently
      } else if (!prefix.empty() && (prefix[0] == 0xFFFE || prefix[0] == 0xFFFE0000)) {
        continue;
      }
      ASSERT_LE(prefix.size(), ours.size()) << hex(input);
      ASSERT_EQ(CodePoints(ours.begin(), ours.begin() + static_cast<long>(prefix.size())), prefix)
          << hex(input);
    }
  }
}
