// The Korean token stream over the engine: runs by character class, one
// engine call per Korean run, one token per engine word.
#include "qd_korean_morphological_analyzer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/analysis_output.h"
#include "engine/compound_noun.h"
#include "engine/engine_options.h"
#include "engine/keyword_list.h"
#include "engine/sentence_analysis.h"
#include "engine/sentence_record.h"
#include "hvq_transcoders.h"
#include "korean_char_classes.h"
#include "qd_xunicode_character.h"

using namespace qd::hwr::engine;
using namespace qd::hwr::internal;

namespace {

// A longer run is split: 25 units go to the engine as 20 and then 5.
constexpr int kMaxKoreanRunUnits = 20;
constexpr int kMaxEngineTextUnits = 54;
// Room for 54 units of two bytes.
constexpr int kMaxEngineTextBytes = 108;
constexpr unsigned short kDa = 0xB2E4; // 다
constexpr int kErrorNoRoom = -51;

// UTF-16 of EUC-KR text; `max` units at most.
int Decode(const char* text, unsigned short* out, int max) {
  const void* table = nullptr;
  const QD_CharToUTF16Transcoder decode = EucKrDecoder(&table);
  if (decode == nullptr || text == nullptr || max <= 0) return 0;
  const int length = static_cast<int>(std::strlen(text));
  // EUC-KR spends one or two bytes on a character, so one unit per byte is enough. The whole text
  // is decoded here first and then cut to max; no terminator is written to out.
  std::vector<unsigned short> all(static_cast<std::size_t>(length) + 1);
  const int n =
      decode(table, reinterpret_cast<const unsigned char*>(text), length, all.data(), nullptr);
  const int kept = std::min(n, max);
  std::copy(all.begin(), all.begin() + kept, out);
  return kept;
}

// EUC-KR of UTF-16 units into `out` (kMaxEngineTextBytes + 4 bytes), its
// first kMaxEngineTextUnits units and no more than kMaxEngineTextBytes
// bytes, NUL-terminated.
void EncodeForEngine(const unsigned short* units, int count, char* out) {
  out[0] = 0;
  const void* table = nullptr;
  const QD_UTF16ToCharTranscoder encode = EucKrEncoder(&table);
  if (encode == nullptr || units == nullptr) return;
  int used = 0;
  // Encoding unit by unit makes a cut fall between characters. The loop stops at the first unit
  // that fails instead of skipping it, so the engine text stays a prefix of the input.
  for (int i = 0; i < count && i < kMaxEngineTextUnits; ++i) {
    unsigned char bytes[4] = {};
    const int n = encode(table, units + i, 1, bytes);
    if (n <= 0 || used + n > kMaxEngineTextBytes) break;
    // A NUL inside an escaped unit would end the text early.
    if (std::find(bytes, bytes + n, 0) != bytes + n) break;
    std::memcpy(out + used, bytes, static_cast<std::size_t>(n));
    used += n;
  }
  out[used] = 0;
}

// Whether the encoder writes a unit as an escape with a NUL byte in it.
bool EncodesWithNul(unsigned short unit) {
  const void* table = nullptr;
  const QD_UTF16ToCharTranscoder encode = EucKrEncoder(&table);
  if (encode == nullptr) return false;
  unsigned char bytes[4] = {};
  const int n = encode(table, &unit, 1, bytes);
  // A unit with no encoding at all counts as well, since EncodeForEngine would stop at it in the
  // same way.
  return n <= 0 || std::find(bytes, bytes + n, 0) != bytes + n;
}

// Leaves the lengths of the token and the dictionary form alone; NextToken restores those itself,
// as they carry the caller's capacities.
void ResetToken(QD_XMA_Result& r) {
  r.type = 0;
  r.primaryPOS = 0x20000;
  r.secondaryPOS = 0;
  r.attributes = 0;
  r.undefined = 0;
  r.stopword = false;
  r.maybeCompound = false;
  r.hasDictionaryForm = false;
  r.dictID = -1;
}

struct TagRow {
  uint32_t type;
  uint32_t pos;
};

// Turns an engine tag into the result type and the primary part of speech. Tag 0, from a word
// without analyses, takes the default row.
TagRow RowOfTag(char tag) {
  switch (tag) {
  case 'N':
  case 'U': return {2, 1};
  case 'P': return {2, 2};
  case 'M': return {8, 4};
  case 'J':
  case 'K': return {2, 16};
  case 'V':
  case 'W': return {2, 32};
  case 'B': return {2, 64};
  case 'D': return {2, 1024};
  case 'L': return {2, 0x8000};
  case 'c':
  case 'e':
  case 'f':
  case 'j':
  case 's':
  case 't': return {2, 0x2000};
  case 'A': return {16, 0x20000};
  case 'q': return {64, 0x20000};
  case 'Q': return {512, 0x20000};
  default: return {4, 0x20000};
  }
}

// Copies into a component's text, cut to its room; true when cut.
bool CopyComponent(const unsigned short* from, int n, unsigned short* to) {
  const int room = QD_CompoundComponent::kCapacity - 1;
  // The last place is kept for the terminator, so n equal to room still fits whole.
  const int kept = std::min(n, room);
  std::copy(from, from + kept, to);
  to[kept] = 0;
  return n > room;
}

} // namespace

class x_KoreanMorphologicalAnalyzer {
 public:
  // The options are copied, so a later SetOptions changes this analyzer alone. The stopword
  // dictionary and the engine options are held as plain pointers and must stay valid as long as
  // the object is used.
  explicit x_KoreanMorphologicalAnalyzer(const QD_HVQ_Coordinator& c)
      : options_(c.GetInstanceOptions()), stopwords_(c.GetStopwords()), engine_(c.GetPrivate()) {}

  // The text is not copied: it must outlive the calls to NextToken, and token offsets count from
  // begin. Clearing pending_ drops engine words left over from the previous text.
  void SetBuffer(const unsigned short* begin, const unsigned short* end) {
    begin_ = begin;
    end_ = end;
    cursor_ = begin;
    pending_ = -1;
  }

  // Returns 1 for a token, 2 at the end of the buffer, -2 for a token whose text was cut or whose
  // dictionary form did not fit, and kErrorNoRoom for a missing or too small token buffer. The two
  // length fields bring capacities in and take lengths out, so the caller must set them again
  // before the next call.
  int NextToken(QD_XMA_Result& r) {
    if (r.token.buffer == nullptr || r.token.length < 2) return kErrorNoRoom;
    const unsigned tokenCapacity = r.token.length;
    const unsigned formCapacity = r.dictionaryForm.length;
    for (;;) {
      // A stopword passed over in the previous round has overwritten both lengths and perhaps
      // cut_, so each round starts from the saved capacities.
      r.token.length = tokenCapacity;
      r.dictionaryForm.length = formCapacity;
      ResetToken(r);
      cut_ = false;
      int status = 0;
      // Words left from the last engine call come first: the cursor still stands inside their run,
      // and classifying there would send the rest to the engine again.
      if (pending_ >= 0) {
        status = EmitWord(r);
      } else if (cursor_ == nullptr || cursor_ >= end_) {
        r.token.length = 0;
        return 2;
      } else {
        status = Classify(r);
      }
      if (status != 0) return status;
      if (r.stopword && options_.IgnoreStopwords) continue;
      return cut_ ? -2 : 1;
    }
  }

  int Decompose(const QD_XMA_Result& r, QD_CompoundComponent* out, unsigned& count) const;
  int Keywords(const QD_XMA_Result& r, QD_KeywordComponent* out, unsigned& count) const;

  // Read at each token, so a change through SetOptions takes effect from the next one.
  QD_HVQ_InstanceOptions options_;

 private:
  uint32_t Offset(const unsigned short* p) const { return static_cast<uint32_t>(p - begin_); }

  // Copies [from, to) as the token text and moves the cursor past it.
  void AnalyzerToken(QD_XMA_Result& r, const unsigned short* to, uint32_t type) {
    const unsigned n = static_cast<unsigned>(to - cursor_);
    const unsigned kept = std::min(n, r.token.length - 1);
    std::copy(cursor_, cursor_ + kept, r.token.buffer);
    r.token.buffer[kept] = 0;
    r.token.length = kept;
    cut_ = cut_ || kept < n;
    r.type = type;
    // The offsets cover the whole span even when the text was cut: 10 units into a capacity of 8
    // keep 7, but end - start is 10. They must be taken before the cursor moves.
    r.start = Offset(cursor_);
    r.end = Offset(to);
    cursor_ = to;
    LookUpStopword(r, nullptr, 0);
  }

  // Tries the dictionary form first, when there is one, and then the token text as stored, cut or
  // not. Without a stopword dictionary the flag keeps its reset value, false.
  void LookUpStopword(QD_XMA_Result& r, const unsigned short* first, unsigned firstLength) {
    if (stopwords_ == nullptr) return;
    QD_Dictionary::WordInfo info{};
    unsigned n = 1;
    bool found = first != nullptr && firstLength > 0 &&
                 stopwords_->FindExact(first, firstLength, nullptr, &info, n, nullptr) && n > 0;
    // The first lookup may have changed n, so it is set again.
    n = 1;
    found = found ||
            (r.token.length > 0 &&
             stopwords_->FindExact(r.token.buffer, r.token.length, nullptr, &info, n, nullptr) &&
             n > 0);
    r.stopword = found;
  }

  // A code point at p (a surrogate pair as one) and its units.
  static uint32_t CodePointAt(const unsigned short* p, const unsigned short* end, int* units) {
    // D83D DE00 gives U+1F600 and two units. A surrogate without its partner, also one at the end
    // of the buffer, comes back as itself with one unit.
    if (qd_xis_high_surrogate(*p) && p + 1 < end && qd_xis_low_surrogate(p[1])) {
      *units = 2;
      return qd_xutf16c_to_utf32c(p[0], p[1]);
    }
    *units = 1;
    return *p;
  }

  // Picks the token kind from the character at the cursor; the order of the tests matters. White
  // space comes before control because TAB, LF, CR and U+0085 are control characters too.
  int Classify(QD_XMA_Result& r) {
    const unsigned short c = *cursor_;
    if (IsKoreanCharacter(c) || IsLatinDigit(c)) return KoreanOrNumber(r);
    const unsigned short* p = cursor_;
    if (IsKoreanWhiteSpace(c)) {
      while (p < end_ && IsKoreanWhiteSpace(*p)) ++p;
      AnalyzerToken(r, p, QD_XMA_RESULT_INTERSTUFF_WS);
      return 0;
    }
    if (IsControl(c)) {
      while (p < end_ && IsControl(*p)) ++p;
      AnalyzerToken(r, p, QD_XMA_RESULT_INTERSTUFF_CTRL);
      return 0;
    }
    int units = 1;
    const uint32_t cp = CodePointAt(p, end_, &units);
    // With this option on, punctuation and symbols are no single tokens but go to ScriptRun.
    const bool foreign = options_.ForeignWhitespaceTokenization;
    if (!IsDefined(cp)) return UndefinedRun(r);
    if (!foreign && IsPunctuation(cp)) {
      AnalyzerToken(r, p + units, QD_XMA_RESULT_INTERSTUFF_PUNCT);
      return 0;
    }
    if (!foreign && IsSymbol(cp)) {
      AnalyzerToken(r, p + units, QD_XMA_RESULT_INTERSTUFF_UNDEFINED);
      return 0;
    }
    return ScriptRun(r);
  }

  int UndefinedRun(QD_XMA_Result& r) {
    const unsigned short* p = cursor_;
    while (p < end_) {
      int units = 1;
      const uint32_t cp = CodePointAt(p, end_, &units);
      // The first code point is taken untested, so the run is never empty. After it, undefined
      // characters and defined ones of unknown script go on the run; a defined one with a known
      // script ends it.
      if (p != cursor_ && IsDefined(cp) && ScriptOf(cp) != 0) break;
      p += units;
    }
    AnalyzerToken(r, p, QD_XMA_RESULT_INTERSTUFF_UNDEFINED);
    return 0;
  }

  int ScriptRun(QD_XMA_Result& r) {
    const unsigned short* p = cursor_;
    int units = 1;
    const uint32_t first = CodePointAt(p, end_, &units);
    // An unpaired surrogate is a token of its own, and the loop below ends a run before one.
    if (qd_xis_high_surrogate(first) || qd_xis_low_surrogate(first)) {
      AnalyzerToken(r, p + 1, QD_XMA_RESULT_FOREIGN_WORD);
      return 0;
    }
    const int script = ScriptOf(first);
    // The character table gives ASCII punctuation the Latin script: a run
    // of letters still ends at punctuation, and one of marks at a letter.
    const bool marks = IsPunctuation(first) || IsSymbol(first);
    p += units;
    while (p < end_) {
      const uint32_t cp = CodePointAt(p, end_, &units);
      if (qd_xis_high_surrogate(cp) || qd_xis_low_surrogate(cp)) break;
      // Digits that IsLatinDigit accepts have the Latin script as well, so "abc12" stays one
      // token, though "12abc" starts in KoreanOrNumber.
      if (ScriptOf(cp) != script) break;
      if (!options_.ForeignWhitespaceTokenization && IsPunctuation(cp)) break;
      if ((IsPunctuation(cp) || IsSymbol(cp)) != marks) break;
      p += units;
    }
    AnalyzerToken(r, p, QD_XMA_RESULT_FOREIGN_WORD);
    return 0;
  }

  // Looks past the digits to choose the path. "3개" goes to the engine whole, since a Korean
  // character follows directly. In "3.5개" the digits end at the full stop, so LatinNumber takes
  // "3.5" and 개 starts a run of its own.
  int KoreanOrNumber(QD_XMA_Result& r) {
    const unsigned short c = *cursor_;
    if (IsLatinDigit(c)) {
      const unsigned short* p = cursor_;
      bool letter = false;
      while (p < end_ &&
             (IsLatinDigit(*p) || (options_.ConsistentLatinSegmentation && IsLatinLetter(*p)))) {
        letter = letter || IsLatinLetter(*p);
        ++p;
      }
      // Once a letter was taken, the word is left to LatinNumber even if a Korean character
      // follows.
      if (!(p < end_ && !letter && IsKoreanCharacter(*p))) return LatinNumber(r);
    }
    return KoreanRun(r);
  }

  // A separator belongs to the number just when a digit follows: "1,234." gives "1,234" and leaves
  // the last full stop for the next token. With ConsistentLatinSegmentation "3kg" is one foreign
  // word; without it "3" is a number and "kg" comes next.
  int LatinNumber(QD_XMA_Result& r) {
    const unsigned short* p = cursor_;
    bool letter = false;
    while (p < end_) {
      if (IsLatinDigit(*p) || (options_.ConsistentLatinSegmentation && IsLatinLetter(*p))) {
        letter = letter || IsLatinLetter(*p);
        ++p;
      } else if (IsNumberSeparator(*p) && p + 1 < end_ && IsLatinDigit(p[1])) {
        ++p;
      } else {
        break;
      }
    }
    AnalyzerToken(r, p, letter ? QD_XMA_RESULT_FOREIGN_WORD : QD_XMA_RESULT_NUMERIC_WORD);
    return 0;
  }

  // Sends one run to the engine and gives out its first word; later NextToken calls take the
  // others from sentence_ and output_, which is why those are members. A run for which the engine
  // finds no word becomes one unknown token.
  int KoreanRun(QD_XMA_Result& r) {
    const unsigned short* p = cursor_;
    while (p < end_ && p - cursor_ < kMaxKoreanRunUnits &&
           (IsKoreanCharacter(*p) || IsLatinDigit(*p))) {
      // A unit the engine text cannot carry whole ends the run, or stands
      // alone when it comes first.
      if (EncodesWithNul(*p)) break;
      ++p;
    }
    if (p == cursor_) {
      AnalyzerToken(r, cursor_ + 1, QD_XMA_RESULT_UNKNOWN_WORD);
      r.undefined = '?';
      return 0;
    }
    char text[kMaxEngineTextBytes + 4] = {};
    // The whole run fits: 20 units at up to the 4 bytes allowed for one make 80, below the limit
    // of 108.
    EncodeForEngine(cursor_, static_cast<int>(p - cursor_), text);
    sentence_ = SentenceRecord{};
    output_ = AnalysisOutput{};
    AnalyzeSentence(text, &sentence_, &output_, engine_);
    if (output_.wordCount >= 1) {
      pending_ = 0;
      runEnd_ = p;
      return EmitWord(r);
    }
    AnalyzerToken(r, p, QD_XMA_RESULT_UNKNOWN_WORD);
    r.undefined = '?';
    return 0;
  }

  // Gives out word pending_ of the last engine call. The text comes from the engine's record, and
  // its decoded length moves the cursor, so the words have to be taken in order.
  int EmitWord(QD_XMA_Result& r) {
    const WordOutput& w = output_.words[pending_];
    const WordRecord* record = w.word != nullptr ? w.word : &sentence_.words[pending_];
    unsigned short text[kMaxEngineTextBytes + 2] = {};
    int n = Decode(record->text, text, kMaxEngineTextBytes);
    // The word never reaches past the run it came from.
    n = std::min<int>(n, static_cast<int>(runEnd_ - cursor_));
    // Even a word that decodes to nothing uses up one unit, so the cursor moves on and NextToken
    // cannot stay in place.
    if (n <= 0) n = std::min<int>(1, static_cast<int>(end_ - cursor_));
    const unsigned kept = std::min<unsigned>(static_cast<unsigned>(n), r.token.length - 1);
    std::copy(text, text + kept, r.token.buffer);
    r.token.buffer[kept] = 0;
    r.token.length = kept;
    cut_ = cut_ || kept < static_cast<unsigned>(n);
    r.start = Offset(cursor_);
    r.end = r.start + static_cast<uint32_t>(n);
    cursor_ += n;

    // Type, part of speech and dictionary form all come from the first analysis, and the type from
    // its first tag.
    const MorphAnalysis* first = w.analysisCount > 0 ? &w.analyses[0] : nullptr;
    const char tag = first != nullptr ? first->tags[0] : 0;
    const TagRow row = RowOfTag(tag);
    r.type = row.type;
    r.primaryPOS = row.pos;
    if (row.type == QD_XMA_RESULT_UNKNOWN_WORD)
      r.undefined = tag != 0 ? static_cast<unsigned char>(tag) : '?';

    std::vector<unsigned short> form;
    if (first != nullptr) {
      // A word of a single morpheme gets no dictionary form.
      if (r.dictionaryForm.buffer != nullptr && r.dictionaryForm.length > 0 &&
          first->morphemeCount > 1 && first->morphemes[0] != nullptr) {
        form.resize(std::strlen(first->morphemes[0]) + 2);
        form.resize(static_cast<std::size_t>(
            Decode(first->morphemes[0], form.data(), static_cast<int>(form.size()))));
        const std::size_t stem = form.size();
        // A predicate stem is shown with 다: 먹 becomes 먹다. The stem length is kept because the
        // stopword lookup below wants the form without it.
        if (tag == 'V' || tag == 'W' || tag == 'J') form.push_back(kDa);
        // The form is given whole or not at all, unlike the token text: 먹다 needs a length of 3
        // with its terminator, and with 2 the length becomes 0 and the call returns -2.
        if (form.size() + 1 <= r.dictionaryForm.length) {
          std::copy(form.begin(), form.end(), r.dictionaryForm.buffer);
          r.dictionaryForm.buffer[form.size()] = 0;
          r.dictionaryForm.length = static_cast<unsigned>(form.size());
          r.hasDictionaryForm = true;
        } else {
          r.dictionaryForm.length = 0;
          cut_ = true;
        }
        form.resize(stem);
      }
      // With no dictionary form buffer from the caller, form stays empty and the token text alone
      // is looked up.
      LookUpStopword(r, form.empty() ? nullptr : form.data(), static_cast<unsigned>(form.size()));
      bool doubleOnly = record->text[0] != 0;
      // Steps by character pairs: one single-byte character, such as the digit in "3개", rules a
      // compound out. Testing p[1] keeps the step of two from jumping over the terminator.
      for (const char* p = record->text; *p != 0; p += 2) {
        if (static_cast<unsigned char>(*p) < 0x80 || p[1] == 0) {
          doubleOnly = false;
          break;
        }
      }
      r.maybeCompound = tag == 'N' && doubleOnly;
    }
    if (!r.hasDictionaryForm && r.dictionaryForm.buffer != nullptr) r.dictionaryForm.length = 0;
    ++pending_;
    // If the words end before runEnd_, the next call classifies the rest of the run from the
    // cursor.
    if (pending_ >= output_.wordCount || pending_ >= MaxSentenceWords || cursor_ >= runEnd_) {
      pending_ = -1;
    }
    return 0;
  }

  // May be null; then no token is marked as a stopword.
  const QD_KeywordDictionary* stopwords_;
  EngineOptions* engine_;
  const unsigned short* begin_ = nullptr;
  const unsigned short* end_ = nullptr;
  const unsigned short* cursor_ = nullptr;
  // End of the run behind the pending words; it has meaning while pending_ is 0 or more.
  const unsigned short* runEnd_ = nullptr;
  // Index in output_ of the next word to give out, -1 when none is left.
  int pending_ = -1;
  // Belongs to the current token and turns its return value from 1 into -2.
  bool cut_ = false;
  SentenceRecord sentence_{};
  AnalysisOutput output_{};
};

// Splits a noun into its parts without touching the token stream. On entry count is the capacity
// of out, on return the number written. A word that does not split returns 1 with count 0.
int x_KoreanMorphologicalAnalyzer::Decompose(const QD_XMA_Result& r, QD_CompoundComponent* out,
                                             unsigned& count) const {
  if (out == nullptr || count == 0) {
    count = 0;
    return kErrorNoRoom;
  }
  const unsigned capacity = count;
  count = 0;
  // The dictionary form holds the first morpheme, so a particle in the token text stays out of the
  // split.
  const QD_Char16Buf& source = r.hasDictionaryForm ? r.dictionaryForm : r.token;
  if (source.buffer == nullptr) return 1;
  char text[kMaxEngineTextBytes + 4] = {};
  EncodeForEngine(source.buffer, static_cast<int>(source.length), text);
  char pieces[kCompoundOutputSize] = {};
  const int n = DecomposeCompoundNoun(text, pieces, nullptr, 0, nullptr);
  if (n < 2) return 1;
  const char* piece = pieces;
  unsigned written = 0;
  // The pieces lie one after another in one buffer, each ended by a NUL.
  for (int i = 0; i < n && written < capacity; ++i, piece += std::strlen(piece) + 1) {
    unsigned short units[kCompoundOutputSize] = {};
    const int u = Decode(piece, units, kCompoundOutputSize - 1);
    out[written].truncated = CopyComponent(units, u, out[written].text);
    ++written;
  }
  count = written;
  // Three pieces into a capacity of 2 fill both places and return -2.
  return static_cast<unsigned>(n) > capacity ? -2 : 1;
}

// Runs the engine's keyword extraction on the token text alone, with a work record of its own, so
// the pending words stay intact. Entries are filtered against the last one given out, and count
// goes from capacity to number written.
int x_KoreanMorphologicalAnalyzer::Keywords(const QD_XMA_Result& r, QD_KeywordComponent* out,
                                            unsigned& count) const {
  if (out == nullptr || count == 0) {
    count = 0;
    return kErrorNoRoom;
  }
  const unsigned capacity = count;
  count = 0;
  if (r.token.buffer == nullptr || engine_ == nullptr) return 1;
  char text[kMaxEngineTextBytes + 4] = {};
  EncodeForEngine(r.token.buffer, static_cast<int>(r.token.length), text);
  std::vector<char> buffer(kKeywordBufferBytes);
  char* pointers[MaxKeywordPointers] = {};
  SentenceRecord work{};
  const int entries =
      ExtractKeywords(text, pointers, buffer.data(), kKeywordBufferBytes, &work, engine_);
  if (entries <= 0) return 1;
  // Entries carry position bytes only in the positioned output style.
  const bool positioned = engine_->MorphOutputStyleForm == kPositionedOutputStyle;
  // Two bytes stand before each entry, the source and the class. In the positioned style two
  // position bytes open the entry itself and its text follows them.
  const auto source = [&](int i) { return static_cast<unsigned char>(pointers[i][-2]); };
  const auto cls = [&](int i) { return pointers[i][-1]; };
  // The bytes are read unsigned because they are compared with 200 and 201, which a signed char
  // cannot hold. In the other style '0' stands in, so all positions are equal and the loop below
  // passes over no entry.
  const auto pos0 = [&](int i) {
    return positioned ? static_cast<unsigned char>(pointers[i][0])
                      : static_cast<unsigned char>('0');
  };
  const auto pos1 = [&](int i) {
    return positioned ? static_cast<unsigned char>(pointers[i][1])
                      : static_cast<unsigned char>('0');
  };
  const auto textOf = [&](int i) { return positioned ? pointers[i] + 2 : pointers[i]; };

  bool full = false;
  const auto add = [&](uint32_t offset, const unsigned short* units, int n, bool dedupe) {
    if (dedupe) {
      for (unsigned k = 0; k < count; ++k) {
        const int len = static_cast<int>(
            std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(out[k].text)));
        // A duplicate has the same offset and the same text as stored, that is after the cut to
        // the component's room.
        if (out[k].offset == offset && len == std::min(n, QD_KeywordComponent::kCapacity - 1) &&
            std::equal(units, units + len, out[k].text)) {
          return;
        }
      }
    }
    // Filling the last place is not yet an overflow; full is set when one more component arrives.
    if (count >= capacity) {
      full = true;
      return;
    }
    QD_KeywordComponent& k = out[count++];
    k.offset = offset;
    const int room = QD_KeywordComponent::kCapacity - 1;
    const int kept = std::min(n, room);
    std::copy(units, units + kept, k.text);
    k.text[kept] = 0;
    k.truncated = n > room;
  };
  // A text without a slash is one component at p0 - '0', so '3' gives offset 3 and anything below
  // '0' gives 0. A text with slashes is split, with offsets counted in units without the slashes:
  // 대학/교 gives 대학 at 0 and 교 at 2, whatever p0 is.
  const auto emit = [&](unsigned char p0, const char* t) {
    unsigned short units[kKeywordTextCapacity * 2] = {};
    const int n = Decode(t, units, kKeywordTextCapacity * 2 - 1);
    if (std::strchr(t, '/') == nullptr) {
      add(p0 >= '0' ? p0 - '0' : 0, units, n, true);
      return;
    }
    uint32_t characters = 0;
    int start = 0;
    for (int i = 0; i <= n; ++i) {
      if (i == n || units[i] == '/') {
        if (i > start) add(characters, units + start, i - start, false);
        characters += static_cast<uint32_t>(i - start);
        start = i + 1;
      }
    }
  };

  // The last entry given out, which is not always i - 1, since entries may be passed over.
  int last = -1;
  for (int i = 0; i < entries && !full; ++i) {
    if (i > 0 && last >= 0) {
      const bool sameSource = source(i) == source(last);
      const bool samePositions = pos0(i) == pos0(last) && pos1(i) == pos1(last);
      if (sameSource || samePositions) {
        // With the same non-zero source, an entry positioned at 200 or below is dropped after one
        // above 201.
        if (source(i) != 0 && sameSource && pos0(last) > 201 && pos0(i) <= 200) continue;
      } else if (i + 1 < entries && cls(i) != '`' && cls(i + 1) == 'P') {
        continue;
      }
    }
    emit(pos0(i), textOf(i));
    last = i;
    if (entries >= 2 && pos0(0) <= 200 && pos0(1) > 201) {
      std::string joined = std::string(textOf(0)) + "/" + textOf(0);
      emit(pos0(0), joined.c_str());
    }
  }
  if (entries == 1 && !full) {
    const char* t = textOf(0);
    // Four bytes are two EUC-KR characters here. If the second has lead byte 0xC0 and a trail byte
    // of 0xFB or more, the first is given out alone as well, at the same position.
    if (std::strlen(t) == 4 && static_cast<unsigned char>(t[2]) == 0xC0 &&
        static_cast<unsigned char>(t[3]) > 0xFA) {
      const char head[3] = {t[0], t[1], 0};
      emit(pos0(0), head);
    }
  }
  return full ? -2 : 1;
}

// Does not throw on failure: impl_ stays null, the error string is set, and the other methods test
// impl_ before using it.
QD_KoreanMorphologicalAnalyzer::QD_KoreanMorphologicalAnalyzer(
    const QD_HVQ_Coordinator& coordinator) {
  if (!coordinator.IsValid() || coordinator.GetPrivate() == nullptr) {
    SetErrorString("Unable to create internal analyzer instance.");
    return;
  }
  try {
    impl_ = std::make_unique<x_KoreanMorphologicalAnalyzer>(coordinator);
  } catch (const std::bad_alloc&) {
    SetErrorString("Unable to create internal analyzer instance.");
  }
}

// Defined here because impl_ needs the complete class to delete it.
QD_KoreanMorphologicalAnalyzer::~QD_KoreanMorphologicalAnalyzer() = default;

bool QD_KoreanMorphologicalAnalyzer::IsValid() const { return impl_ != nullptr; }

void QD_KoreanMorphologicalAnalyzer::SetBuffer(const QD_Char16Buf& buffer) {
  // The bounds passed on are read after the base class has taken the buffer, so this call stays
  // first.
  QD_MorphologicalAnalyzer::SetBuffer(buffer);
  if (impl_ != nullptr) impl_->SetBuffer(bufferBegin_, bufferEnd_);
}

int QD_KoreanMorphologicalAnalyzer::NextToken(QD_XMA_Result& result) {
  if (impl_ == nullptr) return kErrorNoRoom;
  return impl_->NextToken(result);
}

int QD_KoreanMorphologicalAnalyzer::DecomposeCompound(const QD_XMA_Result& result,
                                                      QD_CompoundComponent* components,
                                                      unsigned& count) const {
  if (impl_ == nullptr) {
    // A caller that goes through count components then finds none.
    count = 0;
    return kErrorNoRoom;
  }
  return impl_->Decompose(result, components, count);
}

int QD_KoreanMorphologicalAnalyzer::GetKeywords(const QD_XMA_Result& result,
                                                QD_KeywordComponent* keywords,
                                                unsigned& count) const {
  if (impl_ == nullptr) {
    count = 0;
    return kErrorNoRoom;
  }
  return impl_->Keywords(result, keywords, count);
}

void QD_KoreanMorphologicalAnalyzer::GetOptions(QD_HVQ_InstanceOptions& options) const {
  // Without an implementation the caller's options stay as they were.
  if (impl_ != nullptr) options = impl_->options_;
}

void QD_KoreanMorphologicalAnalyzer::SetOptions(const QD_HVQ_InstanceOptions& options) {
  if (impl_ != nullptr) impl_->options_ = options;
}
