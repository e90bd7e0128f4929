// Character vectors: one allocation holds the header and both arrays, so a
// vector is made and released in one step. The compiler keeps one vector and
// reuses it for every class, range and case expansion; it is replaced only
// when a request needs more room than it has.
#include "regex/charvec.h"

#include <cstdlib>

namespace qd::vxpcore::internal {

RegCharVec* newcvec(int nchrs, int nranges) {
  if (nchrs < 0 || nranges < 0) return nullptr;
  size_t bytes =
      sizeof(RegCharVec) + sizeof(unsigned short) * (size_t(nchrs) + 2 * size_t(nranges));
  auto* cv = static_cast<RegCharVec*>(std::malloc(bytes));
  if (cv == nullptr) return nullptr;
  auto* units = reinterpret_cast<unsigned short*>(cv + 1);
  cv->nchrs = 0;
  cv->chrspace = nchrs;
  cv->chrs = units;
  cv->nranges = 0;
  cv->rangespace = nranges;
  cv->ranges = units + nchrs;
  return cv;
}

void freecvec(RegCharVec* cv) { std::free(cv); }

void clearcvec(RegCharVec* cv) {
  cv->nchrs = 0;
  cv->nranges = 0;
}

RegCharVec* getcvec(RegCompiler* v, int nchrs, int nranges) {
  if (v->cv != nullptr && v->cv->chrspace >= nchrs && v->cv->rangespace >= nranges) {
    clearcvec(v->cv);
    return v->cv;
  }
  freecvec(v->cv);
  v->cv = newcvec(nchrs, nranges);
  if (v->cv == nullptr) seterr(v, REG_ESPACE);
  return v->cv;
}

void addchr(RegCompiler* v, RegCharVec* cv, unsigned short c) {
  if (cv->nchrs >= cv->chrspace) {
    seterr(v, REG_ASSERT);
    return;
  }
  cv->chrs[cv->nchrs++] = c;
}

void addrange(RegCompiler* v, RegCharVec* cv, unsigned short first, unsigned short last) {
  if (cv->nranges >= cv->rangespace || first > last) {
    seterr(v, REG_ASSERT);
    return;
  }
  cv->ranges[2 * cv->nranges] = first;
  cv->ranges[2 * cv->nranges + 1] = last;
  cv->nranges++;
}

} // namespace qd::vxpcore::internal
