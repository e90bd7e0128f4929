// Building the Japanese coordinator's shared resources, and the lazy reading
// and normalisation environments.
#include "qd_yzt_coordinator.h"

#include "ja_analyzer/japanese_normalize.h"
#include "ja_analyzer/japanese_reading.h"
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"

#include <cstdio>
#include <new>

namespace {

const unsigned short kLabelKey[] = {'!', 'D', 'I', 'C', 'T', '_', 'L', 'A', 'B', 'E', 'L', 0};

std::vector<std::string> Paths(const std::vector<QD_dict_spec>& specs) {
  std::vector<std::string> out;
  for (const auto& spec : specs) out.push_back(spec.path);
  return out;
}

} // namespace

// One mutex for all coordinators, made on first use. It guards the filling of the separators and
// the making of the lazy environments.
QD_UTIL::Mutex& QD_YZT_Coordinator::GetMutex() {
  static QD_UTIL::Mutex mutex;
  return mutex;
}

// Failures are reported through the error string and not thrown, apart from exceptions other than
// std::bad_alloc. The object becomes valid only once every dictionary has been created. A stopword
// file that is named but cannot be loaded ends the construction at once, before any dictionary is
// tried; an empty path just means no stopwords.
QD_YZT_Coordinator::QD_YZT_Coordinator(const QD_YZT_OptionSet& options)
    : options_(options.m_InstanceOptions) {
  ClearErrorString();
  try {
    const char* stopwords = options.GetStopwordsPath();
    if (stopwords && *stopwords) {
      stopwords_ = std::make_unique<QD_KeywordDictionary>();
      if (stopwords_->InitializeFromLDF(stopwords) != 1) {
        SetErrorString("Unable to load stopwords file.");
        stopwords_.reset();
        return;
      }
    }
    const auto& specs = options.GetDictionaries();
    if (specs.empty()) {
      SetErrorString("Dictionary path(s) not specified.");
    } else {
      // One more than the caller listed, because slot 0 is the algorithmic dictionary. With two
      // specs there are three slots, and the caller's first dictionary has the id 1.
      const unsigned n = static_cast<unsigned>(specs.size()) + 1;
      array_ = std::make_unique<QD_Dictionary*[]>(n);
      for (unsigned made = 0; made < n; ++made) {
        int rc = 0;
        const char* path =
            made == 0 ? QD_JapaneseDictionary::kAlgorithmicPath : specs[made - 1].path.c_str();
        const bool lock = made == 0 ? false : specs[made - 1].lock;
        array_[made] = QD_JapaneseDictionary::Create(path, lock, rc);
        if (rc != 1 || !array_[made]) {
          // Create may hand back an object along with a failing code, so this slot is deleted as
          // well; deleting null does nothing. The array holds raw pointers, so the earlier
          // dictionaries have to be freed by hand before it goes.
          delete array_[made];
          for (unsigned i = 0; i < made; ++i) delete array_[i];
          array_.reset();
          SetErrorString(
              ("Unable to create the specified dictionary \n\t" + std::string(path)).c_str());
          break;
        }
      }
      // The array is still here only if every slot was filled.
      if (array_) {
        count_ = n;
        set_ = std::make_unique<QD_DictionarySet>(array_.get(), n);
        valid_ = true;
      }
    }
    // Copied as strings because the environments are opened later, on first request, when the
    // option set may be gone.
    reading_paths_ = Paths(options.GetReadingDictionaries());
    normalize_paths_ = Paths(options.GetNormalizeDictionaries());
  } catch (const std::bad_alloc&) {
    SetErrorString("Out of memory.");
    valid_ = false;
  }
  // The separators are shared by all coordinators, and two of them may be under construction on
  // different threads.
  QD_UTIL::WithMutex lock(GetMutex());
  QD_JapaneseLanguageSupport::FillSeparators();
}

QD_YZT_Coordinator::~QD_YZT_Coordinator() = default;

// Makes an environment on first request and returns the same one from then on. Once attempted is
// set the outcome is final: with no paths, or with nothing created, later calls return null
// without setting the error again. A dictionary that fails to open leaves the flag unset, so the
// next call starts over.
template <class Environment, class Create>
Environment* QD_YZT_Coordinator::MakeEnvironment(std::unique_ptr<Environment>& environment,
                                                 bool& attempted,
                                                 const std::vector<std::string>& paths,
                                                 Create create, const char* noPaths,
                                                 const char* noEnvironment, const char* unopened) {
  QD_UTIL::WithMutex lock(GetMutex());
  // Checked under the lock, so that two threads cannot both build the environment.
  if (attempted) return environment.get();
  ClearErrorString();
  if (paths.empty()) {
    SetErrorString(noPaths);
    attempted = true;
    return nullptr;
  }
  std::unique_ptr<Environment> made;
  try {
    // Running out of memory leaves made null and so ends like a create that returned null.
    made.reset(create());
  } catch (const std::bad_alloc&) {}
  if (!made) {
    SetErrorString(noEnvironment);
    attempted = true;
    return nullptr;
  }
  // The paths stay until an attempt succeeds, so that a later attempt opens
  // the same list again rather than one without the dictionaries that did
  // open this time.
  for (const std::string& path : paths) {
    if (made->OpenDictionary(path.c_str()) != 1) {
      char text[1024];
      // The callers' format must hold exactly one %s. A long path is cut to fit the buffer, with
      // its terminator.
      std::snprintf(text, sizeof text, unopened, path.c_str());
      SetErrorString(text);
      return nullptr;
    }
  }
  // Published only when every dictionary is open; on a failure above, the partly opened
  // environment is destroyed with made.
  environment = std::move(made);
  attempted = true;
  return environment.get();
}

QD_Reading_Environment* QD_YZT_Coordinator::GetReadingEnvironment() {
  return MakeEnvironment(
      reading_, reading_attempted_, reading_paths_,
      []() -> QD_Reading_Environment* { return QD_Japanese_Reading_Environment::Create(); },
      "Reading dictionary path not specified.", "Unable to allocate the reading environment.",
      "Unable to open or process the reading dictionary %s");
}

QD_Normalize_Environment* QD_YZT_Coordinator::GetNormalizeEnvironment() {
  return MakeEnvironment(
      normalize_, normalize_attempted_, normalize_paths_,
      []() -> QD_Normalize_Environment* { return QD_Japanese_Normalize_Environment::Create(); },
      "Normalize dictionary path not specified.", "Unable to allocate the normalize environment.",
      "Unable to open or process the normalize dictionary %s");
}

// The id is a slot of the array, so 0 asks for the algorithmic dictionary's label.
void QD_YZT_Coordinator::GetDictionaryLabel(unsigned short* buffer, unsigned size, short id) const {
  // Size 0 has no room even for the terminator.
  if (!buffer || size == 0) return;
  // Written first so that each early return below leaves an empty string. That covers the -1
  // carried by tokens that come from no dictionary.
  buffer[0] = 0;
  if (id < 0 || !set_ || static_cast<unsigned>(id) >= count_) return;
  const unsigned short* label = set_->GetDictionaryMetadata(static_cast<size_t>(id), kLabelKey);
  if (!label) return;
  unsigned n = 0;
  // Keeps one unit free for the terminator: with size 4, a label of five units is cut to its first
  // three.
  while (n + 1 < size && label[n]) {
    buffer[n] = label[n];
    ++n;
  }
  buffer[n] = 0;
}
