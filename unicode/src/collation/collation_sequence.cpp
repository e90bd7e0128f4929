// Reading collation data files, and the check that keeps every lookup of a
// file's tables inside the file.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "collation.h"
#include "collation/collation_data.h"
#include "unicode_lib_loader.h"

namespace qd::unicode::internal::collation_data {

namespace {

// Follows the offsets from the header through the tables and tests them before reading behind
// them. Header has to succeed before Trie is called, because Trie and Value read header words
// without testing them.
class Checker {
 public:
  Checker(const unsigned int* w, std::size_t n) : w_(w), n_(n) {}

  bool Inside(std::size_t index) const { return index < n_; }
  // Words [first, first + count) lie inside.
  bool Range(std::size_t first, std::size_t count) const {
    // Written as a subtraction because first + count could wrap around. With n_ = 100 and first =
    // 90, a count of 10 passes and 11 fails.
    return first <= n_ && count <= n_ - first;
  }

  bool Header() const {
    if (n_ < kHeaderWords) return false;
    for (unsigned int h :
         {kRearrangement, kBackwards, kTrie, kExpansions, kContractions, kContractionValues})
      if (!Inside(w_[h])) return false;
    std::size_t r = w_[kRearrangement];
    if (!Range(r + 1, w_[r])) return false;
    std::size_t b = w_[kBackwards];
    // A first word of 3 means that 2 words follow, 0 means none, and anything above 5 is held to
    // 4.
    std::size_t levels = w_[b] > 5 ? 4 : (w_[b] > 0 ? w_[b] - 1 : 0);
    return Range(b + 1, levels);
  }

  // The trie's three levels, and every mapping value its leaves hold.
  bool Trie() {
    std::size_t t = w_[kTrie];
    if (!Range(t, 256)) return false;
    std::set<std::size_t> middles, leaves;
    for (std::size_t i = 0; i < 256; ++i) middles.insert(w_[t + i]);
    for (std::size_t m : middles) {
      if (!Range(t + m, 256)) return false;
      for (std::size_t i = 0; i < 256; ++i) leaves.insert(w_[t + m + i]);
    }
    for (std::size_t l : leaves) {
      if (!Range(t + l, 256)) return false;
      for (std::size_t i = 0; i < 256; ++i)
        if (!Value(w_[t + l + i])) return false;
    }
    return true;
  }

 private:
  bool Value(unsigned int v) {
    if (v < kFirstExpansion || v == kNoMapping) return true;
    std::size_t k = v & kIndexMask;
    if (v < kFirstContraction) {
      if (!expansions_.insert(k).second) return true;
      for (std::size_t i = w_[kExpansions] + k; Inside(i); ++i)
        if (w_[i] == kNoMapping) return true;
      return false; // no end before the end of the file
    }
    // The index is recorded before its values are followed, so the recursion ends even when they
    // lead back here. A repeat can answer true: if the first visit fails, the whole check fails
    // with it.
    if (!contractions_.insert(k).second) return true;
    std::size_t c = w_[kContractions] + k, q = w_[kContractionValues] + k;
    if (!Inside(c)) return false;
    std::size_t j = w_[c];
    // Both tables use the same k. A count j of 2 needs 2 words after it in the first table and 3
    // values in the second.
    if (!Range(c + 1, j) || !Range(q, j + 1)) return false;
    for (std::size_t i = 0; i <= j; ++i)
      if (!Value(w_[q + i])) return false;
    return true;
  }

  const unsigned int* w_;
  std::size_t n_;
  std::set<std::size_t> expansions_, contractions_;
};

} // namespace

bool IsSound(const unsigned int* words, std::size_t count) {
  if (words == nullptr) return false;
  Checker check(words, count);
  return check.Header() && check.Trie();
}

} // namespace qd::unicode::internal::collation_data

const char* qd_collation_file_error::what() const {
  return "Collation sequence data file read failed";
}
const char* qd_collation_file_corruption_error::what() const {
  return "Collation sequence data file is corrupted";
}
const char* qd_collation_key_overflow::what() const {
  return "Attempt to copy too many bytes of collation key into a CollationKey";
}

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open_collation_file(const char* path) {
  File file(std::fopen(path, "rb"));
  if (file) return file;
  char directory[UnicodeLibLoader::kPathSize] = {};
  UnicodeLibLoader::GetLoadDirectory(directory, sizeof directory);
  std::string second = std::string(directory) + path;
  if (second.size() > 1023) second.resize(1023);
  file.reset(std::fopen(second.c_str(), "rb"));
  if (!file) throw qd_collation_file_error();
  return file;
}

// 0xFFFE0000 becomes 0x0000FEFF: its top byte moves to the bottom and its second byte to bits 8 to
// 15.
unsigned int reversed(unsigned int w) {
  return (w >> 24) | ((w >> 8) & 0xFF00) | ((w << 8) & 0xFF0000) | (w << 24);
}

} // namespace

CollationSequence::CollationSequence(const char* path) : data_(nullptr), owned_(true) {
  if (path == nullptr) throw qd_collation_file_error();
  File file = open_collation_file(path);
  if (std::fseek(file.get(), 0, SEEK_END) != 0) throw qd_collation_file_error();
  long size = std::ftell(file.get());
  // A failed ftell gives -1 and is reported here as corruption, as are an empty file and one of,
  // say, 10 bytes, which is not made of whole words.
  if (size <= 0 || size % 4 != 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
    throw qd_collation_file_corruption_error();
  std::size_t count = static_cast<std::size_t>(size) / 4;
  std::unique_ptr<unsigned int[]> words(new unsigned int[count]);
  if (std::fread(words.get(), 4, count, file.get()) != count)
    throw qd_collation_file_corruption_error();
  if (words[0] != 0xFEFF)
    for (std::size_t i = 0; i < count; ++i) words[i] = reversed(words[i]);
  // Tested again after the swap, which refuses a file whose first word is the mark in neither byte
  // order. IsSound comes last because it reads the words as offsets and needs them in native
  // order.
  if (words[0] != 0xFEFF || !qd::unicode::internal::collation_data::IsSound(words.get(), count))
    throw qd_collation_file_corruption_error();
  storage_ = std::move(words);
  data_ = storage_.get();
}

// The words are neither copied nor passed to IsSound: they must be sound, in native byte order,
// and outlive this object.
CollationSequence::CollationSequence(const unsigned int* words) : data_(words), owned_(false) {}

CollationSequence::~CollationSequence() = default;
