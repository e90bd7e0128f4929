// The auto-detecting encoding base: a list of candidates and a language
// detector, and the detecting source and sink over them.
#include "auto_detect_encoding.h"

// Starts with no candidates and no detector; derived constructors register both in their bodies.
AutoDetectEncoding::AutoDetectEncoding(TextEncodingID id, const char** names, const char* mimeName,
                                       unsigned int codePage)
    : CharEncodingImpl(id, nullptr, names, mimeName, codePage), languageDetector_(nullptr) {}

AutoDetectEncoding::~AutoDetectEncoding() = default;

bool AutoDetectEncoding::IsValidForOutput() const { return false; }

// Any candidate may turn out to be the chosen one, so a single unsafe candidate makes the whole
// encoding unsafe. With no candidates the answer is true.
bool AutoDetectEncoding::IsTextModeSafe() const {
  for (const CharEncoding* candidate : candidates_)
    if (!candidate->IsTextModeSafe()) return false;
  return true;
}

unsigned long AutoDetectEncoding::CountCandidateEncodings() const { return candidates_.size(); }

const CharEncoding* AutoDetectEncoding::GetCandidateEncoding(unsigned long index) const {
  return index < candidates_.size() ? candidates_[index] : nullptr;
}

// Only the address is kept, so the candidate must outlive this object. Registration order is the
// index order of GetCandidateEncoding, and duplicates are not filtered out.
void AutoDetectEncoding::RegisterSubEncoding(const CharEncoding& encoding) {
  candidates_.push_back(&encoding);
}

// The detector is not owned, and a second call replaces the first.
void AutoDetectEncoding::RegisterLanguageDetector(LanguageDetector* detector) {
  languageDetector_ = detector;
}

namespace {

int candidate_count(unsigned long size) {
  // Anything beyond the chooser's limit is refused by the chooser.
  return size > static_cast<unsigned long>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

} // namespace

// The candidate count is fixed at this point, so encodings registered later are not considered by
// this source.
ToUnicodeSource* AutoDetectEncoding::CreateCharSourceToUnicode(
    CharSource& source, UnicodeLibAllocator& allocator) const {
  return new (allocator)
      AutoDetectSource(source, candidates_.begin(), candidate_count(candidates_.size()), allocator,
                       languageDetector_);
}

// The sink's destructor flushes, which may decode kept bytes into the target, so the target must
// outlive the sink.
CharSink* AutoDetectEncoding::CreateCharSinkToUnicode(Char32Sink& sink,
                                                      UnicodeLibAllocator& allocator) const {
  return new (allocator) AutoDetectSink(
      sink, candidates_.begin(), candidate_count(candidates_.size()), allocator, languageDetector_);
}

// Detection works only on incoming bytes, so the creators for output return null, in line with
// IsValidForOutput, and callers must check for it.
CharSource* AutoDetectEncoding::CreateCharSourceFromUnicode(Char32Source&,
                                                            UnicodeLibAllocator&) const {
  return nullptr;
}

Char32Sink* AutoDetectEncoding::CreateCharSinkFromUnicode(CharSink&, UnicodeLibAllocator&) const {
  return nullptr;
}

// The choice and the examined bytes live in the detecting source and sink, so no bare converter is
// offered in either direction.
Transcoder<char, unsigned int>* AutoDetectEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator&) const {
  return nullptr;
}

Transcoder<unsigned int, char>* AutoDetectEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator&) const {
  return nullptr;
}

Transcoder<char, unsigned short>* AutoDetectEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator&) const {
  return nullptr;
}

Transcoder<unsigned short, char>* AutoDetectEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator&) const {
  return nullptr;
}
