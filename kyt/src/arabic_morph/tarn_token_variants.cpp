// The spelling variants of a token. Writers of Arabic differ on a few
// letters: hamza on yeh or alone after yeh, alef wasla or plain alef, waw
// with hamza or waw and hamza, alef maksura or yeh, teh marbuta or heh at
// the end. The first variant is the normalised token; the passes add the
// other spellings of those letters, so that the dictionaries find the
// word whichever spelling the writer chose.
#include "arabic_morph/tarn_morph_analyzer.h"

#include <algorithm>

namespace tarn {

namespace {

constexpr uint16_t kHamza = 0x0621;
constexpr uint16_t kYehHamza = 0x0626;
constexpr uint16_t kAlef = 0x0627;
constexpr uint16_t kTehMarbuta = 0x0629;
constexpr uint16_t kHeh = 0x0647;
constexpr uint16_t kWaw = 0x0648;
constexpr uint16_t kWawHamza = 0x0624;
constexpr uint16_t kAlefMaksura = 0x0649;
constexpr uint16_t kYeh = 0x064A;
constexpr uint16_t kAlefWasla = 0x0671;

bool EndsWith(const qd_ustring& s, uint16_t u) { return !s.empty() && s.back() == u; }

// The variants of one pass; a candidate is kept unless it equals a
// variant that was there when the pass began.
class Pass {
 public:
  Pass(std::vector<qd_ustring>& variants, unsigned max) : v_(variants), max_(max), n_(v_.size()) {}
  size_t Count() const { return n_; }
  const qd_ustring& operator[](size_t i) const { return v_[i]; }
  // False once the list is full: generation stops.
  bool Offer(qd_ustring candidate) {
    if (Full()) return false;
    if (std::find(v_.begin(), v_.begin() + static_cast<std::ptrdiff_t>(n_), candidate) ==
        v_.begin() + static_cast<std::ptrdiff_t>(n_))
      v_.push_back(std::move(candidate));
    return !Full();
  }
  bool Full() const { return v_.size() >= max_; }

 private:
  std::vector<qd_ustring>& v_;
  unsigned max_;
  size_t n_;
};

// Each pass gives false when generation must stop.
bool YehHamzaPass(Pass p) {
  const qd_ustring& first = p[0];
  const size_t n = first.size();
  if (n > 2 && first[n - 1] == kHamza && (first[n - 2] == kAlefMaksura || first[n - 2] == kYeh))
    return p.Offer(first.substr(0, n - 2) + kYehHamza);
  return true;
}

bool WaslaPass(Pass p) {
  for (size_t i = 0; i < p.Count(); ++i) {
    qd_ustring c = p[i];
    if (c.find(kAlefWasla) == qd_ustring::npos) continue;
    std::replace(c.begin(), c.end(), kAlefWasla, kAlef);
    if (!p.Offer(std::move(c))) return false;
  }
  return true;
}

bool WawHamzaPass(Pass p) {
  for (size_t i = 0; i < p.Count(); ++i) {
    const qd_ustring& v = p[i];
    qd_ustring c;
    bool changed = false;
    for (size_t k = 0; k < v.size(); ++k) {
      if (v[k] == kWaw && k + 1 < v.size() && v[k + 1] == kHamza) {
        c += kWawHamza;
        ++k;
        changed = true;
      } else {
        c += v[k];
      }
    }
    if (changed && !p.Offer(std::move(c))) return false;
  }
  return true;
}

bool AlefMaksuraPass(Pass p) {
  for (size_t i = 0; i < p.Count(); ++i) {
    qd_ustring c = p[i];
    if (c.find(kAlefMaksura) == qd_ustring::npos) continue;
    std::replace(c.begin(), c.end(), kAlefMaksura, kYeh);
    if (!p.Offer(std::move(c))) return false;
  }
  return true;
}

bool TehMarbutaPass(Pass p) {
  for (size_t i = 0; i < p.Count(); ++i) {
    if (p[i].empty()) break;
    if (!EndsWith(p[i], kHeh)) continue;
    qd_ustring c = p[i];
    c.back() = kTehMarbuta;
    if (!p.Offer(std::move(c))) return false;
  }
  return true;
}

// For a token that gained no variant: the one other spelling of its end.
bool EndingVariant(const qd_ustring& first, qd_ustring& out) {
  const size_t n = first.size();
  out = first;
  if (EndsWith(first, kTehMarbuta)) {
    out.back() = kHeh;
  } else if (n > 2 && first.back() == kYehHamza) {
    out.pop_back();
    out += kYeh;
    out += kHamza;
  } else if (n > 2 && first.back() == kYeh) {
    out.back() = kAlefMaksura;
  } else if (n > 2 && first.back() == kAlef) {
    out += kHamza;
  } else {
    return false;
  }
  return out != first;
}

} // namespace

void MorphAnalyzer::GenerateTokenVariants(const uint16_t* token, unsigned length,
                                          unsigned max_variants, std::vector<qd_ustring>& variants,
                                          bool no_variants) const {
  // Built apart and appended, so that a caller's list that is not empty
  // does not change which variant counts as the first.
  std::vector<qd_ustring> made(1);
  NormalizeToken(token, static_cast<int>(std::min<unsigned>(length, 0x7FFFFFFF)), made[0],
                 no_variants, false);
  if (!no_variants && made.size() < max_variants) {
    const bool full =
        !YehHamzaPass(Pass(made, max_variants)) || !WaslaPass(Pass(made, max_variants)) ||
        !WawHamzaPass(Pass(made, max_variants)) || !AlefMaksuraPass(Pass(made, max_variants)) ||
        !TehMarbutaPass(Pass(made, max_variants));
    qd_ustring other;
    if (!full && made.size() == 1 && max_variants >= 2 && EndingVariant(made[0], other))
      made.push_back(std::move(other));
  }
  for (qd_ustring& v : made) variants.push_back(std::move(v));
}

} // namespace tarn
