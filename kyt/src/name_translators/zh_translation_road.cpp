// The road of a Chinese name through the translator.
//
// A name written with separators (";", "|", U+3010, U+3011) is cut into
// pieces; each name piece is translated on its own and the pieces' results
// are joined left to right (every one of the first N + 1 joined results
// with every result of the next piece, scores multiplied), a separator
// being carried along as text. Results that a join replaces belong to no
// list any more and are freed with the list they were in.
//
// A single name is segmented (zh_segmentation.cpp). The native target
// hands the segments back joined by spaces. Any other target reads each
// segmentation variant aloud (zh_readings.cpp); a name of foreign origin
// going into English is instead read as toneless pinyin and decoded by the
// transliteration models into an English spelling per token. Each reading
// variant becomes one result, whose spans are measured while the tokens are
// joined. The IC scheme then ranks its hyphenated double-surname results
// below the ordinary ones.
#include <algorithm>
#include <string>

#include "framework/string_helpers.h"
#include "name_translators/zh_translator.h"
#include "qd_kyt_exceptions.h"
#include "qd_latin_diacritics.h"
#include "translit/latin_capitalization.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned kSchemeBgn = 1;
const unsigned kSchemeIC = 3;
const unsigned kSchemeUndiacritized = 101;
const unsigned kSchemePinyin = 300;
const unsigned kSchemeNative = 1999;
const unsigned kLanguageEnglish = 11;
const unsigned kPersonEntity = 0x10000;
const unsigned kLocationEntity = 0x30000;
// The caller's capacity that asks the foreign path for one spelling per
// token.
const size_t kOneSpellingPerToken = 16384;

bool IsNameSeparator(unsigned short unit) {
  return unit == ';' || unit == '|' || unit == 0x3010 || unit == 0x3011;
}

// Every separator a piece of its own, the text between them the others.
std::vector<qd_ustring> SplitPieces(const qd_ustring& name) {
  std::vector<qd_ustring> pieces;
  qd_ustring current;
  for (unsigned short unit : name) {
    if (IsNameSeparator(unit)) {
      if (!current.empty()) pieces.push_back(current);
      current.clear();
      pieces.push_back(qd_ustring(1, unit));
    } else {
      current.push_back(unit);
    }
  }
  if (!current.empty()) pieces.push_back(current);
  return pieces;
}

// A result made by joining: one field type 0 over [0, typeEnd), no unknown
// spans, no language of origin.
std::unique_ptr<TranslatorResult> JoinedResult(const qd_ustring& name, double confidence,
                                               const qd_ustring& improved, double improvement,
                                               size_t typeEnd) {
  auto result = std::make_unique<TranslatorResult>(name, confidence, improved, improvement);
  const unsigned type = kZhFieldNone;
  const size_t spans[2] = {0, typeEnd};
  result->SetFieldTypes(&type, spans, 2);
  return result;
}

// The tokens' texts joined by single spaces, with the spans of each token
// (field types) and of each unknown non-empty token, whose end leaves out
// the token's own leading and trailing spaces.
qd_ustring JoinTokens(const std::vector<chKYTToken>& tokens, std::vector<size_t>& spans,
                      std::vector<unsigned>& types, std::vector<size_t>& unknown) {
  qd_ustring joined;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const chKYTToken& token = tokens[k];
    if (k > 0) joined.push_back(BaseTranslator::SPACE);
    const size_t start = joined.size();
    joined += token.text;
    spans.push_back(start);
    spans.push_back(joined.size());
    types.push_back(token.fieldType);
    if (!token.known && !token.text.empty()) {
      size_t first = 0, last = token.text.size();
      while (first < last && token.text[first] == BaseTranslator::SPACE) ++first;
      while (last > first && token.text[last - 1] == BaseTranslator::SPACE) --last;
      unknown.push_back(start);
      unknown.push_back(start + (last - first));
    }
  }
  return joined;
}

// Capitalisation rejoins the words with single spaces, which shortens a
// joined text that holds empty tokens or tokens with spaces of their own.
// Then each position moves to where its word went: inside a word it keeps
// its distance from the word's start, between words it follows the word
// before. The words are capitalised here one by one, as the capitalisation
// of the whole text does.
qd_ustring CapitalizeMovingSpans(const qd_ustring& joined, std::vector<size_t>& spans,
                                 std::vector<size_t>& unknown) {
  std::vector<qd_ustring> words;
  std::vector<size_t> offsets;
  BaseTranslator::WhitespaceTokenize(joined, words, offsets);
  qd_ustring name;
  std::vector<size_t> newStart, newEnd;
  for (qd_ustring& word : words) {
    capitalizeFirstLatinLetter(word);
    if (!name.empty()) name.push_back(BaseTranslator::SPACE);
    newStart.push_back(name.size());
    name += word;
    newEnd.push_back(name.size());
  }
  const auto move = [&](size_t p) {
    size_t moved = 0;
    for (size_t k = 0; k < words.size(); ++k) {
      const size_t start = offsets[2 * k], end = offsets[2 * k + 1];
      if (p < start) break;
      moved = p >= end ? newEnd[k] : newStart[k] + std::min(p - start, newEnd[k] - newStart[k]);
    }
    return moved;
  };
  for (size_t& p : spans) p = move(p);
  for (size_t& p : unknown) p = move(p);
  return name;
}

// Scheme 101: combining marks dropped, letters of the diacritic table
// replaced by their base letter, everything else kept; spans follow the
// units they stood on.
qd_ustring StripDiacritics(const qd_ustring& name, std::vector<size_t>& spans,
                           std::vector<size_t>& unknown) {
  qd_ustring out;
  std::vector<size_t> moved(name.size() + 1);
  for (size_t i = 0; i < name.size(); ++i) {
    moved[i] = out.size();
    const unsigned short unit = name[i];
    if (unit < 0x80) {
      out.push_back(unit);
    } else if (QDNM::IsCombiningDiacritic(unit)) {
      continue;
    } else if (unsigned short plain = QDNM::LatinDiacriticReplacement(unit)) {
      out.push_back(plain);
    } else {
      out.push_back(unit);
    }
  }
  moved[name.size()] = out.size();
  const auto move = [&](size_t p) { return moved[std::min(p, name.size())]; };
  for (size_t& p : spans) p = move(p);
  for (size_t& p : unknown) p = move(p);
  return out;
}

qd_ustring JoinTexts(const std::vector<chKYTToken>& tokens) {
  qd_ustring joined;
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (k > 0) joined.push_back(BaseTranslator::SPACE);
    joined += tokens[k].text;
  }
  return joined;
}

} // namespace

std::unique_ptr<TranslatorResult> ZHTranslator::createResult(const std::vector<chKYTToken>& tokens,
                                                             double confidence,
                                                             const std::vector<chKYTToken>& native,
                                                             double improvement,
                                                             unsigned language) const {
  std::vector<size_t> spans, unknown;
  std::vector<unsigned> types;
  const qd_ustring joined = JoinTokens(tokens, spans, types, unknown);
  qd_ustring name = joined;
  capitalizeFirstLatinLetterEachToken(name);
  if (name.size() != joined.size()) name = CapitalizeMovingSpans(joined, spans, unknown);
  if (TargetScheme() == kSchemeUndiacritized) name = StripDiacritics(name, spans, unknown);
  auto result =
      std::make_unique<TranslatorResult>(name, confidence, JoinTexts(native), improvement);
  if (!unknown.empty()) result->setUnknownIndices(unknown.data(), unknown.size());
  result->setLanguageOfOrigin(language);
  result->SetFieldTypes(types.data(), spans.data(), spans.size());
  return result;
}

std::vector<chReadingResult> ZHTranslator::getForeignTranslation(const chReadingResult& variant,
                                                                 size_t n,
                                                                 unsigned entityType) const {
  const size_t perToken = n == kOneSpellingPerToken ? 1 : n;
  const hmm::HMMTreeDecoder& decoder =
      entityType == kLocationEntity ? *locationDecoder_ : *generalDecoder_;
  std::vector<chReadingResult> combined;
  for (const chKYTToken& token : variant.tokens) {
    std::vector<HMMDecodeResult> hypotheses;
    try {
      hypotheses = decoder.decodeN(decomposeKD(token.text), perToken, 0.0);
    } catch (const HMMException& e) {
      throw TranslatorComputationException(e.message);
    }
    if (hypotheses.empty()) hypotheses.push_back(HMMDecodeResult{qd_ustring(), 1.0, false});
    std::vector<chReadingResult> spellings;
    spellings.reserve(hypotheses.size());
    for (const HMMDecodeResult& hypothesis : hypotheses) {
      chReadingResult spelling;
      chKYTToken spelled;
      spelled.text = hypothesis.text;
      spelling.tokens.push_back(std::move(spelled));
      spelling.score = hypothesis.score;
      spellings.push_back(std::move(spelling));
    }
    crossProduct(combined, spellings, n);
  }
  return combined;
}

void ZHTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned capacity,
                                 std::vector<std::unique_ptr<TranslatorResult>>& results,
                                 const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                                 size_t offsetCount) const {
  const qd_ustring text = name ? qd_ustring(name) : qd_ustring();
  const std::vector<qd_ustring> pieces = SplitPieces(text);
  if (pieces.size() < 2) {
    TranslateSingleName(text, entityType, languageOfOrigin, capacity, results, fieldTypes,
                        fieldTypeOffsets, offsetCount);
    return;
  }

  const bool spaced = (GetOptions() & 0x2) != 0;
  const size_t kept = static_cast<size_t>(capacity) + 1;
  // The results joined so far. Each join builds a new list; assigning it
  // frees the list it replaces, with the entries past N + 1 and the piece's
  // own results.
  std::vector<std::unique_ptr<TranslatorResult>> joined;
  for (const qd_ustring& piece : pieces) {
    const bool separator = piece.size() == 1 && IsNameSeparator(piece[0]);
    if (separator && joined.empty()) {
      joined.push_back(JoinedResult(piece, 1.0, piece, 1.0, 1));
      continue;
    }
    std::vector<std::unique_ptr<TranslatorResult>> next;
    if (separator) {
      const qd_ustring tail = spaced ? qd_ustring(1, SPACE) + piece : piece;
      for (size_t k = 0; k < joined.size() && k < kept; ++k) {
        const TranslatorResult& x = *joined[k];
        next.push_back(JoinedResult(x.TranslatedName() + tail, x.GetOverallConfidence(),
                                    x.ImprovedName() + tail, x.GetImprovementConfidence(),
                                    x.TranslatedName().size()));
      }
    } else {
      std::vector<std::unique_ptr<TranslatorResult>> own;
      TranslateName(piece.c_str(), entityType, languageOfOrigin, capacity, own, fieldTypes,
                    fieldTypeOffsets, offsetCount);
      if (joined.empty()) {
        joined = std::move(own);
        continue;
      }
      const qd_ustring between = spaced ? qd_ustring(1, SPACE) : qd_ustring();
      for (size_t k = 0; k < joined.size() && k < kept; ++k) {
        const TranslatorResult& x = *joined[k];
        for (const auto& q : own) {
          next.push_back(JoinedResult(x.TranslatedName() + between + q->TranslatedName(),
                                      x.GetOverallConfidence() * q->GetOverallConfidence(),
                                      x.ImprovedName() + between + q->ImprovedName(),
                                      x.GetImprovementConfidence() * q->GetImprovementConfidence(),
                                      x.TranslatedName().size()));
        }
      }
    }
    joined = std::move(next);
  }
  for (auto& result : joined) results.push_back(std::move(result));
}

void ZHTranslator::TranslateSingleName(const qd_ustring& name, unsigned entityType,
                                       unsigned languageOfOrigin, unsigned capacity,
                                       std::vector<std::unique_ptr<TranslatorResult>>& results,
                                       const unsigned* fieldTypes, const size_t* spans,
                                       size_t spanCount) const {
  const unsigned target = TargetScheme();
  const unsigned scheme =
      (target == kSchemeBgn || target == kSchemeUndiacritized) ? kSchemePinyin : target;
  const unsigned options = GetOptions();
  const bool foreignPath =
      static_cast<unsigned>(GetTargetDomain().getLanguage()) == kLanguageEnglish &&
      !(options & 0x800);
  const Segmentation s =
      SegmentName(name, entityType, languageOfOrigin, fieldTypes, spans, spanCount);
  const double improvement = s.found ? 1.0 : 0.0;
  const bool recut = s.originClass != kZhOriginForeign && !(options & 0x4);

  if (scheme == kSchemeNative) {
    const double confidence = (!s.found && (options & 0x2)) ? 0.0 : 1.0;
    for (const chReadingResult& variant : s.variants) {
      const std::vector<chKYTToken> tokens =
          recut ? segmentInput(s.input, variant.tokens) : variant.tokens;
      results.push_back(createResult(tokens, confidence, tokens, improvement, s.language));
    }
    return;
  }

  const size_t n = capacity;
  for (const chReadingResult& variant : s.variants) {
    // The analyzer found no word: nothing more to read, and the IC rule
    // below is not applied.
    if (variant.tokens.empty()) return;
    std::vector<chReadingResult> readings;
    if (s.originClass == kZhOriginForeign && foreignPath) {
      std::vector<chReadingResult> pinyin;
      Transliterate(variant.tokens, pinyin, 1, kSchemePinyin, true);
      if (pinyin.empty()) continue;
      readings = getForeignTranslation(pinyin.front(), n, entityType);
    } else {
      Transliterate(variant.tokens, readings, n, scheme, false);
    }
    if (readings.empty()) continue;
    for (chReadingResult& reading : readings) {
      const bool aligned = reading.tokens.size() == variant.tokens.size();
      for (size_t k = 0; k < reading.tokens.size(); ++k)
        reading.tokens[k].fieldType = aligned ? variant.tokens[k].fieldType : kZhFieldNone;
    }
    std::vector<chKYTToken> native;
    if (s.found) native = recut ? segmentInput(s.input, variant.tokens) : variant.tokens;
    for (const chReadingResult& reading : readings) {
      std::unique_ptr<TranslatorResult> result =
          createResult(reading.tokens, reading.score, native, improvement, s.language);
      if (scheme == kSchemeIC) result = applyICstandardForResult(std::move(result), entityType);
      results.push_back(std::move(result));
    }
  }

  // IC: a hyphenated double surname is the less likely reading.
  if (scheme == kSchemeIC && s.originClass != kZhOriginForeign &&
      (entityType == 0 || entityType == kPersonEntity) && !results.empty()) {
    const unsigned short hyphen = '-';
    for (auto& result : results) {
      if (result->TranslatedName().find(hyphen) != qd_ustring::npos)
        result->SetOverallConfidence(0.5 * results.back()->GetOverallConfidence());
    }
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
