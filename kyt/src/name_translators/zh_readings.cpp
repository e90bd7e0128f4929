// Latin readings of the tokens of a Chinese name: the analyzer's readings
// shaped for the target scheme, alternatives of polyphones expanded, ranked
// by position and combined into whole-name variants.
#include <memory>
#include <vector>

#include "framework/string_helpers.h"
#include "name_translators/zh_singleton.h"
#include "name_translators/zh_translator.h"
#include "qd_reading_interfaces.h"
#include "qd_xma_result.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned short kSeparator = '|';
// A Unicode noncharacter, so it cannot be mistaken for a character of a reading; it is passed when
// the caller wants no separators.
const unsigned short kNoSeparator = 0xFFFE;
const unsigned short kUnknownMark = '?';
const unsigned short kGroupOpen = 0x3010;
const unsigned short kGroupClose = 0x3011;
const unsigned short kAlternative = ';';
const unsigned short kApostrophe = '\'';
const unsigned short kUUmlaut = 0x00FC;
const uint32_t kTokenTypeBits = 512;
const unsigned kTonedReadings = 2;
const unsigned kToneless = 3;
const unsigned kListAlternatives = 1;
const unsigned kPutSeparators = 2;
const size_t kReadingBlock = 1024;
const uint32_t kReadingSlots = 5;
const unsigned kSchemeIC = 3;
const unsigned kSchemePinyin = 300;
const unsigned kSchemeWadeGiles = 302;

bool IsOpenVowel(unsigned short unit) { return unit == 'a' || unit == 'e' || unit == 'o'; }

// Looks at the half-open range [from, to); a bound past the end is cut to the size, so npos may be
// passed.
bool HasSeparator(const qd_ustring& text, size_t from, size_t to) {
  if (to > text.size()) to = text.size();
  for (size_t i = from; i < to; ++i)
    if (text[i] == kSeparator) return true;
  return false;
}

// Adds the text to the alternatives, ranks them and combines them into the
// candidates.
void CloseGroup(std::vector<chTokenReadingResult>& alternatives,
                std::vector<chTokenReadingResult>& candidates, size_t n) {
  scoreOrdered(alternatives);
  crossProduct(candidates, alternatives, n);
  alternatives.clear();
}

} // namespace

// Finds the last separator of the next run: one that begins a double is stepped over. In "a|b" the
// result is 1, in "a||b" it is 2.
size_t ZHTranslator::findWUXSyllable(const qd_ustring& reading, size_t start) {
  static const unsigned short kDouble[] = {kSeparator, kSeparator, 0};
  for (;;) {
    const size_t p = reading.find(kSeparator, start);
    if (p == qd_ustring::npos) return p;
    if (reading.find(kDouble, start) != p) return p;
    start = p + 1;
  }
}

// Marks syllables that begin with a, e or o, working in place: "xi|an" becomes "xi'an". Other
// separators stay for expandReading to deal with.
void ZHTranslator::addApostrophe(qd_ustring& reading) {
  if (reading.size() < 2) return;
  size_t from = 0;
  for (;;) {
    const size_t p = findWUXSyllable(reading, from);
    if (p == qd_ustring::npos) return;
    const unsigned short next = p + 1 < reading.size() ? reading[p + 1] : 0;
    if (IsOpenVowel(next)) {
      reading[p] = kApostrophe;
      from = p;
    } else if (next == kGroupOpen) {
      // Before a group the separator stays and the apostrophe goes inside, in front of each
      // alternative that needs it: "xi|【an;yan】" becomes "xi|【'an;yan】". An alternative already
      // marked now begins with the apostrophe, so meeting it again inserts nothing.
      size_t q = p + 1;
      if (p + 2 < reading.size() && IsOpenVowel(reading[p + 2])) {
        reading.insert(reading.begin() + static_cast<std::ptrdiff_t>(p + 2), kApostrophe);
        q = p + 2;
      }
      size_t scan = q;
      for (;;) {
        const size_t alternative = reading.find(kAlternative, scan);
        if (alternative == qd_ustring::npos) break;
        if (reading.find(kGroupClose, alternative) == qd_ustring::npos) break;
        if (alternative + 1 < reading.size() && IsOpenVowel(reading[alternative + 1]))
          reading.insert(reading.begin() + static_cast<std::ptrdiff_t>(alternative + 1),
                         kApostrophe);
        scan = alternative + 1;
      }
      // Resuming at p would find the same separator again and never end, because this branch
      // leaves it in place.
      from = q;
    } else {
      from = p + 1;
    }
  }
}

void ZHTranslator::updateICReading(qd_ustring& reading) {
  for (unsigned short& unit : reading)
    if (unit == kUUmlaut) unit = 'u';
}

// Returns the analyzer's own code; readings are filled only when it is 1 and are empty otherwise.
// A result of 1 with no usable reading is possible, and getProcessedLatnResults handles it.
int ZHTranslator::getWUXReading(const qd_ustring& text, bool toned,
                                std::vector<qd_ustring>& readings, bool separators) const {
  readings.clear();
  qd_ustring buffer = text;
  QD_XMA_Result token;
  token.token.buffer = buffer.empty() ? nullptr : &buffer[0];
  token.token.length = static_cast<uint32_t>(buffer.size());
  token.type = kTokenTypeBits;
  // The analyzer writes both the array header and the reading texts into this stack block, hence
  // the alignment and the copying of each text before the method returns.
  alignas(8) unsigned char block[kReadingBlock];
  auto* array = reinterpret_cast<QD_Reading_Array*>(block);
  array->size = static_cast<uint32_t>(sizeof block);
  array->count = kReadingSlots;
  const int rc = generalAnalyzer_->GetReadingForToken(
      token, toned ? kTonedReadings : kToneless,
      separators ? (kListAlternatives | kPutSeparators) : kListAlternatives,
      separators ? kSeparator : kNoSeparator, kUnknownMark, array);
  if (rc != 1) return rc;
  // The count went in as the number of slots and comes back as the number of readings, so it is
  // capped before it bounds the loop.
  const uint32_t given = array->count < kReadingSlots ? array->count : kReadingSlots;
  const unsigned char* end = block + sizeof block;
  for (uint32_t r = 0; r < given; ++r) {
    const QD_Reading& reading = array->readings[r];
    const auto* first = reinterpret_cast<const unsigned char*>(reading.text);
    // A reading outside the block is not one the analyzer may give.
    if (reading.length == 0 || first < block ||
        first + sizeof(unsigned short) * reading.length > end)
      continue;
    readings.emplace_back(reading.text, reading.length);
  }
  return rc;
}

// Splits a reading into groups and hands each to CloseGroup: plain text is a group of one, a
// bracketed list a group of its alternatives. "xi|【'an;yan】" gives the groups {xi} and {'an, yan}.
// A bracket whose content holds a separator is not expanded but copied as text, so "x【a|b;c】"
// stays one candidate, "x【ab;c】". An empty reading gives no candidates.
std::vector<chTokenReadingResult> ZHTranslator::expandReading(const qd_ustring& r, bool toned,
                                                              size_t n) {
  std::vector<chTokenReadingResult> candidates;
  std::vector<chTokenReadingResult> alternatives;
  qd_ustring current, taken;
  // Start and closing position of the current group; none yet.
  size_t groupStart = 0;
  size_t groupEnd = qd_ustring::npos;
  const auto endBefore = [&](size_t i) { return groupEnd == qd_ustring::npos || groupEnd < i; };
  for (size_t i = 0; r.size() > 1 && i < r.size(); ++i) {
    const unsigned short unit = r[i];
    if (unit == kSeparator) {
      // Drops the last separator of a run and keeps the ones before it: "a|b" becomes "ab", "a||b"
      // becomes "a|b".
      if (findWUXSyllable(r, i) != i) current.push_back(kSeparator);
    } else if (unit == kGroupOpen) {
      // The closing position is looked up again only once the known one lies behind i.
      if (endBefore(i)) groupEnd = r.find(kGroupClose, i);
      if (groupEnd != qd_ustring::npos && groupEnd > i && !HasSeparator(r, i, groupEnd)) {
        // The text before the bracket is closed as its own group even when it is empty, as it is
        // for a reading that begins with a bracket.
        alternatives.push_back(chTokenReadingResult{current, 0.0});
        CloseGroup(alternatives, candidates, n);
        current.clear();
      } else {
        current.push_back(kGroupOpen);
      }
      groupStart = i;
    } else if (unit == kAlternative) {
      // Inside a group that is being copied as text the semicolon is text too; anywhere else it
      // ends an alternative.
      if (groupStart < i && !endBefore(i) && groupEnd != i &&
          HasSeparator(r, groupStart, groupEnd)) {
        current.push_back(kAlternative);
        continue;
      }
      // Without tones, neighbouring alternatives can read alike, and a repeat is dropped. Only the
      // one taken last is compared: "【le;le;yue】" gives two alternatives, "【le;yue;le】" three.
      if (toned || current != taken) {
        alternatives.push_back(chTokenReadingResult{current, 0.0});
        taken = current;
      }
      current.clear();
    } else if (unit == kGroupClose) {
      if (groupStart < i && HasSeparator(r, groupStart, i)) {
        current.push_back(kGroupClose);
        groupEnd = i;
        continue;
      }
      if (toned || current != taken) alternatives.push_back(chTokenReadingResult{current, 0.0});
      CloseGroup(alternatives, candidates, n);
      current.clear();
      taken.clear();
      groupEnd = i;
    } else {
      current.push_back(unit);
    }
  }
  // A reading of one unit skips the loop and is taken literally, even if that unit is a bracket or
  // separator.
  if (r.size() == 1) current = r;
  if (!current.empty()) {
    alternatives.push_back(chTokenReadingResult{current, 0.0});
    CloseGroup(alternatives, candidates, n);
  }
  return candidates;
}

// Appends to out. If the analyzer fails, nothing is added; if it succeeds without a reading, the
// text stands for itself. nothingRead is only ever cleared here, never set, so one flag can serve
// several tokens.
void ZHTranslator::getProcessedLatnResults(const qd_ustring& text, bool toned, bool& nothingRead,
                                           size_t n, std::vector<chTokenReadingResult>& out,
                                           unsigned scheme) const {
  std::vector<qd_ustring> readings;
  // Separators are requested only where addApostrophe will need them: toneless output outside the
  // IC scheme.
  if (getWUXReading(text, toned, readings, !toned && scheme != kSchemeIC) != 1) return;
  if (readings.empty()) {
    out.push_back(chTokenReadingResult{text, 0.0});
    return;
  }
  qd_ustring previous;
  bool handled = false;
  for (qd_ustring& r : readings) {
    if (scheme == kSchemeIC)
      updateICReading(r);
    else if (!toned)
      addApostrophe(r);
    // Only a reading equal to the one just before it is skipped. handled keeps the first reading
    // from being compared with the still empty previous.
    if (!toned && handled && r == previous) continue;
    previous = r;
    handled = true;

    const std::vector<chTokenReadingResult> candidates = expandReading(r, toned, n);
    // A reading that merely repeats the input does not count as read.
    if (r != text) nothingRead = false;
    out.insert(out.end(), candidates.begin(), candidates.end());
  }
}

// Makes one variant of a single token from each candidate, in the same order, ready for
// crossProduct to join to the tokens before it.
std::vector<chReadingResult> ZHTranslator::addReadingVariants(
    const std::vector<chTokenReadingResult>& candidates, bool known, bool wadeGiles) {
  std::vector<chReadingResult> variants;
  variants.reserve(candidates.size());
  for (const chTokenReadingResult& candidate : candidates) {
    chReadingResult variant;
    chKYTToken token;
    token.text = candidate.text;
    token.known = known;
    variant.tokens.push_back(std::move(token));
    variants.push_back(std::move(variant));
  }
  if (wadeGiles) GetGiles(variants);
  return variants;
}

// Takes each token's reading from the first source that has one: the reading it carries, then the
// surname dictionary for surname tokens, then the analyzer. force skips the dictionary step. The
// result replaces the content of out.
void ZHTranslator::Transliterate(const std::vector<chKYTToken>& tokens,
                                 std::vector<chReadingResult>& out, size_t n, unsigned scheme,
                                 bool force) const {
  const bool toned = scheme != kSchemePinyin && scheme != kSchemeIC;
  // Shapes readings that did not come from the analyzer, namely carried and dictionary ones. Toned
  // schemes take them as they are; the others lose the digits.
  const auto shape = [&](qd_ustring reading) {
    if (scheme == kSchemeIC) {
      updateICReading(reading);
      return trimDigits(reading);
    }
    if (toned) return reading;
    addApostrophe(reading);
    return trimDigits(reading);
  };
  bool nothingRead = true;
  std::vector<chReadingResult> accumulated;
  for (const chKYTToken& token : tokens) {
    std::vector<chTokenReadingResult> candidates;
    if (!token.reading.empty()) {
      candidates.push_back(chTokenReadingResult{shape(token.reading), 0.0});
      nothingRead = false;
    } else if (token.fieldType != kZhFieldSurname || force) {
      getProcessedLatnResults(token.text, toned, nothingRead, n, candidates, scheme);
    } else {
      const auto surnames = ZHSingleton::GetTheSingleton()->GetSurnameFromDict(token.text);
      // The last entry is the longest surname that begins the token, and it must cover the whole
      // token. If only the first unit of a two-unit token is a surname, the analyzer reads the
      // token instead.
      if (!surnames.empty() && surnames.back().first == token.text.size()) {
        candidates.push_back(chTokenReadingResult{shape(surnames.back().second), 0.0});
        nothingRead = false;
      } else {
        getProcessedLatnResults(token.text, toned, nothingRead, n, candidates, scheme);
      }
    }
    // nothingRead spans the whole loop, so GetGiles is held back until this token or an earlier
    // one has been read.
    std::vector<chReadingResult> variants =
        addReadingVariants(candidates, token.known, scheme == kSchemeWadeGiles && !nothingRead);
    scoreOrdered(variants);
    crossProduct(accumulated, variants, n);
  }
  out = std::move(accumulated);
}

} // namespace internal
} // namespace kyt
} // namespace qd
