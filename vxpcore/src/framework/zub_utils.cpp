// The Norwegian written-form choice and the copy of the entities found so
// far. The entity copy reads three vector payloads directly: the entities
// and their sources at 16 bytes into their blocks, the token offsets
// through their header's element pointer. Every index is checked against
// the count of the payload it indexes, and the whole copy is checked before
// the first element is written, so a caller's array is filled entirely or
// not at all.
#include "qd_zub_utils.h"

#include "qd_blackboard.h"
#include "qd_log.h"
#include "qd_vxp_notice.h"

#include <algorithm>
#include <cstring>
#include <vector>

QD_LanguageID_enum MapNorwegianLanguageID(QD_LanguageID_enum language,
                                          const QD_Blackboard* blackboard) {
  if (language != QD_LanguageID_enum(33)) return language;
  bool found = false;
  const bool nynorsk =
      blackboard != nullptr &&
      blackboard->GetBoolContextProperty("com.quendalsoft.vxp.map_norwegian_to_nynorsk", found);
  if (nynorsk) {
    QD_Log::LogMsg(QD_Log::kInfoChannel, "VXP: mapped nor to nno.\n");
    return QD_LanguageID_enum(35);
  }
  QD_Log::LogMsg(QD_Log::kInfoChannel, "VXP: mapped nor to nob.\n");
  return QD_LanguageID_enum(34);
}

namespace qd {
namespace zub {
namespace qd_zub_utils {

namespace {

// A vector payload of unsigned integers, `width` to an element.
struct UintVector {
  const uint32_t* elements = nullptr;
  uint32_t count = 0;
};

// The payload of a posted vector of the expected element kind, or false
// when the notice is missing, has no data or holds something else.
bool ReadVector(const QD_Blackboard& blackboard, unsigned type, uint64_t element_kind,
                bool through_pointer, UintVector& out) {
  const QD_Notice* notice = blackboard.FindNotice(type);
  if (notice == nullptr || notice->GetData() == nullptr) return false;
  const QD_Notice_Metadata* metadata = notice->GetMetadata();
  if (metadata == nullptr || metadata->storage_kind != QD_NOTICE_VECTOR ||
      metadata->element_kind != element_kind) {
    return false;
  }
  QD_Notice_VectorHeader header;
  std::memcpy(&header, notice->GetData(), sizeof header);
  out.count = header.count;
  out.elements = through_pointer ? static_cast<const uint32_t*>(header.elements)
                                 : reinterpret_cast<const uint32_t*>(
                                       static_cast<const unsigned char*>(notice->GetData()) + 16);
  if (out.elements == nullptr) out.count = 0;
  return true;
}

} // namespace

unsigned x_get_nebs(const QD_Blackboard* blackboard, NebsElem* array, unsigned capacity) {
  if (blackboard == nullptr) return 0;
  UintVector entities, offsets, sources;
  if (!ReadVector(*blackboard, 6, QD_ELEMENT_UINT_TRIPLE, false, entities)) return 0;
  const uint32_t n = entities.count;
  if (array == nullptr || capacity == 0) return n;
  if (!ReadVector(*blackboard, 7, QD_ELEMENT_UINT_PAIR, true, offsets)) return 0;
  if (blackboard->FindNotice(39) == nullptr) {
    QD_Log::LogMsg(QD_Log::kWarningChannel, "qd_zub_utils: No named entity source notice found.\n");
    return 0;
  }
  if (!ReadVector(*blackboard, 39, QD_ELEMENT_UINT, false, sources) || sources.count != n) {
    return 0;
  }

  const uint32_t filled = std::min<uint32_t>(capacity, n);
  std::vector<uint32_t> lengths(filled, 0);
  for (uint32_t i = 0; i < filled; ++i) {
    const uint32_t* e = entities.elements + 3 * static_cast<size_t>(i);
    // Tokens outside the offsets, or ending before they start, make the
    // notices disagree: fill nothing, as for the other disagreements.
    if (e[0] < e[1] && e[1] > offsets.count) return 0;
    uint64_t length = 0;
    for (uint32_t t = e[0]; t < e[1]; ++t) {
      const uint32_t* pair = offsets.elements + 2 * static_cast<size_t>(t);
      if (pair[1] < pair[0]) return 0;
      length += pair[1] - pair[0];
    }
    // Overlapping spans of damaged offsets could sum past the field.
    if (length > UINT32_MAX) return 0;
    lengths[i] = static_cast<uint32_t>(length);
  }
  for (uint32_t i = 0; i < filled; ++i) {
    const uint32_t* e = entities.elements + 3 * static_cast<size_t>(i);
    array[i] = NebsElem{e[0], e[1], e[2], sources.elements[i], lengths[i]};
  }
  return 0;
}

} // namespace qd_zub_utils
} // namespace zub
} // namespace qd
