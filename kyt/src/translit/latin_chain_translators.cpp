// The Latin chain translators and their factories, registered at library
// load.
#include "translit/latin_chain_translators.h"

#include <cstdio>
#include <memory>
#include <string>

#include "builtin_translators.h"
#include "framework/domain_from_numbers.h"
#include "framework/prepare_words.h"
#include "framework/registered_singleton.h"
#include "framework/registry.h"
#include "framework/translator_factory_handle.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

QD_Text_Domain Domain(int script, int language, int scheme) {
  return DomainFromNumbers(script, language, scheme);
}

// English in Latin script, in a scheme.
QD_Text_Domain LatinEnglish(int scheme) {
  return Domain(QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, scheme);
}

// A stage made through the factory handle, as the base class whose
// language work the chain calls directly (not the ranking path).
std::unique_ptr<BaseTranslator> CreateStage(qd::kyt::TranslatorFactory& factory,
                                            const QD_Text_Domain& source,
                                            const QD_Text_Domain& target) {
  // The smart pointer owns the new translator from the start, so the throw below frees an object
  // of the wrong kind.
  std::unique_ptr<qd::kyt::Translator> made(factory.CreateTranslator(source, target));
  auto* stage = dynamic_cast<BaseTranslator*>(made.get());
  // The cast gives null both for a null translator and for one not derived from BaseTranslator, so
  // both end in the same exception.
  if (stage == nullptr) {
    const std::string message =
        "Translator of unknown kind for " + DomainText(source) + " -> " + DomainText(target);
    throw TranslatorStartupException(message.c_str());
  }
  // Ownership passes from made to the returned pointer; without the release both would delete the
  // same object.
  made.release();
  return std::unique_ptr<BaseTranslator>(stage);
}

void ReportCreationFailure(const char* message) {
  std::string line = std::string("KYT Name Translator creation failed: ") + message;
  // The limit includes the prefix, whose 37 characters leave 218 for the message. The newline is
  // added after the cut, so a long message still ends its line.
  if (line.size() > 255) line.resize(255);
  std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

QD_Text_Domain TranslatorLatnNativeToLatnEn::FolkSpellingDomain() {
  return Domain(QD_ISO15924_Latn, QD_LANGUAGE_ARABIC, 1997);
}

QD_Text_Domain TranslatorLatnNativeToLatnEn::ArabicDomain() {
  return QD_Text_Domain(QD_LANGUAGE_ARABIC);
}

// Only the target's scheme shapes the chain: a target with scheme 3 makes the second stage Arabic
// script to Latin English in scheme 3, while the source domain just goes to the base class.
// Catching the failures here lets construction finish, with the reason kept for TranslateName.
TranslatorLatnNativeToLatnEn::TranslatorLatnNativeToLatnEn(const QD_Text_Domain& source,
                                                           const QD_Text_Domain& target)
    : BaseTranslator(source, target), factory_(qd::kyt::TranslatorFactory::Create()) {
  try {
    first_ = CreateStage(*factory_, FolkSpellingDomain(), ArabicDomain());
    second_ = CreateStage(*factory_, ArabicDomain(),
                          LatinEnglish(static_cast<int>(target.getXlitScheme())));
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    // Only this handler sets stageFileMissing_, which later decides the type of exception
    // TranslateName throws.
    ReportCreationFailure(e.message);
    stageFailure_ = e.message;
    stageFileMissing_ = true;
  } catch (const qd::kyt::TranslatorException& e) {
    ReportCreationFailure(e.message);
    stageFailure_ = e.message;
  }
}

TranslatorLatnNativeToLatnEn::~TranslatorLatnNativeToLatnEn() = default;

void TranslatorLatnNativeToLatnEn::TranslateName(
    const unsigned short* name, unsigned entityType, unsigned languageOfOrigin, unsigned capacity,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  // A stage that could not be created is an error of this translation, not
  // an empty answer.
  if (!first_ || !second_) {
    // The constructor fills first_ before it tries second_, so a null first_ means the first stage
    // failed, and a set first_ means the second did. Swapping the creation order would make this
    // message name the wrong stage.
    const QD_Text_Domain source = first_ ? ArabicDomain() : FolkSpellingDomain();
    const QD_Text_Domain target =
        first_ ? LatinEnglish(static_cast<int>(GetTargetDomain().getXlitScheme())) : ArabicDomain();
    const std::string message = "KYT Name Translator: the stage " + DomainText(source) + " -> " +
                                DomainText(target) + " could not be created: " + stageFailure_;
    if (stageFileMissing_) throw qd::kyt::QD_KYT_FileNotFoundException(message.c_str());
    throw qd::kyt::TranslatorComputationException(message.c_str());
  }
  qd_ustring spelling;
  {
    // The inner block frees the first stage's results before the second stage runs; spelling is
    // declared outside it because the second stage still needs the text.
    std::vector<std::unique_ptr<TranslatorResult>> arabic;
    first_->TranslateName(name, entityType, languageOfOrigin, capacity, arabic);
    if (arabic.empty()) {
      results.push_back(std::make_unique<TranslatorResult>(name, 0.0, nullptr, 0.0));
      return;
    }
    // The first spelling in the stage's own order; the others are dropped.
    spelling = arabic.front()->TranslatedName();
  }
  std::vector<std::unique_ptr<TranslatorResult>> latin;
  // Results are appended to the caller's vector, which is not cleared. If this stage finds
  // nothing, nothing is added, unlike an empty first stage, which gives the name back.
  second_->TranslateName(spelling.c_str(), entityType, languageOfOrigin, capacity, latin);
  for (const auto& result : latin) {
    // The chain improves nothing, so its improvement confidence is 0.0.
    results.push_back(std::make_unique<TranslatorResult>(
        result->TranslatedName().c_str(), result->GetOverallConfidence(), nullptr, 0.0));
  }
}

// Entity type, origin and capacity are ignored, so even a capacity of 0 yields the one result.
void TranslatorLatnBgnToLatnUndBgn::TranslateName(
    const unsigned short* name, unsigned, unsigned, unsigned,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const unsigned length = static_cast<unsigned>(qd_us_char_traits::length(name));
  // The extra unit is for the terminator: a name of 5 units gets a buffer of 6, and an empty name
  // still gets 1. This relies on DeDiacritizeString writing no more units than it reads; the count
  // it returns is the index of the terminator.
  std::vector<unsigned short> plain(length + 1);
  plain[DeDiacritizeString(name, length, plain.data())] = 0;
  results.push_back(std::make_unique<TranslatorResult>(plain.data(), 1.0, plain.data(), 0.0));
}

namespace {

// One factory object serves three target schemes. The requested pair reaches the translator's
// constructor unchanged, and the scheme is read from its target there.
class LatnToLatnEnTranslatorFactory : public TranslatorFactory {
 public:
  LatnToLatnEnTranslatorFactory() {
    const unsigned arabic[] = {QD_LANGUAGE_ARABIC};
    for (int scheme : {3, 1, 2}) {
      Singleton::GetTheSingleton()->RegisterFactory(
          qd::kyt::TranslationPair(LatinEnglish(1999), LatinEnglish(scheme), arabic, 1), this);
    }
  }
  // The registry was given this object's raw pointer, so it has to be told before the object goes
  // away.
  ~LatnToLatnEnTranslatorFactory() override {
    Singleton::GetTheSingleton()->UnregisterFactory(this);
  }
  // The caller takes ownership of the raw pointer. A stage failure caught by the constructor does
  // not show here: the caller gets a translator that throws on each TranslateName call.
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override {
    return std::make_unique<TranslatorLatnNativeToLatnEn>(pair.GetSourceDomain(),
                                                          pair.GetTargetDomain())
        .release();
  }
};

class LatnBgnToLatnUndBgnTranslatorFactory : public TranslatorFactory {
 public:
  LatnBgnToLatnUndBgnTranslatorFactory() {
    // The length of this list is passed by hand as 10 below, so adding or removing a language
    // means changing both.
    const unsigned languages[] = {
        QD_LANGUAGE_ENGLISH, QD_LANGUAGE_ARABIC,        QD_LANGUAGE_PUSHTO,  QD_LANGUAGE_URDU,
        QD_LANGUAGE_DARI,    QD_LANGUAGE_WESTERN_FARSI, QD_LANGUAGE_PERSIAN, QD_LANGUAGE_RUSSIAN,
        QD_LANGUAGE_CHINESE, QD_LANGUAGE_KOREAN};
    Singleton::GetTheSingleton()->RegisterFactory(
        qd::kyt::TranslationPair(LatinEnglish(1), LatinEnglish(101), languages, 10), this);
  }
  ~LatnBgnToLatnUndBgnTranslatorFactory() override {
    Singleton::GetTheSingleton()->UnregisterFactory(this);
  }
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override {
    return std::make_unique<TranslatorLatnBgnToLatnUndBgn>(pair.GetSourceDomain(),
                                                           pair.GetTargetDomain())
        .release();
  }
};

} // namespace

// Function-local statics are built on the first call only, so calling this again registers nothing
// twice.
void RegisterLatinChainTranslators() {
  // Registered at library load, unregistered at unload.
  static LatnToLatnEnTranslatorFactory latnToLatnEnFactory;
  static LatnBgnToLatnUndBgnTranslatorFactory latnBgnToLatnUndBgnFactory;
}

} // namespace internal
} // namespace kyt
} // namespace qd
