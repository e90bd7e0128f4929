#include "lm/ngram_lm.h"

#include <cstdio>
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
    table_[key] = qd_strtod(modelUtf8(fields[1]).c_str(), nullptr);
    if (fields[0] == backoffKey) backoff_ = true;
  }
  if (std::ferror(file.get())) {
    throw TranslatorStartupException(
        (std::string("Unable to read file: ") + path + DataFileRole(kHolds, neededBy)).c_str());
  }
  // A model without an entry scores every text 0: an empty or truncated
  // file, not a model.
  if (table_.empty()) {
    throw TranslatorStartupException(
        (std::string("No n-gram in file: ") + path + DataFileRole(kHolds, neededBy)).c_str());
  }
}

double NgramLM::lookup(std::vector<int> key) const { return lookupZeroing(key); }

double NgramLM::lookupZeroing(std::vector<int>& key) const {
  auto found = table_.find(key);
  if (found != table_.end()) return found->second;
  if (!backoff_) return 0.0;
  for (size_t p = key.size(); p-- > 0;) {
    key[p] = 0;
    found = table_.find(key);
    if (found != table_.end()) return found->second;
  }
  return 0.0;
}

double NgramLM::evaluate(const qd_ustring& text) const {
  std::vector<int> symbols;
  const size_t pad = static_cast<size_t>(order_ - 1);
  symbols.insert(symbols.end(), pad, kStart);
  const std::vector<int> body = convertToCps(text);
  symbols.insert(symbols.end(), body.begin(), body.end());
  symbols.insert(symbols.end(), pad, kEnd);

  const size_t n = static_cast<size_t>(order_);
  double result = 1.0;
  std::vector<int> window(n);
  for (size_t i = 0; i + n < symbols.size(); ++i) {
    window.assign(symbols.begin() + static_cast<std::ptrdiff_t>(i),
                  symbols.begin() + static_cast<std::ptrdiff_t>(i + n));
    result *= lookupZeroing(window); // window is assigned anew each time
  }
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
