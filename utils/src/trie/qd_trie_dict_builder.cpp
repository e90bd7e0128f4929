/*
 * Collects words in an in-memory tree of levels and writes them out as one dictionary file. Each
 * word's letters lead through the tree to an entry whose data points at a record in the data zone.
 * When all sources are read, the tree is flattened into an index zone, and the file is written as
 * header, table of contents, optional cipher keys, index and data. The table is written before the
 * regions it describes, so its offsets are computed from their sizes and must match the order of
 * the later writes.
 */
#include "qd_trie_dict_builder.h"

#include "qd_dxor_cipher.h"
#include "qd_utils_exception.h"
#include "trie/x_trie_levels.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

constexpr unsigned kMiB = 1024 * 1024;
constexpr unsigned kNoticeLength = 120;
constexpr unsigned kHeaderBytes = 140;
constexpr unsigned kLemmaUnits = 1024;

// Reverses the four bytes: 0x0000FEFF becomes 0xFFFE0000.
unsigned SwapBytes(unsigned w) {
  return (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
}
unsigned SameBytes(unsigned w) { return w; }

// Closes the output on every path; a failed close means lost data.
struct OutputFile {
  explicit OutputFile(const char* path) : file(path ? std::fopen(path, "wb") : nullptr) {
    if (!file) throw QD_FileSystemException(path ? errno : EINVAL);
  }
  ~OutputFile() {
    if (file) std::fclose(file);
  }
  void Close() {
    // The error flag has to be read before fclose, after which the stream is gone. Clearing file
    // before the throw keeps the destructor from closing it a second time.
    const bool failed = std::ferror(file) != 0;
    const int closed = std::fclose(file);
    file = nullptr;
    if (failed || closed != 0) throw QD_FileSystemException(errno ? errno : EIO);
  }
  std::FILE* file;
};

} // namespace

QD_Allocater::~QD_Allocater() = default;
// The caller owns the array and frees it with delete[]. Failure throws here, whereas the zone
// allocator returns null.
void* QD_Allocater::Alloc(unsigned size) const { return new char[size]; }

QD_ZoneAllocater::~QD_ZoneAllocater() = default;

void* QD_ZoneAllocater::Alloc(unsigned size) const {
  try {
    // This is a raw address inside the zone's buffer. It goes stale when a later allocation makes
    // the zone grow, so callers convert it to a zone pointer at once.
    return &zone_->AllocBlock(size);
  } catch (...) {
    return nullptr;
  }
}

QD_ZonePtr QD_ZoneAllocater::ConvertPtrToZonePtr(const void* pointer) const {
  return QD_ZonePtr(zone_, zone_->GetOffsetFromPointer(pointer));
}

QD_LexicalDataEntry::~QD_LexicalDataEntry() = default;
QD_LexicalDataSource::~QD_LexicalDataSource() = default;

QD_TrieDictionaryBuilder::QD_TrieDictionaryBuilder(QD_Endianess byteOrder,
                                                   unsigned initialDataZoneSize, bool enciphered,
                                                   const char* notice, const char* type)
    : cipher_(nullptr), data_zone_(nullptr), first_level_(nullptr), enciphered_(enciphered) {
  // The host is little-endian (checked when the suite is configured).
  if (byteOrder == kLittleEndian) TrieByteOrder() = &SameBytes;
  // Any other value, such as kKeepByteOrder, leaves the current conversion function in place.
  if (byteOrder == kBigEndian) TrieByteOrder() = &SwapBytes;
  // Local owners hold the cipher and the zone until the root level exists, because the destructor
  // does not run when a constructor throws.
  std::unique_ptr<QD_Cipher> cipher;
  if (enciphered)
    cipher = std::make_unique<QD_DXOR_Cipher>(200, 400);
  else
    cipher = std::make_unique<QD_NullCipher>();
  auto data_zone = std::make_unique<QD_MutableZone>(initialDataZoneSize, kMiB);
  first_level_ = new QD_DirectIndexLevel(cipher.get());
  cipher_ = cipher.release();
  data_zone_ = data_zone.release();
  if (type)
    std::memcpy(type_, type, 4);
  else
    std::memset(type_, 0, 4);
  GenerateCopyright(notice);
}

QD_TrieDictionaryBuilder::~QD_TrieDictionaryBuilder() {
  delete first_level_;
  delete index_zone_;
  delete data_zone_;
  delete cipher_;
}

// Cuts or pads the notice with spaces to exactly 120 characters, since the header gives it a fixed
// size. The default text with a four-digit year is 40 characters long and gets 80 spaces.
void QD_TrieDictionaryBuilder::GenerateCopyright(const char* notice) {
  char text[kNoticeLength + 1];
  if (notice) {
    std::strncpy(text, notice, kNoticeLength);
    text[kNoticeLength] = 0;
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::snprintf(text, sizeof text, "Copyright (c) %04d. All rights reserved.",
                  utc.tm_year + 1900);
  }
  const size_t n = std::strlen(text);
  std::memcpy(notice_, text, n);
  std::memset(notice_ + n, ' ', kNoticeLength - n);
  notice_[kNoticeLength] = 0;
}

// Walks or creates one level per letter and returns the entry of the last one, or null for an
// empty lemma. For "cat", c goes in the root, a in the level below c, and t in the level below a.
// A level is created only when another letter follows, so a word's end does not leave an empty
// level behind.
BuilderTrieEntry* QD_TrieDictionaryBuilder::IndexLemma(const QD_Char16Buf& lemma) {
  QD_IndexLevel* level = first_level_;
  BuilderTrieEntry* entry = nullptr;
  for (unsigned i = 0; i < lemma.length; ++i) {
    entry = level->IndexCharacter(lemma.buffer[i]);
    if (i + 1 < lemma.length) {
      if (!entry->next) entry->next = new QD_GenericIndexLevel(cipher_);
      level = entry->next;
    }
  }
  return entry;
}

void QD_TrieDictionaryBuilder::ReallyBuildDictionary(const QD_LexicalDataSource& source) {
  QD_ZoneAllocater allocator(data_zone_);
  unsigned short units[kLemmaUnits];
  for (;;) {
    std::unique_ptr<QD_LexicalDataEntry> item(source.Next());
    if (!item) break;
    // Rebuilt for each item, because GetLemma replaces the length, which is also the room it may
    // fill.
    QD_Char16Buf lemma(units, kLemmaUnits);
    item->GetLemma(lemma);
    if (lemma.length > kLemmaUnits) lemma.length = kLemmaUnits;
    ++word_count_;
    // Progress marks: ten per line, one per thousand items. Repeated and empty lemmas count too.
    if (word_count_ % 1000 == 0) std::fputc('#', stderr);
    if (word_count_ % 10000 == 0) std::fputc('\n', stderr);
    // An empty lemma has no letter to carry its data: nothing to store.
    BuilderTrieEntry* entry = IndexLemma(lemma);
    if (!entry) continue;
    // The first occurrence of a word allocates its record; later ones merge into it. With "run"
    // listed as noun and then as verb, the one record ends up with both bits.
    if (!entry->data) {
      void* record = item->PersistData(allocator, TrieByteOrder());
      if (!record) throw QD_MutableZone::AllocFailedException();
      entry->data = allocator.ConvertPtrToZonePtr(record);
    } else {
      item->PersistData(&entry->data, TrieByteOrder());
    }
  }
}

// The source array ends with a null pointer. A null array is accepted and adds no words.
void QD_TrieDictionaryBuilder::BuildDictionary(QD_LexicalDataSource* const* sources,
                                               const char* outputPath) {
  for (; sources && *sources; ++sources) ReallyBuildDictionary(**sources);
  PersistDictionary(outputPath);
}

void QD_TrieDictionaryBuilder::PersistDictionary(const char* outputPath) {
  delete index_zone_;
  index_zone_ = new QD_MutableZone(5 * kMiB, kMiB);
  first_level_->PersistToZone(*index_zone_); // the root level lands at offset 0
  // The index zone now holds the flattened words, so the tree is replaced by an empty root before
  // the write. After a failed write the words have to be indexed again.
  delete first_level_;
  first_level_ = new QD_DirectIndexLevel(cipher_);
  try {
    DumpDictionaryToFile(outputPath);
  } catch (...) {
    delete index_zone_;
    index_zone_ = nullptr;
    throw;
  }
  delete index_zone_;
  index_zone_ = nullptr;
}

// The result of fwrite is not checked here: a failure sets the stream's error flag, which
// OutputFile::Close turns into an exception.
void QD_TrieDictionaryBuilder::WriteSwapped(std::FILE* file, unsigned word) {
  const unsigned w = TrieByteOrder()(word);
  std::fwrite(&w, 4, 1, file);
  file_offset_ += 4;
}

// Five 4-byte fields and the 120-byte notice make 140 bytes, where the reader expects the version
// 4 table. The magic and the type go out as plain bytes; the mark 0xFEFF is converted, which lets
// a reader recognise the wrong byte order.
void QD_TrieDictionaryBuilder::DumpDictionaryHeader(std::FILE* file) {
  std::fwrite("TrE4", 1, 4, file);
  WriteSwapped(file, 0xFEFF);
  std::fwrite(type_, 1, 4, file);
  WriteSwapped(file, 0);
  WriteSwapped(file, reserved_);
  std::fwrite(notice_, 1, kNoticeLength, file);
  file_offset_ = kHeaderBytes;
}

void QD_TrieDictionaryBuilder::GenerateAndDumpTOC(std::FILE* file) {
  const QD_DXOR_Cipher* cipher =
      enciphered_ ? static_cast<const QD_DXOR_Cipher*>(cipher_) : nullptr;
  // Each table entry takes 12 bytes and the end word 4, so the table ends at 140 + 36 + 4 = 180
  // with a cipher and at 168 without.
  const unsigned toc_end = kHeaderBytes + (cipher ? 3 : 2) * 12 + 4;
  unsigned index_offset = toc_end;
  if (cipher) {
    // Two length words plus the key words, exactly what DumpCipherToFile writes. Key lengths of
    // 200 and 400 would give 8 + 2400 = 2408 bytes.
    const unsigned cipher_size = 8 + 4 * (cipher->GetCipherLen1() + cipher->GetCipherLen2());
    WriteSwapped(file, 2);
    WriteSwapped(file, toc_end);
    WriteSwapped(file, cipher_size);
    index_offset += cipher_size;
  }
  // A dictionary without words still gets a data region, which readers
  // require: one zero word.
  if (data_zone_->GetLength() == 0) *data_zone_->AllocBlock(4) = 0;
  WriteSwapped(file, 0);
  WriteSwapped(file, index_offset);
  WriteSwapped(file, index_zone_->GetLength());
  WriteSwapped(file, 1);
  WriteSwapped(file, index_offset + index_zone_->GetLength());
  WriteSwapped(file, data_zone_->GetLength());
  WriteSwapped(file, 0xFFFF);
}

void QD_TrieDictionaryBuilder::DumpCipherToFile(std::FILE* file) {
  if (!enciphered_) return;
  // The cast holds because the constructor creates a QD_DXOR_Cipher whenever enciphered_ is set.
  const auto* cipher = static_cast<const QD_DXOR_Cipher*>(cipher_);
  WriteSwapped(file, cipher->GetCipherLen1());
  for (unsigned i = 0; i < cipher->GetCipherLen1(); ++i)
    WriteSwapped(file, cipher->GetCipher1()[i]);
  WriteSwapped(file, cipher->GetCipherLen2());
  for (unsigned i = 0; i < cipher->GetCipherLen2(); ++i)
    WriteSwapped(file, cipher->GetCipher2()[i]);
}

void QD_TrieDictionaryBuilder::DumpDictionaryToFile(const char* path) {
  // A file that cannot be created or completely written is an error: a
  // build must not look successful without its dictionary.
  OutputFile out(path);
  file_offset_ = 0;
  DumpDictionaryHeader(out.file);
  GenerateAndDumpTOC(out.file);
  DumpCipherToFile(out.file);
  // Index before data, as the table of contents promised.
  if (!index_zone_->DumpToFile(out.file) || !data_zone_->DumpToFile(out.file))
    throw QD_FileSystemException(errno ? errno : EIO);
  // Closed explicitly, since buffered data may fail to reach the disk only now and the destructor
  // ignores that error.
  out.Close();
}
