// The base of the Arabic analyzer: given the dictionaries of an analyzer and
// its compatibility table (owned by whoever opened them), it finds every
// way of reading a token as prefix + stem + suffix that the dictionaries and
// the table allow, and turns an analysis's cookies into its vocalised form,
// lemma and root. The concrete analyzer supplies the token pipeline and the
// codes of the generic roles.
#ifndef KYT_ARABIC_MORPH_ARAB_MORPH_ANALYZER_H
#define KYT_ARABIC_MORPH_ARAB_MORPH_ANALYZER_H

#include <cstdint>
#include <string>
#include <vector>

#include "arabic_morph/arab_dict_bundle.h"
#include "arabic_morph/arab_records.h"
#include "qd_ustring.h"

namespace arab_dictionary {
class CompatTable;
}

namespace arab {

class MorphAnalyzer {
 public:
  // The roles whose codes a concrete analyzer supplies.
  enum ARAB_GenericID {
    ARAB_SENTENCE_PUNCTUATION = 1,
    ARAB_NUMBER = 2,
    ARAB_COMMON_NOUN = 3,
    ARAB_PUNCTUATION = 4,
    ARAB_OTHER_SCRIPT = 5,
    ARAB_PROPER_NOUN = 6,
    ARAB_EMPTY_PREFIX = 7,
    ARAB_EMPTY_SUFFIX = 8,
    ARAB_NOT_FOUND = 9,
    ARAB_LETTER_CLASSES = 10,
  };
  // flags: the concrete analyzer leaves pruning to its caller.
  static constexpr unsigned char kNoPruning = 0x1;
  // flags: a stem reading that repeats the one before it is kept.
  static constexpr unsigned char kKeepRepeatedStems = 0x2;
  // Records of the split search's work area (prefixes and stems together).
  enum { kWorkRecords = 32 };
  // The proper-noun pseudo-stems, of 2 to 15 units.
  enum { kPropNounEntries = 14 };

  MorphAnalyzer(const arab_dictionary::DictBundle* bundle,
                const arab_dictionary::CompatTable* table, unsigned char flags = 0);
  virtual ~MorphAnalyzer();

  virtual void GenerateTokenVariants(const uint16_t* token, unsigned length, unsigned max_variants,
                                     std::vector<qd_ustring>& variants, bool no_variants) const = 0;
  virtual void handle_arab_token(const uint16_t* token, std::vector<analysis_result>& results,
                                 std::vector<qd_ustring>& variants, unsigned classes,
                                 bool no_variants) const = 0;
  virtual uint16_t GetSpecificPOS(ARAB_GenericID id) const = 0;
  virtual uint16_t GetSpecificCAT(ARAB_GenericID id) const = 0;
  virtual unsigned GetSpecificLangChar(ARAB_GenericID id) const = 0;

  // Routes a token by its character classes: digits to the numeric
  // analysis, Arabic letters to the concrete analyzer's token pipeline
  // (whose variants replace `variants` when `want_variants` is set), only
  // punctuation to the punctuation analysis, anything else to the
  // other-script analysis. Reads the token up to its first 0 unit.
  void VaryAndAnalyzeToken(const qd_ustring& token, std::vector<analysis_result>& results,
                           bool want_variants, std::vector<qd_ustring>& variants,
                           bool option) const;
  // The analyses of tokens that are not Arabic words; each appends one.
  void normalize_numeric_token(const uint16_t* token, std::vector<analysis_result>& results) const;
  void normalize_punctuation(const uint16_t* token, std::vector<analysis_result>& results) const;
  void normalize_non_arabic_token(const uint16_t* token,
                                  std::vector<analysis_result>& results) const;
  // Appends the number written in the text with ASCII digits and '.';
  // appends nothing when the text holds nothing numeric.
  void normalize_numeric_value(const uint16_t* text, int length, qd_ustring& out) const;
  // The union of the class bits of the units before the first 0.
  static unsigned classify_token(const uint16_t* token);
  // Appends the text in the spelling the dictionaries use: vowel marks but
  // fathatan and joiner controls dropped, hamza composed onto its carrier.
  // `option` is not used.
  void NormalizeToken(const uint16_t* text, int length, qd_ustring& out, bool option) const;

  // The split search: appends every prefix + stem + suffix analysis.
  void AnalyzeToken(const qd_ustring& token, std::vector<analysis_result>& results) const;
  // Appends the analyses that the table allows among the three entries.
  void check_compatibility(const arab_dictionary::DictionaryEntry& prefix,
                           const arab_dictionary::DictionaryEntry& stem,
                           const arab_dictionary::DictionaryEntry& suffix,
                           std::vector<analysis_result>& results) const;
  // Exact lookup in dictionary index (0 prefixes, 1 stems, 2 suffixes); a
  // length of 0 looks up the empty affix. Cookies get the table index.
  bool lookup_affix(int index, const uint16_t* text, int length,
                    arab_dictionary::DictionaryEntry& entry) const;
  std::vector<arab_dictionary::category_info> LookupItem(arab_word_item item, const uint16_t* text,
                                                         unsigned long length);
  // An unknown word as a dictionary prefix + proper-noun pseudo-stem +
  // dictionary suffix.
  void handle_unknowns(const qd_ustring& token, std::vector<analysis_result>& results) const;

  // The joined vocalised forms of prefix, stem and suffix: 1, or -2 when
  // they do not fit in `capacity` units with the NUL.
  int ReturnTotalVocalization(const analysis_result& analysis, uint16_t* buffer,
                              int capacity) const;
  int ReturnTotalVocalization(analysis_result analysis, qd_ustring& out) const;
  // Append the stem's lemma or root, when there is one; return 1.
  int ReturnLemma(const analysis_result& analysis, qd_ustring& out) const;
  int ReturnRoot(const analysis_result& analysis, qd_ustring& out) const;

  // The readings of the entry with this value identifier.
  void ExtRedeemDictUniqueIndex(arab_word_item item, int unique_index, int length,
                                std::vector<arab_dictionary::category_info>& out) const;
  // Slot i of `out` is the value identifier of the i-th record of the
  // empty affix and the matches of the text, -1 for none; false when the
  // work area has no room.
  bool ExtMatchUniqueIndices(arab_word_item item, const uint16_t* text, unsigned long length,
                             std::vector<int>& out) const;

  // Fills the proper-noun pseudo-stems with this category and part of
  // speech. A call with the values they already hold writes nothing, so
  // the analyzers, which always pass the same values when they open, never
  // rewrite entries that other threads are reading.
  static void DoOneTimeInitialization(uint16_t category, uint16_t pos);
  // Opens the three main dictionaries, the compatibility table and the
  // vocalisations of a dictionary directory; on success hands over
  // a bundle and a table that the caller frees (DeleteAllDictionaries,
  // then delete both); on failure logs "ARAB: ..." on channel 1, frees
  // what it made, leaves the references alone and returns the code.
  static int GetDictionaries(const std::string& directory, arab_dictionary::DictBundle*& bundle,
                             arab_dictionary::CompatTable*& table);

  static arab_dictionary::DictionaryEntry m_PropNounEntry[kPropNounEntries];

  unsigned char flags;

 protected:
  const arab_dictionary::DictBundle* bundle_;
  const arab_dictionary::CompatTable* table_;

 private:
  const arab_dictionary::Dictionary* DictionaryOf(int index) const;
  // The string of a cookie in an extra-information dictionary, appended.
  int AppendRedeemed(arab_dictionary::DictBundle::ExtDictType type, uint32_t cookie,
                     qd_ustring& out) const;
};

} // namespace arab

#endif
