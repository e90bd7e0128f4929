// The matcher library's name parser for the translators that need a name
// in its normalised form (the Korean transliterator for Hanja and mixed
// script). One parser manager for the process, on a matcher environment
// opened with the translator environment's root, loaded on first use.
#ifndef KYT_FRAMEWORK_NAME_PARSING_SINGLETON_H
#define KYT_FRAMEWORK_NAME_PARSING_SINGLETON_H

#include <memory>
#include <string>

#include "framework/registered_singleton.h"
#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_nm_environment.h"
#include "qd_nm_parser_manager.h"
#include "qd_thread.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class NameParsingSingleton : public RegisteredSingleton {
 public:
  // Made on the first call; the library's load-time initialiser makes it.
  static NameParsingSingleton* GetTheSingleton();

  void Initialize(const std::string& root) override { root_ = root; }
  // Deletes the parser manager, then gives the matcher environment back.
  // Runs only while no translator exists, so it takes no lock.
  void Finalize() override;
  // Opens the matcher environment and creates the parser manager, once.
  // The matcher library's exceptions pass through; nothing stays open then.
  void FullyInitialize();

  // The normalised strings of the parsed name's components, in order, with
  // nothing between them.
  qd_ustring NormalizeName(const qd_ustring& text, unsigned entityType,
                           QD_ISO15924_Code_enum script, QD_LanguageID_enum language);

  // How many parser managers were created (for diagnostics and tests).
  unsigned loads() const { return loads_; }

 private:
  NameParsingSingleton() = default;
  ~NameParsingSingleton() override { Finalize(); }

  std::string root_;
  std::unique_ptr<QDNM::Environment> environment_;
  std::unique_ptr<QDNM::ParserManager> parserManager_;
  QD_UTIL::Mutex mutex_;
  bool loaded_ = false;
  unsigned loads_ = 0;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
