// The dictionary readings of Arabic name tokens, made from the analyses of
// the person or the general analyzer.
//
// A reading's stored gloss carries tags: text after the first vertical line
// is the gloss's source, and marks there tell how sure the source is
// ("|GAZ#" class 5, "|SQ#" 4, "| SI#" 2, another '#' 3, none 1); a
// commercial at marks a foreign name ("@+": one also used as a native name);
// a '^' without a vertical line marks a title. The name of God and the
// family word get fixed readings, and a long token that the analyzers do
// not know is tried again without its definite article.
#include <algorithm>

#include "arabic_names/ar_pos_verbose.h"
#include "arabic_names/ar_singleton.h"
#include "framework/string_helpers.h"
#include "qd_arabic_orthographic_search.h"
#include "qd_arabic_search_result.h"
#include "qd_arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned short Al[] = {0x0627, 0x064E, 0x0644, 0};
const unsigned short Allah[] = {0x0627, 0x064E, 0x0644, 0x0644, 0x0651, 0x0670, 0x0647, 0};
const unsigned short AllahNQA[] = {0x0627, 0x064E, 0x0644, 0x0644, 0x0651, 0x064E, 0x0647, 0};
const unsigned short Aal[] = {0x0622, 0x0644, 0};
constexpr int lenAl = 3;
constexpr int lenAllah = 7;
constexpr int lenAllahNQA = 7;
constexpr int lenAal = 2;

const char16_t kAllahGloss[] = u"Allah (the Deity)";
const char16_t kAalGloss[] = u"Al (family/clan of)";

// The sun letters among U+0628 to U+064A, which take the article's lam into
// themselves (written with shadda) instead of a sukun on the lam.
bool Sunar(unsigned short u) { return qd::arabic::IsSunLetter(u); }

const unsigned short TwoThousandControls[] = {0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0x0640};

constexpr unsigned short kShadda = 0x0651;
constexpr unsigned short kSukun = 0x0652;
constexpr uint16_t kProperNoun = 0x0619;
constexpr uint16_t kDeterminer = 0x060C;
constexpr int kGlossCapacity = 250;
// Stem categories up to this one are the lexicon's low (name-like) ones.
constexpr int16_t kLowStemCategory = 264;

bool IsPerson(unsigned entityType) { return (entityType >> 16) == 1; }

qd_ustring Ascii(const char* text) {
  qd_ustring out;
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

// The pattern at the start of the text, marks and tatweel skipped, alef and
// yeh variants equal; `wholeWord`: the match also ends the text (or meets
// white space).
bool ARMatch1(const qd_ustring& text, const unsigned short* pattern, int length,
              arabic_search_result& search, bool wholeWord) {
  const int flags =
      ARABIC_SEARCH_SKIP_MARKS | ARABIC_SEARCH_ANCHORED | (wholeWord ? ARABIC_SEARCH_WHOLE_END : 0);
  return QD_UTIL::Arabic_search(text.data(), static_cast<int>(text.size()), pattern, length,
                                &search, 0, 0, flags) == 1;
}

void PurgeCruftyCharacters(qd_ustring& name) {
  name.erase(std::remove_if(name.begin(), name.end(),
                            [](unsigned short u) {
                              return std::find(std::begin(TwoThousandControls),
                                               std::end(TwoThousandControls),
                                               u) != std::end(TwoThousandControls);
                            }),
             name.end());
}

// Analyses with the greater name priority first, then the smaller gloss
// cookie.
struct SortPredicate {
  const ext_tarn::VocalizerSortPredicate& priority;
  bool operator()(const arab::analysis_result& a, const arab::analysis_result& b) const {
    const int pa = priority.SortPriority(a);
    const int pb = priority.SortPriority(b);
    if (pa != pb) return pa > pb;
    return a.stem.gloss_cookie < b.stem.gloss_cookie;
  }
};

} // namespace

bool HasAl(const arab::analysis_result& analysis) {
  const int count = std::min<int>(analysis.prefix.segment_count, 4);
  for (int i = 0; i < count; ++i) {
    if (analysis.prefix.segments[i].pos == kDeterminer) return true;
  }
  return false;
}

void ARSingleton::AnalyzeSortAndFilter(const qd_ustring& token,
                                       std::vector<arab::analysis_result>& analyses,
                                       unsigned entityType) {
  FullyInitialize();
  if (IsPerson(entityType)) {
    personAnalyzer->AnalyzeToken(token, analyses, 0);
    personAnalyzer->SortAndFilterForProperNames(analyses);
  } else {
    nonPersonAnalyzer->AnalyzeToken(token, analyses, 0);
    nonPersonAnalyzer->SortAndFilterForNamedEntity(analyses, entityType);
  }
  std::sort(analyses.begin(), analyses.end(), SortPredicate{vocalizerSortPredicate});
}

void ARSingleton::DictResultsFromAnalysis(std::vector<DictResult>& results,
                                          const arab::analysis_result& analysis, bool withArticle,
                                          unsigned entityType) {
  FullyInitialize();
  const ext_tarn::ExtMorphAnalyzer& analyzer =
      IsPerson(entityType) ? *personAnalyzer : *nonPersonAnalyzer;

  qd_ustring raw;
  const arab_dictionary::ExtinfoDict* glosses =
      analyzer.m_Bundle ? analyzer.m_Bundle->GetExtDict(arab_dictionary::DictBundle::GLOSSES)
                        : nullptr;
  if (glosses != nullptr) {
    uint16_t buffer[kGlossCapacity + 1] = {};
    if (glosses->CookieRedeemer(analysis.stem.gloss_cookie, buffer, kGlossCapacity) == 1)
      raw.assign(buffer);
  }

  const uint16_t code = analysis.stem.segments[0].pos;
  const qd_ustring label =
      code == kProperNoun ? ReadingText(PN_POS) : Ascii(ar_pos_verbose::GetVerbosePOS(code));

  qd_ustring form;
  analyzer.FullNormalVocalization(analysis, form);
  if (withArticle) {
    if (form.size() > 1 && form[0] >= 0x0628 && form[0] <= 0x064A && Sunar(form[0])) {
      if (form[1] != kShadda) form.insert(form.begin() + 1, kShadda);
    } else if (form.size() > 1 && form[1] != kShadda) {
      form.insert(form.begin(), kSukun);
    }
    form.insert(0, Al);
  }

  DictResult reading;
  reading.vocalized = form;
  bool foreign = false, plus = false, title = false;
  qd_ustring gloss = raw;
  const size_t bar = raw.find('|');
  if (bar != qd_ustring::npos) {
    reading.source = raw.substr(bar + 1);
    const size_t at = raw.find('@');
    foreign = at != qd_ustring::npos;
    plus = foreign && at + 1 < raw.size() && raw[at + 1] == '+';
    if (raw.find(Ascii("|GAZ#"), bar) != qd_ustring::npos) {
      reading.sourceClass = 5;
    } else if (raw.find(Ascii("|SQ#"), bar) != qd_ustring::npos) {
      reading.sourceClass = 4;
    } else if (raw.find(Ascii("| SI#"), bar) != qd_ustring::npos) {
      reading.sourceClass = 2;
    } else if (raw.find('#') != qd_ustring::npos) {
      reading.sourceClass = 3;
    } else {
      reading.sourceClass = 1;
    }
    gloss = raw.substr(0, bar);
  } else if (raw.find('^') != qd_ustring::npos) {
    reading.sourceClass = 2;
    title = true;
  } else {
    reading.sourceClass = 1;
  }
  reading.lowStemCategory = static_cast<int16_t>(analysis.stem.category) <= kLowStemCategory;
  while (!gloss.empty() && (gloss.back() == '\t' || gloss.back() == ' ')) gloss.pop_back();
  reading.gloss = gloss;
  reading.pos = label;

  bool hoistable = false;
  if (foreign) {
    reading.pos = ReadingText(FOREIGN_NAME_POS);
    if (plus && !withArticle) {
      DictResult name = reading;
      name.pos = ReadingText(PN_POS);
      results.push_back(name);
      hoistable = IsNameHoistable(form);
    }
  } else if (title) {
    DictResult plain = reading;
    plain.gloss.erase(std::remove(plain.gloss.begin(), plain.gloss.end(), '^'), plain.gloss.end());
    results.push_back(plain);
    reading.pos = ReadingText(TITLE_POS);
  } else {
    hoistable = IsNameHoistable(form);
    if (SameText(reading.pos, ABBREVIATION_POS) && reading.gloss.size() == 2 &&
        reading.gloss[0] >= 'A' && reading.gloss[0] <= 'Z' && reading.gloss[1] == '.') {
      reading.pos = ReadingText(INITIAL_POS);
    }
  }
  reading.hoistable = hoistable;
  results.push_back(reading);
}

void ARSingleton::ComputeDictResultsForToken(const qd_ustring& token,
                                             std::vector<DictResult>& results,
                                             unsigned entityType) {
  arabic_search_result search{1, 0, 0};
  if (ARMatch1(token, Allah, lenAllah, search, true) ||
      ARMatch1(token, AllahNQA, lenAllahNQA, search, true)) {
    results.emplace_back(Allah, ReadingText(kAllahGloss).c_str(), ReadingText(PN_POS).c_str(),
                         false);
  } else if (ARMatch1(token, Aal, lenAal, search, true)) {
    results.emplace_back(Aal, ReadingText(kAalGloss).c_str(), ReadingText(PN_POS).c_str(), false);
  } else {
    std::vector<arab::analysis_result> analyses;
    AnalyzeSortAndFilter(token, analyses, entityType);
    bool withArticle = false;
    if (analyses.empty() && token.size() >= 5 && ARMatch1(token, Al, lenAl, search, false)) {
      withArticle = true;
      const size_t end = std::min(static_cast<size_t>(search.end), token.size());
      AnalyzeSortAndFilter(token.substr(end), analyses, entityType);
    }
    for (const arab::analysis_result& analysis : analyses) {
      std::vector<DictResult> readings;
      DictResultsFromAnalysis(readings, analysis, withArticle, entityType);
      readings.front().written = token;
      if (SameText(readings.front().pos, FOREIGN_NAME_POS) && HasAl(analysis)) continue;
      results.insert(results.end(), readings.begin(), readings.end());
    }
  }
  SortAndFilterDictResults(results);
}

void ARSingleton::ComputeDictResultsForName(
    qd_ustring name, std::vector<std::unique_ptr<TokenAndDictResult>>& tokens,
    unsigned entityType) {
  PurgeCruftyCharacters(name);
  std::vector<qd_ustring> pieces;
  std::vector<bool> isArabic;
  qd_simple_ar_tokenize(name, pieces, isArabic);
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto token = std::make_unique<TokenAndDictResult>();
    token->token = pieces[i];
    token->isArabic = isArabic[i];
    if (token->isArabic) ComputeDictResultsForToken(token->token, token->results, entityType);
    tokens.push_back(std::move(token));
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
