#include "names/matchers/chinese_name_matcher.h"

#include "qd_chinese_morphological_analyzer.h"
#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_reading_interfaces.h"
#include "qd_thread.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "qd_xma_result.h"

#include <cstring>
#include <memory>
#include <string>

namespace QDNM {
namespace {

// Reading type 2: pinyin with tone numbers. Flags 13: every reading, u
// umlaut written v, character by character.
const unsigned kReadingType = 2;
const unsigned kReadingFlags = 13;
const unsigned short kReadingSeparator = 0xFFFE;
const unsigned short kUnknownMark = '?';
const unsigned kReadingsWanted = 5;

// The process-wide data, guarded by mutex. The engine is shared so that a
// shutdown cannot free it under a comparison that runs outside the lock.
struct SharedData {
  QD_UTIL::Mutex mutex;
  std::shared_ptr<const nm_hanzi_match> engine;
  std::unique_ptr<QD_WUX_Coordinator> coordinator;
  std::unique_ptr<QD_ChineseMorphologicalAnalyzer> analyzer; // uses coordinator
  ChineseNameMatcher::Makers makers;
  // The analyzer's reading dictionary, for the message when it cannot be
  // opened (the analyzer opens it at the first lookup).
  std::string readingPath;

  void FreeAnalyzerAndCoordinator() {
    analyzer.reset();
    coordinator.reset();
  }
};

SharedData& Shared() {
  static SharedData data;
  return data;
}

QD_WUX_Coordinator* MakeCoordinator(const QD_WUX_OptionSet& options) {
  return new QD_WUX_Coordinator(options);
}

QD_ChineseMorphologicalAnalyzer* MakeAnalyzer(QD_WUX_Coordinator& coordinator) {
  return new QD_ChineseMorphologicalAnalyzer(coordinator);
}

// How the coordinator's error text begins when a dictionary cannot be made.
const char kNoDictionary[] = "Unable to create the specified dictionary";

void AppendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8(const unsigned short* text, unsigned length) {
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    unsigned c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// A bracketed list (U+3010, readings separated by ";", U+3011) gives each
// of its readings; any other reading is kept whole. Empty pieces are left
// out.
void AddReadings(const unsigned short* text, unsigned length, std::vector<std::string>& out) {
  if (length >= 2 && text[0] == 0x3010 && text[length - 1] == 0x3011) {
    unsigned start = 1;
    for (unsigned i = 1; i < length; ++i) {
      if (text[i] == ';' || i == length - 1) {
        if (i > start) out.push_back(Utf8(text + start, i - start));
        start = i + 1;
      }
    }
  } else if (length > 0) {
    out.push_back(Utf8(text, length));
  }
}

// The tail of a message about one of the analyzer's files: the file, what
// it holds and who needs it.
std::string CannotOpen(const std::string& path, const char* holds) {
  return ": cannot open '" + path + "' (" + holds + ", needed by the Chinese name matcher)";
}

// "Error getting reading", with the reading dictionary named when it is
// what failed.
[[noreturn]] void ReadingFailed(SharedData& shared) {
  std::string message = "Error getting reading";
  if (shared.coordinator && !shared.coordinator->GetReadingEnvironment()) {
    message += CannotOpen(shared.readingPath, "the pinyin readings of Han characters");
  }
  throw MatcherFactoryException(message.c_str());
}

// The readings of each of the first count units of text, looked up with
// the shared data's lock held and the analyzer present.
void LookupLocked(SharedData& shared, const unsigned short* text, unsigned count,
                  std::vector<HanziData>& out) {
  QD_ChineseMorphologicalAnalyzer& analyzer = *shared.analyzer;
  out.clear();
  for (unsigned i = 0; i < count; ++i) {
    unsigned short unit = text[i];
    QD_XMA_Result token;
    token.token.buffer = &unit;
    token.token.length = 1;
    alignas(8) unsigned char block[1024];
    auto* readings = reinterpret_cast<QD_Reading_Array*>(block);
    readings->size = sizeof block;
    readings->count = kReadingsWanted;
    const int result = analyzer.GetReadingForToken(token, kReadingType, kReadingFlags,
                                                   kReadingSeparator, kUnknownMark, readings);
    if (result != 1 && result != -2) ReadingFailed(shared);
    HanziData data;
    data.hanzi = unit;
    const unsigned given = readings->count < kReadingsWanted ? readings->count : kReadingsWanted;
    for (unsigned r = 0; r < given; ++r) {
      AddReadings(readings->readings[r].text, readings->readings[r].length, data.readings);
    }
    out.push_back(std::move(data));
  }
}

// The units of text before count or its first 0 unit, whichever comes
// first.
unsigned Units(const unsigned short* text, unsigned count) {
  if (!text) return 0;
  unsigned n = 0;
  while (n < count && text[n] != 0) ++n;
  return n;
}

// Looks both texts up and returns the engine to compare them with; null
// (nothing looked up) while the data is not started.
std::shared_ptr<const nm_hanzi_match> Lookup(const unsigned short* text1, unsigned count1,
                                             const unsigned short* text2, unsigned count2,
                                             std::vector<HanziData>& data1,
                                             std::vector<HanziData>& data2) {
  SharedData& shared = Shared();
  QD_UTIL::WithMutex lock(shared.mutex);
  // An engine without an analyzer (a start-up that stopped early) counts
  // as not started.
  if (!shared.engine || !shared.analyzer) return nullptr;
  LookupLocked(shared, text1, Units(text1, count1), data1);
  LookupLocked(shared, text2, Units(text2, count2), data2);
  return shared.engine;
}

// The engine's similarity of the two texts in percent.
double Similarity(const nm_hanzi_match& engine, const std::vector<HanziData>& a,
                  const std::vector<HanziData>& b) {
  SimilarityResults results;
  if (engine.CalculateSimilarity(a, b, &results) != 1) {
    throw MatcherFactoryException("Error in hanzi-hanzi match");
  }
  return results.total;
}

} // namespace

void ChineseNameMatcher::Startup() {
  SharedData& shared = Shared();
  QD_UTIL::WithMutex lock(shared.mutex);
  std::unique_ptr<Environment> environment(Environment::Get(true, nullptr));
  const std::string root = environment->GetRootDirectory();

  if (!shared.engine) {
    shared.engine = std::make_shared<const nm_hanzi_match>(
        (root + "/vxpnc/data/wsm/ref/Hani_zh_LE.bin").c_str(),
        (root + "/vxpnc/data/wsm/ref/Hani_zh_lexemic_LE.bin").c_str());
  }
  if (shared.coordinator) return;

  QD_WUX_OptionSet options;
  const std::string lexicon = root + "/vxp/wux/dicts/zh_lex_LE.bin";
  const std::string readings = root + "/vxp/wux/dicts/zh_reading_LE.bin";
  options.SetDictionaryPath(lexicon.c_str());
  if (options.SetReadingDictionaryPath(readings.c_str()) != 1 || !options.IsValid()) return;
  shared.readingPath = readings;

  auto makeCoordinator = shared.makers.coordinator ? shared.makers.coordinator : MakeCoordinator;
  auto makeAnalyzer = shared.makers.analyzer ? shared.makers.analyzer : MakeAnalyzer;
  try {
    shared.coordinator.reset(makeCoordinator(options));
  } catch (...) {
    shared.engine.reset();
    throw MatcherFactoryException("Problem initializing WUX coordinator.");
  }
  if (!shared.coordinator || !shared.coordinator->IsValid()) {
    // Given one dictionary and no stop words, the coordinator fails when it
    // cannot open the lexicon; any other reason is passed on as it says it.
    std::string message = "WUX coordinator invalid";
    const char* reason =
        shared.coordinator ? reinterpret_cast<const char*>(shared.coordinator->GetLastErrorString())
                           : nullptr;
    if (reason && std::strncmp(reason, kNoDictionary, sizeof kNoDictionary - 1) == 0) {
      message +=
          CannotOpen(lexicon, "the Chinese lexicon of the analyzer that reads Han characters");
    } else if (reason && *reason) {
      message += std::string(": ") + reason;
    }
    shared.engine.reset();
    shared.coordinator.reset();
    throw MatcherFactoryException(message.c_str());
  }
  try {
    shared.analyzer.reset(makeAnalyzer(*shared.coordinator));
  } catch (...) {
    shared.engine.reset();
    shared.FreeAnalyzerAndCoordinator();
    throw MatcherFactoryException("WUX Analyzer initialization error");
  }
  if (!shared.analyzer || !shared.analyzer->IsValid()) {
    shared.engine.reset();
    shared.FreeAnalyzerAndCoordinator();
    throw MatcherFactoryException("WUX Analyzer invalid");
  }
}

void ChineseNameMatcher::Shutdown() {
  SharedData& shared = Shared();
  QD_UTIL::WithMutex lock(shared.mutex);
  shared.engine.reset();
  shared.FreeAnalyzerAndCoordinator();
}

bool ChineseNameMatcher::IsStarted() {
  SharedData& shared = Shared();
  QD_UTIL::WithMutex lock(shared.mutex);
  return shared.engine && shared.analyzer;
}

void ChineseNameMatcher::SetMakers(const Makers& makers) {
  SharedData& shared = Shared();
  QD_UTIL::WithMutex lock(shared.mutex);
  shared.makers = makers;
}

ChineseNameMatcher::State ChineseNameMatcher::CurrentState() {
  SharedData& shared = Shared();
  QD_UTIL::WithMutex lock(shared.mutex);
  return {shared.engine != nullptr, shared.coordinator != nullptr, shared.analyzer != nullptr};
}

void ChineseNameMatcher::Match(const Name& query, const Name& reference, double& queryScore,
                               double& referenceScore) {
  if (!QD_ISO15924_IsHan(query.Script())) {
    queryScore = 0;
    referenceScore = 0;
    return;
  }
  hanzi_match(query, reference, queryScore, referenceScore);
}

void ChineseNameMatcher::hanzi_match(const Name& query, const Name& reference, double& queryScore,
                                     double& referenceScore) {
  unsigned queryLength = 0;
  unsigned referenceLength = 0;
  const unsigned short* queryText = query.Text(queryLength);
  const unsigned short* referenceText = reference.Text(referenceLength);
  std::vector<HanziData> queryData, referenceData;
  const std::shared_ptr<const nm_hanzi_match> engine =
      Lookup(queryText, queryLength, referenceText, referenceLength, queryData, referenceData);
  if (!engine) return;
  const double score = Similarity(*engine, queryData, referenceData) / 100;
  queryScore = score;
  referenceScore = score;
}

double ChineseNameMatcher::matchToken(const unsigned short* text1, unsigned length1,
                                      const unsigned short* text2, unsigned length2) {
  std::vector<HanziData> data1, data2;
  const std::shared_ptr<const nm_hanzi_match> engine =
      Lookup(text1, length1, text2, length2, data1, data2);
  if (!engine) return 0;
  return Similarity(*engine, data1, data2) / 100;
}

bool ChineseNameMatcher::getHanziData(const unsigned short* text, std::vector<HanziData>& out,
                                      unsigned count) {
  out.clear();
  SharedData& shared = Shared();
  QD_UTIL::WithMutex lock(shared.mutex);
  if (!shared.engine || !shared.analyzer) return false;
  LookupLocked(shared, text, Units(text, count), out);
  return true;
}

bool ChineseNameMatcher::getHanziData(const Name& name, std::vector<HanziData>& out) {
  unsigned length = 0;
  const unsigned short* text = name.Text(length);
  return getHanziData(text, out, length);
}

} // namespace QDNM
