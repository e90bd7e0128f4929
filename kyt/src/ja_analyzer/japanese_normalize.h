// Japanese normalisation: dictionaries that map a spelling to its standard
// written form (a UTF-16 value ended by a 0 unit), the environment that holds
// them in the order they were opened, and the context of one request.
#ifndef QD_KYT_JAPANESE_NORMALIZE_H
#define QD_KYT_JAPANESE_NORMALIZE_H

#include "qd_kyt_export.h"
#include "qd_reading_interfaces.h"

#include <memory>
#include <vector>

class QD_Rook7Dictionary;

// Thrown by the dictionary's constructor when the file does not open.
class x_Japanese_Normalize_Exception {};

class QD_KYT_EXPORT x_Japanese_NormalizeDictionary {
 public:
  // The two flags are not used. Throws x_Japanese_Normalize_Exception when
  // the file cannot be opened as a compact binary dictionary of 2-byte
  // values.
  x_Japanese_NormalizeDictionary(const char* path, bool, bool);
  ~x_Japanese_NormalizeDictionary();
  x_Japanese_NormalizeDictionary(const x_Japanese_NormalizeDictionary&) = delete;
  x_Japanese_NormalizeDictionary& operator=(const x_Japanese_NormalizeDictionary&) = delete;

  bool IsOpen() const { return dictionary_ != nullptr; }
  // Whether the whole text is a key; when it is, form and length are the
  // normalised form, bounded by the mapped file. A value without its 0 unit
  // before the file ends is no form: the lookup answers true with a null
  // form, so that the caller knows this dictionary claimed the text.
  bool Find(const unsigned short* text, unsigned length, const unsigned short*& form,
            unsigned& formLength) const;

 private:
  QD_Rook7Dictionary* dictionary_ = nullptr;
  const unsigned char* image_end_ = nullptr;
};

class QD_KYT_EXPORT QD_Japanese_Normalize_Environment : public QD_Normalize_Environment {
 public:
  static QD_Japanese_Normalize_Environment* Create();
};

class QD_KYT_EXPORT QD_Japanese_Normalize_Context : public QD_Normalize_Context {};

class x_Japanese_Normalize_Environment : public QD_Japanese_Normalize_Environment {
 public:
  // -51 for a null or empty path; -1 when the file does not open (the
  // dictionaries opened before stay); 1 when it was appended.
  int OpenDictionary(const char* path) override;
  QD_Normalize_Context* GetContext() override;

  const std::vector<std::unique_ptr<x_Japanese_NormalizeDictionary>>& Dictionaries() const {
    return dictionaries_;
  }

 private:
  std::vector<std::unique_ptr<x_Japanese_NormalizeDictionary>> dictionaries_;
};

class x_Japanese_Normalize_Context : public QD_Japanese_Normalize_Context {
 public:
  explicit x_Japanese_Normalize_Context(const x_Japanese_Normalize_Environment* environment)
      : environment_(environment) {}

  // 1 the form was written whole, -2 cut to the capacity, 2 no dictionary
  // holds the text, -1 no environment or no usable dictionary, -51 a null
  // result or text.
  int GetNormalizedResult(const unsigned short* text, unsigned length,
                          QD_Normalize_Result* result) override;
  int GetNormalizedResult(const QD_XMA_Result* token, QD_Normalize_Result* result) override;

 private:
  const x_Japanese_Normalize_Environment* environment_;
};

#endif
