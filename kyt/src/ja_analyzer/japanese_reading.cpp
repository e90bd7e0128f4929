// The Japanese reading steps over the caller's QD_Reading_Array block. Every
// write is checked against the block's declared size, and every dictionary
// value against the mapped file, before a unit moves.
#include "ja_analyzer/japanese_reading.h"

#include "qd_japanese_language_support.h"
#include "qd_rook7_dictionary.h"
#include "qd_xunicode_character.h"
#include "rook7.h"

#include <cstddef>
#include <cstring>

namespace {

using JLS = QD_JapaneseLanguageSupport;

// Writes readings into one block supplied by the caller: a header, a table of entries, then the
// texts that the entries point to, so the block must not be moved while they are in use. Run takes
// the steps from the most specific to the per-character fallback; a step that finds nothing passes
// the request on, while 1 or -2 ends it. GetReading stores the request's settings in the context
// before Run reads them. The environment's dictionaries supply the values, and a context only
// points to that environment.
constexpr std::size_t kHeaderBytes = offsetof(QD_Reading_Array, readings);
constexpr unsigned short kDropMark = u'.';
constexpr unsigned short kEndingMark = u'-';

// Also the offset of the first text, which starts right behind the entry table. The sum is 64 bits
// wide so that it cannot wrap before it is compared with the block size.
uint64_t HeaderAndEntries(uint64_t entries) { return kHeaderBytes + entries * sizeof(QD_Reading); }

// Does no bounds check: callers compare HeaderAndEntries with the block size first.
QD_Reading& Entry(QD_Reading_Array* out, uint32_t index) {
  return *reinterpret_cast<QD_Reading*>(reinterpret_cast<unsigned char*>(out) + kHeaderBytes +
                                        index * sizeof(QD_Reading));
}

unsigned short* At(QD_Reading_Array* out, uint64_t byte) {
  return reinterpret_cast<unsigned short*>(reinterpret_cast<unsigned char*>(out) + byte);
}

// Every step needs at least the header and one entry.
bool TooSmall(const QD_Reading_Array* out) { return !out || out->size < HeaderAndEntries(1); }

bool IsHan(unsigned short unit) {
  return qd_xunicode_character::GetScriptSystem(unit) == qd_xss_Han;
}

} // namespace

x_Japanese_ReadingDictionary::x_Japanese_ReadingDictionary(const char* path) {
  if (QD_Rook7Dictionary::Create(path, sizeof(WordInfo), 2, dictionary_, "main") != 1) {
    dictionary_ = nullptr;
    throw x_Japanese_Reading_Exception();
  }
  const auto* context = static_cast<const rook7_context*>(dictionary_->GetInternalContext());
  // The end of the mapped image, against which GetReadings has each value checked.
  image_end_ = context->header + context->image_length;
  unsigned n = 0;
  const unsigned short* dots = JLS::GetMandatorySeparators(&n);
  // Registers the separators as filter characters, so that a word written with dots finds the key
  // without them.
  options_.AddFilterChars(dots, n);
}

x_Japanese_ReadingDictionary::~x_Japanese_ReadingDictionary() {
  if (dictionary_) QD_Rook7Dictionary::Destroy(dictionary_);
}

bool x_Japanese_ReadingDictionary::FindExact(const unsigned short* text, unsigned length,
                                             void* userData, WordInfo* info, unsigned& count,
                                             const QD_LookupOptions*) const {
  if (!text || length == 0 || !info || count == 0) return false;
  return dictionary_->FindExact(text, length, userData, info, count, &options_);
}

bool QD_JapaneseReadingValueFits(const void* value, const void* end, QD_JapaneseReadingValue& out) {
  const auto* start = static_cast<const unsigned char*>(value);
  const auto* stop = static_cast<const unsigned char*>(end);
  if (!start || !stop || start >= stop || reinterpret_cast<uintptr_t>(start) % 2 != 0) return false;
  const auto available = static_cast<uint64_t>(stop - start) / 2;
  const auto* units = reinterpret_cast<const uint16_t*>(start);
  const uint64_t count = units[0];
  // The length table has to lie inside the file before the loop below may read it.
  if (1 + count > available) return false;
  uint64_t texts = 0;
  for (uint64_t i = 0; i < count; ++i) texts += units[1 + i];
  // With two readings of 3 and 4 units the value needs 1 + 2 + 7 = 10 units; if only 9 are left it
  // is refused. out is written only after this check, so a refused value leaves it untouched.
  if (1 + count + texts > available) return false;
  out.count = static_cast<uint32_t>(count);
  out.lengths = units + 1;
  out.texts = units + 1 + count;
  return true;
}

QD_Japanese_Reading_Environment* QD_Japanese_Reading_Environment::Create() {
  return new x_Japanese_Reading_Environment();
}

int x_Japanese_Reading_Environment::OpenDictionary(const char* path) {
  if (!path || !*path) return -51;
  try {
    dictionaries_.push_back(std::make_unique<x_Japanese_ReadingDictionary>(path));
  } catch (const x_Japanese_Reading_Exception&) {
    return -1;
  }
  return 1;
}

QD_Reading_Context* x_Japanese_Reading_Environment::GetContext() {
  return new x_Reading_Context(this);
}

bool x_Japanese_Reading_Environment::GetReadings(const unsigned short* text, unsigned length,
                                                 QD_JapaneseReadingValue& value) const {
  if (!text || length == 0) return false;
  for (const auto& dictionary : dictionaries_) {
    QD_Dictionary::WordInfo info{};
    unsigned count = 1;
    if (!dictionary->FindExact(text, length, nullptr, &info, count, nullptr) || count == 0)
      continue;
    // The first dictionary that holds the text decides, also when its value
    // is damaged: a later dictionary must not answer for a word the first
    // one claims.
    return QD_JapaneseReadingValueFits(info.value, dictionary->ImageEnd(), value);
  }
  return false;
}

// The settings stay in the context until the next request overwrites them, so one context cannot
// serve two requests at the same time.
void x_Reading_Context::Store(unsigned value, unsigned flags, unsigned short separator,
                              unsigned short unknown) {
  value_ = value;
  flags_ = flags;
  separator_ = separator;
  unknown_ = unknown;
}

int x_Reading_Context::GetReading(const unsigned short* text, unsigned length, unsigned value,
                                  unsigned flags, unsigned short separator, unsigned short unknown,
                                  QD_Reading_Array* readings) {
  Store(value, flags, separator, unknown);
  return Run(text, length, nullptr, 0, readings);
}

int x_Reading_Context::GetReading(const QD_XMA_Result* token, unsigned value, unsigned flags,
                                  unsigned short separator, unsigned short unknown,
                                  QD_Reading_Array* readings) {
  Store(value, flags, separator, unknown);
  if (!token) return -51;
  // Both the flag and the buffer are required; otherwise a null form makes Run leave out the
  // inflected step.
  const bool form = token->hasDictionaryForm && token->dictionaryForm.buffer;
  return Run(token->token.buffer, token->token.length,
             form ? token->dictionaryForm.buffer : nullptr, form ? token->dictionaryForm.length : 0,
             readings);
}

int x_Reading_Context::Run(const unsigned short* text, unsigned length, const unsigned short* form,
                           unsigned formLength, QD_Reading_Array* out) {
  if (TooSmall(out)) return -101;
  if (!text && length != 0) return -51;
  if (!(flags_ & kJapaneseReadingPerCharacter)) {
    // An empty text keeps this true and ends in KatakanaReading with one empty reading and result
    // 1.
    bool katakana = true;
    for (unsigned i = 0; i < length && katakana; ++i)
      katakana = JLS::IsKatakanaCharacter(text[i]) || JLS::IsMiddleDotCharacter(text[i]);
    if (katakana) return KatakanaReading(text, length, out);
    int result = WholeTokenReading(text, length, out);
    // Besides 2, a -101 also goes on: the entry table for all readings of the word may not fit,
    // while the per-character step needs a single entry. Both results leave out->count untouched,
    // so the next step still sees the caller's limit.
    if (result == 1 || result == -2) return result;
    if (form && formLength > 0) {
      result = InflectedReading(text, length, form, formLength, out);
      if (result == 1 || result == -2) return result;
    }
  }
  return PerCharacterReading(text, length, out);
}

int x_Reading_Context::KatakanaReading(const unsigned short* text, unsigned length,
                                       QD_Reading_Array* out) const {
  if (TooSmall(out)) return -101;
  const uint64_t base = HeaderAndEntries(1);
  QD_Reading& entry = Entry(out, 0);
  // The count on entry is ignored here, as this step has exactly one reading.
  out->count = 1;
  entry.text = At(out, base);
  entry.length = 0;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned short unit = text[i];
    const bool dot = JLS::IsMiddleDotCharacter(unit);
    // Run has already ruled this out; it matters when the step is called directly. Units folded
    // before this point stay in the block.
    if (!dot && !JLS::IsKatakanaCharacter(unit)) return 2;
    // Room as if every unit before this one had been written, dots too.
    if (base + 2 * (uint64_t{i} + 1) > out->size) return -2;
    // With room for three units, ア・イ passes and writes あい, but ア・イウ stops with -2 at its fourth
    // unit although only two have been written.
    if (dot) continue;
    entry.text[entry.length++] = JLS::KatakanaToHiragana(unit);
  }
  return 1;
}

int x_Reading_Context::WholeTokenReading(const unsigned short* text, unsigned length,
                                         QD_Reading_Array* out) const {
  if (TooSmall(out)) return -101;
  QD_JapaneseReadingValue value;
  if (!environment_ || !environment_->GetReadings(text, length, value) || value.count == 0)
    return 2;
  // Texts start behind the entries for all readings of the value, even if the caller wants fewer.
  uint64_t used = HeaderAndEntries(value.count);
  if (used > out->size) return -101;
  // out->count is the number of readings wanted on entry and the number delivered on return, so it
  // must be set again for each request.
  const uint32_t wanted = out->count;
  const uint32_t given = wanted < value.count ? wanted : value.count;
  const uint16_t* source = value.texts;
  for (uint32_t k = 0; k < given; ++k) {
    const uint16_t stored = value.lengths[k];
    // Measured with the stored length, marks included, and the text may not reach the very end of
    // the block: at offset 100, four stored units need a size above 108. Setting the count to k
    // keeps the readings finished so far.
    if (used + 2 * uint64_t{stored} >= out->size) {
      out->count = k;
      return -2;
    }
    QD_Reading& entry = Entry(out, k);
    entry.text = At(out, used);
    entry.length = 0;
    for (uint16_t j = 0; j < stored; ++j) {
      const uint16_t unit = source[j];
      if (unit == kDropMark || unit == kEndingMark) continue;
      entry.text[entry.length++] = unit;
    }
    // The two positions advance differently: for a stored た.べ-る the block moves on by the three
    // units written, the source by all five.
    used += 2 * uint64_t{entry.length};
    source += stored;
  }
  out->count = given;
  // -2 also reports that the caller asked for fewer readings than exist, though those delivered
  // are whole.
  return given < value.count ? -2 : 1;
}

int x_Reading_Context::InflectedReading(const unsigned short* text, unsigned length,
                                        const unsigned short* form, unsigned formLength,
                                        QD_Reading_Array* out) const {
  if (TooSmall(out)) return -101;
  QD_JapaneseReadingValue value;
  if (!environment_ || !environment_->GetReadings(form, formLength, value) || value.count == 0)
    return 2;
  // What follows the common beginning is the token's own ending. 食べた against 食べる shares two units
  // and leaves た, so a stored た.べ-る gives たべた.
  unsigned prefix = 0;
  while (prefix < length && prefix < formLength && text[prefix] == form[prefix]) ++prefix;
  const unsigned short* ending = text + prefix;
  const uint64_t endingLength = length - prefix;

  uint64_t used = HeaderAndEntries(value.count);
  if (used > out->size) return -101;
  const uint64_t size = out->size;
  const uint32_t wanted = out->count;
  const uint32_t given = wanted < value.count ? wanted : value.count;
  const uint16_t* source = value.texts;
  for (uint32_t k = 0; k < given; ++k) {
    const uint16_t stored = value.lengths[k];
    QD_Reading& entry = Entry(out, k);
    if (stored > 0 && used >= size) {
      out->count = k;
      return -2;
    }
    entry.text = At(out, used);
    entry.length = 0;
    for (uint16_t j = 0; j < stored; ++j) {
      const uint16_t unit = source[j];
      if (unit == kEndingMark) {
        // The ending is checked as a whole before any of it is copied, and must leave at least one
        // byte of the block free.
        if (used + 2 * endingLength >= size) {
          out->count = k;
          return -2;
        }
        for (uint64_t e = 0; e < endingLength; ++e) entry.text[entry.length++] = ending[e];
        used += 2 * endingLength;
        // The dictionary's own ending behind the mark is not wanted; the source still moves on by
        // the full stored length below. A reading without a mark is written as stored, with no
        // ending added.
        break;
      }
      if (unit != kDropMark) {
        // Also an odd-sized block keeps its last byte unwritten.
        if (used + 2 > size) {
          out->count = k;
          return -2;
        }
        entry.text[entry.length++] = unit;
        used += 2;
      }
      // The block is full and stored units remain, so this reading is given up, even if only marks
      // would follow. The count of k leaves out the part already written.
      if (j + 1 < stored && used >= size) {
        out->count = k;
        return -2;
      }
    }
    // Lengths in the value count the marks, so the step to the next text uses the stored length
    // and not the written one.
    source += stored;
  }
  out->count = given;
  return given < value.count ? -2 : 1;
}

int x_Reading_Context::PerCharacterReading(const unsigned short* text, unsigned length,
                                           QD_Reading_Array* out) const {
  if (TooSmall(out)) return -101;
  uint64_t used = HeaderAndEntries(1);
  const uint64_t size = out->size;
  QD_Reading& entry = Entry(out, 0);
  out->count = 1;
  entry.text = At(out, used);
  entry.length = 0;
  // Writes one unit; false when the block is full afterwards (or was
  // already), which ends the reading with -2.
  auto put = [&](unsigned short unit) {
    if (used + 2 > size) return false;
    entry.text[entry.length++] = unit;
    used += 2;
    // The unit that fills the block is written and still reports false: with room for three units,
    // the third put ends the reading with -2 even if the text ends there. The entry keeps what was
    // written.
    return used + 2 <= size;
  };
  // 0xFFFE stands for no separator, which is also the member's initial value, so the flag alone
  // has no effect.
  const bool separate = (flags_ & kJapaneseReadingSeparate) && separator_ != 0xFFFE;
  unsigned i = 0;
  while (i < length) {
    const unsigned short first = text[i];
    if (IsHan(first)) {
      QD_JapaneseReadingValue value;
      // Only the first reading of a kanji is used. The unknown unit stands in when no dictionary
      // gives one; a reading made up of marks alone writes nothing.
      if (environment_ && environment_->GetReadings(text + i, 1, value) && value.count > 0) {
        for (uint16_t j = 0; j < value.lengths[0]; ++j) {
          const uint16_t unit = value.texts[j];
          if (unit == kDropMark || unit == kEndingMark) continue;
          if (!put(unit)) return -2;
        }
      } else if (!put(unknown_)) {
        return -2;
      }
      ++i;
    } else {
      // Other text is copied unchanged in runs of one script, so katakana is not folded here. The
      // middle dot (0x30FB) and the long vowel mark (0x30FC) join any run, which keeps ラーメン in one
      // piece.
      const auto script = qd_xunicode_character::GetScriptSystem(first);
      if (!put(first)) return -2;
      ++i;
      while (i < length && (text[i] == 0x30FB || text[i] == 0x30FC ||
                            qd_xunicode_character::GetScriptSystem(text[i]) == script)) {
        if (!put(text[i])) return -2;
        ++i;
      }
    }
    // The test on i keeps a separator from trailing the last piece: 日本です has three pieces, 日, 本
    // and です, and gets two separators.
    if (separate && i < length && !put(separator_)) return -2;
  }
  return 1;
}
