// The square table of an Arabic analyzer that says which categories combine:
// N x N bytes, row by row, N from 100 to 2000. Cell (prefix, stem) 1 allows
// that prefix with that stem, cell (prefix, suffix) 4 that prefix with that
// suffix, cell (stem, suffix) 2 that stem with that suffix.
#ifndef KYT_ARABIC_MORPH_ARAB_COMPAT_TABLE_H
#define KYT_ARABIC_MORPH_ARAB_COMPAT_TABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arab_dictionary {

class CompatTable {
 public:
  enum { kMinSize = 100, kMaxSize = 2000 };
  enum : uint8_t { kPrefixStem = 1, kStemSuffix = 2, kPrefixSuffix = 4 };

  CompatTable() = default;

  // Reads the whole file: 1; -51 for a null or empty path; -52 when the
  // size is not the square of a number from 100 to 2000; a system error's
  // code (ResultFromErrno); -100 when the file gives fewer bytes than its
  // size. On failure the table stays as it was.
  int SetTableFromFile(const char* path);
  // The code of a system error number: 2 and 36 -102, 12 -101, 13 -103,
  // 14 -51, any other -100.
  static int ResultFromErrno(int error);

  // The cell of (row, column); 0, which allows nothing, when either is not
  // a category of this table.
  uint8_t Cell(unsigned row, unsigned column) const {
    if (row >= size_ || column >= size_) return 0;
    return table_[static_cast<size_t>(row) * size_ + column];
  }
  unsigned GetSize() const { return size_; }
  bool IsOwner() const { return owner_; }

 private:
  std::vector<uint8_t> table_;
  unsigned size_ = 0;
  bool owner_ = false;
};

} // namespace arab_dictionary

#endif
