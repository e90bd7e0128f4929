// Sources that deliver the text of another source in a Unicode
// normalization form: NFD, NFC, NFKD or NFKC.
//
//   StringChar32Source text(begin, end);
//   NormalizationTransform nfc(text, NormalizationTransform::NFC, nullptr);
//   const unsigned int *b, *e;
//   while (nfc.GetBuffer(b, e)) { ...; nfc.DoneWith(e); }
//
// Both keep an offset map: GetOffsetAt and GetOffsetMap trace every output
// position back to its position in the text as first read. Code points that
// a given test rejects are left as they are.
//
// Over a buffer or a string of 16-bit units and without a test,
// NormalizationTransform reads the text directly: what is already in the
// form is copied, the rest normalized a short piece at a time; it sets up
// nothing else unless the text holds surrogates or a long combining
// sequence, from where on it reads as over any other source.
//
// NormalizationTransform works on code points. NormalizationTransform16
// works on UTF-16 units as they come: a surrogate pair is two units to it,
// so characters beyond U+FFFF pass through unnormalized.
#ifndef QD_UNICODE_NORMALIZATION_TRANSFORM_H
#define QD_UNICODE_NORMALIZATION_TRANSFORM_H

#include <memory>
#include <vector>

#include "char_source.h"
#include "qd_unicode_export.h"

class CharacterTest;
class Char32EncodingConverter;
class UnicodeLibBehavior;
class normalize;

namespace normalization_detail {

// What both transforms keep between refills: the normalizer, the code
// points read but not yet normalized, and the counts of the stream.
struct NormalizationState {
  static const unsigned int kBufferSize = 1024;

  explicit NormalizationState(const CharacterTest* t);
  ~NormalizationState();

  std::unique_ptr<normalize> normalizer; // null for an unknown form
  const CharacterTest* test;
  unsigned int input[kBufferSize];
  unsigned int offsets[kBufferSize + 1]; // the call's offsets, then the map
  unsigned int lastProduced = 0;         // by the last refill
  unsigned int consumedTotal = 0;        // code points the normalizer took
  unsigned int producedTotal = 0;
  unsigned int inputFill = 0;
  bool sourceEnded = false;
  int form = -1;
};

// From this output position on, the output begins at this source position
// and goes up one by one with it.
struct OffsetPoint {
  unsigned int source;
  unsigned int output;
};

// What NormalizationTransform keeps when it reads a 16-bit text that lies
// whole in its source's window: the text already in the form is copied,
// the rest normalized a short piece at a time, and whatever it cannot take
// (surrogates, long combining sequences) goes to the general path from the
// last place where the text may be cut.
struct DirectState {
  static const unsigned int kInPlace = 8;

  void AddPoint(unsigned int source, unsigned int output) {
    if (source - output != delta) AddNewPoint(source, output);
  }
  void AddNewPoint(unsigned int source, unsigned int output);
  // The source position of an output position before `produced`.
  unsigned int SourceAt(unsigned int position) const;

  Char16Source* source = nullptr;         // null: not read this way
  UnicodeLibBehavior* behavior = nullptr; // for the general path's converter
  unsigned int consumed = 0;              // code points (= units) taken
  unsigned int produced = 0;              // code points written
  unsigned int windowFirst = 0;           // output position of the window
  unsigned int windowCount = 0;
  bool handedOver = false; // the general path reads the rest
  OffsetPoint inPlace[kInPlace] = {};
  unsigned int points = 0;
  std::vector<OffsetPoint> more;
  unsigned int delta = 0; // source - output of the last point
};

} // namespace normalization_detail

class QD_UNICODE_EXPORT NormalizationTransform : public Char32Source {
 public:
  // Any int converts: other values pass the text through.
  enum Form : int { NFD = 0, NFC = 1, NFKD = 2, NFKC = 3 };

  // Any other form passes the text through unchanged. The source and the
  // test are not owned and must outlive the transform.
  NormalizationTransform(Char32Source& source, Form form, const CharacterTest* test);
  // Reads UTF-16 through a converter of its own, so that a surrogate pair
  // is one code point; offsets then count code points of the 16-bit text.
  // Problems of the 16-bit text go to the source's behaviour.
  NormalizationTransform(Char16Source& source, Form form, const CharacterTest* test);
  ~NormalizationTransform() override;
  NormalizationTransform(const NormalizationTransform&) = delete;
  NormalizationTransform& operator=(const NormalizationTransform&) = delete;

  // The map of the current window and the position behind it: count is the
  // window's length + 1.
  bool GetOffsetMap(unsigned int*& map, unsigned int& count) override;
  unsigned int GetOffsetAt(unsigned int position) override;
  bool FillBuffer() override;

 private:
  template <class>
  friend struct NormalizationSteps;

  // The direct reading of a 16-bit text: false when it ends or hands over.
  bool DirectFill();
  void HandOver();

  // Over a 16-bit source, what this transform reads; deleted last.
  std::unique_ptr<Char32EncodingConverter> converter_;
  Char32Source* source_;
  normalization_detail::NormalizationState state_;
  normalization_detail::DirectState direct_;
  unsigned int output_[normalization_detail::NormalizationState::kBufferSize];
  // The decomposition that NFC and NFKC compose; deleted before the
  // normalizer.
  std::unique_ptr<NormalizationTransform> inner_;
};

class QD_UNICODE_EXPORT NormalizationTransform16 : public Char16Source {
 public:
  // Any int converts: other values pass the text through.
  enum Form : int { NFD = 0, NFC = 1, NFKD = 2, NFKC = 3 };

  NormalizationTransform16(Char16Source& source, Form form, const CharacterTest* test);
  ~NormalizationTransform16() override;
  NormalizationTransform16(const NormalizationTransform16&) = delete;
  NormalizationTransform16& operator=(const NormalizationTransform16&) = delete;

  bool GetOffsetMap(unsigned int*& map, unsigned int& count) override;
  unsigned int GetOffsetAt(unsigned int position) override;
  bool FillBuffer() override;

 private:
  template <class>
  friend struct NormalizationSteps;

  Char16Source* source_;
  normalization_detail::NormalizationState state_;
  unsigned short output_[normalization_detail::NormalizationState::kBufferSize];
  // The normalizer's output, as code points.
  unsigned int work_[normalization_detail::NormalizationState::kBufferSize];
  std::unique_ptr<NormalizationTransform16> inner_;
};

#endif
