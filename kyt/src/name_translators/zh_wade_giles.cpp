// Wade-Giles from toneless pinyin, syllable by syllable, and the IC
// convention that joins a double surname with a hyphen.
#include "name_translators/zh_wade_giles.h"

#include <memory>
#include <utility>
#include <vector>

#include "framework/string_helpers.h"
#include "name_translators/zh_translator.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Copies UTF-16 units up to the terminating zero. The constants below are built with it during
// static initialisation, so the conversions must not be called before that has run.
qd_ustring Lit(const char16_t* text) {
  qd_ustring out;
  for (; *text; ++text) out.push_back(static_cast<unsigned short>(*text));
  return out;
}

// Pinyin initials.
const qd_ustring g_py_initial_j = Lit(u"j");
const qd_ustring g_py_initial_q = Lit(u"q");
const qd_ustring g_py_initial_x = Lit(u"x");
const qd_ustring g_py_initial_y = Lit(u"y");
const qd_ustring g_py_initial_sh = Lit(u"sh");
const qd_ustring g_py_initial_ch = Lit(u"ch");
const qd_ustring g_py_initial_zh = Lit(u"zh");
const qd_ustring g_py_initial_s = Lit(u"s");
const qd_ustring g_py_initial_h = Lit(u"h");
const qd_ustring g_py_initial_k = Lit(u"k");
const qd_ustring g_py_initial_g = Lit(u"g");

// Pinyin finals and whole syllables.
const qd_ustring g_py_final_er = Lit(u"er");
const qd_ustring g_py_final_uumlaut_e = Lit(u"\u00FCe");
const qd_ustring g_py_final_iong = Lit(u"iong");
const qd_ustring g_py_final_ian = Lit(u"ian");
const qd_ustring g_py_final_ie = Lit(u"ie");
const qd_ustring g_py_final_i = Lit(u"i");
const qd_ustring g_py_final_ui = Lit(u"ui");
const qd_ustring g_py_final_uo = Lit(u"uo");
const qd_ustring g_py_final_ong = Lit(u"ong");
const qd_ustring g_py_final_ou = Lit(u"ou");
const qd_ustring g_py_final_an = Lit(u"an");
const qd_ustring g_py_final_e = Lit(u"e");
const qd_ustring g_py_syllable_ci = Lit(u"ci");
const qd_ustring g_py_syllable_yi = Lit(u"yi");
const qd_ustring g_py_syllable_ri = Lit(u"ri");
const qd_ustring g_py_syllable_zi = Lit(u"zi");

// Wade-Giles pieces.
const qd_ustring g_gl_initial_sh = Lit(u"sh");
const qd_ustring g_gl_initial_ch = Lit(u"ch");
const qd_ustring g_gl_initial_chpos = Lit(u"ch'");
const qd_ustring g_gl_initial_tspos = Lit(u"ts'");
const qd_ustring g_gl_initial_ts = Lit(u"ts");
const qd_ustring g_gl_initial_tzpos = Lit(u"tz'");
const qd_ustring g_gl_initial_tz = Lit(u"tz");
const qd_ustring g_gl_initial_kpos = Lit(u"k'");
const qd_ustring g_gl_initial_hs = Lit(u"hs");
const qd_ustring g_gl_initial_tpos = Lit(u"t'");
const qd_ustring g_gl_initial_ppos = Lit(u"p'");
const qd_ustring g_gl_final_uumlaut_eh = Lit(u"\u00FCeh");
const qd_ustring g_gl_final_uei = Lit(u"uei");
const qd_ustring g_gl_final_su = Lit(u"su");
const qd_ustring g_gl_final_iung = Lit(u"iung");
const qd_ustring g_gl_final_ien = Lit(u"ien");
const qd_ustring g_gl_final_ieh = Lit(u"ieh");
const qd_ustring g_gl_final_ih = Lit(u"ih");
const qd_ustring g_gl_final_eh = Lit(u"eh");
const qd_ustring g_gl_final_ung = Lit(u"ung");
const qd_ustring g_gl_final_o = Lit(u"o");
const qd_ustring g_gl_final_u = Lit(u"u");
const qd_ustring g_gl_final_en = Lit(u"en");

const unsigned short kUUmlaut = 0x00FC;

// Takes pointers so that the list does not copy the strings; the comparison is by content.
bool OneOf(const qd_ustring& text, std::initializer_list<const qd_ustring*> options) {
  for (const qd_ustring* option : options)
    if (text == *option) return true;
  return false;
}

bool IsOpenVowel(unsigned short unit) { return unit == 'a' || unit == 'e' || unit == 'o'; }

} // namespace

// Accented vowels and digits do not count as letters, and U+00FC is the one exception. A tone mark
// would therefore cut a syllable in two, which is why the input has to be toneless.
bool isPinyinLetter(unsigned short unit) {
  return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') || unit == kUUmlaut;
}

// Returns the first position from start whose letter status differs from lettersWanted, or the
// limit when there is none. False skips separators to the next syllable and true runs to the end
// of one. The limit is first cut to the text length.
size_t skipPinyin(bool lettersWanted, size_t start, const qd_ustring& text, size_t limit) {
  if (limit > text.size()) limit = text.size();
  for (size_t i = start; i < limit; ++i)
    if (isPinyinLetter(text[i]) != lettersWanted) return i;
  return limit;
}

// Expects the pinyin initial, not the converted one: "chi" and "qi" both become "ch'" plus a
// final, but only the first takes "ih". A final without a rule comes back as it is, apart from the
// umlaut step.
qd_ustring ZHTranslator::GlFinalConvert(const qd_ustring& initial, const qd_ustring& final) {
  qd_ustring rest = final;
  if (!rest.empty() && rest[0] == 'u' &&
      OneOf(initial, {&g_py_initial_j, &g_py_initial_q, &g_py_initial_y, &g_py_initial_x}))
    rest[0] = kUUmlaut;

  if (rest == g_py_final_ong) return g_gl_final_ung;
  if (rest == g_py_final_ie) return g_gl_final_ieh;
  if (rest == g_py_final_ian) return g_gl_final_ien;
  if (rest == g_py_final_iong) return g_gl_final_iung;
  if (rest == g_py_final_i) {
    // "zhi" becomes "chih" and "shi" becomes "shih"; after other initials, as in "li", the i
    // stays.
    if (OneOf(initial, {&g_py_initial_ch, &g_py_initial_sh, &g_py_initial_zh}))
      return g_gl_final_ih;
    // This final brings its own s, which follows the initial s: "si" becomes "ssu".
    if (initial == g_py_initial_s) return g_gl_final_su;
    return rest;
  }
  if (rest == g_py_final_e) {
    // "ge" becomes "ko" and "he" becomes "ho", while "ye" takes the next rule and becomes "yeh".
    if (OneOf(initial, {&g_py_initial_g, &g_py_initial_k, &g_py_initial_h})) return g_gl_final_o;
    if (initial == g_py_initial_y) return g_gl_final_eh;
    return rest;
  }
  if (rest == g_py_final_uo) {
    // These four initials keep the u, so "guo" becomes "kuo"; elsewhere it is dropped, so "duo"
    // becomes "to" and "zhuo" becomes "cho".
    if (OneOf(initial, {&g_py_initial_g, &g_py_initial_h, &g_py_initial_k, &g_py_initial_sh}))
      return rest;
    return g_gl_final_o;
  }
  if (rest == g_py_final_ui && OneOf(initial, {&g_py_initial_k, &g_py_initial_g}))
    return g_gl_final_uei;
  if (rest == g_py_final_uumlaut_e) return g_gl_final_uumlaut_eh;
  // "you" becomes "yu". It stays distinct from pinyin "yu", whose u was turned into U+00FC above.
  if (rest == g_py_final_ou && initial == g_py_initial_y) return g_gl_final_u;
  if (rest == g_py_final_an && initial == g_py_initial_y) return g_gl_final_en;
  return rest;
}

qd_ustring ZHTranslator::PinyinToGiles(const qd_ustring& syllable) {
  if (syllable.empty()) return qd_ustring();
  // Two-letter initials go first, because the switch below looks at one letter only and would
  // treat "zhong" as z plus "hong". Here it gives "ch" plus "ung", "chung".
  if (syllable.size() >= 2 && syllable[1] == 'h') {
    qd_ustring initial;
    if (syllable[0] == 's')
      initial = g_gl_initial_sh;
    else if (syllable[0] == 'z')
      initial = g_gl_initial_ch;
    else if (syllable[0] == 'c')
      initial = g_gl_initial_chpos;
    return initial + GlFinalConvert(syllable.substr(0, 2), syllable.substr(2));
  }
  // Whole syllables that the general split would get wrong must be caught before the switch: "ci",
  // for example, would come out as "ts'i" instead of "tz'u". The others give "erh", "o", "i",
  // "jih" and "tzu".
  if (syllable == g_py_final_er) return g_py_final_er + g_py_initial_h;
  if (syllable == g_py_final_e) return g_gl_final_o;
  if (syllable == g_py_syllable_ci) return g_gl_initial_tzpos + g_gl_final_u;
  if (syllable == g_py_syllable_yi) return g_py_final_i;
  if (syllable == g_py_syllable_ri) return Lit(u"j") + g_gl_final_ih;
  if (syllable == g_py_syllable_zi) return g_gl_initial_tz + g_gl_final_u;

  qd_ustring initial;
  switch (syllable[0]) {
  case 'b': initial = Lit(u"p"); break;
  case 'c': initial = g_gl_initial_tspos; break;
  case 'd': initial = Lit(u"t"); break;
  case 'g': initial = Lit(u"k"); break;
  case 'j': initial = g_gl_initial_ch; break;
  case 'k': initial = g_gl_initial_kpos; break;
  case 'p': initial = g_gl_initial_ppos; break;
  case 'q': initial = g_gl_initial_chpos; break;
  case 'r': initial = Lit(u"j"); break;
  case 't': initial = g_gl_initial_tpos; break;
  case 'x': initial = g_gl_initial_hs; break;
  case 'z': initial = g_gl_initial_ts; break;
  // Letters without a change of their own stay, including a leading vowel: "an" is split into "a"
  // and "n" and joined again unchanged.
  default: initial = syllable.substr(0, 1); break;
  }
  // The final is looked up under the pinyin letter, so "xian" is "hs" plus the final for x, "ien",
  // which gives "hsien".
  return initial + GlFinalConvert(syllable.substr(0, 1), syllable.substr(1));
}

// Each unbroken run of letters is taken as one syllable, so the syllables must arrive separated:
// "bei jing" gives "pei ching", but "beijing" would be converted as a single syllable with initial
// b.
void ZHTranslator::GetGiles(std::vector<chReadingResult>& variants) {
  std::vector<chReadingResult> kept;
  kept.reserve(variants.size());
  for (const chReadingResult& variant : variants) {
    chReadingResult converted;
    // Only the score, the token texts and the known flags are carried over into the converted
    // variant.
    converted.score = variant.score;
    for (const chKYTToken& token : variant.tokens) {
      const qd_ustring& text = token.text;
      qd_ustring out;
      size_t i = 0;
      for (;;) {
        const size_t begin = skipPinyin(false, i, text, text.size());
        // Ends the loop for an empty token too, and drops whatever follows the last syllable.
        if (begin == text.size()) break;
        const size_t end = skipPinyin(true, begin, text, text.size());
        const qd_ustring syllable = text.substr(begin, end - begin);
        // Only the unit directly before the syllable decides the separator, so a run of separators
        // yields at most one. A space is kept; any other separator vanishes, or becomes an
        // apostrophe before a, e or o: "xi'an" gives "hsi'an".
        if (begin != 0) {
          if (text[begin - 1] == ' ')
            out.push_back(' ');
          else if (IsOpenVowel(syllable[0]))
            out.push_back('\'');
        }
        out += PinyinToGiles(syllable);
        i = end;
      }
      chKYTToken convertedToken;
      convertedToken.text = out;
      convertedToken.known = token.known;
      converted.tokens.push_back(std::move(convertedToken));
    }
    bool duplicate = false;
    // Scores and known flags play no part in the comparison. The earliest of several equal
    // variants survives with its own score, so the order of the input matters and is kept.
    for (const chReadingResult& other : kept) {
      if (other.tokens.size() != converted.tokens.size()) continue;
      bool same = true;
      for (size_t t = 0; same && t < other.tokens.size(); ++t)
        same = other.tokens[t].text == converted.tokens[t].text;
      if (same) {
        duplicate = true;
        break;
      }
    }
    if (!duplicate) kept.push_back(std::move(converted));
  }
  variants = std::move(kept);
}

std::unique_ptr<TranslatorResult> ZHTranslator::applyICstandardForResult(
    std::unique_ptr<TranslatorResult> result, unsigned entityType) {
  // Every early return hands the caller's own object back, and a null result passes through.
  if (!result) return result;
  // Entity type 0 is accepted as well as 0x10000.
  if (entityType != 0 && entityType != 0x10000) return result;
  if (result->GetNumLangOfOriginIndices() < 2 || result->GetLanguageOfOrigin() == nullptr)
    return result;
  const unsigned language = result->GetLanguageOfOrigin()[0];
  if (language != 6 && language != 0) return result;
  const qd_ustring& name = result->TranslatedName();
  if (split(name, ' ').size() != 3) return result;
  const size_t typeOffsets = result->GetNumFieldTypeIndices();
  // Each field takes a start and an end offset, so three fields need six. The check also guards
  // the reads of types[0] to types[2].
  if (typeOffsets < 6) return result;
  const unsigned* types = result->GetFieldTypes();
  if (types[0] != kZhFieldSurname || types[1] != kZhFieldSurname || types[2] != kZhFieldGivenName)
    return result;

  qd_ustring joined = name;
  // Replaces only the first space: "ssu ma ch'ien" becomes "ssu-ma ch'ien". One unit replaces one
  // unit, so the length stays the same and the offsets copied below still fit.
  joined[joined.find(' ')] = '-';
  std::unique_ptr<TranslatorResult> adjusted(
      new TranslatorResult(joined, result->GetOverallConfidence(), result->ImprovedName(),
                           result->GetImprovementConfidence()));
  // The pointers read here and below come from the old result, which has to stay alive until they
  // have been passed on.
  adjusted->setUnknownIndices(result->GetUnknownIndices(), result->GetNumIndices());
  adjusted->setLanguageOfOrigin(language);
  // Passes exactly the six offsets of the three checked fields; both surname parts keep their
  // separate spans although a hyphen now joins them.
  adjusted->SetFieldTypes(types, result->GetFieldTypeIndices(), 6);
  return adjusted;
}

} // namespace internal
} // namespace kyt
} // namespace qd
