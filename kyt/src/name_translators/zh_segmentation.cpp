// Cutting a Chinese name into tokens.
//
// A name written without spaces or middle dots is split into surname and
// given name: the dictionary surnames that begin it (longest first), or a
// guessed surname of one character for a short name and two otherwise.
// Names of foreign or undetermined origin, and organisation names, go
// through the Chinese analyzer whose first dictionary holds the name tokens
// of their kind; the origin class of those tokens can settle the name's.
// Names with spaces or dots are cut at white space, and callers may give
// the cut themselves as field types with spans, which are checked against
// the name before any is used.
#include <string>

#include "name_translators/zh_singleton.h"
#include "name_translators/zh_translator.h"
#include "qd_chinese_script_converter.h"
#include "qd_kyt_exceptions.h"
#include "qd_xma_result.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned kPersonEntity = 0x10000;
const unsigned kOrganizationEntity = 0x20000;
const uint32_t kChineseNameToken = 64;
const uint32_t kForeignNameToken = 1024;
// In units, for each of the two buffers that Segment lends the analyzer.
const size_t kTokenCapacity = 32;

// Middle dot, katakana middle dot and bullet.
bool IsMiddleDot(unsigned short unit) { return unit == 0x00B7 || unit == 0x30FB || unit == 0x2022; }

uint32_t OriginOfPartOfSpeech(uint32_t secondary) {
  if (secondary == kChineseNameToken) return kZhOriginChinese;
  if (secondary == kForeignNameToken) return kZhOriginForeign;
  return kZhOriginUndetermined;
}

// The units that segmentInput leaves out of the text it re-cuts.
bool IsRecutSpace(unsigned short unit) {
  // The range from 0x2000 to 0x200B takes in the zero width space. Tabs and line breaks are not
  // listed and stay in the text.
  return unit == 0x0020 || unit == 0x00A0 || (unit >= 0x2000 && unit <= 0x200B) || unit == 0x202F ||
         unit == 0x205F || unit == 0x3000;
}

// The text up to its first zero unit.
qd_ustring UpToZero(const qd_ustring& text) {
  const size_t zero = text.find(static_cast<unsigned short>(0));
  return zero == qd_ustring::npos ? text : text.substr(0, zero);
}

// The guessed surname's length in units: one character for a text shorter
// than four units, else two, a surrogate pair counting as one character.
size_t GuessedSurnameLength(const qd_ustring& text) {
  // The threshold counts units but the guess counts characters: a surrogate pair plus one ordinary
  // character is 3 units, so one character is guessed and the result is 2.
  const size_t characters = text.size() < 4 ? 1 : 2;
  size_t units = 0;
  for (size_t c = 0; c < characters && units < text.size(); ++c) {
    const bool pair =
        IsHighSurrogate(text[units]) && units + 1 < text.size() && IsLowSurrogate(text[units + 1]);
    units += pair ? 2 : 1;
  }
  return units;
}

std::string SpanText(size_t start, size_t end) {
  return "[" + std::to_string(start) + ", " + std::to_string(end) + ")";
}

// Every span must start inside the name (or at its end) and end no earlier
// than it starts; an end past the name is cut at the name's end.
void CheckSpans(const std::vector<size_t>& spans, size_t length) {
  // For a name of 3 units, [3, 5) passes and is cut later, while [4, 5) and [2, 1) throw. An odd
  // span at the end of the list is not looked at.
  for (size_t k = 0; k + 1 < spans.size(); k += 2) {
    if (spans[k] > length || spans[k + 1] < spans[k]) {
      const std::string message = "Field span " + SpanText(spans[k], spans[k + 1]) +
                                  " does not lie within the name of " + std::to_string(length) +
                                  " units.";
      throw TranslatorComputationException(message.c_str());
    }
  }
}

} // namespace

// Replaces unit for unit, so the length and any spans counted on the text stay valid.
qd_ustring ZHTranslator::trimMiddleDot(qd_ustring text) {
  for (unsigned short& unit : text) {
    if (IsMiddleDot(unit)) unit = SPACE;
  }
  return text;
}

// Runs the analyzer of the entity kind over the text and returns its tokens without white space
// and control tokens. Entity type 0 counts as a person; a type that is neither person nor
// organisation gets the general analyzer.
std::vector<ZHSegment> ZHTranslator::Segment(const qd_ustring& text, unsigned entityType) const {
  QD_ChineseMorphologicalAnalyzer* analyzer = generalAnalyzer_.get();
  if (entityType == 0 || entityType == kPersonEntity) analyzer = personAnalyzer_.get();
  if (entityType == kOrganizationEntity) analyzer = organizationAnalyzer_.get();

  std::vector<ZHSegment> segments;
  qd_ustring buffer = text; // the analyzer reads it in place
  unsigned short tokenText[kTokenCapacity];
  unsigned short dictionaryForm[kTokenCapacity];
  // The analyzer keeps its position between calls, so the lock must be held from SetBuffer to the
  // last token; otherwise two threads would mix their texts.
  QD_UTIL::WithMutex lock(analyzerMutex_);
  analyzer->SetBuffer(
      QD_Char16Buf(buffer.empty() ? nullptr : &buffer[0], static_cast<unsigned>(buffer.size())));
  QD_XMA_Result result;
  for (;;) {
    // (Assigning a view would copy units into the old buffer, not rebind.)
    result.token.buffer = tokenText;
    // The length is the capacity going in and the token's length coming out, so it has to be set
    // again before each call.
    result.token.length = kTokenCapacity;
    result.dictionaryForm.buffer = dictionaryForm;
    result.dictionaryForm.length = kTokenCapacity;
    const int code = analyzer->NextToken(result);
    // At code 3 the analyzer is told that no more text will come, and the loop asks again for the
    // tokens it still holds.
    if (code == 3) {
      analyzer->NoMoreData();
      continue;
    }
    // Codes 1 and -2 both deliver a token; any other code ends the loop.
    if (code != 1 && code != -2) break;
    if (result.IsWhiteSpace() || result.IsControl()) continue;
    ZHSegment segment;
    // The reported length is capped at the 32 units of tokenText, so a longer token is cut rather
    // than read past the buffer.
    const unsigned length = result.token.length < kTokenCapacity
                                ? result.token.length
                                : static_cast<unsigned>(kTokenCapacity);
    segment.text.assign(tokenText, length);
    const uint32_t secondary = result.GetSecondaryPOS();
    segment.known = secondary == kChineseNameToken || secondary == kForeignNameToken;
    segment.originClass = OriginOfPartOfSpeech(secondary);
    segments.push_back(std::move(segment));
  }
  return segments;
}

// The word is known, and carries a reading, only if a dictionary surname covers all of it; a
// surname that merely begins it does not count. The field type is surname either way.
chKYTToken ZHTranslator::SurnameToken(const qd_ustring& word) const {
  chKYTToken token;
  token.text = word;
  token.fieldType = kZhFieldSurname;
  const auto surnames = ZHSingleton::GetTheSingleton()->GetSurnameFromDict(word);
  if (!surnames.empty() && surnames.back().first == word.size()) {
    token.known = true;
    token.reading = surnames.back().second;
  }
  return token;
}

// Gives one or more cuts of the text into surname and given name, best first. nested is true only
// in the call this method makes on itself, which limits the search to a second surname.
std::vector<chReadingResult> ZHTranslator::SegmentNative(const qd_ustring& text,
                                                         bool nested) const {
  std::vector<chReadingResult> variants;
  if (text.empty()) return variants;
  ZHSingleton* models = ZHSingleton::GetTheSingleton();
  auto surnames = models->GetSurnameFromDict(text);
  const bool guessed = surnames.empty();
  // Without a dictionary surname the guess takes its place in the list, with no reading, and is
  // marked as not known below.
  if (guessed) surnames.emplace_back(GuessedSurnameLength(text), qd_ustring());

  // The list runs from short to long and is walked backwards. With surnames of 1 and 2 units in a
  // text of 3, the cut 2+1 comes before 1+2, and this order is what scoreOrdered ranks.
  for (auto s = surnames.rbegin(); s != surnames.rend(); ++s) {
    const size_t a = s->first;
    if (a < text.size()) {
      chKYTToken surname;
      surname.text = text.substr(0, a);
      surname.known = !guessed;
      surname.reading = s->second;
      surname.fieldType = kZhFieldSurname;
      chKYTToken given;
      given.text = text.substr(a);
      given.known = models->isTokenFromDict(given.text);
      given.fieldType = kZhFieldGivenName;
      // Under scheme 3 the rest may begin with a second surname. It counts only if the dictionary
      // knows it, not if it was guessed. These cuts go in before the plain one: for 4 units with
      // two one-unit surnames, 1+1+2 precedes 1+3.
      if (TargetScheme() == 3 && given.text.size() > 1 && !nested) {
        for (const chReadingResult& inner : SegmentNative(given.text, true)) {
          if (inner.tokens.size() >= 2 && inner.tokens[0].known) {
            chReadingResult variant;
            variant.tokens = {surname, inner.tokens[0], inner.tokens[1]};
            variants.push_back(std::move(variant));
          }
        }
      }
      chReadingResult variant;
      variant.tokens = {surname, given};
      variants.push_back(std::move(variant));
    } else {
      // The surname takes up the whole text, so there is no given name. The reading stays empty,
      // and Transliterate looks it up in the dictionary unless it is forced past it.
      chKYTToken whole;
      whole.text = text;
      whole.known = !guessed;
      whole.fieldType = kZhFieldSurname;
      chReadingResult variant;
      variant.tokens = {whole};
      variants.push_back(std::move(variant));
    }
  }
  scoreOrdered(variants);
  return variants;
}

std::vector<chReadingResult> ZHTranslator::SegmentNativeWithWhitespace(
    const qd_ustring& text) const {
  std::vector<qd_ustring> words;
  std::vector<size_t> offsets;
  WhitespaceTokenize(text, words, offsets);
  // A single word has no cut of its own, so the surname has to be found inside it.
  if (words.size() == 1) return SegmentNative(text, false);
  chReadingResult variant;
  // Under scheme 3, three words are read as surname, surname, given name; two words are still
  // surname and given name.
  const bool secondSurname = TargetScheme() == 3 && words.size() > 2;
  for (size_t k = 0; k < words.size(); ++k) {
    if (k == 0 || (k == 1 && secondSurname)) {
      variant.tokens.push_back(SurnameToken(words[k]));
    } else {
      chKYTToken given;
      given.text = words[k];
      given.known = ZHSingleton::GetTheSingleton()->isTokenFromDict(words[k]);
      given.fieldType = kZhFieldGivenName;
      variant.tokens.push_back(std::move(given));
    }
  }
  return {variant};
}

chReadingResult ZHTranslator::SegmentNativeWithFieldTypes(const qd_ustring& text,
                                                          const std::vector<unsigned>& fieldTypes,
                                                          const std::vector<size_t>& spans) const {
  // SegmentName checked the spans against the original name, but this text is the converted one
  // and may differ in length.
  CheckSpans(spans, text.size());
  chReadingResult variant;
  const size_t pieces = spans.size() / 2;
  for (size_t k = 0; k < pieces && k < fieldTypes.size(); ++k) {
    const size_t start = spans[2 * k];
    // After the check, start is at most the text's length and end is not before start, so the
    // subtraction cannot wrap and substr cannot throw.
    const size_t end = spans[2 * k + 1] < text.size() ? spans[2 * k + 1] : text.size();
    const qd_ustring piece = text.substr(start, end - start);
    if (fieldTypes[k] == kZhFieldSurname) {
      variant.tokens.push_back(SurnameToken(piece));
    } else {
      chKYTToken token;
      token.text = piece;
      token.known = ZHSingleton::GetTheSingleton()->isTokenFromDict(piece);
      token.fieldType = fieldTypes[k];
      variant.tokens.push_back(std::move(token));
    }
  }
  return variant;
}

// Cuts the text into pieces as long as the given tokens, after taking out spaces: "AB C" with
// tokens of 1 and 2 units gives "A" and "BC". Known flag and field type are carried over, the
// reading is not.
std::vector<chKYTToken> ZHTranslator::segmentInput(const qd_ustring& text,
                                                   const std::vector<chKYTToken>& tokens) {
  qd_ustring packed;
  for (unsigned short unit : UpToZero(text)) {
    if (!IsRecutSpace(unit)) packed.push_back(unit);
  }
  std::vector<chKYTToken> pieces;
  size_t position = 0;
  for (const chKYTToken& token : tokens) {
    const size_t length = UpToZero(token.text).size();
    chKYTToken piece;
    // Once the text is used up the pieces come out short or empty, but there is still one for each
    // token.
    piece.text = packed.substr(position < packed.size() ? position : packed.size(), length);
    position += piece.text.size();
    piece.known = token.known;
    piece.fieldType = token.fieldType;
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Returns false, with out untouched, when there is no coordinator, the converter is not valid or
// the conversion fails; SegmentName then goes on with the unconverted text.
bool ZHTranslator::Convert(const qd_ustring& text, qd_ustring& out) const {
  QD_Q7Q_Coordinator* coordinator = ZHSingleton::GetTheSingleton()->ConverterCoordinator();
  if (!coordinator) return false;
  QD_ChineseScriptConverter converter(*coordinator);
  if (!converter.IsValid()) return false;
  qd_ustring input = text;
  // The extra unit keeps &output[0] usable for an empty text.
  qd_ustring output(text.size() + 1, 0);
  QD_Char16Buf in(input.empty() ? nullptr : &input[0], static_cast<unsigned>(input.size()));
  QD_Char16Buf result(&output[0], static_cast<unsigned>(output.size()));
  if (converter.ConvertBuffer(in, result) != 1) return false;
  out.assign(output.data(), result.length < output.size() ? result.length : output.size());
  return true;
}

// Settles the origin class and the cut together, since each can decide the other. The result has
// at least one variant, because the white space cut at the end steps in whenever the earlier steps
// leave none; found tells whether it had to do so for a name without dots or spaces.
ZHTranslator::Segmentation ZHTranslator::SegmentName(const qd_ustring& name, unsigned entityType,
                                                     unsigned languageOfOrigin,
                                                     const unsigned* fieldTypes,
                                                     const size_t* spans, size_t spanCount) const {
  Segmentation s;
  s.originClass = languageOfOrigin == QD_LANGUAGE_CHINESE ? kZhOriginChinese
                  : languageOfOrigin == 0                 ? kZhOriginUndetermined
                                                          : kZhOriginForeign;
  ZHSingleton::GetTheSingleton()->FullyInitialize();
  qd_ustring converted;
  const bool convertedOk = Convert(name, converted);

  bool dots = false, spaces = false;
  // Dots are looked for in the name as given, because trimMiddleDot turns them into spaces below.
  for (unsigned short unit : name) {
    dots = dots || IsMiddleDot(unit);
    spaces = spaces || unit == SPACE;
  }
  // Only an open origin is changed here; a name the caller called Chinese stays Chinese despite
  // dots or spaces.
  if (s.originClass == kZhOriginUndetermined && (dots || spaces)) s.originClass = kZhOriginForeign;

  const unsigned options = GetOptions();
  s.input = trimMiddleDot(name);
  s.converted = convertedOk ? trimMiddleDot(converted) : s.input;
  // Option 0x4 chooses the text for the analyzer and the white space cut. The surname cuts use the
  // converted text regardless.
  s.working = (options & 0x4) ? s.converted : s.input;

  const bool withFields = fieldTypes != nullptr && spans != nullptr;
  std::vector<size_t> spanList;
  std::vector<unsigned> typeList;
  if (withFields) {
    spanList.assign(spans, spans + spanCount);
    // There is one type for two span values, so the caller's type array must hold at least
    // spanCount / 2 entries.
    typeList.assign(fieldTypes, fieldTypes + spanCount / 2);
    CheckSpans(spanList, name.size());
  }

  const bool person = entityType == 0 || entityType == kPersonEntity;
  const bool segmentable = (options & 0x2) && !dots && !spaces;
  if (segmentable) {
    std::vector<chKYTToken> analyzed;
    bool analyzedRun = false;
    // Only a person of Chinese origin does without the analyzer, as the surname cuts need neither
    // its tokens nor its origin class.
    if (s.originClass != kZhOriginChinese || !person) {
      analyzedRun = true;
      const std::vector<ZHSegment> segments = Segment(s.working, entityType);
      bool same = !segments.empty();
      for (const ZHSegment& segment : segments) {
        same = same && segment.originClass == segments.front().originClass;
        chKYTToken token = segment;
        token.fieldType = kZhFieldNone;
        analyzed.push_back(std::move(token));
      }
      // An open origin takes the segments' class only when they all agree; one differing segment
      // leaves it open.
      if (s.originClass == kZhOriginUndetermined && same) {
        s.originClass = segments.front().originClass;
      }
    }
    // The class may have just been settled by the segments. Foreign names and non-persons keep the
    // analyzer's tokens as their one variant; a person still undetermined is cut like a Chinese
    // one, without the caller's fields.
    if (s.originClass == kZhOriginForeign || !person) {
      chReadingResult variant;
      if (analyzedRun) variant.tokens = std::move(analyzed);
      s.variants.push_back(std::move(variant));
    } else if (withFields && s.originClass == kZhOriginChinese) {
      s.variants.push_back(SegmentNativeWithFieldTypes(s.converted, typeList, spanList));
    } else {
      s.variants = SegmentNativeWithWhitespace(s.converted);
    }
    s.found = !s.variants.empty();
  } else {
    s.found = dots || spaces;
  }

  if (!segmentable || s.variants.empty()) {
    std::vector<qd_ustring> words;
    std::vector<size_t> offsets;
    WhitespaceTokenize(s.working, words, offsets);
    // Here the words make the cut and the caller's spans only supply types, which are used if
    // there is one for each word: 3 words need a spanCount of 6.
    const bool typesFit = withFields && spanCount == 2 * words.size();
    chReadingResult variant;
    for (size_t k = 0; k < words.size(); ++k) {
      chKYTToken token;
      token.text = words[k];
      token.known = ZHSingleton::GetTheSingleton()->isTokenFromDict(words[k]);
      token.fieldType = typesFit ? typeList[k] : kZhFieldNone;
      variant.tokens.push_back(std::move(token));
    }
    s.variants.push_back(std::move(variant));
  }

  // Any foreign origin is reported as English, whichever language the caller passed; an open one
  // is reported as 0.
  s.language = s.originClass == kZhOriginChinese   ? QD_LANGUAGE_CHINESE
               : s.originClass == kZhOriginForeign ? QD_LANGUAGE_ENGLISH
                                                   : 0;
  return s;
}

} // namespace internal
} // namespace kyt
} // namespace qd
