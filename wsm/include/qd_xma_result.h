// The records through which every morphological analyzer of the suite hands
// out its results: one token (QD_XMA_Result) with its type bits, and the
// elements of the caller's arrays that compound decomposition and keyword
// extraction fill.
#ifndef QD_XMA_RESULT_H
#define QD_XMA_RESULT_H

#include "qd_char16buf.h"
#include "qd_wsm_export.h"

#include <cstdint>
#include <memory>

// Type bits of a token; an analyzer sets one of them.
enum QD_XMA_ResultTypeValues : uint32_t {
  QD_XMA_RESULT_KNOWN_WORD = 2, // found in a dictionary
  QD_XMA_RESULT_UNKNOWN_WORD = 4,
  QD_XMA_RESULT_NUMERIC_WORD = 8,
  QD_XMA_RESULT_FOREIGN_WORD = 16,
  QD_XMA_RESULT_INTERSTUFF_RESERVED = 32, // set by no analyzer of the suite
  QD_XMA_RESULT_INTERSTUFF_PUNCT = 64,
  QD_XMA_RESULT_INTERSTUFF_WS = 128,
  QD_XMA_RESULT_INTERSTUFF_CTRL = 256,      // control or format character
  QD_XMA_RESULT_INTERSTUFF_UNDEFINED = 512, // noise
  QD_XMA_RESULT_INTERSTUFF_MASK = 0x3E0
};

// One token. Callers allocate records and set the token and dictionary-form
// buffers (their lengths are capacities on input) and the compound-pattern
// array (its count is the capacity); analyzers fill them. Records that the
// library hands out (QD_XMA_Result_Allocator) may own their compound pattern.
class QD_WSM_EXPORT QD_XMA_Result {
 public:
  // An empty token of type "undefined noise": no text, offsets 0, no
  // dictionary form, no pattern, dictionary id -1.
  QD_XMA_Result();
  // Copies every field as it is (the views included); the copy owns no
  // pattern.
  QD_XMA_Result(const QD_XMA_Result& other);
  // Copies the token text and the dictionary form into this record's own
  // buffers, each cut to this record's capacity (the length becomes the
  // number of units copied), and every other field as it is, the
  // compound-pattern pointer included (its ownership stays where it was).
  QD_XMA_Result& operator=(const QD_XMA_Result& other);
  ~QD_XMA_Result();

  // Gives the record an array of `count` pattern bytes that it owns (freed
  // with the record or by the next reset), points the pattern at it, sets the
  // count and returns the array for filling; a count of 0 gives no array.
  unsigned char* AllocateCompoundPattern(uint8_t count);
  // Frees the owned pattern array, if any; the pattern becomes null, count 0.
  void ReleaseCompoundPattern();

  uint32_t GetType() const { return type; }
  uint32_t GetTokenStart() const { return start; }
  uint32_t GetTokenEnd() const { return end; }
  // End minus start, whatever the length of the token text (separators may
  // have been left out of it); 0 for a record whose end lies before its start.
  uint32_t GetTokenLength() const { return end >= start ? end - start : 0; }
  uint32_t GetPrimaryPOS() const { return primaryPOS; }
  uint32_t GetSecondaryPOS() const { return secondaryPOS; }
  uint32_t GetAttributes() const { return attributes; }
  uint32_t GetUndefined() const { return undefined; }
  int16_t GetDictID() const { return dictID; }
  bool IsStopword() const { return stopword; }
  bool MaybeCompound() const { return maybeCompound; }
  bool HasDictionaryForm() const { return hasDictionaryForm; }

  bool IsKnownWord() const {
    return (type & (QD_XMA_RESULT_KNOWN_WORD | QD_XMA_RESULT_NUMERIC_WORD |
                    QD_XMA_RESULT_FOREIGN_WORD)) != 0;
  }
  bool IsUnknownWord() const { return (type & QD_XMA_RESULT_UNKNOWN_WORD) != 0; }
  bool IsNumericWord() const { return (type & QD_XMA_RESULT_NUMERIC_WORD) != 0; }
  bool IsForeignWord() const { return (type & QD_XMA_RESULT_FOREIGN_WORD) != 0; }
  bool IsInterstuff() const { return (type & QD_XMA_RESULT_INTERSTUFF_MASK) != 0; }
  bool IsPunctuation() const { return (type & QD_XMA_RESULT_INTERSTUFF_PUNCT) != 0; }
  bool IsWhiteSpace() const { return (type & QD_XMA_RESULT_INTERSTUFF_WS) != 0; }
  bool IsControl() const { return (type & QD_XMA_RESULT_INTERSTUFF_CTRL) != 0; }
  bool IsUndefinedNoise() const { return (type & QD_XMA_RESULT_INTERSTUFF_UNDEFINED) != 0; }

  QD_Char16Buf token; // the text; its length: capacity in, units written out
  uint32_t type;      // QD_XMA_ResultTypeValues bits
  uint32_t start;     // offset of the first unit in the document, in UTF-16 units
  uint32_t end;       // offset one past the last unit
  bool stopword;
  bool maybeCompound; // DecomposeCompound may split the token
  bool hasDictionaryForm;
  QD_Char16Buf dictionaryForm;
  uint32_t primaryPOS;
  uint32_t secondaryPOS;
  uint32_t attributes;
  uint32_t undefined;           // the analyzer's own word
  uint8_t compoundPatternCount; // entries of the pattern (capacity in a caller's record)
  uint8_t* compoundPattern;     // component lengths in UTF-16 units, in text order
  int16_t dictID;               // dictionary that produced the token, -1 when none
  void* scratch;                // used only while a morpheme builds the record

 private:
  std::unique_ptr<uint8_t[]> ownedPattern_;
};

// One component of a decomposed compound, an element of a caller's array.
struct QD_CompoundComponent {
  enum { kCapacity = 128 };
  unsigned short text[kCapacity]; // zero-terminated, at most 127 units
  bool truncated;                 // the component was longer than 126 units
};

// One keyword, an element of a caller's array.
struct QD_KeywordComponent {
  enum { kCapacity = 128 };
  unsigned short text[kCapacity]; // zero-terminated
  bool truncated;
  uint32_t offset; // position of the keyword within its token
};

#endif
