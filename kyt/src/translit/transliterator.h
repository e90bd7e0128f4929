// The base of the scheme transliterators: prepare the name, split it into
// white-space tokens, let the scheme rewrite the tokens, join them and make
// one result per output. Also the table engine `map` that every
// table-driven scheme uses.
#ifndef KYT_TRANSLIT_TRANSLITERATOR_H
#define KYT_TRANSLIT_TRANSLITERATOR_H

#include <cstddef>
#include <memory>
#include <vector>

#include "arabic/arab_diacritizer.h"
#include "framework/base_translator.h"
#include "framework/whole_name_work.h"
#include "qd_kyt_translator.h"
#include "translit/simple_xlit_singleton.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The unit the token steps exchange; known is false for the tokens the
// caller asked to have reported as unknown.
struct KYTToken {
  qd_ustring text;
  bool known = true;
};

class Transliterator : public BaseTranslator, public WholeNameWork {
 public:
  using BaseTranslator::TranslateName;
  static const unsigned short HYPHEN;       // U+002D
  static const unsigned ANY_SIZE_SUBSTRING; // ask mapFromTable for the longest key

  // Pushto, Persian, Dari and Western Farsi names written in Arabic script
  // and bound for another script are first rewritten by the registry's
  // translator from the vocalised form (scheme 199) to the target's scheme
  // in Arabic script, when one is registered and is a transliterator; its
  // options are 384. Without one there is no helper.
  Transliterator(const QD_Text_Domain& source, const QD_Text_Domain& target);
  ~Transliterator() override;

  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
  // A name without U+0000 goes to the language work above (or a
  // subclass's). In one with U+0000 each run between them is prepared and
  // transliterated through the tables on its own (the token steps read no
  // U+0000), and the outputs are joined with U+0000 between them.
  void TranslateWholeName(const qd_ustring& name, unsigned entityType, unsigned languageOfOrigin,
                          unsigned capacity,
                          std::vector<std::unique_ptr<TranslatorResult>>& results,
                          const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                          size_t offsetCount) const override;

  // Appends one output. spans holds (start, end) pairs of the tokens to
  // report as unknown, in token order; on return, the spans of their
  // rewritten text in the output.
  virtual void Transliterate(const qd_ustring& name, unsigned entityType,
                             std::vector<size_t>& spans, std::vector<qd_ustring>& outputs,
                             bool ezafe) const;
  virtual void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const;
  // Appends the output tokens; they are joined with nothing between them.
  virtual void process(const std::vector<KYTToken>& input, unsigned entityType,
                       std::vector<KYTToken>& output) const = 0;
  virtual void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const;
  // One lookup at position: on a hit appends the replacement, advances
  // position and returns true. length ANY_SIZE_SUBSTRING asks for the
  // longest key; any other length for exactly that many units.
  virtual bool mapFromTable(const qd_ustring& text, unsigned& position, qd_ustring& output,
                            const ustrMap* table, int length) const;
  virtual bool mapByHand(const qd_ustring& text, unsigned& position, qd_ustring& output) const;

  // The token rewritten through the tables: ENTIRE for the whole token,
  // else INITIAL once at the start, then at each position FINAL when the
  // rest of the token is its key, the main table, mapByHand or a copy.
  qd_ustring map(const qd_ustring& token, const ustrMap* initial, const ustrMap* main,
                 const ustrMap* final, const ustrMap* entire) const;

  // In place, the C library's tolower of every unit below 256.
  static void lowercase(qd_ustring& text);

  // With option bit 0x1 and an Arabic-script source, the diacritisation
  // service's vocalised candidates of the prepared text (at most capacity;
  // the n-gram model allowed by bit 0x80).
  void Improve(const qd_ustring& prepared, unsigned entityType, unsigned capacity,
               std::vector<ImprovedResult>& candidates) const;
  // Replaces each name by the helper's output for it; its spans are
  // rewritten to the output's.
  void applyHelperTranslator(std::vector<qd_ustring>& names, unsigned entityType, unsigned capacity,
                             std::vector<std::vector<size_t>>& spans) const;
  const Transliterator* helper() const { return helperTranslator.get(); }

 protected:
  // Rewrites the name's token texts before the token steps see them: by
  // default nothing; the Arabic-script base
  // (arabic/arabic_script_transliterator.h) drops Persian trailing marks.
  virtual void prepareTokenTexts(std::vector<qd_ustring>& texts) const;
  // Whether the prepared name asks for a second output made with the ezafe
  // flag of Transliterate: a token-final kasra, in any scheme.
  bool hasEzafe(const qd_ustring& prepared) const;

 private:
  std::unique_ptr<Transliterator> helperTranslator;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
