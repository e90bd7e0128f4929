/*
 * Scores two sequences of Han characters by aligning them in a table with one cell per pair of
 * positions. Each pair gets a phonological part, from the highest feature value among its
 * readings, and a lexical part, both looked up in dictionaries keyed by UTF-16 text. The parts are
 * maximised separately through the table, then scaled by the lengths and only then added into the
 * total. The object owns both dictionaries, and its const methods keep their working state in
 * locals.
 */
#include "names/variants/han/hanzi_similarity.h"

#include "qd_nm_exceptions.h"
#include "qd_rook7_dictionary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QDNM {
namespace {

// The UTF-16 form of a UTF-8 text; malformed bytes become U+FFFD, which no
// key of the table holds.
std::u16string Utf16(const std::string& text) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    unsigned c = *p++;
    int more = 0;
    // The lead byte sets how many continuation bytes follow, and the mask keeps its payload bits.
    // Stray continuation bytes, 0xC0, 0xC1 and 0xF5 upwards fit no range and end in the last
    // branch.
    if (c >= 0xF0 && c < 0xF5) {
      c &= 0x07;
      more = 3;
    } else if (c >= 0xE0 && c < 0xF0) {
      c &= 0x0F;
      more = 2;
    } else if (c >= 0xC2 && c < 0xE0) {
      c &= 0x1F;
      more = 1;
    } else if (c >= 0x80) {
      out += u'\uFFFD';
      continue;
    }
    bool bad = false;
    for (int i = 0; i < more; ++i) {
      // The offending byte is not consumed, so decoding resumes with it: E4 41 gives U+FFFD and
      // then "A".
      if (p == end || (*p & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      c = (c << 6) | (*p++ & 0x3F);
    }
    if (bad || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
      out += u'\uFFFD';
    } else if (c >= 0x10000) {
      // Beyond the 16-bit range a surrogate pair is written: 0x20000 becomes 0xD840 0xDC00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// The value bytes of the exact entry for the key, or null.
const void* Lookup(const QD_Rook7Dictionary* dictionary, const std::u16string& key) {
  // A null dictionary counts as one without entries, which lets the matcher run without a lexical
  // table.
  if (!dictionary || key.empty()) return nullptr;
  QD_Dictionary::WordInfo info[1] = {};
  unsigned count = 1;
  if (!dictionary->FindExact(reinterpret_cast<const unsigned short*>(key.data()),
                             static_cast<unsigned>(key.size()), nullptr, info, count, nullptr) ||
      count == 0) {
    return nullptr;
  }
  return info[0].value;
}

void Scale(SimilarityResults& r, double factor) {
  r.total *= factor;
  r.phono_score *= factor;
  r.other_score *= factor;
  r.lexemic_score *= factor;
}

// A rows x columns table of results, all zero.
class DynProgTable {
 public:
  // The cells take their zeros from the member initialisers of SimilarityResults. The alignment
  // relies on this for row 0 and column 0, which it never writes.
  DynProgTable(size_t rows, size_t columns) : columns_(columns), cells_(rows * columns) {}
  SimilarityResults& at(size_t i, size_t j) { return cells_[i * columns_ + j]; }

 private:
  size_t columns_;
  std::vector<SimilarityResults> cells_;
};

} // namespace

// Defined here because Destroy needs the full dictionary type, which the header only
// forward-declares.
void nm_hanzi_match::Closer::operator()(QD_Rook7Dictionary* dictionary) const {
  QD_Rook7Dictionary::Destroy(dictionary);
}

nm_hanzi_match::nm_hanzi_match(const char* phonologicalPath, const char* lexicalPath) {
  // The message names the file, then what it holds and who needs it.
  auto open = [](const char* path, size_t valueSize, const char* holds) {
    QD_Rook7Dictionary* dictionary = nullptr;
    if (!path || QD_Rook7Dictionary::Create(path, 40, valueSize, dictionary, "main") != 1 ||
        !dictionary) {
      const std::string message = std::string("Error creating Rook7 from '") + (path ? path : "") +
                                  "' (" + holds + ", needed by the Chinese name matcher)";
      throw MatcherFactoryException(message.c_str());
    }
    return std::unique_ptr<QD_Rook7Dictionary, Closer>(dictionary);
  };
  // The value sizes 2 and 8 must match the bytes copied out in GetPhonoFeatures and
  // get_lexemic_value. If the second open throws, the member already set closes the first table.
  phonological_ =
      open(phonologicalPath, 2, "the phonological features of pairs of Chinese readings");
  lexical_ = open(lexicalPath, 8, "the lexical similarity of pairs of Han characters");
}

// Ownership passes to the object, so the caller must not destroy the tables, nor pass the same one
// twice.
nm_hanzi_match::nm_hanzi_match(QD_Rook7Dictionary* phonological, QD_Rook7Dictionary* lexical)
    : phonological_(phonological), lexical_(lexical) {}

nm_hanzi_match::~nm_hanzi_match() = default;

unsigned short nm_hanzi_match::GetPhonoFeatures(const std::string& a, const std::string& b) const {
  // The smaller reading first, byte by byte.
  const bool swap = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(),
      [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  const std::string joined = swap ? b + a : a + b;
  const void* value = Lookup(phonological_.get(), Utf16(joined));
  if (!value) return 0;
  unsigned char bytes[2];
  std::memcpy(bytes, value, 2);
  // The low byte is stored first, so bytes 0x34 0x12 read as 0x1234 on any host.
  return static_cast<unsigned short>(bytes[0] | (bytes[1] << 8));
}

double nm_hanzi_match::get_phono_value(unsigned short features) {
  if (features == 0) return 0;
  // A feature beyond 10 lies outside its scale; counted as 10 it keeps a
  // pair's share of the total within 50.
  auto feature = [features](int shift) { return std::min((features >> shift) & 0xF, 10); };
  // For 0x0A85 the features are 10, 8 and 5, giving 40 + 32 + 10 = 82 out of 100. The top four
  // bits are not used.
  return 10.0 * feature(8) * 0.4 + 10.0 * feature(4) * 0.4 + 10.0 * feature(0) * 0.2;
}

double nm_hanzi_match::get_lexemic_value(unsigned short a, unsigned short b) const {
  // Smaller code first, so the result does not depend on argument order.
  const std::u16string key{static_cast<char16_t>(std::min(a, b)),
                           static_cast<char16_t>(std::max(a, b))};
  const void* value = Lookup(lexical_.get(), key);
  if (!value) return 0;
  unsigned char bytes[8];
  std::memcpy(bytes, value, 8);
  uint64_t bits = 0;
  // Going from byte 7 down to byte 0 rebuilds a little-endian double independently of the host's
  // byte order.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
  double similarity = 0;
  std::memcpy(&similarity, &bits, sizeof similarity);
  // A similarity outside 0..1 (or not a number) in a damaged table would
  // carry scores beyond 100.
  if (!(similarity > 0)) return 0;
  return std::min(similarity, 1.0);
}

SimilarityResults nm_hanzi_match::score(const HanziData& a, const HanziData& b) const {
  SimilarityResults r;
  // Equal characters get full marks without any lookup, so they need neither readings nor table
  // entries.
  if (a.hanzi == b.hanzi) {
    r.total = 100;
    r.phono_score = 50;
    r.lexemic_score = 50;
    return r;
  }
  // Stays 0 when either side has no readings, leaving only the lexical part.
  unsigned short best = 0;
  for (const std::string& x : a.readings) {
    for (const std::string& y : b.readings) best = std::max(best, GetPhonoFeatures(x, y));
  }
  // Each part gives at most 50: a phonological value of 82 adds 41 and a lexical similarity of 0.6
  // adds 30, for a total of 71.
  r.phono_score = get_phono_value(best) * 0.5;
  r.lexemic_score = get_lexemic_value(a.hanzi, b.hanzi) * 100 * 0.5;
  r.total = r.phono_score + r.lexemic_score;
  return r;
}

void nm_hanzi_match::normalize(SimilarityResults& results, size_t m, size_t n) {
  const double shorter = static_cast<double>(std::min(m, n));
  const double longer = static_cast<double>(std::max(m, n));
  double factor = 0;
  if (m == n) {
    factor = m == 0 ? 0 : 1 / shorter;
  } else {
    // The factor comes to 1 / c. For lengths 2 and 3, c = (0.6 + 0.1) / 2 + 2 = 2.35, so two
    // perfect pairs worth 200 scale to about 85.
    const double c = (longer * 0.2 + 0.1) / shorter + shorter;
    factor = c > 1e-10 ? (shorter / c) / shorter : 0;
  }
  Scale(results, factor);
}

int nm_hanzi_match::CalculateSimilarity(const std::vector<HanziData>& first,
                                        const std::vector<HanziData>& second,
                                        SimilarityResults* results) const {
  // Only the phonological table is required; without a lexical one, differing characters simply
  // get 0 for that part.
  if (!phonological_) return -3;
  if (!results) return -1;
  const size_t m = first.size();
  const size_t n = second.size();
  // An empty name is a success with all scores zero, and normalize below then gets lengths of at
  // least 1.
  if (m == 0 || n == 0) {
    *results = SimilarityResults();
    return 1;
  }
  // The extra row and column stand for an empty prefix. One table holds the best sums so far, the
  // other what each pair itself contributed.
  DynProgTable best(m + 1, n + 1);
  DynProgTable used(m + 1, n + 1);
  for (size_t i = 1; i <= m; ++i) {
    for (size_t j = 1; j <= n; ++j) {
      SimilarityResults s = score(first[i - 1], second[j - 1]);
      if (i > 1 && j > 1) {
        // A pair after a diagonal step that gave nothing, although earlier
        // steps did, counts half.
        const SimilarityResults& d = best.at(i - 1, j - 1);
        const SimilarityResults& p = used.at(i - 1, j - 1);
        if (p.other_score == 0 && d.other_score != 0) s.other_score /= 2;
        if (d.phono_score != 0 && p.phono_score == 0) s.phono_score /= 2;
        if (d.lexemic_score != 0 && p.lexemic_score == 0) s.lexemic_score /= 2;
      }
      // Stored after the halving: a halved score is still nonzero, so the next pair on the
      // diagonal is not halved for it.
      used.at(i, j) = s;
      SimilarityResults& t = best.at(i, j);
      const SimilarityResults& left = best.at(i, j - 1);
      const SimilarityResults& up = best.at(i - 1, j);
      const SimilarityResults& diagonal = best.at(i - 1, j - 1);
      // Taking the left or upper cell skips a character at no cost. Each field picks its own
      // maximum, so the phonological and lexical sums may come from different alignments.
      t.phono_score =
          std::max({left.phono_score, up.phono_score, diagonal.phono_score + s.phono_score});
      t.other_score =
          std::max({left.other_score, up.other_score, diagonal.other_score + s.other_score});
      t.lexemic_score = std::max(
          {left.lexemic_score, up.lexemic_score, diagonal.lexemic_score + s.lexemic_score});
      t.total = 0;
    }
  }
  SimilarityResults r = best.at(m, n);
  normalize(r, m, n);
  // Summed only now, since the cells keep total at 0. Two identical names of two characters reach
  // 100 + 100, are halved by normalize, and total 100.
  r.total = r.phono_score + r.other_score + r.lexemic_score;
  *results = r;
  return 1;
}

} // namespace QDNM
