// The base of the four Russian Cyrillic schemes: the word scheme with the
// tokens it could not romanise marked unknown, and a direct road for one
// token that gives what the public translation gives it without the
// result objects and rankings of the shared path.
#ifndef KYT_TRANSLIT_CYRILLIC_WORD_SCHEME_H
#define KYT_TRANSLIT_CYRILLIC_WORD_SCHEME_H

#include <vector>

#include "translit/word_scheme.h"

namespace qd {
namespace kyt {
namespace internal {

// The best result of a translation with capacity 1, as plain values.
struct RomanisedToken {
  qd_ustring text;
  double confidence = 0.0;
  // False when the result reports an unknown span.
  bool known = true;
};

class CyrillicWordScheme : public WordScheme {
 public:
  using WordScheme::WordScheme;

  // A token whose rewritten text still holds a letter of a script other
  // than Latin (copied unmapped) is marked unknown.
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;

  // What TranslateName(token, entityType, any origin, capacity 1) hands
  // out first, for a caller that romanises many single tokens. False, with
  // out untouched, when the token needs the shared path: it holds white
  // space or U+0000, or its preparation makes white space, U+0000 or an
  // Arabic kasra (an ezafe reading), or its output holds U+0000. It runs
  // the shared path's steps that the four schemes use (they keep the
  // transliterator's TranslateName and prepareTokenTexts);
  // kyt/tests/translit/cyrillic_token_road_test.cpp holds it to the public
  // translation.
  bool RomaniseToken(const qd_ustring& token, unsigned entityType, RomanisedToken& out) const;
};

// Whether a text holds a unit that is neither Latin nor common to all
// scripts nor a combining mark (the schemes' replacements hold none).
bool HoldsUnmappedLetter(const qd_ustring& text);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
