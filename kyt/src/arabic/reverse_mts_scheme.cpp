// Scheme 2 of the Latin-to-Arabic engine: the vocalised romanisation with a
// hyphenated article ("al-bayt", "ash-shams", "l-qamar") and prefix ("li-",
// "bi-"), tanwin written as a hyphenated n ("kitaab-un"), and hamza seats
// chosen after conversion.
#include <cstring>

#include "arabic/arabic_letters.h"
#include "arabic/hamza_chair.h"
#include "arabic/reverse_transliteration.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

constexpr uint16_t kStarredHamza = 0x063F; // written for '*', unseated at the end
constexpr int kHookBuffer = 50;

bool VowelLetter(uint16_t u) { return u == 'a' || u == 'e' || u == 'i' || u == 'o' || u == 'u'; }
bool SunLetter(uint16_t u) {
  return u == 's' || u == 'z' || u == 'd' || u == 't' || u == 'S' || u == 'Z' || u == 'D' ||
         u == 'T' || u == 'n' || u == 'r' || u == 'R';
}

// kAlef is for spellings that begin with a ("al-", "ash-"); kWasla is for those that begin at the
// l or at the doubled consonant itself.
enum class Article { kNone, kAlef, kWasla };

// Converts one word. Recognise sorts its start, WriteArticle and General or Remainder append the
// output at q_, and PostProcess and SeatHamzas then rework the text from t_start_ on. Run changes
// flags_ and q_, so an object serves for one run. The output needs room for cap_ + 1 units,
// because the closing NUL may stand at out_[cap_].
class MTSWord {
 public:
  MTSWord(const ReverseRule* rules, int count, ArabicReverseWordHook hook, void* userData,
          const uint16_t* source, const uint16_t* end, uint16_t* output, int capacity, int flags)
      : rules_(rules),
        count_(count),
        hook_(hook),
        user_data_(userData),
        s_(source),
        len_(static_cast<int>(end - source)),
        out_(output),
        cap_(capacity),
        flags_(flags) {}

  int Run();

 private:
  // Gives 0 outside the word, so Recognise can look six units ahead in a short one. Comparisons
  // between two units still need a length check, since 0 equals 0.
  uint16_t At(int i) const { return i >= 0 && i < len_ ? s_[i] : 0; }
  int Room() const { return cap_ - q_; }
  // Drops the unit silently when the output is full; callers that need several units together test
  // Room() first.
  void Put(uint16_t u) {
    if (Room() > 0) out_[q_++] = u;
  }
  uint16_t SeatAlef() const {
    return (flags_ & kRevPlainArticleAlef) != 0 ? kAlef : kAlefHamzaAbove;
  }
  // Source units [from, to) through the rule engine into the output.
  int Convert(int from, int to, int flags) {
    // The clamping turns a range that reaches past either end of the word into a shorter or empty
    // one.
    if (from < 0) from = 0;
    if (to > len_) to = len_;
    if (from > to) from = to;
    const int n = GenericRuleMatcher(rules_, count_, s_ + from, s_ + to, out_ + q_, Room(), flags);
    q_ += n;
    return n;
  }
  // The first unit that the rule engine writes for [from, to), 0 for none.
  uint16_t ConvertedFirst(int from, int to, int flags, uint16_t* scratch, int* n) const {
    *n = GenericRuleMatcher(rules_, count_, s_ + from, s_ + to, scratch, kScratch, flags);
    return *n > 0 ? scratch[0] : 0;
  }

  void Recognise();
  void WriteArticle();
  void General(int from);
  void Remainder(int from, bool seated);
  void PostProcess();
  void FathatanAt(int d);
  void SeatHamzas();
  void CallHook();
  bool Offer(int start);

  static constexpr int kScratch = 56;

  const ReverseRule* rules_;
  int count_;
  ArabicReverseWordHook hook_;
  void* user_data_;
  const uint16_t* s_;
  int len_;
  uint16_t* out_;
  int cap_;
  int flags_;
  int q_ = 0;

  // What the start of the word was recognised as.
  Article article_ = Article::kNone;
  // The source index after the recognised start, where conversion goes on.
  int resume_ = 0;
  // How many units before resume_ Remainder converts again, dropping the first unit written, which
  // WriteArticle has already supplied.
  int reread_ = 0;
  int sun_from_ = -1, sun_to_ = -1; // the sun letter's source units
  // li_ marks a hyphenated "li-" or "ali-", moon_ a lam that may stand before a vowel needing a
  // hamza seat, and double_l_ the "al-l" start, which must skip that vowel step.
  bool li_ = false, moon_ = false, double_l_ = false;
  bool article_written_ = false;
  int sun_out_ = -1; // where the sun letter was written
  int t_start_ = 0;  // the text of the last conversion
};

// The first test that fits wins, so the order matters. "al-bayt" gives kAlef with resume_ 3;
// "ash-shams" gives kAlef with the sun letter in units 1 to 2, resume_ 6 and reread_ 2, so
// conversion restarts at the second "sh".
void MTSWord::Recognise() {
  const uint16_t c0 = At(0), c1 = At(1), c2 = At(2), c3 = At(3), c4 = At(4), c5 = At(5);
  auto general = [&](int resume) {
    article_ = Article::kNone;
    resume_ = resume;
  };
  auto article = [&](Article form, int resume, int reread) {
    article_ = form;
    resume_ = resume;
    reread_ = reread;
  };
  auto sun = [&](int from, int to) {
    sun_from_ = from;
    sun_to_ = to;
  };
  // A sun letter Y at `at`, with the h of sh, th, dh.
  auto sun_with_h = [&](int at) {
    const uint16_t y = At(at);
    const int to = ((y == 's' || y == 't' || y == 'd') && At(at + 1) == 'h') ? at + 2 : at + 1;
    sun(at, to);
    return to;
  };
  if (c0 == '-') return general(1);
  if (c0 == 'l' && c1 == 'i' && c2 == '-') {
    article(Article::kWasla, 3, 0);
    li_ = moon_ = true;
    return;
  }
  if (c0 == 'l' && c1 == 'i') return general(0);
  // This must come before the plain "l-" test: "l-layl" is taken here as a doubled l, not as a
  // moon letter.
  if (len_ >= 4 && c1 == '-' && c2 == c0) {
    article(Article::kWasla, 3, 1);
    sun(0, 1);
    return;
  }
  if (len_ >= 4 && c1 == '-' && c0 != 'l') return general(0);
  if (len_ >= 4 && c0 == 'l' && c1 == '-') {
    if (SunLetter(c2)) {
      article(Article::kWasla, sun_with_h(2), 0);
    } else {
      article(Article::kWasla, 2, 0);
      moon_ = true;
    }
    return;
  }
  if (c0 == 'a' && c1 == 'l' && c2 == '-') {
    if (c3 == 'l') {
      article(Article::kAlef, 4, 1);
      sun(3, 4);
      moon_ = double_l_ = true;
    } else if (SunLetter(c3)) {
      article(Article::kAlef, sun_with_h(3), 1);
    } else {
      article(Article::kAlef, 3, 0);
      moon_ = true;
    }
    return;
  }
  if (c0 == 'a' && c1 == 'l' && c2 == 'i' && c3 == '-') {
    article(Article::kAlef, 4, 0);
    li_ = moon_ = true;
    return;
  }
  if (c0 == 'a' && len_ == 1) return general(0);
  if (c0 == 'a' && len_ >= 4 && c2 == '-' && c3 == c1) {
    article(Article::kAlef, 4, 1);
    sun(1, 2);
    return;
  }
  if (c0 == 'a' && len_ >= 6 && c3 == '-' && c4 == c1 && c5 == c2) {
    article(Article::kAlef, 6, 2);
    sun(1, 3);
    return;
  }
  // Stops words such as "am-amr", which would otherwise pass the next test as a doubled pair "am".
  if (c0 == 'a') return general(0);
  if (len_ >= 5 && c2 == '-' && c3 == c0 && c4 == c1) {
    article(Article::kWasla, 5, 2);
    sun(0, 2);
    return;
  }
  general(0);
}

void MTSWord::WriteArticle() {
  // The room is measured once, so alef or wasla is never written without its lam. With exactly
  // three units left the fatha is omitted.
  const int room = Room();
  if (room > 2) {
    if (article_ == Article::kAlef) {
      Put(SeatAlef());
      if (room > 3) Put(kFatha);
    } else {
      Put(kWasla);
    }
    Put(kLam);
    article_written_ = true;
  }
  if (li_) {
    if (Room() > 1) Put(kKasra);
  } else if (sun_from_ >= 0 && Room() > 0) {
    uint16_t scratch[kScratch + 1];
    int n = 0;
    // The word-start flag is passed by hand because flags_ receives it only at the end of this
    // method. Only the first converted unit is used, even if the rules write more.
    const uint16_t first =
        ConvertedFirst(sun_from_, sun_to_, flags_ | kRevNotAtWordStart, scratch, &n);
    if (n > 0) {
      sun_out_ = q_;
      Put(first);
    }
    if ((flags_ & kRevVocalised) != 0 && (flags_ & kRevShaddaOnDoubled) != 0 && Room() > 1)
      Put(kShadda);
  }
  flags_ |= kRevNotAtWordStart;
}

// Converts the rest of the word. When seated is false, an alef or wasla that the rules put first
// is given its hamza according to the source letter: below for i, none for A, I, O and U, above
// for the others.
void MTSWord::Remainder(int from, bool seated) {
  t_start_ = q_;
  const int n = Convert(from - reread_, len_, flags_);
  if (reread_ > 0 && n > 0) { // the sun letter again: already written
    std::memmove(out_ + t_start_, out_ + t_start_ + 1, (q_ - t_start_) * sizeof(uint16_t));
    --q_;
  }
  if (!seated && q_ > t_start_ && (out_[t_start_] == kWasla || out_[t_start_] == kAlef)) {
    const uint16_t u = At(from);
    if (u == 'i')
      out_[t_start_] = kAlefHamzaBelow;
    else if (u != 'A' && u != 'I' && u != 'O' && u != 'U')
      out_[t_start_] = kAlefHamzaAbove;
  }
}

// Handles a word without an article, or what follows "li-". Short fragments ending in a hyphen,
// such as "b-" or "bi-", are converted without the hyphen.
void MTSWord::General(int from) {
  if ((flags_ & kRevNoWasla) == 0) {
    // A trial conversion of up to four source units shows whether the word opens with a vowelless
    // or doubled consonant; if so, a wasla goes in front to carry it.
    uint16_t scratch[kScratch + 1];
    const int to = from + 4 < len_ ? from + 4 : len_;
    const int n = GenericRuleMatcher(rules_, count_, s_ + from, s_ + to, scratch, kScratch, flags_);
    const bool cluster =
        n >= 3 && ReverseConsonant(scratch[0], false) &&
        ((scratch[1] == kSukun && ReverseConsonant(scratch[2], false)) || scratch[1] == kShadda);
    const bool doubled = n >= 2 && ReverseConsonant(scratch[0], false) && scratch[1] == kShadda;
    if ((cluster || doubled) && Room() > 2) Put(kWasla);
  }
  if (li_) return Remainder(from, true);
  const int w = len_ - from;
  const uint16_t x = At(from), y = At(from + 1), z = At(from + 2), v = At(from + 3);
  // Set after the wasla, so the later passes leave that unit alone.
  t_start_ = q_;
  if (w == 2 && x == 'l' && y == '-') {
    if (Room() > 1) {
      Put(kWasla);
      Put(kLam);
    }
  } else if (w == 2 && y == '-' && x != 'a') {
    Convert(from, from + 1, flags_);
  } else if (w == 3 && x == 'a' && z == '-') {
    if (Room() > 1) {
      Put(SeatAlef());
      Put(kFatha);
    }
    Convert(from + 1, from + 2, flags_ | kRevNotAtWordStart);
  } else if (w == 3 && z == '-') {
    Convert(from, from + 2, flags_);
  } else if (w == 4 && z == '-' && v == x) {
    Convert(from, from + 2, flags_);
  } else {
    Remainder(from, false);
  }
}

// Writes the fathatan at index d, over the fatha or hyphen found there. Teh marbuta and a hamza
// after a long vowel take no alef; other endings take one, before or after the mark as
// kRevNoArticleSukun decides. With n = 10 and beh at t[5], d is 6: t[6] and t[7] receive the pair
// and eight units remain.
void MTSWord::FathatanAt(int d) {
  // d > 0: the rules look at the unit before it.
  uint16_t* t = out_ + t_start_;
  const int n = q_ - t_start_;
  const uint16_t b = t[d - 1];
  if (b == kTehMarbuta) {
    t[d] = kFathatan;
    q_ = t_start_ + d + 1;
  } else if (n > 5 && b == kHamza && d >= 3 &&
             ((t[d - 3] == kFatha && t[d - 2] == kAlef) ||
              (t[d - 3] == kDamma && t[d - 2] == kWaw) ||
              (t[d - 3] == kKasra && t[d - 2] == kYeh))) {
    t[d] = kFathatan;
    q_ = t_start_ + d + 1;
  } else if (b == kFatha && d >= 2 && t[d - 2] == kAlefHamzaAbove) {
    // The seat is removed here, and SeatHamzas chooses again with the fathatan in place.
    t[d - 2] = kHamza;
    t[d - 1] = kFathatan;
    q_ = t_start_ + d;
  } else {
    const bool alef_first = (flags_ & kRevNoArticleSukun) != 0;
    t[d] = alef_first ? kAlef : kFathatan;
    t[d + 1] = alef_first ? kFathatan : kAlef;
    q_ = t_start_ + d + 2;
  }
}

// Turns a hyphenated n into tanwin and tidies other endings. The result never grows, so no room
// check is needed.
void MTSWord::PostProcess() {
  uint16_t* t = out_ + t_start_;
  const int n = q_ - t_start_;
  const bool ends_nun = n >= 4 && (t[n - 1] == kKasra || t[n - 1] == kSukun) && t[n - 2] == kNoon;
  // The vowel stands before the hyphen: damma, hyphen, noon, sukun becomes a single dammatan.
  if (ends_nun && t[n - 3] == '-') {
    const uint16_t u = t[n - 4];
    if (u == kKasra || u == kDamma) {
      t[n - 4] = u == kKasra ? kKasratan : kDammatan;
      q_ = t_start_ + n - 3;
    } else if (u == kFatha) {
      if (n == 4) {
        t[0] = kFathatan;
        q_ = t_start_ + 1;
      } else {
        FathatanAt(n - 4);
      }
    } else if (u == kAlefMaksura && n > 4 && t[n - 5] == kFatha) {
      // The fathatan replaces the fatha and the alef maksura stays: fatha, alef maksura, hyphen,
      // noon, sukun shrinks from five units to two.
      t[n - 5] = kFathatan;
      q_ = t_start_ + n - 3;
    }
  } else if (ends_nun && t[n - 4] == '-' && IsMark(t[n - 3])) {
    // The vowel stands after the hyphen, so the tanwin mark overwrites the hyphen and the last
    // three units are cut.
    const uint16_t v = t[n - 3];
    if (v == kKasra || v == kDamma) {
      t[n - 4] = v == kKasra ? kKasratan : kDammatan;
      q_ = t_start_ + n - 3;
    } else if (v == kFatha) {
      if (n == 4) {
        t[0] = kFathatan;
        q_ = t_start_ + 1;
      } else {
        FathatanAt(n - 4);
      }
    }
  } else if (n >= 2 && t[n - 1] == '-') {
    if ((flags_ & kRevNoFinalSukun) != 0)
      t[n - 1] = kSukun;
    else
      --q_;
  } else if (n >= 3 && t[n - 2] == '-' && IsShortVowel(t[n - 1])) {
    // A hyphenated short vowel at the end is dropped together with its hyphen.
    q_ -= 2;
  } else if (n >= 2 && t[n - 1] == kSukun && (flags_ & kRevNoFinalSukun) != 0) {
    --q_;
  }
  out_[q_] = 0;
}

void MTSWord::SeatHamzas() {
  uint16_t* t = out_ + t_start_;
  int n = q_ - t_start_;
  for (int i = 0; i < n; ++i) {
    if (t[i] != kHamza) continue;
    bool fused = false;
    // Seats are chosen from left to right in the same buffer, so a later hamza sees the seats
    // already given to earlier ones.
    const uint16_t seat = HamzaChair(t, t + i, t + n, &fused);
    if (seat != 0) t[i] = seat;
    if (fused) { // the fatha and alef after it are now the madda
      int f = i + 1;
      if (f < n && t[f] == kShadda) ++f;
      // For example hamza, fatha, alef, noon becomes madda, noon, and n falls from 4 to 2.
      if (f + 1 < n && t[f] == kFatha && t[f + 1] == kAlef) {
        std::memmove(t + f, t + f + 2, (n - f - 2) * sizeof(uint16_t));
        n -= 2;
      }
    }
  }
  // Starred hamzas are changed only after the loop above; earlier, it would have given them a
  // seat.
  for (int i = 0; i < n; ++i)
    if (t[i] == kStarredHamza) t[i] = kHamza;
  q_ = t_start_ + n;
  out_[q_] = 0;
}

// Lets the hook replace the first units of the text from start. The text is passed with length -1,
// so it must already end in NUL. False means the hook declined or its result did not fit.
bool MTSWord::Offer(int start) {
  uint16_t buffer[kHookBuffer] = {};
  int replaced = 0, produced = 0;
  if (hook_(out_ + start, -1, buffer, kHookBuffer, &replaced, &produced, user_data_) == 0)
    return false;
  // Neither count is trusted beyond what was offered.
  const int offered = q_ - start;
  if (replaced < 0) replaced = 0;
  if (replaced > offered) replaced = offered;
  if (produced < 0) produced = 0;
  if (produced > kHookBuffer) produced = kHookBuffer;
  const int total = q_ - replaced + produced;
  if (total > cap_) return false; // does not fit: the word stays as converted
  // The tail moves before the new units are copied in, so it is not overwritten, and the extra
  // unit carries the NUL. With q_ 8, start 2, replaced 3 and produced 5, four units move from
  // index 5 to 7 and q_ becomes 10.
  std::memmove(out_ + start + produced, out_ + start + replaced,
               (q_ - start - replaced + 1) * sizeof(uint16_t));
  std::memcpy(out_ + start, buffer, produced * sizeof(uint16_t));
  q_ = total;
  return true;
}

// Offers the text from the sun letter if one was written, else from the last conversion. If that
// begins with lam inside the word, the whole word is offered first, so the hook may be called
// twice.
void MTSWord::CallHook() {
  const int start = sun_out_ >= 0 ? sun_out_ : t_start_;
  if (start > 0 && start < q_ && out_[start] == kLam && Offer(0)) return;
  if (start <= q_) Offer(start);
}

int MTSWord::Run() {
  if (len_ == 0) return -1;
  if (cap_ >= 0) out_[0] = 0;
  Recognise();
  if (article_ == Article::kNone) {
    General(resume_);
  } else {
    WriteArticle();
    int r = resume_;
    // An apostrophe before a vowel is skipped, because for a moon article the branch below writes
    // the hamza itself.
    if (At(r) == '\'' && VowelLetter(At(r + 1))) ++r;
    // A vowel straight after the article needs a hamza seat. "al-iqlim" gets alef with hamza below
    // and a kasra, and conversion goes on at the q; a double a becomes one alef madda.
    if (moon_ && !double_l_ && VowelLetter(At(r))) {
      if ((flags_ & kRevNoArticleSukun) == 0 && !li_ && sun_from_ < 0 && article_written_)
        Put(kSukun);
      const uint16_t v = At(r);
      if (Room() > 2) {
        if (v == 'i') {
          Put(kAlefHamzaBelow);
          Put(kKasra);
          if (At(r + 1) == 'i' && Room() > 0) {
            Put(kYeh);
            ++r;
          }
        } else if (v == 'a' && At(r + 1) == 'a') {
          Put(kAlefMadda);
          ++r;
        } else if (v == 'a' || v == 'e') {
          Put(kAlefHamzaAbove);
          Put(kFatha);
        } else {
          Put(kAlefHamzaAbove);
          Put(kDamma);
          if (At(r + 1) == 'u' && Room() > 0) {
            Put(kWaw);
            ++r;
          }
        }
      }
      // The vowel is consumed even when there was no room to write its seat.
      ++r;
      if (li_)
        General(r);
      else
        Remainder(r, true);
    } else if (li_) {
      General(r);
    } else {
      // A sun letter is already written after the lam at this point, so the sukun belongs only to
      // a lam without one.
      if (sun_from_ < 0 && article_written_) Put(kSukun);
      Remainder(r, true);
    }
  }
  // Convert adds the matcher's count unchecked, so q_ is limited here before the NUL is written.
  if (q_ > cap_) q_ = cap_;
  out_[q_] = 0;
  // The order counts: the tanwin rules look for a bare hamza, which SeatHamzas would replace, and
  // the hook must see the finished word.
  PostProcess();
  SeatHamzas();
  if (hook_ != nullptr) CallHook();
  return q_;
}

} // namespace

// Returns the number of units written, 0 for a negative capacity and -1 for an empty source. The
// capacity leaves out the closing NUL.
int MTSVocalizedMatchRules(const ReverseRule* rules, int count, ArabicReverseWordHook hook,
                           void* userData, const uint16_t* source, const uint16_t* end,
                           uint16_t* output, int capacity, int flags) {
  if (capacity < 0) return 0;
  MTSWord word(rules, count, hook, userData, source, end, output, capacity, flags);
  return word.Run();
}

} // namespace internal
} // namespace kyt
} // namespace qd
