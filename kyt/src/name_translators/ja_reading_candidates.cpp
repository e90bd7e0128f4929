// The sources of a Japanese name token's reading candidates: the analyzer's
// kana readings, romaji of kana through the Unicode library's kana-to-romaji
// transform, Chinese and Korean readings of kanji through the registry's
// translators, and English spellings of foreign names from the decoder;
// and the iteration mark 々, which repeats the end of the reading before it.
#include <memory>

#include "framework/domain_from_numbers.h"
#include "name_translators/ja_romaji.h"
#include "name_translators/ja_translator.h"
#include "name_translators/zh_tokens.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "qd_reading_interfaces.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned short kSpace = 0x0020;
const unsigned short kHyphen = 0x002D;
const unsigned short kQuestionMark = 0x003F;
const unsigned short kReadingSeparator = 0x007C; // '|'
const unsigned short kSmallKe = 0x30F6;
const unsigned short kHiraganaGa = 0x304C;
const unsigned short kMiddleDot = 0x30FB;
const unsigned kPerson = 0x10000;

// The reading array of one token: a fixed block that declares its own size.
const uint32_t kReadingBlockBytes = 1024;
const uint32_t kReadingSlots = 10;

QD_Text_Domain Domain(int script, int language, int scheme) {
  return DomainFromNumbers(script, language, scheme);
}

} // namespace

// With a = "yamada" and b = "taro" the text is "yamada taro" and the added span is (7, 11): the 1
// skips the joining space. Only a's earlier spans survive, so a must be the accumulated left side.
jaReadingResult operator+(const jaReadingResult& a, const jaReadingResult& b) {
  qd_ustring text = a.text;
  text.push_back(kSpace);
  text += b.text;
  double score = a.score * b.score;
  // 0 and 0.5 give 0.5 here; two zero scores still give 0.
  if (score == 0.0) score = a.score + b.score;
  jaReadingResult joined(text, score);
  joined.spans = a.spans;
  joined.spans.push_back(a.text.size() + 1);
  joined.spans.push_back(a.text.size() + b.text.size() + 1);
  return joined;
}

// Three outcomes: an empty list when the analyzer returns another code, the token itself with
// score 0 when it has no reading, or kana candidates scored 1. TranslateName recognises a single
// candidate of score 0 as "read this as Chinese", so a real reading must not carry that score.
std::vector<jaReadingResult> JATranslator::getYZTReading(const qd_ustring& token) const {
  std::vector<jaReadingResult> candidates;
  // The result's view needs a writable buffer, so it points into this copy, which has to outlive
  // the analyzer call.
  qd_ustring text = token;
  QD_XMA_Result result;
  // The view is set, not assigned: assigning a view copies units into it.
  result.token.buffer = text.empty() ? nullptr : &text[0];
  result.token.length = static_cast<unsigned>(text.size());
  result.type = 0;
  result.start = 0;
  result.end = 0;
  result.dictID = -1;
  alignas(8) unsigned char block[kReadingBlockBytes];
  auto* readings = reinterpret_cast<QD_Reading_Array*>(block);
  // Size and count go in as the room available; count is read back below as the number of
  // readings.
  readings->size = kReadingBlockBytes;
  readings->count = kReadingSlots;
  const int code =
      analyzer_->GetReadingForToken(result, 0, 0, kReadingSeparator, kQuestionMark, readings);
  if (code != 1 && code != -2) return candidates;
  if (readings->count == 0 || (readings->count == 1 && readings->readings[0].length == 0)) {
    candidates.emplace_back(token, 0.0);
    return candidates;
  }
  // The returned count is capped at the slots asked for, so the loop stays within them.
  const uint32_t count = readings->count < kReadingSlots ? readings->count : kReadingSlots;
  for (uint32_t i = 0; i < count; ++i) {
    const QD_Reading& reading = readings->readings[i];
    qd_ustring kana;
    bool keReplaced = false;
    for (uint32_t k = 0; k < reading.length; ++k) {
      unsigned short unit = reading.text[k];
      if (unit == kQuestionMark) continue;
      // Only the first ヶ of each reading becomes が: ヶヶ gives がヶ. The flag starts afresh with the
      // next reading.
      if (unit == kSmallKe && !keReplaced) {
        unit = kHiraganaGa;
        keReplaced = true;
      }
      kana.push_back(unit);
    }
    candidates.emplace_back(kana, 1.0);
  }
  return candidates;
}

jaReadingResult JATranslator::getVeluReadings(const qd_ustring& kana, double score) const {
  qd_ustring romaji = jaRomaji(kana, GetTargetDomain().getXlitScheme() == 400);
  for (unsigned short& unit : romaji) {
    // Each replacement is one unit for one, made before the result is built, so its span fits the
    // final text.
    if (unit == 0x2022 || unit == kMiddleDot)
      unit = kSpace;
    else if (unit == 0x30A0 || unit == 0xFF1D)
      unit = kHyphen;
  }
  return jaReadingResult(romaji, score);
}

// Gives exactly one candidate, whichever way the translation goes.
std::vector<jaReadingResult> JATranslator::otherReading(const qd_ustring& text, bool korean) const {
  std::vector<jaReadingResult> candidates;
  const unsigned language = korean ? 26 : 6;
  std::vector<qd_ustring> texts;
  {
    // One reading translator of each kind serves every token of this
    // translator; it keeps nothing between names, so its results are those
    // of a translator made for the token.
    QD_UTIL::WithMutex lock(readersMutex_);
    // A reference to the member, so that reset below stores the reader for later tokens. The lock
    // is held through TranslateName as well, because all callers share the reader.
    std::unique_ptr<qd::kyt::Translator>& reader = korean ? koreanReader_ : chineseReader_;
    if (!reader) {
      const std::unique_ptr<qd::kyt::TranslatorFactory> factory(
          qd::kyt::TranslatorFactory::Create());
      reader.reset(korean ? factory->CreateTranslator(Domain(500, 26, 1999), Domain(215, 11, 207))
                          : factory->CreateTranslator(Domain(500, 6, 1999), Domain(215, 11, 300)));
      // Clears one bit and keeps the reader's other options. In this class's own TranslateName
      // that bit turns on segmentation by the analyzer.
      reader->SetOptions(reader->GetOptions() & ~0x2u);
    }
    qd::kyt::TranslatorResult* result = nullptr;
    if (reader->TranslateName(text.c_str(), kPerson, language, 1, &result) > 0) {
      const std::unique_ptr<qd::kyt::TranslatorResult> owned(result);
      qd_ustring reading;
      // Spaces are dropped so that the token's reading stays one word: "a b" becomes "ab".
      for (const unsigned short* p = owned->GetTranslatedName(); p && *p; ++p)
        if (*p != kSpace) reading.push_back(*p);
      texts.push_back(reading);
    }
  }
  for (const qd_ustring& t : texts) candidates.emplace_back(t, 1.0);
  // A lone space stands in for a failed reading, so the token still has a candidate to combine;
  // CapitaliseWithSpans later empties a span of white space alone.
  if (candidates.empty()) candidates.emplace_back(qd_ustring(1, kSpace), 1.0);
  return candidates;
}

std::vector<jaReadingResult> JATranslator::getZhReading(const qd_ustring& text) const {
  return otherReading(text, false);
}

std::vector<jaReadingResult> JATranslator::getKoReading(const qd_ustring& text) const {
  return otherReading(text, true);
}

std::vector<jaReadingResult> JATranslator::getForeignTranslation(const qd_ustring& text,
                                                                 size_t n) const {
  std::vector<jaReadingResult> candidates;
  // A lone middle dot is a separator between name parts and becomes a space without a decoder
  // call.
  if (text.size() == 1 && text[0] == kMiddleDot) {
    candidates.emplace_back(qd_ustring(1, kSpace), 1.0);
    return candidates;
  }
  std::vector<HMMDecodeResult> hypotheses;
  ++decoderCalls_;
  try {
    // The decoder gets decomposed text, ガ as カ plus a combining voicing mark. A capacity of
    // exactly 16384 asks for one hypothesis; other values pass unchanged.
    hypotheses = decoder_->decodeN(decomposeKD(text), n == 16384 ? 1 : n, 0.0);
  } catch (const HMMException& e) {
    throw TranslatorComputationException(e.what());
  }
  for (const HMMDecodeResult& h : hypotheses) candidates.emplace_back(h.text, h.score);
  if (candidates.empty()) candidates.emplace_back(qd_ustring(1, kSpace), 1.0);
  return candidates;
}

// Looks at the first unit only, and accepts hiragana whose voiced form is the next code point. The
// parity test flips after ち because small っ (0x3063) shifts the pairs; the は row runs in threes
// (は, ば, ぱ), hence the remainder by 3. Katakana is refused.
bool JATranslator::canAddVoicingDiacritic(const qd_ustring& text) {
  if (text.empty()) return false;
  const unsigned u = text[0];
  if (u >= 0x304B && u <= 0x3062) return (u % 2) == 1; // か..ち
  if (u >= 0x3064 && u <= 0x3068) return (u % 2) == 0; // つ て と
  if (u >= 0x306F && u <= 0x307B) return (u % 3) == 0; // は ひ ふ へ ほ
  return false;
}

// For a one-unit token the whole reading repeats, the voiced form first: とき gives ときどき, then ときとき.
// For a longer token only the last kana repeats: かな gives かなな alone, as な has no voiced form. The
// caller skips the mark's own token afterwards.
void JATranslator::appendReduplicationMark(std::vector<jaReadingResult>& readings,
                                           const qd_ustring& token) {
  std::vector<jaReadingResult> extended;
  extended.reserve(readings.size() * 2);
  for (const jaReadingResult& reading : readings) {
    // A reading without units has no end to repeat.
    if (reading.text.empty()) {
      extended.push_back(reading);
      continue;
    }
    const qd_ustring repeated =
        token.size() == 1 ? reading.text : reading.text.substr(reading.text.size() - 1);
    if (canAddVoicingDiacritic(repeated)) {
      qd_ustring voiced = repeated;
      voiced[0] = static_cast<unsigned short>(voiced[0] + 1);
      extended.emplace_back(reading.text + voiced, reading.score);
    }
    extended.emplace_back(reading.text + repeated, reading.score);
  }
  readings = std::move(extended);
}

void JATranslator::flushToWUR(qd_ustring& pending, std::vector<jaReadingResult>& list,
                              size_t n) const {
  if (pending.empty()) return;
  std::vector<jaReadingResult> readings = getZhReading(pending);
  scoreOrdered(readings);
  crossProduct(list, readings, n);
  // Without this the next flush would read the same text again.
  pending.clear();
}

} // namespace internal
} // namespace kyt
} // namespace qd
