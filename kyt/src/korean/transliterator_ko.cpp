#include "korean/transliterator_ko.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/name_parsing_singleton.h"
#include "framework/string_helpers.h"
#include "framework/translator_options.h"
#include "korean/hang_singleton.h"
#include "korean/hangul_normalization.h"
#include "korean/hangul_latin_schemes.h"
#include "korean/ko_singleton.h"
#include "qd_hangul.h"
#include "qd_kyt_exceptions.h"
#include "translit/latin_capitalization.h"

namespace qd {
namespace kyt {
namespace internal {

const double Transliterator_ko::LAMBDA0 = 0.0001;
const double Transliterator_ko::LAMBDA1 = 0.1;
const double Transliterator_ko::LAMBDA2 = 1e-05;
const double Transliterator_ko::LAMBDA3 = 1e-07;
const uint64_t Transliterator_ko::MAXMOD0 = 3000;
const uint64_t Transliterator_ko::MAXMOD1 = 1000;
const uint64_t Transliterator_ko::MAXMOD2 = 10000;
const uint64_t Transliterator_ko::MAXMOD3 = 20000;

namespace {

// Any Hangul letter: a syllable, a conjoining or a compatibility jamo.
bool holdsHangul(const qd_ustring& text) {
  for (unsigned short u : text) {
    if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) ||
        (u >= 0xA960 && u <= 0xA97F) || (u >= 0xAC00 && u <= 0xD7FF))
      return true;
  }
  return false;
}

const unsigned kKorean = QD_LANGUAGE_KOREAN;
const unsigned kEnglish = QD_LANGUAGE_ENGLISH;
const unsigned kEntityPerson = 0x10000;
const int kHanScript = QD_ISO15924_Hani;
const int kKoreanScript = QD_ISO15924_Kore;
const int kHangulScript = QD_ISO15924_Hang;
const int kBgn = 1;
const int kMcr = 203;
const int kMoct = 207;
const unsigned kAllReadingsOfEachToken = 16384;

const unsigned kSurnameField = 2;
const unsigned kGivenNameField = 1;

bool hasSpace(const qd_ustring& text) {
  return text.find(BaseTranslator::SPACE) != qd_ustring::npos;
}

// NFC run by run between spaces (composition never joins across a space),
// moving the offsets, which all fall on run boundaries, with the text.
qd_ustring composeMovingOffsets(qd_ustring&& text, std::vector<size_t>& offsets) {
  // ASCII alone (most romanisations) is composed already.
  if (std::all_of(text.begin(), text.end(), [](unsigned short u) { return u != 0 && u < 0x80; })) {
    return std::move(text);
  }
  qd_ustring quick;
  if (composeKoreanQuickly(text, quick, offsets)) return quick;
  std::vector<std::pair<size_t, size_t>> boundaries{{0, 0}}; // decomposed, composed
  qd_ustring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    if (text[i] == BaseTranslator::SPACE) {
      ++j;
      out += BaseTranslator::SPACE;
    } else {
      while (j < text.size() && text[j] != BaseTranslator::SPACE) ++j;
      out += composeKorean(text.substr(i, j - i));
    }
    i = j;
    boundaries.push_back({i, out.size()});
  }
  for (size_t& offset : offsets) {
    const auto found =
        std::lower_bound(boundaries.begin(), boundaries.end(), std::make_pair(offset, size_t{0}));
    offset = found != boundaries.end() && found->first == offset
                 ? found->second
                 : composeKorean(text.substr(0, offset)).size();
  }
  return out;
}

// The capital of a letter that capitalizeFirstLatinLetter changes without
// decomposing (ASCII, and o and u with a breve), or 0 for a unit that needs
// it.
unsigned short quickCapital(unsigned short unit) {
  if (unit >= 'a' && unit <= 'z') return static_cast<unsigned short>(unit - 'a' + 'A');
  if (unit == 0x014F || unit == 0x016D) return static_cast<unsigned short>(unit - 1);
  return 0;
}

// Where the tokens are joined by single spaces already, capitalising keeps
// every position: done in place in one pass, for texts of ASCII, the
// breved vowels and Hangul syllables (whose only separator can be the
// space or a tab). False, and nothing changed, for any other text.
bool capitalizeInPlace(qd_ustring& text) {
  if (text.empty()) return true;
  if (text.front() == BaseTranslator::SPACE || text.back() == BaseTranslator::SPACE) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned short unit = text[i];
    const bool plain = (unit < 0x80 && unit != 0 && unit != '\t') || unit == 0x014F ||
                       unit == 0x016D || unit == 0x014E || unit == 0x016C ||
                       hangul::IsSyllable(unit);
    if (!plain) return false;
    if (unit == BaseTranslator::SPACE && text[i + 1] == BaseTranslator::SPACE) return false;
  }
  bool looking = true; // for the first letter of the current token
  for (unsigned short& unit : text) {
    if (unit == BaseTranslator::SPACE) {
      looking = true;
    } else if (looking) {
      if (unit == '(' || (unit >= 'A' && unit <= 'Z') || unit == 0x014E || unit == 0x016C) {
        looking = false;
      } else if (const unsigned short capital = quickCapital(unit)) {
        unit = capital;
        looking = false;
      }
    }
  }
  return true;
}

// Capitalises the first Latin letter of each token, which also joins the
// tokens with single spaces, and moves the offsets (in increasing order)
// with the tokens. An offset between tokens goes to the start of the next
// token, or to the end.
void capitalizeMovingOffsets(qd_ustring& text, std::vector<size_t>& offsets) {
  if (capitalizeInPlace(text)) return;
  std::vector<qd_ustring> tokens;
  std::vector<size_t> before;
  BaseTranslator::WhitespaceTokenize(text, tokens, before);
  capitalizeFirstLatinLetterEachToken(text);
  std::vector<size_t> after;
  tokens.clear();
  BaseTranslator::WhitespaceTokenize(text, tokens, after);
  if (before.size() != after.size()) return; // cannot happen: the same tokens
  for (size_t& offset : offsets) {
    const size_t i = static_cast<size_t>(std::lower_bound(before.begin(), before.end(), offset) -
                                         before.begin());
    if (i == before.size()) {
      offset = text.size();
    } else if (before[i] == offset || i % 2 == 0) {
      offset = after[i]; // a token's start or end, or the next token's start
    } else {
      offset = after[i - 1] + (offset - before[i - 1]); // inside a token
    }
  }
}

} // namespace

Transliterator_ko::Transliterator_ko(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : Transliterator(source, target) {
  KOSingleton* model = KOSingleton::GetTheSingleton();
  model->FullyInitialize();
  try {
    decoder_ = std::make_unique<hmm::HMMTreeDecoder>(model->model.get(),
                                                     (GetOptions() & kGarbageOption) != 0, true);
  } catch (const HMMException& e) {
    throw QD_KYT_FileNotFoundException(e.message); // a model the decoder cannot use
  }
  decoder_->threshold = LAMBDA0;
  decoder_->queueLimit = static_cast<size_t>(MAXMOD0);
  if (static_cast<int>(target.getXlitScheme()) == kBgn) {
    // Both, as the options may change between calls; the schemes' targets
    // are not BGN, so they build no schemes of their own.
    bgnMcr_ = std::make_unique<Transliterator_Hang_to_Latn_ko_mcr>(
        source, QD_Text_Domain(target.getScript(), target.getLanguage(),
                               static_cast<QD_Xlit_Scheme_enum>(kMcr)));
    bgnRevised_ = std::make_unique<Transliterator_Hang_to_Latn_ko_moct>(
        source, QD_Text_Domain(target.getScript(), target.getLanguage(),
                               static_cast<QD_Xlit_Scheme_enum>(kMoct)));
  }
}

Transliterator_ko::~Transliterator_ko() = default;

bool Transliterator_ko::SetOptions(unsigned options) {
  Transliterator::SetOptions(options);
  const int mode = ((options & kDecoderMode2Option) != 0 ? 2 : 0) +
                   ((options & kDecoderMode1Option) != 0 ? 1 : 0);
  static const double thresholds[4] = {LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3};
  static const uint64_t limits[4] = {MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3};
  decoder_->threshold = thresholds[mode];
  decoder_->queueLimit = static_cast<size_t>(limits[mode]);
  return true;
}

void Transliterator_ko::TranslateName(
    const unsigned short* name, unsigned entityType, unsigned languageOfOrigin, unsigned capacity,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  TranslateName(name, entityType, languageOfOrigin, capacity, results, nullptr, nullptr, 0);
}

void Transliterator_ko::TranslateName(const unsigned short* name, unsigned entityType,
                                      unsigned languageOfOrigin, unsigned capacity,
                                      std::vector<std::unique_ptr<TranslatorResult>>& results,
                                      const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                                      size_t offsetCount) const {
  const qd_ustring original(name);
  qd_ustring text = composeKorean(original);
  bool improved = false;

  // Hanja and mixed script: each token in the parser's normalised form.
  const QD_Text_Domain source = GetSourceDomain();
  const int script = static_cast<int>(source.getScript());
  if (script == kHanScript || script == kKoreanScript) {
    std::vector<qd_ustring> tokens;
    std::vector<size_t> offsets;
    WhitespaceTokenize(original, tokens, offsets);
    qd_ustring normalized;
    for (size_t i = 0; i < tokens.size(); ++i) {
      normalized += NameParsingSingleton::GetTheSingleton()->NormalizeName(
          tokens[i], 0, source.getScript(), source.getLanguage());
      if (i + 1 < tokens.size()) normalized += SPACE;
    }
    text = normalized;
    improved = true;
  }

  // The field types: the caller's, or at most two of the engine's own.
  std::vector<unsigned> callerTypes;
  std::vector<size_t> callerOffsets;
  unsigned ownTypes[2] = {0, 0};
  size_t ownOffsets[4] = {0, 0, 0, 0};
  const unsigned* types = ownTypes;
  const size_t* fieldOffsets = ownOffsets;
  size_t fieldOffsetCount = 2;
  bool foreign = languageOfOrigin != QD_LANGUAGE_UNKNOWN && languageOfOrigin != kKorean;
  if (fieldTypes != nullptr && fieldTypeOffsets != nullptr) {
    callerOffsets.assign(fieldTypeOffsets, fieldTypeOffsets + offsetCount);
    if (offsetCount > 1) callerTypes.assign(fieldTypes, fieldTypes + offsetCount / 2);
    types = callerTypes.data();
    fieldOffsets = callerOffsets.data();
    fieldOffsetCount = offsetCount;
  } else {
    ownOffsets[1] = text.size();
    if ((entityType == 0 || entityType == kEntityPerson) && !text.empty()) {
      HangSingleton* dictionaries = HangSingleton::GetTheSingleton();
      const int L = dictionaries->GetLengthOfLongestSurnamePrefix(text, entityType);
      bool splitTest = false;
      if (languageOfOrigin == kKorean) {
        splitTest = true;
      } else if (languageOfOrigin == QD_LANGUAGE_UNKNOWN) {
        if (L == -1) {
          foreign = true;
        } else if (!hasSpace(text)) {
          splitTest = true;
        } else if (text.size() >= 2) {
          std::vector<qd_ustring> tokens;
          std::vector<size_t> offsets;
          WhitespaceTokenize(text, tokens, offsets);
          const bool surnameToken =
              std::any_of(tokens.begin(), tokens.end(), [&](const qd_ustring& token) {
                return dictionaries->GetLengthOfLongestSurnamePrefix(token, entityType) ==
                       static_cast<int>(token.size());
              });
          if (surnameToken)
            splitTest = true;
          else
            foreign = true;
        }
      }
      if (splitTest && L != -1 && (GetOptions() & kSplitOption) != 0) {
        const size_t surnameLength = static_cast<size_t>(L);
        const qd_ustring surname = text.substr(0, surnameLength);
        if (surnameLength == text.size()) {
          ownTypes[0] = kSurnameField;
          ownOffsets[1] = surnameLength;
          text = surname;
        } else {
          const size_t n = text.size();
          ownTypes[0] = kSurnameField;
          ownTypes[1] = kGivenNameField;
          ownOffsets[1] = surnameLength;
          ownOffsets[2] = surnameLength;
          ownOffsets[3] = n;
          fieldOffsetCount = 4;
          text = surname + SPACE + text.substr(surnameLength);
        }
        improved = true;
      }
    }
  }

  const QD_Text_Domain target = GetTargetDomain();
  unsigned origin = kKorean;
  if (foreign) {
    if (static_cast<unsigned>(target.getLanguage()) == kEnglish) {
      const std::vector<koReadingResult> readings = getForeignTranslation(text, capacity);
      bool anyLatin = false;
      for (const koReadingResult& reading : readings) {
        // A reading that keeps Hangul letters is the model failing on a
        // word it cannot read (a stray jamo of it): no Latin result.
        if (holdsHangul(reading.text)) continue;
        anyLatin = true;
        // Units the model does not know come back decomposed, as they were
        // given: composed again. Capitalising joins the tokens with single
        // spaces, so the offsets are taken on the text shown.
        qd_ustring shown = composeKorean(reading.text);
        capitalizeFirstLatinLetterEachToken(shown);
        std::vector<qd_ustring> tokens;
        std::vector<size_t> offsets;
        WhitespaceTokenize(shown, tokens, offsets);
        auto result = std::make_unique<TranslatorResult>(
            shown.c_str(), reading.score, improved ? text.c_str() : nullptr, improved ? 1.0 : 0.0);
        result->setLanguageOfOrigin(kEnglish);
        result->setUnknownIndices(offsets.data(), offsets.size());
        results.push_back(std::move(result));
      }
      // When the model read nothing into Latin letters, the rules of the
      // scheme romanise the name, as for a foreign name to a Korean target.
      if (anyLatin || readings.empty()) return;
    }
    origin = kEnglish;
  }

  // The scheme path: the tokens decomposed into conjoining jamo.
  const qd_ustring input = decomposeKorean(text.empty() ? original : text);
  std::vector<size_t> spans;
  std::vector<qd_ustring> outputs;
  if (static_cast<int>(target.getXlitScheme()) == kBgn) {
    const bool revised = (GetOptions() & kRevisedOptions) != 0;
    (revised ? bgnRevised_ : bgnMcr_)->Transliterate(input, entityType, spans, outputs);
  } else {
    Transliterate(input, entityType, spans, outputs);
  }

  // Recomposed (breves onto their vowels, jamo into syllables), the spans
  // moved with the text.
  qd_ustring out = composeMovingOffsets(std::move(outputs.front()), spans);
  capitalizeMovingOffsets(out, spans);

  double confidence = 1.0;
  double improvement = 0.0;
  if (improved) {
    improvement = 1.0;
  } else if (static_cast<int>(target.getScript()) == kHangulScript) {
    confidence = 0.001;
  }
  auto result = std::make_unique<TranslatorResult>(out.c_str(), confidence,
                                                   improved ? text.c_str() : nullptr, improvement);
  result->setLanguageOfOrigin(origin);
  if (!spans.empty()) result->setUnknownIndices(spans.data(), spans.size());
  result->SetFieldTypes(types, fieldOffsets, fieldOffsetCount);
  results.push_back(std::move(result));
}

void Transliterator_ko::Transliterate(const qd_ustring& input, unsigned entityType,
                                      std::vector<size_t>& spans,
                                      std::vector<qd_ustring>& outputs) const {
  // The tokens between white space, as WhitespaceTokenize cuts them (up to
  // a NUL unit), made in place.
  HangSingleton* dictionaries = HangSingleton::GetTheSingleton();
  std::vector<KYTToken> tokens;
  tokens.reserve(4);
  const size_t end = std::min(input.size(), qd_us_char_traits::length(input.c_str()));
  for (size_t i = 0; i < end;) {
    while (i < end && IsTokenSeparator(input[i])) ++i;
    if (i == end) break;
    const size_t start = i;
    while (i < end && !IsTokenSeparator(input[i])) ++i;
    tokens.push_back({input.substr(start, i - start), false});
    tokens.back().known = dictionaries->isTokenFromDict(tokens.back().text);
  }
  preProcess(tokens, entityType);
  std::vector<KYTToken> out;
  out.reserve(tokens.size());
  process(tokens, entityType, out);
  postProcess(out, entityType);

  spans.clear();
  spans.reserve(2 * out.size());
  qd_ustring output;
  for (const KYTToken& token : out) {
    if (!token.known && !token.text.empty()) {
      spans.push_back(output.size());
      spans.push_back(output.size() + trimSpace(token.text).size());
    }
    output += token.text;
  }
  outputs.push_back(std::move(output));
}

void Transliterator_ko::process(const std::vector<KYTToken>& input, unsigned,
                                std::vector<KYTToken>& output) const {
  output.insert(output.end(), input.begin(), input.end());
}

void Transliterator_ko::postProcess(std::vector<KYTToken>& tokens, unsigned) const {
  for (size_t i = 0; i + 1 < tokens.size(); ++i) tokens[i].text += SPACE;
}

std::vector<koReadingResult> Transliterator_ko::getForeignTranslation(qd_ustring text,
                                                                      unsigned maxCount) const {
  std::vector<koReadingResult> readings;
  std::vector<qd_ustring> tokens;
  std::vector<size_t> offsets;
  WhitespaceTokenize(text, tokens, offsets);
  if (tokens.empty()) return readings;
  const unsigned k = maxCount == kAllReadingsOfEachToken ? 1 : maxCount;
  for (const qd_ustring& token : tokens) {
    std::vector<HMMDecodeResult> decoded;
    try {
      decoded = decoder_->decodeN(decomposeKorean(token), k, 0.0);
    } catch (const HMMException& e) {
      throw TranslatorComputationException(e.message);
    }
    std::vector<koReadingResult> next;
    next.reserve(decoded.size());
    for (HMMDecodeResult& hypothesis : decoded) {
      next.push_back({std::move(hypothesis.text), hypothesis.score});
    }
    crossProduct(readings, next, maxCount);
  }
  return readings;
}

void Transliterator_ko::crossProduct(std::vector<koReadingResult>& accumulated,
                                     std::vector<koReadingResult>& next, unsigned n) {
  std::vector<koReadingResult> candidates;
  if (accumulated.empty()) {
    candidates = next;
  } else if (next.empty()) {
    candidates = accumulated;
  } else {
    candidates.reserve(accumulated.size() * next.size());
    for (const koReadingResult& a : accumulated) {
      for (const koReadingResult& b : next) {
        candidates.push_back({a.text + BaseTranslator::SPACE + b.text, a.score * b.score});
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), moreLikely);
  if (candidates.size() > n) candidates.resize(n);
  accumulated = std::move(candidates);
}

} // namespace internal
} // namespace kyt
} // namespace qd
