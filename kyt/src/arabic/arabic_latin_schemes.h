// Arabic-to-Latin scheme classes for Arabic, Persian, Pashto and Urdu on the
// transliterator framework. Before the scheme's letters the definite article
// becomes a token of its own (deity forms excepted) and, in most classes, a
// sun letter takes the article's lam and a shadda becomes a doubled letter;
// after them each token gets a capital initial, sparing an assimilated
// article such as "an" or "ad". No factory registers these classes yet;
// they are built directly.
#ifndef KYT_ARABIC_ARABIC_LATIN_SCHEMES_H
#define KYT_ARABIC_ARABIC_LATIN_SCHEMES_H

#include <string>
#include <vector>

#include "arabic/arabic_script_transliterator.h"
#include "translit/simple_xlit_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

class Transliterator_Arab_to_Latn : public ArabicScriptTransliterator {
 public:
  using ArabicScriptTransliterator::ArabicScriptTransliterator;

  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;

  static bool SunArabP(unsigned short unit);
  static bool SunLatnP(unsigned short unit);
  // The length of the article prefix that begins the text, or npos.
  static size_t findDefiniteArticlePrefixInArab(const qd_ustring& text);
  static bool isDeity(const qd_ustring& text);
  static void assimilateSunLetter(std::vector<KYTToken>& tokens);
  static void unglomDefiniteArticle(std::vector<KYTToken>& tokens);
  // Each shadda written as its letter twice (with `separator` between when
  // it is not 0) when the scheme writes that letter as one Latin unit.
  qd_ustring shaddaToGeminates(const qd_ustring& text, unsigned short separator) const;
  void assimilateAndGeminate(std::vector<KYTToken>& tokens, unsigned entityType) const;
};

// The classes whose preparation also assimilates and doubles.
class Transliterator_Arab_to_Latn_assimilating : public Transliterator_Arab_to_Latn {
 public:
  using Transliterator_Arab_to_Latn::Transliterator_Arab_to_Latn;
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
};

class Transliterator_Arab_to_Latn_fa : public Transliterator_Arab_to_Latn {
 public:
  using Transliterator_Arab_to_Latn::Transliterator_Arab_to_Latn;

  // Persian joining of vocalised tokens: a deity form joins the token
  // before it, an article joins its neighbours, affixes listed in the
  // language's extra-information dictionary join the token they lean on,
  // and each token's shaddas become doubled letters with a sukun between.
  // Returns whether the last affix step joined anything.
  bool joinAffixesAllahDefiniteArticle(std::vector<KYTToken>& tokens, unsigned entityType) const;
  // Each step works on the token at position and leaves position on the
  // token that holds it afterwards.
  void joinAllah(std::vector<KYTToken>& tokens, size_t& position) const;
  void joinDefiniteArticle(std::vector<KYTToken>& tokens, size_t& position) const;
  bool joinAffixes(std::vector<KYTToken>& tokens, size_t& position) const;
};

class Transliterator_Arab_to_Latn_fa_melts : public Transliterator_Arab_to_Latn_fa {
 public:
  using Transliterator_Arab_to_Latn_fa::Transliterator_Arab_to_Latn_fa;
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
};

class Transliterator_Arab_to_Latn_ps : public Transliterator_Arab_to_Latn_assimilating {
 public:
  using Transliterator_Arab_to_Latn_assimilating::Transliterator_Arab_to_Latn_assimilating;
};

class Transliterator_Arab_to_Latn_ur : public Transliterator_Arab_to_Latn_assimilating {
 public:
  using Transliterator_Arab_to_Latn_assimilating::Transliterator_Arab_to_Latn_assimilating;
};

class Transliterator_Arab_to_Latn_xx : public Transliterator_Arab_to_Latn_assimilating {
 public:
  using Transliterator_Arab_to_Latn_assimilating::Transliterator_Arab_to_Latn_assimilating;
};

class Transliterator_Arab_to_Latn_xx_melts : public Transliterator_Arab_to_Latn_xx {
 public:
  using Transliterator_Arab_to_Latn_xx::Transliterator_Arab_to_Latn_xx;
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
};

extern const SimpleXLitMappingTable x_ARAB_to_LATN_FA_MELTS[];
extern const SimpleXLitMappingTable x_ARAB_to_LATN_XX_MELTS[];

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
