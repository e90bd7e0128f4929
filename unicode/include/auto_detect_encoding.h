// Auto-detecting encodings: byte encodings that stand for "one of these
// candidates". Decoding through one examines the bytes with the candidates'
// detectors (encoding_chooser.h) until one candidate fits best, then
// decodes every byte, the examined ones included, with that candidate's own
// decoder. Nothing can be encoded into an auto-detecting encoding, and it
// cannot be a candidate of another.
#ifndef QD_UNICODE_AUTO_DETECT_ENCODING_H
#define QD_UNICODE_AUTO_DETECT_ENCODING_H

#include <climits>
#include <memory>

#include "char_sink.h"
#include "char_source.h"
#include "dual_char_source.h"
#include "encoding_chooser.h"
#include "encoding_impl.h"
#include "qd_unicode_export.h"
#include "qd_vector.h"

class LanguageDetector;

class QD_UNICODE_EXPORT AutoDetectEncoding : public CharEncodingImpl {
 public:
  AutoDetectEncoding(TextEncodingID id, const char** names, const char* mimeName,
                     unsigned int codePage);
  ~AutoDetectEncoding() override;

  bool IsValidForOutput() const override;
  // True exactly when every candidate is.
  bool IsTextModeSafe() const override;
  unsigned long CountCandidateEncodings() const override;
  // Null past the last candidate.
  const CharEncoding* GetCandidateEncoding(unsigned long index) const override;

  // Appends a candidate; candidates are tried in the order registered.
  void RegisterSubEncoding(const CharEncoding& encoding);
  // The tie-breaking language evidence (not owned); replaces an earlier one.
  void RegisterLanguageDetector(LanguageDetector* detector);
  LanguageDetector* GetLanguageDetector() const { return languageDetector_; }

 protected:
  // The detecting source and sink; both throw EncodingDetectionError when
  // the candidates cannot be detected between (none, more than eight, one
  // without a detector).
  ToUnicodeSource* CreateCharSourceToUnicode(CharSource& source,
                                             UnicodeLibAllocator& allocator) const override;
  CharSink* CreateCharSinkToUnicode(Char32Sink& sink,
                                    UnicodeLibAllocator& allocator) const override;
  // Detection works through sources and sinks only: these answer null.
  CharSource* CreateCharSourceFromUnicode(Char32Source& source,
                                          UnicodeLibAllocator& allocator) const override;
  Char32Sink* CreateCharSinkFromUnicode(CharSink& sink,
                                        UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  qd_vector<const CharEncoding*> candidates_;
  LanguageDetector* languageDetector_;
};

// Decodes a byte source whose encoding is one of the candidates. The first
// request for code points (or for the encoding or the rating) reads and
// examines the input until a choice is made; from then on the chosen
// encoding's decoder reads the examined bytes and then the rest of the
// input, so every input byte is read once and decoded once, in order.
class QD_UNICODE_EXPORT AutoDetectSource : public ToUnicodeSource {
 public:
  // The input is not owned; the parts made later are placed in allocator.
  AutoDetectSource(CharSource& input, const CharEncoding* const* encodings, int count,
                   UnicodeLibAllocator& allocator, LanguageDetector* languageDetector);
  // Deletes the decoding source, the replay source, the source of the
  // examined bytes, then the chooser.
  ~AutoDetectSource() override;
  AutoDetectSource(const AutoDetectSource&) = delete;
  AutoDetectSource& operator=(const AutoDetectSource&) = delete;

  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;
  bool FillBuffer() override;
  // Both choose first when nothing is chosen yet.
  const TextEncoding* ActualInputEncoding() const override;
  int ActualRating() const override;

  // Forwards the windows of source and takes on its behaviour.
  void SetProxy(Char32Source* source);

 private:
  void ChooseEncodingNow();

  Char32Source* proxy_;
  bool ended_;
  EncodingChooser chooser_;
  CharSource& input_;
  std::unique_ptr<BufferCharSource> examinedSource_;
  std::unique_ptr<DualCharSource> replaySource_;
  std::unique_ptr<ToUnicodeSource> decodingSource_;
  const CharEncoding* chosenEncoding_;
  int rating_;
  UnicodeLibAllocator& allocator_;
};

// Decodes the bytes put into it into a code-point sink, in an encoding that
// is one of the candidates. Bytes are held back until a choice is made (one
// candidate fits best, or Flush), then the held bytes and everything after
// them go through the chosen encoding's decoder into the target, in order.
class QD_UNICODE_EXPORT AutoDetectSink : public CharSink {
 public:
  // The target is not owned; the decoding sink is placed in allocator.
  AutoDetectSink(Char32Sink& target, const CharEncoding* const* encodings, int count,
                 UnicodeLibAllocator& allocator, LanguageDetector* languageDetector);
  // Flushes, but a failure there (a table library that cannot be loaded)
  // is swallowed: callers who need to see it call Flush first.
  ~AutoDetectSink() override;
  AutoDetectSink(const AutoDetectSink&) = delete;
  AutoDetectSink& operator=(const AutoDetectSink&) = delete;

  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;
  // Without a choice yet: chooses by guessing, then decodes what was held.
  void Flush() override;
  void PutBuffer(const char* begin, const char* end) override;

  // Null until the choice; the rating is the chosen candidate's score.
  const CharEncoding* ActualInputEncoding() const { return chosenEncoding_; }
  int ActualRating() const { return rating_; }

 private:
  void StartDecoding();

  EncodingChooser chooser_;
  Char32Sink& target_;
  const CharEncoding* chosenEncoding_;
  int rating_;
  std::unique_ptr<CharSink> decodingSink_;
  UnicodeLibAllocator& allocator_;
};

#endif
