// An observation class of a transliteration model: a regular expression
// whose matches are marked (or replaced) with the class's own observation
// symbol before decoding.
#ifndef KYT_HMM_OBS_RX_H
#define KYT_HMM_OBS_RX_H

#include "qd_regex.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace hmm {

class ObsRX {
 public:
  // Compiles the expression in the advanced syntax; throws HMMException
  // with the compiler's error text when it does not compile.
  ObsRX(unsigned short symbol, const qd_ustring& expression);
  ~ObsRX();
  ObsRX(const ObsRX&) = delete;
  ObsRX& operator=(const ObsRX&) = delete;

  unsigned short symbol() const { return symbol_; }
  // True when the expression begins with "(": the match is replaced by the
  // symbol rather than preceded by it.
  bool replace() const { return replace_; }
  const regex_t& expression() const { return expression_; }

 private:
  unsigned short symbol_;
  regex_t expression_;
  bool replace_;
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
