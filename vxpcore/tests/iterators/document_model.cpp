/*
 * Builds documents for the iterator tests and works out, independently of the iterators, what
 * these should report. A Document holds the content of notices keyed by their numeric type.
 * PostDocument writes it to a blackboard through result builders, while the Expected functions
 * derive their text and figures from the same Document without looking at the blackboard.
 * RandomDocument fills one from the caller's generator and can damage it to reach the error paths.
 * Posting, expectation and generation share the type numbers, so a change to one number must be
 * made in all three.
 */
#include "document_model.h"

#include "qd_blackboard.h"
#include "qd_vxp_result_builder.h"
#include "record_text.h"

#include <algorithm>
#include <cstdio>

namespace itertest {

// Copies unit by unit because char16_t and unsigned short are distinct types. A surrogate pair
// stays two units.
qd_ustring U(const char16_t* text) {
  qd_ustring out;
  for (; *text != 0; ++text) out.push_back(static_cast<unsigned short>(*text));
  return out;
}

std::string Show(const unsigned short* text) {
  if (text == nullptr) return "<null>";
  std::string out;
  for (; *text != 0; ++text) {
    if (*text >= 0x20 && *text < 0x7F && *text != '\\') {
      out += static_cast<char>(*text);
    } else {
      // Backslash, "u", four digits and the zero need 7 bytes; a 16-bit unit never takes more than
      // four hexadecimal digits.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(*text));
      out += escaped;
    }
  }
  return out;
}

std::string Show(const Text& text) { return text ? Show(text->c_str()) : "<null>"; }

// --- posting -----------------------------------------------------------------

void PostDocument(QD_Blackboard& blackboard, const Document& d, bool raw_text) {
  if (raw_text) {
    QD_VXP_ResultBuilder b(blackboard, 15);
    b.AddChar16String(d.raw.data(), static_cast<unsigned>(d.raw.size()));
    b.PostNotice();
  }
  // A type that is present with no values still posts an empty notice, while an absent type posts
  // none. The expectations treat these two cases differently in places, so the loops must not skip
  // empty lists.
  for (const auto& [type, values] : d.texts) {
    QD_VXP_ResultBuilder b(blackboard, type);
    for (const qd_ustring& v : values) b.AddChar16String(v.data(), static_cast<unsigned>(v.size()));
    b.PostNotice();
  }
  for (const auto& [type, values] : d.texts8) {
    QD_VXP_ResultBuilder b(blackboard, type);
    for (const std::string& v : values) b.AddString(v);
    b.PostNotice();
  }
  for (const auto& [type, values] : d.uints) {
    QD_VXP_ResultBuilder b(blackboard, type);
    for (uint32_t v : values) b.AddUnsignedInteger(v);
    b.PostNotice();
  }
  // An empty vector cannot say whether the notice is absent or merely empty, hence the separate
  // flag, here and for the entities.
  if (d.has_offsets) {
    QD_VXP_ResultBuilder b(blackboard, 7);
    for (const auto& [start, end] : d.offsets) b.AddIntegerPair(start, end);
    b.PostNotice();
  }
  if (d.has_entities) {
    QD_VXP_ResultBuilder b(blackboard, 6);
    for (const auto& e : d.entities) b.AddIntegerTriple(e[0], e[1], e[2]);
    b.PostNotice();
  }
  for (const auto& [type, entries] : d.sparse) {
    QD_VXP_ResultBuilder b(blackboard, type);
    for (const auto& entry : entries) {
      // StartToken opens the entry that the following strings belong to. It is called even for an
      // entry without strings, so such a token is posted as present but empty.
      b.StartToken(entry.token);
      for (const qd_ustring& s : entry.strings) {
        b.AddChar16String(s.data(), static_cast<unsigned>(s.size()));
      }
    }
    b.PostNotice();
  }
  for (const auto& [type, entries] : d.sparse8) {
    QD_VXP_ResultBuilder b(blackboard, type);
    for (const auto& entry : entries) {
      b.StartToken(entry.token);
      for (const std::string& s : entry.strings) b.AddString(s);
    }
    b.PostNotice();
  }
}

// --- expectations ------------------------------------------------------------

namespace {

// Returns null for an absent notice and a pointer to an empty vector for an empty one. The pointer
// refers into the map and is valid only as long as the Document is unchanged.
template <typename T>
const std::vector<T>* Find(const std::map<unsigned, std::vector<T>>& notices, unsigned type) {
  const auto found = notices.find(type);
  return found != notices.end() ? &found->second : nullptr;
}

// Element i of a notice, or nothing when the notice is absent or shorter.
template <typename T>
std::optional<T> At(const std::map<unsigned, std::vector<T>>& notices, unsigned type, size_t i) {
  const std::vector<T>* values = Find(notices, type);
  if (values == nullptr || i >= values->size()) return std::nullopt;
  return (*values)[i];
}

// The strings of token i's entry in a sparse notice, or null.
template <typename String>
const std::vector<String>* Entry(const std::map<unsigned, std::vector<SparseEntry<String>>>& sparse,
                                 unsigned type, size_t i) {
  const auto found = sparse.find(type);
  if (found == sparse.end()) return nullptr;
  for (const auto& entry : found->second) {
    // The first entry for a token wins. An entry without strings gives a non-null pointer to an
    // empty vector, which callers tell apart from null.
    if (entry.token == i) return &entry.strings;
  }
  return nullptr;
}

// Accepts null, so the result of Entry can be passed in directly; a missing entry and an index
// past the end both give nothing.
template <typename String>
std::optional<String> Nth(const std::vector<String>* strings, size_t k) {
  if (strings == nullptr || k >= strings->size()) return std::nullopt;
  return (*strings)[k];
}

std::string List(const std::vector<qd_ustring>& items) {
  std::string out = "{";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + Show(Text(items[i]));
  return out + "}";
}

// What the delimiter property's first three characters say in hexadecimal.
unsigned short Delimiter(const Document& d) {
  // Without the property the delimiter is a tab. Otherwise up to three hexadecimal digits count,
  // and the first other character ends the number: "2c" gives 2 * 16 + 12 = 44, a comma, and "2c1"
  // gives 44 * 16 + 1 = 705.
  if (!d.delimiter_property) return 9;
  unsigned value = 0;
  for (char c : d.delimiter_property->substr(0, 3)) {
    const char* digits = "0123456789abcdef";
    const char* p = std::find(digits, digits + 16, static_cast<char>(std::tolower(c)));
    if (p == digits + 16) break;
    value = value * 16 + static_cast<unsigned>(p - digits);
  }
  return static_cast<unsigned short>(value);
}

// Tokens without offsets count as the empty range 0 to 0, which also feeds the range checks in
// ExpectedEntities.
std::pair<uint32_t, uint32_t> OffsetsOf(const Document& d, size_t token) {
  if (!d.has_offsets || token >= d.offsets.size()) return {0, 0};
  return d.offsets[token];
}

// The line for an iterator that stands on no token: null text, no forms and zero figures. Only the
// index differs, 0xFFFFFFFF before the first step and the token count after the last.
std::string OutsideLine(const char* when, unsigned index) {
  return std::string(when) + " " + TokenLine(index, Text(), {}, std::nullopt, 0, 0, false, 0) +
         " counts 0 0 0 0 <null> <null>\n";
}

} // namespace

std::vector<qd_ustring> SplitAlternative(const qd_ustring& text, unsigned short delimiter) {
  // Every piece between delimiters, then the last one dropped when empty.
  std::vector<qd_ustring> pieces(1);
  for (unsigned short c : text) {
    if (c == delimiter) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(c);
    }
  }
  // Only one empty piece is dropped. With a comma, "a,b," gives a and b, "a,,b" keeps its empty
  // middle, "," gives a single empty piece, and empty text gives none. The vector starts with one
  // piece, so back() is valid here.
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

// The token notice, type 0, sets the length of the walk; surplus values in the other notices are
// ignored and lacking ones appear as null or zero. An absent token notice reads the same as an
// empty one.
std::string ExpectedTokens(const Document& d, TokenWalk walk) {
  const std::vector<qd_ustring>* tokens = Find(d.texts, 0);
  const size_t n = tokens != nullptr ? tokens->size() : 0;
  std::string out = "size " + std::to_string(n) + "\n" + OutsideLine("before", 0xFFFFFFFFu);
  const std::vector<uint32_t>* stopwords = Find(d.uints, 16);
  for (size_t i = 0; i < n; ++i) {
    // The order of these five types is the order in which TokenLine receives the forms, not a
    // numeric one.
    const std::array<Text, 5> forms = {At(d.texts, 8, i), At(d.texts, 9, i), At(d.texts, 38, i),
                                       At(d.texts, 32, i), At(d.texts, 20, i)};
    const auto [start, end] = OffsetsOf(d, i);
    // The stopword notice lists token indices, not one flag per token, so the index itself is
    // searched for.
    const bool stop = stopwords != nullptr &&
                      std::find(stopwords->begin(), stopwords->end(), i) != stopwords->end();
    out += TokenLine(static_cast<unsigned>(i), (*tokens)[i], forms, At(d.texts8, 1, i), start, end,
                     stop, At(d.uints, 30, i).value_or(0));
    const auto* pos = Entry(d.sparse8, 37, i);
    const auto* lemmas = Entry(d.sparse, 34, i);
    // Notice 37 decides the number of analyses if the token has an entry there, even an empty one;
    // only otherwise does notice 34. With 2 strings in 37 and 3 in 34 there are two analyses and
    // the third lemma is not shown. Shorter lists are filled up with "<null>".
    const size_t analyses = pos != nullptr ? pos->size() : lemmas != nullptr ? lemmas->size() : 0;
    out += " analyses " + std::to_string(analyses);
    for (size_t k = 0; k < analyses; ++k) {
      out += " [" + Show(Nth(Entry(d.sparse, 36, i), k)) + "," +
             Show(Nth(Entry(d.sparse, 33, i), k)) + "," + Show(Nth(lemmas, k)) + "," +
             Show(Nth(Entry(d.sparse, 35, i), k)) + "," + Nth(pos, k).value_or("<null>") + "]";
    }
    // When the walk leaves compounds out, the entry is treated as absent and prints as an empty
    // list. The same flag governs the alternatives below.
    const auto* compounds = walk.compounds ? Entry(d.sparse, 10, i) : nullptr;
    out +=
        " compounds " + List(compounds ? *compounds : std::vector<qd_ustring>()) + " past <null>";
    const auto* alternatives = walk.compounds ? Entry(d.sparse, 47, i) : nullptr;
    out += " alternatives " + std::to_string(alternatives ? alternatives->size() : 0);
    if (alternatives != nullptr) {
      for (const qd_ustring& a : *alternatives) {
        out += " " + List(SplitAlternative(a, Delimiter(d))) + "/<null>";
      }
    }
    const auto* readings = walk.readings ? Entry(d.sparse, 11, i) : nullptr;
    out += " readings " + List(readings ? *readings : std::vector<qd_ustring>()) + " past <null>\n";
  }
  out += OutsideLine("after", static_cast<unsigned>(n));
  out += "sources";
  // The names of notice 31 belong to the document as a whole, so they are listed once after the
  // walk and whatever the token count.
  if (const auto* names = Find(d.texts, 31)) {
    for (const qd_ustring& name : *names) out += " " + Show(Text(name));
  }
  return out + "\n";
}

// Walks the entities as the iterator should and stops at the first one that does not fit. The
// errors about absent notices come first, followed by at most one about an entity.
EntityExpectation ExpectedEntities(const Document& d, bool consistent_type) {
  EntityExpectation x;
  if (!d.has_entities) x.errors.push_back("No named entity notice.");
  const std::vector<qd_ustring>* normalized = Find(d.texts, 45);
  if (normalized == nullptr) x.errors.push_back("No normalized named entity notice.");

  const size_t m = d.has_entities ? d.entities.size() : 0;
  const std::vector<qd_ustring>* tokens = Find(d.texts, 0);
  const size_t token_count = tokens != nullptr ? tokens->size() : 0;
  const std::vector<uint32_t>* sources = Find(d.uints, 39);
  const std::vector<uint32_t>* chains = Find(d.uints, 43);
  // An empty chain notice counts as absent, so each entity then forms its own chain.
  if (chains != nullptr && chains->empty()) chains = nullptr;

  // What the accessors report: the initial state, then each entity.
  unsigned index = 0xFFFFFFFFu, chain_id = 0xFFFFFFFFu, type = 0, source = 0;
  unsigned start_token = 0, end_token = 0, start_offset = 0, end_offset = 0;
  qd_ustring raw, norm, resolved;
  Text type_name, source_name;
  // Captures by reference, so each call prints the values the variables hold at that moment.
  auto line = [&]() {
    return EntityLine(index, raw, norm, chain_id, resolved, type, source, start_token, end_token,
                      start_offset, end_offset, type_name, source_name) +
           "\n";
  };
  x.records = "size " + std::to_string(m) + "\nbefore " + line();
  std::map<qd_ustring, unsigned> first_types;
  size_t e = 0;
  auto fail = [&x, &e]() {
    x.errors.push_back("Named entity iterator: entity " + std::to_string(e) + " ");
  };
  for (; e < m; ++e) {
    // A missing or short source notice ends the walk without an error. This test precedes the one
    // on the normalized texts, so if both lists are too short for the same entity nothing is
    // reported.
    if (sources == nullptr || e >= sources->size() || normalized == nullptr) break;
    if (e >= normalized->size()) {
      fail();
      break;
    }
    const auto& [first, last, own_type] = d.entities[e];
    // The token range excludes its end, so it must hold at least one token and last may equal the
    // token count.
    if (first >= last || last > token_count) {
      fail();
      break;
    }
    // The raw text runs from the start of the first token to the end of token last - 1. With no
    // offsets at all both are 0 and the entity has empty raw text. If only the last token lacks
    // them, to is 0 and any larger from makes the entity fail.
    const uint32_t from = OffsetsOf(d, first).first, to = OffsetsOf(d, last - 1).second;
    if (from > to || to > d.raw.size()) {
      fail();
      break;
    }
    size_t chain = e;
    if (chains != nullptr) {
      // The chain number indexes the entities as well as the normalized texts, so it has to lie
      // below both counts.
      if (e >= chains->size() || (*chains)[e] >= m || (*chains)[e] >= normalized->size()) {
        fail();
        break;
      }
      chain = (*chains)[e];
    }
    // The state changes only after all checks have passed. A failing entity thus leaves the
    // previous entity's values in place for the "after" line.
    index = static_cast<unsigned>(e);
    raw = d.raw.substr(from, to - from);
    norm = (*normalized)[e];
    chain_id = static_cast<unsigned>(chain);
    resolved = (*normalized)[chain];
    // emplace does not overwrite, so the first type seen for a normalized text holds for later
    // ones. If "Paris" first appears with 0x30000 and then with 0x10000, both report 0x30000.
    type = consistent_type ? first_types.emplace(norm, own_type).first->second : own_type;
    source = (*sources)[e];
    start_token = first;
    end_token = last;
    start_offset = from;
    end_offset = to;
    type_name = At(d.texts, 44, e);
    source_name = At(d.texts, 46, e);
    x.records += line();
  }
  // After the walk the accessors keep the last entity; the position (and
  // the chain identifier without chains) has moved on by one.
  index = static_cast<unsigned>(e);
  if (chains == nullptr) chain_id = index;
  // With chains but no accepted entity the identifier becomes 0, no longer the initial 0xFFFFFFFF.
  if (chains != nullptr && e == 0) chain_id = 0;
  x.records += "after " + line();
  return x;
}

NebsExpectation ExpectedNebs(const Document& d, unsigned capacity, bool with_array) {
  NebsExpectation x;
  if (!d.has_entities) return x;
  const size_t n = d.entities.size();
  // Without an array to fill, or with no room in it, only the number of entities is expected;
  // offsets and sources are not looked at.
  if (!with_array || capacity == 0) {
    x.result = static_cast<unsigned>(n);
    return x;
  }
  if (!d.has_offsets) return x;
  const std::vector<uint32_t>* sources = Find(d.uints, 39);
  if (sources == nullptr) {
    x.warns = true;
    return x;
  }
  // The sources must match the entities one to one, even when the capacity would use only some of
  // them.
  if (sources->size() != n) return x;
  std::vector<std::array<uint32_t, 5>> filled;
  // Entities beyond the capacity are not examined, so bad offsets there do not change the
  // expectation.
  for (size_t i = 0; i < std::min<size_t>(capacity, n); ++i) {
    const auto& [first, last, type] = d.entities[i];
    // Adds up the token lengths without the gaps between them: offsets 0-3 and 4-9 give 3 + 5 = 8,
    // though the span is 9. The 64-bit sum cannot wrap while it is being built.
    uint64_t length = 0;
    for (uint32_t t = first; t < last; ++t) {
      if (t >= d.offsets.size() || d.offsets[t].second < d.offsets[t].first) return x;
      length += d.offsets[t].second - d.offsets[t].first;
    }
    filled.push_back({first, last, type, (*sources)[i], static_cast<uint32_t>(length)});
  }
  // Handed over only once every examined entity is sound; an early return above leaves no partial
  // rows.
  x.filled = filled;
  return x;
}

// --- random documents --------------------------------------------------------

namespace {

// Refers to the caller's generator instead of copying it, so each draw moves on the sequence that
// later documents use. Adding, removing or reordering draws changes every document that follows
// from a given seed.
struct Dice {
  std::mt19937& random;
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  // Picks from 0 to n - 1. The case n = 0 is handled apart because n - 1 would wrap to the largest
  // size_t.
  size_t Up(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random);
  }
  size_t Between(size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(random);
  }
  qd_ustring Word(const char16_t* alphabet, size_t low, size_t high) {
    const qd_ustring letters = U(alphabet);
    qd_ustring w;
    for (size_t i = Between(low, high); i > 0; --i) w.push_back(letters[Up(letters.size())]);
    return w;
  }
  // Mixes ASCII with letters beyond it, each a single UTF-16 unit, so a word's size equals its
  // number of characters.
  qd_ustring Word() { return Word(u"abc\u00e9\u0416\u8a9e", 1, 4); }
  // An ascending set of indices below `limit`.
  std::vector<uint32_t> Subset(size_t limit, double p) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < limit; ++i) {
      if (Chance(p)) out.push_back(i);
    }
    return out;
  }
};

} // namespace

Document RandomDocument(std::mt19937& random, bool damaged) {
  Dice dice{random};
  Document d;
  const size_t n = dice.Between(0, 8);
  // Some documents get no token notice at all. Their offsets stay empty, but an empty offset
  // notice may still be posted.
  if (dice.Chance(0.92)) {
    std::vector<qd_ustring>& tokens = d.texts[0];
    for (size_t i = 0; i < n; ++i) {
      // The gap may be empty before the first token but has at least one character between tokens.
      // It is added before the offset is taken: a gap of one and the token "ab" give the pair 1,
      // 3.
      d.raw += dice.Word(u" \n", i == 0 ? 0 : 1, 2);
      const qd_ustring token = dice.Word();
      d.offsets.emplace_back(static_cast<uint32_t>(d.raw.size()),
                             static_cast<uint32_t>(d.raw.size() + token.size()));
      d.raw += token;
      tokens.push_back(token);
    }
    d.raw += dice.Word(u" ", 0, 1);
  }
  // Counted before the damage below can shorten the offsets, so the later ranges still follow the
  // real number of tokens.
  const size_t tokens = d.offsets.size();
  d.has_offsets = dice.Chance(0.9);
  if (damaged && d.has_offsets && !d.offsets.empty()) {
    switch (dice.Up(4)) {
    case 0: d.offsets.resize(dice.Up(d.offsets.size())); break;                // shorter
    case 1: d.offsets[dice.Up(d.offsets.size())].second += 1000; break;        // past the text
    case 2: std::swap(d.offsets.back().first, d.offsets.back().second); break; // inverted
    default: break;
    }
  }

  // Dense notices of any length around the token count.
  for (unsigned type : {9u, 38u, 32u, 20u, 8u}) {
    if (!dice.Chance(0.6)) continue;
    std::vector<qd_ustring>& values = d.texts[type];
    // Up to two more values than tokens, or fewer, so that iterators meet lists that are too long
    // and too short even in undamaged documents.
    for (size_t i = dice.Between(0, tokens + 2); i > 0; --i) values.push_back(dice.Word());
  }
  if (dice.Chance(0.6)) {
    static const char* const kTags[] = {"NN", "VB", "JJ", "NNP", ""};
    std::vector<std::string>& values = d.texts8[1];
    for (size_t i = dice.Between(0, tokens + 2); i > 0; --i) values.push_back(kTags[dice.Up(5)]);
  }
  if (dice.Chance(0.5)) {
    std::vector<uint32_t>& values = d.uints[30];
    for (size_t i = dice.Between(0, tokens + 2); i > 0; --i) values.push_back(uint32_t(dice.Up(4)));
  }
  if (dice.Chance(0.5)) {
    std::vector<qd_ustring>& names = d.texts[31];
    for (size_t i = dice.Between(0, 4); i > 0; --i) names.push_back(dice.Word());
  }
  if (dice.Chance(0.5)) d.uints[16] = dice.Subset(tokens + 1, 0.4);

  // Sparse notices: entries for some tokens (and some past the last).
  for (unsigned type : {33u, 34u, 35u, 36u, 10u, 47u, 11u, 37u}) {
    if (!dice.Chance(0.5)) continue;
    for (uint32_t token : dice.Subset(tokens + 2, 0.45)) {
      const size_t count = dice.Between(0, 3);
      // Notice 37 holds byte strings and therefore goes to the separate map sparse8.
      if (type == 37) {
        SparseEntry<std::string> entry{token, {}};
        for (size_t k = 0; k < count; ++k) entry.strings.push_back(dice.Chance(0.5) ? "NN" : "VBZ");
        d.sparse8[type].push_back(entry);
        continue;
      }
      SparseEntry<qd_ustring> entry{token, {}};
      for (size_t k = 0; k < count; ++k) {
        // The alphabet for type 47 contains the comma and the tab, so splitting has real work with
        // the default delimiter and with "2c".
        entry.strings.push_back(type == 47 ? dice.Word(u"ab,\t\u0416", 0, 7) : dice.Word());
      }
      d.sparse[type].push_back(entry);
    }
  }
  if (dice.Chance(0.3)) {
    // Delimiter reads these as 44, 0, 9, 59 and 705; "zz" has no valid digit and so yields 0.
    static const char* const kDelimiters[] = {"2c", "zz", "9", "3b", "2c1"};
    d.delimiter_property = kDelimiters[dice.Up(5)];
  }

  // Entities over the tokens, with their parallel notices.
  d.has_entities = dice.Chance(0.88);
  // Undamaged documents without tokens get no entities, as no valid range exists. In a damaged one
  // such an entity keeps the range 0 to 1, which lies past the zero tokens.
  const size_t m = d.has_entities && (tokens != 0 || damaged) ? dice.Between(0, 5) : 0;
  static const uint32_t kTypes[] = {0x10000, 0x20000, 0x20001, 0x30000};
  // Few names make repeats common, and five entities must repeat one. Type unification in
  // ExpectedEntities needs such repeats with differing types.
  static const char16_t* const kNames[] = {u"New York", u"Paris", u"\u0416\u8a9e", u"Oslo"};
  for (size_t e = 0; e < m; ++e) {
    uint32_t start = 0, end = 1;
    if (tokens != 0) {
      start = uint32_t(dice.Up(tokens));
      end = uint32_t(dice.Between(start + 1, std::min(tokens, size_t(start) + 3)));
    }
    if (damaged && dice.Chance(0.15)) {
      if (dice.Chance(0.5)) {
        end = uint32_t(tokens + dice.Between(1, 3)); // past the tokens
      } else {
        end = start; // empty
      }
    }
    d.entities.push_back({start, end, kTypes[dice.Up(4)]});
  }
  // Gives the length of a list parallel to the entities: the full count, or in damaged documents
  // now and then anything from 0 to one too many.
  auto length = [&](size_t full) {
    return damaged && dice.Chance(0.25) ? dice.Between(0, full + 1) : full;
  };
  if (dice.Chance(0.95)) {
    std::vector<uint32_t>& sources = d.uints[39];
    for (size_t i = length(m); i > 0; --i) sources.push_back(uint32_t(dice.Between(0, 5)));
  }
  if (dice.Chance(0.9)) {
    std::vector<qd_ustring>& texts = d.texts[45];
    for (size_t i = length(m); i > 0; --i) texts.push_back(U(kNames[dice.Up(4)]));
  }
  for (unsigned type : {44u, 46u}) {
    if (!dice.Chance(0.7)) continue;
    std::vector<qd_ustring>& names = d.texts[type];
    // These two lists may be shorter than the entities even without damage, since a missing name
    // is reported as null and is no error.
    for (size_t i = dice.Between(0, m); i > 0; --i) names.push_back(dice.Word());
  }
  if (dice.Chance(0.5)) {
    // Indexing the map creates the notice before the next draw, so some documents get an empty
    // chain notice, the case ExpectedEntities treats as absent.
    std::vector<uint32_t>& chains = d.uints[43];
    if (dice.Chance(0.85)) {
      for (size_t i = length(m); i > 0; --i) {
        // Damage picks a chain from m to m + 2, just past the last entity; otherwise it points at
        // any entity, including later ones.
        chains.push_back(uint32_t(damaged && dice.Chance(0.1) ? m + dice.Up(3) : dice.Up(m)));
      }
    }
  }
  return d;
}

} // namespace itertest
