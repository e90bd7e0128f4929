// The probability tables of the vocalisation model: two compact binary
// dictionaries of doubles, transitions keyed by the two states' keys and
// emissions keyed by a state's key and the observed character. A state's key
// is its cloud's text followed by its number ("-1" entry, "-2" exit, "0" to
// "2" emitting). Absent keys mean probability 0.
#ifndef KYT_ARABIC_NAMES_HMM_DATA_H
#define KYT_ARABIC_NAMES_HMM_DATA_H

#include "qd_ustring.h"

class QD_Rook7Dictionary;

namespace qd {
namespace kyt {
namespace internal {

struct HMMState {
  qd_ustring name; // the text of the state's cloud
  int n = 0;       // -1 entry, -2 exit, 0..2 emitting
};

class HmmData {
 public:
  // Both throw TranslatorStartupException "Error creating Rook7 from
  // '<path>'" for the first table that cannot be opened, having closed the
  // ones already opened.
  HmmData(const char* transitionPath, const char* emissionPath);
  HmmData(const char* transitionPath, const char* emissionPath, const char* dictPath,
          const char* bestForwardPath);
  static HmmData* Create(const char* transitionPath, const char* emissionPath);
  static HmmData* Create(const char* transitionPath, const char* emissionPath, const char* dictPath,
                         const char* bestForwardPath);
  // Closes every table and deletes the object.
  void Destroy();

  // "-2" .. "2" for -2 .. 2, empty for any other number.
  const unsigned short* getN(int n) const;
  double getTrans(const HMMState& from, const HMMState& to) const;
  double getEmit(const HMMState& state, unsigned short c) const;

  QD_Rook7Dictionary* transition_map() const { return transition_map_; }
  QD_Rook7Dictionary* emission_map() const { return emission_map_; }
  QD_Rook7Dictionary* dict() const { return dict_; }
  QD_Rook7Dictionary* bestForward() const { return bestForward_; }

 private:
  ~HmmData();
  HmmData(const HmmData&) = delete;
  HmmData& operator=(const HmmData&) = delete;
  void Open(const char* path, size_t valueSize, QD_Rook7Dictionary*& table);
  void Close();
  double Probability(const QD_Rook7Dictionary* table, const qd_ustring& key) const;

  QD_Rook7Dictionary* transition_map_ = nullptr;
  QD_Rook7Dictionary* emission_map_ = nullptr;
  QD_Rook7Dictionary* dict_ = nullptr;
  QD_Rook7Dictionary* bestForward_ = nullptr;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
