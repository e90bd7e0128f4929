// The Chinese script converter's options: the direction (source and
// destination locale and script), the conversion level and the three data
// files (the segmentation lexicon and the two word-mapping dictionaries),
// set by calls or read from an options file ("name value" lines).
//
// Options-file keys (names and values compared exactly; unknown names are
// ignored; a later line overrides an earlier one):
//   WordDictionary, SimplifiedMappingDictionary,
//   TraditionalMappingDictionary              paths, "%e" -> "LE"
//   ConversionLevel                           codepoint, orthographic, lexemic
//   SourceLocale, DestinationLocale           cn, tw, hk, sg, mo
//   SourceScript, DestinationScript           sc, tc-tw
// Locales are carried and reported but choose nothing: the conversion
// depends on the two scripts and the level only.
#ifndef QD_Q7Q_OPTION_SET_H
#define QD_Q7Q_OPTION_SET_H

#include "qd_kyt_export.h"
#include "qd_opts.h"

#include <cstdint>
#include <optional>
#include <string>

enum QD_Q7Q_Level : uint32_t {
  QD_Q7Q_LEVEL_CODEPOINT = 1,    // character by character through a fixed table
  QD_Q7Q_LEVEL_ORTHOGRAPHIC = 2, // words: the orthographic variant
  QD_Q7Q_LEVEL_LEXEMIC = 3,      // words: the lexemic variant, else the orthographic one
};

enum QD_Q7Q_Locale : uint32_t {
  QD_Q7Q_LOCALE_CN = 2,
  QD_Q7Q_LOCALE_TW = 3,
  QD_Q7Q_LOCALE_HK = 4,
  QD_Q7Q_LOCALE_SG = 5,
  QD_Q7Q_LOCALE_MO = 6,
};

enum QD_Q7Q_Script : uint32_t {
  QD_Q7Q_SCRIPT_SC = 1,    // simplified characters
  QD_Q7Q_SCRIPT_TC_TW = 3, // traditional characters
};

struct QD_Q7Q_InstanceOptions {
  QD_Q7Q_Locale sourceLocale = QD_Q7Q_LOCALE_CN;
  QD_Q7Q_Script sourceScript = QD_Q7Q_SCRIPT_SC;
  QD_Q7Q_Locale destinationLocale = QD_Q7Q_LOCALE_TW;
  QD_Q7Q_Script destinationScript = QD_Q7Q_SCRIPT_TC_TW;
  QD_Q7Q_Level conversionLevel = QD_Q7Q_LEVEL_LEXEMIC;
};

class QD_KYT_EXPORT QD_Q7Q_OptionSet : public QD_OptionSet {
 public:
  QD_Q7Q_OptionSet();
  ~QD_Q7Q_OptionSet() override;

  // Each clears the error text, replaces the path by a copy of the argument
  // (null leaves it unset) and returns 1.
  int SetSegmentationDictionary(const char* path);
  int SetSimplifiedConversionDictionary(const char* path);
  int SetTraditionalConversionDictionary(const char* path);
  // Stored as given, without a check.
  void SetScriptOptions(QD_Q7Q_Locale sourceLocale, QD_Q7Q_Script sourceScript,
                        QD_Q7Q_Locale destinationLocale, QD_Q7Q_Script destinationScript);
  void SetConversionLevel(QD_Q7Q_Level level);

  // Always true: every combination is a valid set of options; the
  // coordinator tells whether it can serve them.
  bool IsValid() const override;
  // 1, or -1 with the error text: "Invalid option file pathname." for a null
  // or empty path, or the message of the first bad value (the lines before
  // it stay applied). A file that cannot be read sets nothing and gives 1.
  int ReadAndSetOptions(const char* path) override;

  const QD_Q7Q_InstanceOptions& GetInstanceOptions() const { return options_; }
  // Null when not set.
  const char* GetSegmentationDictionary() const { return Path(segmentation_); }
  const char* GetSimplifiedConversionDictionary() const { return Path(simplified_); }
  const char* GetTraditionalConversionDictionary() const { return Path(traditional_); }

 private:
  friend class x_Q7Q_OptionsHandler;

  static const char* Path(const std::optional<std::string>& p) { return p ? p->c_str() : nullptr; }
  int SetPath(std::optional<std::string>& target, const char* path);

  QD_Q7Q_InstanceOptions options_;
  std::optional<std::string> segmentation_;
  std::optional<std::string> simplified_;
  std::optional<std::string> traditional_;
};

#endif
