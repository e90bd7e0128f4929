// The Arabic-script matcher: scores a query name against a reference name
// written in Arabic script, for Arabic, Pushto, Persian, Urdu, Dari or
// Western Farsi. An Arabic-script query is aligned component by component
// with the reference by the orthography-tolerant search. A Latin query is
// scored by two strategies mixed by the strategy weights: the Latin
// spellings that the reference's components can have (their variant
// generators) and, for Arabic only, the sound of each word (phonic
// signatures, after the query's components were cut the way Arabic names
// are built). Directional scores are means over the components weighted by
// each component's shadow type. The only matcher whose criteria can be
// changed.
//
// A match manager creates one per Arabic-script domain with
// `new ArabicNameMatcher(language)` (language 2 for the unknown language).
#ifndef QD_WSM_NAMES_MATCHERS_ARABIC_NAME_MATCHER_H
#define QD_WSM_NAMES_MATCHERS_ARABIC_NAME_MATCHER_H

#include "names/matchers/name_matcher_impl.h"
#include "qd_ustring.h"

#include <memory>
#include <vector>

namespace QDNM {

class ArabicVariantGeneratorBase;

class ArabicNameMatcher : public NameMatcherImpl {
 public:
  // Applied to both scores of every Latin-against-Arabic comparison.
  static const double crossScriptDiscount;

  explicit ArabicNameMatcher(QD_LanguageID_enum language);
  ~ArabicNameMatcher() override = default;

  // Component weights 1, 3.3, 3.2, 2.5; strategy weights 0.6 (spellings)
  // and 0.4 (sound). The entity type is not used.
  void GetDefaultMatchCriteria(MatchCriteria& out, unsigned entityType) override;
  void GetMatchCriteria(MatchCriteria& out) override;
  // Holds for every later match; must not overlap matches.
  void SetMatchCriteria(const MatchCriteria& in) override;

  using NameMatcherImpl::Match;
  // Both scores lie in 0..1 (never NaN); 0 and 0 for a query whose script
  // or language does not fit.
  void Match(const Name& query, const Name& reference, double& queryScore,
             double& referenceScore) override;

  QD_LanguageID_enum language() const { return language_; }

  // The Latin query's components cut the way Arabic names are built:
  // articles glued to the next word, "`abd" and "allah" split out of
  // abdullah, leading modifiers (bin, abu, umm, abd-, and their katakana
  // forms) split off. Copies and new components, owned by the caller.
  std::vector<std::unique_ptr<NameComponent>> NormalizeLatinComponents(
      const NameComponent* const* components, unsigned count) const;
  // Where the rest of a word starts behind a leading modifier (0 for none);
  // modifierLength receives the modifier's length. Reads only within length.
  unsigned lookingAtAgglomeration(const unsigned short* text, unsigned length,
                                  unsigned& modifierLength) const;

 private:
  void arab_Match(const Name& query, const Name& reference, double& queryScore,
                  double& referenceScore) const;
  void latn_Match(const Name& query, const Name& reference, double& queryScore,
                  double& referenceScore) const;
  void variants_Match(const Name& query, const Name& reference, double& queryScore,
                      double& referenceScore) const;
  void phonic_signature_Match(const Name& query, const Name& reference, double& queryScore,
                              double& referenceScore) const;
  // The weight of a component by its shadow type; negative when the
  // component is left out of the mean.
  double ComponentWeight(const NameComponent& component) const;
  // sum(weight x score) / sum(weight) over the components; 0 when no
  // component counts.
  double WeightedMean(const NameComponent* const* components,
                      const std::vector<double>& scores) const;

  QD_LanguageID_enum language_;
  MatchCriteria criteria_;
};

// The score of an Arabic-script pattern found in an Arabic-script text (the
// pattern no longer than the text): the share of the text it covers, with
// the text's article credited when the pattern matched behind it.
double arab_arab_match(const qd_ustring& pattern, const qd_ustring& text);

// The longest prefix of text (length units) that is one of the generator's
// spellings ending at a word boundary, in UTF-16 units (0 for none or a
// null generator); spaces receives the spaces inside it.
unsigned OrthoMatch(ArabicVariantGeneratorBase* generator, const unsigned short* text,
                    unsigned length, unsigned& spaces);

// The score of a Latin word sought by sound in an Arabic word: the fuzzy
// search's score x 0.25 when the match ends the Arabic word, else 0.
double fuzzy_match(const qd_ustring& latin, const qd_ustring& arabic);

// True for "abd" + a vowel + l, r, s or z (5 letters), or that with the
// last letter doubled (6).
bool abdulp(const unsigned short* text, unsigned length);
// a, e, i, o, u in either case.
bool vowelp(unsigned short unit);
// The length of a leading article (3, 2 or 0) of a zero-terminated word.
int FindAl(const unsigned short* word);

} // namespace QDNM

#endif
