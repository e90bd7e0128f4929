// The context rules between neighbouring words. Each word's selection is
// reordered and trimmed by fixed lexical rules: numerals before units,
// phrases that fix their neighbour's reading (에 대한, 으로 인해), a
// predicate ending before a dependent noun or an auxiliary verb (할 수,
// 먹어 보다), sentence-final forms away from the middle of a sentence,
// uninflected words, pairs of readings of one word. Then the last word's
// preference and the tags from categories close the step.
//
// Every text is compared as EUC-KR bytes: the candidates were converted
// before this runs. With output kept in engine text nothing here matches,
// and no rule looks at a text at all then: engine text can spell, byte for
// byte, an EUC-KR word of another sound.
#include "engine/ambiguity_rules.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/ambiguity_selection.h"
#include "engine/engine_options.h"
#include "engine/morpheme_decompositions.h"
#include "engine/word_form_predicates.h"

namespace qd::hwr::engine {
namespace {

// A null text equals nothing, so rules can pass a text without testing it first. The whole string
// has to match: 이 does not match 이에, although its two bytes begin it.
bool Eq(const char* text, const char* word) {
  return text != nullptr && std::strcmp(text, word) == 0;
}

bool In(const char* text, std::initializer_list<const char*> words) {
  for (const char* word : words) {
    if (Eq(text, word)) {
      return true;
    }
  }
  return false;
}

bool StartsWith(const char* text, char c) { return text != nullptr && text[0] == c; }

// Turns a 1-based position in the selection into the candidate itself. With order {2, 0} and
// selectedCount 2, position 1 gives candidates[2]. A null word or a position past the selection
// gives null, which lets callers ask for a neighbour at the sentence edge. Writes through the
// result change the stored candidate.
WordCandidate* At(WordRecord* word, int position) {
  if (word == nullptr || position < 1 || position > word->selectedCount ||
      position > MaxWordCandidates) {
    return nullptr;
  }
  const int index = word->order[position - 1];
  // The order entry is an index into candidates and is checked against both the filled count and
  // the array size before it is used.
  if (index >= word->candidateCount || index >= MaxWordCandidates) {
    return nullptr;
  }
  return &word->candidates[index];
}

// Returns the lowest 1-based position whose candidate passes the test, or 0 when there is none or
// the word is null. The position goes stale as soon as the selection is reordered, so it has to be
// used before the next promotion.
template <typename Test>
int Find(WordRecord* word, Test test) {
  if (word == nullptr) {
    return 0;
  }
  for (int p = 1; p <= word->selectedCount && p <= MaxWordCandidates; ++p) {
    const WordCandidate* c = At(word, p);
    if (c != nullptr && test(*c)) {
      return p;
    }
  }
  return 0;
}

// A noun reading that carries a copula is passed over: the rules that ask for a noun want one that
// does not act as the predicate.
int FindNounWithoutCopula(WordRecord* word) {
  return Find(word, [](const WordCandidate& c) { return c.tag == 'N' && c.copulaCode == 0; });
}

// Position 0 is ignored, so a result of Find can be handed over unchecked and a failed search
// leaves the order alone.
void Promote(WordRecord* word, int p) {
  if (p > 0) {
    PromoteSelection(word, 1, p);
  }
}

// When p is 0 nothing moves, but KeepFirst still runs and settles the word on the reading that
// already stood first.
void PromoteAndKeep(WordRecord* word, int p) {
  Promote(word, p);
  KeepFirst(word);
}

// The candidate at p goes behind the rest of the selection, which then
// ends before it.
void MoveToEndAndShrink(WordRecord* word, int p) {
  const int last = word->selectedCount;
  if (p < 1 || p > last || last < 1) {
    return;
  }
  // With order 4, 7, 2 and p = 1 the order becomes 7, 2, 4 and the count 2. Index 4 stays in the
  // array, but At no longer reaches it. A selection of one would end up empty, so the callers
  // first make sure that at least two readings are selected.
  const std::uint8_t moved = word->order[p - 1];
  for (int k = p; k < last; ++k) {
    word->order[k - 1] = word->order[k];
  }
  word->order[last - 1] = moved;
  --word->selectedCount;
}

// Counts two bytes for each syllable and asks that each byte have its high bit set. It does not
// check the Hangul range, so other two-byte EUC-KR characters pass as well.
bool IsHangulSyllables(const char* text, std::size_t syllables) {
  if (text == nullptr || std::strlen(text) != syllables * 2) {
    return false;
  }
  for (std::size_t i = 0; i < syllables * 2; ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      return false;
    }
  }
  return true;
}

// The view of one word's turn. prev and next are the candidates that stood first when the turn
// began; they are not refreshed when a rule reorders a neighbour. last is the index of the last
// content word, while isLastWord refers to the last word of the record, so the two can disagree.
struct Context {
  SentenceRecord* sentence;
  int i;
  int last; // L
  WordRecord* word;
  WordRecord* prevWord;
  WordRecord* nextWord;
  WordCandidate* prev;
  WordCandidate* next;
  bool isLastWord;
};

WordCandidate* First(const Context& c) { return At(c.word, 1); }
WordCandidate* Second(const Context& c) { return At(c.word, 2); }

// Phrases in which the previous or the next word decides this word's reading. True means the word
// is settled and ResolveWord stops there.
bool AdjacentPhraseRules(const Context& c) {
  WordRecord* w = c.word;
  WordCandidate* first = First(c);
  if (first == nullptr) {
    return false;
  }
  // The test of i comes first because prevWord is null for the first word and its text is read
  // here.
  if (c.i > 0 && ((c.prev != nullptr && Eq(c.prev->josa, "\xBF\xA1" /* 에 */)) ||
                  Eq(c.prevWord->text, "\xB5\xA5" /* 데 */))) {
    if (Eq(w->text, "\xB4\xEB\xC7\xD1" /* 대한 */) ||
        Eq(w->text, "\xB5\xFB\xB6\xF3\xBC\xAD" /* 따라서 */)) {
      PromoteSecond(w);
      KeepFirst(w);
      return true;
    }
    if (Eq(w->text, "\xB5\xFB\xB6\xF3" /* 따라 */)) {
      PromoteSelection(w, 1, 3);
      KeepFirst(w);
      return true;
    }
    if (Eq(first->stem, "\xBA\xF1\xC7\xCF" /* 비하 */)) {
      // After 에 the stem 비하 prefers a reading of pattern 11 or 12. Without one the current first
      // reading is kept, and the word is finished either way.
      PromoteAndKeep(
          w, Find(w, [](const WordCandidate& x) { return x.pattern == 11 || x.pattern == 12; }));
      KeepFirst(w);
      return true;
    }
  }
  // A form in 기 gives way to a plain noun reading, unless the next word's first reading has the
  // stem 위하, 바라, 전 or 때문, before which the 기 form is expected. Without a noun reading the rule
  // does nothing and the later ones still run.
  if (!c.isLastWord && first->pattern == 11 && Eq(first->eomi, "\xB1\xE2" /* 기 */)) {
    const bool purpose =
        c.next != nullptr &&
        In(c.next->stem, {"\xC0\xA7\xC7\xCF" /* 위하 */, "\xB9\xD9\xB6\xF3" /* 바라 */,
                          "\xC0\xFC" /* 전 */, "\xB6\xA7\xB9\xAE" /* 때문 */});
    const int noun = FindNounWithoutCopula(w);
    if (!purpose && noun != 0) {
      PromoteAndKeep(w, noun);
      return true;
    }
  }
  // 인해 after 으로 or 로, and 통한 after 을 or 를, are first read as nouns; the particle before them shows
  // that the second reading is meant.
  if (c.i > 0 && first->tag == 'N' && c.prev != nullptr &&
      ((Eq(first->stem, "\xC0\xCE\xC7\xD8" /* 인해 */) &&
        In(c.prev->josa, {"\xC0\xB8\xB7\xCE" /* 으로 */, "\xB7\xCE" /* 로 */})) ||
       (Eq(first->stem, "\xC5\xEB\xC7\xD1" /* 통한 */) &&
        In(c.prev->josa, {"\xC0\xBB" /* 을 */, "\xB8\xA6" /* 를 */})))) {
    PromoteSecond(w);
    KeepFirst(w);
    return true;
  }
  return false;
}

// Both words take their match alone: the word's reading at p and the next
// word's at m.
void TakeBoth(const Context& c, int p, int m) {
  PromoteAndKeep(c.word, p);
  PromoteAndKeep(c.nextWord, m);
}

// Looks through the whole selection of the next word, not just its first reading, for one of the
// listed nouns. On a match both words are reduced to the matching pair, so for 할 수 the ending ㄹ
// and the noun 수 fix each other. On false nothing has been changed.
bool DependentNoun(const Context& c, int p, std::initializer_list<const char*> nouns) {
  const int m =
      Find(c.nextWord, [&](const WordCandidate& x) { return x.tag == 'N' && In(x.stem, nouns); });
  if (m == 0) {
    return false;
  }
  WordCandidate* match = At(c.nextWord, m);
  // A match of category 1 keeps its tag N; others are retagged U. This is done before TakeBoth
  // because m names the match only until the next word is reordered.
  if (match->category != 1) {
    match->tag = 'U';
  }
  TakeBoth(c, p, m);
  return true;
}

// Tries each selected reading's ending against the readings of the next word. The first
// construction that fits ends the word with true. The loop header has no increment because one
// branch removes the reading at p and must look at the same position again. ResolveWord calls it
// only for words before the last content word.
bool AuxiliaryConstructionRules(const Context& c) {
  WordRecord* w = c.word;
  WordRecord* n = c.nextWord;
  for (int p = 1; p <= w->selectedCount && p <= MaxWordCandidates;) {
    WordCandidate* at = At(w, p);
    if (at == nullptr || at->eomi[0] == '\0') {
      ++p;
      continue;
    }
    const char* e = at->eomi;
    const bool nextHasNoun = FindNounWithoutCopula(n) != 0;
    if (In(e, {"\xA4\xA9" /* ㄹ */, "\xC0\xBB" /* 을 */})) {
      if (DependentNoun(c, p,
                        {"\xBC\xF6" /* 수 */, "\xB6\xA7" /* 때 */, "\xB0\xCD" /* 것 */,
                         "\xB5\xA5" /* 데 */, "\xC1\xF6" /* 지 */, "\xC0\xFB" /* 적 */,
                         "\xC1\xD9" /* 줄 */, "\xC5\xCE" /* 턱 */, "\xC5\xCD" /* 터 */})) {
        return true;
      }
      // An ending in ㄹ or 을 needs a noun after it. If the next word has no noun reading, this
      // reading is dropped, provided another remains, and the word is finished.
      if (w->selectedCount >= 2 && !nextHasNoun) {
        MoveToEndAndShrink(w, p);
        return true;
      }
    } else if (In(e, {"\xA4\xA4" /* ㄴ */, "\xC0\xBA" /* 은 */})) {
      if (DependentNoun(
              c, p,
              {"\xC1\xF6" /* 지 */, "\xB5\xA5" /* 데 */, "\xC3\xA4" /* 채 */, "\xC3\xBC" /* 체 */,
               "\xB5\xED" /* 듯 */, "\xB0\xCD" /* 것 */, "\xC0\xCC\xB7\xA1" /* 이래 */,
               "\xC8\xC4" /* 후 */, "\xC3\xB4" /* 척 */, "\xC0\xFB" /* 적 */, "\xC6\xED" /* 편 */,
               "\xC1\xD9" /* 줄 */, "\xC1\xA1" /* 점 */, "\xC1\xDF" /* 중 */})) {
        return true;
      }
      if (w->selectedCount >= 2) {
        if (!nextHasNoun) {
          MoveToEndAndShrink(w, p);
          return true;
        }
        // For a category with the letter J the previous word decides: after a bare noun, or after
        // 이 or 가, this reading is taken alone. Otherwise it only moves ahead of a first reading of
        // pattern 1, and the loop goes on with the next position.
        if (CategoryHasLetter(at->category, 'J')) {
          if (c.prev != nullptr && ((c.prev->tag == 'N' && c.prev->josa[0] == '\0') ||
                                    In(c.prev->josa, {"\xC0\xCC" /* 이 */, "\xB0\xA1" /* 가 */}))) {
            PromoteAndKeep(w, p);
            return true;
          }
          const WordCandidate* first = First(c);
          if (first != nullptr && first->pattern == 1) {
            Promote(w, p);
          }
        } else if (p > 1 && at->copulaCode == 1 && at->category == 0) {
          Promote(w, p);
        }
      }
    } else if (Eq(e, "\xB4\xC2" /* 는 */)) {
      if (DependentNoun(c, p,
                        {"\xB5\xED" /* 듯 */, "\xB5\xA5" /* 데 */, "\xB0\xCD" /* 것 */,
                         "\xC3\xB4" /* 척 */, "\xC6\xED" /* 편 */, "\xC1\xDF" /* 중 */})) {
        return true;
      }
      // A length above 3 bytes means at least two syllables: a stem such as 나가 (4 bytes) can be
      // dropped here, while 가 (2 bytes) stays even when no noun follows.
      if (w->selectedCount >= 2 && std::strlen(at->stem) > 3 && !nextHasNoun) {
        MoveToEndAndShrink(w, p);
        return true;
      }
    } else if (In(e, {"\xBE\xEE" /* 어 */, "\xBE\xC6" /* 아 */, "\xBE\xEE\xB5\xB5" /* 어도 */,
                      "\xBE\xC6\xB5\xB5" /* 아도 */, "\xBE\xEE\xB8\xB8" /* 어만 */,
                      "\xBE\xC6\xB8\xB8" /* 아만 */, "\xBE\xEE\xB4\xC2" /* 어는 */,
                      "\xBE\xC6\xB4\xC2" /* 아는 */})) {
      // The stems that act as auxiliary verbs after a linking ending in 어 or 아, as in 먹어 보다. The
      // match may stand anywhere in the next word's selection.
      const int m = Find(n, [](const WordCandidate& x) {
        return x.tag == 'V' && In(x.stem, {"\xBA\xB8" /* 보 */,
                                           "\xC0\xD6" /* 있 */,
                                           "\xB0\xA1" /* 가 */,
                                           "\xB0\xA1\xC1\xF6" /* 가지 */,
                                           "\xB3\xAA\xB0\xA1" /* 나가 */,
                                           "\xB3\xAA\xBF\xC0" /* 나오 */,
                                           "\xB3\xBB" /* 내 */,
                                           "\xB3\xBB\xB7\xC1\xB0\xA1" /* 내려가 */,
                                           "\xB3\xF5" /* 놓 */,
                                           "\xB4\xDE" /* 달 */,
                                           "\xB4\xEB" /* 대 */,
                                           "\xB5\xCE" /* 두 */,
                                           "\xB5\xE5\xB8\xAE" /* 드리 */,
                                           "\xB5\xE9" /* 들 */,
                                           "\xB5\xE9\xBE\xEE\xB0\xA1" /* 들어가 */,
                                           "\xB8\xD4" /* 먹 */,
                                           "\xB9\xD9\xC4\xA1" /* 바치 */,
                                           "\xB9\xF6\xB8\xA9\xC7\xCF" /* 버릇하 */,
                                           "\xB9\xF6\xB8\xAE" /* 버리 */,
                                           "\xBA\xB8\xC0\xCC" /* 보이 */,
                                           "\xBA\xCE\xC4\xA1" /* 부치 */,
                                           "\xBA\xD9\xC0\xCC" /* 붙이 */,
                                           "\xBA\xFC\xC1\xF6" /* 빠지 */,
                                           "\xBD\xD7" /* 쌓 */,
                                           "\xBF\xC0" /* 오 */,
                                           "\xC0\xDA\xBA\xFC\xC1\xF6" /* 자빠지 */,
                                           "\xC1\xA5\xC8\xF7" /* 젖히 */,
                                           "\xC1\xA6\xB3\xA2" /* 제끼 */,
                                           "\xC1\xA6\xC4\xA1" /* 제치 */,
                                           "\xC1\xD6" /* 주 */,
                                           "\xC4\xA1\xBF\xEC" /* 치우 */,
                                           "\xC5\xCD\xC1\xF6" /* 터지 */});
      });
      if (m != 0) {
        // The category and the tag are written through the candidates before either selection is
        // reordered, since p and m would name other readings afterwards.
        at->category = static_cast<std::uint8_t>(AuxiliaryCategory(at->category));
        At(n, m)->tag = 'W';
        PromoteAndKeep(w, p);
        // 보다 in the middle is not forced to its verb reading. With i = 0 and last = 2 its order
        // stays as it is, and KeepFirst settles on whatever stands first; with last = 1 the verb
        // reading is promoted.
        if (!(c.i + 1 < c.last && Eq(n->text, "\xBA\xB8\xB4\xD9" /* 보다 */))) {
          Promote(n, m);
        }
        KeepFirst(n);
        return true;
      }
    } else if (Eq(e, "\xB0\xED" /* 고 */)) {
      const int m = Find(n, [](const WordCandidate& x) {
        return x.tag == 'V' &&
               In(x.stem, {"\xB0\xE8\xBD\xC3" /* 계시 */, "\xB5\xE9" /* 들 */, "\xBD\xCD" /* 싶 */,
                           "\xBD\xCD\xBE\xEE\xC7\xCF" /* 싶어하 */, "\xC0\xD6" /* 있 */,
                           "\xBA\xB8" /* 보 */, "\xC1\xF6" /* 지 */});
      });
      if (m != 0) {
        at->category = static_cast<std::uint8_t>(AuxiliaryCategory(at->category));
        At(n, m)->tag = 'W';
        TakeBoth(c, p, m);
        return true;
      }
    } else if (Eq(e, "\xB0\xD4" /* 게 */)) {
      // 게 before 되 or 하 fixes both readings but leaves tags and categories alone, unlike the
      // branches for 어 and 고.
      const int m = Find(n, [](const WordCandidate& x) {
        return x.tag == 'V' && In(x.stem, {"\xB5\xC7" /* 되 */, "\xC7\xCF" /* 하 */});
      });
      if (m != 0) {
        TakeBoth(c, p, m);
        return true;
      }
    } else if (In(e, {"\xB7\xAF" /* 러 */, "\xC0\xB8\xB7\xAF" /* 으러 */, "\xB7\xC1" /* 려 */,
                      "\xC0\xB8\xB7\xC1" /* 으려 */})) {
      // The two ending pairs want different verbs: 러 and 으러 go with 가 or 오, 려 and 으려 with 하 or 들.
      // In the first case the verb gets an auxiliary category, in the second the tag W.
      const bool purpose = In(e, {"\xB7\xAF" /* 러 */, "\xC0\xB8\xB7\xAF" /* 으러 */});
      const int m = Find(n, [&](const WordCandidate& x) {
        return x.tag == 'V' && (purpose ? In(x.stem, {"\xB0\xA1" /* 가 */, "\xBF\xC0" /* 오 */})
                                        : In(x.stem, {"\xC7\xCF" /* 하 */, "\xB5\xE9" /* 들 */}));
      });
      if (m != 0) {
        WordCandidate* match = At(n, m);
        if (purpose) {
          match->category = static_cast<std::uint8_t>(AuxiliaryCategory(match->category));
        } else {
          match->tag = 'W';
        }
        PromoteAndKeep(n, m);
        at->category = static_cast<std::uint8_t>(AuxiliaryCategory(at->category));
        PromoteAndKeep(w, p);
        return true;
      }
      // Without a fitting verb the reading is dropped. Each pass shortens the selection, so the
      // loop ends: from three readings it can go down to one, where this test fails and p
      // advances.
      if (w->selectedCount >= 2) {
        // The same position holds the next candidate now.
        MoveToEndAndShrink(w, p);
        continue;
      }
    }
    ++p;
  }
  return false;
}

// Makes readings that normally close a sentence less attractive. Kind 0 is neutral; kinds 1 and 2
// both raise the cost, but only kind 1 also shortens the selection. It returns nothing, and the
// word may be left with a single reading.
void DemoteSentenceFinal(const Context& c) {
  WordRecord* w = c.word;
  if (w->selectedCount < 2) {
    return;
  }
  const int lastIndex = c.sentence->wordCount - 1;
  // 아 or 야 on the first word before "!" or "," reads as calling someone, so it is not counted as
  // misplaced there.
  const bool exclaimedNext =
      c.i == 0 && c.nextWord != nullptr &&
      (StartsWith(c.nextWord->text, '!') || StartsWith(c.nextWord->text, ','));
  const bool finalKindTwo =
      c.i == lastIndex ||
      (c.sentence->words[lastIndex].candidates[0].tag == 'q' && c.i != lastIndex - 1);
  int kindOne = 0;
  int remembered = 0;
  for (int p = 1; p <= w->selectedCount; ++p) {
    WordCandidate* at = At(w, p);
    if (at == nullptr) {
      continue;
    }
    int kind = 0;
    if ((In(at->josa, {"\xBE\xC6" /* 아 */, "\xBE\xDF" /* 야 */}) && !exclaimedNext) ||
        Eq(at->josa, "\xBF\xE4" /* 요 */)) {
      kind = 1;
    } else if (In(at->eomi,
                  {"\xB4\xEB" /* 대 */, "\xB7\xA1" /* 래 */, "\xBC\xD2" /* 소 */,
                   "\xBC\xBC" /* 세 */, "\xBF\xE4" /* 요 */, "\xB8\xB6" /* 마 */,
                   "\xB7\xC3" /* 련 */, "\xB8\xC5" /* 매 */, "\xBE\xEE\xB6\xF3" /* 어라 */})) {
      kind = finalKindTwo ? 2 : 1;
    }
    if (kind == 0) {
      // Keeps the position of the first neutral reading, which is to lead the selection
      // afterwards. It stays 0 when each reading is sentence-final, and Promote then does nothing.
      if (remembered == 0) {
        remembered = p;
      }
      continue;
    }
    at->cost += 30;
    kindOne += kind == 1 ? 1 : 0;
  }
  // If only kind 2 occurred, the raised costs are the whole effect: order and count stay as they
  // were.
  if (kindOne == 0) {
    return;
  }
  Promote(w, remembered);
  // One place is taken off for each reading of kind 1, but never the last one: three readings with
  // one of kind 1 leave 2, and three of kind 1 would leave 0, so 1 is stored.
  const int left = w->selectedCount - kindOne;
  w->selectedCount = static_cast<std::uint8_t>(left < 1 ? 1 : left);
  if (w->selectedCount >= 2) {
    const WordCandidate* second = At(w, 2);
    const WordCandidate* third = At(w, 3);
    if (second != nullptr && third != nullptr && third->cost < second->cost) {
      std::swap(w->order[1], w->order[2]);
    }
  }
}

// Called when the first reading has pattern 21. It first brings the tag in line with the category,
// then handles fixed words by their text, and last branches on the tag. False lets the remaining
// rules run, possibly on a selection changed here.
bool UninflectedWordRule(const Context& c) {
  WordRecord* w = c.word;
  WordCandidate* first = First(c);
  if (first == nullptr) {
    return false;
  }
  // The tag has to be set before the switch below, which branches on it. A category that fits none
  // of the three leaves the tag as it was.
  if (IsBCategory(first->category)) {
    first->tag = 'B';
  } else if (IsDCategory(first->category)) {
    first->tag = 'D';
  } else if (first->category == 96) {
    first->tag = 'L';
  }
  // For these words the second reading is preferred whatever the context is.
  if (In(w->text,
         {"\xC0\xCF\xC0\xCC" /* 일이 */, "\xC0\xFB\xC0\xCC" /* 적이 */,
          "\xB5\xB5\xBD\xC3" /* 도시 */, "\xC0\xDA\xBF\xAC" /* 자연 */, "\xBF\xF8" /* 원 */,
          "\xB5\xED\xC0\xCC" /* 듯이 */, "\xC4\xE1" /* 콩 */, "\xB0\xED\xB8\xAE" /* 고리 */,
          "\xB8\xC5\xB8\xC5" /* 매매 */, "\xB9\xAB\xC0\xE5" /* 무장 */,
          "\xBF\xAC\xB9\xE6" /* 연방 */, "\xBF\xC0\xB7\xA3\xB8\xB8\xBF\xA1" /* 오랜만에 */,
          "\xB8\xF0\xB7\xCE" /* 모로 */, "\xC0\xCC\xBF\xA1\xBC\xAD" /* 이에서 */,
          "\xC0\xCC\xBF\xA1" /* 이에 */, "\xBE\xC6\xC0\xCC" /* 아이 */,
          "\xC0\xCC\xC8\xC4" /* 이후 */, "\xC8\xC4" /* 후 */, "\xC7\xE2\xC8\xC4" /* 향후 */})) {
    PromoteSecond(w);
    KeepFirst(w);
    return true;
  }
  switch (first->tag) {
  case 'B': {
    if (Eq(w->text, "\xB0\xD4" /* 게 */)) {
      PromoteSelection(w, 1, 3);
      KeepFirst(w);
      return true;
    }
    if (Eq(w->text, "\xC0\xCC\xBE\xEE" /* 이어 */)) {
      PromoteSecond(w);
      KeepFirst(w);
      return true;
    }
    if (c.isLastWord) {
      return false;
    }
    const bool nextIsPredicate = c.next != nullptr && c.next->tag == 'V';
    // The next word is steered towards a reading that can follow a B word: one tagged B, or one
    // whose category has the letter B (outside pattern 21) or J. If none is found, its order
    // stays.
    Promote(c.nextWord, Find(c.nextWord, [](const WordCandidate& x) {
              return x.tag == 'B' || (CategoryHasLetter(x.category, 'B') && x.pattern != 21) ||
                     CategoryHasLetter(x.category, 'J');
            }));
    if (nextIsPredicate) {
      KeepFirst(w);
      return true;
    }
    return false;
  }
  case 'D': {
    // A D word looks for a noun after it, leaving out category 6. The last word has no neighbour,
    // so 0 stands for no noun there.
    const int noun = c.isLastWord ? 0 : Find(c.nextWord, [](const WordCandidate& x) {
      return x.tag == 'N' && x.category != 6;
    });
    if (noun != 0) {
      Promote(c.nextWord, noun);
      // Both words are settled only when the promoted noun has pattern 1. Otherwise the noun leads
      // its selection, but the other readings remain and this word goes on to the later rules.
      if (At(c.nextWord, 1)->pattern == 1) {
        KeepFirst(w);
        KeepFirst(c.nextWord);
        return true;
      }
      return false;
    }
    // With no noun to follow, the D reading is doubtful and yields to the second reading, unless
    // that one has pattern 1.
    const WordCandidate* second = Second(c);
    if (second != nullptr && second->pattern != 1) {
      PromoteSecond(w);
    }
    return false;
  }
  case 'L': {
    // An L reading stands when the word is the whole sentence or when "!" or "," follows.
    // Elsewhere the second reading replaces it; the word is reduced to one reading in each case.
    const bool oneWord = c.sentence->wordCount == 1;
    const bool punctuationNext =
        c.nextWord != nullptr && c.nextWord->candidates[0].tag == 'q' &&
        (StartsWith(c.nextWord->text, '!') || StartsWith(c.nextWord->text, ','));
    if (!oneWord && !punctuationNext) {
      PromoteSecond(w);
    }
    KeepFirst(w);
    return true;
  }
  default: return false;
  }
}

// Chooses between readings of the same word without looking at its neighbours. True ends the word.
// The checks on patterns 11 and on two copula readings may promote and still return false, so the
// rules after this call see the new order.
bool PairRules(const Context& c) {
  WordRecord* w = c.word;
  WordCandidate* first = First(c);
  WordCandidate* second = Second(c);
  if (first == nullptr) {
    return false;
  }
  if (first->pattern == 1 && first->suffixCode == 0 && second != nullptr && second->pattern == 2 &&
      Eq(second->josa, "\xC0\xC7" /* 의 */)) {
    PromoteSecond(w);
    return true;
  }
  if (first->pattern == 2 && Eq(first->josa, "\xC7\xCF\xB0\xED" /* 하고 */)) {
    const int p = Find(w, [](const WordCandidate& x) { return x.category != 0 && x.pattern == 3; });
    if (p != 0) {
      PromoteAndKeep(w, p);
      return true;
    }
  }
  if (first->pattern == 14) {
    const int p =
        Find(w, [](const WordCandidate& x) { return x.pattern == 11 || x.pattern == 12; });
    if (p != 0) {
      Promote(w, p);
      return true;
    }
  }
  if (first->pattern == 3 && Eq(first->eomi, "\xB1\xE2\xB7\xCE" /* 기로 */)) {
    // 으로 is searched through the whole selection before 로 is tried, so a reading with 으로 wins even
    // when one with 로 stands ahead of it.
    int p =
        Find(w, [](const WordCandidate& x) { return Eq(x.josa, "\xC0\xB8\xB7\xCE" /* 으로 */); });
    if (p == 0) {
      p = Find(w, [](const WordCandidate& x) { return Eq(x.josa, "\xB7\xCE" /* 로 */); });
    }
    if (p != 0) {
      Promote(w, p);
      return true;
    }
  }
  if (first->pattern == 31) {
    const int p = Find(w, [](const WordCandidate& x) { return x.pattern == 2; });
    if (p != 0) {
      Promote(w, p);
      return true;
    }
  }
  if (first->pattern == 11) {
    if (second != nullptr && second->pattern == 1 &&
        In(first->eomi, {"\xA4\xB1" /* ㅁ */, "\xC0\xBD" /* 음 */})) {
      PromoteSecond(w);
      KeepFirst(w);
      return true;
    }
    if (first->prefinal == 8 && Eq(w->text, "\xB5\xB5\xBD\xC3\xB4\xC2" /* 도시는 */)) {
      PromoteSecond(w);
    } else if (Eq(w->text, "\xB0\xA1\xC1\xF8" /* 가진 */)) {
      PromoteSecond(w);
    }
  }
  // The promotions just above may have changed the order, so both pointers are fetched again.
  first = First(c);
  second = Second(c);
  // With a copula in both readings, an ending of form 15 on a stem of exactly 4 bytes, two
  // syllables, yields to the second reading.
  if (first != nullptr && second != nullptr && first->copulaCode == 1 && second->copulaCode == 1 &&
      first->eomiForm == 15 && std::strlen(first->stem) == 4) {
    PromoteSecond(w);
  }
  return false;
}

// One word's rules; returns when a rule ends the word.
void ResolveWord(Context& c) {
  WordRecord* w = c.word;
  // Comes before the rules: further down they read eomiDecomposition of this word and of the
  // previous one, whose own turn is already over.
  AttachDecompositions(w);
  if (c.i > 0 && c.prev != nullptr) {
    const int unit = Find(w, [](const WordCandidate& x) {
      return x.tag == 'N' && CategoryHasLetter(x.category, 'U');
    });
    // The previous word counts as a numeral if it is a D word from this list, or a reading of
    // pattern 1 with subtag @ or the category letter M. Its turn is over, so its first reading is
    // the one chosen there. After 두, for example, a noun whose category has the letter U is taken
    // as the unit.
    const bool numeral =
        (c.prev->tag == 'D' && In(c.prev->stem, {"\xC7\xD1" /* 한 */,
                                                 "\xB5\xCE" /* 두 */,
                                                 "\xBC\xBC" /* 세 */,
                                                 "\xB3\xD7" /* 네 */,
                                                 "\xB4\xD9\xBC\xB8" /* 다섯 */,
                                                 "\xBF\xA9\xBC\xB8" /* 여섯 */,
                                                 "\xC0\xCF\xB0\xF6" /* 일곱 */,
                                                 "\xBF\xA9\xB4\xFC" /* 여덟 */,
                                                 "\xBE\xC6\xC8\xA9" /* 아홉 */,
                                                 "\xBC\xAD\xB3\xCA" /* 서너 */,
                                                 "\xB3\xCA\xB5\xA1" /* 너덧 */,
                                                 "\xB4\xEB\xBF\xA9\xBC\xB8" /* 대여섯 */,
                                                 "\xBF\xB9\xB4\xD2\xB0\xF6" /* 예닐곱 */,
                                                 "\xBF\xAD" /* 열 */,
                                                 "\xBD\xBA\xB9\xAB" /* 스무 */,
                                                 "\xBC\xAD\xB8\xA5" /* 서른 */,
                                                 "\xB8\xB6\xC8\xE7" /* 마흔 */,
                                                 "\xBD\xAE" /* 쉰 */,
                                                 "\xBF\xB9\xBC\xF8" /* 예순 */,
                                                 "\xC0\xCF\xC8\xE7" /* 일흔 */,
                                                 "\xBF\xA9\xB5\xE7" /* 여든 */,
                                                 "\xBE\xC6\xC8\xE7" /* 아흔 */})) ||
        (c.prev->pattern == 1 &&
         (c.prev->subtag == '@' || CategoryHasLetter(c.prev->category, 'M')));
    if (unit != 0 && numeral) {
      At(w, unit)->tag = 'U';
      PromoteAndKeep(w, unit);
      return;
    }
  }
  if (AdjacentPhraseRules(c)) {
    return;
  }
  if (c.i < c.last && AuxiliaryConstructionRules(c)) {
    return;
  }
  if (c.i > 0 && c.prev != nullptr && (c.prev->tag == 'Q' || c.prev->tag == 'q') &&
      !StartsWith(c.prev->stem, ',')) {
    // This walks the candidates themselves, not the selection, so it can bring back a reading that
    // was left out. The order is therefore written directly, with a count of 1.
    for (int k = 1; k < w->candidateCount && k < MaxWordCandidates; ++k) {
      if (w->candidates[k].tag == 'j') {
        w->order[0] = static_cast<std::uint8_t>(k);
        w->selectedCount = 1;
        return;
      }
    }
  }
  // The rules above can also change a neighbour or retag a reading, so they run for words with a
  // single reading too. Those below mostly choose between readings and need two.
  if (w->selectedCount < 2) {
    return;
  }
  DemoteSentenceFinal(c);
  WordCandidate* first = First(c);
  if (first != nullptr && first->pattern == 21 && UninflectedWordRule(c)) {
    return;
  }
  first = First(c);
  // Before the last content word, a first reading whose ending holds this tag pair gives way to
  // the first reading without it. If all have it, the order stays and the next rules decide.
  if (c.i < c.last && first != nullptr && HasTagPairAStar(first->eomiDecomposition)) {
    const int p =
        Find(w, [](const WordCandidate& x) { return !HasTagPairAStar(x.eomiDecomposition); });
    if (p != 0) {
      Promote(w, p);
      return;
    }
  }
  if (PairRules(c)) {
    return;
  }
  // The previous word is a three-syllable stem in 적, or has suffix code 2. The length test runs
  // first, so stem + 4 is the third syllable of a 6-byte text. A noun is preferred after it, and
  // the word ends here even if it has no noun reading.
  if (c.i > 0 && c.prev != nullptr &&
      (((c.prev->pattern == 1 || c.prev->pattern == 21) && c.prev->suffixCode == 0 &&
        IsHangulSyllables(c.prev->stem, 3) &&
        std::strcmp(c.prev->stem + 4, "\xC0\xFB" /* 적 */) == 0) ||
       (c.prev->pattern == 1 && c.prev->suffixCode == 2))) {
    Promote(w, FindNounWithoutCopula(w));
    return;
  }
  first = First(c);
  WordCandidate* second = Second(c);
  if (c.i < c.last && first != nullptr) {
    // The ending 지 expects a negative auxiliary or 말 next. Without one the second reading is
    // preferred; the rule after this is the reverse case, where such a word follows and a second
    // reading in 지도 wins.
    if (Eq(first->eomi, "\xC1\xF6" /* 지 */) && c.next != nullptr &&
        !IsNegativeAuxiliary(c.next->stem) && !Eq(c.next->stem, "\xB8\xBB" /* 말 */)) {
      PromoteSecond(w);
      return;
    }
    if (second != nullptr && Eq(second->eomi, "\xC1\xF6\xB5\xB5" /* 지도 */) && c.next != nullptr &&
        (IsNegativeAuxiliary(c.next->stem) || Eq(c.next->stem, "\xB8\xBB" /* 말 */))) {
      PromoteSecond(w);
      KeepFirst(w);
      return;
    }
    // i is below last here, so a next word exists and can be dereferenced. The return applies
    // whether or not a reading with the particle 을 was found.
    if (IsParticleEul(first->eomi) && IsDerivedPredicateWord(*c.nextWord, nullptr)) {
      const int p = Find(w, [](const WordCandidate& x) { return x.pattern == 2; });
      if (p != 0 && Eq(At(w, p)->josa, "\xC0\xBB" /* 을 */)) {
        Promote(w, p);
      }
      return;
    }
  }
  if (c.i > 0 && c.prev != nullptr) {
    if (HasTagPairCStar(c.prev->eomiDecomposition) && HasNounAndPredicateReading(*w)) {
      Promote(w, FindNounWithoutCopula(w));
      return;
    }
    // An object marked with 을 calls for a predicate, so a derived predicate reading is moved
    // forward. There is no return: the closing rules still see the word.
    if (c.prev->tag == 'N' && Eq(c.prev->josa, "\xC0\xBB" /* 을 */)) {
      Promote(w, Find(w, [](const WordCandidate& x) { return IsDerivedPredicateCandidate(x); }));
    }
  }
  first = First(c);
  second = Second(c);
  // A bare noun before something that is neither a noun nor tagged q yields to a second reading of
  // pattern 2, the pattern whose particle other rules here test.
  if (!c.isLastWord && first != nullptr && first->pattern == 1 && c.next != nullptr &&
      c.next->tag != 'q' && c.next->tag != 'N' && second != nullptr && second->pattern == 2) {
    PromoteSecond(w);
    KeepFirst(w);
  }
  first = First(c);
  second = Second(c);
  // These two pattern pairs are close enough to decide on the spot in favour of the first reading.
  // 누가 is handled only when neither pair applies.
  if (first != nullptr && second != nullptr &&
      ((first->pattern == 3 && second->pattern == 2) ||
       (first->pattern == 2 && second->pattern == 4))) {
    KeepFirst(w);
  } else if (Eq(w->text, "\xB4\xA9\xB0\xA1" /* 누가 */)) {
    PromoteSelection(w, 1, 3);
  }
}

} // namespace

// Resolves the words from left to right, so each word sees its predecessor already settled and its
// successor mostly still open. A rule may have reordered or reduced the successor before its own
// turn comes.
void ResolveMorphAmbiguity(SentenceRecord* sentence) {
  if (sentence == nullptr) {
    return;
  }
  const int count = sentence->wordCount < MaxSentenceWords ? sentence->wordCount : MaxSentenceWords;
  if (count <= 0) {
    return;
  }
  const EngineOptions* options = ActiveEngineOptions();
  // Without an active option record the texts are taken to be EUC-KR and the rules run.
  const bool eucKrText = options == nullptr || options->HangulCodeOutput == 1;
  const int last = LastContentWordIndex(*sentence);
  if (eucKrText) {
    for (int i = 0; i < count; ++i) {
      // Built anew for each word, so that prev is the reading the previous turn chose and next
      // reflects anything that turn did to this word's neighbourhood.
      Context c{};
      c.sentence = sentence;
      c.i = i;
      c.last = last;
      c.word = &sentence->words[i];
      c.prevWord = i > 0 ? &sentence->words[i - 1] : nullptr;
      c.nextWord = i + 1 < count ? &sentence->words[i + 1] : nullptr;
      c.prev = At(c.prevWord, 1);
      c.next = At(c.nextWord, 1);
      c.isLastWord = i == count - 1;
      ResolveWord(c);
    }
    // The last content word gets its own rule after the loop, when the words before it are
    // settled. It is skipped when that word is the first one, since nothing precedes it.
    if (last > 0) {
      LastWordRule(&sentence->words[last]);
    }
  }
  // Runs for either output code, and after the rules: they compare and write tags and rewrite some
  // categories, so doing this earlier would change what they match.
  for (int i = 0; i < count; ++i) {
    SetTagsFromCategory(&sentence->words[i]);
  }
}

} // namespace qd::hwr::engine
