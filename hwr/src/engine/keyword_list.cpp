// Keyword extraction over the index terms of one short text.
#include "engine/keyword_list.h"

#include <algorithm>
#include <cstring>

#include "engine/compound_noun.h"
#include "engine/mixed_word_split.h"
#include "engine/numeral_conversion.h"
#include "engine/numeral_words.h"
#include "engine/stopword_list.h"
#include "engine/word_splitting.h"

namespace qd::hwr::engine {
namespace {

constexpr char kHa[] = "\xC7\xCF";                        // 하
constexpr char kDaehakgyo[] = "\xB4\xEB\xC7\xD0\xB1\xB3"; // 대학교
constexpr char kDaehak[] = "\xB4\xEB\xC7\xD0";            // 대학

// Writing stops after this many terms once this many bytes are used;
// components are not started from this many entries on.
constexpr int kTermsBeforeByteStop = 40;
constexpr int kBytesBeforeStop = 2850;
constexpr int kComponentStartLimit = 95;

// Plain char may be signed, and a byte such as 0xB4 would then compare as less than 0x80.
unsigned char Byte(const char* p) { return static_cast<unsigned char>(*p); }
int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

bool IsAsciiPunctuation(unsigned char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

// Copies a text into an entry's room, cut when it is longer.
void Copy(char* to, const char* from) {
  // One byte is held back for the NUL, so the result is terminated even when the text is cut;
  // memmove also allows the two texts to overlap.
  const std::size_t n = strnlen(from, kKeywordTextCapacity - 1);
  std::memmove(to, from, n);
  to[n] = 0;
}

void Append(char* text, int capacity, const char* more) {
  // `text` must already be terminated. The addition is cut to the room left, and a full text or an
  // empty addition changes nothing.
  const int used = Length(text);
  const int room = capacity - 1 - used;
  const int n = std::min(room, Length(more));
  if (n <= 0) return;
  std::memcpy(text + used, more, n);
  text[used + n] = 0;
}

// The clamp at 207 keeps '0' + value within one byte, and value 0 gives '0', not a NUL. Offset 6
// is written as '6' and 12 as '<'.
std::uint8_t Position(int value) {
  return static_cast<std::uint8_t>('0' + std::clamp(value, 0, 255 - '0'));
}

// The bytes an entry takes in the buffer.
int EntryBytes(const KeywordEntry& e, const EngineOptions& options) {
  // Source byte, class byte, the two position bytes when asked for, the text and its NUL: a
  // four-byte text takes 7 bytes, or 9 with positions. ExtractKeywords advances by this sum, so
  // its writes must match it.
  return 2 + (options.MorphOutputStyleForm == kPositionedOutputStyle ? 2 : 0) + Length(e.text) + 1;
}

// Summed afresh on each call, because component extraction may shorten or replace an entry that is
// already listed.
int UsedBytes(const KeywordEntries& out, const EngineOptions& options) {
  int bytes = 0;
  for (int i = 0; i < out.count; ++i) bytes += EntryBytes(out.entries[i], options);
  return bytes;
}

// A new entry at the end; null when the list is full.
KeywordEntry* NewEntry(KeywordEntries* out, std::uint8_t source, char entryClass, int offset,
                       int length, const char* text) {
  // A full list is left unchanged, and callers take the null as the signal to stop or to go
  // without the entry.
  if (out->count >= MaxKeywordEntries) return nullptr;
  KeywordEntry& e = out->entries[out->count++];
  e.source = source;
  e.entryClass = entryClass;
  e.offset = static_cast<std::uint8_t>(std::clamp(offset, 0, 255));
  e.length = static_cast<std::uint8_t>(std::clamp(length, 0, 255));
  Copy(e.text, text);
  return &e;
}

// Whether term i repeats an earlier term of its word, back to the nearest
// 'I' term.
bool DuplicateStem(const IndexTerm* terms, int i, const EngineOptions& options) {
  // The 'I' term is itself compared before it ends the walk. Classes are read as the filter left
  // them, so a term turned into 'S' matches another 'S'.
  for (int j = i - 1; j >= 0 && terms[j].wordIndex == terms[i].wordIndex; --j) {
    if (std::strcmp(terms[j].text, terms[i].text) == 0 &&
        (options.RemoveDupStemsForDiffPOS == 1 || terms[j].termClass == terms[i].termClass)) {
      return true;
    }
    if (terms[j].termClass == 'I') break;
  }
  return false;
}

} // namespace

void AppendClassEnding(char* text, int capacity, char termClass, const EngineOptions& options) {
  if (termClass == 'V') {
    // The option array may be filled to its last byte without a NUL; the zeroed extra byte
    // terminates the copy.
    char ending[sizeof options.VerbEnding + 1] = {};
    std::memcpy(ending, options.VerbEnding, sizeof options.VerbEnding);
    Append(text, capacity, ending);
    return;
  }
  static const char kAidClasses[] = "adiW";
  const char* at = std::strchr(kAidClasses, termClass);
  // strchr also finds the terminating NUL, so class 0 has to be excluded explicitly.
  if (termClass == 0 || at == nullptr) return;
  // The place of the class in "adiW" picks the character of AIDending: 'a' the first, 'W' the
  // fourth. With only two characters set, 'i' and 'W' get no ending.
  const auto slot = static_cast<std::size_t>(at - kAidClasses);
  const std::size_t aid = strnlen(options.AIDending, sizeof options.AIDending);
  if (slot >= aid) return;
  const char one[2] = {options.AIDending[slot], 0};
  Append(text, capacity, one);
}

// Returns the class to list the term under, or 0 to leave it out. A stop-word hit also changes the
// class in the term itself, which the duplicate and one-syllable tests read later.
char TermClassFilter(IndexTerm* terms, int index, const EngineOptions& options) {
  IndexTerm& term = terms[index];
  const char* x = term.text;
  const char k = term.termClass;
  if (options.UseStopwordDic != 0) {
    char withEnding[kKeywordTextCapacity] = {};
    // The lookup uses the text with its class ending, so a predicate is sought in the form in
    // which it would be listed.
    Copy(withEnding, x);
    AppendClassEnding(withEnding, kKeywordTextCapacity, k, options);
    const char marker = LookupStopword(withEnding);
    // These markers keep the term as 'S' and bypass the class rules below; '0' and '_' drop it,
    // and another marker leaves the decision to the class.
    if (marker == '*' || marker == '1') {
      term.termClass = 'S';
      return 'S';
    }
    if (marker == '0' || marker == '_') {
      term.termClass = 'X';
      return 0;
    }
  }
  const auto keep = [k](bool yes) { return yes ? k : static_cast<char>(0); };
  switch (k) {
  // Digits, commas and points alone are not enough: "1,234.5" is kept only when the option is 2.
  // With another character the term needs ten bytes, so "1234-56789" stays and "12-34" goes.
  case '#': {
    bool other = false;
    for (const char* p = x; *p != 0; ++p) {
      other = other || !((*p >= '0' && *p <= '9') || *p == ',' || *p == '.');
    }
    return keep((other && Length(x) >= 10) || options.AddAlphanumsWithHangul == 2);
  }
  case '%':
  case '@': return keep(options.AddAlphanumsWithHangul != 0);
  case '*':
  case 'A':
  case 'C':
  case 'K':
  case 'N': return k;
  case '1': return keep(options.ExtractOneSylNouns != 0 && !IsAsciiPunctuation(Byte(x)));
  case '2': return keep(options.ExpandNounGuessing != 0 || options.ExpandNounGuessingMore != 0);
  case '3': return keep(options.ExpandNounGuessingMore != 0);
  case 'I': return keep(options.AddWordItself != 0);
  case 'L': return keep(options.ExtractLongNouns != 0);
  // ExtractAllStems works as a level, each step adding classes: 3 keeps 'V', 'W', 'a' and 'd' but
  // not 'i'.
  case 'V': return keep(options.ExtractAllStems >= 1);
  case 'W':
  case 'a': return keep(options.ExtractAllStems >= 2);
  case 'd': return keep(options.ExtractAllStems >= 3);
  case 'i': return keep(options.ExtractAllStems >= 4);
  // At 1 each symbol word stays; at 2 only one whose first byte lies in 0xCA to 0xFD, the lead
  // bytes of hanja in KS C 5601.
  case '`':
    return keep(options.RemoveKSC5601Symbols == 1 ||
                (options.RemoveKSC5601Symbols == 2 && Byte(x) >= 0xCA && Byte(x) <= 0xFD));
  default: return 0;
  }
}

// Only entries of the same word count, so a text may be listed again for another word. The class
// is not compared.
bool KeywordAlreadyListed(const KeywordEntries& entries, int before, std::uint8_t source,
                          const char* text) {
  for (int i = 0; i < before && i < entries.count; ++i) {
    if (entries.entries[i].source == source && std::strcmp(entries.entries[i].text, text) == 0) {
      return true;
    }
  }
  return false;
}

// Returns the index of the last entry added, or `at` when none was appended.
int CompoundComponentEntries(std::uint8_t source, int at, KeywordEntries* out,
                             const EngineOptions& options) {
  // The text is copied first because the entry at `at` may be overwritten by its own first
  // component.
  char whole[kKeywordTextCapacity] = {};
  Copy(whole, out->entries[at].text);
  if (Byte(whole) < 0x80) return at;
  char split[kCompoundOutputSize] = {};
  // The index of the first piece of a second split, requested only when AddCnounComponents is 2.
  // Otherwise it stays 100, and pieces below that index count as the first split.
  int second = 100;
  int flag = 0;
  const int d =
      DecomposeCompoundNoun(whole, split, options.AddCnounComponents == 2 ? &second : nullptr,
                            options.CnounDelimiter, &flag);
  if (d <= 0) return at;
  const int c2 = second;
  int last = at;
  bool replaced = false;
  int offset = 0;
  const char* previous = nullptr;
  int previousOffset = 0;
  const char* piece = split;
  // `split` holds the pieces back to back, each with its NUL, so the next one starts at length +
  // 1.
  for (int i = 0; i < d && out->count <= MaxKeywordEntries; ++i, piece += Length(piece) + 1) {
    if (options.AddCnounComponents == 1 && i >= c2) break;
    // The second split covers the word again from its start. With pieces of 4 and 4 bytes, then 2
    // and 6, the offsets are 0, 4, 0 and 2.
    if (i == c2) offset = 0;
    const int length = Length(piece);
    const char cls = i < c2 ? (flag != 0 ? 'D' : 'P') : 'p';
    if (!(options.RemoveDupStems != 0 && KeywordAlreadyListed(*out, out->count, source, piece))) {
      // The first piece that is not a duplicate takes over the slot of the whole word, and the
      // later ones are appended. If each piece is a duplicate, the whole word stays.
      if (options.RemoveCnounItself != 0 && !replaced) {
        KeywordEntry& e = out->entries[at];
        e.source = source;
        e.entryClass = cls;
        e.offset = static_cast<std::uint8_t>(std::clamp(offset, 0, 255));
        e.length = static_cast<std::uint8_t>(length);
        Copy(e.text, piece);
        replaced = true;
      } else if (NewEntry(out, source, cls, offset, length, piece) != nullptr) {
        last = out->count - 1;
      } else {
        break;
      }
    }
    // A final 대학교 also yields 대학 at the same offset; 4 is its length in bytes.
    if (i + 1 == d && std::strcmp(piece, kDaehakgyo) == 0 &&
        NewEntry(out, source, 'p', offset, 4, kDaehak) != nullptr) {
      last = out->count - 1;
    }
    // Neighbouring pieces of the first split are also listed joined: three pieces of 4 bytes give
    // pairs at offsets 0 and 4, each 8 long. A split of only two pieces is left out, as its one
    // pair would span the whole split, and so is a pair that starts with a single syllable.
    if (i > 0 && i < c2 && c2 != 2 && d > 2 && options.AddCnounComponentsMore != 0 &&
        previous != nullptr && Length(previous) > 2) {
      char joined[kKeywordTextCapacity] = {};
      Copy(joined, previous);
      Append(joined, kKeywordTextCapacity, piece);
      if (NewEntry(out, source, 'Q', previousOffset, Length(joined), joined) != nullptr) {
        last = out->count - 1;
      }
    }
    // This runs for skipped duplicates too, so the offsets of later pieces stay right.
    previous = piece;
    previousOffset = offset;
    offset += length;
  }
  return last;
}

// `b` is the converted length minus the original length, 0 without numeral conversion. The pieces
// come from the converted text, while their positions refer to the original one.
int AlphanumericComponentEntries(std::uint8_t source, int at, KeywordEntries* out,
                                 const EngineOptions& options, int b) {
  char whole[kKeywordTextCapacity] = {};
  Copy(whole, out->entries[at].text);
  char split[kMixedSplitOutputSize] = {};
  int flag = 0;
  int separator = 0;
  const int d = SplitMixedWord(whole, split, options.CnounDelimiter, &flag, &separator);
  if (d <= 0) return at;
  const int t = Length(whole);
  bool replace = false;
  if (options.RemoveKSC5601Symbols == 0) {
    // Texts of three bytes or fewer do not count as punctuated, whatever they start or end with.
    const bool punctuated =
        t > 3 && (IsAsciiPunctuation(Byte(whole)) || IsAsciiPunctuation(Byte(whole + t - 1)));
    const bool stays = (options.RemoveCnounItself == 0 || d < 2 || separator == 0) && !punctuated;
    if (!stays) {
      // A short three-part word with a hyphen as its third byte keeps its entry but loses the
      // hyphen: "AB-123" becomes "AB123". The move includes the NUL.
      if (separator != 0 && d == 3 && t <= 7 && whole[2] == '-') {
        char* text = out->entries[at].text;
        std::memmove(text + 2, text + 3, std::strlen(text + 3) + 1);
      } else {
        // Otherwise the first component that is not skipped overwrites the whole word's entry.
        replace = true;
      }
    }
  }
  int last = at;
  int offset = 0;
  const char* previous = nullptr;
  int previousOffset = 0;
  const char* piece = split;
  for (int i = 0; i < d && out->count <= MaxKeywordEntries; ++i, piece += Length(piece) + 1) {
    const int length = Length(piece);
    // The first piece carries the whole length change. If six bytes became three, b is -3, a first
    // piece of 3 bytes is shown as 6, and the next piece starts at offset 6.
    const int shown = i == 0 ? length - b : length;
    const bool skip =
        (options.RemoveDupStems != 0 && KeywordAlreadyListed(*out, out->count, source, piece)) ||
        (options.RemoveKSC5601Symbols == 0 && IsAsciiPunctuation(Byte(piece)));
    if (!skip) {
      const char cls = flag != 0 ? 'D' : 'P';
      if (replace) {
        KeywordEntry& e = out->entries[at];
        e.source = source;
        e.entryClass = cls;
        e.offset = static_cast<std::uint8_t>(std::clamp(offset, 0, 255));
        e.length = static_cast<std::uint8_t>(std::clamp(shown, 0, 255));
        Copy(e.text, piece);
        replace = false;
      } else if (NewEntry(out, source, cls, offset, shown, piece) != nullptr) {
        last = out->count - 1;
      } else {
        break;
      }
    }
    // A single double-byte character is not joined with the piece after it, but a one-byte piece
    // such as a digit is.
    if (i > 0 && d > 2 && options.AddCnounComponentsMore != 0 && previous != nullptr &&
        (Byte(previous) < 0x80 || Length(previous) > 2)) {
      char joined[kKeywordTextCapacity] = {};
      Copy(joined, previous);
      Append(joined, kKeywordTextCapacity, piece);
      const int joinedOffset = previousOffset + (i == 1 ? b : 0);
      const int joinedLength = Length(joined) - (i == 1 ? b : 0);
      if (NewEntry(out, source, 'Q', joinedOffset, joinedLength, joined) != nullptr) {
        last = out->count - 1;
      }
    }
    previous = piece;
    previousOffset = offset;
    offset += i == 0 ? length - b : length;
  }
  return last;
}

// The components of entry `at` by its class, when the options ask for
// them and there is room to start.
static void AddComponents(std::uint8_t source, int at, KeywordEntries* out,
                          const EngineOptions& options, int lengthChange) {
  if (options.AddCnounComponents == 0 || out->count >= kComponentStartLimit) return;
  // The class comes from the entry, not the term, because numeral conversion may have changed it.
  // Stop words and Latin words match neither list and get no components.
  const char k = out->entries[at].entryClass;
  const int length = Length(out->entries[at].text);
  // A dictionary noun is split only at setting 3 and from six bytes, that is three syllables.
  if (k == 'C' || k == 'K' || k == '2' || k == '3' || k == 'L' ||
      (k == 'N' && length >= 6 && options.AddCnounComponents == 3)) {
    CompoundComponentEntries(source, at, out, options);
  } else if (k == '#' || k == '$' || k == '%' || k == '*' || k == '@') {
    AlphanumericComponentEntries(source, at, out, options, lengthChange);
  }
}

int BuildKeywordEntries(char* text, KeywordEntries* out, SentenceRecord* sentence,
                        EngineOptions* options) {
  // The term texts point into `sentence`, which must stay unchanged until the entries have copied
  // them.
  IndexTerm terms[MaxIndexTerms] = {};
  const int count = AnalyseForIndexTerms(text, terms, 0, 1, sentence, options);
  return KeywordEntriesFromTerms(terms, count, out, options);
}

// Words are only split here, not analysed, so they pass neither the class filter nor the stop-word
// lookup.
int BuildQueryWordEntries(char* text, KeywordEntries* out, SentenceRecord* sentence,
                          EngineOptions* options) {
  out->count = 0;
  *sentence = SentenceRecord{};
  SplitSentence(text, sentence, options);
  const int words = std::min(sentence->wordCount, MaxSentenceWords);
  for (int w = 0; w < words; ++w) {
    // The byte limit applies from the first word on, whereas the term list is first given a number
    // of terms regardless of bytes.
    if (UsedBytes(*out, *options) > kBytesBeforeStop || out->count >= MaxKeywordEntries) break;
    const char* word = sentence->words[w].text;
    if (IsAsciiPunctuation(Byte(word))) continue;
    bool oneByte = false;
    // One byte below 0x80 makes the word '*' and sends it to the mixed-word split; a purely
    // double-byte word is 'C' and is split as a compound noun.
    for (const char* p = word; *p != 0; ++p) oneByte = oneByte || Byte(p) < 0x80;
    KeywordEntry entry{};
    entry.source = 0;
    entry.entryClass = oneByte ? '*' : 'C';
    char numeralClass = 0;
    int lengthChange = 0;
    if (options->NumeralConversion != 0 && Length(word) > 2 && NumeralWordKind(word, true) != 0) {
      numeralClass = ConvertNumeralText(word, entry.text, kKeywordTextCapacity);
      if (numeralClass != 0) entry.entryClass = numeralClass;
      // Negative when the numeral got shorter: six bytes turned into "35" give -4.
      lengthChange = Length(entry.text) - Length(word);
    } else {
      int n = 0;
      for (const char* p = word; *p != 0 && n < kKeywordTextCapacity - 1; ++p) {
        if (*p != ' ') entry.text[n++] = *p;
      }
      entry.text[n] = 0;
    }
    // An empty word or a numeral that is not wanted ends the list.
    if (entry.text[0] == 0 || (numeralClass != 0 && options->AddAlphanumsWithHangul == 0)) break;
    // The room was checked at the top of the loop, and nothing has been added since.
    out->entries[out->count++] = entry;
    AddComponents(0, out->count - 1, out, *options, lengthChange);
  }
  return out->count;
}

// `terms` is not const because the filter may reclassify them, and that affects how later terms of
// the same word are judged.
int KeywordEntriesFromTerms(IndexTerm* terms, int count, KeywordEntries* out,
                            const EngineOptions* options) {
  out->count = 0;
  for (int i = 0; i < count; ++i) {
    // The test counts terms, not entries: terms 0 to 40 are considered however many bytes are in
    // use.
    if (i > kTermsBeforeByteStop && UsedBytes(*out, *options) > kBytesBeforeStop) break;
    const char c = TermClassFilter(terms, i, *options);
    if (c == 0) continue;
    const IndexTerm& term = terms[i];
    const auto source = static_cast<std::uint8_t>(term.wordIndex);
    // At setting 2 a one-syllable noun is only a fallback: it is listed when its word has no entry
    // yet or the latest one is a predicate stem.
    if (term.termClass == '1' && options->ExtractOneSylNouns == 2 && out->count > 0 &&
        out->entries[out->count - 1].source == source &&
        out->entries[out->count - 1].entryClass != 'V') {
      continue;
    }
    if (out->count >= MaxKeywordEntries) break;
    KeywordEntry entry{};
    entry.source = source;
    entry.entryClass = c;
    // The length of the term before conversion and without a class ending, so that it measures the
    // source text.
    entry.length = static_cast<std::uint8_t>(std::min(Length(term.text), 255));
    char numeralClass = 0;
    int lengthChange = 0;
    if (options->NumeralConversion != 0 && Length(term.text) > 2 &&
        NumeralWordKind(term.text, true) != 0) {
      numeralClass = ConvertNumeralText(term.text, entry.text, kKeywordTextCapacity);
      // The word itself keeps class 'I' even when its text was converted.
      if (numeralClass != 0 && term.termClass != 'I') entry.entryClass = numeralClass;
      lengthChange = Length(entry.text) - Length(term.text);
    } else {
      // Only this branch looks for duplicates; a term recognised as a numeral skips the test.
      if (out->count > 0 && i > 0 && terms[i - 1].wordIndex == term.wordIndex &&
          DuplicateStem(terms, i, *options)) {
        continue;
      }
      int n = 0;
      for (const char* p = term.text; *p != 0 && n < kKeywordTextCapacity - 1; ++p) {
        if (*p != ' ') entry.text[n++] = *p;
      }
      entry.text[n] = 0;
      if (n == 0) continue;
      // The ending follows the filtered class, so a predicate that became 'S' is listed without
      // one.
      AppendClassEnding(entry.text, kKeywordTextCapacity, c, *options);
    }
    if (numeralClass != 0 && options->AddAlphanumsWithHangul == 0) continue;
    out->entries[out->count++] = entry;
    AddComponents(source, out->count - 1, out, *options, lengthChange);
    // A noun used with 하 is also listed as a predicate, after its components. The length counts
    // the noun and the two bytes of 하 but not the verb ending, so a four-byte noun gives 6. In a
    // full list the predicate is left out.
    if (options->ExtractAllStems != 0 && term.stemKind == 21) {
      char verb[kKeywordTextCapacity] = {};
      Copy(verb, term.text);
      Append(verb, kKeywordTextCapacity, kHa);
      AppendClassEnding(verb, kKeywordTextCapacity, 'V', *options);
      NewEntry(out, source, 'V', 0, 2 + Length(term.text), verb);
    }
  }
  return out->count;
}

// Returns the number of pointers filled. `pointers` needs room for MaxKeywordPointers, and the
// pointers stay valid only as long as `buffer` does.
int ExtractKeywords(char* text, char** pointers, char* buffer, int capacity,
                    SentenceRecord* sentence, EngineOptions* options) {
  if (text == nullptr || pointers == nullptr || buffer == nullptr || sentence == nullptr ||
      options == nullptr || capacity <= 0) {
    return 0;
  }
  KeywordEntries entries;
  if (options->Query == 3) {
    BuildQueryWordEntries(text, &entries, sentence, options);
  } else {
    BuildKeywordEntries(text, &entries, sentence, options);
  }
  const bool positioned = options->MorphOutputStyleForm == kPositionedOutputStyle;
  int used = 0;
  int filled = 0;
  for (int i = 0; i < entries.count && filled < MaxKeywordPointers; ++i) {
    const KeywordEntry& e = entries.entries[i];
    const int bytes = EntryBytes(e, *options);
    // The whole entry is measured before a byte is written, so no entry is cut. The first one that
    // does not fit ends the output, even if a later one would.
    if (used + bytes > capacity) break;
    char* p = buffer + used;
    *p++ = static_cast<char>(e.source);
    *p++ = e.entryClass;
    // The pointer is taken after the source and class bytes, which a reader finds at indexes -2
    // and -1. In the positioned style it points at the two position bytes, and the text starts at
    // index 2.
    pointers[filled++] = p;
    if (positioned) {
      *p++ = static_cast<char>(Position(e.offset));
      *p++ = static_cast<char>(Position(e.length));
    }
    std::memcpy(p, e.text, Length(e.text) + 1);
    used += bytes;
  }
  return filled;
}

} // namespace qd::hwr::engine
