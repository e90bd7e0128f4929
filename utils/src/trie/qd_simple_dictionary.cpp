/*
 * Turns a tab-separated word list into a trie dictionary and reads part-of-speech bits back out of
 * lookup results. The builder pulls one entry per line from the source, takes the word from one
 * field and stores the part of speech from the next as a 32-bit record. A word listed again ORs
 * its bits into the existing record, so one record can carry several parts of speech.
 */
#include "qd_simple_dictionary.h"

#include <cstring>
#include <memory>

namespace {

constexpr unsigned short kTab = 9;

// Exact, case-sensitive match: "Noun" is not "noun". The lengths are compared first, so the loop
// cannot run past the field.
bool FieldIs(const QD_FieldOffsets::FieldOffset& field, const char* name) {
  const size_t n = std::strlen(name);
  if (!field.begin || field.Length() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (field.begin[i] != static_cast<unsigned char>(name[i])) return false;
  return true;
}

} // namespace

QD_DictionaryTestLDE::QD_DictionaryTestLDE() { line_[0] = 0; }
QD_DictionaryTestLDE::~QD_DictionaryTestLDE() = default;

// Splits on first use and keeps the result, since the builder asks the same entry for its lemma
// and then for its part of speech.
const QD_FieldOffsets& QD_DictionaryTestLDE::Fields() const {
  if (!split_) {
    fields_.Split(QD_Char16Buf(const_cast<unsigned short*>(line_), length_), kTab);
    split_ = true;
  }
  return fields_;
}

// out.length is the room on entry and the units copied on return. A longer word is cut to fit, and
// a line without a second field gives length 0, which the builder skips.
void QD_DictionaryTestLDE::GetLemma(QD_Char16Buf& out) const {
  const QD_FieldOffsets& fields = Fields();
  unsigned n = 0;
  if (fields.Count() > 1) {
    const QD_FieldOffsets::FieldOffset word = fields.Get(1);
    n = word.Length() < out.length ? word.Length() : out.length;
    std::memcpy(out.buffer, word.begin, n * sizeof(unsigned short));
  }
  out.length = n;
}

unsigned QD_DictionaryTestLDE::EncodePOS() const {
  const QD_FieldOffsets& fields = Fields();
  if (fields.Count() < 3) return QD_SimpleDictionary::POS_OTHER;
  const QD_FieldOffsets::FieldOffset pos = fields.Get(2);
  if (FieldIs(pos, "noun")) return QD_SimpleDictionary::POS_NOUN;
  if (FieldIs(pos, "verb")) return QD_SimpleDictionary::POS_VERB;
  if (FieldIs(pos, "punctuation")) return QD_SimpleDictionary::POS_PUNCTUATION;
  return QD_SimpleDictionary::POS_OTHER;
}

void* QD_DictionaryTestLDE::PersistData(const QD_Allocater& allocator, ByteOrder byteOrder) const {
  void* record = allocator.Alloc(4);
  if (!record) return nullptr;
  const unsigned word = byteOrder(EncodePOS());
  std::memcpy(record, &word, 4);
  return record;
}

void QD_DictionaryTestLDE::PersistData(unsigned char* record, ByteOrder byteOrder) const {
  unsigned word;
  std::memcpy(&word, record, 4);
  // ORing works on swapped words too, because swapping moves whole bytes and leaves the union of
  // the bits unchanged.
  word |= byteOrder(EncodePOS());
  std::memcpy(record, &word, 4);
}

QD_DictionaryTestLDS::~QD_DictionaryTestLDS() = default;

QD_LexicalDataEntry* QD_DictionaryTestLDS::Next() const {
  auto entry = std::make_unique<QD_DictionaryTestLDE>();
  QD_Char16Buf line = entry->Line();
  if (!file_.NextLine(line)) return nullptr;
  // The text already sits in the entry's own buffer, but its length is known only to the local
  // line.
  entry->SetLength(line.length);
  return entry.release();
}

QD_LexicalDataSource* GetLexicalDataSource(const char* path) {
  return new QD_DictionaryTestLDS(path);
}

void QD_TrieDictionaryBuilder::BuildDictionary(const char* lexiconPath, const char* outputPath) {
  std::unique_ptr<QD_LexicalDataSource> source(GetLexicalDataSource(lexiconPath));
  ReallyBuildDictionary(*source);
  PersistDictionary(outputPath);
}

QD_SimpleDictionary::QD_SimpleDictionary(const char* path)
    : QD_TrieDictionary(path, kFormat, false) {}

QD_SimpleDictionary::~QD_SimpleDictionary() = default;

bool QD_SimpleDictionary::Build(const char* lexiconPath, const char* outputPath, bool enciphered,
                                const char* type) {
  try {
    QD_TrieDictionaryBuilder builder(QD_TrieDictionaryBuilder::kKeepByteOrder, 5 * 1024 * 1024,
                                     enciphered, nullptr, type);
    builder.BuildDictionary(lexiconPath, outputPath);
    return true;
  } catch (...) {
    // Any failure of reading, building or writing means no usable file.
    return false;
  }
}

QD_SimpleDictionary* QD_SimpleDictionary::Create(const char* path, int& result) {
  try {
    QD_SimpleDictionary* dictionary = new QD_SimpleDictionary(path);
    result = 1;
    return dictionary;
  } catch (...) {
    result = -1;
    return nullptr;
  }
}

QD_SimpleDictionary::POS_Bits QD_SimpleDictionary::GetPOS(const QD_Dictionary::WordInfo& info) {
  unsigned bits;
  std::memcpy(&bits, info.value, 4);
  return bits;
}
