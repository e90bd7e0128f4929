// The model singletons of the popular-spelling translators: one object per
// transliteration model, which remembers the root directory, loads the
// model (and, for Chinese and Korean, the dictionary that goes with it) the
// first time a translator needs it, and frees it when the environment is
// released.
//
// All six work alike and differ only by their files and by whether they
// enter the registry; the table in popular_spelling_singletons.cpp says
// which. The Pashto, Dari and Persian ones stay out of it: nothing gives
// them a root or finalises them but their own users.
#ifndef KYT_POPULAR_SPELLING_POPULAR_SPELLING_SINGLETONS_H
#define KYT_POPULAR_SPELLING_POPULAR_SPELLING_SINGLETONS_H

#include <atomic>
#include <memory>
#include <string>

#include "framework/registered_singleton.h"
#include "hmm/hmm_model.h"
#include "qd_rook7_dictionary.h"
#include "qd_thread.h"

namespace qd {
namespace kyt {
namespace internal {

// Where a model's files lie below the root, and who reads them.
struct PopularSpellingFiles {
  const char* directory;      // "latn_kor": the model's folder and name
  const char* dictionaryStem; // "kor_origin", or null when the model has none
  const char* neededBy;       // for the messages about missing files
  bool registered;            // enters the registry's list of singletons
};

class PopularSpellingSingleton : public RegisteredSingleton {
 public:
  void Initialize(const std::string& root) override;
  // Frees the model and the dictionary; the root stays.
  void Finalize() override;
  // Loads the model and its dictionary once; later calls return at once.
  // A model that cannot be read gives QD_KYT_FileNotFoundException with
  // the loader's message, a dictionary that cannot be opened one whose
  // message is the dictionary's path; nothing stays loaded then, and the
  // next call starts again.
  void FullyInitialize();

  // Valid after FullyInitialize and until Finalize; the singleton owns them.
  const hmm::HMM* model() const { return model_.get(); }
  const QD_Rook7Dictionary* dictionary() const { return dictionary_.get(); }

  // The paths the next load reads: the root followed by the fixed paths,
  // joined as they stand.
  std::string ModelPath() const;
  std::string DataDirectory() const;
  std::string DictionaryPath() const; // empty for a model without one

  bool isLoaded() const { return loaded_.load(std::memory_order_acquire); }
  // How many times the model was loaded (for diagnostics and tests).
  unsigned loads() const { return loads_.load(std::memory_order_relaxed); }

 protected:
  // Enters the registry's list when the files say so.
  explicit PopularSpellingSingleton(const PopularSpellingFiles& files);
  ~PopularSpellingSingleton() override { Finalize(); }

 private:
  struct Closer {
    void operator()(QD_Rook7Dictionary* d) const { QD_Rook7Dictionary::Destroy(d); }
  };

  const PopularSpellingFiles files_;
  std::string root_;
  std::unique_ptr<hmm::HMM> model_;
  std::unique_ptr<QD_Rook7Dictionary, Closer> dictionary_;
  QD_UTIL::Mutex mutex_;
  std::atomic<bool> loaded_{false};
  std::atomic<unsigned> loads_{0};
};

// Popular Latin spellings to Arabic.
class LatnAraSingleton final : public PopularSpellingSingleton {
 public:
  static LatnAraSingleton* GetTheSingleton();

 private:
  LatnAraSingleton();
};

// To Pashto.
class LatnPusSingleton final : public PopularSpellingSingleton {
 public:
  static LatnPusSingleton* GetTheSingleton();

 private:
  LatnPusSingleton();
};

// To Dari.
class LatnPrsSingleton final : public PopularSpellingSingleton {
 public:
  static LatnPrsSingleton* GetTheSingleton();

 private:
  LatnPrsSingleton();
};

// To Persian; nothing loads it yet.
class LatnPesSingleton final : public PopularSpellingSingleton {
 public:
  static LatnPesSingleton* GetTheSingleton();

 private:
  LatnPesSingleton();
};

// To pinyin, with the pinyin-to-characters dictionary.
class LatnZhoSingleton final : public PopularSpellingSingleton {
 public:
  static LatnZhoSingleton* GetTheSingleton();

 private:
  LatnZhoSingleton();
};

// To Hangul, with the origin dictionary.
class LatnKorSingleton final : public PopularSpellingSingleton {
 public:
  static LatnKorSingleton* GetTheSingleton();

 private:
  LatnKorSingleton();
};

// Creates all six, so that the registered ones are listed before any
// environment opens; called while the library loads.
void CreatePopularSpellingSingletons();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
