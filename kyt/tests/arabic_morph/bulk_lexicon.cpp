/*
 * Draws a lexicon, its compatibility table and a token list from one seeded generator, and records
 * everything twice: in the lexicon that gets written out, and in plain maps an oracle can search.
 * Affixes come first, then stems sampled from the word lists, then the repeated-letter family,
 * then the table cells, and last the tokens built from those items. The steps share one generator,
 * so a draw that is added, dropped or moved changes everything drawn after it. Readings go in
 * through one helper and each cell is written to both sides at once, which keeps the two records
 * equal.
 */
#include "bulk_lexicon.h"

#include <algorithm>
#include <random>
#include <set>

#include "arabic_morph_fixtures.h"
#include "freedict_words.h"
#include "hunspell_words.h"

namespace arabic_morph_test {

namespace {

// Only words of the plain Arabic letters become keys.
bool PlainArabic(const std::u16string& w) {
  // Rejecting the empty word matters later: the stem loop takes a remainder by the stem's length.
  // The upper bound of the range stops just before U+064B, where the vowel marks begin, so
  // vocalized spellings are dropped.
  if (w.empty() || w.size() > 20) return false;
  for (char16_t c : w)
    if (c < 0x0621 || c > 0x064A) return false;
  return true;
}

// Takes the words by value, so the caller's list keeps its order and its full length; the hunspell
// list is drawn from again for the tokens. A list with fewer than n distinct words comes back
// whole.
std::vector<std::u16string> Sample(std::vector<std::u16string> words, size_t n,
                                   std::mt19937& random) {
  // Sorting and removing repeats before the shuffle makes the sample depend on which words there
  // are, not on their order or number of copies in the source.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::shuffle(words.begin(), words.end(), random);
  if (words.size() > n) words.resize(n);
  return words;
}

// The three ranges do not overlap and all end below kTableSize, so a category tells its kind.
// Categories 0, 16 to 19 and 130 to 149 belong to no reading and can only meet noise cells.
constexpr uint16_t kPrefixCategories[2] = {1, 16}; // [first, end)
constexpr uint16_t kStemCategories[2] = {20, 100};
constexpr uint16_t kSuffixCategories[2] = {100, 130};
constexpr unsigned kTableSize = 150;
// A stem category past the table: it must allow nothing.
constexpr uint16_t kOutsideCategory = 170;

} // namespace

BulkLexicon MakeBulkLexicon(uint32_t seed, size_t stems_from_each_list, size_t token_count) {
  std::mt19937 random(seed);
  BulkLexicon bulk;
  qdtest::ArabicLexicon& lex = bulk.lexicon;
  lex.table_size = kTableSize;
  // Maps a draw into a half-open range: for stems 20 + (0 to 79), so 20 to 99.
  const auto pick = [&](const uint16_t range[2]) {
    return static_cast<uint16_t>(range[0] + random() % (range[1] - range[0]));
  };
  const auto add = [&](qdtest::ArabicKind kind, const std::u16string& spelling,
                       std::vector<qdtest::ArabicReading> readings) {
    // Readings are appended, not assigned, because a spelling can be added twice, for instance
    // when a word list also holds a run of the repeated letter. The copy has to be made before the
    // readings are moved into the lexicon.
    auto& known = bulk.readings[static_cast<int>(kind)][spelling];
    known.insert(known.end(), readings.begin(), readings.end());
    lex.Add(kind, spelling, std::move(readings));
  };

  // Affixes: the empty ones, the proclitics and the article, common suffixes.
  const std::u16string prefixes[] = {u"",
                                     u"\u0648",
                                     u"\u0641",
                                     u"\u0628",
                                     u"\u0643",
                                     u"\u0644",
                                     u"\u0627\u0644",
                                     u"\u0648\u0627\u0644",
                                     u"\u0628\u0627\u0644",
                                     u"\u0641\u0627\u0644",
                                     u"\u0643\u0627\u0644",
                                     u"\u0644\u0644",
                                     u"\u0648\u0628",
                                     u"\u0648\u0644",
                                     u"\u0633"};
  const std::u16string suffixes[] = {u"",
                                     u"\u0629",
                                     u"\u0647",
                                     u"\u0647\u0627",
                                     u"\u0647\u0645",
                                     u"\u0627\u062A",
                                     u"\u0648\u0646",
                                     u"\u064A\u0646",
                                     u"\u064A",
                                     u"\u0643",
                                     u"\u0646\u0627",
                                     u"\u0627\u0646"};
  for (const std::u16string& p : prefixes) {
    std::vector<qdtest::ArabicReading> rs(1 + random() % 2);
    for (auto& r : rs) {
      r.category = pick(kPrefixCategories);
      // One segment covers the whole affix; the empty affix has no segment at all, so segment
      // lengths always add up to the spelling's length.
      if (!p.empty()) r.segments = {{static_cast<uint16_t>(p.size()), 0x0603}};
      r.vocalization = p.empty() ? u"" : p + u"\u064E";
    }
    add(qdtest::ArabicKind::kPrefix, p, rs);
  }
  for (const std::u16string& x : suffixes) {
    std::vector<qdtest::ArabicReading> rs(1 + random() % 3);
    for (auto& r : rs) {
      r.category = pick(kSuffixCategories);
      if (!x.empty()) r.segments = {{static_cast<uint16_t>(x.size()), 0x0679}};
      r.vocalization = x.empty() ? u"" : u"\u064F" + x;
    }
    add(qdtest::ArabicKind::kSuffix, x, rs);
  }

  // Stems from the two word lists.
  std::vector<std::u16string> hunspell;
  for (const std::string& w : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
    const std::u16string u = Utf16(w);
    if (PlainArabic(u)) hunspell.push_back(u);
  }
  std::map<std::u16string, std::u16string> glosses;
  for (const qdtest::FreedictEntry& e : qdtest::ReadFreedict("ara-eng", "dict-freedict-ara-eng")) {
    const std::u16string u = Utf16(e.headword);
    // The first usable sense of a headword wins, and later entries for the same word are ignored.
    if (PlainArabic(u) && !e.sense.empty() && !glosses.count(u)) glosses[u] = Utf16(e.sense);
  }
  std::vector<std::u16string> headwords;
  for (const auto& g : glosses) headwords.push_back(g.first);
  // A word sampled from both lists becomes one stem, so there are at most twice
  // stems_from_each_list of them. The set's sorted order also fixes which stem gets which draws.
  std::set<std::u16string> stems;
  for (const auto& w : Sample(hunspell, stems_from_each_list, random)) stems.insert(w);
  for (const auto& w : Sample(headwords, stems_from_each_list, random)) stems.insert(w);
  for (const std::u16string& s : stems) {
    std::vector<qdtest::ArabicReading> rs;
    const size_t n = 1 + random() % 3;
    for (size_t i = 0; i < n; ++i) {
      qdtest::ArabicReading r;
      // About one reading in 50 gets category 170. No cell is ever written for it, since both the
      // fill and the noise stay below 150.
      r.category = random() % 50 == 0 ? kOutsideCategory : pick(kStemCategories);
      // The split lies between 1 and the stem's length. With three letters, split 1 gives segments
      // of 1 and 2 units, while split 3 gives a single segment, as a second one would be empty.
      const uint16_t split = static_cast<uint16_t>(1 + random() % s.size());
      r.segments = {{split, 0x0618}};
      if (split < s.size()) r.segments.push_back({static_cast<uint16_t>(s.size() - split), 0x0601});
      r.vocalization = s + u"\u064E";
      auto g = glosses.find(s);
      r.gloss = g != glosses.end() ? g->second : u"";
      r.lemma = s;
      r.root = s.substr(0, 3);
      rs.push_back(r);
      // Now and then the same reading again with other extra strings: the
      // repeat rule decides whether it counts.
      if (random() % 6 == 0) {
        r.vocalization += u"\u0651";
        r.gloss += u"!";
        rs.push_back(r);
      }
    }
    add(qdtest::ArabicKind::kStem, s, rs);
  }

  // One repeated letter: prefixes of 1 to 5 units and stems of 1 to 33,
  // so that a token of it matches more stems than the work area holds.
  const char16_t kRepeated = u'\u0637';
  // In a token of 33 such letters, the empty prefix leaves room for 33 stems, and prefixes of 1 to
  // 5 units for 32, 31, 30, 29 and 28: 183 prefix-stem matches. No suffix in the list contains the
  // letter, so only stems reaching the token's end can complete a split.
  for (size_t k = 1; k <= 5; ++k)
    add(qdtest::ArabicKind::kPrefix, std::u16string(k, kRepeated),
        {{pick(kPrefixCategories), {{static_cast<uint16_t>(k), 0x0603}}}});
  for (size_t k = 1; k <= 33; ++k)
    add(qdtest::ArabicKind::kStem, std::u16string(k, kRepeated),
        {{pick(kStemCategories), {{static_cast<uint16_t>(k), 0x0619}}, u"\u0637\u064E"}});

  // The table: most prefix-stem, prefix-suffix and stem-suffix cells allow
  // their pair, the others hold a value that allows nothing there (another
  // pair's value, or one no pair uses); cells between other ranges are noise.
  const auto fill = [&](const uint16_t rows[2], const uint16_t columns[2], uint8_t allow) {
    const uint8_t others[] = {0, 1, 2, 3, 4, 5};
    for (uint16_t r = rows[0]; r < rows[1]; ++r) {
      for (uint16_t c = columns[0]; c < columns[1]; ++c) {
        // Four cells in five take the allowed value at once, and the rest draw from six values
        // that include it, so about 25 cells in 30 allow their pair.
        const uint8_t v = random() % 5 != 0 ? allow : others[random() % sizeof others];
        if (v == 0) continue;
        lex.Allow(r, c, v);
        bulk.cells[{r, c}] = v;
      }
    }
  };
  fill(kPrefixCategories, kStemCategories, 1);
  fill(kPrefixCategories, kSuffixCategories, 4);
  fill(kStemCategories, kSuffixCategories, 2);
  for (int i = 0; i < 2000; ++i) {
    const uint16_t r = static_cast<uint16_t>(random() % kTableSize);
    const uint16_t c = static_cast<uint16_t>(random() % kTableSize);
    // Cells already set are kept, so there are at most 2000 noise cells. A cell that the fill left
    // at 0 is not in the map and can still receive a value here.
    if (bulk.cells.count({r, c})) continue;
    const uint8_t v = static_cast<uint8_t>(1 + random() % 4);
    lex.Allow(r, c, v);
    bulk.cells[{r, c}] = v;
  }

  // Tokens.
  const std::vector<std::u16string> stem_list(stems.begin(), stems.end());
  for (size_t i = 0; i < token_count; ++i) {
    const std::u16string& p = prefixes[random() % (sizeof prefixes / sizeof prefixes[0])];
    const std::u16string& s = stem_list[random() % stem_list.size()];
    const std::u16string& x = suffixes[random() % (sizeof suffixes / sizeof suffixes[0])];
    // A quarter of the tokens are bare stems, a quarter raw hunspell words that need not be in the
    // lexicon, and half are joined from three parts without asking the table whether it allows
    // them.
    switch (random() % 4) {
    case 0: bulk.tokens.push_back(s); break;
    case 1: bulk.tokens.push_back(hunspell[random() % hunspell.size()]); break;
    default: bulk.tokens.push_back(p + s + x);
    }
  }
  // Adds 68 tokens beyond token_count. At k = 0 these are the empty token and a prefix directly
  // followed by a suffix, with no stem letters between.
  for (size_t k = 0; k <= 33; ++k) {
    bulk.tokens.push_back(std::u16string(k, kRepeated));
    bulk.tokens.push_back(u"\u0648" + std::u16string(k, kRepeated) + u"\u0647\u0627");
  }
  return bulk;
}

} // namespace arabic_morph_test
