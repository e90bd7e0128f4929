// How alike two Chinese names are, character by character, from two
// compact binary tables: the phonological features of pairs of readings
// (16 bits: three 4-bit features) and the lexical similarity of pairs of
// characters (a double). The two sequences are aligned by dynamic
// programming, each kind of evidence on its own best path, and the sums are
// normalised by the lengths, so that identical names score 100.
#ifndef QD_WSM_NAMES_VARIANTS_HAN_HANZI_SIMILARITY_H
#define QD_WSM_NAMES_VARIANTS_HAN_HANZI_SIMILARITY_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QD_Rook7Dictionary;

namespace QDNM {

// One character of a name with its readings (pinyin with tone numbers, as
// the Chinese analyzer spells them); the readings may be empty.
struct HanziData {
  unsigned short hanzi = 0;
  std::vector<std::string> readings;
};

struct SimilarityResults {
  double total = 0;
  double phono_score = 0;
  double other_score = 0; // carried along; nothing gives it a value
  double lexemic_score = 0;
};

class nm_hanzi_match {
 public:
  // Opens the phonological and then the lexical table (entry point "main");
  // one that cannot be opened throws MatcherFactoryException
  // "Error creating Rook7 from '<path>'".
  nm_hanzi_match(const char* phonologicalPath, const char* lexicalPath);
  // Over tables opened by the caller, taken over; either may be null.
  nm_hanzi_match(QD_Rook7Dictionary* phonological, QD_Rook7Dictionary* lexical);
  ~nm_hanzi_match();
  nm_hanzi_match(const nm_hanzi_match&) = delete;
  nm_hanzi_match& operator=(const nm_hanzi_match&) = delete;

  // Fills results and returns 1; -3 without a phonological table, with
  // results untouched. Read-only: threads may call it at once.
  int CalculateSimilarity(const std::vector<HanziData>& first, const std::vector<HanziData>& second,
                          SimilarityResults* results) const;

  // The scores of one pair of characters.
  SimilarityResults score(const HanziData& a, const HanziData& b) const;
  // The feature value of two readings; 0 when the pair is not listed.
  unsigned short GetPhonoFeatures(const std::string& a, const std::string& b) const;
  // 4 x first feature + 4 x second + 2 x third; each feature counts at
  // most 10, the top of its scale.
  static double get_phono_value(unsigned short features);
  // The lexical similarity of two characters in 0..1; 0 when not listed.
  double get_lexemic_value(unsigned short a, unsigned short b) const;
  // Scales every field by the length factor of lengths m and n.
  static void normalize(SimilarityResults& results, size_t m, size_t n);

 private:
  struct Closer {
    void operator()(QD_Rook7Dictionary* dictionary) const;
  };
  std::unique_ptr<QD_Rook7Dictionary, Closer> phonological_;
  std::unique_ptr<QD_Rook7Dictionary, Closer> lexical_;
};

} // namespace QDNM

#endif
