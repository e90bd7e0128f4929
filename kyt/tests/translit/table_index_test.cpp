// The table engine finds the same longest keys with the index the scheme
// tables build (small groups scanned, large ones searched) as without it,
// on random tables and tokens over units that share their low byte.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "translit/simple_xlit_singleton.h"
#include "translit/transliterator.h"
#include "translit_fixtures.h"

namespace {

using qd::kyt::internal::KYTToken;
using qd::kyt::internal::ustrMap;
using translittest::Domain;

class MapOnly : public qd::kyt::internal::Transliterator {
 public:
  MapOnly() : Transliterator(Domain(215, 11, 1999), Domain(215, 11, 3)) {}
  void process(const std::vector<KYTToken>&, unsigned, std::vector<KYTToken>&) const override {}
};

class TableIndex : public translittest::WithFactory {};

TEST_F(TableIndex, FindsWhatTheUnindexedLookupFinds) {
  // 'a' and U+0461 share a low byte, so do 'b' and U+0462.
  const unsigned short alphabet[] = {'a', 0x0461, 'b', 0x0462, 'c'};
  uint64_t state = 12345;
  auto next = [&state](unsigned bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>((state >> 33) % bound);
  };
  auto randomText = [&](unsigned maxLength) {
    qd_ustring text;
    for (unsigned n = next(maxLength + 1); n > 0; --n) text += alphabet[next(5)];
    return text;
  };
  const MapOnly engine;
  for (int round = 0; round < 40; ++round) {
    ustrMap plain[4];
    for (ustrMap& table : plain) {
      for (unsigned rows = next(60); rows > 0; --rows) {
        const qd_ustring key = randomText(4);
        if (key.empty()) continue;
        table.entries[key] = qd_ustring(1, static_cast<unsigned short>('0' + next(10)));
        if (key.size() > table.maxKeyLength) table.maxKeyLength = static_cast<unsigned>(key.size());
      }
    }
    ustrMap indexed[4] = {plain[0], plain[1], plain[2], plain[3]};
    for (ustrMap& table : indexed) table.index();
    for (int t = 0; t < 200; ++t) {
      const qd_ustring token = randomText(9);
      ASSERT_EQ(engine.map(token, &indexed[0], &indexed[1], &indexed[2], &indexed[3]),
                engine.map(token, &plain[0], &plain[1], &plain[2], &plain[3]))
          << "round " << round << " token " << t;
    }
  }
}

} // namespace
