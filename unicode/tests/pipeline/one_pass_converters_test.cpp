// The one-pass roads between UTF-16 and UTF-8: the run encoders (scalar and
// vector) and the run decoder against plain references, and the converters
// between the two encodings against the two-stage roads through code
// points, which they must match unit for unit and problem for problem,
// whatever the windows of the caller's source.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "char_source.h"
#include "conversion_problem.h"
#include "encoding_converter.h"
#include "support/random_text.h"
#include "text_encoding.h"
#include "unicode_lib_behavior.h"
#include "utf/utf16_to_utf8_run.h"
#include "utf/utf8_run.h"

namespace {

using qd::unicode::internal::EncodeCleanUTF16;
using qd::unicode::internal::EncodeCleanUTF16Scalar;
using qd::unicode::internal::EncodeCleanUTF16Vector;
using Units = std::vector<unsigned short>;

void append_utf8(std::string& out, unsigned int v) {
  if (v < 0x80) {
    out += static_cast<char>(v);
  } else if (v < 0x800) {
    out += static_cast<char>(0xC0 | v >> 6);
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    out += static_cast<char>(0xE0 | v >> 12);
    out += static_cast<char>(0x80 | (v >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | v >> 18);
    out += static_cast<char>(0x80 | (v >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (v >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  }
}

// The clean prefix written plainly, and where it ends.
std::string reference_run(const Units& text, std::size_t& stop) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned int u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) break;
      append_utf8(out, ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00) + 0x10000);
      i += 2;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) break; // a low surrogate without a high one
    append_utf8(out, u);
    ++i;
  }
  stop = i;
  return out;
}

using RunEncoder = void (*)(const unsigned short*&, const unsigned short*, char*&, const char*);

void vector_or_fail(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                    const char* outEnd) {
  if (!EncodeCleanUTF16Vector(in, inEnd, out, outEnd)) ADD_FAILURE() << "no vector form here";
}

// Calls the encoder with `room` bytes at a time until it stops moving.
std::string run_all(RunEncoder encode, const Units& text, std::size_t room, std::size_t& stop) {
  std::string result;
  std::vector<char> buffer(room);
  const unsigned short* in = text.data();
  const unsigned short* end = text.data() + text.size();
  for (;;) {
    char* out = buffer.data();
    const unsigned short* before = in;
    encode(in, end, out, buffer.data() + room);
    result.append(buffer.data(), out);
    if (in == before) break;
  }
  stop = static_cast<std::size_t>(in - text.data());
  return result;
}

// Texts of one flavour each, so that every kind of block comes up: ASCII,
// below U+0800, any plane-0 character, and the random mix with surrogates
// in every state.
Units text_of(int flavour, std::mt19937& rng, std::size_t length) {
  if (flavour == 3) return random_text::Utf16(rng, length);
  Units text;
  const unsigned limits[] = {0x80, 0x800, 0xD800};
  while (text.size() < length) {
    unsigned u = 1 + rng() % (limits[flavour] - 1);
    if (flavour == 2 && rng() % 3 == 0) u = 1 + rng() % 0x7F; // runs break on ASCII
    text.push_back(static_cast<unsigned short>(u));
  }
  return text;
}

TEST(Utf16ToUtf8Run, BothFormsMatchThePlainEncoding) {
  std::mt19937 rng(20261227);
  RunEncoder encoders[] = {EncodeCleanUTF16Scalar, vector_or_fail, EncodeCleanUTF16};
  for (int flavour = 0; flavour < 4; ++flavour) {
    for (int round = 0; round < 200; ++round) {
      Units text = text_of(flavour, rng, rng() % 90);
      std::size_t expectedStop = 0;
      std::string expected = reference_run(text, expectedStop);
      for (RunEncoder encode : encoders) {
        for (std::size_t room : {4u, 7u, 33u, 40u, 4096u}) {
          std::size_t stop = 0;
          std::string got = run_all(encode, text, room, stop);
          ASSERT_EQ(got, expected) << "flavour " << flavour << " room " << room;
          ASSERT_EQ(stop, expectedStop) << "flavour " << flavour << " room " << room;
        }
      }
    }
  }
}

TEST(Utf16ToUtf8Run, StopsInFrontOfAnUnpairedSurrogate) {
  struct Case {
    Units text;
    std::size_t stop;
  } cases[] = {
      {{'a', 0xD800}, 1},                    // no low half before the end
      {{'a', 0xD800, 'b'}, 1},               // followed by another unit
      {{0xDC00, 'a'}, 0},                    // a low half without a high one
      {{'a', 'b', 0xDFFF}, 2},               // the same at the end
      {{0xD83D, 0xDE00, 0xD800, 0xD800}, 2}, // a pair, then two highs
      {{0xD83D, 0xDE00, 0xDE00}, 2},         // a pair, then a low half
  };
  for (const Case& c : cases) {
    for (RunEncoder encode : {EncodeCleanUTF16Scalar, vector_or_fail}) {
      std::size_t stop = 0;
      run_all(encode, c.text, 64, stop);
      EXPECT_EQ(stop, c.stop);
    }
  }
  // The same inside a block of eight and at each place of it.
  for (unsigned short unpaired : {0xD800, 0xDC00}) {
    for (std::size_t at = 0; at < 16; ++at) {
      Units text(24, 0x4E2D);
      text[at] = unpaired;
      std::size_t stop = 0;
      run_all(vector_or_fail, text, 4096, stop);
      EXPECT_EQ(stop, at) << std::hex << unpaired;
    }
  }
}

// Hands out its units in windows of a fixed size.
class Chunked16Source : public Char16Source {
 public:
  Chunked16Source(const Units& text, std::size_t chunk) : text_(text), chunk_(chunk) {}
  bool FillBuffer() override {
    if (next_ >= text_.size()) return false;
    std::size_t n = std::min(chunk_, text_.size() - next_);
    SetWindow(text_.data() + next_, text_.data() + next_ + n);
    next_ += n;
    return true;
  }

 private:
  const Units& text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// Notes every problem with the unit in front of its input position, and
// repairs with the default or with an output of its own.
class Recorder : public UnicodeLibBehavior {
 public:
  explicit Recorder(bool ownRepair) : UnicodeLibBehavior(false), ownRepair_(ownRepair) {}
  void HandleIllegalByteRange(Char16ToChar32IllegalByteRange& p) override {
    bool hasInput = p.InputPosition() != nullptr && p.InputPosition() > p.InputBegin();
    log.push_back("illegal " + (hasInput ? std::to_string(p.InputPosition()[-1]) : "end"));
    if (!ownRepair_) return UnicodeLibBehavior::HandleIllegalByteRange(p);
    static const unsigned int mark[] = {'<', 0x1F600, '>', 0};
    p.InsertOutput(mark, nullptr);
  }
  void HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& p) override {
    log.push_back("missing");
    UnicodeLibBehavior::HandleCharacterNotInRepertoire(p);
  }
  std::vector<std::string> log;

 private:
  bool ownRepair_;
};

// Drains a source `step` bytes at a time.
std::string drain(CharSource& source, std::size_t step) {
  std::string out;
  const char* b;
  const char* e;
  while (source.GetBuffer(b, e)) {
    std::size_t n = std::min<std::size_t>(step, static_cast<std::size_t>(e - b));
    out.append(b, b + n);
    source.DoneWith(b + n);
  }
  return out;
}

TEST(Utf16ToUtf8Converter, MatchesTheRoadThroughCodePoints) {
  std::mt19937 rng(7);
  for (int round = 0; round < 62; ++round) {
    int flavour = round % 4;
    Units text = text_of(flavour, rng, 1 + rng() % 3000);
    if (round % 8 == 1) text.back() = 0xD801; // a high surrogate left at the very end
    if (round >= 60) {                        // long clean runs around a broken pair
      text.assign(3000, round == 60 ? 'a' : 0x4E2D);
      text[0] = text[1500] = 0xD800;
    }
    for (std::size_t chunk : {1u, 3u, 8u, 61u, 1024u, 100000u}) {
      for (bool ownRepair : {false, true}) {
        std::size_t step = 1 + rng() % 5000;
        Recorder expectedLog(ownRepair);
        std::string expected;
        {
          Chunked16Source source(text, chunk);
          source.SetBehavior(&expectedLog);
          Char32EncodingConverter codePoints(source, Char16Encoding::UTF16(),
                                             Char32Encoding::UTF32());
          CharEncodingConverter bytes(codePoints, Char32Encoding::UTF32(), CharEncoding::UTF8());
          expected = drain(bytes, step);
        }
        Recorder gotLog(ownRepair);
        std::string got;
        {
          Chunked16Source source(text, chunk);
          source.SetBehavior(&gotLog);
          CharEncodingConverter bytes(source, Char16Encoding::UTF16(), CharEncoding::UTF8());
          got = drain(bytes, step);
        }
        ASSERT_EQ(got, expected) << "round " << round << " chunk " << chunk;
        ASSERT_EQ(gotLog.log, expectedLog.log) << "round " << round << " chunk " << chunk;
      }
    }
  }
}

TEST(Utf16ToUtf8Converter, BehaviourSetLaterReachesTheStages) {
  Units text = {'a', 0xD800, 'b'};
  BufferChar16Source source(text.data(), text.data() + text.size());
  CharEncodingConverter bytes(source, Char16Encoding::UTF16(), CharEncoding::UTF8());
  Recorder recorder(true);
  bytes.SetBehavior(&recorder);
  EXPECT_EQ(drain(bytes, 100), "a<\xF0\x9F\x98\x80>b");
  EXPECT_EQ(recorder.log, std::vector<std::string>{"illegal 55296"});
}

// --- UTF-8 to UTF-16 ---------------------------------------------------------

using qd::unicode::internal::DecodeCleanUTF8;

TEST(Utf8ToUtf16Run, StopsInFrontOfWhatIsNotWellFormed) {
  struct Case {
    const char* bytes;
    std::size_t stop;
    Units units;
  } cases[] = {
      {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", 10, {'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00}},
      {"\xEF\xBB\xBF"
       "a\xEF\xBB\xBF",
       7,
       {'a'}},                         // the signature is dropped anywhere
      {"a\xC0\x80", 1, {'a'}},         // overlong
      {"a\xED\xA0\x80", 1, {'a'}},     // a surrogate
      {"a\xF4\x90\x80\x80", 1, {'a'}}, // above U+10FFFF
      {"a\xE4\x41", 1, {'a'}},         // cut by another byte
      {"a\xE4\xB8", 1, {'a'}},         // cut by the end
      {"\x80", 0, {}},                 // a trailing byte alone
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    const char* in = bytes.data();
    Units out(bytes.size() + 2);
    unsigned short* o = out.data();
    DecodeCleanUTF8(in, bytes.data() + bytes.size(), o, out.data() + out.size());
    EXPECT_EQ(static_cast<std::size_t>(in - bytes.data()), c.stop) << c.bytes;
    EXPECT_EQ(Units(out.data(), o), c.units) << c.bytes;
  }
}

// Random bytes made of UTF-8 sequences of every length, signatures, and
// now and then a fault: a lone trailing byte, a cut sequence, an overlong
// or surrogate form, a value above U+10FFFF, a byte that never occurs.
std::string utf8_text(std::mt19937& rng, std::size_t length, bool faults) {
  std::string out;
  while (out.size() < length) {
    unsigned kind = rng() % (faults ? 12 : 8);
    switch (kind) {
    case 0: append_utf8(out, 0x10000 + rng() % 0x100000); break;
    case 1: append_utf8(out, 0x80 + rng() % 0x780); break;
    case 2:
    case 3: append_utf8(out, 0x4E00 + rng() % 0x5000); break;
    case 4: out += "\xEF\xBB\xBF"; break;
    case 8: out += static_cast<char>(0x80 + rng() % 0x40); break;
    case 9: {
      std::string whole;
      append_utf8(whole, 0x800 + rng() % 0x7000);
      out += whole.substr(0, 1 + rng() % 2);
      break;
    }
    case 10: {
      const char* bad[] = {"\xC0\xAF", "\xED\xB0\x80", "\xF4\x90\x80\x80", "\xFF", "\xE0\x80\x80"};
      out += bad[rng() % 5];
      break;
    }
    case 11: out += static_cast<char>(0xC2 + rng() % 0x33); break; // a lead with what follows
    default: out += static_cast<char>(0x20 + rng() % 0x5F);
    }
  }
  return out;
}

class ChunkedByteSource : public CharSource {
 public:
  ChunkedByteSource(const std::string& text, std::size_t chunk) : text_(text), chunk_(chunk) {}
  bool FillBuffer() override {
    if (next_ >= text_.size()) return false;
    std::size_t n = std::min(chunk_, text_.size() - next_);
    SetWindow(text_.data() + next_, text_.data() + next_ + n);
    next_ += n;
    return true;
  }

 private:
  const std::string& text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

class ByteRecorder : public UnicodeLibBehavior {
 public:
  explicit ByteRecorder(bool ownRepair) : UnicodeLibBehavior(false), ownRepair_(ownRepair) {}
  void HandleIllegalByteRange(CharToChar32IllegalByteRange& p) override {
    bool hasInput = p.InputPosition() != nullptr && p.InputPosition() > p.InputBegin();
    log.push_back("illegal " +
                  (hasInput ? std::to_string(static_cast<unsigned char>(p.InputPosition()[-1]))
                            : std::string("end")));
    if (!ownRepair_) return UnicodeLibBehavior::HandleIllegalByteRange(p);
    static const unsigned int mark[] = {'<', 0x1F600, '>', 0};
    p.InsertOutput(mark, nullptr);
  }
  std::vector<std::string> log;

 private:
  bool ownRepair_;
};

Units drain16(Char16Source& source, std::size_t step) {
  Units out;
  const unsigned short* b;
  const unsigned short* e;
  while (source.GetBuffer(b, e)) {
    std::size_t n = std::min<std::size_t>(step, static_cast<std::size_t>(e - b));
    out.insert(out.end(), b, b + n);
    source.DoneWith(b + n);
  }
  return out;
}

TEST(Utf8ToUtf16Converter, MatchesTheRoadThroughCodePoints) {
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    std::string text = utf8_text(rng, 1 + rng() % 6000, round % 3 != 0);
    if (round == 1) text = std::string(5000, 'a') + "\xE4" + std::string(3000, 'b');
    for (std::size_t chunk : {1u, 2u, 3u, 5u, 61u, 1024u, 100000u}) {
      for (bool ownRepair : {false, true}) {
        std::size_t step = 1 + rng() % 5000;
        ByteRecorder expectedLog(ownRepair);
        Units expected;
        {
          ChunkedByteSource source(text, chunk);
          source.SetBehavior(&expectedLog);
          Char32EncodingConverter codePoints(source, CharEncoding::UTF8(), Char32Encoding::UTF32());
          Char16EncodingConverter units(codePoints, Char32Encoding::UTF32(),
                                        Char16Encoding::UTF16());
          expected = drain16(units, step);
        }
        ByteRecorder gotLog(ownRepair);
        Units got;
        {
          ChunkedByteSource source(text, chunk);
          source.SetBehavior(&gotLog);
          Char16EncodingConverter units(source, CharEncoding::UTF8(), Char16Encoding::UTF16());
          got = drain16(units, step);
          EXPECT_EQ(units.ActualInputEncoding(), &CharEncoding::UTF8());
        }
        ASSERT_EQ(got, expected) << "round " << round << " chunk " << chunk;
        ASSERT_EQ(gotLog.log, expectedLog.log) << "round " << round << " chunk " << chunk;
      }
    }
  }
}

} // namespace
