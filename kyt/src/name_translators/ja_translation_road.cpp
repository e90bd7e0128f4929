// The translation of one Japanese name.
//
// Set-up: the name's variant kanji are replaced (Han and Japanese sources),
// the person dictionary may give a first result, separator punctuation is
// unified, and the text is cut at white space or, when that gives fewer
// than two tokens, by the analyzer. The segmented name (and, for Han and
// Japanese sources, the same cut of the input as written) becomes the
// improved name. The identity pair answers with the segmentation alone;
// names of Chinese or Korean origin written wholly in Han go to the
// Chinese or Korean translator as a whole.
//
// Token by token: each token takes one road (the decoder for foreign
// names into English; the Chinese or Korean reading for kanji of that
// origin; romaji of kana; the analyzer's readings in romaji or hiragana),
// and its candidates are combined with those of the tokens before it, at
// most N kept. A token without a Japanese reading is read as Chinese. Each
// token that adds a span adds its language of origin, so that the
// languages and the candidates' spans stay aligned.
#include <algorithm>
#include <memory>

#include "framework/domain_from_numbers.h"
#include "name_translators/ja_singleton.h"
#include "name_translators/ja_translator.h"
#include "name_translators/zh_tokens.h"
#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "translit/latin_capitalization.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned short kSpace = 0x0020;
const unsigned short kHyphen = 0x002D;
const unsigned short kIterationMark = 0x3005;
const unsigned short kMiddleDot = 0x30FB;
const unsigned short kSmallKe = 0x30F6;

const unsigned kEnglish = 11;
const unsigned kChinese = 6;
const unsigned kJapanese = 24;
const unsigned kKorean = 26;

// The analyzer's token text area, and the compound parts asked for.
const unsigned kTokenArea = 32;
const unsigned kComponents = 32;
// A run of this many units or more that comes out as one unknown token is
// tried again from later starting points.
const size_t kLongRun = 20;
const size_t kSplitPoints = 11;
// The most results asked of the Chinese or Korean translator for a whole
// name.
const unsigned kMostWholeNameResults = 1024;
// Room made up front for a name's tokens.
const size_t kFewWords = 8;

QD_Text_Domain Domain(int script, int language, int scheme) {
  return DomainFromNumbers(script, language, scheme);
}

bool WhollyIn(const qd_ustring& text, int script) {
  return QD_ISO15924_IsEntireStringInScript(text.c_str(),
                                            static_cast<QD_ISO15924_Code_enum>(script), nullptr);
}

bool IsSeparatorPunctuation(unsigned short u) {
  switch (u) {
  case 0x0020:
  case 0x0028:
  case 0x0029:
  case 0x002C:
  case 0x002E:
  case 0x007C:
  case 0x3000:
  case 0x3001:
  case 0x3002:
  case 0xFF0C: return true;
  default: return false;
  }
}

size_t SpanCount(const std::vector<jaReadingResult>& list) {
  return list.empty() ? 0 : list.front().spans.size() / 2;
}

// The candidate's text composed (NFC) and capitalised word by word, its
// white space made single spaces as the capitalisation does, and its spans
// moved with the text: a span of white space alone becomes empty. Spans
// begin and end at word boundaries (a token's text is joined to the next by
// a space), where composition does not reach across; the framework's own
// composition of the translated name then changes nothing.
qd_ustring CapitaliseWithSpans(const qd_ustring& text, std::vector<size_t>& spans) {
  // A name has a few words: room for them up front spares the growth.
  std::vector<qd_ustring> words;
  std::vector<size_t> offsets;
  words.reserve(kFewWords);
  offsets.reserve(2 * kFewWords);
  BaseTranslator::WhitespaceTokenize(text, words, offsets);
  std::vector<size_t> starts; // each word's start in the joined text
  starts.reserve(words.size());
  qd_ustring joined;
  joined.reserve(text.size());
  for (size_t k = 0; k < words.size(); ++k) {
    words[k] = BaseTranslator::compose(words[k]);
    if (k > 0) joined.push_back(kSpace);
    starts.push_back(joined.size());
    joined += words[k];
  }
  auto move = [&](size_t old) -> size_t {
    for (size_t k = 0; k < words.size(); ++k) {
      const size_t s = offsets[2 * k], e = offsets[2 * k + 1];
      if (old < s) return k == 0 ? 0 : starts[k] - 1; // white space before word k
      if (old == e) return starts[k] + words[k].size();
      if (old < e) return starts[k] + std::min(old - s, words[k].size());
    }
    return joined.size();
  };
  for (size_t& offset : spans) offset = move(offset);
  capitalizeFirstLatinLetterEachToken(joined);
  return joined;
}

} // namespace

qd_ustring composedToken(const qd_ustring& token) {
  bool stable = !token.empty();
  for (size_t i = 0; stable && i < token.size(); ++i) {
    const unsigned short u = token[i];
    stable = (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || u == kIterationMark ||
             (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC;
  }
  if (stable) return token;
  return BaseTranslator::compose(BaseTranslator::decomposeKD(token));
}

qd_ustring normalizeJunkCharacters(const qd_ustring& text) {
  if (text.find(kSpace) == qd_ustring::npos) return text;
  qd_ustring out;
  out.reserve(text.size());
  bool inRun = false;
  for (unsigned short u : text) {
    if (IsSeparatorPunctuation(u)) {
      if (!inRun) out.push_back(kSpace);
      inRun = true;
    } else {
      out.push_back(u);
      inRun = false;
    }
  }
  return out;
}

bool JATranslator::maybe_segment(std::vector<qd_ustring>& tokens, const unsigned short* text,
                                 size_t length) const {
  ++analyzerRuns_;
  size_t made = 0;
  uint32_t lastType = 0;
  {
    QD_UTIL::WithMutex lock(analyzerMutex_);
    std::vector<unsigned short> buffer(text, text + length);
    buffer.push_back(0);
    analyzer_->SetBuffer(QD_Char16Buf(buffer.data(), static_cast<unsigned>(length)));
    for (;;) {
      unsigned short area[kTokenArea];
      unsigned char pattern[kTokenArea];
      QD_XMA_Result result;
      // The view is set, not assigned: assigning a view copies units into it.
      result.token.buffer = area;
      result.token.length = kTokenArea;
      result.compoundPattern = pattern;
      result.compoundPatternCount = sizeof pattern;
      const int code = analyzer_->NextToken(result);
      if (code == 3) {
        analyzer_->NoMoreData();
        continue;
      }
      if (code != 1 && code != -2) break;
      if (result.type & (128 | 256)) continue;
      QD_CompoundComponent components[kComponents];
      unsigned count = kComponents;
      if (analyzer_->DecomposeCompound(result, components, count) == 1 && count > 0) {
        for (unsigned i = 0; i < count && i < kComponents; ++i) {
          qd_ustring part;
          for (unsigned k = 0; k < QD_CompoundComponent::kCapacity && components[i].text[k]; ++k)
            part.push_back(components[i].text[k]);
          tokens.push_back(part);
          ++made;
        }
      } else {
        const unsigned n = result.token.length < kTokenArea ? result.token.length : kTokenArea;
        const qd_ustring piece(area, n);
        if (!tokens.empty() && ((!piece.empty() && piece[0] == kSmallKe) ||
                                (!tokens.back().empty() && tokens.back().back() == kSmallKe))) {
          tokens.back() += piece;
        } else {
          tokens.push_back(piece);
          ++made;
        }
      }
      lastType = result.type;
    }
  }
  return !((lastType & 4) != 0 && length >= kLongRun && made == 1);
}

std::vector<qd_ustring> JATranslator::Segment(const qd_ustring& text) const {
  std::vector<qd_ustring> whole;
  if (maybe_segment(whole, text.data(), text.size())) return whole;
  for (size_t i = 1; i <= kSplitPoints && i < text.size(); ++i) {
    std::vector<qd_ustring> tail;
    if (!maybe_segment(tail, text.data() + i, text.size() - i) || tail.size() < 2) continue;
    const size_t headLength = std::min(text.size(), i + tail.front().size());
    std::vector<qd_ustring> head;
    if (!maybe_segment(head, text.data(), headLength)) continue;
    head.insert(head.end(), tail.begin() + 1, tail.end());
    return head;
  }
  return whole;
}

void JATranslator::TranslateThrough(const qd_ustring& name, const QD_Text_Domain& source,
                                    const QD_Text_Domain& target, unsigned language,
                                    unsigned capacity,
                                    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  const std::unique_ptr<qd::kyt::Translator> translator(factory->CreateTranslator(source, target));
  const unsigned n = std::min(capacity, kMostWholeNameResults);
  std::vector<qd::kyt::TranslatorResult*> raw(n ? n : 1, nullptr);
  const unsigned got = translator->TranslateName(name.c_str(), 0x10000, language, n, raw.data());
  std::vector<std::unique_ptr<qd::kyt::TranslatorResult>> owned;
  for (unsigned i = 0; i < got && i < raw.size(); ++i) owned.emplace_back(raw[i]);
  for (const auto& r : owned) {
    auto copy =
        std::make_unique<TranslatorResult>(r->GetTranslatedName(), r->GetOverallConfidence(),
                                           r->GetImprovedName(), r->GetImprovementConfidence());
    copy->setLanguageOfOrigin(language);
    results.push_back(std::move(copy));
  }
}

void JATranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned capacity,
                                 std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const QD_Text_Domain source = GetSourceDomain();
  const QD_Text_Domain target = GetTargetDomain();
  const int S = source.getScript();
  const unsigned TL = static_cast<unsigned>(target.getLanguage());
  const int TS = target.getScript();
  const unsigned options = GetOptions();
  const size_t n = capacity;
  const bool foreign =
      languageOfOrigin > kKorean || (languageOfOrigin != 0 && languageOfOrigin != kChinese &&
                                     languageOfOrigin != kJapanese && languageOfOrigin != kKorean);
  const bool hanOrJapanese = S == 500 || S == 413;

  if (TS == S && TL == kEnglish) throw TranslatorException("Bad domain pair for JA/KYT");

  const qd_ustring input = name ? qd_ustring(name) : qd_ustring();
  JASingleton* models = JASingleton::GetTheSingleton();
  qd_ustring text = hanOrJapanese ? models->getNormalizeVariants(input) : input;

  if ((options & 0x2000) != 0) {
    qd_ustring spelling;
    if (models->FindPerson(text, spelling)) {
      capitalizeFirstLatinLetterEachToken(spelling);
      results.insert(results.begin(),
                     std::make_unique<TranslatorResult>(spelling, 1.0, input, 1.0));
    }
  }

  text = normalizeJunkCharacters(text);

  std::vector<qd_ustring> tokens;
  std::vector<size_t> offsets;
  tokens.reserve(kFewWords);
  offsets.reserve(2 * kFewWords);
  WhitespaceTokenize(text, tokens, offsets);
  if (tokens.size() < 2 && (options & 0x2) != 0) tokens = Segment(text);

  if ((options & 0x2) != 0 && tokens.empty()) {
    results.push_back(std::make_unique<TranslatorResult>(input, 1.0, qd_ustring(), 0.0));
    return;
  }

  // The segmented name, and in the input-text mode the same cut of the
  // input as written.
  const bool inputMode = (options & 0x4) == 0 && hanOrJapanese;
  qd_ustring segmented, segmentedInput;
  if ((options & 0x2) != 0) {
    size_t at = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
      const qd_ustring& w = tokens[k];
      if (w.size() == 1 && w[0] == kMiddleDot) {
        if (inputMode) ++at;
        continue;
      }
      if (inputMode) {
        if (at < input.size() && input[at] == kSpace) ++at;
        if (at < input.size()) segmentedInput += input.substr(at, w.size());
        at += w.size();
      }
      segmented += w;
      if (k + 1 < tokens.size() &&
          !(tokens[k + 1].size() == 1 && tokens[k + 1][0] == kIterationMark)) {
        segmented.push_back(kSpace);
        if (inputMode) segmentedInput.push_back(kSpace);
      }
    }
  }

  if (source.getLanguage() == target.getLanguage() && S == TS &&
      source.getXlitScheme() == target.getXlitScheme()) {
    if ((options & 0x4) != 0 || !hanOrJapanese) {
      results.push_back(
          std::make_unique<TranslatorResult>(text, 1.0, segmented, segmented.empty() ? 0.0 : 1.0));
    } else {
      results.push_back(std::make_unique<TranslatorResult>(input, 1.0, segmentedInput,
                                                           segmentedInput.empty() ? 0.0 : 1.0));
    }
    return;
  }

  if (languageOfOrigin == kChinese && WhollyIn(input, 500)) {
    TranslateThrough(input, Domain(500, 6, 1999), Domain(215, 6, 300), kChinese, capacity, results);
    return;
  }
  if (languageOfOrigin == kKorean && WhollyIn(input, 500)) {
    TranslateThrough(input, Domain(500, 26, 1999), Domain(215, 11, 207), kKorean, capacity,
                     results);
    return;
  }

  std::vector<jaReadingResult> running;
  std::vector<unsigned> origins;
  qd_ustring pending;
  const bool person = entityType >= 0x10000 && entityType <= 0x1FFFF;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const size_t spansBefore = SpanCount(running);
    const qd_ustring u = composedToken(tokens[k]);
    unsigned origin = kJapanese;
    // 0: the foreign road, 1: Chinese or Korean reading, 2: Japanese reading.
    int road = 1;
    if (TL == kEnglish) {
      if (foreign)
        road = 0;
      else if ((options & 0x1000) != 0 || languageOfOrigin != 0)
        road = 1;
      else if (person && (S == 411 || WhollyIn(u, 411)))
        road = 0;
      else
        road = 2;
    }
    if (road == 0) {
      crossProduct(running, getForeignTranslation(u, n), n);
      origin = kEnglish;
    } else if (road == 1 && languageOfOrigin == kChinese && WhollyIn(u, 500)) {
      std::vector<jaReadingResult> readings = getZhReading(u);
      scoreOrdered(readings);
      crossProduct(running, readings, n);
      origin = kChinese;
    } else if (road == 1 && languageOfOrigin == kKorean && WhollyIn(u, 500)) {
      std::vector<jaReadingResult> readings = getKoReading(u);
      scoreOrdered(readings);
      crossProduct(running, readings, n);
      origin = kKorean;
    } else if (S == 410 || S == 411 || S == 412 || WhollyIn(u, 412)) {
      flushToWUR(pending, running, n);
      std::vector<jaReadingResult> readings{getVeluReadings(u, 1.0)};
      scoreOrdered(readings);
      crossProduct(running, readings, n);
      origin = kJapanese;
    } else {
      std::vector<jaReadingResult> readings = getYZTReading(u);
      if (readings.size() == 1 && readings.front().score == 0.0) {
        // No Japanese reading: the token is read as Chinese below, the
        // double hyphen and the fullwidth equals sign as a hyphen, a lone
        // bullet or middle dot not at all.
        const unsigned short first = u.empty() ? 0 : u[0];
        if (first == 0xFF1D || first == 0x30A0)
          pending.push_back(kHyphen);
        else if (first != 0x2022 && first != kMiddleDot && first != 0x00B7)
          pending += u;
        origin = kChinese;
      } else {
        if (k + 1 < tokens.size() && tokens[k + 1].size() == 1 &&
            tokens[k + 1][0] == kIterationMark) {
          appendReduplicationMark(readings, u);
          ++k;
        }
        if (TL == kJapanese && TS == 410) {
          scoreOrdered(readings);
          crossProduct(running, readings, n);
        } else {
          std::vector<jaReadingResult> romaji;
          romaji.reserve(readings.size());
          for (const jaReadingResult& r : readings)
            romaji.push_back(getVeluReadings(r.text, r.score));
          scoreOrdered(romaji);
          crossProduct(running, romaji, n);
        }
        origin = kJapanese;
      }
    }
    flushToWUR(pending, running, n);
    for (size_t added = SpanCount(running); added > spansBefore; --added) origins.push_back(origin);
  }

  const qd_ustring& improved = inputMode ? segmentedInput : segmented;
  for (const jaReadingResult& candidate : running) {
    std::vector<size_t> spans(candidate.spans.begin(), candidate.spans.end());
    const qd_ustring translated = CapitaliseWithSpans(candidate.text, spans);
    auto result = std::make_unique<TranslatorResult>(translated, candidate.score, improved,
                                                     improved.empty() ? 0.0 : 1.0);
    const size_t count = std::min(spans.size(), 2 * origins.size());
    result->setLanguageOfOrigin(origins.data(), spans.data(), count);
    results.push_back(std::move(result));
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
