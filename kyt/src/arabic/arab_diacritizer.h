// The Arabic-script service's vocalisation of names: word by word, each word
// from the language's dictionaries (Pushto's consonant clusters first), else,
// where the caller allows it, from the language's character n-gram model;
// the candidates of a name are the combinations of its words' forms. It
// reads what ArabVocData loads and holds nothing of its own.
#ifndef KYT_ARABIC_ARAB_DIACRITIZER_H
#define KYT_ARABIC_ARAB_DIACRITIZER_H

#include <cstddef>
#include <vector>

#include "arabic/arab_voc_data.h"
#include "qd_language_names.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// One vocalised candidate of a name: its text and the (start, end) offsets,
// in units of the text, of the words that no dictionary vocalised (left as
// written or vocalised by the model), in word order.
struct ImprovedResult {
  qd_ustring text;
  std::vector<size_t> offsets;
};

class ArabDiacritizer {
 public:
  explicit ArabDiacritizer(ArabVocData& data) : data_(&data) {}

  // Appends vocalised candidates of the name, at most maxResults of them;
  // nothing when no word of it has a dictionary (or, with infer, a model)
  // vocalisation.
  void DiacritizeName(QD_LanguageID_enum language, const qd_ustring& name, unsigned entityType,
                      unsigned maxResults, std::vector<ImprovedResult>& results, bool infer);
  void GetDiacritizationFromDictionary(QD_LanguageID_enum language, const qd_ustring& word,
                                       unsigned entityType, unsigned maxResults,
                                       std::vector<qd_ustring>& forms);
  qd_ustring InferDiacritization(QD_LanguageID_enum language, const qd_ustring& word);
  void GetArDiacritization(const qd_ustring& word, unsigned entityType, unsigned maxResults,
                           std::vector<qd_ustring>& forms);

 private:
  ArabVocData* data_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
