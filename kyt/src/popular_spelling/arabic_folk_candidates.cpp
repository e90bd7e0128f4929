// Candidate collection for one word of a popular Latin spelling of an
// Arabic name.
//
// The particle recursion tries its rules in a fixed order on the
// lower-cased word, and the first that applies decides: Abd (with the
// article's consonant, or Abdallah whole), Amr, Abi, Abu, Bani, Bin, a
// trailing ad-Din, Allah, the article alone, a trailing Allah, and finally
// the plain lookup. A leading particle is split off and the rest recursed
// on; a trailing one is split off and the head looked up. Either way the
// whole word is looked up as well, since many compounds are dictionary
// entries of their own (Abdulrahman).
//
// A lookup maps the spelling through the interpretation-grammar dictionary
// to Arabic forms, analyses each form with the person analyzer and keeps
// its readings, weighted by the hit. A spelling that finds nothing but
// starts with an article is looked up again without it, and the forms then
// get the article in front (assimilated, with shadda, before a sun letter).
// Each native reading is then written back into Latin by the registry's
// Arabic-to-Latin translators; one that reproduces the spelling is marked
// roundTrip, which the ranking puts first.
#include <algorithm>
#include <memory>
#include <vector>

#include "arabic_names/ar_singleton.h"
#include "framework/prepare_words.h"
#include "popular_spelling/ar_regexp.h"
#include "popular_spelling/latin_arabic_folk_translator.h"
#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "qd_arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// The Arabic particles.
const char16_t Abd[] = u"\u0639\u064E\u0628\u0652\u062F";
const char16_t Abdallah[] =
    u"\u0639\u064E\u0628\u0652\u062F\u0020\u0627\u064E\u0644\u0644\u0651\u0670\u0647";
const char16_t Amr[] = u"\u0639\u064E\u0645\u0652\u0631\u0648";
const char16_t Abu[] = u"\u0623\u064E\u0628\u064F\u0648";
const char16_t Abi[] = u"\u0623\u064E\u0628\u0650\u064A";
const char16_t Bin[] = u"\u0628\u0650\u0646";
const char16_t Bani[] = u"\u0628\u064E\u0646\u0650\u064A";
const char16_t AdDin[] = u"\u0627\u064E\u0644\u062F\u0651\u0650\u064A\u0646";
const char16_t Allah[] = u"\u0627\u064E\u0644\u0644\u0651\u0670\u0647";
const char16_t Al[] = u"\u0627\u064E\u0644";
const char16_t Aal[] = u"\u0622\u0644";

const unsigned short kShadda = 0x0651;
const unsigned short kSukun = 0x0652;

// The sun letters among U+0628 to U+064A.
bool Sunar(unsigned short c) { return qd::arabic::IsSunLetter(c); }

// The patterns of the particles.
const char kAbdPattern[] = "['`]?abd[iyeaou][lrns]";
const char kAbdallahRest[] = "l?ah?$";
const char kAmrPattern[] = "['`]?amr$";
const char kAbiPattern[] = "abi";
const char kAbuPattern[] = "ab(ou|oo|uu|u|o)";
const char kBaniPattern[] = "b[ea]ni";
const char kBenPattern[] = "ben";
const char kBinPattern[] = "b[ie]n";
const char kDinTail[] = "[uaoe][dl]?d(ine?|een)";
const char kAlaaPattern[] = "[ea]ll?";
const char kUlElPattern[] = "[ue]l$";
const char kAllahTail[] = "[uaoe]l?lah?";
const char kAttaPattern[] = "['`]?att?";
const char kArticlePattern[] = "[ae]l";

// Latin spellings put in place of a word whose particle hides its head.
const char kAlaaSpelling[] = "`alaa'";
const char kDiinSpelling[] = "ad-diin";
const char kAtaSpelling[] = "`ata";
const char kAllahSpelling[] = "allah";

const unsigned kPerson = 0x10000;
const unsigned kBackTranslationOptions = 384;

qd_ustring Text(const char16_t* text) { return ReadingText(text); }

// The glosses, prefixes and suffixes are ASCII, so their UTF-8 is their
// UTF-16 unit by unit.
qd_ustring Text(const char* text) {
  qd_ustring out;
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

bool Is(const qd_ustring& token, const char* text) { return token == Text(text); }

DictResult Fixed(const char16_t* form, const char* gloss, const char16_t* pos, bool article) {
  const qd_ustring f = Text(form), g = Text(gloss), p = Text(pos);
  return DictResult(f.c_str(), g.c_str(), p.c_str(), article);
}

int AddFixed(TranslatorLatnFolkToArabArNativeState& state, const char16_t* form, const char* gloss,
             const char16_t* pos, bool article = false) {
  state.candidates.push_back(Fixed(form, gloss, pos, article));
  return 1;
}

void LowerAscii(qd_ustring& text) {
  for (unsigned short& u : text) {
    if (u >= 'A' && u <= 'Z') u = static_cast<unsigned short>(u - 'A' + 'a');
  }
}

// The registry's Arabic-to-Latin translators into the word's script and
// language, one per scheme but SATTS, Buckwalter and the popular
// spelling, in scheme order; a scheme whose translator cannot be made is
// left out. They live as long as the object.
class BackTranslators {
 public:
  explicit BackTranslators(const QD_Text_Domain& latin) {
    const QD_Text_Domain arabic(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC,
                                static_cast<QD_Xlit_Scheme_enum>(1999));
    factory_.reset(qd::kyt::TranslatorFactory::Create());
    const unsigned count = factory_->GetNumberOfSupportedTargetSchemes(arabic, latin);
    std::vector<QD_Xlit_Scheme_enum> schemes(count);
    if (count > 0) factory_->GetSupportedTargetSchemes(arabic, latin, count, schemes.data());
    for (QD_Xlit_Scheme_enum scheme : schemes) {
      if (scheme == 4 || scheme == 5 || scheme == 1997) continue;
      const QD_Text_Domain target(latin.getScript(), latin.getLanguage(), scheme);
      std::unique_ptr<qd::kyt::Translator> t;
      try {
        t.reset(factory_->CreateTranslator(arabic, target));
      } catch (const qd::kyt::TranslatorException&) {
        continue;
      }
      if (!t) continue;
      t->SetOptions(kBackTranslationOptions);
      translators_.push_back(std::move(t));
    }
  }

  // Whether a translator writes the Arabic form as the spelling (ASCII
  // capitals lowered), asking them in order until one does.
  bool RoundTrips(const qd_ustring& form, const qd_ustring& spelling) const {
    for (const auto& t : translators_) {
      qd::kyt::TranslatorResult* result = nullptr;
      const unsigned n = t->TranslateName(form.c_str(), kPerson, QD_LANGUAGE_ARABIC, 1, &result);
      if (n == 0 || result == nullptr) continue;
      qd_ustring back(result->GetTranslatedName());
      delete result;
      LowerAscii(back);
      if (back == spelling) return true;
    }
    return false;
  }

 private:
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
  std::vector<std::unique_ptr<qd::kyt::Translator>> translators_;
};

} // namespace

int TranslatorLatnFolkToArabArNative::ComputeOneFuzromajiPossibilitySet(
    const qd_ustring& token, TranslatorLatnFolkToArabArNativeState& state) const {
  if (token.empty()) return 0;
  return C1FRjPSRecurse(token, 0, state);
}

int TranslatorLatnFolkToArabArNative::C1FRjPSRecurse(
    const qd_ustring& token, int depth, TranslatorLatnFolkToArabArNativeState& state) const {
  const size_t len = token.size();

  if (const size_t n = ar_regexp(token, kAbdPattern); n > 0) {
    state.article = true;
    const unsigned short c = token[n - 1];
    qd_ustring rest = token.substr(n);
    if (rest.size() == 1 && rest[0] == c) rest.clear();
    if (rest.empty()) return AddFixed(state, Abd, "`Abd-al- (servant of the)", NOUN_POS, true);
    if (c == 'l' && ar_regexp(rest, kAbdallahRest) > 0) {
      state.article = false;
      return AddFixed(state, Abdallah, "`Abdallah (servant of Allah)", PN_POS);
    }
    return GenericAbu(depth + 1, token, n, Abd, "Servant of the ", state);
  }
  if (ar_regexp(token, kAmrPattern) > 0) {
    state.article = false;
    return AddFixed(state, Amr, "`Amr (not `Umar)", PN_POS);
  }
  if (const size_t e = ar_regexp(token, kAbiPattern); e > 0) {
    if (len - e > 2) return GenericAbu(depth + 1, token, e, Abi, "Father of ", state);
    return PushVoleResults(token, state);
  }
  if (const size_t e = ar_regexp(token, kAbuPattern); e > 0) {
    if (len == e) return AddFixed(state, Abu, "Abu (father of)", PN_POS);
    if (len - e == 1 && token[e] == 'l')
      return AddFixed(state, Abu, "Abul (father of the)", PN_POS, true);
    int added = GenericAbu(depth + 1, token, e, Abu, "Father of ", state);
    if (token[e] == 'l') {
      state.article = true;
      added += GenericAbu(depth + 1, token, e + 1, Abu, "Father of the ", state);
    }
    return added;
  }
  if (const size_t f = ar_regexp(token, kBaniPattern); f > 0) {
    if (len - f <= 2) return PushVoleResults(token, state);
    int added = GenericAbu(depth + 1, token, f, Bani, "Tribe of ", state);
    if (const size_t h = ar_regexp(token, kBenPattern); h > 0)
      added += GenericAbu(depth + 1, token, h, Bin, "Son of ", state);
    return added;
  }
  if (const size_t g = ar_regexp(token, kBinPattern); g > 0) {
    if (len - g > 2) return GenericAbu(depth + 1, token, g, Bin, "Son of ", state);
    return PushVoleResults(token, state);
  }
  if (const size_t h = ar_tail_regexp(token, kDinTail); h > 0) {
    if (h == len) return AddFixed(state, AdDin, "(of) the Faith", NOUN_POS);
    if (ar_regexp(token, kAlaaPattern) > 0) {
      const qd_ustring spelling = Text(kAlaaSpelling) + Text(kDiinSpelling);
      return GenericDiin(depth + 1, spelling, Text(kDiinSpelling).size(), AdDin, " of the Faith",
                         state);
    }
    if (len - h > 2) return GenericDiin(depth + 1, token, h, AdDin, " of the Faith", state);
    return PushVoleResults(token, state);
  }
  if (Is(token, "allah")) return AddFixed(state, Allah, "Allah (the Deity)", PN_POS);
  if (Is(token, "al")) {
    AddFixed(state, Al, "al- (definite article)", ART_POS, true);
    return 1 + AddFixed(state, Aal, "Al (family/clan of)", PN_POS);
  }
  if (ar_regexp(token, kUlElPattern) > 0)
    return AddFixed(state, Al, "al- (definite article)", ART_POS, true);
  if (const size_t o = ar_tail_regexp(token, kAllahTail); o > 0) {
    const size_t s = len - o;
    if (token[s] == 'a' && ar_regexp(token, kAttaPattern) > 0) {
      const qd_ustring spelling = Text(kAtaSpelling) + Text(kAllahSpelling);
      return GenericDiin(depth + 1, spelling, o, Allah, " of God", state);
    }
    if (s > 2) return GenericDiin(depth + 1, token, o, Allah, " of God", state);
    return PushVoleResults(token, state);
  }
  return PushVoleResults(token, state);
}

int TranslatorLatnFolkToArabArNative::GenericAbu(
    int depth, const qd_ustring& token, size_t split, const char16_t* particle,
    const char* glossPrefix, TranslatorLatnFolkToArabArNativeState& state) const {
  const qd_ustring form = Text(particle) + qd_ustring(1, SPACE);
  const qd_ustring prefix = Text(glossPrefix);
  const size_t before = state.candidates.size();
  C1FRjPSRecurse(token.substr(std::min(split, token.size())), depth, state);
  for (size_t k = before; k < state.candidates.size(); ++k) {
    DictResult& d = state.candidates[k];
    d.vocalized = form + d.vocalized;
    d.gloss = prefix + d.gloss;
  }
  PushVoleResults(token, state);
  return static_cast<int>(state.candidates.size() - before);
}

int TranslatorLatnFolkToArabArNative::GenericDiin(
    int, const qd_ustring& token, size_t tail, const char16_t* particle, const char* glossSuffix,
    TranslatorLatnFolkToArabArNativeState& state) const {
  const qd_ustring form = qd_ustring(1, SPACE) + Text(particle);
  const qd_ustring suffix = Text(glossSuffix);
  const qd_ustring head = token.substr(0, token.size() - std::min(tail, token.size()));
  const size_t before = state.candidates.size();
  const int n = PushVoleResults(head, state);
  auto& c = state.candidates;
  const size_t end = std::min(c.size(), before + static_cast<size_t>(std::max(n, 0)));
  // The head's foreign names would not take an Arabic ending: dropped.
  size_t kept = before;
  for (size_t k = before; k < end; ++k) {
    if (SameText(c[k].pos, FOREIGN_NAME_POS)) continue;
    c[k].vocalized += form;
    c[k].gloss += suffix;
    if (kept != k) c[kept] = std::move(c[k]);
    ++kept;
  }
  c.erase(c.begin() + static_cast<std::ptrdiff_t>(kept),
          c.begin() + static_cast<std::ptrdiff_t>(end));
  PushVoleResults(token, state);
  return static_cast<int>(c.size() - before);
}

int TranslatorLatnFolkToArabArNative::PushVoleResults(
    const qd_ustring& spelling, TranslatorLatnFolkToArabArNativeState& state) const {
  int count = VoleSearch(spelling, state);
  const size_t start = state.candidates.size();

  if (count == 0) {
    size_t k = article_prefix(spelling.data(), spelling.size(), 0);
    if (k == 0 && ar_regexp(spelling, kArticlePattern) > 0) k = 2;
    if (k == 0) return 0;
    count = VoleSearch(spelling.substr(k), state);
    if (count == 0) return 0;
    state.article = true;
  }

  // Made only once there is something to write back: every lookup that
  // finds nothing would otherwise build and drop a translator per scheme.
  const BackTranslators back(GetSourceDomain());
  ARSingleton* models = ARSingleton::GetTheSingleton();
  std::vector<arab::analysis_result> analyses;
  std::vector<DictResult> readings;
  for (const FSALook_Result& hit : state.hits) {
    qd_ustring form = hit.text;
    if (state.article && !form.empty()) {
      if (Sunar(form[0])) {
        form = Text(Al) + form.substr(0, 1) + qd_ustring(1, kShadda) + form.substr(1);
      } else {
        form = Text(Al) + qd_ustring(1, kSukun) + form;
      }
    }
    analyses.clear();
    models->AnalyzeSortAndFilter(form, analyses, kPerson);
    bool articleByAnalysis = false;
    if (analyses.empty()) {
      if (!state.article) continue;
      articleByAnalysis = true;
      models->AnalyzeSortAndFilter(hit.text, analyses, kPerson);
      if (analyses.empty()) continue;
    }
    for (const arab::analysis_result& analysis : analyses) {
      readings.clear();
      models->DictResultsFromAnalysis(readings, analysis, articleByAnalysis, kPerson);
      for (DictResult& d : readings) {
        d.confidence = hit.weight;
        if (!SameText(d.pos, FOREIGN_NAME_POS)) {
          if (!d.roundTrip) d.roundTrip = back.RoundTrips(d.vocalized, spelling);
        } else {
          if (articleByAnalysis || state.article) continue;
          qd_ustring gloss = d.gloss;
          LowerAscii(gloss);
          d.roundTrip = gloss == spelling;
        }
        state.candidates.push_back(std::move(d));
      }
    }
  }

  const int appended = static_cast<int>(state.candidates.size() - start);
  const int removed = models->FilterDEDuplicates(static_cast<int>(start), false, state.candidates);
  return appended - removed;
}

int TranslatorLatnFolkToArabArNative::VoleSearch(
    qd_ustring spelling, TranslatorLatnFolkToArabArNativeState& state) const {
  state.hits.clear();
  if (!spelling.empty() && spelling.back() == '.') spelling.pop_back();
  ARSingleton* models = ARSingleton::GetTheSingleton();
  models->FullyInitialize();
  models->lookupDictionary->Lookup(spelling, state.hits);
  state.hits.erase(std::remove_if(state.hits.begin(), state.hits.end(), VoleFilter),
                   state.hits.end());
  return static_cast<int>(state.hits.size());
}

bool TranslatorLatnFolkToArabArNative::VoleFilter(const FSALook_Result& hit) {
  return !hit.text.empty() && (hit.text[0] == 0x0624 || hit.text[0] == 0x0626);
}

} // namespace internal
} // namespace kyt
} // namespace qd
