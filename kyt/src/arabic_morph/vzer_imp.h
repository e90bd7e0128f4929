// The Arabic name vocalizer's implementation: an extended analyzer with
// vocalisations, lemmas and roots but no glosses, and the vocalisation of
// one word.
#ifndef KYT_ARABIC_MORPH_VZER_IMP_H
#define KYT_ARABIC_MORPH_VZER_IMP_H

#include "arabic_morph/ext_morph_analyzer.h"
#include "qd_arabic_name_vocalizer.h"

class VzerImp : public QD_ArabicNameVocalizer {
 public:
  VzerImp();
  ~VzerImp() override;

  void Initialize(const char* dictionaryDirectory) override;
  void BestEffortVocalizeArabicName(const unsigned short* text, unsigned int length,
                                    qd_ustring& out, bool& anyVocalized,
                                    bool& allVocalized) override;

  // The vocalisation of the best analysis that suits a name and agrees
  // with the word's own marks; false when there is none or its form is
  // empty (`out` untouched).
  bool Vocalize(const uint16_t* word, qd_ustring& out);
  // Vocalize into a buffer of `capacity` units, truncated and terminated;
  // a final kasra, yeh, shadda is written without the shadda. False
  // leaves the buffer alone.
  bool VocalizeOneName(const uint16_t* word, uint16_t* buffer, unsigned capacity);

  ext_tarn::ExtMorphAnalyzer analyzer;
};

#endif
