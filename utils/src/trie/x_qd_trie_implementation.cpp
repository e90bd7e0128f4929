/*
 * Opens a dictionary file and finds letters in its levels. Opening maps the file, checks the
 * header, reads the table of contents, wraps the index and data regions as zones, sets up the
 * cipher and tests the root level, in that order, because each step relies on values the earlier
 * ones checked. A lookup then passes a level to FindCharInLevel, which picks the search for that
 * kind of level and returns the letter's data and next level. Offsets are widened to 64 bits
 * before bounds checks so that sums cannot wrap.
 */
#include "trie/x_qd_trie_implementation.h"

#include "filemap/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kByteOrderMark = 0xFEFF;
constexpr uint32_t kTocEnd = 0xFFFF;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr unsigned kHeaderBytes = 16;

// Every level record starts with {kind, record size}.
constexpr unsigned kLevelHead = 8;

} // namespace

x_QD_TrieImplementation::x_QD_TrieImplementation(const char* path, bool lock,
                                                 const QD_TrieDictionary* owner) {
  // Cleared so that the exception below does not report an error left by an earlier call.
  errno = 0;
  map_.reset(QD_FileMap::GetPlatformFileMap(path));
  if (!map_) throw QD_FileNotFoundException(errno);
  if (lock) map_->LockMap(); // the base map cannot lock and says so; either way we go on
  bytes_ = static_cast<const unsigned char*>(map_->GetBasePtr());
  size_ = map_->GetSize();

  TOC_Entry toc[kRegionCount];
  ReadTOC(ReadAndValidateHeader(owner), toc);
  index_ =
      std::make_unique<QD_UnmutableZone>(bytes_ + toc[kIndexRegion].offset, toc[kIndexRegion].size);
  data_ =
      std::make_unique<QD_UnmutableZone>(bytes_ + toc[kDataRegion].offset, toc[kDataRegion].size);
  // A region missing from the table keeps its default offset of 0, so a file without keys gets the
  // default cipher.
  if (toc[kCipherRegion].offset != 0)
    MakeCipher(toc[kCipherRegion]);
  else
    cipher_ = std::make_unique<QD_DXOR_Cipher>();
  // Lookups start at offset 0, where the builder places the root.
  if (!LevelIsSound(0)) throw QD_TrieDictionary::InvalidTOCException();
}

uint32_t x_QD_TrieImplementation::FileWord(unsigned offset) const {
  uint32_t word;
  std::memcpy(&word, bytes_ + offset, 4);
  return word;
}

unsigned x_QD_TrieImplementation::ReadAndValidateHeader(const QD_TrieDictionary* owner) {
  if (size_ < kHeaderBytes) throw QD_TrieDictionary::BadHeaderSizeException();
  // As a signed value, a byte of 0x80 or more is negative and fails the version test below.
  const signed char version = static_cast<signed char>(bytes_[3]);
  if (bytes_[0] != 'T' || bytes_[1] != 'r' || bytes_[2] != 'E' || version <= '1')
    throw QD_TrieDictionary::BadHeaderMagickException();
  // A file in the other byte order yields 0xFFFE0000 here and is refused, so later words can be
  // used without swapping.
  if (FileWord(4) != kByteOrderMark) throw QD_TrieDictionary::BadUniBOMException();
  type_ = FileWord(8);
  flags_ = FileWord(12);
  if (owner && !owner->ValidateVersion(type_)) throw QD_TrieDictionary::BadHeaderFlagsException();
  // The return value is where the table starts: 16 for version 2, which has no reserved word, 140
  // for version 4 and 20 for version 3.
  if (version == '2') return 16;
  if (version == '4') {
    if (size_ < 20 + kNoticeBytes) throw QD_TrieDictionary::BadHeaderSizeException();
    std::memcpy(notice_, bytes_ + 20, kNoticeBytes);
    return 20 + kNoticeBytes;
  }
  return 20;
}

void x_QD_TrieImplementation::ReadTOC(unsigned offset, TOC_Entry* toc) const {
  uint64_t sum = 0;
  for (uint64_t at = offset;; at += 12) {
    if (at + 4 > size_) throw QD_TrieDictionary::InvalidTOCException(); // no end word
    const uint32_t id = FileWord(static_cast<unsigned>(at));
    if (id == kTocEnd) break;
    // The id is checked before it indexes toc, which has just kRegionCount entries.
    if (id >= kRegionCount || at + 12 > size_) throw QD_TrieDictionary::InvalidTOCException();
    toc[id].offset = FileWord(static_cast<unsigned>(at + 4));
    toc[id].size = FileWord(static_cast<unsigned>(at + 8));
    sum += toc[id].size;
  }
  // Index and data are mandatory, which is why the builder adds a zero word to an empty data zone.
  // The cipher region may be absent.
  if (toc[kIndexRegion].size == 0 || toc[kDataRegion].size == 0 || sum > size_)
    throw QD_TrieDictionary::InvalidTOCException();
  for (int i = 0; i < kRegionCount; ++i)
    if (uint64_t{toc[i].offset} + toc[i].size > size_)
      throw QD_TrieDictionary::InvalidTOCException();
  for (int i = 0; i < kRegionCount; ++i)
    for (int j = i + 1; j < kRegionCount; ++j) {
      const TOC_Entry& a = toc[i];
      const TOC_Entry& b = toc[j];
      if (a.size == 0 || b.size == 0) continue;
      // Half-open ranges overlap when each starts before the other ends. Regions [200, 300) and
      // [300, 400) merely touch and pass.
      if (uint64_t{a.offset} < uint64_t{b.offset} + b.size &&
          uint64_t{b.offset} < uint64_t{a.offset} + a.size)
        throw QD_TrieDictionary::InvalidTOCException();
    }
}

void x_QD_TrieImplementation::MakeCipher(const TOC_Entry& region) {
  // {length1, key1 words, length2, key2 words}, all inside the region. The
  // keys are copied so that a region at an odd offset is read safely.
  const uint64_t end = uint64_t{region.offset} + region.size;
  uint64_t at = region.offset;
  if (at + 4 > end) throw QD_TrieDictionary::InvalidTOCException();
  const uint32_t length1 = FileWord(region.offset);
  at += 4;
  // The extra 4 covers the second length word, which is read next. For keys of 2 and 1 words the
  // region needs 4 + 8 + 4 + 4 = 20 bytes.
  if (length1 == 0 || at + uint64_t{length1} * 4 + 4 > end)
    throw QD_TrieDictionary::InvalidTOCException();
  const uint64_t key1_at = at;
  at += uint64_t{length1} * 4;
  const uint32_t length2 = FileWord(static_cast<unsigned>(at));
  at += 4;
  if (length2 == 0 || at + uint64_t{length2} * 4 > end)
    throw QD_TrieDictionary::InvalidTOCException();
  keys_.reset(new unsigned[uint64_t{length1} + length2]);
  std::memcpy(keys_.get(), bytes_ + key1_at, size_t{length1} * 4);
  std::memcpy(keys_.get() + length1, bytes_ + at, size_t{length2} * 4);
  // Both keys share one array, the second starting length1 words in.
  cipher_ =
      std::make_unique<QD_DXOR_Cipher>(keys_.get(), length1, keys_.get() + length1, length2, false);
}

// A quick test of size, magic and version. The table and the levels are not examined, so opening
// may still fail after a true result.
bool x_QD_TrieImplementation::Sniff(const char* path) {
  if (!path) return false;
  std::FILE* file = qd::utils::internal::OpenRegularStream(path); // never blocks
  if (!file) return false;
  unsigned char head[8192];
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return got > 16 && head[0] == 'T' && head[1] == 'r' && head[2] == 'E' && head[3] >= '2' &&
         head[3] <= '4';
}

bool x_QD_TrieImplementation::ReadIndexWord(uint64_t offset, uint32_t& word) const {
  if (offset + 4 > index_->GetLength()) return false;
  // Copied bytewise because an offset from the file need not be aligned.
  std::memcpy(&word, index_->GetPhysicalPointer(static_cast<unsigned>(offset)), 4);
  return true;
}

bool x_QD_TrieImplementation::ReadLetter(uint64_t offset, uint32_t& letter) const {
  if (!ReadIndexWord(offset, letter)) return false;
  // The cipher also takes the word's position, so offset must count from the start of the index
  // zone, not from the file or the level.
  letter = cipher_->Encipher(letter, static_cast<unsigned>(offset));
  return true;
}

QD_ZonePtr x_QD_TrieImplementation::DataRecord(uint32_t offset) const {
  // The whole word has to fit: in a data zone of 8 bytes, offset 4 is accepted and offset 5 gives
  // null.
  if (offset == kNone || uint64_t{offset} + 4 > data_->GetLength()) return QD_ZonePtr::NullPtr;
  return QD_ZonePtr(data_.get(), offset);
}

bool x_QD_TrieImplementation::ReadEntry(uint64_t offset, uint64_t level_end, TrieEntry& out) const {
  uint32_t data, next;
  if (!ReadIndexWord(offset, data) || !ReadIndexWord(offset + 4, next)) return false;
  // A pair with neither data nor next level marks a letter that is not present, such as a gap in
  // the range of a direct level.
  if (data == kNone && next == kNone) return false;
  out.data = DataRecord(data);
  // In a level that ends at 40, a next offset of 40 is kept and 36 is dropped. The letter itself
  // still counts as found.
  out.next =
      next == kNone || next < level_end ? QD_ZonePtr::NullPtr : QD_ZonePtr(index_.get(), next);
  return true;
}

bool x_QD_TrieImplementation::LevelIsSound(unsigned at) const {
  uint32_t kind, size;
  if (!ReadIndexWord(at, kind) || !ReadIndexWord(uint64_t{at} + 4, size)) return false;
  if (uint64_t{at} + size > index_->GetLength()) return false;
  if (kind == kDirect) {
    uint32_t first, last;
    if (!ReadLetter(uint64_t{at} + kLevelHead, first) ||
        !ReadLetter(uint64_t{at} + kLevelHead + 4, last))
      return false;
    const uint16_t lo = static_cast<uint16_t>(first), hi = static_cast<uint16_t>(last);
    // 24 bytes cover the head, the two range letters and one pair; each further letter adds 8. A
    // range from a to c needs 2 * 8 + 24 = 40. Testing lo <= hi first keeps the difference from
    // being negative.
    return lo <= hi && static_cast<uint64_t>(hi - lo) * 8 + 24 <= size;
  }
  if (kind == kLinear || kind == kSorted) {
    uint32_t count;
    if (!ReadIndexWord(uint64_t{at} + kLevelHead, count)) return false;
    // The head and the count take 12 bytes and each triple 12 more, so two letters need 36.
    return count <= 0x10000 && uint64_t{count} * 12 + 12 <= size;
  }
  return false;
}

bool x_QD_TrieImplementation::FindCharInLevel(unsigned short c, QD_ZonePtr level,
                                              TrieEntry& out) const {
  // A pointer into another zone, such as a data record, is refused, as its offset would mean
  // nothing in the index.
  if (!level || level.Zone() != index_.get()) return false;
  const unsigned at = level.Deflate();
  // Checked at every step, because opening the file tests only the root level.
  if (!LevelIsSound(at)) return false;
  uint32_t kind, size;
  if (!ReadIndexWord(at, kind) || !ReadIndexWord(uint64_t{at} + 4, size)) return false;
  switch (kind) {
  case kDirect: return FindCharInDirectIndex(c, at, size, out);
  case kLinear: return FindCharInLinearIndex(c, at, size, out);
  case kSorted: return FindCharInSortedIndex(c, at, size, out);
  default: return false;
  }
}

// {kind, size, first letter, last letter, then a pair per letter}.
bool x_QD_TrieImplementation::FindCharInDirectIndex(unsigned short c, unsigned level, uint32_t size,
                                                    TrieEntry& out) const {
  uint32_t first, last;
  if (!ReadLetter(uint64_t{level} + kLevelHead, first) ||
      !ReadLetter(uint64_t{level} + kLevelHead + 4, last))
    return false;
  const uint16_t lo = static_cast<uint16_t>(first), hi = static_cast<uint16_t>(last);
  if (c < lo || c > hi) return false;
  // The pair is found by position, without a search: in a level at 0 whose first letter is 97,
  // letter 99 has its pair at 16 + 2 * 8 = 32.
  return ReadEntry(uint64_t{level} + kLevelHead + 8 + static_cast<uint64_t>(c - lo) * 8u,
                   uint64_t{level} + size, out);
}

// {kind, size, count, then count triples {letter, data, next}}.
bool x_QD_TrieImplementation::FindCharInLinearIndex(unsigned short c, unsigned level, uint32_t size,
                                                    TrieEntry& out) const {
  uint32_t count;
  if (!ReadIndexWord(uint64_t{level} + kLevelHead, count)) return false;
  const uint64_t triples = uint64_t{level} + kLevelHead + 4;
  for (uint64_t i = 0; i < count; ++i) {
    uint32_t letter;
    if (!ReadLetter(triples + i * 12, letter)) return false; // ran off the zone
    // The comparison uses the full 32-bit word, so a stored value above 0xFFFF matches no letter.
    // The pair begins 4 bytes after the letter.
    if (letter == c) return ReadEntry(triples + i * 12 + 4, uint64_t{level} + size, out);
  }
  return false;
}

// Binary search that needs the unscrambled letters in ascending order. Otherwise a letter may be
// missed, but the loop still ends, since every pass shrinks the range.
bool x_QD_TrieImplementation::FindCharInSortedIndex(unsigned short c, unsigned level, uint32_t size,
                                                    TrieEntry& out) const {
  uint32_t count;
  if (!ReadIndexWord(uint64_t{level} + kLevelHead, count)) return false;
  const uint64_t triples = uint64_t{level} + kLevelHead + 4;
  uint64_t lo = 0, hi = count; // search [lo, hi)
  while (lo < hi) {
    const uint64_t mid = lo + (hi - lo) / 2;
    uint32_t letter;
    if (!ReadLetter(triples + mid * 12, letter)) return false;
    if (letter == c) return ReadEntry(triples + mid * 12 + 4, uint64_t{level} + size, out);
    if (letter < c)
      lo = mid + 1;
    else
      hi = mid;
  }
  return false;
}

// Writes 120 bytes without adding a terminator, so out needs that much room. Files without a
// notice yield zeros.
void x_QD_TrieImplementation::GetCopyright(char* out) const {
  std::memcpy(out, notice_, kNoticeBytes);
}

// Copies the four type bytes in file order, again without a terminator.
void x_QD_TrieImplementation::GetType(char* out) const { std::memcpy(out, &type_, 4); }
