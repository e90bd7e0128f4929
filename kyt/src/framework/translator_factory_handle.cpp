// Translator creation and the listings over the registry's factory map.
#include "framework/translator_factory_handle.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "builtin_translators.h"
#include "framework/registry.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {

// Answers the public factory calls from the process-wide registry. Create hands out a handle that
// keeps no listings, so each call reads the registry's map as it is then. Listings come in twos: a
// count, with which the caller can size an array, and a copy that fills it through CopyFirst. A
// pair that yields no translator becomes an exception whose text DomainText builds.
TranslatorFactory::~TranslatorFactory() = default;

// The caller owns the handle, as release gives up the unique_ptr's hold on it. An exception while
// the handle is built leaves no memory behind.
TranslatorFactory* TranslatorFactory::Create() {
  internal::LinkBuiltInTranslators();
  return std::make_unique<internal::TranslatorFactoryHandle>().release();
}

namespace internal {

namespace {

// Copies as many items as fit and leaves the rest of out alone: 3 items with capacity 5 fill 3
// entries, with capacity 2 only the first 2 are copied. A null out is accepted when there is
// nothing to copy.
template <class T>
void CopyFirst(const std::vector<T>& items, unsigned capacity, T* out) {
  const size_t n = std::min<size_t>(capacity, items.size());
  if (n != 0 && out == nullptr) {
    throw TranslatorComputationException("Null output array with a non-zero capacity.");
  }
  std::copy(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n), out);
}

} // namespace

std::string DomainText(const QD_Text_Domain& domain) {
  std::string text = "(";
  // Negative values never reach the lookups, and a null name is replaced because a null pointer
  // must not be appended to a string. A scheme of -1 reads "invalid scheme(-1)".
  const char* script =
      domain.getScript() < 0 ? nullptr : QD_ISO15924_NumberToAlpha(domain.getScript());
  text += script != nullptr ? script : "invalid script";
  text += ", ";
  const char* language =
      domain.getLanguage() < 0 ? nullptr : QD_ISO639_3FromLanguageID(domain.getLanguage());
  text += language != nullptr ? language : "invalid language";
  text += ", ";
  const char* scheme =
      domain.getXlitScheme() < 0 ? nullptr : QD_Xlit_Scheme_NumberToName(domain.getXlitScheme());
  if (scheme != nullptr) {
    text += scheme;
  } else {
    text += "invalid scheme(" + std::to_string(static_cast<int>(domain.getXlitScheme())) + ")";
  }
  text += ")";
  return text;
}

qd::kyt::Translator* TranslatorFactoryHandle::CreateTranslator(const QD_Text_Domain& source,
                                                               const QD_Text_Domain& target,
                                                               const unsigned* languages,
                                                               unsigned count) {
  const TranslationPair pair(source, target, languages, count);
  qd::kyt::Translator* translator = Singleton::GetTheSingleton()->CreateTranslator(pair);
  // Null means either that no factory serves the two domains or that the factory itself returned
  // null; both end in the same exception.
  if (translator == nullptr) {
    const std::string message =
        "Unsupported domain pair:" + DomainText(source) + " -> " + DomainText(target);
    throw TranslatorStartupException(message.c_str());
  }
  return translator;
}

qd::kyt::Translator* TranslatorFactoryHandle::CreateTranslator(const QD_Text_Domain& source,
                                                               const QD_Text_Domain& target) {
  return CreateTranslator(source, target, nullptr, 0);
}

unsigned TranslatorFactoryHandle::GetNumberOfSupportedTranslationPairs() const {
  return static_cast<unsigned>(Singleton::GetTheSingleton()->GetNumberOfPairs());
}

void TranslatorFactoryHandle::GetSupportedTranslationPairs(unsigned capacity,
                                                           TranslationPair* pairs) const {
  CopyFirst(Singleton::GetTheSingleton()->GetSupportedTranslationPairs(), capacity, pairs);
}

// Builds the whole list for its size, so the count follows the same match as
// GetSupportedTargetSchemes: the source in full, the target by script and language only.
unsigned TranslatorFactoryHandle::GetNumberOfSupportedTargetSchemes(
    const QD_Text_Domain& source, const QD_Text_Domain& target) const {
  return static_cast<unsigned>(
      Singleton::GetTheSingleton()->GetSupportedTargetSchemes(source, target).size());
}

void TranslatorFactoryHandle::GetSupportedTargetSchemes(const QD_Text_Domain& source,
                                                        const QD_Text_Domain& target,
                                                        unsigned capacity,
                                                        QD_Xlit_Scheme_enum* schemes) const {
  CopyFirst(Singleton::GetTheSingleton()->GetSupportedTargetSchemes(source, target), capacity,
            schemes);
}

// The mirror case: the target must match in full, and the scheme in source is ignored.
unsigned TranslatorFactoryHandle::GetNumberOfSupportedSourceSchemes(
    const QD_Text_Domain& source, const QD_Text_Domain& target) const {
  return static_cast<unsigned>(
      Singleton::GetTheSingleton()->GetSupportedSourceSchemes(source, target).size());
}

void TranslatorFactoryHandle::GetSupportedSourceSchemes(const QD_Text_Domain& source,
                                                        const QD_Text_Domain& target,
                                                        unsigned capacity,
                                                        QD_Xlit_Scheme_enum* schemes) const {
  CopyFirst(Singleton::GetTheSingleton()->GetSupportedSourceSchemes(source, target), capacity,
            schemes);
}

} // namespace internal
} // namespace kyt
} // namespace qd
