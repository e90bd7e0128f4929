// The dictionaries of one Arabic analyzer: prefixes, stems and suffixes, and
// the four extra-information dictionaries. The bundle only groups them; it
// owns nothing unless asked to delete them all.
#ifndef KYT_ARABIC_MORPH_ARAB_DICT_BUNDLE_H
#define KYT_ARABIC_MORPH_ARAB_DICT_BUNDLE_H

namespace arab_dictionary {

class Dictionary;
class ExtinfoDict;

class DictBundle {
 public:
  enum ExtDictType { VOCALIZATIONS = 0, GLOSSES = 1, LEMMAS = 2, ROOTS = 3 };
  static constexpr int kExtDictCount = 4;

  DictBundle() = default;
  DictBundle(const Dictionary* prefixes, const Dictionary* stems, const Dictionary* suffixes);
  ~DictBundle() = default;

  // Attaches dict as the extra-information dictionary of `type` whatever
  // the result: 1 when its table stamps 0, 1 and 2 equal the stamps of the
  // prefixes, stems and suffixes (0 for one without cookies), else -157.
  // A type outside 0 to 3 attaches nothing and gives -51.
  int SetExtDict(ExtinfoDict* dict, ExtDictType type);
  // Deletes the seven dictionaries of a bundle whose dictionaries were all
  // made with new, and forgets them.
  void DeleteAllDictionaries();

  const Dictionary* GetDictionary(int index) const {
    return index == 0 ? prefixes : index == 1 ? stems : index == 2 ? suffixes : nullptr;
  }
  const ExtinfoDict* GetExtDict(ExtDictType type) const {
    // Compared as a number: a caller may pass a value outside the enum.
    const int i = static_cast<int>(type);
    return i >= 0 && i < kExtDictCount ? ext_dicts[i] : nullptr;
  }

  const Dictionary* prefixes = nullptr;
  const Dictionary* stems = nullptr;
  const Dictionary* suffixes = nullptr;
  ExtinfoDict* ext_dicts[kExtDictCount] = {};
};

} // namespace arab_dictionary

#endif
