// Fixtures of the automatic-detection tests: candidate encodings whose
// detectors follow a script (scores set per window or once enough bytes are
// examined, tie-break scores set when asked), an auto-detecting encoding of
// the tests' own over any candidates, a byte source cut into chosen windows
// that counts what it hands out, and an allocator that records what is
// placed in it and returned.
#ifndef QD_UNICODE_TESTS_DETECTION_DETECTION_FIXTURES_H
#define QD_UNICODE_TESTS_DETECTION_DETECTION_FIXTURES_H

#include <climits>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "auto_detect_encoding.h"
#include "char_encoding_detector.h"
#include "converting_stage.h"
#include "encoding_not_loaded.h"
#include "language_detector.h"
#include "pipeline/encoding_factories.h"
#include "support/stub_encodings.h"

namespace detection_test {

// What a scripted detector does. Scores: start, then after the k-th Scan
// call scanScores[k] (the last one repeats), unless at least leadAfter bytes
// have been examined, which sets leadScore; at the end finishScore when set.
// TieBreak sets tieBreakScore, after weighing the Latin-1 decoded text
// (private-use penalty and language evidence) when `decodes` is set.
struct Script {
  int start = 0;
  std::vector<int> scanScores;
  long leadAfter = -1;
  int leadScore = 1;
  bool hasFinishScore = false;
  int finishScore = 0;
  int tieBreakScore = 0;
  bool decodes = false;
  // What bytes 0x80 to 0xFF decode to in the tie-break: highBase + (b - 0x80).
  unsigned int highBase = 0x80;
  // Thrown by the detector factory, to test clean-up.
  bool factoryThrows = false;
};

// What a scripted detector saw.
struct Record {
  std::string scanned;          // every new byte, in order
  bool beginsConsistent = true; // [begin, newData) was always what it had seen
  int scans = 0;
  int finishes = 0;
  int tieBreaks = 0;
  unsigned char tieBreakLevel = 0;
  LanguageDetector* languageDetector = nullptr;
  int tieBreakScore = 0; // after the tie-break
};

class ScriptedDetector : public CharEncodingDetector {
 public:
  // Without a record (detectors of several threads) it records nothing.
  ScriptedDetector(const CharEncoding& encoding, const Script& script, Record* record)
      : CharEncodingDetector(encoding, script.start, 0),
        script_(script),
        record_(record != nullptr ? *record : own_) {}

  void Scan(const char* begin, const char* newData, const char* end) override {
    if (std::string(begin, newData) != record_.scanned) record_.beginsConsistent = false;
    record_.scanned.append(newData, end);
    if (!script_.scanScores.empty()) {
      std::size_t k = static_cast<std::size_t>(record_.scans);
      score_ =
          script_.scanScores[k < script_.scanScores.size() ? k : script_.scanScores.size() - 1];
    }
    if (script_.leadAfter >= 0 && end - begin >= script_.leadAfter) score_ = script_.leadScore;
    ++record_.scans;
  }
  void Finish(const char*, const char*) override {
    ++record_.finishes;
    if (script_.hasFinishScore) score_ = script_.finishScore;
  }
  void TieBreak(const char*, const char* from, const char* end, unsigned char level,
                LanguageDetector* languageDetector) override {
    ++record_.tieBreaks;
    record_.tieBreakLevel = level;
    record_.languageDetector = languageDetector;
    tieBreakScore_ = script_.tieBreakScore;
    if (script_.decodes && from != end) {
      std::vector<unsigned int> chars;
      for (const char* p = from; p < end; ++p) {
        unsigned int b = static_cast<unsigned char>(*p);
        chars.push_back(b < 0x80 ? b : script_.highBase + (b - 0x80));
      }
      WeighDecodedText(chars.data(), chars.size(), level, languageDetector);
    }
    record_.tieBreakScore = tieBreakScore_;
  }

 private:
  const Script& script_;
  Record own_;
  Record& record_;
};

// Latin-1 bytes to code points, logging every byte it decodes.
class LoggingDecoder : public BlockConverter_8_to_32 {
 public:
  // A null log logs nothing.
  explicit LoggingDecoder(std::string* log) : log_(log) {}
  int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
              long) override {
    while (in < inEnd) {
      if (out >= outEnd) return 2;
      if (log_ != nullptr) log_->push_back(*in);
      *out++ = static_cast<unsigned char>(*in++);
    }
    return 1;
  }
  int Finish(unsigned int*&, const unsigned int*, long) override { return 0; }
  void Reset() override {}

 private:
  std::string* log_;
};

// The names list of a test encoding, built before the encoding that points
// to it.
struct OneName {
  explicit OneName(const char* name) : oneName_{name, nullptr} {}
  const char* oneName_[2];
};

// A candidate: decodes Latin-1 (logging what it decodes) and detects by its
// script. Built with an unknown identifier, so it does not register.
class ScriptedEncoding : private OneName, public unicode_test::StubByteEncoding {
 public:
  explicit ScriptedEncoding(const char* name, Script script = Script())
      : OneName(name),
        StubByteEncoding(TextEncodingID::Unknown(), nullptr, oneName_),
        script(std::move(script)) {}

  Script script;
  mutable Record record;
  mutable std::string decoded;
  mutable int sinksMade = 0;
  // When set, making a decoding sink throws this encoding's loading error.
  bool sinkThrows = false;
  // When set, nothing is recorded, so that threads can share the encoding.
  bool shared = false;

 protected:
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override {
    if (script.factoryThrows) throw NoEncodingLibraryRegistered(*this);
    return new (allocator) ScriptedDetector(*this, script, shared ? nullptr : &record);
  }
  ToUnicodeSource* CreateCharSourceToUnicode(CharSource& source,
                                             UnicodeLibAllocator& allocator) const override {
    return new (allocator) CharSource_8_to_32(
        source, *this, new (allocator) LoggingDecoder(shared ? nullptr : &decoded),
        Char32Encoding::UTF32());
  }
  CharSink* CreateCharSinkToUnicode(Char32Sink& sink,
                                    UnicodeLibAllocator& allocator) const override {
    if (sinkThrows) throw NoEncodingLibraryRegistered(*this);
    if (!shared) ++sinksMade;
    return new (allocator)
        CharSink_8_to_32(*this, new (allocator) LoggingDecoder(shared ? nullptr : &decoded),
                         Char32Encoding::UTF32(), sink);
  }
};

// An auto-detecting encoding of the tests' own; not registered.
class TestAutoDetect : public AutoDetectEncoding {
 public:
  explicit TestAutoDetect(std::vector<const CharEncoding*> candidates,
                          LanguageDetector* language = nullptr)
      : AutoDetectEncoding(TextEncodingID::Unknown(), kNames, nullptr, 0) {
    for (const CharEncoding* c : candidates) RegisterSubEncoding(*c);
    if (language != nullptr) RegisterLanguageDetector(language);
  }

  ToUnicodeSource* Source(CharSource& input, UnicodeLibAllocator& allocator) const {
    return pipeline::EncodingFactories::SourceToUnicode(*this, input, allocator);
  }
  CharSink* Sink(Char32Sink& target, UnicodeLibAllocator& allocator) const {
    return pipeline::EncodingFactories::SinkToUnicode(*this, target, allocator);
  }

 private:
  static inline const char* kNames[] = {"test-auto-detect", nullptr};
};

// The bytes of text, handed out in windows that end at the given cuts (and
// at the end); counts every byte it hands out.
class WindowedSource : public CharSource {
 public:
  WindowedSource(std::string text, std::vector<std::size_t> cuts)
      : text_(std::move(text)), cuts_(std::move(cuts)) {}

  bool FillBuffer() override {
    if (position_ >= text_.size()) return false;
    std::size_t end = text_.size();
    while (next_ < cuts_.size() && cuts_[next_] <= position_) ++next_;
    if (next_ < cuts_.size() && cuts_[next_] < end) end = cuts_[next_];
    SetWindow(text_.data() + position_, text_.data() + end);
    handedOut += end - position_;
    ++windows;
    position_ = end;
    return true;
  }

  std::size_t handedOut = 0;
  int windows = 0;

 private:
  std::string text_;
  std::vector<std::size_t> cuts_;
  std::size_t position_ = 0;
  std::size_t next_ = 0;
};

// Cuts every `size` bytes.
inline std::vector<std::size_t> every(std::size_t size, std::size_t length) {
  std::vector<std::size_t> cuts;
  for (std::size_t c = size; c < length; c += size) cuts.push_back(c);
  return cuts;
}

// Records every block it gives out (in order, numbered from 0) and every
// block returned to it.
class CountingAllocator : public UnicodeLibAllocator {
 public:
  void* Allocate(unsigned long size) override {
    void* block = std::malloc(size);
    if (block == nullptr) throw std::bad_alloc();
    blocks.push_back(block);
    live.push_back(true);
    return block;
  }
  void Free(void* block) override {
    for (std::size_t i = blocks.size(); i-- > 0;)
      if (live[i] && blocks[i] == block) {
        live[i] = false;
        freed.push_back(static_cast<int>(i));
        break;
      }
    std::free(block);
  }
  ~CountingAllocator() override = default;

  std::size_t Outstanding() const { return blocks.size() - freed.size(); }

  std::vector<void*> blocks;
  std::vector<bool> live;
  std::vector<int> freed; // allocation numbers, in the order returned
};

// Reads a source to its end.
inline std::vector<unsigned int> drain(Char32Source& source) {
  std::vector<unsigned int> all;
  const unsigned int* b;
  const unsigned int* e;
  while (source.GetBuffer(b, e)) {
    all.insert(all.end(), b, e);
    source.DoneWith(e);
  }
  return all;
}

} // namespace detection_test

#endif
