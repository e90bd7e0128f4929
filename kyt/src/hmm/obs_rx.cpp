/*
 * Ties a compiled expression to its object's lifetime: the constructor compiles it and turns a
 * compile error into an HMMException, and the destructor frees it.
 */
#include "hmm/obs_rx.h"

#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace hmm {

namespace {
constexpr int kAdvancedSyntax = REG_ARE;
} // namespace

// The emptiness test guards the read of unit 0.
ObsRX::ObsRX(unsigned short symbol, const qd_ustring& expression)
    : symbol_(symbol), expression_(), replace_(!expression.empty() && expression[0] == '(') {
  const int code = qd_regcomp(&expression_, expression.data(), expression.size(), kAdvancedSyntax);
  if (code != 0) {
    char text[100];
    qd_regerror(code, &expression_, text, sizeof text);
    throw HMMException(text);
  }
}

ObsRX::~ObsRX() { qd_regfree(&expression_); }

} // namespace hmm
} // namespace kyt
} // namespace qd
