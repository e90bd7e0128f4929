// A tar archive is a sequence of 512-byte headers, each followed by the
// member's data padded to a multiple of 512 bytes, and ends with zero
// blocks. FindFile walks the headers from the start; a header whose checksum
// does not match (a zero block among them) ends the walk.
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
  return static_cast<std::int64_t>(stored) == unsignedSum || static_cast<std::int64_t>(stored) == signedSum;
}

bool NameIs(const unsigned char* header, const char* name, std::size_t nameLength) {
  const void* zero = std::memchr(header + kNameOffset, 0, kNameWidth);
  const std::size_t stored =
      zero ? static_cast<const unsigned char*>(zero) - (header + kNameOffset) : kNameWidth;
  return stored == nameLength && std::memcmp(header + kNameOffset, name, nameLength) == 0;
}

}  // namespace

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
  // overflow, and a position beyond the file simply ends the walk.
  std::uint64_t position = 0;
  while (position < fileSize && fileSize - position > kBlock) {
    const unsigned char* header = base + position;
    if (!ChecksumMatches(header)) return nullptr;
    const std::uint64_t memberSize = Octal(header + kSizeOffset, kSizeWidth);
    const std::uint64_t dataStart = position + kBlock;
    const bool regular = header[kTypeOffset] == '0' || header[kTypeOffset] == 0;
    if (regular && NameIs(header, name, nameLength)) {
      // A header that claims more data than the file holds is damaged.
      if (memberSize > fileSize - dataStart) return nullptr;
      size = static_cast<unsigned>(memberSize);
      return base + dataStart;
    }
    position = dataStart + (memberSize + kBlock - 1) / kBlock * kBlock;
  }
  return nullptr;
}
