// Loads gazetteers (name lists of one entity type) into a multi-pattern
// dictionary: the type is registered in the named-entity type network and
// every name becomes a pattern under the type's identifier. The builder keeps
// the type texts it hands to the dictionary, which does not copy them, so it
// must outlive every search of a dictionary it filled.
#ifndef QD_GAZ_DICTIONARY_BUILDER_H
#define QD_GAZ_DICTIONARY_BUILDER_H

#include <memory>
#include <vector>

#include "qd_ac_dictionary.h"
#include "qd_vxpcore_export.h"

class QD_VXPCORE_EXPORT QD_GAZ_Dictionary_Builder {
 public:
  QD_GAZ_Dictionary_Builder();
  virtual ~QD_GAZ_Dictionary_Builder();
  QD_GAZ_Dictionary_Builder(const QD_GAZ_Dictionary_Builder&) = delete;
  QD_GAZ_Dictionary_Builder& operator=(const QD_GAZ_Dictionary_Builder&) = delete;

  // A source text: the first data line is the type, every further line one
  // name, each added with `value`. 1, or -100 on any failure.
  virtual int InitializeFromSource(QD_AC_Dictionary* dictionary, const char* path, unsigned value,
                                   bool typeOnly);
  // A name-list XML document. 1, -102 when the file cannot be opened, -52
  // when it cannot be parsed or its type is NONE.
  virtual int InitializeFromXMLSource(QD_AC_Dictionary* dictionary, const char* path,
                                      unsigned value, bool typeOnly);
  // Saved dictionaries cannot be loaded: always -100.
  virtual int InitializeFromDictionary(QD_AC_Dictionary* dictionary, const char* path,
                                       bool typeOnly);

 private:
  // Keeps a zero-terminated copy of `length` units and returns it.
  unsigned short* KeepTypeText(const unsigned short* units, size_t length);

  std::vector<std::unique_ptr<unsigned short[]>> type_texts_;
};

#endif
