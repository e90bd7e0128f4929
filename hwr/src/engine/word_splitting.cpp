// NextWordToken reads one token at a time: a run of KS X 1001 symbols, a
// run of ASCII punctuation, or a word built character by character, where
// after each character a few joining rules (3,000, 3.14, e-mail, a short
// prefix such as "-a") are tried before the general word-end test.
#include "engine/word_splitting.h"

#include <cstring>

#include "engine/candidate_appends.h"
#include "engine/code_conversion.h"
#include "engine/combination_code.h"

namespace qd::hwr::engine {

namespace {

// Limits are in bytes. A symbol run grows by two bytes at a time, so 36 stops it after 18 whole
// symbols.
constexpr int kSymbolRunLimit = 36;
constexpr int kPunctuationRunLimit = 50;
constexpr int kWordLimit = 50;
constexpr std::size_t kSettledStemBytes = 39;

bool IsAsciiPunctuation(unsigned char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

// strchr also finds the zero that ends its list, so without the first test the end of the text
// would count as punctuation.
bool IsHardPunctuation(unsigned char c) {
  return c != 0 && std::strchr("!\"'(),.:;<>?[]`{}", c) != nullptr;
}

bool IsBreak(unsigned char c) { return (c >= 0x01 && c <= 0x1F) || IsHardPunctuation(c); }

bool IsBlank(unsigned char c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsAlphanumeric(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsKsSymbolPair(unsigned char lead, unsigned char trail, const EngineOptions* options) {
  if (lead == 0xA4 && trail == 0xFD) {
    return true;
  }
  return options->HangulCodeInput == 1 && IsKsSymbolLead(lead) && IsKsTrail(trail);
}

// The token being written, never past its capacity.
class Token {
 public:
  explicit Token(char* output) : out_(reinterpret_cast<unsigned char*>(output)) {}
  // A byte that no longer fits is dropped without a status. length_ stops at kWordTextBytes, so
  // End needs one byte more in the buffer.
  void Put(unsigned char c) {
    if (length_ < kWordTextBytes) {
      out_[length_++] = c;
    }
  }
  void Unput() {
    if (length_ > 0) {
      --length_;
    }
  }
  int length() const { return length_; }
  unsigned char At(int i) const { return out_[i]; }
  void End() { out_[length_] = 0; }

 private:
  unsigned char* out_;
  int length_ = 0;
};

// The word-end test before character c at p (x the byte after it), given
// the previous character (-1 when it was a double-byte character).
bool WordEndsBefore(int previous, const unsigned char* p, int n, const EngineOptions* options) {
  const unsigned char c = p[0];
  const unsigned char x = c != 0 ? p[1] : 0;
  // A dot is itself a break, so this test must come before the next one, or "abc.de" would be cut
  // after its dot.
  if ((previous == '.' || previous == '@') && IsAlphanumeric(c)) {
    return false;
  }
  // The possessive passes in two steps: in "Tom's" the quote is let through below because an s
  // follows it, and the s here because the quote precedes it.
  if (previous >= 0 && IsBreak(static_cast<unsigned char>(previous))) {
    return !(previous == '\'' && (c == 'S' || c == 's'));
  }
  if (c < 0x80) {
    if ((c == '.' || c == '@') && IsAlphanumeric(x)) {
      return false;
    }
    if (IsBlank(c)) {
      return true;
    }
    if (IsBreak(c)) {
      return !(c == '\'' && (x == 'S' || x == 's'));
    }
    return false;
  }
  return n % 2 == 0 && x != 0 && IsKsSymbolPair(c, x, options);
}

// One token from `position`; it is empty when the word began with a lead
// byte that had to be dropped.
const char* ScanToken(char* output, const char* position, int* doubleByteCount, int* hanjaCount,
                      EngineOptions* options) {
  const auto* p = reinterpret_cast<const unsigned char*>(position);
  while (*p != 0 && *p <= 0x20) {
    ++p;
  }
  *doubleByteCount = 0;
  *hanjaCount = 0;
  if (*p == 0) {
    output[0] = 0;
    return nullptr;
  }
  Token token(output);
  auto symbolPairAt = [&](const unsigned char* q) {
    return q[0] >= 0x80 && q[1] != 0 && IsKsSymbolPair(q[0], q[1], options);
  };

  if (symbolPairAt(p)) {
    do {
      token.Put(p[0]);
      token.Put(p[1]);
      p += 2;
    } while (token.length() < kSymbolRunLimit && symbolPairAt(p));
    token.End();
    return reinterpret_cast<const char*>(p);
  }

  // A sign directly before a digit opens a word instead: "-5" is one token, while "--5" gives the
  // run "--" and then "5".
  if (IsAsciiPunctuation(*p) && !((*p == '+' || *p == '-') && IsDigit(p[1]))) {
    while (token.length() < kPunctuationRunLimit && IsAsciiPunctuation(*p)) {
      token.Put(*p++);
    }
    token.End();
    return reinterpret_cast<const char*>(p);
  }

  // Counts bytes, two for each double-byte character copied, and is halved into doubleByteCount at
  // the end. Escape units are not counted.
  int n = 0;
  int previous = -1; // the last character copied, -1 for a double-byte one
  // Copies the double-byte character at p (both bytes present).
  auto copyPair = [&] {
    n += 2;
    if (IsKsHanjaLead(p[0])) {
      ++*hanjaCount;
    }
    token.Put(p[0]);
    token.Put(p[1]);
    p += 2;
    previous = -1;
  };
  // False after a joining rule has copied the next character itself: the
  // tests below then look at the character after it.
  bool copy = true;
  for (;;) {
    if (!copy) {
      copy = true;
    } else if (*p == kEscapeByte) {
      token.Put(*p++);
      for (int i = 0; i < 2 && *p != 0; ++i) {
        token.Put(*p++);
      }
      previous = -1;
    } else if (*p >= 0x80) {
      ++n;
      const unsigned char lead = p[0];
      const unsigned char next = p[1];
      // A trail below 0x80 passes only from 0x41 up and under a lead up to 0xC6, as in the
      // extended Hangul of CP949. B0 41 is copied; C8 41 loses its C8, and the next scan begins at
      // 41.
      if (options->HangulCodeInput == 1 && n % 2 == 1 && next < 0x80 &&
          (lead > 0xC6 || next < 0x41)) {
        options->statusCode = kStatusInvalidDoubleByte;
        --n;
        ++p;
        break;
      }
      if (n % 2 == 1 && next != 0 && IsKsSymbolPair(lead, next, options)) {
        --n;
        break;
      }
      if (next == 0) {
        options->statusCode = kStatusInvalidDoubleByte;
        --n;
        ++p;
        break;
      }
      --n;
      copyPair();
      // Once the token is longer than two bytes, a double-byte character ends it before any ASCII
      // punctuation. After a single such character the joining rules still apply, so "가-나" stays
      // whole.
      if (*p == 0 || (token.length() > 2 && IsAsciiPunctuation(*p))) {
        break;
      }
    } else {
      previous = *p;
      token.Put(*p++);
    }

    const unsigned char c = *p;
    if (c == 0) {
      break;
    }
    // Tested after the end of the text, so a word of exactly 50 bytes that closes the text is not
    // reported as cut.
    if (token.length() >= kWordLimit) {
      if (n % 2 == 1) {
        token.Unput();
        --p;
      }
      options->statusCode = kStatusWordCut;
      break;
    }
    const unsigned char x = p[1];
    const unsigned char last = static_cast<unsigned char>(token.At(token.length() - 1));
    const bool lastIsSingle = previous >= 0;
    if ((c == '-' && !(lastIsSingle && IsAsciiPunctuation(last)) && IsAlphanumeric(x)) ||
        (c == ',' && lastIsSingle && IsDigit(last) && IsDigit(x)) ||
        (c == '.' && lastIsSingle && IsDigit(last) && IsAlphanumeric(x))) {
      token.Put(c);
      token.Put(x);
      p += 2;
      previous = x;
      // In "3,000" the rule has just copied ",0", so the next round must go straight to the tests.
      // Otherwise the blank in "3,0 x" would be copied into the word.
      copy = false;
      if (*p == 0) {
        break;
      }
      continue;
    }
    // A mark after the first one or two bytes is taken into the word: "A.가" stays whole, and "A.
    // B" gives "A." because the blank stops it. The test of x leaves a dot at the very end as a
    // token of its own, from which SplitSentence reads the sentence end.
    if (token.length() <= 2 && (c == '-' || c == '.') && x != 0) {
      const int before = previous;
      token.Put(c);
      ++p;
      previous = c;
      if (IsBlank(*p)) {
        break;
      }
      // "a_-b" stops here as "a_-", and b begins the next token.
      if (before >= 0 && IsAsciiPunctuation(static_cast<unsigned char>(before)) &&
          !IsAsciiPunctuation(*p)) {
        break;
      }
      if (*p >= 0x80 && *p != kEscapeByte) {
        if (p[1] == 0) {
          options->statusCode = kStatusInvalidDoubleByte;
          ++p;
          break;
        }
        copyPair();
      } else if (*p == kEscapeByte) {
        continue;
      } else {
        previous = *p;
        token.Put(*p++);
      }
      if (*p == 0) {
        break;
      }
      copy = false;
      continue;
    }
    // These bytes are 다 in EUC-KR. A 다 copied by the short-prefix rule has not met the punctuation
    // test of the double-byte branch, so "가-다.A" must end here; WordEndsBefore would let the dot
    // join the A.
    if (c == '.' && token.length() > 2 && token.At(token.length() - 2) == 0xB4 &&
        token.At(token.length() - 1) == 0xD9) {
      break;
    }
    if (WordEndsBefore(previous, p, n, options)) {
      break;
    }
  }
  token.End();
  *doubleByteCount = n / 2;
  return reinterpret_cast<const char*>(p);
}

} // namespace

const char* NextWordToken(char* output, const char* position, int* doubleByteCount, int* hanjaCount,
                          EngineOptions* options) {
  for (;;) {
    // An empty token with a non-null position means that a lead byte was dropped. The position
    // lies past that byte, so each round advances and the loop ends.
    const char* next = ScanToken(output, position, doubleByteCount, hanjaCount, options);
    if (next == nullptr || output[0] != 0) {
      return next;
    }
    position = next;
  }
}

void SetNonHangulWord(WordRecord* word, const char* text, int hanjaCount, EngineOptions* options) {
  word->WordStatus = 0;
  word->candidateCount = 0;
  word->selectedCount = 0;
  // `text` may be word->text, as it is when SplitSentence calls, so the candidates and their order
  // are cleared but not the whole record.
  std::memset(word->candidates, 0, sizeof word->candidates);
  std::memset(word->order, 0, sizeof word->order);

  WordCandidate& candidate = word->candidates[0];
  const std::size_t length = std::strlen(text);
  if (length > kSettledStemBytes) {
    options->statusCode = kStatusTruncated;
    CopyField(options->statusText, sizeof options->statusText, text, length);
  }
  // Cut on a character boundary, so that no lead byte loses its trail.
  CopyField(candidate.stem, kSettledStemBytes + 1, text, length);
  const auto first = static_cast<unsigned char>(text[0]);
  // The order of the tests matters: "." becomes 'q' before the ASCII test can make it a noun, and
  // a word that opens with a letter but holds Hanja passes on to the conversion. A run of KS
  // symbols ends up as 'Q'.
  if (length == 1 && IsHardPunctuation(first)) {
    candidate.tag = 'q';
    candidate.pattern = kPatternWholeWord;
  } else if (first < 0x80 && hanjaCount == 0) {
    candidate.pattern = kPatternNoun;
    candidate.tag = 'N';
    candidate.subtag = '@';
  } else if (hanjaCount > 0) {
    EucKrToCombinationInPlace(candidate.stem);
    candidate.pattern = kPatternNoun;
    candidate.tag = 'N';
  } else {
    candidate.tag = 'Q';
    candidate.pattern = kPatternWholeWord;
  }
  candidate.category = kPresumedCategory;
  word->candidateCount = 1;
  word->selectedCount = 1;
  word->order[0] = 0;
  word->WordStatus = kWordAnalysed;
}

int SplitSentence(const char* text, SentenceRecord* sentence, EngineOptions* options) {
  const char* p = text;
  while (*p != 0 && static_cast<unsigned char>(*p) <= 0x20) {
    ++p;
  }
  const std::size_t rest = std::strlen(p);
  if (rest >= static_cast<std::size_t>(kSentenceTextBytes)) {
    options->statusCode = kStatusSentenceCut;
  }
  const std::size_t stored = rest < kSentenceTextBytes ? rest : kSentenceTextBytes;
  // Only the stored copy is cut. The loop below reads the words from the caller's text, so a word
  // may come from beyond the stored part.
  std::memcpy(sentence->text, p, stored);
  sentence->text[stored] = 0;

  int count = 0;
  int hanja = 0;
  while (count < MaxSentenceWords) {
    WordRecord& word = sentence->words[count];
    int doubleBytes = 0;
    const char* next = NextWordToken(word.text, p, &doubleBytes, &hanja, options);
    if (next == nullptr) {
      break;
    }
    p = next;
    word.WordStatus = 0;
    // "漢字" counts 2 and 2 and is settled here; "漢가" counts 2 and 1 and keeps WordStatus 0 for word
    // analysis.
    if (doubleBytes == 0 || doubleBytes == hanja) {
      SetNonHangulWord(&word, word.text, hanja, options);
    }
    ++count;
    if (count == MaxSentenceWords) {
      options->statusCode = kStatusTwoWords;
      CopyField(options->statusText, sizeof options->statusText, sentence->text,
                std::strlen(sentence->text));
    }
  }
  sentence->wordCount = count;
  if (count == 0) {
    return 0;
  }
  WordRecord& last = sentence->words[count - 1];
  // "가나?" splits into "가나" and "?", which gives 'Q'. A run such as "?!" is one word of two bytes
  // and gives 'T'.
  if (std::strlen(last.text) == 1) {
    switch (last.text[0]) {
    case '!': sentence->SentenceEndType = 'I'; break;
    case '.': sentence->SentenceEndType = 'D'; break;
    case '?': sentence->SentenceEndType = 'Q'; break;
    default: sentence->SentenceEndType = 'T'; break;
    }
    SetNonHangulWord(&last, last.text, hanja, options);
  } else {
    sentence->SentenceEndType = 'T';
  }
  return count;
}

} // namespace qd::hwr::engine
