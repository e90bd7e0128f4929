// The implementations behind the named-entity iterator and its factory.
#ifndef QD_VXPCORE_ITERATORS_NE_ITERATOR_IMP_H
#define QD_VXPCORE_ITERATORS_NE_ITERATOR_IMP_H

#include "qd_ustring.h"
#include "qd_vxp_ne_iterator.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QD_VXP_Result;
class QD_VXP_ResultIterator;

namespace qd::vxpcore::internal {

class QD_VXP_NE_IteratorFactoryImpl : public QD_VXP_NE_Iterator_Factory {
 public:
  void Destroy() override;
  void SetStripAffixes(bool on) override { strip_affixes_ = on; }
  bool GetStripAffixes() const override { return strip_affixes_; }
  void SetConsistentType(bool on) override { consistent_type_ = on; }
  bool GetConsistentType() const override { return consistent_type_; }
  QD_VXP_NE_Iterator* CreateIterator(const QD_VXP_Context* context) override;

 private:
  bool strip_affixes_ = true;
  bool consistent_type_ = false;
};

class QD_VXP_NE_IteratorImpl : public QD_VXP_NE_Iterator {
 public:
  // A null context gives an iterator over no entities.
  QD_VXP_NE_IteratorImpl(const QD_VXP_Context* context, bool strip_affixes, bool consistent_type);
  ~QD_VXP_NE_IteratorImpl() override;
  QD_VXP_NE_IteratorImpl(const QD_VXP_NE_IteratorImpl&) = delete;
  QD_VXP_NE_IteratorImpl& operator=(const QD_VXP_NE_IteratorImpl&) = delete;

  void Destroy() override;
  bool Next() override;
  unsigned Size() const override;
  const unsigned short* GetRawNamedEntity() const override { return raw_.c_str(); }
  const unsigned short* GetNamedEntity() const override { return normalized_.c_str(); }
  unsigned GetNamedEntityChainId() const override;
  const unsigned short* GetResolvedNamedEntity() const override;
  unsigned GetType() const override;
  unsigned GetSource() const override { return source_; }
  unsigned GetStartTokenIndex() const override { return start_token_; }
  unsigned GetEndTokenIndex() const override { return end_token_; }
  unsigned GetStartCharacterOffset() const override { return start_offset_; }
  unsigned GetEndCharacterOffset() const override { return end_offset_; }
  unsigned GetIndex() const override { return static_cast<unsigned>(position_); }
  const unsigned short* GetTypeString() const override { return type_name_; }
  const unsigned short* GetSourceString() const override { return source_name_; }

 private:
  void Release(QD_VXP_ResultIterator*& iterator);
  // Ends the walk at the current entity for good; the caller has logged why.
  bool End();
  // The normalised text of entity i, or null when the notice has none.
  const unsigned short* NormalizedText(uint64_t i) const;

  // Kept as the factory had it; no text depends on it.
  [[maybe_unused]] bool strip_affixes_;
  bool consistent_type_;
  std::map<qd_ustring, uint32_t> type_memory_;
  std::vector<std::pair<uint32_t, uint32_t>> token_spans_;
  QD_VXP_ResultIterator* entities_ = nullptr;
  QD_VXP_ResultIterator* sources_ = nullptr;
  QD_VXP_ResultIterator* type_names_ = nullptr;
  QD_VXP_ResultIterator* source_names_ = nullptr;
  int64_t position_ = -1;
  // Set when an entity broke the notices' invariants: the walk stays over.
  bool ended_ = false;
  QD_VXP_Context* context_;
  const unsigned short* raw_text_ = nullptr;
  unsigned raw_length_ = 0;
  qd_ustring raw_;
  qd_ustring normalized_;
  qd_ustring resolved_;
  uint32_t type_ = 0;
  uint32_t source_ = 0;
  uint32_t start_token_ = 0;
  uint32_t end_token_ = 0;
  uint32_t chain_id_ = 0;
  uint32_t start_offset_ = 0;
  uint32_t end_offset_ = 0;
  const unsigned short* type_name_ = nullptr;
  const unsigned short* source_name_ = nullptr;
  // The element array of the normalised texts and its count (null and 0
  // when the notice is missing or empty).
  bool has_normalized_ = false;
  const unsigned short* const* normalized_texts_ = nullptr;
  uint32_t normalized_count_ = 0;
  // The chain identifiers; null when the notice is missing or empty.
  const unsigned* chain_ids_ = nullptr;
  unsigned chain_count_ = 0;
};

} // namespace qd::vxpcore::internal

#endif
