// The vote counts only Arabic tokens. A, F and N are the tokens without
// readings, with a foreign first reading and with a native one; when no
// token lacks readings and the first readings all agree there is nothing to
// do. Otherwise the larger of N and F wins; at a tie the tokens whose
// readings are all of one kind decide (AF foreign only, AN native only),
// and a tie there leaves the name alone.
//
// A copied reading stays where it was as well, so the list holds it twice:
// the front is what a later reader takes, the rest keeps the ranking.
#include "arabic_names/rerank_name_tadrs.h"

#include <algorithm>
#include <utility>

#include "arabic_names/ar_translator.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translation_pair.h"
#include "translit/latin_capitalization.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

enum class Kind { kNone, kNative, kForeign };

bool IsForeign(const DictResult& reading) { return SameText(reading.pos, FOREIGN_NAME_POS); }

const unsigned short* Units(const char16_t* text) {
  return reinterpret_cast<const unsigned short*>(text);
}

Kind Preferred(const std::vector<TokenAndDictResult*>& tokens) {
  int a = 0, f = 0, n = 0;
  for (const TokenAndDictResult* t : tokens) {
    if (!t->isArabic) continue;
    if (t->results.empty())
      ++a;
    else if (IsForeign(t->results.front()))
      ++f;
    else
      ++n;
  }
  if (a == 0 && (f == 0 || n == 0)) return Kind::kNone;
  if (n < f) return Kind::kForeign;
  if (n > f) return Kind::kNative;

  int allForeign = 0, allNative = 0;
  for (const TokenAndDictResult* t : tokens) {
    if (!t->isArabic || t->results.empty()) continue;
    const auto& r = t->results;
    if (std::all_of(r.begin(), r.end(), IsForeign))
      ++allForeign;
    else if (std::none_of(r.begin(), r.end(), IsForeign))
      ++allNative;
  }
  if (allForeign > allNative) return Kind::kForeign;
  if (allForeign < allNative) return Kind::kNative;
  return Kind::kNone;
}

void InsertNgramReading(const ARSingleton& models, TokenAndDictResult& t) {
  if (!models.vocalizationLm)
    throw TranslatorComputationException("RerankNameTADRs: the Arabic models are not loaded");
  qd_ustring v = models.vocalizationLm->constrainedGenerate(t.token, models.vowelMarks);
  const unsigned short empty[] = {0};
  t.results.insert(t.results.begin(), DictResult(v.c_str(), empty, Units(PN_POS), false));
}

void InsertHmmReadings(const ForeignTranslation& foreignTranslation, TokenAndDictResult& t) {
  std::vector<std::pair<qd_ustring, double>> decoded;
  if (!foreignTranslation || !foreignTranslation(t.token, decoded, kRerankEntityType)) return;
  // Each goes to the very front, so the last decoding ends first.
  for (auto& d : decoded) {
    qd_ustring text = d.first;
    capitalizeFirstLatinLetter(text);
    t.results.insert(t.results.begin(),
                     DictResult(t.token.c_str(), text.c_str(), Units(FOREIGN_NAME_POS), false));
  }
}

// Copies the first reading of the kind to the front; false when there is
// none.
bool CopyFirstToFront(TokenAndDictResult& t, bool foreign) {
  auto it = std::find_if(t.results.begin(), t.results.end(),
                         [foreign](const DictResult& r) { return IsForeign(r) == foreign; });
  if (it == t.results.end()) return false;
  DictResult copy = *it;
  t.results.insert(t.results.begin(), std::move(copy));
  return true;
}

} // namespace

void RerankNameTADRs(const ARSingleton& models, const std::vector<TokenAndDictResult*>& tokens,
                     const ForeignTranslation& foreignTranslation) {
  if (tokens.size() < 2) return;
  const Kind preferred = Preferred(tokens);
  if (preferred == Kind::kNone) return;

  for (TokenAndDictResult* t : tokens) {
    if (!t->isArabic) continue;
    if (preferred == Kind::kNative) {
      if (!t->results.empty() && !IsForeign(t->results.front())) continue;
      if (t->results.empty() || !CopyFirstToFront(*t, false)) InsertNgramReading(models, *t);
    } else {
      if (!t->results.empty() && IsForeign(t->results.front())) continue;
      if (t->results.empty() || !CopyFirstToFront(*t, true))
        InsertHmmReadings(foreignTranslation, *t);
    }
  }
}

ForeignTranslation TranslatorForeignTranslation() {
  return
      [](qd_ustring token, std::vector<std::pair<qd_ustring, double>>& out, unsigned entityType) {
        const qd::kyt::TranslationPair pair(
            QD_Text_Domain(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, QD_XLIT_SCHEME_NATIVE),
            QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, QD_XLIT_SCHEME_IC), nullptr, 0);
        const ARTranslator translator(pair);
        return translator.getForeignTranslation(std::move(token), out, entityType);
      };
}

} // namespace internal
} // namespace kyt
} // namespace qd
