// The normalizer: one chunk of code points at a time into a normalization
// form, keeping a map from output positions to input positions.
//
// A caller cuts its text into chunks only before code points for which
// safe_to_break_before holds: there no canonical reordering and no
// composition reaches across the cut, so normalizing the chunks one after
// another gives the normalization of the whole text.
#ifndef QD_UNICODE_NORMALIZATION_NORMALIZE_H
#define QD_UNICODE_NORMALIZATION_NORMALIZE_H

#include <cstddef>

#include "normalization/offset_points.h"

class CharacterTest;

// The base of chunk functions.
class transform {
 public:
  struct args {
    const unsigned int* input = nullptr;
    unsigned int input_count = 0;
    unsigned int* output = nullptr;
    unsigned int output_capacity = 0;
    unsigned int consumed = 0; // set by the call: input code points used
    unsigned int produced = 0; // set by the call: output code points written
    // Parallel to the output: the stream position of the input code point
    // each output code point came from.
    unsigned int* offsets = nullptr;
    unsigned int input_base = 0;  // stream position of input[0]
    unsigned int output_base = 0; // stream position of output[0]
    // Code points the test rejects are left as they are; null: none.
    const CharacterTest* test = nullptr;
    // More text follows this chunk: a composition holds back a leading
    // consonant at its end, which may meet its vowel in the next chunk.
    bool more_follows = false;
  };

  virtual ~transform() = default;
  virtual bool safe_to_break_before(unsigned int) const { return true; }
  virtual void do_function(args& a) = 0;
};

class normalize : public transform {
 public:
  // Any other value normalizes nothing.
  enum normalization_form : int {
    canonical_decomposition = 0,
    composition = 1, // of decomposed text
    compatibility_decomposition = 2,
  };

  // From this output position on, the output begins at this source
  // position.
  struct OffsetMap {
    unsigned int source;
    unsigned int output;
  };

  explicit normalize(normalization_form form);

  // False before a code point of nonzero class, a Hangul vowel or trailing
  // consonant, a class-0 code point that composes with the one before it,
  // and one whose decomposition begins with a nonzero class.
  bool safe_to_break_before(unsigned int c) const override;
  void do_function(args& a) override;

  // The source position of an output stream position; 0 beyond the end.
  unsigned int getSrcPosAt(unsigned int position) const;

  // For a decomposition whose output a composition reads next (without a
  // test): a precomposed character that the composition would give back as
  // it is, followed in the chunk by a starter that nothing composes with,
  // is copied instead of decomposed. The composed text is the same, and so
  // is every offset it maps to.
  void leave_composed() { leave_composed_ = true; }

  // Records no offset points, for a caller that keeps its own map from the
  // calls' offsets (getSrcPosAt then knows nothing). Such a normalizer
  // writes nothing of its own while it works.
  void keep_no_points() { points_.disable(); }

 private:
  // Both add the points of what they write and return true when they
  // rewrote their output afterwards, so that the points must be found again.
  bool decompose(args& a, unsigned int compatibility_limit);
  bool compose(args& a);
  void find_offset_points(const args& a, std::size_t first_point);

  normalization_form form_;
  bool leave_composed_ = false;
  OffsetPoints<OffsetMap> points_;
};

namespace qd::unicode::internal {

// What a text that is already in a form can be checked by, one BMP code
// point at a time (surrogates have kSurrogate only). kQuick* says that the form leaves
// the code point as it is where nothing that follows reaches back into it:
// class 0, no decomposition under the form (NFC and NFKC: or one that
// composes back to the code point), and for NFC and NFKC no Hangul vowel or
// trailing consonant and nothing that composes with what precedes it.
// kQuickMarkD and kQuickMarkKD: a mark of nonzero class without a
// decomposition, which the decompositions leave in place after marks of no
// higher class. kCut*: the form may cut the text before it, so that nothing
// before the cut and nothing after it act on each other: class 0 and a
// decomposition under the form that begins with class 0, and for NFC and
// NFKC neither the code point nor the start of its decomposition joins or
// composes with what precedes it.
enum QuickCheckBits : unsigned short {
  kQuickD = 1,
  kQuickC = 2,
  kQuickKD = 4,
  kQuickKC = 8,
  kQuickMarkD = 16,
  kQuickMarkKD = 32,
  kCutD = 64, // for NFKD as well
  kCutC = 128,
  kCutKC = 256,
  kSurrogate = 512,
};
// 65,536 entries.
const unsigned short* QuickCheckTable();

} // namespace qd::unicode::internal

#endif
