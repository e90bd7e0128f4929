// The multi-byte table encodings: a state table from a table library
// decodes, a plane table encodes.
//
// A table library is input from outside, so a state table is checked before
// it is taken (state_table_check.h): one that would keep a decoder or a
// detector on one byte for ever is refused, and loading then fails with
// LibraryDoesNotImplementEncoding. The state tables of the double-byte sets
// run past the processor's first cache; the plain decoders and the detector
// therefore read a compact copy of the table for the characters of one byte
// and of a lead with its trail (mbcs_compact_rows.h), made once at the first
// decoder or detector, one look-up per character. The detector's scan and
// its tie-break pass over runs of bytes below 0x80 a block at a time
// (ascii_runs.h) where such bytes leave the state as it is, and read a lead's
// next byte at once; the tie-break collects the decoded characters into a
// buffer sized for the whole input up front.
#include "mbcs_encoding.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "language_detector.h"
#include "encoding/table_load_lock.h"
#include "tables/ascii_runs.h"
#include "tables/mbcs_compact_rows.h"
#include "tables/mbcs_converters.h"
#include "tables/state_table_check.h"

using qd::unicode::internal::IsSoundStateTable;
using qd::unicode::internal::SkipASCII;

namespace {

// An allocator whose plain resize leaves the new elements unset: the
// tie-break's buffer of characters is written before it is read.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <typename U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

} // namespace

static_assert(sizeof(MBCSStateEntry<unsigned short>) == 4, "16-bit state entries take 4 bytes");
static_assert(sizeof(MBCSStateEntry<unsigned int>) == 8, "32-bit state entries take 8 bytes");
static_assert(offsetof(MBCStoUnicodeTable<unsigned short>, rowWidth) == 8,
              "the row width stands at offset 8");
static_assert(offsetof(MBCStoUnicodeTable<unsigned short>, entries) == 40,
              "the entries stand at offset 40");

MBCSEncoding::MBCSEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                           const char* mimeName, unsigned int codePage, bool basedOnASCII,
                           void (*installHook)(), const char* tableLibrary)
    : BlockCharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary),
      basedOnASCII_(basedOnASCII),
      tableLibrary_(tableLibrary),
      stateTable16_(nullptr),
      stateTable32_(nullptr),
      planeTable16_16_(nullptr),
      planeTable16_32_(nullptr),
      planeTable32_16_(nullptr),
      planeTable32_32_(nullptr),
      compactMade_(false),
      compact16_(nullptr) {
  set_is_loaded(false);
}

MBCSEncoding::~MBCSEncoding() = default;

// Made under the lock of table loading, which an installation from a table
// library holds too.
const mbcs::CompactRows* MBCSEncoding::CompactStateTable16() const {
  if (compactMade_.load(std::memory_order_acquire))
    return compact16_.load(std::memory_order_relaxed);
  std::lock_guard<std::recursive_mutex> lock(qd::unicode::internal::TableLoadMutex());
  if (!compactMade_.load(std::memory_order_relaxed)) {
    const mbcs::CompactRows* made = nullptr;
    if (stateTable16_ != nullptr && !IsLookAhead()) {
      compactKept_.push_back(qd::unicode::internal::mbcs::BuildCompactRows(*stateTable16_));
      made = compactKept_.back().get();
    }
    compact16_.store(made, std::memory_order_relaxed);
    compactMade_.store(true, std::memory_order_release);
  }
  return compact16_.load(std::memory_order_relaxed);
}

// The entry point of a table library installs all its entries each time it
// runs: tables already in place are left untouched, as other threads may be
// reading them. A state table that fails the check is not taken, so that
// loading ends in LibraryDoesNotImplementEncoding rather than in a decoder
// that never returns.
#define QD_MBCS_INSTALL(stateField, planeField, pivot)                            \
  if (IsLoaded() && stateField == toUnicode && planeField == fromUnicode) return; \
  if (!IsSoundStateTable(toUnicode, IsLookAhead())) return;                       \
  stateField = toUnicode;                                                         \
  compactMade_.store(false, std::memory_order_release);                           \
  planeField = fromUnicode;                                                       \
  if (pivot) set_isUTF32InUnicode(true);                                          \
  set_is_loaded(toUnicode != nullptr && fromUnicode != nullptr);

void MBCSEncoding::InstallTables(const MBCStoUnicodeTable<unsigned int>* toUnicode,
                                 const PlaneTable<unsigned int, unsigned int>* fromUnicode) {
  QD_MBCS_INSTALL(stateTable32_, planeTable32_32_, true)
}
void MBCSEncoding::InstallTables(const MBCStoUnicodeTable<unsigned int>* toUnicode,
                                 const PlaneTable<unsigned int, unsigned short>* fromUnicode) {
  QD_MBCS_INSTALL(stateTable32_, planeTable32_16_, true)
}
void MBCSEncoding::InstallTables(const MBCStoUnicodeTable<unsigned short>* toUnicode,
                                 const PlaneTable<unsigned short, unsigned int>* fromUnicode) {
  QD_MBCS_INSTALL(stateTable16_, planeTable16_32_, false)
}
void MBCSEncoding::InstallTables(const MBCStoUnicodeTable<unsigned short>* toUnicode,
                                 const PlaneTable<unsigned short, unsigned short>* fromUnicode){
    QD_MBCS_INSTALL(stateTable16_, planeTable16_16_, false)}
#undef QD_MBCS_INSTALL

Transcoder<char, unsigned int>* MBCSEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  const MBCStoUnicodeTable<unsigned int>* wide = stateTable16_ != nullptr ? nullptr : stateTable32_;
  if (IsLookAhead()) return new (allocator) MBCSLookAheadtoUTF32(stateTable16_, wide);
  return new (allocator) MBCStoUTF32(stateTable16_, wide, false, CompactStateTable16());
}

Transcoder<char, unsigned short>* MBCSEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  // Only UTF-16 units come out of a 16-bit table; an entry installed in the
  // 32-bit form alone is decoded through UTF-32.
  if (stateTable16_ == nullptr) return nullptr;
  if (IsLookAhead()) return new (allocator) MBCSLookAheadtoUTF16(stateTable16_);
  return new (allocator) MBCStoUTF16(stateTable16_, false, CompactStateTable16());
}

Transcoder<unsigned int, char>* MBCSEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (planeTable16_16_ != nullptr)
    return new (allocator) MBCSFromUTF32_16<unsigned short>(planeTable16_16_);
  if (planeTable16_32_ != nullptr)
    return new (allocator) MBCSFromUTF32_32<unsigned short>(planeTable16_32_);
  if (planeTable32_16_ != nullptr)
    return new (allocator) MBCSFromUTF32_16<unsigned int>(planeTable32_16_);
  return new (allocator) MBCSFromUTF32_32<unsigned int>(planeTable32_32_);
}

Transcoder<unsigned short, char>* MBCSEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  if (IsUTF32InUnicode()) return nullptr;
  Load();
  if (planeTable16_16_ != nullptr) return new (allocator) MBCSFromUTF16_16(planeTable16_16_);
  if (planeTable16_32_ != nullptr) return new (allocator) MBCSFromUTF16_32(planeTable16_32_);
  return nullptr; // installed in the 32-bit form only
}

CharEncodingDetector* MBCSEncoding::CreateEncodingDetector(UnicodeLibAllocator& allocator) const {
  Load();
  return new (allocator)
      MBCSDetector(*this, stateTable16_, stateTable16_ != nullptr ? nullptr : stateTable32_,
                   stateTable16_ != nullptr ? CompactStateTable16() : nullptr);
}

MBCSLookAheadEncoding::MBCSLookAheadEncoding(TextEncodingID id, const unsigned char* substitute,
                                             const char** names, const char* mimeName,
                                             unsigned int codePage, bool basedOnASCII,
                                             void (*installHook)(), const char* tableLibrary)
    : MBCSEncoding(id, substitute, names, mimeName, codePage, basedOnASCII, installHook,
                   tableLibrary) {}

// --- MBCSDetector ----------------------------------------------------------

namespace {

// The part of the installation check (state_table_check.h) that keeps Scan
// finite: the detector reads a byte again only after a next state 0xFFFF,
// and that ends unless state 0 itself answers 0xFFFF. Only state 0's row is
// read, so that a detector is as cheap to build as before.
template <class V>
bool StateZeroReadsEveryByte(const MBCStoUnicodeTable<V>* table) {
  if (table == nullptr) return true;
  if (table->entries == nullptr || table->rowWidth < 256) return false;
  for (unsigned b = 0; b < 256; ++b)
    if (table->At(0, static_cast<unsigned char>(b)).next == 0xFFFF) return false;
  return true;
}

} // namespace

MBCSDetector::MBCSDetector(const CharEncoding& encoding,
                           const MBCStoUnicodeTable<unsigned short>* table16,
                           const MBCStoUnicodeTable<unsigned int>* table32,
                           const mbcs::CompactRows* compact)
    : CharEncodingDetector(encoding, 0, 0),
      table16_(table16),
      table32_(table32),
      compact_(table16 != nullptr ? compact : nullptr),
      state_(0),
      asciiStays_(table16 != nullptr),
      // A detector built straight over a table gets the check that the
      // table libraries' tables get when they are installed.
      sound_((table16 != nullptr || table32 != nullptr) && StateZeroReadsEveryByte(table16) &&
             StateZeroReadsEveryByte(table32)) {
  if (!sound_) {
    table16_ = nullptr;
    table32_ = nullptr;
    compact_ = nullptr;
    asciiStays_ = false;
    return;
  }
  // Whether every byte below 0x80 decodes alone and leaves state 0 as it
  // is: then runs of them can be passed over in state 0 without a look-up.
  // All 128 entries are read, without an early exit, so that the compiler
  // can test several at a time: with the next state above the value, an
  // entry passes when (entry | 2) is below 0xFFFF, as 0xFFFD | 2 is 0xFFFF.
  if (asciiStays_) {
    const MBCSStateEntry<unsigned short>* row0 = &table16->At(0, 0);
    unsigned stays = 1;
    for (unsigned b = 0; b < 0x80; ++b) {
      const std::uint32_t entry = row0[b].value | std::uint32_t{row0[b].next} << 16;
      stays &= (entry | 2u) < 0xFFFFu;
    }
    asciiStays_ = stays != 0;
  }
}

MBCSDetector::~MBCSDetector() = default;

unsigned int MBCSDetector::Feed(unsigned char byte, bool& again) {
  unsigned int value;
  unsigned short next;
  if (table16_ != nullptr) {
    const MBCSStateEntry<unsigned short>& e = table16_->At(state_, byte);
    value = e.value;
    next = e.next;
  } else {
    const MBCSStateEntry<unsigned int>& e = table32_->At(state_, byte);
    value = e.value;
    next = e.next;
  }
  // 0xFFFF is no row of the table: the decoders' rule, state 0 and the
  // same byte once more (state 0 never answers it, so that ends).
  again = next == 0xFFFF;
  state_ = again ? 0 : next;
  return value;
}

void MBCSDetector::Scan(const char*, const char* newData, const char* end) {
  if (!sound_) {
    if (end > newData) score_ -= static_cast<int>(end - newData);
    return;
  }
  if (table16_ != nullptr) {
    // Feed's steps, with the state in a register. Between characters the
    // state is 0, and the row of state 0 is read with the byte alone: the
    // look-up of one character does not wait for the one before. A lead
    // byte's next byte is read at once, as most codes end with it.
    const MBCSStateEntry<unsigned short>* row0 = &table16_->At(0, 0);
    const MBCSStateEntry<unsigned short>* entries = table16_->entries;
    const std::size_t width = table16_->rowWidth;
    const bool asciiStays = asciiStays_;
    const mbcs::CompactRows* compact = compact_;
    const unsigned short* units = compact != nullptr ? compact->units.data() : nullptr;
    const std::uint32_t lowTrail = compact != nullptr ? compact->lowTrail : 0;
    const std::uint32_t span = compact != nullptr ? compact->span : 0;
    const unsigned asciiBelow = asciiStays ? 0x80 : 0;
    std::size_t state = state_;
    int score = score_;
    const char* p = newData;
    while (p < end) {
      if (state != 0) { // a code cut by the end of the last scan, or of three bytes or more
        const MBCSStateEntry<unsigned short>& e =
            entries[state * width + static_cast<unsigned char>(*p)];
        if (e.value == 0xFFFD) --score;
        if (e.next == 0xFFFF) {
          state = 0; // the same byte once more, from state 0
        } else {
          state = e.next;
          ++p;
        }
        continue;
      }
      if (asciiStays && static_cast<unsigned char>(*p) < 0x80) {
        p = SkipASCII(p, end);
        if (p == end) break;
      }
      if (compact != nullptr) {
        // Plain characters of the compact copy cost nothing and end in
        // state 0: one look-up for a byte alone, one for a lead and its
        // trail, in rows that fit the first cache. The loop stops at the
        // first other character, and at a byte below 0x80 that starts a
        // run, for SkipASCII above.
        const std::uint32_t* first = compact->first;
        const unsigned char* q = reinterpret_cast<const unsigned char*>(p);
        const unsigned char* last = reinterpret_cast<const unsigned char*>(end) - 1;
        while (q < last) {
          const std::uint32_t f = first[*q];
          if ((f & 0xFFFF) == 0xFFFF) {
            std::uint32_t at = static_cast<std::uint32_t>(q[1]) - lowTrail;
            at = at < span ? at : span;
            if (units[(f >> 16) + at] == 0xFFFF) break;
            q += 2;
          } else {
            if (*q < asciiBelow) break;
            ++q;
          }
        }
        p = reinterpret_cast<const char*>(q);
        if (p == end) break;
        if (static_cast<unsigned char>(*p) < asciiBelow) continue;
      }
      const MBCSStateEntry<unsigned short>& e = row0[static_cast<unsigned char>(*p)];
      if (e.value == 0xFFFD) --score;
      if (e.next == 0xFFFF) continue; // the same byte once more, from state 0
      ++p;
      state = e.next;
      if (state == 0 || p == end) continue;
      const MBCSStateEntry<unsigned short>& t =
          entries[state * width + static_cast<unsigned char>(*p)];
      if (t.value == 0xFFFD) --score;
      if (t.next == 0xFFFF) {
        state = 0;
      } else {
        state = t.next;
        ++p;
      }
    }
    state_ = static_cast<unsigned short>(state);
    score_ = score;
    return;
  }
  for (const char* p = newData; p < end;) {
    bool again;
    if (Feed(static_cast<unsigned char>(*p), again) == 0xFFFD) --score_;
    if (!again) ++p;
  }
}

const char* MBCSDetector::ScanNew(const char* begin, const char* newData, const char* end) {
  if (newData >= end) return newData;
  Scan(begin, newData, end);
  return end;
}

void MBCSDetector::Finish(const char*, const char*) {
  if (!sound_) return;
  if (state_ != 0) --score_;
}

const char* MBCSDetector::Weigh(const char* from, const char* end, unsigned char level,
                                LanguageDetector* languageDetector, bool stopEarly, bool& success) {
  success = sound_;
  if (!sound_) return from;
  bool collect = languageDetector != nullptr && level != 0;
  std::vector<unsigned int, UnsetAllocator<unsigned int>> chars;
  bool fast = table16_ != nullptr && !stopEarly;
  if (collect && !fast) chars.reserve(static_cast<std::size_t>(end - from));
  const char* last = from; // the last byte that completed a character
  if (fast) {
    // Feed's steps, with the state in a register; state 0's row is read by
    // the byte alone and a lead's next byte at once, as in Scan.
    const MBCSStateEntry<unsigned short>* row0 = &table16_->At(0, 0);
    const MBCSStateEntry<unsigned short>* entries = table16_->entries;
    const std::size_t width = table16_->rowWidth;
    std::size_t state = state_;
    int tieBreakScore = tieBreakScore_;
    // A byte yields at most two characters: one where its state sends it
    // back to state 0, and one from state 0, which then takes it. So room
    // for two a byte lets the loop write without a capacity check.
    if (collect) chars.resize(2 * static_cast<std::size_t>(end - from));
    unsigned int* out = chars.data();
    auto take = [&](unsigned int c) {
      if ((c | 2) != 0xFFFF) { // neither 0xFFFD nor 0xFFFF, for a 16-bit value
        if (c - 0xE000 <= 0xF8FF - 0xE000) --tieBreakScore;
        if (collect) *out++ = c;
      }
    };
    // Runs below 0x80 where each such byte decodes alone to itself in state
    // 0 (none is private use): copied, or passed over when nothing is kept.
    bool asciiRuns = asciiStays_;
    if (asciiRuns && collect) {
      unsigned same = 1;
      for (unsigned b = 0; b < 0x80; ++b) same &= row0[b].value == b;
      asciiRuns = same != 0;
    }
    const mbcs::CompactRows* compact = compact_;
    const unsigned asciiBelow = asciiRuns ? 0x80 : 0;
    const char* p = from;
    while (p < end) {
      if (asciiRuns && state == 0 && static_cast<unsigned char>(*p) < 0x80) {
        const char* run = SkipASCII(p, end);
        if (collect)
          for (; p < run; ++p) *out++ = static_cast<unsigned char>(*p);
        p = run;
        if (p == end) break;
      }
      if (compact != nullptr && state == 0) {
        // The plain characters of the compact copy, as in Scan; each is
        // taken as the state table's step would take it.
        const std::uint32_t* first = compact->first;
        const unsigned short* units = compact->units.data();
        const std::uint32_t lowTrail = compact->lowTrail;
        const std::uint32_t span = compact->span;
        const unsigned char* q = reinterpret_cast<const unsigned char*>(p);
        const unsigned char* last = reinterpret_cast<const unsigned char*>(end) - 1;
        while (q < last) {
          const std::uint32_t f = first[*q];
          if ((f & 0xFFFF) == 0xFFFF) {
            std::uint32_t at = static_cast<std::uint32_t>(q[1]) - lowTrail;
            at = at < span ? at : span;
            const std::uint32_t unit = units[(f >> 16) + at];
            if (unit == 0xFFFF) break;
            take(unit);
            q += 2;
          } else {
            if (*q < asciiBelow) break;
            take(f & 0xFFFF);
            ++q;
          }
        }
        p = reinterpret_cast<const char*>(q);
        if (p == end) break;
        if (static_cast<unsigned char>(*p) < asciiBelow) continue;
      }
      if (state != 0) {
        const MBCSStateEntry<unsigned short>& e =
            entries[state * width + static_cast<unsigned char>(*p)];
        take(e.value);
        if (e.next == 0xFFFF) {
          state = 0; // the same byte once more, from state 0
        } else {
          state = e.next;
          ++p;
        }
        continue;
      }
      const MBCSStateEntry<unsigned short>& e = row0[static_cast<unsigned char>(*p)];
      take(e.value);
      ++p;
      // A sound table never sends state 0 back to itself; should one do
      // so, the byte is passed over, which keeps the two-a-byte bound.
      if (e.next == 0 || e.next == 0xFFFF || p == end) {
        if (e.next != 0xFFFF) state = e.next;
        continue;
      }
      state = e.next;
      const MBCSStateEntry<unsigned short>& t =
          entries[state * width + static_cast<unsigned char>(*p)];
      take(t.value);
      if (t.next == 0xFFFF) {
        state = 0;
      } else {
        state = t.next;
        ++p;
      }
    }
    state_ = static_cast<unsigned short>(state);
    tieBreakScore_ = tieBreakScore;
    if (collect)
      languageDetector->TieBreak(tieBreakScore_, chars.data(),
                                 static_cast<std::size_t>(out - chars.data()), level);
    return end - 1;
  }
  for (const char* p = from; p < end;) {
    bool again;
    unsigned int c = Feed(static_cast<unsigned char>(*p), again);
    if (c == 0xFFFD || c == 0xFFFF) {
      if (stopEarly) {
        success = false;
        return last;
      }
    } else {
      if (c >= 0xE000 && c <= 0xF8FF) --tieBreakScore_;
      if (collect) chars.push_back(c);
      last = p;
    }
    if (!again) ++p;
  }
  if (collect) languageDetector->TieBreak(tieBreakScore_, chars.data(), chars.size(), level);
  return end - 1;
}

void MBCSDetector::TieBreak(const char*, const char* from, const char* end, unsigned char level,
                            LanguageDetector* languageDetector) {
  if (from == end) return;
  bool success;
  Weigh(from, end, level, languageDetector, false, success);
}

const char* MBCSDetector::TieBreakNew(const char*, const char* from, const char* end,
                                      unsigned char level, LanguageDetector* languageDetector,
                                      bool& success) {
  success = true;
  if (from == end) {
    success = false;
    return from;
  }
  return Weigh(from, end, level, languageDetector, true, success);
}
