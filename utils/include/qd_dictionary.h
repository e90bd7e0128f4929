// The one lookup interface that every dictionary of the suite answers: is
// the whole input a word (exact), which is the longest word that starts the
// input (longest), and which words start the input (all matches).
#ifndef QD_DICTIONARY_H
#define QD_DICTIONARY_H

#include "qd_utils_export.h"

#include <cstddef>
#include <cstdint>

class QD_LookupOptions;

class QD_UTILS_EXPORT QD_Dictionary {
 public:
  // One lookup result, owned by the caller. Engines that work on raw
  // records (the compact binary dictionary) write the first two fields
  // directly, so their order and widths are fixed.
  struct WordInfo {
    // Tells how the data behind `value` is laid out; each dictionary kind
    // picks its own codes.
    typedef uint32_t Format;

    uint32_t length;     // input units covered, skipped units included
    uint32_t entryIndex; // the engine's entry number, 0xFFFFFFFF when none
    const void* value;   // the matched entry's data
    Format format;
    uint64_t userWord; // for the filling dictionary's own use
    uint8_t flag1;
    uint8_t flag2;
    uint16_t setIndex; // answering member of a QD_DictionarySet, 0xFFFF when none
  };

  typedef int FindType;
  enum { FIND_EXACT = 0, FIND_LONGEST = 1, FIND_ALL_MATCHES = 2 };

  // Copies length, value, format, user word and the flag bytes; the entry
  // and set indexes belong to the lookup that produced the record.
  static void Copy(WordInfo source, WordInfo& target);

  virtual ~QD_Dictionary();

  virtual bool FindExact(const unsigned short* text, unsigned length, void* userData,
                         WordInfo* info, unsigned& count,
                         const QD_LookupOptions* options) const = 0;
  virtual bool FindLongest(const unsigned short* text, unsigned length, void* userData,
                           WordInfo* info, unsigned& count,
                           const QD_LookupOptions* options) const = 0;
  // count: capacity of info on entry, records written on return.
  virtual bool FindAllMatches(const unsigned short* text, unsigned length, void* userData,
                              WordInfo* info, unsigned& count,
                              const QD_LookupOptions* options) const = 0;

  // Dispatches on the type; an unknown type finds nothing and writes nothing.
  virtual bool Find(FindType type, const unsigned short* text, unsigned length, void* userData,
                    WordInfo* info, unsigned& count, const QD_LookupOptions* options) const;

  // out must hold 120 bytes.
  virtual void GetCopyright(char* out) const;
  // out must hold 4 bytes.
  virtual void GetType(char* out) const;
  virtual size_t GetMetadataCount() const;
  virtual void GetMetadata(size_t index, const unsigned short*& name,
                           const unsigned short*& value) const;
  virtual const unsigned short* GetMetadata(const unsigned short* name) const;
};

// The filter passed to lookups: UTF-16 units the engines skip while matching.
class QD_UTILS_EXPORT QD_LookupOptions {
 public:
  enum { kFilterBytes = 65536 / 8 };

  QD_LookupOptions() = default;
  ~QD_LookupOptions();
  QD_LookupOptions(const QD_LookupOptions&) = delete;
  QD_LookupOptions& operator=(const QD_LookupOptions&) = delete;

  void AddFilterChars(const unsigned short* units, unsigned n);
  void RemoveFilterChars(const unsigned short* units, unsigned n);
  // One bit per unit: unit u is bit (u & 7) of byte (u >> 3); null when no
  // unit is filtered.
  const unsigned char* GetInputFilter() const { return filter_; }
  void ClearInputFilter();
  bool Exists(uint16_t unit) const;

 private:
  unsigned char* filter_ = nullptr;
};

#endif
