// The known Latin romanisations of every Hangul jamo and syllable, which the
// Korean name matcher tests as prefixes of a Latin name.
//
// A process-wide KoreanVariantGeneratorFactory holds one
// KoreanVariantGenerator per initial consonant (U+1100..U+1112), vowel
// (U+1161..U+1175), final-consonant slot (U+11A7..U+11C2, U+11A7 standing
// for no final) and precomposed syllable (U+AC00..U+D7A3). Jamo generators
// hold the renderings of the romanisation systems (korean_romanisation_tables.h)
// with a de-diacritised copy beside each accented one; syllable generators
// hold only the popular romanisation of a common surname, when there is one.
#ifndef QD_WSM_NAMES_VARIANTS_KOREAN_KOREAN_VARIANT_GENERATOR_H
#define QD_WSM_NAMES_VARIANTS_KOREAN_KOREAN_VARIANT_GENERATOR_H

#include "qd_hangul.h"
#include "qd_ustring.h"

#include <memory>
#include <vector>

namespace QDNM {

class KoreanVariantGenerator {
 public:
  KoreanVariantGenerator(std::vector<qd_ustring> variants, int code);

  // Virtual operations in the order of the variant generators' interface.
  // Generate and Next belong to the enumeration protocol of the other
  // generators; these have nothing to prepare or step through.
  virtual void Generate(const unsigned short* text, unsigned length);
  virtual bool Next();
  virtual ~KoreanVariantGenerator();

  // The length of the longest variant that equals the first units of the
  // text (case-sensitive), 0 when none; reads at most `length` units. The
  // flag is not used.
  virtual unsigned Match(const unsigned short* text, unsigned length, bool flag) const;

  const std::vector<qd_ustring>& variants() const { return variants_; }
  int code() const { return code_; }

  // Appended once the tables are read (the surnames' popular spellings).
  void AddVariant(qd_ustring variant) { variants_.push_back(std::move(variant)); }

 private:
  std::vector<qd_ustring> variants_; // in the order added, duplicates kept
  int code_;                         // the unit it stands for, for information
};

class KoreanVariantGeneratorFactory {
 public:
  // Romanisation system slots; kSlots flags make the mask of Initialize.
  static constexpr int kSlots = 9;
  // 19 initials, 21 vowels, 28 finals (U+11A7 among them), 11172 syllables.
  static constexpr int kGenerators = qd::hangul::kLeadingCount + qd::hangul::kVowelCount +
                                     qd::hangul::kTrailingCount + qd::hangul::kSyllableCount;

  // The factory, built on the first call (one build, whichever threads
  // call first); it lives until the process ends.
  static KoreanVariantGeneratorFactory* getInstance();

  // The generator of a jamo or syllable, or null for any other code point.
  // Owned by the factory.
  KoreanVariantGenerator* getKVG(unsigned code) const;

  // Fills the table from the systems whose mask flag is set; clears the
  // flags of the systems that have no syllable table.
  void Initialize(bool mask[kSlots]);

  // Appends the NUL-terminated text, then its de-diacritised copy
  // (StripAnyDiacritics) when that differs.
  static void add_strings_from_chars(std::vector<qd_ustring>& list, const unsigned short* text);

  KoreanVariantGeneratorFactory(const KoreanVariantGeneratorFactory&) = delete;
  KoreanVariantGeneratorFactory& operator=(const KoreanVariantGeneratorFactory&) = delete;
  ~KoreanVariantGeneratorFactory();

 private:
  KoreanVariantGeneratorFactory();

  std::unique_ptr<KoreanVariantGenerator> generators_[kGenerators];
};

} // namespace QDNM

#endif
