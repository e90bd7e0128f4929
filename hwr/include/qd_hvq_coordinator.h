// The Korean analyzer's coordinator: built from an option set, it loads the
// EUC-KR transcoders, the stop-word lexicon kr_stop.utf8 and the Korean
// engine with its dictionaries, and holds them for the analyzers built on
// it. The engine's state is process-wide, so only one coordinator may exist
// at a time: a second one is refused ("Only one QD_HVQ_Coordinator can be
// constructed.") until the first is destroyed. Check IsValid after
// construction; the error text says what failed. A coordinator releases
// exactly what it loaded itself, whether it became valid or not.
//
// Without a configuration path the engine runs with a built-in
// configuration (automatic spacing on at 12 syllables, keyword extraction
// settings for indexing); with one, the file's settings apply. Either way
// the engine reads and writes EUC-KR (HangulCodeInput and HangulCodeOutput
// are 1), and the coordinator's dictionary path and user dictionary
// ("hwr-usr-LE.bin" in the dictionary directory when none is set) replace
// the file's DicDirPath and UserDicName.
//
// Construction and destruction change process-wide state: they must not
// run concurrently with each other or with any analysis.
#ifndef QD_HVQ_COORDINATOR_H
#define QD_HVQ_COORDINATOR_H

#include <memory>

#include "qd_charset.h"
#include "qd_hvq_instance_options.h"
#include "qd_hvq_option_set.h"
#include "qd_hwr_export.h"
#include "qd_keyword_dictionary.h"
#include "qd_morphological_analyzer.h"

namespace qd::hwr::engine {
struct EngineOptions;
}

class QD_HWR_EXPORT QD_HVQ_Coordinator : public QD_MA_Coordinator {
 public:
  explicit QD_HVQ_Coordinator(const QD_HVQ_OptionSet& options);
  ~QD_HVQ_Coordinator() override;
  QD_HVQ_Coordinator(const QD_HVQ_Coordinator&) = delete;
  QD_HVQ_Coordinator& operator=(const QD_HVQ_Coordinator&) = delete;

  bool IsValid() const override { return valid_; }
  const QD_HVQ_InstanceOptions& GetInstanceOptions() const { return options_; }
  // The stop-word lexicon, or null.
  const QD_KeywordDictionary* GetStopwords() const { return stopwords_.get(); }
  // The engine's option record, or null when set-up stopped before it.
  qd::hwr::engine::EngineOptions* GetPrivate() const { return engine_; }

 private:
  void SetUp(const QD_HVQ_OptionSet& options);

  bool valid_ = false;
  std::unique_ptr<QD_KeywordDictionary> stopwords_;
  QD_HVQ_InstanceOptions options_;
  qd::hwr::engine::EngineOptions* engine_ = nullptr;
  // What this coordinator loaded and so must release.
  bool registered_ = false;
  bool engineStarted_ = false;
  QD_CharToUTF16Transcoder decoder_ = nullptr;
  void* decoderTable_ = nullptr;
  QD_UTF16ToCharTranscoder encoder_ = nullptr;
  void* encoderTable_ = nullptr;
};

#endif
