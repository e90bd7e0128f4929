/*
 * Opens a compact dictionary of word mappings and reads the two variants held in each value
 * without leaving the image. A successful lookup stamps its records with this dictionary's format
 * and the number of units from the value to the image end; GetVariant checks both before it uses
 * the counts stored in the value. A record must therefore come from one of these lookups, and be
 * read while the dictionary is still open, since its value points into the image.
 */
#include "zh_converter/mapping_dictionary.h"

#include "rook7.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

DictionaryException::DictionaryException(const char* format, const char* argument) {
  std::snprintf(message_, sizeof message_, format, argument);
}

QD_MappingDictionary::QD_MappingDictionary(const char* path) {
  // The record size 40 given here must agree with the stride in MarkRecords, and the 2-byte unit
  // with the division there.
  if (QD_Rook7Dictionary::Create(path, 40, 2, dictionary_, "main") != 1 || !dictionary_)
    throw DictionaryException("Mapping Dictionary: error reading dictionary '%s'",
                              path ? path : "");
}

QD_MappingDictionary::~QD_MappingDictionary() { QD_Rook7Dictionary::Destroy(dictionary_); }

QD_MappingDictionary* QD_MappingDictionary::Create(const char* path, int& result) {
  result = -1;
  if (!path) return nullptr;
  // Every exception, whether from the constructor or from a failed allocation, becomes null with
  // result still -1; result turns 1 only once construction has succeeded.
  try {
    auto* dictionary = new QD_MappingDictionary(path);
    result = 1;
    return dictionary;
  } catch (...) {
    return nullptr;
  }
}

// The value pointer of a found record lies inside the image; how many units
// follow it there bounds every read of the variants.
void QD_MappingDictionary::MarkRecords(WordInfo* info, unsigned count) const {
  const auto* context = static_cast<const rook7_context*>(dictionary_->GetInternalContext());
  const unsigned char* begin = context->header;
  const unsigned char* end = context->header + context->image_length;
  auto* base = reinterpret_cast<unsigned char*>(info);
  for (unsigned i = 0; i < count; ++i) {
    // Steps by the dictionary's record size in bytes, not by the size of WordInfo: record 2 starts
    // at byte 80.
    WordInfo& record = *reinterpret_cast<WordInfo*>(base + size_t{i} * 40);
    const auto* value = static_cast<const unsigned char*>(record.value);
    record.format = kMappingFormat;
    // Counted in units, not bytes: a value 20 bytes before the image end gets 10, and an odd last
    // byte is dropped. A null value or one outside the image gets 0, which makes GetVariant refuse
    // the record.
    record.userWord = value && value >= begin && value <= end ? (end - value) / 2 : 0;
  }
}

bool QD_MappingDictionary::FindExact(const unsigned short* text, unsigned length, void* userData,
                                     WordInfo* info, unsigned& count,
                                     const QD_LookupOptions* options) const {
  const bool found = dictionary_->FindExact(text, length, userData, info, count, options);
  // Marking has to follow the lookup, which fills the records and sets count; after a miss the
  // records are not touched.
  if (found) MarkRecords(info, count);
  return found;
}

bool QD_MappingDictionary::FindLongest(const unsigned short* text, unsigned length, void* userData,
                                       WordInfo* info, unsigned& count,
                                       const QD_LookupOptions* options) const {
  const bool found = dictionary_->FindLongest(text, length, userData, info, count, options);
  if (found) MarkRecords(info, count);
  return found;
}

bool QD_MappingDictionary::FindAllMatches(const unsigned short* text, unsigned length,
                                          void* userData, WordInfo* info, unsigned& count,
                                          const QD_LookupOptions* options) const {
  const bool found = dictionary_->FindAllMatches(text, length, userData, info, count, options);
  if (found) MarkRecords(info, count);
  return found;
}

const void* QD_MappingDictionary::GetInternalContext() const {
  return dictionary_->GetInternalContext();
}

unsigned short QD_MappingDictionary::VariantView::At(unsigned i) const {
  uint16_t u;
  std::memcpy(&u, units + size_t{i} * 2, 2);
  return u;
}

bool QD_MappingDictionary::GetVariant(const WordInfo& info, int part, VariantView& view) {
  // The format test comes first because userWord holds a unit count only in records that
  // MarkRecords has stamped.
  if (info.format != kMappingFormat || !info.value) return false;
  const uint64_t available = info.userWord;
  // The two counts take two units themselves, so they may be read only when that many remain.
  if (available < 2) return false;
  const auto* units = static_cast<const unsigned char*>(info.value);
  const VariantView counts{units, 2};
  const uint64_t orthographic = counts.At(0), lexemic = counts.At(1);
  // The sum is made in 64 bits, so it cannot wrap. With counts 2 and 3, 7 units must be available;
  // the orthographic variant then starts at unit 2 and the lexemic one at unit 4.
  if (2 + orthographic + lexemic > available) return false;
  const uint64_t first = part == 0 ? 2 : 2 + orthographic;
  view.units = units + first * 2;
  view.count = static_cast<unsigned>(part == 0 ? orthographic : lexemic);
  return true;
}

namespace {

// part 0 the orthographic variant, 1 the lexemic one.
std::unique_ptr<unsigned short[]> Variant(const QD_Dictionary::WordInfo& info, int part) {
  QD_MappingDictionary::VariantView view;
  if (!QD_MappingDictionary::GetVariant(info, part, view)) return nullptr;
  // One more unit than the variant, for the count in front. The nothrow form turns a failed
  // allocation into null, the same answer as for an unreadable value.
  std::unique_ptr<unsigned short[]> out(new (std::nothrow) unsigned short[view.count + 1]);
  if (!out) return nullptr;
  // The cast loses nothing, as the count was itself read from one 16-bit unit.
  out[0] = static_cast<unsigned short>(view.count);
  for (unsigned i = 0; i < view.count; ++i) out[i + 1] = view.At(i);
  return out;
}

} // namespace

std::unique_ptr<unsigned short[]> QD_MappingDictionary::GetOrthographic(const WordInfo& info,
                                                                        QD_Q7Q_Locale) {
  return Variant(info, 0);
}

std::unique_ptr<unsigned short[]> QD_MappingDictionary::GetLexemic(const WordInfo& info,
                                                                   QD_Q7Q_Locale) {
  return Variant(info, 1);
}
