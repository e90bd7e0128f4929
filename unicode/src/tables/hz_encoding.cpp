/*
 * Converts between Unicode and HZ, which carries GB 2312 pairs in seven-bit bytes between the
 * escapes "~{" and "~}", and scores text for the HZ detector. One parser table, made by
 * BuildParser, maps a state and a byte to an action and a next state; the decoder and the detector
 * both walk it, keeping their own state between calls. The pairs themselves go through a GB2312
 * converter owned by the HZ converter, with the top bit set on the way in and cleared on the way
 * out. The UTF-16 converters chain the UTF-32 ones with a UTF-16 stage.
 */
#include "hz_encoding.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "composite_transcoder.h"
#include "tables/ascii_runs.h"
#include "utf_encodings.h"

namespace {

using Parser = HZEncoding::Parser;

// Gives one action and next state to the bytes first to last, both included. Later calls override
// earlier ones for the same byte, so a broad range has to be set before its exceptions. The loop
// counts in int because an unsigned char could never pass a last of 0xFF.
void Set(Parser& p, unsigned short state, int first, int last, HZEncoding::HZ_Action action,
         unsigned short next) {
  std::vector<unsigned char> inputs;
  for (int b = first; b <= last; ++b) inputs.push_back(static_cast<unsigned char>(b));
  p.InternalSetTransition(state, inputs.data(), static_cast<int>(inputs.size()), action, next);
}

const char* gNames[] = {"HZ-GB-2312", "HZ", "csHZGB2312", nullptr};

// The cast is not checked at run time: the GB2312 entry has to remain a class derived from
// BlockCharEncoding.
const BlockCharEncoding& Gb2312Encoding() {
  return static_cast<const BlockCharEncoding&>(CharEncoding::GB2312());
}

} // namespace

// Built on first use and so before any converter needs it, whichever
// initialiser runs first.
const HZEncoding::Parser& HZEncoding::BuildParser() {
  static const Parser* parser = [] {
    static Parser p(7, HZ_Invalid);
    // 0: ASCII mode.
    p.SetDefaultTransition(0, HZ_Invalid, 0);
    Set(p, 0, 0x00, 0x7F, HZ_AsciiChar, 0);
    // Takes "~" back out of the range set just above.
    Set(p, 0, 0x7E, 0x7E, HZ_Nothing, 1);
    // 1: after "~".
    p.SetDefaultTransition(1, HZ_Invalid, 0);
    Set(p, 1, 0x7E, 0x7E, HZ_Tilde, 0);
    Set(p, 1, 0x7B, 0x7B, HZ_EnterGB, 3);
    // "~" before a line end joins two lines: both bytes vanish, and with CR LF all three do, by
    // way of state 2.
    Set(p, 1, 0x0A, 0x0A, HZ_Nothing, 0);
    Set(p, 1, 0x0D, 0x0D, HZ_Nothing, 2);
    // 2: after "~" CR.
    p.SetDefaultTransition(2, HZ_Invalid, 0);
    // When no LF follows, the "~" and the CR are dropped and this byte stands for itself, even if
    // it is another "~".
    Set(p, 2, 0x00, 0x7F, HZ_AsciiChar, 0);
    Set(p, 2, 0x0A, 0x0A, HZ_Nothing, 0);
    // 3: GB mode, between pairs.
    p.SetDefaultTransition(3, HZ_Invalid, 3);
    Set(p, 3, 0x00, 0x20, HZ_PassThrough, 3);
    // 0x78 to 0x7D and 0x7F are left to the default and so are invalid as lead bytes.
    Set(p, 3, 0x21, 0x77, HZ_GBLead, 4);
    Set(p, 3, 0x7E, 0x7E, HZ_Nothing, 5);
    // 4: GB mode, after a lead byte.
    p.SetDefaultTransition(4, HZ_Invalid, 3);
    // The range includes 0x7E: after a lead byte "~" is a trail and starts no escape, which is why
    // this needs a state apart from 3.
    Set(p, 4, 0x21, 0x7E, HZ_GBTrail, 3);
    // 5: GB mode after "~".
    p.SetDefaultTransition(5, HZ_Invalid, 3);
    Set(p, 5, 0x7E, 0x7E, HZ_Tilde, 3);
    Set(p, 5, 0x7D, 0x7D, HZ_LeaveGB, 0);
    Set(p, 5, 0x0A, 0x0A, HZ_Nothing, 3);
    Set(p, 5, 0x0D, 0x0D, HZ_Nothing, 6);
    // 6: GB mode after "~" CR.
    p.SetDefaultTransition(6, HZ_PassThrough, 3);
    // These exceptions must follow the default above, which would otherwise pass bytes of 0x80 and
    // up through as characters.
    Set(p, 6, 0x80, 0xFF, HZ_Invalid, 3);
    Set(p, 6, 0x0A, 0x0A, HZ_Nothing, 3);
    Set(p, 6, 0x21, 0x77, HZ_GBLead, 4);
    return &p;
  }();
  return *parser;
}

// Code that may run during static initialisation calls BuildParser instead, as this reference may
// not be bound yet.
const HZEncoding::Parser& HZEncoding::sParser = HZEncoding::BuildParser();

HZEncoding::HZEncoding()
    : BlockCharEncoding(TextEncodingID(13), reinterpret_cast<const unsigned char*>("\x1A"), gNames,
                        "HZ-GB-2312", 0) {}

CharEncoding& CharEncoding::HZGB2312() {
  // Building the parser first also means it is destroyed after the encoding, statics being
  // destroyed in reverse order.
  HZEncoding::BuildParser();
  static HZEncoding encoding;
  return encoding;
}

CharEncodingDetector* HZEncoding::CreateEncodingDetector(UnicodeLibAllocator& allocator) const {
  return new (allocator) EncodingDetector(*this);
}

Transcoder<char, unsigned int>* HZEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  Transcoder<char, unsigned int>* gb =
      BlockConverter_8_to_32::CreateRelatedConverterToUnicode(Gb2312Encoding(), allocator);
  // The new decoder takes over gb and deletes it in its destructor.
  return new (allocator) ToUTF32(gb);
}

Transcoder<unsigned int, char>* HZEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  Transcoder<unsigned int, char>* gb =
      BlockConverter_32_to_8::CreateRelatedConverterFromUnicode(Gb2312Encoding(), allocator);
  return new (allocator) FromUTF32(gb);
}

Transcoder<char, unsigned short>* HZEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  using Composite = CompositeTranscoder<BlockConverter_8_to_16, Transcoder<char, unsigned int>,
                                        Transcoder<unsigned int, unsigned short>, char,
                                        unsigned int, unsigned short>;
  // The bytes become UTF-32 first and UTF-16 second, so the HZ escapes are handled in one decoder
  // only.
  Transcoder<char, unsigned int>* first = CreateConverterToUTF32(allocator);
  return new (allocator) Composite(first, new (allocator) UTF32ToUTF16Converter);
}

Transcoder<unsigned short, char>* HZEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  using Composite =
      CompositeTranscoder<BlockConverter_16_to_8, Transcoder<unsigned short, unsigned int>,
                          Transcoder<unsigned int, char>, unsigned short, unsigned int, char>;
  Transcoder<unsigned int, char>* second = CreateConverterFromUTF32(allocator);
  return new (allocator) Composite(new (allocator) UTF16ToUTF32Converter, second);
}

// --- decoder ---------------------------------------------------------------

HZEncoding::ToUTF32::ToUTF32(Transcoder<char, unsigned int>* gb2312)
    : mode_(HZ_LeaveGB), lastAction_(HZ_LeaveGB), state_(0), gb2312_(gb2312) {}

HZEncoding::ToUTF32::~ToUTF32() { delete gb2312_; }

// Each pair goes to the GB2312 decoder as it is read, its lead byte kept
// there until the trail arrives (also in the next call); so no run is
// pending at the end of a call and a byte is read only when its output,
// at most one character, has room.
int HZEncoding::ToUTF32::Convert(const char*& in, const char* inEnd, unsigned int*& out,
                                 const unsigned int* outEnd, long) {
  const Parser& parser = BuildParser(); // once per call, not per byte
  while (in < inEnd) {
    if (out >= outEnd) return 2;
    unsigned char byte = static_cast<unsigned char>(*in);
    const Parser::Entry& e = parser.Transition(state_, byte);
    // Noted before state_ is overwritten: state 4 means gb2312_ is holding a lead byte.
    bool midPair = state_ == 4;
    state_ = e.next;
    lastAction_ = e.action;
    ++in;
    switch (e.action) {
    case HZ_Invalid:
      if (midPair) gb2312_->Reset(); // the lead byte it holds is dropped
      // The bad byte is consumed and the table has chosen where to resume. In GB mode, 0x30
      // followed by 0x20 loses both bytes and goes on in state 3.
      return 3;
    case HZ_AsciiChar:
    case HZ_PassThrough: *out++ = byte; break;
    case HZ_Tilde: *out++ = 0x7E; break;
    case HZ_EnterGB:
      mode_ = HZ_EnterGB;
      gb2312_->Reset();
      break;
    case HZ_LeaveGB: mode_ = HZ_LeaveGB; break;
    case HZ_GBLead:
    case HZ_GBTrail: {
      // The pair 30 21 reaches the GB2312 decoder as B0 and then A1; the first call writes nothing
      // and the second writes the character.
      char high = static_cast<char>(byte | 0x80);
      const char* p = &high;
      int r = gb2312_->Convert(p, p + 1, out, outEnd, -1);
      if (r != 1) {
        // A refused lead byte has already set state 4; without this the next byte would be taken
        // for its trail.
        state_ = 3;
        gb2312_->Reset();
        return r;
      }
      break;
    }
    default: // HZ_Nothing
      break;
    }
  }
  return 1;
}

// The text ended right after "~" or inside a pair: its tail is lost.
int HZEncoding::ToUTF32::Finish(unsigned int*&, const unsigned int*, long) {
  // HZ_Nothing also ends a completed "~" LF, in state 0 or 3, so the state is tested too.
  int result =
      (lastAction_ == HZ_Nothing && (state_ == 1 || state_ == 5)) || lastAction_ == HZ_GBLead ? 3
                                                                                              : 0;
  Reset();
  return result;
}

void HZEncoding::ToUTF32::Reset() {
  mode_ = HZ_LeaveGB;
  lastAction_ = HZ_LeaveGB;
  state_ = 0;
  // Drops a lead byte still held, which would otherwise pair with the first byte of the next text.
  gb2312_->Reset();
}

// --- encoder ---------------------------------------------------------------

HZEncoding::FromUTF32::FromUTF32(Transcoder<unsigned int, char>* gb2312)
    : mode_(HZ_LeaveGB), gb2312_(gb2312) {}

HZEncoding::FromUTF32::~FromUTF32() { delete gb2312_; }

// Each character is written whole with the escape it needs, or not at all:
// a character that does not fit stays unconsumed for the next call.
int HZEncoding::FromUTF32::Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out,
                                   const char* outEnd, long limit) {
  while (in < inEnd) {
    unsigned int c = *in;
    char piece[8];
    long n = 0;
    // A working copy: mode_ changes only once the bytes are written, so an early return leaves it
    // matching the output so far.
    int mode = mode_;
    if (c > 0x7F) {
      if (mode == HZ_LeaveGB) {
        piece[n++] = '~';
        piece[n++] = '{';
        mode = HZ_EnterGB;
      }
      const unsigned int* p = in;
      char* o = piece + n;
      int r = gb2312_->Convert(p, p + 1, o, piece + sizeof piece, -1);
      if (r != 1) {
        // The escape prepared in piece is discarded along with the character.
        if (r == 5) ++in; // not in GB 2312: consumed, the mode kept
        return r;
      }
      // B0 A1 becomes 30 21, so U+554A after ASCII text is written as "~{0!".
      for (char* q = piece + n; q < o; ++q) *q = static_cast<char>(*q & 0x7F);
      n = o - piece;
    } else {
      // Applies to spaces and line ends too, so a line break is written in ASCII mode.
      if (mode == HZ_EnterGB) {
        piece[n++] = '~';
        piece[n++] = '}';
        mode = HZ_LeaveGB;
      }
      piece[n++] = static_cast<char>(c);
      if (c == 0x7E) piece[n++] = '~';
    }
    // Nothing has been consumed or written yet. The first pair after ASCII needs four bytes, so a
    // limit of 3 returns 7 with the character still waiting.
    if (limit >= 0 && limit < n) return 7;
    if (outEnd - out < n) return 2;
    for (long i = 0; i < n; ++i) *out++ = piece[i];
    if (limit >= 0) limit -= n;
    mode_ = mode;
    ++in;
  }
  return 1;
}

// Output that ends in GB mode gets no closing "~}".
int HZEncoding::FromUTF32::Finish(char*&, const char*, long) {
  Reset();
  return 0;
}

void HZEncoding::FromUTF32::Reset() {
  BlockConverter_32_to_8::Reset();
  mode_ = HZ_LeaveGB;
  gb2312_->Reset();
}

// --- detector --------------------------------------------------------------

HZEncoding::EncodingDetector::EncodingDetector(const CharEncoding& encoding)
    : CharEncodingDetector(encoding, -1, 0), state_(0) {}

HZEncoding::EncodingDetector::~EncodingDetector() = default;

void HZEncoding::EncodingDetector::Scan(const char*, const char* newData, const char* end) {
  const Parser& parser = BuildParser(); // once per call, not per byte
  for (const char* p = newData; p < end; ++p) {
    if (state_ == 0) {
      int high = 0;
      // A shortcut for state 0 that must agree with the table: there, bytes below 0x80 other than
      // "~" cost nothing, higher ones are invalid and cost 1, and both keep the state.
      p = qd::unicode::internal::SkipToTildeCountingHigh(p, end, high);
      score_ -= high;
      // The run reached the end, where there is no byte to look up.
      if (p == end) break;
    }
    const Parser::Entry& e = parser.Transition(state_, static_cast<unsigned char>(*p));
    state_ = e.next;
    // Escapes into and out of GB mode raise the score, so "~{0!~}" gains 2, while invalid bytes
    // and single characters inside GB mode lower it.
    if (e.action == HZ_EnterGB || e.action == HZ_LeaveGB)
      ++score_;
    else if (e.action == HZ_Invalid || e.action == HZ_PassThrough)
      --score_;
  }
}
