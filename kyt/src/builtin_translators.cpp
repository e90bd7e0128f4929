// Every translator the library ships registers here, in this order, while
// the library loads: before any caller can ask the registry for a pair, and
// before an environment initialises the singletons the translators use.
// The order is that of the library's files, in which each registered itself
// before; the registry keeps its pairs sorted, so the listing does not
// depend on it.
#include "builtin_translators.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

bool RegisterBuiltInTranslators() {
  RegisterKoreanTranslators();
  RegisterLatinChainTranslators();
  RegisterRussianCyrillicSchemes();
  RegisterTelegraphCodeSchemes();
  RegisterPopularSpellingTranslators();
  RegisterChineseNameTranslators();
  RegisterRussianNameTranslators();
  RegisterArabicNameTranslators();
  return true;
}

const bool registered = RegisterBuiltInTranslators();

} // namespace

void LinkBuiltInTranslators() { (void)registered; }

} // namespace internal
} // namespace kyt
} // namespace qd
