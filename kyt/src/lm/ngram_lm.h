// A character n-gram language model read from a text file: it scores a
// text as the product of its n-gram values (with an optional back-off to
// entries whose trailing positions are 0) and restores omitted characters
// (vowel marks) by inserting allowed characters where a trigram model finds
// them most probable.
//
// Symbols are integers: a UTF-16 unit is its value, a surrogate pair its
// code point; 1 stands for the start of a text, 2 for its end, 0 is the
// wildcard of back-off entries. A loaded model is read-only and may serve
// many threads.
#ifndef KYT_LM_NGRAM_LM_H
#define KYT_LM_NGRAM_LM_H

#include <cstdint>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class NgramLM {
 public:
  // Loads the model file: one "k1,k2,...,kn<TAB>value" entry per line,
  // UTF-8, a later line replacing an earlier one with the same key. The
  // exact key text "0,0,...,0" switches back-off on. Throws
  // TranslatorStartupException when the file cannot be opened, when the
  // order is below 1, when the file holds no entry (an empty file is no
  // model; a directory, FIFO or device is not opened at all) and, naming the
  // file and line, on a line without a value or with fewer than n numbers in
  // its key. Empty lines are skipped.
  // The messages about the file say what it holds and, when given,
  // neededBy: the translators that need the model.
  NgramLM(const char* path, int order, const char* neededBy = nullptr);

  // The probability of the text: the product of the lookups of every
  // n-symbol window of the text padded with n - 1 start and n - 1 end
  // symbols, less the last window.
  double evaluate(const qd_ustring& text) const;
  // The text with allowed characters inserted where a trigram model scores
  // it best; the text itself when it already holds an allowed character,
  // when no insertion path has a non-zero score, or for other orders.
  qd_ustring constrainedGenerate(qd_ustring text, std::vector<unsigned short> allowed) const;
  // The value of the key; with back-off, of the first key found by zeroing
  // positions from the last toward the first. 0 when none is found.
  double lookup(std::vector<int> key) const;

  static std::vector<int> convertToCps(const qd_ustring& text);
  static qd_ustring convertToString(const std::vector<int>& symbols);

  int order() const { return order_; }
  bool backoff() const { return backoff_; }
  size_t size() const { return values_.size(); }

 private:
  void load(const char* path, const char* neededBy);
  // lookup on a key it may overwrite (back-off zeroes its positions).
  double lookupZeroing(std::vector<int>& key) const;
  // lookup of the n symbols at key, copied into scratch (n units) only
  // when a back-off key has to be looked up.
  double lookupWindow(const int* key, size_t n, int* scratch) const;

  // The value of the key of length symbols, or null.
  const double* find(const int32_t* key, size_t length) const;
  // Whether an entry of the table may end in this many 0 symbols.
  bool mayHold(size_t trailingZeros) const {
    return trailingZeros < 64 ? ((trailingZeros_ >> trailingZeros) & 1) != 0 : manyTrailingZeros_;
  }

  // The entries in the order of their keys: order_ symbols per key in
  // keys_, its value at the same index in values_.
  std::vector<int32_t> keys_;
  std::vector<double> values_;
  // Bit z set when some key ends in exactly z 0 symbols, and whether some
  // key ends in 64 or more: a key with another count is in no entry.
  uint64_t trailingZeros_ = 0;
  bool manyTrailingZeros_ = false;
  // The back-off steps (positions p to order_ - 1 zeroed, p falling) that
  // can find an entry for a window without a 0 symbol.
  std::vector<size_t> backoffSteps_;
  int order_;
  bool backoff_ = false;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
