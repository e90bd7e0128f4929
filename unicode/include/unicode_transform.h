// The bases of the text transforms: 32-bit sources that read code points
// from another source, change them and offer the result through GetBuffer
// and DoneWith. Transforms stack freely; over a 16-bit source a transform
// reads through a UTF-16 to UTF-32 converter of its own, so that a surrogate
// pair arrives as one code point.
//
//   StringChar16Source text(name);
//   ToUppercaseTransform upper(text, nullptr);   // every character
//   ToHalfwidthTransform half(upper, &KanaScript);  // only kana
#ifndef QD_UNICODE_UNICODE_TRANSFORM_H
#define QD_UNICODE_UNICODE_TRANSFORM_H

#include <memory>

#include "char_source.h"
#include "character_test.h"
#include "qd_unicode_export.h"

class Char32EncodingConverter;

class QD_UNICODE_EXPORT UnicodeNoTestTransform : public Char32Source {
 public:
  ~UnicodeNoTestTransform() override;
  UnicodeNoTestTransform(const UnicodeNoTestTransform&) = delete;
  UnicodeNoTestTransform& operator=(const UnicodeNoTestTransform&) = delete;

 protected:
  static const unsigned int kBufferSize = 1024;

  // Both take over the behaviour of the source; the source must outlive
  // the transform.
  explicit UnicodeNoTestTransform(Char16Source& source);
  explicit UnicodeNoTestTransform(Char32Source& source);
  // A transform that reads another stage it builds itself: it names that
  // stage with ReadFrom before the first refill.
  struct ReadsLater {};
  UnicodeNoTestTransform(const UnicodeLibActor& behaviourOf, ReadsLater);
  void ReadFrom(Char32Source& source) { source_ = &source; }

  // Fills the output window from the source: Consume takes code points of
  // each source window while fewer than `limit` code points are written
  // (transforms that may write two code points for one pass 1,023), and
  // AtEnd writes what is still held once the source has ended. True when
  // the window is not empty.
  bool Refill(unsigned int limit);

 private:
  // Consumes code points of [begin, end), writing at out while out < stop;
  // returns the position behind the last code point consumed.
  virtual const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                                      unsigned int*& out, const unsigned int* stop) = 0;
  virtual void AtEnd(unsigned int*& out);

  // Over a 16-bit source: the converter read from.
  std::unique_ptr<Char32EncodingConverter> converter_;
  Char32Source* source_;
  bool ended_ = false;
  unsigned int output_[kBufferSize];
};

class QD_UNICODE_EXPORT UnicodeTransform : public UnicodeNoTestTransform {
 protected:
  // A null test selects every character; the test is not owned.
  UnicodeTransform(Char16Source& source, const CharacterTest* test);
  UnicodeTransform(Char32Source& source, const CharacterTest* test);
  UnicodeTransform(const UnicodeLibActor& behaviourOf, ReadsLater, const CharacterTest* test);

  bool Selected(unsigned int c) const { return test_ == nullptr || test_->Test(c); }
  const CharacterTest* Test() const { return test_; }

 private:
  const CharacterTest* test_;
};

// Maps one code point at a time; the test selects which.
class QD_UNICODE_EXPORT SimpleTransform : public UnicodeTransform {
 public:
  bool FillBuffer() override;
  virtual void TransformChar(unsigned int& c) const = 0;

 protected:
  SimpleTransform(Char16Source& source, const CharacterTest* test);
  SimpleTransform(Char32Source& source, const CharacterTest* test);

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
};

#endif
