// Building the Chinese coordinator's shared resources, and the lazy
// reading environment.
#include "qd_wux_coordinator.h"

#include "qd_chinese_dictionary.h"
#include "qd_thread.h"

#include <new>
#include <string>

namespace {

// One mutex for all Chinese coordinators: the first reading request of
// several threads creates one environment.
QD_UTIL::Mutex& CoordinatorMutex() {
  // A function-local static is built on first use, and the language makes that safe when several
  // threads arrive together.
  static QD_UTIL::Mutex mutex;
  return mutex;
}

} // namespace

// Failures are reported through the error string, with valid_ set to true only once all
// dictionaries exist.
QD_WUX_Coordinator::QD_WUX_Coordinator(const QD_WUX_OptionSet& options)
    : options_(options.GetInstanceOptions()) {
  ClearErrorString();
  try {
    const char* stopwords = options.GetStopwordsPath();
    // Stopwords are optional, but a path that was given must load: the early return skips the
    // dictionaries.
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
      // Slot 0 is the numeric dictionary, so spec i lands in slot i + 1; two specs make three
      // slots.
      const unsigned n = static_cast<unsigned>(specs.size()) + 1;
      array_ = std::make_unique<QD_Dictionary*[]>(n);
      unsigned made = 0;
      for (; made < n; ++made) {
        int rc = 0;
        const char* path =
            made == 0 ? QD_ChineseDictionary::kNumericPath : specs[made - 1].path.c_str();
        const bool lock = made == 0 ? false : specs[made - 1].lock;
        array_[made] = QD_ChineseDictionary::Create(path, lock, rc);
        // array_ frees the pointer array but not what it points to, so the failed slot and the
        // ones before it are deleted by hand. The null array_ then tells the code below that
        // building failed.
        if (rc != 1 || !array_[made]) {
          delete array_[made];
          for (unsigned i = 0; i < made; ++i) delete array_[i];
          array_.reset();
          SetErrorString(
              ("Unable to create the specified dictionary \n\t" + std::string(path)).c_str());
          break;
        }
      }
      if (array_) {
        count_ = n;
        set_ = std::make_unique<QD_DictionarySet>(array_.get(), n);
        valid_ = true;
      }
    }
    // Only the path is kept here; the file is opened on the first call of GetReadingEnvironment.
    if (const char* reading = options.GetReadingDictionaryPath()) reading_path_ = reading;
  } catch (const std::bad_alloc&) {
    SetErrorString("Out of memory.");
    valid_ = false;
  }
}

QD_WUX_Coordinator::~QD_WUX_Coordinator() = default;

// Makes one attempt per coordinator and remembers its outcome, so after a failure later calls
// return null without trying again or setting the error string. The coordinator keeps ownership of
// the returned environment. The path is dropped after the attempt, as nothing needs it again.
QD_Chinese_Reading_Environment* QD_WUX_Coordinator::GetReadingEnvironment() {
  QD_UTIL::WithMutex lock(CoordinatorMutex());
  if (reading_attempted_) return reading_.get();
  ClearErrorString();
  if (!reading_path_) {
    SetErrorString("Reading dictionary path not specified.");
  } else {
    reading_.reset(QD_Chinese_Reading_Environment::Create());
    if (!reading_) {
      SetErrorString("Unable to allocate the reading environment.");
    } else if (reading_->OpenDictionary(reading_path_->c_str()) != 1) {
      reading_.reset();
      SetErrorString("Unable to open or process the reading dictionary.");
      reading_path_.reset();
    } else {
      reading_path_.reset();
    }
  }
  reading_attempted_ = true;
  return reading_.get();
}
