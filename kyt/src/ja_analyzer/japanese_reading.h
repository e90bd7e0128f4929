// Japanese readings: the reading dictionaries (compact binary files whose
// values are UTF-16 kana), the environment that holds them in the order they
// were opened, and the context through which each request runs its steps:
// katakana folded to hiragana, the whole token, the inflected token through
// its dictionary form, and finally every kanji on its own.
//
// A value is N, then N reading lengths, then the N texts back to back; "."
// is dropped wherever it stands and "-" marks where an inflecting word's
// ending begins.
#ifndef QD_KYT_JAPANESE_READING_H
#define QD_KYT_JAPANESE_READING_H

#include "qd_dictionary.h"
#include "qd_kyt_export.h"
#include "qd_reading_interfaces.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QD_Rook7Dictionary;

// Thrown by the dictionary's constructor when the file does not open.
class x_Japanese_Reading_Exception {};

class QD_KYT_EXPORT x_Japanese_ReadingDictionary : public QD_Dictionary {
 public:
  // Throws x_Japanese_Reading_Exception when the file cannot be opened as a
  // compact binary dictionary of 2-byte values.
  explicit x_Japanese_ReadingDictionary(const char* path);
  ~x_Japanese_ReadingDictionary() override;
  x_Japanese_ReadingDictionary(const x_Japanese_ReadingDictionary&) = delete;
  x_Japanese_ReadingDictionary& operator=(const x_Japanese_ReadingDictionary&) = delete;

  // The caller's lookup options are ignored: the three middle dots are
  // always skipped.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short*, unsigned, void*, WordInfo*, unsigned&,
                   const QD_LookupOptions*) const override {
    return false;
  }
  bool FindAllMatches(const unsigned short*, unsigned, void*, WordInfo*, unsigned&,
                      const QD_LookupOptions*) const override {
    return false;
  }
  bool ValidateVersion(unsigned version) const { return version == 0x03040001; }

  // One past the last byte of the mapped file: no value reaches beyond it.
  const unsigned char* ImageEnd() const { return image_end_; }

 private:
  QD_Rook7Dictionary* dictionary_ = nullptr;
  QD_LookupOptions options_;
  const unsigned char* image_end_ = nullptr;
};

// The readings of one dictionary value, checked against the file: every
// length and every text lies inside it.
struct QD_JapaneseReadingValue {
  uint32_t count = 0;
  const uint16_t* lengths = nullptr;
  const uint16_t* texts = nullptr; // the first text; the others follow it
};

// Reads the value at `value` with the file ending at `end`; false when the
// value does not hold what its count and lengths claim, or is not 2-aligned.
QD_KYT_EXPORT bool QD_JapaneseReadingValueFits(const void* value, const void* end,
                                               QD_JapaneseReadingValue& out);

class QD_KYT_EXPORT QD_Japanese_Reading_Environment : public QD_Reading_Environment {
 public:
  static QD_Japanese_Reading_Environment* Create();
};

class QD_KYT_EXPORT QD_Japanese_Reading_Context : public QD_Reading_Context {};

class x_Japanese_Reading_Environment : public QD_Japanese_Reading_Environment {
 public:
  // -51 for a null or empty path; -1 when the file does not open (the
  // dictionaries opened before stay); 1 when it was appended.
  int OpenDictionary(const char* path) override;
  QD_Reading_Context* GetContext() override;

  // The value of the first dictionary that holds the whole text; false when
  // none does or its value is damaged.
  bool GetReadings(const unsigned short* text, unsigned length,
                   QD_JapaneseReadingValue& value) const;
  std::size_t DictionaryCount() const { return dictionaries_.size(); }

 private:
  std::vector<std::unique_ptr<x_Japanese_ReadingDictionary>> dictionaries_;
};

// Request flags.
enum : unsigned {
  kJapaneseReadingSeparate = 2,     // separator between per-character pieces
  kJapaneseReadingPerCharacter = 8, // skip straight to the per-character reading
};

class x_Reading_Context : public QD_Japanese_Reading_Context {
 public:
  explicit x_Reading_Context(const x_Japanese_Reading_Environment* environment)
      : environment_(environment) {}

  int GetReading(const unsigned short* text, unsigned length, unsigned value, unsigned flags,
                 unsigned short separator, unsigned short unknown,
                 QD_Reading_Array* readings) override;
  int GetReading(const QD_XMA_Result* token, unsigned value, unsigned flags,
                 unsigned short separator, unsigned short unknown,
                 QD_Reading_Array* readings) override;

  // The steps, each answering 2 when it has no reading.
  int KatakanaReading(const unsigned short* text, unsigned length, QD_Reading_Array* out) const;
  int WholeTokenReading(const unsigned short* text, unsigned length, QD_Reading_Array* out) const;
  int InflectedReading(const unsigned short* text, unsigned length, const unsigned short* form,
                       unsigned formLength, QD_Reading_Array* out) const;
  int PerCharacterReading(const unsigned short* text, unsigned length, QD_Reading_Array* out) const;

 private:
  void Store(unsigned value, unsigned flags, unsigned short separator, unsigned short unknown);
  int Run(const unsigned short* text, unsigned length, const unsigned short* form,
          unsigned formLength, QD_Reading_Array* out);

  const x_Japanese_Reading_Environment* environment_;
  uint32_t value_ = 0;
  uint32_t flags_ = 0;
  uint16_t separator_ = 0xFFFE;
  uint16_t unknown_ = u'?';
};

#endif
