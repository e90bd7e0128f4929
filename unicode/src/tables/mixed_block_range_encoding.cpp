// The mixed block-range encoding: a multi-byte table part, and a range part
// for the codes the table leaves undefined.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "composite_transcoder.h"
#include "detection/falling_scores.h"
#include "language_detector.h"
#include "pipeline/encoding_factories.h"
#include "range_encoding.h"
#include "tables/ascii_runs.h"
#include "tables/mbcs_converters.h"
#include "tables/mixed_block_fast_decoding.h"
#include "tables/mixed_block_fast_encoding.h"
#include "tables/mixed_block_range_index.h"
#include "tables/range_converters.h"
#include "tables/range_lookup.h"

using pipeline::EncodingFactories;

namespace {

std::atomic<bool> fastDecoding{true};

} // namespace

namespace qd::unicode::internal {

void SetMixedBlockFastDecoding(bool allowed) { fastDecoding = allowed; }
bool MixedBlockFastDecoding() { return fastDecoding; }

} // namespace qd::unicode::internal

struct MixedBlockRangeEncoding::RangeIndex {
  explicit RangeIndex(const RangeSpec& spec) : lookup(spec) {}
  const range_lookup::RangeLookup lookup;
};

namespace {

const char* kPartNames[] = {"", nullptr};

// Decodes with the table part first and the ranges for what it rejects.
// Every sequence left unfinished at the end of a call waits in `pending_`
// (never in the table decoder's state), so that a cut anywhere decodes like
// the uncut text.
class MixedBlockRangeToUnicode : public BlockConverter_8_to_32 {
 public:
  MixedBlockRangeToUnicode(const MixedBlockRangeEncoding& encoding, UnicodeLibAllocator& allocator)
      : spec_(encoding.getRanges().GetRangeSpec()),
        table_(new (allocator) MBCStoUTF32(encoding.getTable().StateTable16(), nullptr)),
        range_(new (allocator) RangeToUnicode(spec_)),
        lookup_(encoding.GetRangeIndex().lookup) {
    const MBCStoUnicodeTable<unsigned short>* t = encoding.getTable().StateTable16();
    if (t != nullptr && t->rowWidth == 256 && lookup_.Usable() &&
        qd::unicode::internal::MixedBlockFastDecoding())
      entries_ = t->entries;
  }

  const range_lookup::RangeLookup* Lookup() const { return &lookup_; }

  // For the detector: from p, passes over what this decoder would write as
  // plain characters of the table part and charge nothing for, writing
  // nothing: a byte that decodes alone in state 0 (runs below 0x80 at once
  // where `asciiStays`), and a lead whose next byte ends the character. It
  // stops at the first byte of any other code, and at once unless the
  // decoder holds nothing and its single loop may run; decoding on from
  // there answers as decoding the whole.
  const char* PassPlainCharacters(const char* in, const char* inEnd, bool asciiStays) const {
    if (entries_ == nullptr || !pending_.empty() || table_->State() != 0) return in;
    const MBCSStateEntry<unsigned short>* entries = entries_;
    const char* p = in;
    while (p < inEnd) {
      const auto b = static_cast<unsigned char>(*p);
      if (b < 0x80 && asciiStays) {
        p = qd::unicode::internal::SkipASCII(p, inEnd);
        continue;
      }
      const MBCSStateEntry<unsigned short>& e = entries[b];
      if (e.next == 0) {
        if ((e.value | 2u) == 0xFFFF) break; // undefined, or a sequence that writes nothing
        ++p;
        continue;
      }
      if (e.value != 0xFFFF || inEnd - p < 2) break;
      const MBCSStateEntry<unsigned short>& t =
          entries[(static_cast<std::size_t>(e.next) << 8) | static_cast<unsigned char>(p[1])];
      if (t.next != 0 || (t.value | 2u) == 0xFFFF) break;
      p += 2;
    }
    return p;
  }

  int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
              long) override {
    const std::size_t held = pending_.size();
    std::string work;
    const char* begin = in;
    const char* end = inEnd;
    if (held != 0) { // the copy is made only when bytes wait
      work = pending_;
      work.append(in, static_cast<std::size_t>(inEnd - in));
      begin = work.data();
      end = begin + work.size();
    }
    const char* p = begin;
    const char* tail = nullptr; // the start of an unfinished code at the end
    int result = Decode(p, end, out, outEnd, tail);
    if (tail != nullptr) {
      pending_.assign(tail, static_cast<std::size_t>(end - tail));
      in = inEnd;
      return result;
    }
    std::size_t used = static_cast<std::size_t>(p - begin);
    if (used < held) { // stopped inside the bytes kept from before
      pending_.erase(0, used);
      return result; // the call's input is untouched
    }
    pending_.clear();
    in += used - held;
    return result;
  }

  int Finish(unsigned int*& out, const unsigned int* outEnd, long limit) override {
    int t = table_->Finish(out, outEnd, limit);
    int r = range_->Finish(out, outEnd, limit);
    bool had = !pending_.empty();
    Reset();
    if (had) return 3;
    return r != 0 ? r : t;
  }

  void Reset() override {
    table_->Reset();
    range_->Reset();
    pending_.clear();
  }

  // One pass over [p, end) without `pending_`; `tail` is set to where an
  // unfinished code begins when the input ends inside one.
  int Decode(const char*& p, const char* end, unsigned int*& out, const unsigned int* outEnd,
             const char*& tail) {
    int result;
    if (entries_ != nullptr && table_->State() == 0 && DecodeFast(p, end, out, outEnd, tail, result))
      return result;
    const unsigned long n = spec_.ByteCount();
    for (;;) {
      if (p >= end) return 1;
      if (out >= outEnd) return 2;
      int r = table_->ConvertNew(p, end, out, outEnd, -1);
      if (r == 1) {
        if (table_->State() != 0) {
          tail = end - table_->Held();
          table_->Reset();
        }
        return 1;
      }
      if (r != 4) continue;
      // The table part has no character at p; the cursor stands on it.
      unsigned long left = static_cast<unsigned long>(end - p);
      const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p);
      if (left < n && spec_.CouldBegin(bytes, left)) {
        tail = p;
        return 1;
      }
      const char* q = p;
      if (left >= n) range_->Convert(p, end, out, outEnd, -1);
      if (p != q) continue;
      // Neither part. A code of the ranges' shape is one undefined code;
      // anything else is the table decoder's undefined sequence.
      if (left >= n && spec_.CouldBegin(bytes, n)) {
        p += n;
        return 4;
      }
      r = table_->Convert(p, end, out, outEnd, -1);
      table_->Reset();
      return r;
    }
  }

 private:
  // The loop above in one pass for the common case: the table's rows of
  // 256, and a character of the table or a run of range codes wherever the
  // table has none. It stops, answering false, where the loop above must go
  // on: p on the first byte of a character of which nothing is written, the
  // table decoder in state 0 (an undefined code, a code the ranges lack, a
  // table whose characters leave a state). Otherwise it answers true with
  // the loop's result, cursors and tail.
  bool DecodeFast(const char*& in, const char* inEnd, unsigned int*& out,
                  const unsigned int* outEnd, const char*& tail, int& result) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(inEnd);
    const MBCSStateEntry<unsigned short>* __restrict entries = entries_;
    const range_lookup::View ranges = lookup_.Get();
    const std::size_t n = ranges.count;
    unsigned int* o = out;
    const unsigned char* start = p; // the first byte of the character in progress
    std::size_t state = 0;
    for (;;) {
      if (p >= end) {
        if (state != 0) tail = reinterpret_cast<const char*>(start);
        result = 1;
        break;
      }
      if (o >= outEnd) {
        if (state != 0) goto stop;
        result = 2;
        break;
      }
      // No more bytes than the room left: a character takes a byte at least,
      // so the output cannot overflow inside the block.
      std::size_t block = static_cast<std::size_t>(end - p);
      std::size_t room = static_cast<std::size_t>(outEnd - o);
      const unsigned char* blockEnd = p + (block < room ? block : room);
      const unsigned char* const blockStart = p;
      unsigned int* const blockOut = o;
      while (p < blockEnd) {
        const MBCSStateEntry<unsigned short>* e =
            state == 0 ? &entries[*p++] : &entries[(state << 8) | *p++];
        // A lead byte between characters: its trail, if in the block, at once.
        if (e->value == 0xFFFF && state == 0 && p < blockEnd)
          e = &entries[(static_cast<std::size_t>(e->next) << 8) | *p++];
        state = e->next;
        const unsigned int value = e->value;
        if (__builtin_expect(state == 0 && (value | 2u) != 0xFFFF, 1)) {
          *o++ = value;
          start = p;
          continue;
        }
        if (value != 0xFFFF && value != 0xFFFD) goto stop; // a character that leaves a state
        if (value == 0xFFFF) {
          if (state == 0) goto stop; // a sequence of state 0 that writes nothing
          continue;
        }
        // The table has no character at `start`: the ranges' codes from there.
        state = 0;
        unsigned int c;
        if (static_cast<std::size_t>(end - start) < n || !ranges.ToUnicode(start, c)) goto stop;
        p = start;
        do {
          *o++ = c;
          p += n;
        } while (o < outEnd && static_cast<std::size_t>(end - p) >= n && ranges.ToUnicode(p, c));
        start = p;
        // The room has changed: a code of n bytes gave one value.
        std::size_t used = static_cast<std::size_t>(p - blockStart);
        std::size_t written = static_cast<std::size_t>(o - blockOut);
        std::size_t limit = block < used - written + room ? block : used - written + room;
        blockEnd = blockStart + limit;
      }
    }
    table_->Reset(); // as the loop leaves it: state 0, no sequence pending
    in = reinterpret_cast<const char*>(p);
    out = o;
    return true;
  stop:
    in = reinterpret_cast<const char*>(start);
    out = o;
    return false;
  }

  const RangeSpec& spec_;
  std::unique_ptr<MBCStoUTF32> table_;
  std::unique_ptr<RangeToUnicode> range_;
  const range_lookup::RangeLookup& lookup_; // the encoding's, shared
  // The table part's entries when the loop above can take them, else null.
  const MBCSStateEntry<unsigned short>* entries_ = nullptr;
  std::string pending_;
};

class MixedBlockRangeFromUnicode : public BlockConverter_32_to_8 {
 public:
  MixedBlockRangeFromUnicode(const MixedBlockRangeEncoding& encoding,
                             UnicodeLibAllocator& allocator)
      : table_(CreateRelatedConverterFromUnicode(encoding.getTable(), allocator)),
        range_(new (allocator) RangeFromUnicode(encoding.getRanges().GetRangeSpec())) {
    if (qd::unicode::internal::MixedBlockFastEncoding()) {
      ready_ = &encoding.GetEncodeIndex(allocator);
    }
  }

  int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long limit) override {
    // The ready codes first; the loop below goes on from where they stop,
    // in the part it would be in there.
    if (ready_ != nullptr) {
      bool inRanges = false;
      ready_->Encode(in, inEnd, out, outEnd, limit, inRanges);
      if (inRanges && in < inEnd) {
        char* before = out;
        range_->ConvertNew(in, inEnd, out, outEnd, limit);
        if (limit >= 0) limit -= out - before;
      }
    }
    for (;;) {
      if (in >= inEnd) return 1;
      if (out >= outEnd) return 2;
      char* before = out;
      int r = table_->ConvertNew(in, inEnd, out, outEnd, limit);
      if (limit >= 0) limit -= out - before;
      if (r != 5) {
        if (r == 1) continue;
        return r;
      }
      // A code point the table part does not map. The substitute character
      // itself is never looked for in the ranges.
      if (*in == 0x1A) {
        ++in;
        return 5;
      }
      const unsigned int* p = in;
      before = out;
      r = range_->ConvertNew(in, inEnd, out, outEnd, limit);
      if (limit >= 0) limit -= out - before;
      if (in != p) continue;
      if (r == 5) ++in;
      return r;
    }
  }

  int Finish(char*&, const char*, long) override { return 0; }

 private:
  std::unique_ptr<Transcoder<unsigned int, char>> table_;
  std::unique_ptr<RangeFromUnicode> range_;
  const MixedBlockRangeEncoding::EncodeIndex* ready_ = nullptr; // the encoding's, shared
};

// Scores with the table part's detector, and the range part's where the
// table part fails. Its score only falls.
class MixedBlockRangeDetector : public CharEncodingDetector,
                                public qd::unicode::internal::ScoreOnlyFalls {
 public:
  MixedBlockRangeDetector(const MixedBlockRangeEncoding& encoding, UnicodeLibAllocator& allocator)
      : CharEncodingDetector(encoding, 0, 0),
        encoding_(encoding),
        allocator_(allocator),
        scanner_(new (allocator) MixedBlockRangeToUnicode(encoding, allocator)) {
    // Whether every byte below 0x80 is a character alone in state 0 (the
    // whole row read, without an early exit; 0xFFFD | 2 is 0xFFFF).
    const MBCStoUnicodeTable<unsigned short>* t = encoding.getTable().StateTable16();
    if (t != nullptr) {
      const MBCSStateEntry<unsigned short>* row0 = &t->At(0, 0);
      unsigned stays = 1;
      for (unsigned b = 0; b < 0x80; ++b) {
        const std::uint32_t entry = row0[b].value | std::uint32_t{row0[b].next} << 16;
        stays &= (entry | 2u) < 0xFFFFu;
      }
      asciiStays_ = stays != 0;
    }
  }

  // Code by code, as the decoder reads them: the table part first, the
  // ranges where it fails; each code that neither part decodes costs 1, and
  // a code cut by the end of the bytes waits for the next call. (Handing
  // the whole of the new bytes to each part in turn would charge valid
  // four-byte codes, and GB18030 text would lose to GB2312.)
  // The plain characters of the table part are passed over without the
  // decoder, which takes each other code, and a few characters after it.
  void Scan(const char*, const char* current, const char* end) override {
    unsigned int scratch[16];
    while (current < end) {
      current = scanner_->PassPlainCharacters(current, end, asciiStays_);
      if (current == end) break;
      unsigned int* out = scratch;
      int code = scanner_->Convert(current, end, out, scratch + 16, -1);
      if (code == 4) {
        --score_;
      } else if (code != 2) {
        break;
      }
    }
  }

  // A code left unfinished at the end costs 1.
  void Finish(const char*, const char*) override {
    unsigned int scratch[4];
    unsigned int* out = scratch;
    if (scanner_->Finish(out, scratch + 4, -1) == 3) --score_;
  }

  void TieBreak(const char* begin, const char* current, const char* end, unsigned char level,
                LanguageDetector* languageDetector) override {
    if (current == end) return;
    if (languageDetector == nullptr || level == 0) {
      if (!table_) {
        table_.reset(new (allocator_) MBCSDetector(
            encoding_.getTable(), encoding_.getTable().StateTable16(), nullptr));
        range_.reset(new (allocator_) RangeDetector(encoding_, encoding_.getRanges().GetRangeSpec()));
      }
      while (current < end) {
        bool success;
        const char* p = table_->TieBreakNew(begin, current, end, level, nullptr, success);
        if (success) {
          tieBreakScore_ += table_->GetTieBreakScore();
        } else {
          p = range_->TieBreakNew(begin, current, end, level, nullptr, success);
          if (success) tieBreakScore_ += range_->GetTieBreakScore();
        }
        current = p + 1;
      }
      return;
    }
    // Decode what both parts can, up to the first bytes neither decodes.
    std::vector<unsigned int> chars(static_cast<std::size_t>(end - current));
    unsigned int* out = chars.data();
    const char* tail = nullptr;
    if (!decoder_) decoder_.reset(new (allocator_) MixedBlockRangeToUnicode(encoding_, allocator_));
    decoder_->Decode(current, end, out, chars.data() + chars.size(), tail);
    decoder_->Reset();
    WeighDecodedText(chars.data(), static_cast<unsigned long>(out - chars.data()), level,
                     languageDetector);
  }

 private:
  const MixedBlockRangeEncoding& encoding_;
  UnicodeLibAllocator& allocator_; // outlives this detector, which it frees
  // The tie-break's parts, made at its first call: most detectors are never
  // asked for one.
  std::unique_ptr<MBCSDetector> table_;
  std::unique_ptr<RangeDetector> range_;
  std::unique_ptr<MixedBlockRangeToUnicode> decoder_;
  std::unique_ptr<MixedBlockRangeToUnicode> scanner_; // Scan's own, never reset
  bool asciiStays_ = false;
};

} // namespace

MixedBlockRangeEncoding::MixedBlockRangeEncoding(TextEncodingID id, const unsigned char* substitute,
                                                 const char** names, const char* mimeName,
                                                 unsigned int codePage, bool basedOnASCII,
                                                 void (*installHook)(), const char* tableLibrary,
                                                 const RangeSpec& spec)
    : BlockCharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary),
      tablePart_(TextEncodingID(0), substitute, kPartNames, nullptr, 0, basedOnASCII, installHook,
                 tableLibrary),
      rangePart_(TextEncodingID(0), substitute, kPartNames, nullptr, 0, spec, basedOnASCII,
                 nullptr, nullptr),
      basedOnASCII_(basedOnASCII) {
  set_is_loaded(false);
}

MixedBlockRangeEncoding::~MixedBlockRangeEncoding() = default;

// Building the index costs more than the rest of a decoder: once for all.
const MixedBlockRangeEncoding::RangeIndex& MixedBlockRangeEncoding::GetRangeIndex() const {
  std::call_once(rangeIndexOnce_, [this] {
    rangeIndex_ = std::make_unique<const RangeIndex>(rangePart_.GetRangeSpec());
  });
  return *rangeIndex_;
}

const void* qd::unicode::internal::MixedBlockRangeIndexOf(
    const Transcoder<char, unsigned int>& decoder) {
  const auto* d = dynamic_cast<const MixedBlockRangeToUnicode*>(&decoder);
  return d != nullptr ? d->Lookup() : nullptr;
}

void MixedBlockRangeEncoding::InstallTables(
    const MBCStoUnicodeTable<unsigned short>* toUnicode,
    const PlaneTable<unsigned short, unsigned int>* fromUnicode) {
  tablePart_.InstallTables(toUnicode, fromUnicode);
  set_is_loaded(tablePart_.IsLoaded() && rangePart_.IsLoaded());
}

// Loading goes through this encoding, so that a failure names it rather
// than the nameless table part.
CharEncodingDetector* MixedBlockRangeEncoding::CreateEncodingDetector(
    UnicodeLibAllocator& allocator) const {
  Load();
  return new (allocator) MixedBlockRangeDetector(*this, allocator);
}

Transcoder<char, unsigned int>* MixedBlockRangeEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  return new (allocator) MixedBlockRangeToUnicode(*this, allocator);
}

Transcoder<unsigned int, char>* MixedBlockRangeEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  return new (allocator) MixedBlockRangeFromUnicode(*this, allocator);
}

Transcoder<char, unsigned short>* MixedBlockRangeEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<char, unsigned int>> first(CreateConverterToUTF32(allocator));
  std::unique_ptr<Transcoder<unsigned int, unsigned short>> second(
      EncodingFactories::FromUTF32(Char16Encoding::UTF16(), allocator));
  auto* both = new (allocator) CompositeOf<char, unsigned int, unsigned short>(first.get(),
                                                                                 second.get());
  first.release();
  second.release();
  return both;
}

Transcoder<unsigned short, char>* MixedBlockRangeEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<unsigned short, unsigned int>> first(
      EncodingFactories::ToUTF32(Char16Encoding::UTF16(), allocator));
  std::unique_ptr<Transcoder<unsigned int, char>> second(CreateConverterFromUTF32(allocator));
  auto* both = new (allocator) CompositeOf<unsigned short, unsigned int, char>(first.get(),
                                                                                second.get());
  first.release();
  second.release();
  return both;
}
