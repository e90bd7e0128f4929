// A tar archive is a sequence of 512-byte headers, each followed by the
// member's data padded to a multiple of 512 bytes, and ends with zero
// blocks. FindFile walks the headers from the start; a header whose checksum
// does not match (a zero block among them) ends the walk. A member's name is
// its whole name: the POSIX ustar prefix joined to the name field, or the
// long name that a GNU long-name member or a PAX extended header gives the
// member after it; a name cut to the field never matches.
#include "qd_tar.h"

#include "qd_filemap.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kBlock = 512;

// Header fields: offset and width in bytes.
constexpr unsigned kNameOffset = 0, kNameWidth = 100;
constexpr unsigned kSizeOffset = 124, kSizeWidth = 12;
constexpr unsigned kChecksumOffset = 148, kChecksumWidth = 8;
constexpr unsigned kTypeOffset = 156;
constexpr unsigned kMagicOffset = 257;
constexpr unsigned kPrefixOffset = 345, kPrefixWidth = 155;

// GNU's long-name member: its data is the next member's name.
constexpr char kGnuLongNameType = 'L';
constexpr char kGnuLongLinkName[] = "././@LongLink";
// A PAX extended header: its records apply to the next member.
constexpr char kPaxHeaderType = 'x';

// An octal number as tar writes it: optional leading spaces, digits, then a
// space or zero byte. At most 12 digits, so it fits in 64 bits.
std::uint64_t Octal(const unsigned char* field, unsigned width) {
  unsigned i = 0;
  while (i < width && field[i] == ' ') ++i;
  std::uint64_t value = 0;
  for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) value = value * 8 + (field[i] - '0');
  return value;
}

// The stored checksum against the sum of the header bytes with the checksum
// field counted as spaces. The sum is defined over unsigned bytes; old tars
// summed signed ones, so either is accepted (they differ only when the header
// holds bytes above 0x7F, such as a UTF-8 name).
bool ChecksumMatches(const unsigned char* header) {
  std::int64_t unsignedSum = 0, signedSum = 0;
  for (unsigned i = 0; i < kBlock; ++i) {
    const bool inField = i >= kChecksumOffset && i < kChecksumOffset + kChecksumWidth;
    const unsigned char byte = inField ? ' ' : header[i];
    unsignedSum += byte;
    signedSum += static_cast<signed char>(byte);
  }
  const std::uint64_t stored = Octal(header + kChecksumOffset, kChecksumWidth);
  return static_cast<std::int64_t>(stored) == unsignedSum ||
         static_cast<std::int64_t>(stored) == signedSum;
}

// A member's whole name, in up to two pieces of the mapped archive that a
// '/' joins when both are present: the ustar prefix and the name field, or
// a long name from an extension member alone.
struct MemberName {
  const unsigned char* first = nullptr;
  std::size_t firstLength = 0;
  const unsigned char* second = nullptr;
  std::size_t secondLength = 0;

  bool Is(const char* name, std::size_t length) const {
    const auto* n = reinterpret_cast<const unsigned char*>(name);
    if (!second) return firstLength == length && std::memcmp(first, n, length) == 0;
    return firstLength + 1 + secondLength == length && std::memcmp(first, n, firstLength) == 0 &&
           n[firstLength] == '/' && std::memcmp(second, n + firstLength + 1, secondLength) == 0;
  }
};

// Bytes of a field up to its first zero byte.
std::size_t FieldLength(const unsigned char* field, std::size_t width) {
  const void* zero = std::memchr(field, 0, width);
  return zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - field) : width;
}

// The name that a header gives itself: with the POSIX magic "ustar\0" (not
// GNU's "ustar  ", which keeps other fields there), a non-empty 155-byte
// prefix at offset 345 goes before the name field.
MemberName OwnName(const unsigned char* header) {
  MemberName n;
  const std::size_t nameLength = FieldLength(header + kNameOffset, kNameWidth);
  if (std::memcmp(header + kMagicOffset, "ustar", 6) == 0) {
    const std::size_t prefixLength = FieldLength(header + kPrefixOffset, kPrefixWidth);
    if (prefixLength > 0) {
      n.first = header + kPrefixOffset;
      n.firstLength = prefixLength;
      n.second = header + kNameOffset;
      n.secondLength = nameLength;
      return n;
    }
  }
  n.first = header + kNameOffset;
  n.firstLength = nameLength;
  return n;
}

// The "path" record of a PAX extended header's data: records "<length>
// <key>=<value>\n", the length counting the whole record. False when it has
// none; a malformed record ends the search.
bool PaxPath(const unsigned char* data, std::uint64_t size, MemberName* path) {
  std::uint64_t at = 0;
  while (at < size) {
    std::uint64_t length = 0, i = at;
    while (i < size && data[i] >= '0' && data[i] <= '9' && length < size)
      length = length * 10 + (data[i++] - '0');
    if (i >= size || data[i] != ' ' || length <= i - at || length > size - at) return false;
    const unsigned char* key = data + i + 1;
    const unsigned char* end = data + at + length; // one past the record's '\n'
    if (end[-1] != '\n') return false;
    const auto* equals = static_cast<const unsigned char*>(std::memchr(key, '=', end - key));
    if (equals && equals - key == 4 && std::memcmp(key, "path", 4) == 0) {
      path->first = equals + 1;
      path->firstLength = static_cast<std::size_t>(end - 1 - (equals + 1));
      path->second = nullptr;
      return true;
    }
    at += length;
  }
  return false;
}

} // namespace

QD_TarFile::QD_TarFile(QD_FileMap* map) : map_(map) {}

QD_TarFile::~QD_TarFile() = default;

QD_TarFile* QD_TarFile::Open(const char* path) {
  QD_FileMap* map = QD_FileMap::GetPlatformFileMap(path);
  return map ? new QD_TarFile(map) : nullptr;
}

const void* QD_TarFile::FindFile(const char* name, unsigned& size) const {
  if (!name || !map_ || !map_->GetBasePtr()) return nullptr;
  const unsigned char* base = static_cast<const unsigned char*>(map_->GetBasePtr());
  const std::uint64_t fileSize = map_->GetSize();
  const std::size_t nameLength = std::strlen(name);

  // 64-bit positions: a member size is below 2^36, so the sums below cannot
  // overflow, and a position beyond the file simply ends the walk. A header
  // in the last 512 bytes is examined too (an archive need not end with
  // zero blocks).
  MemberName longName; // given by an extension member to the next header
  bool haveLongName = false;
  std::uint64_t position = 0;
  while (position < fileSize && fileSize - position >= kBlock) {
    const unsigned char* header = base + position;
    if (!ChecksumMatches(header)) return nullptr;
    const std::uint64_t memberSize = Octal(header + kSizeOffset, kSizeWidth);
    const std::uint64_t dataStart = position + kBlock;
    const std::uint64_t next = dataStart + (memberSize + kBlock - 1) / kBlock * kBlock;
    const unsigned char type = header[kTypeOffset];
    const bool gnuLongName =
        type == kGnuLongNameType &&
        FieldLength(header + kNameOffset, kNameWidth) == sizeof kGnuLongLinkName - 1 &&
        std::memcmp(header + kNameOffset, kGnuLongLinkName, sizeof kGnuLongLinkName - 1) == 0;
    if (gnuLongName || type == kPaxHeaderType) {
      if (memberSize > fileSize - dataStart) return nullptr;
      const unsigned char* data = base + dataStart;
      if (gnuLongName) {
        longName = MemberName{data, FieldLength(data, static_cast<std::size_t>(memberSize))};
        haveLongName = true;
      } else if (PaxPath(data, memberSize, &longName)) {
        haveLongName = true;
      }
      position = next;
      continue;
    }
    // A long name replaces the header's own, which may be cut short.
    const MemberName own = haveLongName ? longName : OwnName(header);
    haveLongName = false;
    const bool regular = type == '0' || type == 0;
    if (regular && own.Is(name, nameLength)) {
      // A header that claims more data than the file holds is damaged.
      if (memberSize > fileSize - dataStart) return nullptr;
      size = static_cast<unsigned>(memberSize);
      return base + dataStart;
    }
    position = next;
  }
  return nullptr;
}
