// The plain functions of the BGN normaliser and its two encoding helpers.
#include <cstring>
#include <vector>

#include "arabic/bgn_to_msa.h"
#include "qd_kyt_arabic_rev_transliterate.h"
#include "qd_xwchar.h"

namespace {

// The result of BGNToMSAU8: one per thread, as callers keep the pointer
// until their next call.
constexpr size_t kU8Result = 250;

size_t Length(const uint16_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// The longest prefix of at most `limit` bytes of UTF-8 text that ends at a
// whole character.
size_t WholeUtf8Prefix(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t n = limit;
  // Step back over the continuation bytes of a character that does not fit.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

} // namespace

int BGNToMSA(const uint16_t* source, uint16_t* destination, int capacity, bool* english) {
  qd_ustring result;
  qd::kyt::internal::BGNToMSAUnicode(source, result, english);
  if (destination == nullptr || capacity <= 0) return 0;
  size_t n = result.size();
  if (n > static_cast<size_t>(capacity) - 1) n = static_cast<size_t>(capacity) - 1;
  std::memcpy(destination, result.data(), n * sizeof(uint16_t));
  destination[n] = 0;
  return static_cast<int>(n);
}

int UTF8ToUCS2(const char* source, uint16_t* destination, int capacity) {
  if (destination == nullptr || capacity <= 0) return 0;
  if (source == nullptr) {
    destination[0] = 0;
    return 0;
  }
  const size_t bytes = std::strlen(source);
  std::vector<unsigned short> units(bytes + 1, 0);
  qd_xutf8toutf16n(units.data(), units.size(), source, bytes);
  size_t n = Length(units.data());
  if (n > static_cast<size_t>(capacity) - 1) {
    n = static_cast<size_t>(capacity) - 1;
    // A pair of surrogates is not cut in two.
    if (n > 0 && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
  }
  std::memcpy(destination, units.data(), n * sizeof(uint16_t));
  destination[n] = 0;
  return static_cast<int>(n);
}

int UCS2ToUTF8(const uint16_t* source, char* destination, int capacity) {
  if (destination == nullptr || capacity <= 0) return 0;
  if (source == nullptr) {
    destination[0] = 0;
    return 0;
  }
  const size_t units = Length(source);
  std::vector<char> bytes(3 * units + 4, 0);
  const size_t written =
      qd_xutf16toutf8_lengths(bytes.data(), bytes.size(), source, units, nullptr);
  const size_t n = WholeUtf8Prefix(bytes.data(), written, static_cast<size_t>(capacity) - 1);
  std::memcpy(destination, bytes.data(), n);
  destination[n] = 0;
  return static_cast<int>(n);
}

const char* BGNToMSAU8(const char* source, bool* english) {
  thread_local char result[kU8Result];
  const size_t bytes = source == nullptr ? 0 : std::strlen(source);
  std::vector<uint16_t> text(bytes + 1, 0);
  UTF8ToUCS2(source, text.data(), static_cast<int>(text.size()));
  qd_ustring arabic;
  qd::kyt::internal::BGNToMSAUnicode(text.data(), arabic, english);
  std::vector<char> utf8(4 * arabic.size() + 1, 0);
  UCS2ToUTF8(arabic.c_str(), utf8.data(), static_cast<int>(utf8.size()));
  // At most 249 bytes, ending at a whole character.
  const size_t n = WholeUtf8Prefix(utf8.data(), std::strlen(utf8.data()), kU8Result - 1);
  std::memcpy(result, utf8.data(), n);
  result[n] = 0;
  return result;
}
