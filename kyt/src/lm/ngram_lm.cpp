#include "lm/ngram_lm.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "framework/data_file_role.h"
#include "framework/string_helpers.h"
#include "lm/model_text_lines.h"
#include "qd_kyt_exceptions.h"
#include "qd_regular_file.h"
#include "qd_strtod.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr int kStart = 1;
constexpr int kEnd = 2;
// A line of 1,023 bytes holds no longer key.
constexpr int kMaxOrder = 511;

const char kHolds[] = "a character n-gram model";

// The number of 0 symbols that end a key.
size_t TrailingZeros(const int32_t* key, size_t n) {
  size_t zeros = 0;
  while (zeros < n && key[n - 1 - zeros] == 0) ++zeros;
  return zeros;
}

[[noreturn]] void badLine(const char* path, size_t number, const char* why, const char* neededBy) {
  throw TranslatorStartupException(("Bad n-gram model line " + std::to_string(number) + " in " +
                                    path + ": " + why + DataFileRole(kHolds, neededBy))
                                       .c_str());
}

} // namespace

NgramLM::NgramLM(const char* path, int order, const char* neededBy) : order_(order) {
  if (order < 1 || order > kMaxOrder) {
    throw TranslatorStartupException(("N-gram model order must lie between 1 and " +
                                      std::to_string(kMaxOrder) + ": " + std::to_string(order))
                                         .c_str());
  }
  load(path ? path : "", neededBy);
}

void NgramLM::load(const char* path, const char* neededBy) {
  ModelFile file(QD_OpenRegularFile(path));
  if (!file) {
    throw TranslatorStartupException(
        (std::string("Unable to open file: ") + path + DataFileRole(kHolds, neededBy)).c_str());
  }

  // The key text that switches back-off on: "0" and n - 1 times ",0".
  qd_ustring backoffKey(1, '0');
  for (int i = 1; i < order_; ++i) backoffKey += qd_strtoustr(",0");

  // Read into an ordered map (a later line wins), then laid out flat.
  std::map<std::vector<int32_t>, double> table;
  std::string line;
  for (size_t number = 1; readModelLine(file.get(), line); ++number) {
    if (number == 1 && line.size() > 2 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (line.empty() || line == "\r") continue;
    const std::vector<qd_ustring> fields = split(qd_strtoustr(line), '\t');
    if (fields.size() < 2) badLine(path, number, "no TAB-separated value", neededBy);
    const std::vector<qd_ustring> pieces = split(fields[0], ',');
    if (pieces.size() < static_cast<size_t>(order_))
      badLine(path, number, "too few numbers in the key", neededBy);
    std::vector<int32_t> key(static_cast<size_t>(order_));
    for (size_t i = 0; i < key.size(); ++i) {
      const double v = qd_strtod(modelUtf8(pieces[i]).c_str(), nullptr);
      // Truncated toward zero; what does not fit an int is no symbol.
      if (!(v > -2147483649.0 && v < 2147483648.0))
        badLine(path, number, "a key number out of range", neededBy);
      key[i] = static_cast<int32_t>(v);
    }
    table[key] = qd_strtod(modelUtf8(fields[1]).c_str(), nullptr);
    if (fields[0] == backoffKey) backoff_ = true;
  }
  keys_.reserve(table.size() * static_cast<size_t>(order_));
  values_.reserve(table.size());
  for (const auto& entry : table) {
    keys_.insert(keys_.end(), entry.first.begin(), entry.first.end());
    values_.push_back(entry.second);
    const size_t zeros = TrailingZeros(entry.first.data(), entry.first.size());
    if (zeros < 64) {
      trailingZeros_ |= uint64_t{1} << zeros;
    } else {
      manyTrailingZeros_ = true;
    }
  }
  for (size_t p = static_cast<size_t>(order_); p-- > 0;) {
    if (mayHold(static_cast<size_t>(order_) - p)) backoffSteps_.push_back(p);
  }
  if (std::ferror(file.get())) {
    throw TranslatorStartupException(
        (std::string("Unable to read file: ") + path + DataFileRole(kHolds, neededBy)).c_str());
  }
  // A model without an entry scores every text 0: an empty or truncated
  // file, not a model.
  if (values_.empty()) {
    throw TranslatorStartupException(
        (std::string("No n-gram in file: ") + path + DataFileRole(kHolds, neededBy)).c_str());
  }
}

double NgramLM::lookup(std::vector<int> key) const { return lookupZeroing(key); }

const double* NgramLM::find(const int32_t* key, size_t length) const {
  const size_t n = static_cast<size_t>(order_);
  if (length != n) return nullptr; // every entry's key has n symbols
  // Binary search over the keys in their order, n symbols each.
  size_t low = 0, high = values_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int32_t* entry = keys_.data() + middle * n;
    size_t i = 0;
    while (i < n && entry[i] == key[i]) ++i;
    if (i == n) return &values_[middle];
    if (entry[i] < key[i]) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return nullptr;
}

double NgramLM::lookupZeroing(std::vector<int>& key) const {
  const double* found = find(key.data(), key.size());
  if (found != nullptr) return *found;
  if (!backoff_) return 0.0;
  for (size_t p = key.size(); p-- > 0;) {
    key[p] = 0;
    found = find(key.data(), key.size());
    if (found != nullptr) return *found;
  }
  return 0.0;
}

double NgramLM::lookupWindow(const int* key, size_t n, int* scratch) const {
  // A key whose count of trailing zeros no entry's key has is not looked
  // up: with back-off, the window with positions p to n - 1 zeroed ends in
  // n - p zeros and the zeros before p.
  bool zeroFree = true;
  for (size_t i = 0; i < n; ++i) zeroFree = zeroFree && key[i] != 0;
  if (zeroFree) {
    // The usual window: its counts are 0 and n - p, so the steps worth a
    // lookup were listed at load.
    if (mayHold(0)) {
      const double* found = find(key, n);
      if (found != nullptr) return *found;
    }
    if (!backoff_) return 0.0;
    for (size_t p : backoffSteps_) {
      std::copy(key, key + p, scratch);
      std::fill(scratch + p, scratch + n, 0);
      const double* found = find(scratch, n);
      if (found != nullptr) return *found;
    }
    return 0.0;
  }
  if (mayHold(TrailingZeros(key, n))) {
    const double* found = find(key, n);
    if (found != nullptr) return *found;
  }
  if (!backoff_) return 0.0;
  for (size_t p = n; p-- > 0;) {
    if (!mayHold(n - p + TrailingZeros(key, p))) continue;
    std::copy(key, key + p, scratch);
    std::fill(scratch + p, scratch + n, 0);
    const double* found = find(scratch, n);
    if (found != nullptr) return *found;
  }
  return 0.0;
}

double NgramLM::evaluate(const qd_ustring& text) const {
  // One buffer, on the stack for the names of everyday length: the padded
  // symbols, then room for a window that back-off zeroes, so that the
  // windows themselves are looked up where they stand.
  const size_t pad = static_cast<size_t>(order_ - 1);
  const size_t n = static_cast<size_t>(order_);
  const size_t capacity = text.size() + 2 * pad + n;
  int onStack[128];
  std::vector<int> onHeap;
  int* symbols = onStack;
  if (capacity > sizeof onStack / sizeof *onStack) {
    onHeap.resize(capacity);
    symbols = onHeap.data();
  }
  size_t count = 0;
  for (size_t i = 0; i < pad; ++i) symbols[count++] = kStart;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned short u = text[i];
    // A surrogate pair is one symbol (as convertToCps reads it).
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      symbols[count++] = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else {
      symbols[count++] = u;
    }
  }
  for (size_t i = 0; i < pad; ++i) symbols[count++] = kEnd;

  double result = 1.0;
  for (size_t i = 0; i + n < count; ++i) result *= lookupWindow(symbols + i, n, symbols + count);
  return result;
}

std::vector<int> NgramLM::convertToCps(const qd_ustring& text) {
  std::vector<int> symbols;
  symbols.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned short u = text[i];
    // A surrogate pair is one symbol; a surrogate without its partner is a
    // symbol of its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      symbols.push_back(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      symbols.push_back(u);
    }
  }
  return symbols;
}

qd_ustring NgramLM::convertToString(const std::vector<int>& symbols) {
  qd_ustring text;
  for (int s : symbols) {
    if (s >= 0x10000 && s <= 0x10FFFF) {
      text.push_back(static_cast<unsigned short>(0xD800 + ((s - 0x10000) >> 10)));
      text.push_back(static_cast<unsigned short>(0xDC00 + ((s - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<unsigned short>(s & 0xFFFF));
    }
  }
  return text;
}

} // namespace internal
} // namespace kyt
} // namespace qd
