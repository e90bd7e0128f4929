/*
 * Supplies the default behaviour of the dictionary interface and the input filter of the lookup
 * options. Find maps a FindType to one of three lookups; two of those, and the metadata calls,
 * answer here that nothing was found. The filter is a bitmap with one bit per UTF-16 unit,
 * allocated when characters are first added, and a null bitmap means that no unit is filtered.
 */
#include "qd_dictionary.h"

#include <cstring>

void QD_Dictionary::Copy(WordInfo source, WordInfo& target) {
  target.length = source.length;
  target.value = source.value;
  target.format = source.format;
  target.userWord = source.userWord;
  target.flag1 = source.flag1;
  target.flag2 = source.flag2;
}

QD_Dictionary::~QD_Dictionary() = default;

bool QD_Dictionary::FindLongest(const unsigned short*, unsigned, void*, WordInfo*, unsigned&,
                                const QD_LookupOptions*) const {
  return false;
}

bool QD_Dictionary::FindAllMatches(const unsigned short*, unsigned, void*, WordInfo*, unsigned&,
                                   const QD_LookupOptions*) const {
  return false;
}

bool QD_Dictionary::Find(FindType type, const unsigned short* text, unsigned length, void* userData,
                         WordInfo* info, unsigned& count, const QD_LookupOptions* options) const {
  switch (type) {
  case FIND_EXACT: return FindExact(text, length, userData, info, count, options);
  case FIND_LONGEST: return FindLongest(text, length, userData, info, count, options);
  case FIND_ALL_MATCHES: return FindAllMatches(text, length, userData, info, count, options);
  // An unknown type leaves info and count as they were.
  default: return false;
  }
}

// The caller's buffer must hold at least 120 bytes.
void QD_Dictionary::GetCopyright(char* out) const { std::memset(out, 0, 120); }

// The caller's buffer must hold at least 4 bytes.
void QD_Dictionary::GetType(char* out) const { std::memset(out, 0, 4); }

size_t QD_Dictionary::GetMetadataCount() const { return 0; }

void QD_Dictionary::GetMetadata(size_t, const unsigned short*& name,
                                const unsigned short*& value) const {
  name = nullptr;
  value = nullptr;
}

const unsigned short* QD_Dictionary::GetMetadata(const unsigned short*) const { return nullptr; }

QD_LookupOptions::~QD_LookupOptions() { delete[] filter_; }

// The high 13 bits of a unit choose the byte and the low 3 the bit: 0x41 is bit 1 of byte 8. The
// parentheses after new start the bitmap with all bits clear.
void QD_LookupOptions::AddFilterChars(const unsigned short* units, unsigned n) {
  if (!filter_) filter_ = new unsigned char[kFilterBytes]();
  for (unsigned i = 0; i < n; ++i)
    filter_[units[i] >> 3] |= static_cast<unsigned char>(1u << (units[i] & 7));
}

void QD_LookupOptions::RemoveFilterChars(const unsigned short* units, unsigned n) {
  if (!filter_) return;
  for (unsigned i = 0; i < n; ++i)
    filter_[units[i] >> 3] &= static_cast<unsigned char>(~(1u << (units[i] & 7)));
}

void QD_LookupOptions::ClearInputFilter() {
  delete[] filter_;
  filter_ = nullptr;
}

bool QD_LookupOptions::Exists(uint16_t unit) const {
  return filter_ && (filter_[unit >> 3] >> (unit & 7)) & 1;
}
