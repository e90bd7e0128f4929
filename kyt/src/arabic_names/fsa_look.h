// Lookup of Latin spellings in the interpretation-grammar dictionary: a
// compact binary dictionary from spellings to lists of Arabic forms that may
// carry, under the key "%grammar", a grammar whose readings of a spelling
// are looked up as well, each hit weighted by its reading.
//
// An ordinary value is a list of texts with counts and lengths stored as
// their value plus 48: N+48, then N times L+48 followed by L units.
#ifndef KYT_ARABIC_NAMES_FSA_LOOK_H
#define KYT_ARABIC_NAMES_FSA_LOOK_H

#include <cstddef>
#include <memory>
#include <vector>

#include "qd_ustring.h"

class QD_Rook7Dictionary;
class QD_VY_Vole_Grammar;

struct FSALook_Result {
  qd_ustring text;
  double weight = 1.0; // 1.0 for a direct hit, else the reading's weight
};

class Q3_FSALook {
 public:
  // The key of the grammar entry.
  static const qd_ustring GRAMMAR_KEY;

  // A new dictionary over the file, or null with the reason in error
  // (cut to error_size - 1 bytes and terminated). The last argument is
  // not read.
  static Q3_FSALook* Create(const char* path, char* error, size_t error_size, const char* unused);

  // Fills `results` afresh.
  virtual int Lookup(const qd_ustring& key);
  // Appends the hits of key to hits; returns the list's size afterwards.
  virtual int Lookup(const qd_ustring& key, std::vector<FSALook_Result>& hits) const = 0;
  virtual ~Q3_FSALook();
  // Appends the texts of key's own entry; the list's size afterwards, 0
  // when the key has no entry.
  virtual int LookupCore(const qd_ustring& key, std::vector<qd_ustring>& texts) const = 0;
  virtual int R7WordCount() const = 0;
  // The whole stored value of an entry; unchanged for the grammar's entry
  // and for numbers outside the dictionary.
  virtual void R7GetWholeRHSN(int entry, qd_ustring& value) const = 0;
  // The decoded texts of an entry; empty for the grammar's entry and for
  // numbers outside the dictionary.
  virtual void R7GetRHSCompN(int entry, std::vector<qd_ustring>& texts) const = 0;
  // The grammar's readings of key (at most 100000), nothing looked up;
  // empty without a grammar.
  virtual void ExtDumpDigVariants(const qd_ustring& key,
                                  std::vector<FSALook_Result>& hits) const = 0;

  std::vector<FSALook_Result> results;
};

class R7LImp : public Q3_FSALook {
 public:
  // Readings expanded per key at most.
  static constexpr int kMaxParses = 100000;

  R7LImp(QD_Rook7Dictionary* dictionary);
  ~R7LImp() override;
  R7LImp(const R7LImp&) = delete;
  R7LImp& operator=(const R7LImp&) = delete;

  using Q3_FSALook::Lookup;
  int Lookup(const qd_ustring& key, std::vector<FSALook_Result>& hits) const override;
  int LookupCore(const qd_ustring& key, std::vector<qd_ustring>& texts) const override;
  int R7WordCount() const override;
  void R7GetWholeRHSN(int entry, qd_ustring& value) const override;
  void R7GetRHSCompN(int entry, std::vector<qd_ustring>& texts) const override;
  void ExtDumpDigVariants(const qd_ustring& key, std::vector<FSALook_Result>& hits) const override;

  // Whole-key search: true with the entry's value and number.
  bool LookupR7(const qd_ustring& key, const unsigned short*& value, int& entry) const;
  // Appends the texts of an ordinary value; texts that would run past the
  // dictionary image are dropped. Returns the list's size afterwards.
  int GetEncodedRHS(const unsigned short* value, std::vector<qd_ustring>& texts) const;
  // The value of an entry number; null outside the dictionary.
  const unsigned short* RedeemIndex(int entry) const;
  // Appends the hits that the grammar's readings of key reach.
  void GenerateDigVariants(const qd_ustring& key, std::vector<FSALook_Result>& hits) const;

  // Reads the grammar entry if there is one; false when it cannot be read.
  bool LoadGrammar();

  QD_Rook7Dictionary* dictionary;
  QD_VY_Vole_Grammar* grammar = nullptr;
  int grammarIndex = -1;

 private:
  // The units of a value up to its first zero unit or the image's end.
  qd_ustring ZeroTerminated(const unsigned short* value) const;
  // How many whole units lie between a value pointer and the image's end.
  size_t UnitsLeft(const unsigned short* value) const;
  void Parses(const qd_ustring& key, std::vector<struct QD_VY_Volege>& parses) const;
};

#endif
