/*
 * Loads what the conversion level needs and records a failure in valid_ and the error string.
 * Levels other than code point need three paths, then a working analyzer, then both mapping
 * dictionaries, in that order. The first failure ends the load and may leave earlier resources in
 * place, so validity has to be judged by the flag and not by the pointers.
 */
#include "qd_q7q_coordinator.h"

#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "qd_wux_version.h"
#include "zh_converter/mapping_dictionary.h"

#include <new>
#include <string>

QD_Q7Q_Coordinator::QD_Q7Q_Coordinator(const QD_Q7Q_OptionSet& options)
    : options_(options.GetInstanceOptions()) {
  try {
    Load(options);
  } catch (const std::bad_alloc&) {
    Fail("Out of memory while loading the conversion resources");
  }
}

QD_Q7Q_Coordinator::~QD_Q7Q_Coordinator() = default;

void QD_Q7Q_Coordinator::Fail(const char* text, const char* path) {
  std::string message = text;
  if (path) message.append("\n\t").append(path);
  SetErrorString(message.c_str());
  valid_ = false;
}

void QD_Q7Q_Coordinator::Load(const QD_Q7Q_OptionSet& options) {
  ClearErrorString();
  // Only Fail clears the flag again, so a new error exit below must go through it.
  valid_ = true;
  // The code-point tables are compiled in: a level-1 converter needs nothing.
  if (options_.conversionLevel == QD_Q7Q_LEVEL_CODEPOINT) return;

  const char* segmentation = options.GetSegmentationDictionary();
  const char* simplified = options.GetSimplifiedConversionDictionary();
  const char* traditional = options.GetTraditionalConversionDictionary();
  // All three paths are checked before any dictionary is opened, so a missing setting is reported
  // without loading anything.
  if (!segmentation) return Fail("Segmentation dictionary is not specified");
  if (!simplified) return Fail("Simplified Chinese conversion dictionary is not specified");
  if (!traditional) return Fail("Traditional Chinese conversion dictionary is not specified");

  QD_WUX_OptionSet analyzerOptions;
  if (analyzerOptions.SetDictionaryPath(segmentation) != 1 || !analyzerOptions.IsValid())
    return Fail("Unable to load segmentation dictionary");
  if (!WUX_VersionIsCompatible(6)) return Fail("Incompatible WUX version");

  analyzer_ = std::make_unique<QD_WUX_Coordinator>(analyzerOptions);
  if (!analyzer_->IsValid()) {
    // A rejected analyzer is dropped at once, so analyzer_ does not keep an unusable object.
    analyzer_.reset();
    return Fail("Cannot create valid WUX coordinator with the dictionary", segmentation);
  }

  int result = -1;
  // The raw pointer from Create is owned from here on. Create sets result to -1 on entry, so
  // reusing the variable for the second dictionary carries nothing over.
  simplified_.reset(QD_MappingDictionary::Create(simplified, result));
  if (!simplified_ || result != 1)
    return Fail("Unable to load Simplified Chinese conversion dictionary", simplified);
  traditional_.reset(QD_MappingDictionary::Create(traditional, result));
  if (!traditional_ || result != 1)
    return Fail("Unable to load Traditional Chinese conversion dictionary", traditional);
}
