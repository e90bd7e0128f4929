// Result builders: a processor opens one for a notice type, adds values one
// by one and posts it; the builder lays the values out in one block of
// blackboard memory in the payload format of the type's storage kind.
// Every adding operation returns 1, or -10009 when the builder's kind has
// no such operation (an empty handle has none), or -51 for a null text.
#ifndef QD_VXP_RESULT_BUILDER_H
#define QD_VXP_RESULT_BUILDER_H

#include "qd_ustring.h"
#include "qd_vxpcore_export.h"

#include <cstdint>
#include <string>
#include <vector>

class QD_Blackboard;
class QD_Notice;

enum { QD_VXP_RESULT_NOT_APPLICABLE = -10009 };

class QD_VXPCORE_EXPORT QD_VXP_ResultBuilder_Imp {
 public:
  virtual ~QD_VXP_ResultBuilder_Imp();
  virtual void Destroy();
  virtual QD_Notice* MakeNotice();
  virtual void PostNotice();
  virtual int AddChar16String(const unsigned short* text);
  virtual int AddChar16String(const unsigned short* text, unsigned length);
  virtual int AddChar16String(const qd_ustring& text);
  virtual int AddString(const unsigned char* text);
  virtual int AddString(const unsigned char* text, unsigned length);
  virtual int AddString(const std::string& text);
  virtual int AddUnsignedInteger(unsigned value);
  virtual int AddSignedInteger(int value);
  virtual int AddIntegerPair(unsigned a, unsigned b);
  virtual int AddIntegerTriple(unsigned a, unsigned b, unsigned c);
  virtual int AddIntegerSextuple(unsigned a, unsigned b, unsigned c, unsigned d, unsigned e,
                                 unsigned f);
  virtual int AddDouble(double value);
  virtual int StartToken(unsigned token_index);
  virtual uint32_t* GetIntegerItemPtr(int64_t index);
  virtual unsigned Size() const = 0;

  // A builder for the type, or null for a type without one.
  static QD_VXP_ResultBuilder_Imp* Create(QD_Blackboard& blackboard, unsigned type);
  // Reopens a posted integer or double vector; Create when the type is not
  // posted; null for any other posted type.
  static QD_VXP_ResultBuilder_Imp* Resume(QD_Blackboard& blackboard, unsigned type);

 protected:
  QD_VXP_ResultBuilder_Imp(QD_Blackboard& blackboard, unsigned type)
      : blackboard_(&blackboard), type_(type) {}
  QD_Blackboard* blackboard_;
  uint32_t type_;
};

// The handle processors use. It owns its implementation until PostNotice.
class QD_VXPCORE_EXPORT QD_VXP_ResultBuilder {
 public:
  QD_VXP_ResultBuilder(QD_Blackboard& blackboard, unsigned type, bool resume = false);
  ~QD_VXP_ResultBuilder();
  QD_VXP_ResultBuilder(const QD_VXP_ResultBuilder&) = delete;
  QD_VXP_ResultBuilder& operator=(const QD_VXP_ResultBuilder&) = delete;

  void Replace(QD_Blackboard& blackboard, unsigned type, bool resume = false);
  bool IsEmpty() const { return imp_ == nullptr; }
  // Posts and empties the handle.
  void PostNotice();
  QD_Notice* MakeNotice();

  int AddChar16String(const unsigned short* text);
  int AddChar16String(const unsigned short* text, unsigned length);
  int AddChar16String(const qd_ustring& text);
  int AddString(const unsigned char* text);
  int AddString(const unsigned char* text, unsigned length);
  int AddString(const std::string& text);
  int AddUnsignedInteger(unsigned value);
  int AddSignedInteger(int value);
  int AddIntegerPair(unsigned a, unsigned b);
  int AddIntegerTriple(unsigned a, unsigned b, unsigned c);
  int AddIntegerSextuple(unsigned a, unsigned b, unsigned c, unsigned d, unsigned e, unsigned f);
  int AddDouble(double value);
  int StartToken(unsigned token_index);
  // Element `index` of an integer vector (negative: from the end), or null
  // outside -Size() ... Size() - 1 and for other kinds.
  uint32_t* GetIntegerItemPtr(int64_t index);
  unsigned Size() const;

 private:
  void Drop();
  QD_VXP_ResultBuilder_Imp* imp_ = nullptr;
};

namespace qd {
namespace vxp {

// Builds a UTF-16 sparse payload from every token of a document in order:
// strings are added to the current token, EndToken closes it; only tokens
// with strings get an entry, indexed by their position among the tokens.
class QD_VXPCORE_EXPORT Dense_Sparse_Char16_Vector_Result_Builder {
 public:
  Dense_Sparse_Char16_Vector_Result_Builder(QD_Blackboard& blackboard, unsigned type,
                                            unsigned expected_tokens);
  Dense_Sparse_Char16_Vector_Result_Builder(const Dense_Sparse_Char16_Vector_Result_Builder&) =
      default;
  ~Dense_Sparse_Char16_Vector_Result_Builder();

  // A null zero-terminated text, or a null text with a length, adds
  // nothing; a null text of length 0 adds an empty string.
  void AddChar16String(const unsigned short* text);
  void AddChar16String(const unsigned short* text, unsigned length);
  void AddString(const qd_ustring& text);
  void EndToken();
  unsigned Size() const { return static_cast<unsigned>(token_counts_.size()); }
  // The notice (not posted), or null for a type without a standard record.
  QD_Notice* MakeNotice();

 private:
  QD_Blackboard* blackboard_;
  uint32_t type_;
  std::vector<uint32_t> token_counts_;
  std::vector<qd_ustring> strings_;
  uint32_t current_count_ = 0;
};

} // namespace vxp
} // namespace qd

#endif
