// Romaji to kana: each input character is one step of the script's parser,
// whose action says what to write. Letters of a syllable in progress wait
// in a small pending buffer, so that a syllable split between two source
// windows is read as one; a syllable that cannot be completed is written
// out as it was typed.
#include "romaji_to_kana_transforms.h"

#include "qd_wide_string.h"
#include "transforms/romaji_to_kana_parser.h"

using namespace qd::unicode::internal::romaji_action;
using qd::unicode::internal::gRomajiToHiraganaFSM;
using qd::unicode::internal::gRomajiToKatakanaFSM;
using qd::unicode::internal::RomajiToKanaParser;

namespace {

// One input character writes at most nine code points: a full pending
// buffer and the character itself.
const unsigned int kLongestStep = 9;

unsigned char InputByte(unsigned int ch, bool selected) {
  if (ch >= 0x7F || !selected) return 0x7F;
  if (qd_iswupper_16(ch)) ch = qd_towlower_32(ch);
  return static_cast<unsigned char>(ch);
}

} // namespace

RomajiToKanaTransform::RomajiToKanaTransform(Char16Source& source, const CharacterTest* test,
                                             const RomajiToKanaParser& parser, const Script& script)
    : UnicodeTransform(source, test), parser_(parser), script_(script) {}

RomajiToKanaTransform::RomajiToKanaTransform(Char32Source& source, const CharacterTest* test,
                                             const RomajiToKanaParser& parser, const Script& script)
    : UnicodeTransform(source, test), parser_(parser), script_(script) {}

bool RomajiToKanaTransform::FillBuffer() { return Refill(kBufferSize - kLongestStep + 1); }

const unsigned int* RomajiToKanaTransform::Consume(const unsigned int* p, const unsigned int* end,
                                                   unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p) Parse(*p, out);
  return p;
}

void RomajiToKanaTransform::WritePending(unsigned int*& out) {
  for (unsigned int i = 0; i < pendingCount_; ++i) *out++ = pending_[i];
  pendingCount_ = 0;
}

void RomajiToKanaTransform::Parse(unsigned int ch, unsigned int*& out) {
  const unsigned char input = InputByte(ch, Selected(ch));
  // The grammar reads an input again at most once (after n, m or a long
  // vowel state); the bound only guards against a faulty table.
  for (int pass = 0; pass < 3; ++pass) {
    const auto& entry = parser_.Transition(state_, input);
    state_ = entry.next;
    if (!Act(entry.action, ch, out) || (entry.action & kReexamine) == 0) return;
  }
}

bool RomajiToKanaTransform::Act(unsigned int action, unsigned int ch, unsigned int*& out) {
  const unsigned int command = action & kCommandMask;
  if (action & kSmallTsuFirst) *out++ = script_.smallTsu;
  switch (command) {
  case kNothing: break;
  case kWrite: *out++ = ch; break;
  case kPend:
    if (pendingCount_ == kPendingRoom) { // j followed by many y: give up the syllable
      WritePending(out);
      *out++ = ch;
      state_ = 0;
      return false;
    }
    pending_[pendingCount_++] = ch;
    break;
  case kDrain:
    WritePending(out);
    *out++ = ch;
    return false;
  case kWriteLastPending:
    if (pendingCount_ != 0) *out++ = pending_[pendingCount_ - 1];
    pendingCount_ = 0;
    break;
  default:
    *out++ = command;
    pendingCount_ = 0;
    break;
  }
  if (const unsigned int n = SmallVowel(action)) {
    *out++ = script_.smallVowelBase + n;
    pendingCount_ = 0;
  }
  if (const unsigned int n = SmallY(action)) {
    *out++ = script_.smallYBase + n;
    pendingCount_ = 0;
  }
  return true;
}

// A final n is ん; any other unfinished syllable is written as typed.
void RomajiToKanaTransform::AtEnd(unsigned int*& out) {
  if (pendingCount_ != 0) {
    if (state_ == parser_.NState()) {
      *out++ = script_.syllabicN;
      pendingCount_ = 0;
    } else {
      WritePending(out);
    }
  }
  state_ = 0;
}

RomajiToHiraganaTransform::RomajiToHiraganaTransform(Char16Source& source,
                                                     const CharacterTest* test)
    : RomajiToKanaTransform(source, test, gRomajiToHiraganaFSM(),
                            Script{0x3063, 0x3040, 0x3082, 0x3093}) {}
RomajiToHiraganaTransform::RomajiToHiraganaTransform(Char32Source& source,
                                                     const CharacterTest* test)
    : RomajiToKanaTransform(source, test, gRomajiToHiraganaFSM(),
                            Script{0x3063, 0x3040, 0x3082, 0x3093}) {}
RomajiToKatakanaTransform::RomajiToKatakanaTransform(Char16Source& source,
                                                     const CharacterTest* test)
    : RomajiToKanaTransform(source, test, gRomajiToKatakanaFSM(),
                            Script{0x30C3, 0x30A0, 0x30E2, 0x30F3}) {}
RomajiToKatakanaTransform::RomajiToKatakanaTransform(Char32Source& source,
                                                     const CharacterTest* test)
    : RomajiToKanaTransform(source, test, gRomajiToKatakanaFSM(),
                            Script{0x30C3, 0x30A0, 0x30E2, 0x30F3}) {}
