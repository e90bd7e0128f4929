/*
 * Maps a dictionary file, checks its header and hands out its scrambled strings one at a time.
 * Initialize must succeed first: it records the mapping, key word and table offsets that later
 * calls share. CookieRedeemer splits a cookie into table and offset, then Redeem does the bounds
 * checks and unscrambling. Initialize reads the time stamps through Redeem too.
 */
#include "arabic_morph/arab_extinfo_dict.h"

#include <cstring>

#include "qd_error_string.h"
#include "qd_filemap.h"
#include "qd_xwcstol.h"

namespace arab_dictionary {

const char stampkey[] = "%TIME-STAMP";

namespace {

constexpr char kTag[16] = "QuendalTARNDict";
constexpr uint32_t kNameOffset = 24;
constexpr uint32_t kNameBytes = 272;
constexpr uint32_t kKeyOffset = 296;
constexpr uint32_t kCountOffset = 300;
constexpr uint32_t kTablesOffset = 304;
constexpr uint32_t kStampCapacity = 256;

// Copying the bytes lets p have any alignment, since table and string offsets may be odd.
uint32_t Read32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint16_t Read16(const unsigned char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

} // namespace

ExtinfoDict::ExtinfoDict() = default;

ExtinfoDict::~ExtinfoDict() = default;

void ExtinfoDict::Close() {
  key_word_ = 0;
  table_count_ = 0;
  map_.reset();
  bytes_ = nullptr;
  size_ = 0;
  std::memset(table_offsets_, 0, sizeof table_offsets_);
  std::memset(stamps_, 0, sizeof stamps_);
}

int ExtinfoDict::Initialize(const char* path, const char* name) {
  Close();
  map_.reset(QD_FileMap::GetPlatformFileMap(path));
  if (!map_) return QD_RESULT_UNSPECIFIED;
  bytes_ = static_cast<const unsigned char*>(map_->GetBasePtr());
  size_ = map_->GetSize();

  // Every field is checked against the file before it is used: the file is
  // data and may be cut short or damaged.
  const unsigned char* b = bytes_;
  // The size test comes before the reads, so a short file is refused without touching bytes past
  // its end.
  bool good = bytes_ && size_ >= kTablesOffset && Read32(b) == kMagic && Read32(b + 4) == 0 &&
              std::memcmp(b + 8, kTag, sizeof kTag) == 0;
  if (good) {
    // The NUL must be found within the name field first, because strcmp would otherwise run on
    // into the key word.
    const void* nul = std::memchr(b + kNameOffset, 0, kNameBytes);
    good = nul && name && std::strcmp(reinterpret_cast<const char*>(b + kNameOffset), name) == 0;
  }
  int32_t tables = 0;
  if (good) {
    // A count above 0x7FFFFFFF turns negative here and is refused.
    tables = static_cast<int32_t>(Read32(b + kCountOffset));
    good = tables >= 0 && tables <= kMaxTables &&
           kTablesOffset + 4 * static_cast<uint32_t>(tables) <= size_;
  }
  for (int32_t i = 0; good && i < tables; ++i) {
    const uint32_t at = Read32(b + kTablesOffset + 4 * i);
    good = at < size_;
    table_offsets_[i] = at;
  }
  if (!good) {
    Close();
    return QD_RESULT_INVALID_FILE_FORMAT;
  }
  // Redeem depends on both of these, so they are set before the stamps are read.
  key_word_ = Read32(b + kKeyOffset);
  table_count_ = tables;

  const size_t key_length = sizeof stampkey - 1;
  for (int32_t i = 0; i < tables; ++i) {
    stamps_[i] = 0;
    uint16_t text[kStampCapacity];
    // A table without a readable stamp keeps 0 and does not make Initialize fail.
    if (Redeem(static_cast<uint32_t>(i), 2, text, kStampCapacity) != 1 || text[0] == 0) continue;
    size_t eq = 0;
    while (text[eq] != 0 && text[eq] != '=') ++eq;
    if (text[eq] != '=' || eq != key_length) continue;
    bool named = true;
    for (size_t k = 0; k < key_length; ++k)
      named = named && text[k] == static_cast<unsigned char>(stampkey[k]);
    if (named) stamps_[i] = static_cast<uint32_t>(qd_xwcstol(text + eq + 1, nullptr, 10));
  }
  return 1;
}

// Cookie 0x40000010 gives table 1, offset 16; bits 24 to 29 are ignored.
int ExtinfoDict::CookieRedeemer(uint32_t cookie, uint16_t* buffer, int capacity) const {
  const uint32_t offset = cookie & 0xFFFFFF;
  if (offset == 0) return QD_RESULT_DATUM_NOT_FOUND;
  return Redeem(cookie >> 30, offset, buffer, capacity);
}

int ExtinfoDict::Redeem(uint32_t table, uint32_t offset, uint16_t* buffer, int capacity) const {
  if (!bytes_ || table >= static_cast<uint32_t>(table_count_)) return QD_RESULT_INVALID_FILE_FORMAT;
  // The sum is taken in 64 bits so it cannot wrap and pass the size check.
  const uint64_t position = uint64_t{table_offsets_[table]} + offset;
  if (position + 2 > size_) return QD_RESULT_INVALID_FILE_FORMAT;
  // The stored length, then each unit, is unscrambled with the key word,
  // its byte position and a running sum of what came before.
  const uint16_t first = Read16(bytes_ + position);
  // Only the low 16 bits count: stored 0x1337, key word 0x1234 and position 0x0100 give length 3.
  const uint16_t length = static_cast<uint16_t>(first ^ key_word_ ^ position);
  if (!buffer || static_cast<int>(length) >= capacity - 1) return QD_RESULT_BUFFER_TRUNCATED;
  if (position + 2 + 2 * uint64_t{length} > size_) return QD_RESULT_INVALID_FILE_FORMAT;
  uint32_t p = static_cast<uint32_t>(position + 2);
  // The sum starts from the length as stored and takes in scrambled units, so a string can only be
  // decoded from its start.
  uint16_t s = first;
  for (uint16_t i = 0; i < length; ++i) {
    const uint16_t d = Read16(bytes_ + p);
    buffer[i] = static_cast<uint16_t>(p ^ s ^ d);
    s = static_cast<uint16_t>(s + p + d);
    p += 2;
  }
  buffer[length] = 0;
  return 1;
}

} // namespace arab_dictionary
