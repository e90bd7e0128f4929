// The Arabic name vocalizer: it splits a text into runs of Arabic letters
// and vocalises each on its own, copying the rest.
#include "arabic_morph/vzer_imp.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "arabic_morph/ext_tarn_chars.h"

namespace {

// Arabic letters and marks; the Arabic-Indic digits and signs U+0660 to
// U+066F separate words like any other character.
bool IsArabicLetter(uint16_t u) {
  return (u >= 0x0620 && u <= 0x065F) || (u >= 0x0670 && u <= 0x06D5);
}

// Null is copied as an empty string, so the result is always a fresh heap array that the caller
// owns and must free with delete[].
char* CopyText(const char* text) {
  const char* t = text ? text : "";
  const size_t n = std::strlen(t);
  char* copy = new char[n + 1];
  std::memcpy(copy, t, n + 1);
  return copy;
}

} // namespace

QD_ArabicVocalizerError::QD_ArabicVocalizerError(int code_, const char* text)
    : code(code_), message(CopyText(text)) {}

QD_ArabicVocalizerError::QD_ArabicVocalizerError(const QD_ArabicVocalizerError& other)
    : code(other.code), message(CopyText(other.message)) {}

QD_ArabicVocalizerError& QD_ArabicVocalizerError::operator=(const QD_ArabicVocalizerError& other) {
  if (this != &other) {
    // The copy is made before the old message is freed, so if the allocation throws, the object
    // keeps its code and message.
    char* copy = CopyText(other.message);
    delete[] message;
    message = copy;
    code = other.code;
  }
  return *this;
}

QD_ArabicVocalizerError::~QD_ArabicVocalizerError() { delete[] message; }

QD_ArabicNameVocalizer* QD_ArabicNameVocalizer::Create() { return new VzerImp; }

QD_ArabicNameVocalizer::~QD_ArabicNameVocalizer() = default;

VzerImp::VzerImp() : analyzer(false, true) {}

VzerImp::~VzerImp() = default;

void VzerImp::Initialize(const char* dictionaryDirectory) {
  // Once the base analyzer exists, a further call returns at once and its directory is ignored.
  if (analyzer.m_BaseAnalyzer) return;
  try {
    analyzer.SetDictionaryPathname(dictionaryDirectory);
    analyzer.OpenDictionaries();
  } catch (const ext_tarn::ExtMorphAnalyzerOpenError& e) {
    const std::string message =
        std::string("Unable to initialize Arabic Stemwork:\r\n") + (e.message ? e.message : "");
    throw QD_ArabicVocalizerError(e.code, message.c_str());
  }
}

bool VzerImp::Vocalize(const uint16_t* word, qd_ustring& out) {
  std::vector<arab::analysis_result> analyses;
  analyzer.AnalyzeToken(word ? qd_ustring(word) : qd_ustring(), analyses, 0);
  analyzer.PruneResults(analyses);
  // Must come before front() is read below: a false result leaves without touching the list, which
  // may be empty.
  if (!analyzer.SortAndFilterForProperNames(analyses)) return false;
  // A best analysis whose parts carry no vocalisation gives an empty form:
  // written out, it would erase the word.
  qd_ustring v;
  if (analyzer.FullNormalVocalization(analyses.front(), v) != 1 || v.empty()) return false;
  out = v;
  return true;
}

bool VzerImp::VocalizeOneName(const uint16_t* word, uint16_t* buffer, unsigned capacity) {
  if (!buffer || capacity == 0) return false;
  qd_ustring v;
  if (!Vocalize(word, v)) return false;
  // One unit is kept for the terminator: with a capacity of 5, at most 4 units of the form are
  // copied.
  const size_t n = std::min<size_t>(v.size(), capacity - 1);
  std::copy(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), buffer);
  buffer[n] = 0;
  using namespace ext_tarn::chars;
  // Looks at the form after truncation. With n = 5 and this ending, buffer[4] becomes the
  // terminator and four units remain.
  if (n > 3 && buffer[n - 3] == kKasra && buffer[n - 2] == kYeh && buffer[n - 1] == kShadda)
    buffer[n - 1] = 0;
  return true;
}

void VzerImp::BestEffortVocalizeArabicName(const unsigned short* text, unsigned int length,
                                           qd_ustring& out, bool& anyVocalized,
                                           bool& allVocalized) {
  // Text without an Arabic run ends with anyVocalized false and allVocalized true. Output is
  // appended to `out`, which is not cleared.
  anyVocalized = false;
  allVocalized = true;
  if (length == 0 || !text) return;
  size_t written = 0;
  size_t word = 0;
  bool open = false;
  // The extra step at p == length counts as a non-letter, so a run that reaches the end of the
  // text is closed too.
  for (size_t p = 0; p <= length; ++p) {
    const bool letter = p < length && IsArabicLetter(text[p]);
    if (letter && !open) {
      out.append(text + written, p - written);
      word = p;
      open = true;
    } else if (!letter && open) {
      const qd_ustring w(text + word, p - word);
      // Room for four units per letter and the terminator, so a 3-letter word gets 13; a longer
      // form is cut to fit.
      std::vector<uint16_t> buffer(4 * w.size() + 1);
      if (VocalizeOneName(w.c_str(), buffer.data(), static_cast<unsigned>(buffer.size()))) {
        anyVocalized = true;
        out.append(buffer.data());
      } else {
        allVocalized = false;
        out.append(w);
      }
      // The separator at p is not copied yet. With letters at 1 to 3 of five units, unit 0 is
      // copied at p = 1, the run closes at p = 4, and unit 4 is left for the tail.
      written = p;
      open = false;
    }
  }
  if (written < length) out.append(text + written, length - written);
}
