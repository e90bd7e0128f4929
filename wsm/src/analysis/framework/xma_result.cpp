/*
 * Builds, copies and assigns analysis results and manages the compound pattern a result may own.
 * Readers use compoundPattern, while ownedPattern_ holds storage that AllocateCompoundPattern
 * made. Copies take the pointer and the count but not the ownership, so a borrowed pattern is
 * valid only as long as its owner keeps it.
 */
#include "qd_xma_result.h"

QD_XMA_Result::QD_XMA_Result()
    : token(),
      type(QD_XMA_RESULT_INTERSTUFF_UNDEFINED),
      start(0),
      end(0),
      stopword(false),
      maybeCompound(false),
      hasDictionaryForm(false),
      dictionaryForm(),
      primaryPOS(0),
      secondaryPOS(0),
      attributes(0),
      undefined(0),
      compoundPatternCount(0),
      compoundPattern(nullptr),
      dictID(-1),
      scratch(nullptr) {}

// ownedPattern_ is left out and starts empty, so destroying the copy does not free the pattern it
// borrows.
QD_XMA_Result::QD_XMA_Result(const QD_XMA_Result& other)
    : token(other.token),
      type(other.type),
      start(other.start),
      end(other.end),
      stopword(other.stopword),
      maybeCompound(other.maybeCompound),
      hasDictionaryForm(other.hasDictionaryForm),
      dictionaryForm(other.dictionaryForm),
      primaryPOS(other.primaryPOS),
      secondaryPOS(other.secondaryPOS),
      attributes(other.attributes),
      undefined(other.undefined),
      compoundPatternCount(other.compoundPatternCount),
      compoundPattern(other.compoundPattern),
      dictID(other.dictID),
      scratch(other.scratch) {}

// Storage this result already owns stays in ownedPattern_ until the next allocation, release or
// destruction. Assigning back a copy that borrows this pattern therefore leaves the pointer valid.
QD_XMA_Result& QD_XMA_Result::operator=(const QD_XMA_Result& other) {
  if (this == &other) return *this;
  token = other.token; // QD_Char16Buf copies the units, cut to this capacity
  type = other.type;
  start = other.start;
  end = other.end;
  stopword = other.stopword;
  maybeCompound = other.maybeCompound;
  hasDictionaryForm = other.hasDictionaryForm;
  dictionaryForm = other.dictionaryForm;
  primaryPOS = other.primaryPOS;
  secondaryPOS = other.secondaryPOS;
  attributes = other.attributes;
  undefined = other.undefined;
  compoundPatternCount = other.compoundPatternCount;
  compoundPattern = other.compoundPattern;
  dictID = other.dictID;
  scratch = other.scratch;
  return *this;
}

QD_XMA_Result::~QD_XMA_Result() = default;

// Returns count zeroed bytes for the caller to fill; the result keeps ownership. The earlier
// pattern is released first, which ends the life of owned bytes that copies may still point to. A
// count of 0 only releases and returns null.
unsigned char* QD_XMA_Result::AllocateCompoundPattern(uint8_t count) {
  ReleaseCompoundPattern();
  if (count == 0) return nullptr;
  ownedPattern_ = std::make_unique<uint8_t[]>(count);
  compoundPattern = ownedPattern_.get();
  compoundPatternCount = count;
  return compoundPattern;
}

// Owner, pointer and count go together, so compoundPattern is not left pointing at freed bytes.
void QD_XMA_Result::ReleaseCompoundPattern() {
  ownedPattern_.reset();
  compoundPattern = nullptr;
  compoundPatternCount = 0;
}
