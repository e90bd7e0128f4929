// Readings of Chinese words and texts. A request looks the whole text up
// first and writes the word's readings syllable by syllable; otherwise it
// reads the text character by character: Han characters by their own
// entries, other runs copied as they stand, "?" for a character without
// reading.
#include "analysis/chinese/reading_environment.h"

#include "analysis/pinyin/pinyin_tables.h"
#include "qd_error_string.h"
#include "qd_xunicode_character.h"

#include <new>

namespace qd::wsm::internal {
namespace {

constexpr unsigned kAllReadings = 0x1;
constexpr unsigned kSeparate = 0x2;
constexpr unsigned kCharacterByCharacter = 0x8;
// With kSeparate set, this separator value means that nothing is written between syllables, not
// even an apostrophe.
constexpr unsigned short kNoSeparator = 0xFFFE;
// 〇 and ○ read líng: initial l (7), second tone, final ing (30).
constexpr unsigned short kLingCode = 7 << 11 | 2 << 8 | 30;

// A code holds the initial from bit 11 up, the tone from bit 8 and the final in the low byte.
// kLingCode is 0x3A1E: shifted right by 11 it gives 7, and its low byte 0x1E is 30.
unsigned Initial(unsigned short code) { return code >> 11; }
unsigned Final(unsigned short code) { return code & 0xFF; }

// Tells whether a final can run into a following vowel, which SeparatorStep needs for its
// apostrophe. Final 30 of kLingCode lies in 27 to 31 and so counts.
bool EndsInNasal(unsigned final) {
  return (final >= 7 && final <= 11) || (final >= 18 && final <= 21) ||
         (final >= 27 && final <= 31) || final == 34 || final == 35;
}

// Writes one unit and moves out on. When the area is full nothing is written and out stays, so
// lengths computed from out remain right.
bool Put(unsigned short unit, unsigned short*& out, const unsigned short* end) {
  if (out >= end) return false;
  *out++ = unit;
  return true;
}

} // namespace

int x_WUR_Reading_Environment::OpenDictionary(const char* path) {
  if (!path || !*path) return QD_RESULT_INVALID_ARGUMENT;
  // The old dictionary goes before the new one is opened, so a failed open leaves none. Contexts
  // ask the environment for the dictionary on each request and then return -3.
  dictionary_.reset();
  try {
    dictionary_ = std::make_unique<x_WUR_ReadingDictionary>(path);
    return 1;
  } catch (const x_Chinese_Reading_Exception&) {
    return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

// The caller owns the context. It keeps a reference to this environment, so it must be gone before
// the environment is.
QD_Reading_Context* x_WUR_Reading_Environment::GetContext() {
  try {
    return new x_WUR_Reading_Context(*this);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Text shares the block with the entries and starts right behind the last one in use. The
// subtraction needs a size of at least `used` bytes, which GetReading ensures by its minimum size
// check, as both callers pass no more entries than the count checked there. Size is in bytes and
// end in units: 40 bytes left give room for 20.
x_WUR_Reading_Context::Area x_WUR_Reading_Context::TextArea(QD_Reading_Array* array,
                                                            uint32_t entries) {
  auto* base = reinterpret_cast<unsigned char*>(array);
  auto* out = reinterpret_cast<unsigned short*>(&array->readings[entries]);
  const std::size_t used = reinterpret_cast<unsigned char*>(out) - base;
  const auto* end = out + (array->size - used) / 2;
  return {out, end};
}

int x_WUR_Reading_Context::GetReading(const QD_XMA_Result* token, unsigned type, unsigned flags,
                                      unsigned short separator, unsigned short unknownMark,
                                      QD_Reading_Array* readings) {
  if (!token) return QD_RESULT_INVALID_ARGUMENT;
  return GetReading(token->token.buffer, token->token.length, type, flags, separator, unknownMark,
                    readings);
}

int x_WUR_Reading_Context::GetReading(const unsigned short* text, unsigned length, unsigned type,
                                      unsigned flags, unsigned short separator,
                                      unsigned short /*unknownMark*/, QD_Reading_Array* array) {
  if (!text || !array || length == 0 || text[0] == 0) return QD_RESULT_INVALID_ARGUMENT;
  // The incoming count is the number of entries the caller has room for; the methods below replace
  // it with the number filled.
  if (array->count == 0 || array->size < QD_Reading_ArrayMinimumSize(array->count))
    return QD_RESULT_INVALID_ARGUMENT;
  const x_WUR_ReadingDictionary* dictionary = environment_.Dictionary();
  if (!dictionary) return -3;
  flags_ = flags;
  separator_ = separator;
  syllableCounter_ = 0;
  // Characters without a reading are always marked "?".
  unknownMark_ = u'?';
  // The converter is kept between requests and replaced when the type changes. A type for which
  // none could be made is remembered as well, and the null check below answers it with -3.
  if (type != type_) {
    converter_ = CreateSyllableConverter(type, flags);
    type_ = type;
  }
  if (!converter_) return -3;
  // A text that is no key, or whose record does not fit, falls through to the character path.
  // kCharacterByCharacter goes there directly.
  if (!(flags_ & kCharacterByCharacter)) {
    ReadingRecord record;
    if (dictionary->Lookup(text, length, record)) return WordReadings(record, array);
  }
  return CharacterReadings(text, length, array);
}

// Called before each syllable but the first, with lastSyllable_ still holding the one before. With
// kSeparate the separator alone decides. Otherwise an apostrophe goes in when the previous final
// is nasal and the next syllable has no initial and final 0, 7 or 8, since the nasal could
// otherwise be read as the start of the next syllable.
int x_WUR_Reading_Context::SeparatorStep(unsigned short next, unsigned short*& out,
                                         const unsigned short* end) const {
  if (flags_ & kSeparate) {
    if (separator_ == kNoSeparator) return 1;
    return Put(separator_, out, end) ? 1 : -2;
  }
  const unsigned nextFinal = Final(next);
  if (Initial(next) == kZeroInitial && (nextFinal == 0 || nextFinal == 7 || nextFinal == 8) &&
      EndsInNasal(Final(lastSyllable_)))
    return Put(u'\'', out, end) ? 1 : -2;
  return 1;
}

int x_WUR_Reading_Context::WordReadings(const ReadingRecord& record, QD_Reading_Array* array) {
  uint32_t n = 1;
  // Room for 4 entries and a record of 2 readings give 2; room for 1 gives 1. Without kAllReadings
  // the first reading alone is written.
  if (flags_ & kAllReadings) n = array->count < record.readings ? array->count : record.readings;
  array->count = n;
  if (n == 0) return 1;
  // n must be settled first, because the text begins behind entry n. The readings then follow one
  // another in this single area.
  Area area = TextArea(array, n);
  int result = 1;
  for (uint32_t k = 0; k < n; ++k) {
    QD_Reading& entry = array->readings[k];
    entry.text = area.out;
    unsigned short* const start = area.out;
    // Each reading starts at its own codes, whatever happened to the last.
    syllableCounter_ = k * record.syllables;
    for (uint32_t s = 0; s < record.syllables; ++s) {
      // The counter runs through the codes as one row, so reading 0 is enough as the first index:
      // for reading 1 of a two-syllable word it starts at 2, which is codes[1 * 2 + 0].
      const unsigned short code = record.Code(0, syllableCounter_++);
      if (s > 0) {
        result = SeparatorStep(code, area.out, area.end);
        if (result != 1) break;
      }
      result = converter_->GenerateSyllable(code, area.out, area.end);
      if (result != 1) break;
      lastSyllable_ = code;
    }
    // Also reached after a break, so the length covers the units written before the reading
    // stopped.
    entry.length = static_cast<uint32_t>(area.out - start);
  }
  return result;
}

int x_WUR_Reading_Context::CharacterReadings(const unsigned short* text, unsigned length,
                                             QD_Reading_Array* array) {
  // This path yields one running text, so one entry is used however many the caller has room for,
  // and the rest of the block is text.
  array->count = 1;
  Area area = TextArea(array, 1);
  QD_Reading& entry = array->readings[0];
  entry.text = area.out;
  unsigned short* const start = area.out;
  // Every way out sets the length to the units written so far.
  auto finish = [&](int result) {
    entry.length = static_cast<uint32_t>(area.out - start);
    return result;
  };
  const x_WUR_ReadingDictionary& dictionary = *environment_.Dictionary();
  unsigned i = 0;
  while (i < length) {
    // Separators go between items, an item being one character with a reading or a mark, or one
    // copied run. A separator that fills the last unit ends the request with -2, as the next item
    // could not follow.
    if (i > 0 && (flags_ & kSeparate) && separator_ != kNoSeparator) {
      if (!Put(separator_, area.out, area.end) || area.out >= area.end) return finish(-2);
    }
    const unsigned short u = text[i];
    const auto script = qd_xunicode_character::GetScriptSystem(u);
    int result = 1;
    // These two circles take the fixed code without a dictionary lookup. The run loop below stops
    // at them so that they arrive here.
    if (u == 0x25CB || u == 0x3007) {
      result = converter_->GenerateSyllable(kLingCode, area.out, area.end);
      ++i;
    } else if (script == qd_xss_Han) {
      ReadingRecord record;
      if (!dictionary.Lookup(text + i, 1, record)) {
        if (!Put(unknownMark_, area.out, area.end)) return finish(-2);
      } else if (record.readings > 1 && (flags_ & kAllReadings)) {
        // A character with several readings is written as a bracketed list, such as 【a;b;c】 for
        // three. The closing bracket is written only when every reading went in.
        if (!Put(0x3010, area.out, area.end)) return finish(-2);
        for (uint32_t r = 0; r < record.readings && result == 1; ++r) {
          if (r > 0 && !Put(u';', area.out, area.end)) return finish(-2);
          result = converter_->GenerateSyllable(record.Code(r, 0), area.out, area.end);
        }
        if (result == 1 && !Put(0x3011, area.out, area.end)) return finish(-2);
      } else {
        // The first reading and its first syllable; a single character is taken to have one
        // syllable.
        result = converter_->GenerateSyllable(record.Code(0, 0), area.out, area.end);
      }
      ++i;
    } else {
      // A run of one script system, copied as it stands.
      while (i < length && qd_xunicode_character::GetScriptSystem(text[i]) == script &&
             text[i] != 0x25CB && text[i] != 0x3007) {
        // The first unit set `script` and is no circle, so the loop takes at least one unit and
        // the outer loop moves on.
        if (!Put(text[i], area.out, area.end)) return finish(-2);
        ++i;
      }
    }
    if (result != 1) return finish(result);
  }
  return finish(1);
}

} // namespace qd::wsm::internal

// The caller owns the environment, which has no dictionary until OpenDictionary succeeds.
QD_Chinese_Reading_Environment* QD_Chinese_Reading_Environment::Create() {
  try {
    return new qd::wsm::internal::x_WUR_Reading_Environment;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
