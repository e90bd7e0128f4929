// qd_regexec on long texts (up to the fuzzer's input length, 4 KB) now that
// the search with back references has a work budget: every call ends with
// a match inside the text, REG_NOMATCH or REG_ESPACE, and the answer does
// not depend on the size of the state cache (REG_SMALL), REG_ESPACE
// included, as the work counted does not. The budget is cut to a 64th here:
// instrumented, a unit of work takes some fifty times as long, and a search
// that spends the whole budget must still end within the fuzzer's limit.
// The program is compiled with every tree node's automaton left for its
// first use, and its answer must equal that of the same program built all
// at once.
//
// Input: a byte of compile settings, the pattern's length in units (one
// byte), the pattern, then the text, all as 16-bit units.
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "qd_regex.h"
#include "qd_regexec.h"
#include "regex/executor.h"
#include "regex/lazy_nodes.h"

namespace {

constexpr size_t kSlots = 10;

int FlagsOf(uint8_t a) {
  static const int kSyntaxes[] = {REG_ARE, REG_ARE, REG_EXTENDED, 0};
  int flags = kSyntaxes[a & 3];
  if (a & 0x04) flags |= REG_ICASE;
  if (a & 0x08) flags |= REG_NLANCHOR;
  if (a & 0x10) flags |= REG_NLEXCLUDE;
  if (a & 0x20) flags |= REG_NOSUB;
  return flags;
}

int Exec(const regex_t& re, const std::vector<unsigned short>& text, int eflags,
         regmatch_t* match) {
  const unsigned short none = 0;
  return qd_regexec(&re, text.empty() ? &none : text.data(), text.size(), nullptr, kSlots, match,
                    eflags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const int flags = FlagsOf(in.Byte());
  const unsigned length = in.Byte();
  std::vector<unsigned short> pattern;
  for (unsigned i = 0; i < length && in.Remaining() >= 2; ++i) pattern.push_back(in.Unit());
  const std::vector<unsigned short> text = in.RestUnits();

  using qd::vxpcore::internal::LazyNodes;
  using qd::vxpcore::internal::lazynodes;
  regex_t re;
  std::memset(&re, 0, sizeof re);
  static const unsigned short kEmpty = 0;
  lazynodes(LazyNodes::Always);
  const int rc = qd_regcomp(&re, pattern.empty() ? &kEmpty : pattern.data(), pattern.size(), flags);
  lazynodes(LazyNodes::WhenItPays);
  if (rc != REG_OKAY) return 0;
  static const bool cut = (qd::kyt::internal::setbudgetshift(6), true);
  (void)cut;
  regmatch_t big[kSlots], small[kSlots];
  const int r = Exec(re, text, 0, big);
  const int s = Exec(re, text, REG_SMALL, small);
  for (int result : {r, s})
    QD_FUZZ_CHECK(result == REG_OKAY || result == REG_NOMATCH || result == REG_ESPACE);
  QD_FUZZ_CHECK(r == s);
  if (r == REG_OKAY && !(flags & REG_NOSUB)) {
    for (size_t i = 0; i < kSlots && i <= re.re_nsub; ++i) {
      QD_FUZZ_CHECK(big[i].rm_so == small[i].rm_so && big[i].rm_eo == small[i].rm_eo);
      if (big[i].rm_so == -1) continue;
      QD_FUZZ_CHECK(big[i].rm_so >= 0 && big[i].rm_so <= big[i].rm_eo);
      QD_FUZZ_CHECK(static_cast<size_t>(big[i].rm_eo) <= text.size());
    }
  }

  regex_t eager;
  std::memset(&eager, 0, sizeof eager);
  lazynodes(LazyNodes::Never);
  const int erc =
      qd_regcomp(&eager, pattern.empty() ? &kEmpty : pattern.data(), pattern.size(), flags);
  lazynodes(LazyNodes::WhenItPays);
  QD_FUZZ_CHECK(erc == REG_OKAY);
  regmatch_t once[kSlots];
  QD_FUZZ_CHECK(Exec(eager, text, 0, once) == r);
  if (r == REG_OKAY && !(flags & REG_NOSUB)) {
    for (size_t i = 0; i < kSlots && i <= re.re_nsub; ++i)
      QD_FUZZ_CHECK(once[i].rm_so == big[i].rm_so && once[i].rm_eo == big[i].rm_eo);
  }
  qd_regfree(&eager);
  qd_regfree(&re);
  return 0;
}
