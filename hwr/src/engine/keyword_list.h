// The keyword list of a short EUC-KR text: the index terms filtered by
// class and options, checked against the stop-word list, with the
// components of compound nouns and mixed-script words and the verbs derived
// from noun + 하 forms. The analyzer front calls it for one token at a time.
//
// Entries are laid out one after the other in the caller's buffer: the
// source byte (the word index), the class byte, in output style 6 two
// position bytes ('0' + offset in the word's term, '0' + length), then the
// NUL-terminated text. Every entry is checked against the room left before
// it is written, so a full buffer ends the list cleanly.
#ifndef QD_HWR_ENGINE_KEYWORD_LIST_H
#define QD_HWR_ENGINE_KEYWORD_LIST_H

#include <cstdint>

#include "engine/engine_options.h"
#include "engine/index_terms.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

constexpr int kKeywordBufferBytes = 3000;
constexpr int MaxKeywordPointers = 99;
constexpr int MaxKeywordEntries = 98;
// The output style that carries the position bytes.
constexpr std::uint8_t kPositionedOutputStyle = 6;
// Room for one entry's text, its ending and its NUL.
constexpr int kKeywordTextCapacity = 128;

struct KeywordEntry {
  std::uint8_t source; // the word index of the term
  char entryClass;     // an IndexTermClass, or 'P' 'D' 'p' 'Q' 'V' '#' '+' '$'
  std::uint8_t offset; // byte offset within the word's term text
  std::uint8_t length; // byte length the entry stands for
  char text[kKeywordTextCapacity];
};

// The entries of one call, before they are laid out in the buffer.
struct KeywordEntries {
  KeywordEntry entries[MaxKeywordEntries];
  int count = 0;
};

// Fills `pointers` (MaxKeywordPointers) with the address of the byte after
// each entry's class byte in `buffer` (`capacity` bytes), for the entries
// of `text` (analysed in place; see AnalyseForIndexTerms). Returns the
// number of pointers.
int ExtractKeywords(char* text, char** pointers, char* buffer, int capacity,
                    SentenceRecord* sentence, EngineOptions* options);

// The entries of `text` as BuildKeywordEntries writes them.
int BuildKeywordEntries(char* text, KeywordEntries* out, SentenceRecord* sentence,
                        EngineOptions* options);

// With Query 3: the words of the text as they stand, without analysis:
// class '*' for a word with a one-byte character, 'C' otherwise, each with
// its components; words that begin with ASCII punctuation are left out.
int BuildQueryWordEntries(char* text, KeywordEntries* out, SentenceRecord* sentence,
                          EngineOptions* options);

// The entries of collected terms (the filter may change their classes).
int KeywordEntriesFromTerms(IndexTerm* terms, int count, KeywordEntries* out,
                            const EngineOptions* options);

// The class to write for term `index`, 0 to drop it; a stop word's term
// takes class 'S' (kept) or 'X' (dropped).
char TermClassFilter(IndexTerm* terms, int index, const EngineOptions& options);

// Appends VerbEnding to a 'V' text and AIDending's characters to 'a', 'd',
// 'i' and 'W' texts, within `capacity` bytes (NUL included).
void AppendClassEnding(char* text, int capacity, char termClass, const EngineOptions& options);

// The component entries of entry `at`; return the index of the last entry.
int CompoundComponentEntries(std::uint8_t source, int at, KeywordEntries* out,
                             const EngineOptions& options);
int AlphanumericComponentEntries(std::uint8_t source, int at, KeywordEntries* out,
                                 const EngineOptions& options, int lengthChange);

// True when an entry of `source` before `before` has this text.
bool KeywordAlreadyListed(const KeywordEntries& entries, int before, std::uint8_t source,
                          const char* text);

} // namespace qd::hwr::engine

#endif
