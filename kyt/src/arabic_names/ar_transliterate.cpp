// Conversions between Arabic script and the Latin romanisation schemes
// without analysis of meaning. Latin comes back into Arabic script through
// the reverse rule engine (vocalised scheme), the BGN converter or the
// Buckwalter and SATTS tables read backwards, SATTS words repaired against
// the dictionaries; Arabic script goes out through the scheme engines, BGN
// without its accents, IC with the letters of the other Arabic-script
// languages spelt out, or as the name matcher's popular spellings.
//
// The Arabic-to-Latin engines run on an object of their own whose options
// (the name style, 0x04000000) are set once: setting them on the plain
// functions' process-wide object for every call would race with other
// threads that transliterate, and would change what the plain functions'
// own callers get.
#include <cstdint>
#include <vector>

#include "arabic_names/ar_singleton.h"
#include "arabic_names/kludge_satts.h"
#include "arabic_names/scheme_conversion.h"
#include "popular_spelling/arabic_spelling_variants.h"
#include "qd_kyt_arabic_rev_transliterate.h"
#include "qd_kyt_arabic_schemes.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr int kNameStyle = 0x04000000;
constexpr int kUndiacritizedBGN = 101;
constexpr int kExtendedIC = 102;
constexpr int kFolk = 1997;

const QD_ArabicTransliterate& NameStyleEngines() {
  static const QD_ArabicTransliterate* const engines = [] {
    auto* object = new QD_ArabicTransliterate();
    for (int scheme = ARTRANS_SCHEME_FBIS; scheme <= ARTRANS_SCHEME_BUCKWALTER; ++scheme)
      object->SetOptions(static_cast<ARTRANS_SCHEME>(scheme), kNameStyle);
    return object;
  }();
  return *engines;
}

// The units of an Arabic run of a SATTS word.
bool InSATTSRun(unsigned short u) {
  return (u >= 0x0621 && u <= 0x0656) || (u >= 0x0670 && u <= 0x06DC) ||
         (u >= 0x06FA && u <= 0x06FE);
}

qd_ustring SchemeEngine(int scheme, const qd_ustring& text) {
  const QD_ArabicTransliterate& engines = NameStyleEngines();
  const ARTRANS_SCHEME engine = static_cast<ARTRANS_SCHEME>(scheme);
  const long n = static_cast<long>(text.size());
  const long length = engines.TransliterateUnits(engine, text.data(), n, nullptr, 0);
  if (length <= 0) return qd_ustring();
  std::vector<uint16_t> buffer(static_cast<size_t>(length) + 2, 0);
  long written = engines.TransliterateUnits(engine, text.data(), n, buffer.data(), length + 1);
  buffer[static_cast<size_t>(length)] = 0;
  if (written >= 0 && written < length) buffer[static_cast<size_t>(written)] = 0;
  return qd_ustring(buffer.data());
}

} // namespace

void ARSingleton::Transliterate(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                const unsigned short* text, unsigned entityType,
                                std::vector<qd_ustring>& results) const {
  const qd_ustring input = text != nullptr ? qd_ustring(text) : qd_ustring();
  const int sourceScript = source.getScript();
  const int targetScript = target.getScript();
  // The dictionary repair and the spellings load the models; the singleton
  // is never a const object, only this operation is.
  ARSingleton* models = const_cast<ARSingleton*>(this);

  if (sourceScript == QD_ISO15924_Latn && targetScript == QD_ISO15924_Arab) {
    switch (static_cast<int>(source.getXlitScheme())) {
    case ARTRANS_SCHEME_QUENDAL: results.push_back(VocalisedLatinToArabic(input)); return;
    case ARTRANS_SCHEME_BGN: {
      const int capacity = static_cast<int>(2 * input.size() + 1);
      std::vector<uint16_t> buffer(static_cast<size_t>(capacity), 0);
      bool converted = false;
      BGNToMSA(input.c_str(), buffer.data(), capacity, &converted);
      results.push_back(qd_ustring(buffer.data()));
      return;
    }
    case ARTRANS_SCHEME_BUCKWALTER: results.push_back(ReverseBuckwalter(input)); return;
    case ARTRANS_SCHEME_SATTS: {
      const qd_ustring letters = ReverseSATTSLetters(input);
      KludgeSATTS repair(entityType, models);
      qd_ustring output;
      KludgeSATTS::Word run;
      auto flush = [&]() {
        if (run.empty()) return;
        output += repair.KludgeWord(run).str();
        run.clear();
      };
      for (unsigned short u : letters) {
        if (InSATTSRun(u)) {
          run.push_back(u);
        } else {
          flush();
          output.push_back(u);
        }
      }
      flush();
      results.push_back(output);
      return;
    }
    default: return;
    }
  }

  if (sourceScript == QD_ISO15924_Arab && targetScript == QD_ISO15924_Latn) {
    const int scheme = target.getXlitScheme();
    if (scheme == kFolk) {
      std::vector<qd_ustring> variants;
      models->GenerateVariants(input.c_str(), variants);
      results = SpreadVariants(variants);
      return;
    }
    const int engine = scheme == kUndiacritizedBGN ? ARTRANS_SCHEME_BGN
                       : scheme == kExtendedIC     ? ARTRANS_SCHEME_IC
                                                   : scheme;
    if (engine < ARTRANS_SCHEME_FBIS || engine > ARTRANS_SCHEME_BUCKWALTER) {
      throw TranslatorComputationException("QD_ArabicTransliterate::ValidateScheme failed");
    }
    qd_ustring output = SchemeEngine(engine, input);
    if (scheme == kUndiacritizedBGN) output = UndiacritizedBGN(output);
    if (scheme == kExtendedIC) output = ExtendedIC(output);
    if (!output.empty()) results.push_back(output);
  }
}

void ARSingleton::GenerateVariants(const unsigned short* text, std::vector<qd_ustring>& variants) {
  FullyInitialize();
  if (!variantGenerator || text == nullptr) return;
  KYTVarProducer producer(variants);
  variantGenerator->ProduceVariants(text, producer);
}

} // namespace internal
} // namespace kyt
} // namespace qd
