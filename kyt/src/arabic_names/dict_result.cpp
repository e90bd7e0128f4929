/*
 * Holds the reading labels and the comparisons and rank values of dictionary readings. Labels are
 * compared as text, so GetPOSPriority depends on pos holding exactly one of these strings;
 * SortPrio then combines that value with the source class, the confidence and the rank
 * dictionary's value into one key.
 */
#include "arabic_names/dict_result.h"

namespace qd {
namespace kyt {
namespace internal {

const char16_t PN_POS[] = u"Name";
const char16_t FOREIGN_NAME_POS[] = u"Foreign name";
const char16_t TITLE_POS[] = u"Person title";
const char16_t ART_POS[] = u"Definite Article";
const char16_t NOUN_POS[] = u"Noun";
const char16_t ADJ_POS[] = u"Adjective";
const char16_t ABBREVIATION_POS[] = u"Abbreviation";
const char16_t INITIAL_POS[] = u"Initial";
const char16_t org_sgen[] = u"Generated";

const char16_t textHoistName1[] = u"\u0639\u064E\u0644\u0650\u064A\u0651";
const char16_t textHoistName2[] = u"\u062D\u064E\u0633\u064E\u0646";
const char16_t textHoistName3[] = u"\u0627\u064E\u0644\u0652\u062D\u064E\u0633\u064E\u0646";
const char16_t textHoistName4[] =
    u"\u0625\u0650\u0628\u0652\u0631\u064E\u0627\u0647\u0650\u064A\u0645";
const char16_t textHoistName5[] = u"\u0628\u0650\u0646";

qd_ustring ReadingText(const char16_t* text) {
  qd_ustring out;
  for (; *text; ++text) out.push_back(static_cast<unsigned short>(*text));
  return out;
}

bool SameText(const qd_ustring& s, const char16_t* text) {
  size_t i = 0;
  for (; i < s.size(); ++i) {
    // The test for zero stops at the terminator when the string is longer than the text; the final
    // return rejects a string that is only a prefix of it.
    if (text[i] == 0 || s[i] != static_cast<unsigned short>(text[i])) return false;
  }
  return text[i] == 0;
}

namespace {

qd_ustring Terminated(const unsigned short* text) {
  qd_ustring out;
  if (text != nullptr) {
    for (; *text; ++text) out.push_back(*text);
  }
  return out;
}

} // namespace

// A null pointer gives an empty text. The source class stays 0, ahead of the classes 1 to 5 that
// analysed readings get.
DictResult::DictResult(const unsigned short* vocalized_, const unsigned short* gloss_,
                       const unsigned short* pos_, bool article_)
    : vocalized(Terminated(vocalized_)),
      gloss(Terminated(gloss_)),
      pos(Terminated(pos_)),
      source(ReadingText(org_sgen)),
      article(article_) {}

bool DictResult::equalsExceptPossiblyGloss(const DictResult& other) const {
  return vocalized == other.vocalized && pos == other.pos;
}

// Source, confidence and the other ranking fields are ignored, so equal readings can still rank
// differently.
bool DictResult::operator==(const DictResult& other) const {
  return equalsExceptPossiblyGloss(other) && gloss == other.gloss;
}

// The order of the tests matters: a low stem category lifts a foreign name from 3 to 2, but leaves
// a title at 1.
double DictResult::GetPOSPriority() const {
  if (hoistable) return 0;
  if (SameText(pos, TITLE_POS)) return 1;
  if (SameText(pos, PN_POS) || SameText(pos, ART_POS) || lowStemCategory) return 2;
  if (SameText(pos, FOREIGN_NAME_POS)) return 3;
  if (SameText(pos, NOUN_POS)) return 4;
  if (SameText(pos, ADJ_POS)) return 5;
  return 6;
}

double DictResult::SortPrio() const {
  // A name of class 1 with confidence 1 gets 4096 + 512 = 4608 before the dictionary's value is
  // added. The round-trip bonus is six class steps, so it outweighs even class 5: 20480 - 24576 =
  // -4096.
  return 4096.0 * sourceClass - (roundTrip ? 24576.0 : 0.0) + 255.0 * (1.0 - confidence) +
         256.0 * GetPOSPriority() + GetDiaPriority();
}

void NVLComputer(DictResult& result) {
  int32_t letters = 0;
  for (unsigned short u : result.vocalized) {
    // The vowel signs and shadda lie between the two ranges and are not counted: textHoistName1
    // has six units but three letters.
    if ((u >= 0x0621 && u <= 0x064A) || u > 0x0670) ++letters;
  }
  result.nonVowelLetters = letters;
}

// The match is exact, vowel signs included, so an unvocalised spelling of the same name is not
// found.
bool IsNameHoistable(const qd_ustring& form) {
  for (const char16_t* name :
       {textHoistName1, textHoistName2, textHoistName3, textHoistName4, textHoistName5}) {
    if (SameText(form, name)) return true;
  }
  return false;
}

} // namespace internal
} // namespace kyt
} // namespace qd
