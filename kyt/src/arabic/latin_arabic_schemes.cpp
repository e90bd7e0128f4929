/*
 * Surrounds the mapping of romanised tokens to Arabic script with repairs on both sides.
 * preProcess works on Latin text and cuts compound endings into tokens of their own; postProcess
 * works on Arabic text, joins the article to its noun and then passes each token through a chain
 * of steps for vowels, shadda, sukun and hamza seats. Later steps read marks that earlier ones
 * write, so the order matters. The Persian and Urdu variants change yeh and hamza after that
 * chain, the Pashto one exempts a hamza seat, and the last class maps through tables of its own.
 */
#include "arabic/latin_arabic_schemes.h"

#include "arabic/arabic_letters.h"
#include "arabic/hamza_chair.h"
#include "translit/russian_cyrillic_tables.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

constexpr unsigned short kZwnj = 0x200C;

// Decomposed Latin endings (U+0304 is the combining macron).
const qd_ustring kAbad{'a', 0x0304, 'b', 'a', 0x0304, 'd'};
const qd_ustring kOllah{'o', 'l', 'l', 'a', 0x0304, 'h'};
// Must stay as long as kOllah, because the splitting code cuts kOllah.size() units for either
// ending.
const qd_ustring kUllah{'u', 'l', 'l', 'a', 0x0304, 'h'};
const qd_ustring kAl{'a', 'l'};
const qd_ustring kLah{'l', 'a', 'h'};

bool VowelOrSukun(unsigned short u) { return IsShortVowel(u) || u == kSukun; }
bool EndsWith(const qd_ustring& text, const qd_ustring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Tokens emptied by glomDefiniteArticle get no blank, so a joined article leaves no stray space
// behind.
void AddTrailingSpaces(std::vector<KYTToken>& tokens) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i)
    if (!tokens[i].text.empty()) tokens[i].text += Transliterator::SPACE;
}

} // namespace

void Transliterator_Latn_to_Arab::separateFinalAbadOrAllah(std::vector<KYTToken>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    qd_ustring& text = tokens[i].text;
    const bool known = tokens[i].known;
    if (text.size() > kAbad.size() && EndsWith(text, kAbad)) {
      text.resize(text.size() - kAbad.size());
      tokens.insert(tokens.begin() + static_cast<long>(i) + 1, KYTToken{kAbad, known});
      ++i;
    } else if (text.size() > kOllah.size() && (EndsWith(text, kOllah) || EndsWith(text, kUllah))) {
      text.resize(text.size() - kOllah.size());
      tokens.insert(tokens.begin() + static_cast<long>(i) + 1, KYTToken{kLah, known});
      tokens.insert(tokens.begin() + static_cast<long>(i) + 1, KYTToken{kAl, known});
      i += 2;
    }
  }
}

void Transliterator_Latn_to_Arab::preProcess(std::vector<KYTToken>& tokens,
                                             unsigned entityType) const {
  Transliterator::preProcess(tokens, entityType);
  separateFinalAbadOrAllah(tokens);
  for (KYTToken& token : tokens) lowercase(token.text);
}

// An article is exactly alef, fatha or damma, and one consonant. The emptied token stays in the
// list, so the token count does not change.
void Transliterator_Latn_to_Arab::glomDefiniteArticle(std::vector<KYTToken>& tokens) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    qd_ustring& first = tokens[i].text;
    qd_ustring& next = tokens[i + 1].text;
    if (first.size() != 3 || first[0] != kAlef || (first[1] != kFatha && first[1] != kDamma) ||
        next.empty())
      continue;
    const unsigned short vowel = first[1], x = first[2];
    // Alef, fatha, dal before a noun in dal gives alef, fatha, lam, dal, shadda: the lam is
    // restored in writing. A noun in lam also comes here, and geminatesToShadda later folds its
    // two lams into one with the shadda.
    if (x == next[0]) { // an assimilated article: "ad daar"
      next.replace(0, 1, qd_ustring{kAlef, vowel, kLam, x, kShadda});
      first.clear();
    } else if (x == kLam) {
      next.insert(0, qd_ustring{kAlef, vowel, kLam});
      first.clear();
    }
  }
}

qd_ustring Transliterator_Latn_to_Arab::giveInitialVowelMarksALEFCarrier(const qd_ustring& text) {
  if (!text.empty() && VowelOrSukun(text[0])) return qd_ustring(1, kAlef) + text;
  return text;
}

// A final fatha or fathatan keeps its mark and gains an alef, while a final damma or dammatan is
// replaced by waw. Other endings, kasra among them, stay as they are.
qd_ustring Transliterator_Latn_to_Arab::turnTrailingVowelMarksIntoLongVowel(
    const qd_ustring& text) {
  qd_ustring out = text;
  if (out.empty()) return out;
  const unsigned short last = out.back();
  if (last == kFatha || last == kFathatan)
    out += kAlef;
  else if (last == kDamma || last == kDammatan)
    out.back() = kWaw;
  return out;
}

// Dal, dal becomes dal, shadda, and dal, dal, shadda gives the same. This has to run before
// insertAbsentSukuns, which would put a sukun between the two dals and hide the pair.
qd_ustring Transliterator_Latn_to_Arab::geminatesToShadda(const qd_ustring& text) {
  qd_ustring out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned short u = text[i];
    if (i == 0 || u != text[i - 1]) {
      out += u;
      continue;
    }
    if (VowelOrSukun(u)) continue; // a repeated mark
    // The repeat becomes a shadda, or goes when a shadda follows already.
    if (!(i + 1 < text.size() && text[i + 1] == kShadda)) out += kShadda;
  }
  return out;
}

// Each mark is compared with the last unit kept, not the last one read, so sukun, fatha, sukun
// shrinks to a single fatha.
qd_ustring Transliterator_Latn_to_Arab::eliminateSpuriousSukuns(const qd_ustring& text) {
  qd_ustring out;
  for (unsigned short u : text) {
    if (!out.empty() && VowelOrSukun(u) && VowelOrSukun(out.back())) {
      const unsigned short before = out.back();
      if (u == before) continue; // the same mark twice
      if (u == kSukun) continue; // a sukun after a vowel
      if (before == kSukun) {    // a sukun before a vowel
        out.back() = u;
        continue;
      }
    }
    out += u; // two different vowels stay
  }
  return out;
}

namespace {

// Alef forms, waw and yeh may stand for vowels and so refuse a sukun, as do the vowel marks.
// Shadda is not excluded, so a doubled consonant at the end gets its sukun after the shadda.
bool TakesSukun(unsigned short a) {
  if (a < 0x0600 || a > 0x0700) return false;
  if (a == kFarsiYeh || a == kE || (a >= kAlefMadda && a <= kAlef) || a == kWaw ||
      a == kAlefMaksura || a == kYeh)
    return false;
  if ((a >= kFatha && a <= kKasra) || (a >= kSukun && a <= 0x0655) || a == 0x0657 ||
      (a >= 0x0659 && a <= 0x065E))
    return false;
  return true;
}

bool VowelAfterGlide(unsigned short u) {
  return VowelOrSukun(u) || u == kMaddah || u == 0x0657 || (u >= 0x0659 && u <= 0x065E);
}

} // namespace

qd_ustring Transliterator_Latn_to_Arab::insertAbsentSukuns(const qd_ustring& text) {
  qd_ustring out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned short a = text[i];
    out += a;
    if (!TakesSukun(a)) continue;
    bool sukun = false;
    if (i + 1 >= text.size()) {
      sukun = true;
    } else {
      const unsigned short b = text[i + 1];
      // Letters above the basic block, such as peh U+067E, count as consonants here. Superscript
      // alef and kE call for no sukun before them, and Farsi yeh is left to the glide test below.
      if (((b >= 0x0600 && b <= 0x0620) || (b >= 0x065F && b <= 0x0700)) && b != kSuperscriptAlef &&
          b != kFarsiYeh && b != kE)
        sukun = true;
      else if (b >= kBeh && b <= kHeh)
        sukun = true;
      else if (b == kWaw || b == kYeh || b == kFarsiYeh)
        sukun = i + 2 >= text.size() || VowelAfterGlide(text[i + 2]);
    }
    if (sukun) out += kSukun;
  }
  return out;
}

bool Transliterator_Latn_to_Arab::charExceptionToFixHamzaOrthography(unsigned short) const {
  return false;
}

qd_ustring Transliterator_Latn_to_Arab::fixHamzaOrthography(const qd_ustring& text) const {
  qd_ustring out = text;
  // These pointers stay valid because the loop replaces units in place and never changes the
  // length. A seat already rewritten is what HamzaChair sees for the next hamza.
  const unsigned short* begin = out.data();
  const unsigned short* end = begin + out.size();
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned short u = out[i];
    if (u != kHamza && u != kAlefHamzaAbove && u != kWawHamza && u != kYehHamza) continue;
    if (charExceptionToFixHamzaOrthography(u)) continue;
    bool fused = false;
    const unsigned short seat = HamzaChair(begin, begin + i, end, &fused);
    // A madda would need the alef after it removed, which this step does
    // not do: the hamza stays as written then.
    if (seat != 0 && !fused) out[i] = seat;
  }
  return out;
}

void Transliterator_Latn_to_Arab::postProcess(std::vector<KYTToken>& tokens,
                                              unsigned entityType) const {
  Transliterator::postProcess(tokens, entityType);
  // Comes before the chain, since insertAbsentSukuns would add a fourth unit to the article and
  // the three-unit test would miss it.
  glomDefiniteArticle(tokens);
  for (KYTToken& token : tokens) {
    qd_ustring t = giveInitialVowelMarksALEFCarrier(token.text);
    t = turnTrailingVowelMarksIntoLongVowel(t);
    t = geminatesToShadda(t);
    t = eliminateSpuriousSukuns(t);
    t = insertAbsentSukuns(t);
    // HamzaChair judges by the marks around the hamza, sukun included, so the seats are settled
    // last.
    token.text = fixHamzaOrthography(t);
  }
  // The steps above test the last unit of a token, so the blanks may only be added now.
  AddTrailingSpaces(tokens);
}

qd_ustring Transliterator_Latn_to_Arab_fa::FarsifyAppropriateYEHs(const qd_ustring& text) {
  qd_ustring out = text;
  // The base postProcess has already added blanks, so the final yeh is looked for in front of
  // them. Inside a token, only a yeh before the non-joiner changes.
  size_t last = out.size();
  while (last > 0 && out[last - 1] == ' ') --last;
  if (last > 0 && out[last - 1] == kYeh) out[last - 1] = kFarsiYeh;
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i] == kYeh && out[i + 1] == kZwnj) out[i] = kFarsiYeh;
  return out;
}

// Runs after FarsifyAppropriateYEHs and therefore accepts either yeh. A hamza in last place is
// left alone.
qd_ustring Transliterator_Latn_to_Arab_fa::HAMZAtoYEH_WITH_HAMZA(const qd_ustring& text) {
  qd_ustring out = text;
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i] == kHamza && (out[i + 1] == kKasra || out[i + 1] == kYeh || out[i + 1] == kFarsiYeh))
      out[i] = kYehHamza;
  return out;
}

void Transliterator_Latn_to_Arab_fa::postProcessStatic(std::vector<KYTToken>& tokens, unsigned) {
  for (KYTToken& token : tokens)
    token.text = HAMZAtoYEH_WITH_HAMZA(FarsifyAppropriateYEHs(token.text));
}

void Transliterator_Latn_to_Arab_fa::postProcess(std::vector<KYTToken>& tokens,
                                                 unsigned entityType) const {
  Transliterator_Latn_to_Arab::postProcess(tokens, entityType);
  postProcessStatic(tokens, entityType);
}

// A yeh-hamza stays as the mapping wrote it; the other seats are still worked out anew.
bool Transliterator_Latn_to_Arab_ps::charExceptionToFixHamzaOrthography(unsigned short unit) const {
  return unit == kYehHamza;
}

void Transliterator_Latn_to_Arab_ur::postProcess(std::vector<KYTToken>& tokens,
                                                 unsigned entityType) const {
  Transliterator_Latn_to_Arab::postProcess(tokens, entityType);
  Transliterator_Latn_to_Arab_fa::postProcessStatic(tokens, entityType);
}

namespace {

SimpleXLitSingleton urduIcSingleton;

} // namespace

void Transliterator_Latn_to_Arab_ur_ic::process(const std::vector<KYTToken>& input, unsigned,
                                                std::vector<KYTToken>& output) const {
  // The final and entire maps are given the empty table, so the rules come from the initial and
  // main tables alone. Results are appended to `output`, each keeping its token's `known` flag.
  urduIcSingleton.FullyInitialize(x_LATN_to_ARAB_UR_IC_INITIAL, x_LATN_to_ARAB_UR_IC, x_EMPTY_TABLE,
                                  x_EMPTY_TABLE);
  for (const KYTToken& token : input)
    output.push_back({map(token.text, urduIcSingleton.initialMap(), urduIcSingleton.mainMap(),
                          urduIcSingleton.finalMap(), urduIcSingleton.entireMap()),
                      token.known});
}

} // namespace internal
} // namespace kyt
} // namespace qd
