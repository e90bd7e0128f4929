/*
 * Holds the tables of encodings that switch modes by escape or shift sequences, and makes their
 * detectors and converters. An encoding starts out not loaded; InstallTables supplies a state
 * table for decoding and plane tables for encoding, in a 16-bit or a 32-bit form. Each factory
 * method calls Load() before it reads the table pointers, and prefers the 16-bit form where both
 * are present. The detectors walk the state table a byte at a time, keep the state between calls,
 * and score undecodable bytes against completed mode switches.
 */
#include "modal_encoding.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "tables/ascii_runs.h"
#include "tables/modal_converters.h"
#include "tables/state_table_check.h"

using qd::unicode::internal::IsSoundStateTable;
using qd::unicode::internal::SkipPrintableASCII;
using qd::unicode::internal::SkipPrintableCountingHigh;

namespace {

// ISO-2022-KR writes its designation once, before any text.
const unsigned long kISO2022KR = 15;
const unsigned long kISO2022JP = 14;

} // namespace

// The registry keeps no substitute of its own for a modal encoding: each
// mode has its own.
ModalEncoding::ModalEncoding(TextEncodingID id, const char* const* substitutes, const char** names,
                             const char* mimeName, unsigned int codePage, bool basedOnASCII,
                             int modes, const char* const* transitions, bool returnToInitialMode,
                             void (*installHook)(), const char* tableLibrary)
    : BlockCharEncoding(id, nullptr, names, mimeName, codePage, installHook, tableLibrary),
      basedOnASCII_(basedOnASCII),
      stateTable16_(nullptr),
      planeTables16_(nullptr),
      stateTable32_(nullptr),
      planeTables32_(nullptr),
      modes_(modes),
      substitutes_(substitutes),
      transitions_(transitions),
      longestTransition_(0),
      returnToInitialMode_(returnToInitialMode) {
  // Stays false until InstallTables has supplied both directions.
  set_is_loaded(false);
  // The transitions form a modes by modes matrix, so 4 modes need 16 entries. A null entry is
  // skipped and adds nothing to the longest length.
  for (int i = 0; i < modes * modes; ++i)
    if (transitions[i] != nullptr && std::strlen(transitions[i]) > longestTransition_)
      longestTransition_ = std::strlen(transitions[i]);
}

// A table library's entry point may run again: tables already in place are
// left untouched, as other threads may be reading them. A state table that
// fails the check (a next state 0xFFFF, no row of these tables) is not taken.
void ModalEncoding::InstallTables(
    const MBCStoUnicodeTable<unsigned short>* toUnicode,
    const PlaneTable<unsigned short, unsigned int>* const* fromUnicode) {
  if (IsLoaded() && stateTable16_ == toUnicode && planeTables16_ == fromUnicode) return;
  if (!IsSoundStateTable(toUnicode, false)) return;
  stateTable16_ = toUnicode;
  planeTables16_ = fromUnicode;
  // One direction alone does not count as loaded, so a later install can still complete the pair.
  set_is_loaded(toUnicode != nullptr && fromUnicode != nullptr);
}

void ModalEncoding::InstallTables(
    const MBCStoUnicodeTable<unsigned int>* toUnicode,
    const PlaneTable<unsigned int, unsigned int>* const* fromUnicode) {
  if (IsLoaded() && stateTable32_ == toUnicode && planeTables32_ == fromUnicode) return;
  if (!IsSoundStateTable(toUnicode, false)) return;
  stateTable32_ = toUnicode;
  planeTables32_ = fromUnicode;
  set_isUTF32InUnicode(true);
  set_is_loaded(toUnicode != nullptr && fromUnicode != nullptr);
}

unsigned long ModalEncoding::SubstituteChars(const unsigned char*& bytes,
                                             unsigned long mode) const {
  // A mode out of range gets the substitute of mode 0 instead of reading past the array. The
  // length comes from strlen, so a substitute cannot contain a zero byte, and the caller receives
  // a pointer into the table, not a copy.
  if (mode >= static_cast<unsigned long>(modes_)) mode = 0;
  const char* s = substitutes_[mode];
  bytes = reinterpret_cast<const unsigned char*>(s);
  return std::strlen(s);
}

CharEncodingDetector* ModalEncoding::CreateEncodingDetector(UnicodeLibAllocator& allocator) const {
  Load();
  // At most one of the two tables handed on is non-null, and the 16-bit one wins.
  const MBCStoUnicodeTable<unsigned int>* wide = stateTable16_ != nullptr ? nullptr : stateTable32_;
  if (static_cast<unsigned long>(GetTextEncodingID()) == kISO2022JP)
    return new (allocator) ISO2022JPDetector(*this, stateTable16_, wide, modes_);
  return new (allocator) ModalDetector(*this, stateTable16_, wide, modes_);
}

Transcoder<char, unsigned int>* ModalEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  const MBCStoUnicodeTable<unsigned int>* wide = stateTable16_ != nullptr ? nullptr : stateTable32_;
  return new (allocator) ModalToUTF32(stateTable16_, wide, modes_);
}

Transcoder<char, unsigned short>* ModalEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (stateTable16_ == nullptr) return nullptr; // installed in the 32-bit form only
  return new (allocator) ModalToUTF16(stateTable16_, modes_);
}

Transcoder<unsigned int, char>* ModalEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  qd::unicode::internal::modal::ModeSwitches switches{
      modes_, transitions_, returnToInitialMode_,
      static_cast<unsigned long>(GetTextEncodingID()) == kISO2022KR};
  if (planeTables16_ != nullptr)
    return new (allocator) ModalFromUTF32<unsigned short>(planeTables16_, switches);
  return new (allocator) ModalFromUTF32<unsigned int>(planeTables32_, switches);
}

Transcoder<unsigned short, char>* ModalEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  // Null tells the caller that there is no direct UTF-16 path, as in CreateConverterToUTF16.
  if (planeTables16_ == nullptr) return nullptr;
  qd::unicode::internal::modal::ModeSwitches switches{
      modes_, transitions_, returnToInitialMode_,
      static_cast<unsigned long>(GetTextEncodingID()) == kISO2022KR};
  return new (allocator) ModalFromUTF16(planeTables16_, switches);
}

// --- detectors -------------------------------------------------------------

ModalDetector::ModalDetector(const CharEncoding& encoding,
                             const MBCStoUnicodeTable<unsigned short>* table16,
                             const MBCStoUnicodeTable<unsigned int>* table32, int modes)
    : CharEncodingDetector(encoding, 0, 0),
      table16_(table16),
      table32_(table32),
      state_(0),
      modes_(modes),
      printableStays_(table16 != nullptr),
      highCosts_(table16 != nullptr) {
  // Whole rows are read, without an early exit, so that the compiler can
  // test several entries at a time. With the next state above the value, a
  // byte that decodes alone and stays has (entry | 2) below 0xFFFF, as
  // 0xFFFD | 2 is 0xFFFF; one that costs 1 and stays is exactly 0xFFFD.
  if (table16 != nullptr) {
    // The loops below index on from the first entry, so the 256 entries of a row must lie side by
    // side. Value 0x0041 with next state 0 gives 0x0043 after the OR and passes; the same value
    // with next state 1 gives 0x10043 and fails.
    const MBCSStateEntry<unsigned short>* row0 = &table16->At(0, 0);
    unsigned stays = 1, costs = 1;
    for (unsigned b = 0x20; b < 0x80; ++b) {
      const std::uint32_t entry = row0[b].value | std::uint32_t{row0[b].next} << 16;
      stays &= (entry | 2u) < 0xFFFFu;
    }
    for (unsigned b = 0x80; b < 0x100; ++b) {
      const std::uint32_t entry = row0[b].value | std::uint32_t{row0[b].next} << 16;
      costs &= entry == 0xFFFDu;
    }
    printableStays_ = stays != 0;
    // Scan's counting skip passes over printable bytes as well as high ones, so it may run only
    // when both kinds leave state 0 unchanged.
    highCosts_ = costs != 0 && printableStays_;
  }
}

ModalDetector::~ModalDetector() = default;

// Takes one step of the state machine: the entry for the current state and byte gives the value to
// return and the state to move to. Exactly one table is consulted, and the 32-bit one must be
// there when the 16-bit one is null.
unsigned int ModalDetector::Feed(unsigned char byte, unsigned short& next) {
  unsigned int value;
  if (table16_ != nullptr) {
    const MBCSStateEntry<unsigned short>& e = table16_->At(state_, byte);
    value = e.value;
    next = e.next;
  } else {
    const MBCSStateEntry<unsigned int>& e = table32_->At(state_, byte);
    value = e.value;
    next = e.next;
  }
  state_ = next;
  return value;
}

void ModalDetector::Scan(const char*, const char* newData, const char* end) {
  if (table16_ != nullptr) { // Feed's steps, with the state in a register
    // Starts from the state the previous call left, so a sequence split between two buffers is
    // still followed correctly.
    unsigned short state = state_;
    int score = score_;
    for (const char* p = newData; p < end; ++p) {
      if (state == 0 && highCosts_) {
        // Each high byte skipped here would have cost one point in the general step below, so the
        // count is subtracted in one go and the score comes out the same.
        int high = 0;
        p = SkipPrintableCountingHigh(p, end, high);
        score -= high;
        // The skip may reach the end, and the lookup below reads *p.
        if (p == end) break;
      } else if (state == 0 && printableStays_) {
        p = SkipPrintableASCII(p, end);
        if (p == end) break;
      }
      const MBCSStateEntry<unsigned short>& e = table16_->At(state, static_cast<unsigned char>(*p));
      state = e.next;
      // States below modes_ are the modes themselves. With 4 modes, value 0xFFFF and next state 2
      // means a switch has completed and earns a point; next state 5 means a sequence is still
      // under way and changes nothing.
      if (e.value == 0xFFFD)
        --score;
      else if (e.value == 0xFFFF && e.next < modes_)
        ++score; // an escape or shift completed
    }
    state_ = state;
    score_ = score;
    return;
  }
  for (const char* p = newData; p < end; ++p) {
    unsigned short next;
    unsigned int value = Feed(static_cast<unsigned char>(*p), next);
    if (value == 0xFFFD)
      --score_;
    else if (value == 0xFFFF && next < modes_)
      ++score_; // an escape or shift completed
  }
}

void ModalDetector::Finish(const char*, const char*) {
  // With 4 modes, input that ends in state 5 loses a point, while ending in states 0 to 4 costs
  // nothing.
  if (state_ > modes_) --score_;
}

void ModalDetector::TieBreak(const char*, const char* from, const char* end, unsigned char level,
                             LanguageDetector* languageDetector) {
  std::vector<unsigned int> chars;
  // A byte yields at most one character, so the byte count is enough room.
  chars.reserve(static_cast<std::size_t>(end - from));
  for (const char* p = from; p < end; ++p) {
    unsigned short next;
    unsigned int c = Feed(static_cast<unsigned char>(*p), next);
    // Neither value is a character: 0xFFFF produces no output and 0xFFFD is undecodable. Both
    // still move the state on through Feed.
    if (c == 0xFFFF || c == 0xFFFD) continue;
    // Lets a derived detector adjust the tie-break score for single characters before the text as
    // a whole is weighed.
    Weigh(c);
    chars.push_back(c);
  }
  WeighDecodedText(chars.data(), chars.size(), level, languageDetector);
}

ISO2022JPDetector::~ISO2022JPDetector() = default;

void ISO2022JPDetector::Weigh(unsigned int c) {
  // This is the range of the halfwidth katakana forms; each one takes a point off the tie-break
  // score.
  if (c >= 0xFF61 && c <= 0xFF9F) --tieBreakScore_;
}
