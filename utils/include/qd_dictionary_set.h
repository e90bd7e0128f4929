// One dictionary made of an ordered array of dictionaries: the analyzers
// search all of their lexicons through it.
#ifndef QD_DICTIONARY_SET_H
#define QD_DICTIONARY_SET_H

#include "qd_dictionary.h"

class QD_UTILS_EXPORT QD_DictionarySet : public QD_Dictionary {
 public:
  // The set owns the dictionaries in the array (it deletes them), not the
  // array itself, which must outlive the set.
  QD_DictionarySet(QD_Dictionary** dictionaries, unsigned count);
  ~QD_DictionarySet() override;
  QD_DictionarySet(const QD_DictionarySet&) = delete;
  QD_DictionarySet& operator=(const QD_DictionarySet&) = delete;

  // The first member that knows the whole input answers.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  // The longest match of all members; the earlier member wins a tie.
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  // The members' matches one after another, up to the caller's capacity.
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // Member index's metadata value for name; null when index is out of range.
  virtual const unsigned short* GetDictionaryMetadata(size_t index,
                                                      const unsigned short* name) const;

 private:
  QD_Dictionary** dictionaries_;
  unsigned count_;
};

#endif
