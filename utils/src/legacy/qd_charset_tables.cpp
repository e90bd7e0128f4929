// Reading the legacy charset table files, and the per-table loaders.
//
// File layout (little-endian): a 16-bit count n (never 0), then n 16-bit
// units (decoder tables, "...toUnicode...") or n bytes (encoder tables,
// "Unicodeto..."). Data after the counted part is ignored.
#include "legacy/qd_charset_tables.h"

#include "filemap/regular_file.h"
#include "legacy/qd_ks_code_map.h"
#include "qd_charset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qd_legacy {
namespace {

// Loads the conversion tables from files into malloc'ed blocks and frees them. The exported
// loaders only choose a file name and the smallest size the converters can index; LoadDecoder and
// LoadEncoder pass these to LoadTableFile, which does the reading and checking. A caller's table
// pointer is written only on success. KS X 1001 encoding needs three tables, so its loader gathers
// them in a record with its own unload function.
constexpr size_t kMaxPath = 1023;

// Closes the file on every return path. It must be built only after the null check, because fclose
// needs an open stream.
struct FileCloser {
  FILE* f;
  ~FileCloser() { std::fclose(f); }
};

} // namespace

int LoadTableFile(const char* directory, const char* file, bool units, int required, void** block) {
  char path[kMaxPath + 1];
  size_t dir_len = directory ? std::strlen(directory) : 0;
  size_t file_len = std::strlen(file);
  // The 1 is for the slash: "tables" and "BIG5toUnicode_LE.db" give 6 + 1 + 19 = 26. The
  // terminator is not counted, as path has one more byte than kMaxPath.
  size_t total = directory ? dir_len + 1 + file_len : file_len;
  if (total > kMaxPath) return QD_CHARSET_LOAD_CANNOT_OPEN;
  if (directory) {
    std::memcpy(path, directory, dir_len);
    path[dir_len] = '/';
    // The extra byte copies the terminator of file, which ends the joined path.
    std::memcpy(path + dir_len + 1, file, file_len + 1);
  } else {
    std::memcpy(path, file, file_len + 1);
  }

  FILE* f = qd::utils::internal::OpenRegularStream(path); // never a FIFO or a device
  if (f == nullptr) return QD_CHARSET_LOAD_CANNOT_OPEN;
  FileCloser closer{f};

  unsigned char head[2];
  if (std::fread(head, 1, 2, f) != 2) return QD_CHARSET_LOAD_BAD_FILE;
  // Low byte first, whatever the host's order: the bytes 0x84 0x22 give 0x2284, or 8836, the size
  // of a 94 x 94 grid.
  int count = head[0] | (head[1] << 8);
  if (count == 0) return QD_CHARSET_LOAD_BAD_FILE;
  // The converters index their tables without knowing the count, so a short table must be refused
  // here or they would read past its end.
  if (count < required) return QD_CHARSET_LOAD_BAD_FILE;

  // The count has 16 bits, so this is at most 131070 bytes and cannot overflow.
  size_t bytes = size_t(count) * (units ? 2 : 1);
  unsigned char* data = static_cast<unsigned char*>(std::malloc(bytes));
  if (data == nullptr) return QD_CHARSET_LOAD_NO_MEMORY;
  // A file shorter than its own count is refused as a whole, so no partly filled table gets out.
  if (std::fread(data, 1, bytes, f) != bytes) {
    std::free(data);
    return QD_CHARSET_LOAD_BAD_FILE;
  }
  if (units) {
    // Entries are little-endian on disk; turn them into host units.
    unsigned short* out = reinterpret_cast<unsigned short*>(data);
    // Works in place because entry i is built from bytes 2i and 2i + 1 and stored over those same
    // two bytes, so no later entry is touched before it is read.
    for (int i = 0; i < count; ++i)
      out[i] = static_cast<unsigned short>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  *block = data;
  return QD_CHARSET_LOAD_OK;
}

namespace {

// Here the required size is a number of 16-bit entries, while LoadEncoder takes a number of bytes.
// Both match the unit in which the file counts.
int LoadDecoder(const char* directory, const char* file, int entries, unsigned short** table) {
  void* block = nullptr;
  int rc = LoadTableFile(directory, file, true, entries, &block);
  if (rc == QD_CHARSET_LOAD_OK) *table = static_cast<unsigned short*>(block);
  return rc;
}

int LoadEncoder(const char* directory, const char* file, int bytes, unsigned char** table) {
  void* block = nullptr;
  int rc = LoadTableFile(directory, file, false, bytes, &block);
  if (rc == QD_CHARSET_LOAD_OK) *table = static_cast<unsigned char*>(block);
  return rc;
}

} // namespace
} // namespace qd_legacy

using namespace qd_legacy;

extern "C" {

// JIS X 0208, GB 2312 and KS X 1001 share the 94 x 94 grid, so their files need the same number of
// entries.
int QD_LoadJISX0208_UTF16(const char* directory, unsigned short** table) {
  return LoadDecoder(directory, "JISX0208toUnicode_LE.db", kGrid94Entries, table);
}
int QD_LoadGB2312_UTF16(const char* directory, unsigned short** table) {
  return LoadDecoder(directory, "GB2312toUnicode_LE.db", kGrid94Entries, table);
}
int QD_LoadKSX1001_UTF16(const char* directory, unsigned short** table) {
  return LoadDecoder(directory, "KSX1001toUnicode_LE.db", kGrid94Entries, table);
}
int QD_LoadBIG5_UTF16(const char* directory, unsigned short** table) {
  return LoadDecoder(directory, "BIG5toUnicode_LE.db", kBig5Entries, table);
}
int QD_LoadGB18030_UTF16(const char* directory, unsigned short** table) {
  return LoadDecoder(directory, "GB18030DtoUnicode.db", kGb18030Entries, table);
}

// The block comes from malloc in LoadTableFile, so free is its match, and a null table is allowed.
void QD_UnLoadJISX0208_UTF16(unsigned short* table) { std::free(table); }
void QD_UnLoadGB2312_UTF16(unsigned short* table) { std::free(table); }
void QD_UnLoadKSX1001_UTF16(unsigned short* table) { std::free(table); }
void QD_UnLoadBIG5_UTF16(unsigned short* table) { std::free(table); }
void QD_UnLoadGB18030_UTF16(unsigned short* table) { std::free(table); }

// The size follows from the range of code points, two bytes each: 0x4E00 to 0x9FA0 is 20897 code
// points, so 41794 bytes.
int QD_LoadUTF16_JISX0208(const char* directory, unsigned char** table) {
  return LoadEncoder(directory, "UnicodetoJISX0208_LE.db", EncoderBytes(kJisFirst, kJisLast),
                     table);
}
int QD_LoadUTF16_GB2312(const char* directory, unsigned char** table) {
  return LoadEncoder(directory, "UnicodetoGB2312_LE.db", EncoderBytes(kGbFirst, kGbLast), table);
}
int QD_LoadUTF16_BIG5(const char* directory, unsigned char** table) {
  return LoadEncoder(directory, "UnicodetoBIG5_LE.db", EncoderBytes(kBig5First, kBig5Last), table);
}

int QD_LoadUTF16_KSX1001(const char* directory, QD_KSX1001EncoderTables** table) {
  // Must be zeroed: after a failure the unload function frees all the record's pointers, and those
  // not yet loaded have to be null.
  QD_KSX1001EncoderTables* record =
      static_cast<QD_KSX1001EncoderTables*>(std::calloc(1, sizeof(QD_KSX1001EncoderTables)));
  if (record == nullptr) return QD_CHARSET_LOAD_NO_MEMORY;
  // In the order Hangul, unified, compatibility; a failure frees what was
  // loaded before it.
  int rc = LoadEncoder(directory, "UnicodetoKSX1001H_LE.db",
                       EncoderBytes(kKsHangulFirst, kKsHangulLast), &record->hangul);
  // Each further table is read only while rc is still OK, so the code returned is that of the
  // first failure.
  if (rc == QD_CHARSET_LOAD_OK)
    rc = LoadEncoder(directory, "UnicodetoKSX1001K1_LE.db",
                     EncoderBytes(kKsUnifiedFirst, kKsUnifiedLast), &record->unified);
  if (rc == QD_CHARSET_LOAD_OK)
    rc = LoadEncoder(directory, "UnicodetoKSX1001K2_LE.db",
                     EncoderBytes(kKsCompatFirst, kKsCompatLast), &record->compatibility);
  if (rc != QD_CHARSET_LOAD_OK) {
    QD_UnLoadUTF16_KSX1001(record);
    return rc;
  }
  // The encoder's ready map. Without memory for it the record stays as
  // loaded, and the encoder reads the three tables instead.
  record->codes = BuildKsCodeMap(*record);
  *table = record;
  return QD_CHARSET_LOAD_OK;
}

void QD_UnLoadUTF16_JISX0208(unsigned char* table) { std::free(table); }
void QD_UnLoadUTF16_GB2312(unsigned char* table) { std::free(table); }
void QD_UnLoadUTF16_BIG5(unsigned char* table) { std::free(table); }

// Frees the members before the record that points to them. It also accepts a partly loaded record,
// since free ignores null, and QD_LoadUTF16_KSX1001 relies on that.
void QD_UnLoadUTF16_KSX1001(QD_KSX1001EncoderTables* table) {
  if (table == nullptr) return;
  std::free(table->hangul);
  std::free(table->unified);
  std::free(table->compatibility);
  std::free(table->codes);
  std::free(table);
}

} // extern "C"
