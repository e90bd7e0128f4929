// The implementations behind the token iterator and its factory.
#ifndef QD_VXPCORE_ITERATORS_TOKEN_ITERATOR_IMP_H
#define QD_VXPCORE_ITERATORS_TOKEN_ITERATOR_IMP_H

#include "qd_ustring.h"
#include "qd_vxp_token_iterator.h"

#include <cstdint>
#include <vector>

class QD_VXP_Result;
class QD_VXP_ResultIterator;
class QD_VXP_Result_StringVector;
class QD_VXP_Result_UTF16StringVector;

namespace qd::vxpcore::internal {

class QD_VXP_TokenIteratorFactoryImpl : public QD_VXP_TokenIteratorFactory {
 public:
  void Destroy() override;
  void SetReturnCompoundComponents(bool on) override { return_compound_components_ = on; }
  void SetReturnReadings(bool on) override { return_readings_ = on; }
  bool GetReturnCompoundComponents() const override { return return_compound_components_; }
  bool GetReturnReadings() const override { return return_readings_; }
  QD_VXP_TokenIterator* CreateIterator(const QD_VXP_Context* context) override;

 private:
  bool return_readings_ = false;
  bool return_compound_components_ = false;
};

class QD_VXP_TokenIteratorImpl : public QD_VXP_TokenIterator {
 public:
  enum { kDenseCount = 8, kSparseCount = 8 };

  // A null context gives an iterator over no tokens.
  QD_VXP_TokenIteratorImpl(const QD_VXP_Context* context, bool compound_components, bool readings);
  ~QD_VXP_TokenIteratorImpl() override;
  QD_VXP_TokenIteratorImpl(const QD_VXP_TokenIteratorImpl&) = delete;
  QD_VXP_TokenIteratorImpl& operator=(const QD_VXP_TokenIteratorImpl&) = delete;

  void Destroy() override;
  bool Next() override;
  bool NextAnalysis() override;
  bool NextAlternativeCompound() override;
  unsigned Size() const override;
  unsigned GetNumberOfAnalyses() const override;
  unsigned GetNumberOfAlternativeCompounds() const override;
  const unsigned short* GetToken() const override;
  const unsigned short* GetStemForm() const override;
  const unsigned short* GetNormalForm() const override;
  const unsigned short* GetManyToOneNormalForm() const override;
  const unsigned short* GetLemmaForm() const override;
  const unsigned short* GetRootForm() const override;
  unsigned GetNumberOfCompoundComponents() const override;
  const unsigned short* GetCompoundComponent(unsigned i) const override;
  unsigned GetNumberOfReadings() const override;
  const unsigned short* GetReading(unsigned i) const override;
  const char* GetPartOfSpeech() const override;
  unsigned GetStartOffset() const override;
  unsigned GetEndOffset() const override;
  unsigned GetIndex() const override;
  bool IsStopword() const override;
  unsigned GetSourceId() const override;
  const unsigned short* GetSourceName(unsigned i) const override;

 private:
  struct Dense {
    QD_VXP_ResultIterator* iterator = nullptr;
    const QD_VXP_Result* current = nullptr; // null once the notice has run out
  };
  // The entry held of a sparse notice: its token and its strings (8-bit for
  // the alternative parts of speech, UTF-16 for the rest).
  struct Sparse {
    QD_VXP_ResultIterator* iterator = nullptr; // null when not asked for
    int64_t token = -1;
    const QD_VXP_Result_UTF16StringVector* strings16 = nullptr;
    const QD_VXP_Result_StringVector* strings8 = nullptr;
  };

  void Release(QD_VXP_ResultIterator*& iterator);
  void AdvanceStopwords();
  void LeaveModes();
  // The current token's entry in a sparse notice, or null.
  const Sparse* EntryOf(unsigned type) const;
  static unsigned EntrySize(const Sparse* entry);
  const unsigned short* EntryText(unsigned type, unsigned i) const;
  // The current token's element of a dense notice, or null.
  const QD_VXP_Result* DenseOf(unsigned type) const;
  // A form: the dense value, or in analysis mode the current alternative.
  const unsigned short* Form(unsigned dense_type, unsigned alternative_type) const;

  QD_VXP_Context* context_;
  bool return_compound_components_;
  bool return_readings_;
  QD_VXP_ResultIterator* tokens_ = nullptr;
  const QD_VXP_Result* token_ = nullptr; // null before the first token and after the last
  Dense dense_[kDenseCount];
  Sparse sparse_[kSparseCount];
  QD_VXP_ResultIterator* stopwords_ = nullptr;
  bool has_stopword_ = false;
  unsigned stopword_ = 0;
  QD_VXP_ResultIterator* source_names_ = nullptr;
  int64_t index_ = -1;
  int64_t analysis_ = -1;
  bool analysis_mode_ = false;
  int64_t alternative_ = -1;
  bool alternative_mode_ = false;
  std::vector<qd_ustring> components_;
};

} // namespace qd::vxpcore::internal

#endif
