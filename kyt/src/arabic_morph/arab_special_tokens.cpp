// Routing of a raw token and the analyses of tokens that are not Arabic
// words. Numbers, punctuation and words of other scripts each get one
// analysis whose empty prefix and suffix and whose stem carry the codes
// the concrete analyzer gives the generic roles, so that callers can treat
// them like any other analysis.
#include <algorithm>

#include "arabic_morph/arab_char_classes.h"
#include "arabic_morph/arab_morph_analyzer.h"

namespace arab {

namespace {

using arab_dictionary::category_info;

size_t UnitsBeforeZero(const uint16_t* token) {
  size_t n = 0;
  if (token)
    while (token[n] != 0) ++n;
  return n;
}

bool IsAnyDigit(uint16_t u) {
  return (u >= '0' && u <= '9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
}

category_info OneSegment(uint16_t category, uint16_t length, uint16_t pos) {
  category_info c{};
  c.category = category;
  c.segment_count = 1;
  c.segments[0].length = length;
  c.segments[0].pos = pos;
  return c;
}

// Segment lengths are 16-bit: a longer token is recorded as the longest.
uint16_t SegmentLength(size_t n) { return static_cast<uint16_t>(std::min<size_t>(n, 0xFFFF)); }

} // namespace

unsigned MorphAnalyzer::classify_token(const uint16_t* token) {
  unsigned classes = 0;
  if (token)
    for (; *token != 0; ++token) classes |= ArabClassOf(*token);
  return classes;
}

void MorphAnalyzer::VaryAndAnalyzeToken(const qd_ustring& token,
                                        std::vector<analysis_result>& results, bool want_variants,
                                        std::vector<qd_ustring>& variants, bool option) const {
  const uint16_t* text = token.c_str();
  const unsigned classes = classify_token(text);
  if (classes & (kArabIndicDigit | kArabAsciiDigit)) {
    normalize_numeric_token(text, results);
    return;
  }
  if (classes & GetSpecificLangChar(ARAB_LETTER_CLASSES)) {
    std::vector<qd_ustring> produced;
    handle_arab_token(text, results, produced, classes, option);
    if (want_variants) variants = std::move(produced);
    return;
  }
  if (classes == kArabPunctuation)
    normalize_punctuation(text, results);
  else
    normalize_non_arabic_token(text, results);
}

// The record every special-token analysis starts from: empty prefix and
// suffix, no cookies, no user data.
static analysis_result SpecialAnalysis(const MorphAnalyzer& a, const qd_ustring& text,
                                       MorphAnalyzer::ARAB_GenericID id, size_t length) {
  analysis_result r;
  r.prefix = OneSegment(a.GetSpecificCAT(MorphAnalyzer::ARAB_EMPTY_PREFIX), 0,
                        a.GetSpecificPOS(MorphAnalyzer::ARAB_EMPTY_PREFIX));
  r.suffix = OneSegment(a.GetSpecificCAT(MorphAnalyzer::ARAB_EMPTY_SUFFIX), 0,
                        a.GetSpecificPOS(MorphAnalyzer::ARAB_EMPTY_SUFFIX));
  r.stem = OneSegment(a.GetSpecificCAT(id), SegmentLength(length), a.GetSpecificPOS(id));
  r.text = text;
  return r;
}

void MorphAnalyzer::normalize_numeric_token(const uint16_t* token,
                                            std::vector<analysis_result>& results) const {
  const size_t n = UnitsBeforeZero(token);
  qd_ustring value;
  normalize_numeric_value(token, static_cast<int>(std::min<size_t>(n, 0x7FFFFFFF)), value);
  if (value.empty()) value.assign(token, n);
  results.push_back(SpecialAnalysis(*this, value, ARAB_NUMBER, value.size()));
}

void MorphAnalyzer::normalize_punctuation(const uint16_t* token,
                                          std::vector<analysis_result>& results) const {
  const size_t n = UnitsBeforeZero(token);
  const uint16_t first = n ? token[0] : 0;
  const bool ends_sentence =
      first == '!' || first == '.' || first == '?' || first == 0x061F || first == 0x06D4;
  results.push_back(SpecialAnalysis(*this, n ? qd_ustring(token, n) : qd_ustring(),
                                    ends_sentence ? ARAB_SENTENCE_PUNCTUATION : ARAB_PUNCTUATION,
                                    n));
}

void MorphAnalyzer::normalize_non_arabic_token(const uint16_t* token,
                                               std::vector<analysis_result>& results) const {
  const size_t n = UnitsBeforeZero(token);
  results.push_back(
      SpecialAnalysis(*this, n ? qd_ustring(token, n) : qd_ustring(), ARAB_OTHER_SCRIPT, n));
}

void MorphAnalyzer::normalize_numeric_value(const uint16_t* text, int length,
                                            qd_ustring& out) const {
  const size_t start = out.size();
  bool seen = false, after_digit = false, reh_separator = false;
  const int n = text ? std::max(length, 0) : 0;
  for (int i = 0; i < n; ++i) {
    const uint16_t u = text[i];
    if (u >= '0' && u <= '9') {
      out += u;
      seen = after_digit = true;
    } else if ((u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9)) {
      out += static_cast<uint16_t>('0' + (u & 0x0F));
      seen = after_digit = true;
    } else if (u == ' ' || u == ',' || u == 0x060C || u == 0x066C) {
      seen = true;
      after_digit = false;
    } else if (u == 0x066B) {
      out += '.';
      seen = true;
    } else if (u == 0x0631 && after_digit && i + 1 < n && IsAnyDigit(text[i + 1])) {
      // Reh between digits separates the fraction written first from the
      // whole part written after it.
      out += '.';
      after_digit = false;
      reh_separator = true;
    } else if (u == 0x200C || u == 0x200D) {
      after_digit = false;
    } else {
      out += u;
      after_digit = false;
    }
  }
  if (reh_separator) {
    const size_t dot = out.find('.', start);
    if (dot != qd_ustring::npos) {
      const qd_ustring before = out.substr(start, dot - start);
      const qd_ustring after = out.substr(dot + 1);
      out.resize(start);
      out += after;
      out += '.';
      out += before;
    }
  }
  // Only what this call appended is taken back: the caller's text stays.
  if (!seen) out.resize(start);
}

} // namespace arab
