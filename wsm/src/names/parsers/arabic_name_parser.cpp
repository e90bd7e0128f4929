// Each word is examined on its own (article, fixed words, nisba, modifiers),
// then the words together (surname from the right for persons, given
// names, leading honorifics, first given name); last, every word gets its
// generators with its right neighbour known.
#include "names/parsers/arabic_name_parser.h"

#include "names/model/arabic_name_component.h"
#include "names/model/name_impl.h"
#include "qd_arabic_letters.h"

#include <memory>
#include <vector>

namespace QDNM {
namespace {

namespace ar = qd::arabic;

typedef unsigned short u16;

const u16 kServant[] = {ar::kAin, ar::kBeh, ar::kDal, 0};
const u16 kFather[] = {ar::kAlef, ar::kBeh, ar::kWaw, 0};
const u16 kMother[] = {ar::kAlef, ar::kMeem, 0};
const u16 kAlDin[] = {ar::kAlef, ar::kLam, ar::kDal, ar::kYeh, ar::kNoon, 0};
const u16 kGod[] = {ar::kAlef, ar::kLam, ar::kLam, ar::kHeh, 0};
const u16 kNejad1[] = {ar::kNoon, ar::kJeh, ar::kAlef, ar::kDal, 0};
const u16 kNejad2[] = {ar::kNoon, ar::kJeem, ar::kAlef, ar::kDal, 0};
const u16 kZadeh[] = {ar::kZain, ar::kAlef, ar::kDal, ar::kHeh, 0};
const u16 kTabar[] = {ar::kTeh, ar::kBeh, ar::kAlef, ar::kReh, 0};

const u16 kBn[] = {ar::kBeh, ar::kNoon, 0};
const u16 kBnt[] = {ar::kBeh, ar::kNoon, ar::kTeh, 0};
const u16 kIbn[] = {ar::kAlef, ar::kBeh, ar::kNoon, 0};
const u16 kAbi[] = {ar::kAlef, ar::kBeh, ar::kYeh, 0};
const u16 kBni[] = {ar::kBeh, ar::kNoon, ar::kYeh, 0};
const u16* const nisba_tags[] = {kBn, kBnt, kIbn, kBn, kFather, kAbi, nullptr};

const u16 kHaj[] = {ar::kHah, ar::kAlef, ar::kJeem, 0};
const u16 kSheikh[] = {ar::kSheen, ar::kYeh, ar::kKhah, 0};
const u16 kAmir[] = {ar::kAlef, ar::kMeem, ar::kYeh, ar::kReh, 0};
const u16 kImam[] = {ar::kAlef, ar::kMeem, ar::kAlef, ar::kMeem, 0};
const u16* const honorifics[] = {kHaj, kSheikh, kAmir, kImam, nullptr};

const u16* const left_modifiers[] = {kBni, kBn,     kBnt, kServant, kFather,
                                     kAbi, kMother, kIbn, nullptr};

enum : unsigned {
  kTypeSurname = 1,
  kTypeFirstGiven = 2,
  kTypeGiven = 3,
  kTypeHonorific = 4,
  kTypeModifier = 5
};
enum : unsigned {
  kAttrAl = 1,
  kAttrGod = 2,
  kAttrNisba = 3,
  kAttrAbd = 6,
  kAttrKunyaTag = 8,
  kAttrNisbaTag = 9,
  kAttrAlDin = 10,
  kAttrNejad = 12,
  kAttrZadeh = 13,
  kAttrTabar = 14
};
const unsigned kNameAttrKunya = 3;

// Marks one word from its own letters, before any role is given. The attribute chain stops at its
// first match, so a word gets at most one mark from it; the article, nisba and modifier tests
// stand apart from the chain and can add to its result.
void ExamineComponent(ArabicNameComponent& c) {
  const qd_ustring& n = c.stlNormalizedString();
  const qd_ustring& stem = c.StemString();
  bool article = false;
  // Alef and lam at the front are not enough for an article: the stem must also start with the
  // letter that follows them. The size test keeps n[2] inside the word.
  if (n.size() > 2 && n[0] == ar::kAlef && n[1] == ar::kLam && !stem.empty() && n[2] == stem[0]) {
    c.AddAttribute(kAttrAl);
    article = true;
  }
  const qd_ustring s = c.NoAlNormalizedString();
  // The chain mostly compares the whole word, article included, because kAlDin and kGod hold the
  // alef and lam themselves. The nisba tags and the modifiers are compared with s, the form from
  // NoAlNormalizedString.
  const u16* nt = n.c_str();
  if (arCompareWithAlefTricks(nt, kServant)) {
    c.AddAttribute(kAttrAbd);
  } else if (arCompareWithAlefTricks(nt, kFather) || arCompareWithAlefTricks(nt, kMother)) {
    c.AddAttribute(kAttrKunyaTag);
  } else if (inTableWithAlefTricks(s.c_str(), nisba_tags)) {
    // The kunya test comes first, so a bare kFather does not get this mark although it stands in
    // nisba_tags.
    c.AddAttribute(kAttrNisbaTag);
  } else if (arCompareWithAlefTricks(nt, kAlDin)) {
    c.AddAttribute(kAttrAlDin);
  } else if (arCompareWithAlefTricks(nt, kGod)) {
    c.AddAttribute(kAttrGod);
  } else if (arCompareWithAlefTricks(nt, kNejad1) || arCompareWithAlefTricks(nt, kNejad2)) {
    c.AddAttribute(kAttrNejad);
  } else if (arCompareWithAlefTricks(nt, kZadeh)) {
    c.AddAttribute(kAttrZadeh);
  } else if (arCompareWithAlefTricks(nt, kTabar)) {
    c.AddAttribute(kAttrTabar);
  }
  if (!n.empty() && n.back() == ar::kYeh && article) c.AddAttribute(kAttrNisba);
  if (inTableWithAlefTricks(s.c_str(), left_modifiers)) c.SetType(kTypeModifier);
}

void ExamineComponents(std::vector<ArabicNameComponent*>& cs, unsigned entityType) {
  // Only a value of 1 in the upper 16 bits means a person, as in 0x00010002. Other entities get no
  // surname and no honorific.
  const bool person = (entityType >> 16) == 1;
  bool haveSurname = false;
  unsigned givenCount = 0;
  for (std::size_t i = cs.size(); i-- > 0;) {
    ArabicNameComponent& c = *cs[i];
    const bool fixed = c.Type() == kTypeModifier || c.HasAttribute(kAttrAbd);
    // The walk runs from the last word to the first. A word marked kAttrNejad is passed over for
    // the surname but is then typed as given: in A B Nejad, B becomes the surname, and A and the
    // last word are given names.
    if (person && !haveSurname && !fixed && !c.HasAttribute(kAttrNejad)) {
      c.SetType(kTypeSurname);
      haveSurname = true;
    } else if (!fixed) {
      c.SetType(kTypeGiven);
      ++givenCount;
    }
    // The tag words are modifiers themselves, so the mark does not depend
    // on the role just given.
    if (c.HasAttribute(kAttrNisbaTag) && i + 1 < cs.size()) cs[i + 1]->AddAttribute(kAttrNisba);
  }
  // A person's single word keeps its surname role even if it is in the honorifics table, since no
  // given name was counted. The scan ends at the first word outside the table, so a later
  // honorific keeps its role.
  if (person && givenCount > 0) {
    for (ArabicNameComponent* c : cs) {
      if (!inTableWithAlefTricks(c->NoAlNormalizedString().c_str(), honorifics)) break;
      // Each retyped given name leaves the count, so that the next step sees how many remain. In
      // Haj A B, where B is the surname, the count falls from 2 to 1 and A stays kTypeGiven
      // instead of becoming kTypeFirstGiven.
      if (c->Type() == kTypeGiven && givenCount > 0) --givenCount;
      c->SetType(kTypeHonorific);
    }
  }
  if (givenCount > 1) {
    for (ArabicNameComponent* c : cs) {
      if (c->Type() == kTypeGiven) {
        c->SetType(kTypeFirstGiven);
        break;
      }
    }
  }
}

int GeneratorFlags(QD_LanguageID_enum language) {
  switch (language) {
  case QD_LANGUAGE_URDU: return 0x11000000;
  case QD_LANGUAGE_PUSHTO: return 0x10000000;
  case QD_LANGUAGE_PERSIAN:
  case QD_LANGUAGE_DARI:
  case QD_LANGUAGE_WESTERN_FARSI: return 0x01000000;
  default: return 0;
  }
}

} // namespace

bool IsArabicUnit(unsigned short unit) {
  // Vowel marks U+064B..U+0652 and the digits U+0660..U+0669 lie inside the accepted range, so
  // they stay in a word; a space, a hyphen or a zero-width non-joiner ends it.
  return unit >= 0x0620 && unit <= 0x06F9 && !(unit >= 0x066A && unit <= 0x066F) &&
         !(unit >= 0x06D6 && unit <= 0x06EF);
}

unsigned SkipArabic(bool arabic, unsigned from, const unsigned short* text, unsigned length) {
  while (from < length && IsArabicUnit(text[from]) == arabic) ++from;
  return from < length ? from : length;
}

bool arCompareWithAlefTricks(const unsigned short* text, const unsigned short* word) {
  // A text shorter than the word shows its 0 against a letter and fails there, so neither string
  // is read past its end. A longer text is rejected after the loop.
  for (; *word != 0; ++word, ++text) {
    if (*text == *word) continue;
    if (*word == ar::kAlef && (*text == ar::kAlefMadda || *text == ar::kAlefHamzaAbove ||
                               *text == ar::kAlefHamzaBelow || *text == ar::kWasla)) {
      continue;
    }
    return false;
  }
  return *text == 0;
}

bool inTableWithAlefTricks(const unsigned short* text, const unsigned short* const* table) {
  for (; *table != nullptr; ++table) {
    if (arCompareWithAlefTricks(text, *table)) return true;
  }
  return false;
}

unsigned StringRemoveCharOccurrences(qd_ustring& text, unsigned short unit) {
  const std::size_t before = text.size();
  qd_ustring kept;
  kept.reserve(before);
  for (unsigned short u : text) {
    if (u != unit) kept += u;
  }
  text.swap(kept);
  return static_cast<unsigned>(before - text.size());
}

unsigned StringCharReplace(qd_ustring& text, unsigned short from, unsigned short to) {
  unsigned count = 0;
  for (unsigned short& u : text) {
    if (u == from) {
      u = to;
      ++count;
    }
  }
  return count;
}

ArabicNameParser* ArabicNameParser::Create(QD_LanguageID_enum language) {
  return new x_ArabicNameParser(language);
}

Name* x_ArabicNameParser::Parse(const qd_ustring& text, unsigned entityType) {
  const unsigned short* t = text.c_str();
  const unsigned length = static_cast<unsigned>(text.size());
  std::vector<std::unique_ptr<ArabicNameComponent>> owned;
  for (unsigned pos = SkipArabic(false, 0, t, length); pos < length;) {
    const unsigned end = SkipArabic(true, pos, t, length);
    qd_ustring word(t + pos, end - pos);
    // For this language the superscript alef is removed from the word itself, and so from the
    // string and the stem; for the others it goes only from the normalized form.
    if (language_ == QD_LANGUAGE_WESTERN_FARSI)
      StringRemoveCharOccurrences(word, ar::kSuperscriptAlef);
    // The filter drops the marks from kFathatan to kSukun; the superscript alef lies outside that
    // range and needs its own removal. Wasla becomes a plain alef because the article test in
    // ExamineComponent accepts no other form.
    qd_ustring normalized;
    for (unsigned short u : word) {
      if (u < ar::kFathatan || u > ar::kSukun) normalized += u;
    }
    StringCharReplace(normalized, ar::kWasla, ar::kAlef);
    StringRemoveCharOccurrences(normalized, ar::kSuperscriptAlef);
    auto c = std::make_unique<ArabicNameComponent>();
    c->SetString(word);
    c->SetNormalizedString(normalized);
    c->SetStemString(word);
    owned.push_back(std::move(c));
    pos = SkipArabic(false, end, t, length);
  }

  auto name = std::make_unique<NameImpl>();
  name->SetLanguage(language_);
  // Without a single Arabic unit the whole text becomes one component marked as Latin.
  // ParserManagerImpl reads that script from the name and sends the text to the Latin parser for
  // the same language.
  if (owned.empty()) {
    auto c = std::make_unique<ArabicNameComponent>();
    c->SetString(text);
    c->SetNormalizedString(text);
    c->SetStemString(text);
    name->SetComponents({c.release()});
    name->SetScript(QD_ISO15924_Latn);
    return name.release();
  }
  name->SetScript(QD_ISO15924_Arab);
  std::vector<ArabicNameComponent*> cs;
  for (auto& c : owned) cs.push_back(c.get());
  // Every word needs its marks before roles are chosen, since ExamineComponents reads the types
  // and attributes set here, also those of neighbouring words.
  for (ArabicNameComponent* c : cs) ExamineComponent(*c);
  ExamineComponents(cs, entityType);
  // The name itself is marked only when a kunya tag is followed by exactly one word; with three
  // words the tag marks just its own component.
  if (cs.size() == 2 && cs[0]->HasAttribute(kAttrKunyaTag)) name->AddAttribute(kNameAttrKunya);
  const int flags = GeneratorFlags(language_);
  for (std::size_t i = 0; i < cs.size(); ++i) {
    cs[i]->ComputeOrthomatchVectors(i + 1 < cs.size() ? cs[i + 1] : nullptr, flags, flags);
    cs[i]->ComputeShadowType();
  }
  std::vector<NameComponent*> handed;
  for (auto& c : owned) handed.push_back(c.release());
  name->SetComponents(handed);
  return name.release();
}

} // namespace QDNM
