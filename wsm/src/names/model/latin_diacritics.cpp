// The de-diacritisation table: one replacement character per code unit of
// each range. Units such as Æ, Ø, ß or Ł, which have no canonical
// decomposition, get the letter that readers of names expect; a few
// decomposable ones (Ǟ..ǡ, Ǧ..ǭ, ǰ, Ǵ, ǵ, Ǹ, ǹ) are left as '?'.
#include "qd_latin_diacritics.h"

#include <cstddef>

namespace QDNM {

namespace {

struct Range {
  unsigned short first;
  unsigned short last;
  const char* replacements; // last - first + 1 characters
};

constexpr Range kRanges[] = {
    {0x00C0, 0x00FD, "AAAAAAACEEEEIIIIDNOOOOO?OUUUUY?saaaaaaaceeeeiiii?nooooo?ouuuuy"},
    {0x0100, 0x01FF,
     "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiWiJjKkKLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSs"
     "SsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz?????????????????????????????????Oo?????????????Uu???????"
     "?????????????????????AaIiOoUuUuUuUuUu?????????????????????????????AaAaOo"},
    {0x1E00, 0x1EFF,
     "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMmMmMmNnNnNnNnOoOoOoOoPpPpRrRr"
     "RrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVvWwWwWwWwWwXxXxYyZzZzZzhtwyaf????AaAaAaAaAaAaAaAaAaAaAaAa"
     "EeEeEeEeEeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy??????"},
    {0x2018, 0x2018, "`"},
    {0x02BC, 0x02BC, "`"},
};

constexpr size_t Length(const char* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

constexpr bool RangesFit() {
  for (const Range& range : kRanges) {
    if (Length(range.replacements) != static_cast<size_t>(range.last - range.first + 1)) {
      return false;
    }
  }
  return true;
}

static_assert(RangesFit(), "every range has one replacement per code unit");

} // namespace

unsigned short LatinDiacriticReplacement(unsigned short unit) {
  for (const Range& range : kRanges) {
    if (unit >= range.first && unit <= range.last) {
      return static_cast<unsigned char>(range.replacements[unit - range.first]);
    }
  }
  return 0;
}

} // namespace QDNM
