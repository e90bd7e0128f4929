/*
 * Derives dictionary images from IPADIC and Unihan and writes them below a root directory. Entry
 * lists and images are function-local statics, built on first use and shared by later calls, so
 * writing several roots in one process parses IPADIC once. The person entries feed the token
 * lists, the reading dictionary and the public name lists alike, which keeps these consistent with
 * each other.
 */
#include "ja_name_translator_root.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "folk_model_writer.h"
#include "ipadic_csv.h"
#include "ja_ipadic_lexicon.h"
#include "ja_lexicon_writer.h"
#include "ja_reading_writer.h"
#include "rook7_writer.h"
#include "unihan_file.h"

namespace qdtest {

const char* const kJaStopwordsFile = "/vxp/yzt/dicts/JP_stop.utf8";
const char* const kJaHiraganaTokensFile =
    "/vxpnc/data/kyt/ref/segmentation/jpn/Hira_jpn_tokens_LE.bin";
const char* const kJaKanjiTokensFile =
    "/vxpnc/data/kyt/ref/segmentation/jpn/Hani_jpn_tokens_LE.bin";
const char* const kJaKatakanaTokensFile =
    "/vxpnc/data/kyt/ref/segmentation/jpn/Kata_jpn_tokens_LE.bin";
const char* const kJaMixedTokensFile =
    "/vxpnc/data/kyt/ref/segmentation/jpn/Mixed_jpn_tokens_LE.bin";
const char* const kJaLexiconFile = "/vxp/yzt/dicts/JP_LE.bin";
const char* const kJaReadingsFile =
    "/vxpnc/data/kyt/ref/jpn_eng/reading_disambiguation/person_reading_LE.bin";
const char* const kJaNormalizationFile = "/vxp/yzt/dicts/weq_LE.bin";
const char* const kJaModelFile = "/vxpnc/data/kyt/ref/jpn_eng/qd_jpn_eng_model.txt";
const char* const kJaVariantsFile = "/vxpnc/data/kyt/ref/Hani_jpn_variants_LE.bin";
const char* const kJaPersonFile = "/vxpnc/data/kyt/ref/segmentation/jpn/jpn_PER.bin";

const char16_t* const kJaPersonName = u"山田花子";
const char* const kJaPersonSpelling = "hanako yamada";
const char16_t* const kJaTwoSmallKeName = u"関ヶ原ヶ";

namespace {

// If reading throws, the static stays uninitialised and the next call tries again.
const std::vector<IpadicEntry>& Ipadic() {
  static const std::vector<IpadicEntry> entries = ReadIpadic();
  return entries;
}

// More than seven features are required so that index 7, the reading, exists. A null kind accepts
// a person name of whatever subclass.
bool IsPersonName(const IpadicEntry& e, const char16_t* kind) {
  return e.features.size() > 7 && e.features[0] == u"名詞" && e.features[1] == u"固有名詞" &&
         e.features[2] == u"人名" && (kind == nullptr || e.features[3] == kind);
}

// Keeps surnames and given names only; person names of another subclass, such as 一般, do not pass.
// File order is preserved, and Names relies on it.
const std::vector<IpadicEntry>& PersonEntries() {
  static const std::vector<IpadicEntry> entries = [] {
    std::vector<IpadicEntry> out;
    for (const auto& e : Ipadic())
      if (IsPersonName(e, u"姓") || IsPersonName(e, u"名")) out.push_back(e);
    return out;
  }();
  return entries;
}

bool IsHiragana(char16_t c) { return c >= 0x3041 && c <= 0x309F; }
// The range includes the long-vowel mark ー (U+30FC), so マリー counts as katakana. In a hiragana word
// the same mark fails IsHiragana and sends the word to the mixed list.
bool IsKatakana(char16_t c) { return c >= 0x30A0 && c <= 0x30FF; }
// U+3005 is the repetition mark 々, which lies outside the ideograph blocks; without it 佐々木 would
// be filed as mixed. The small ヶ is katakana, so 関ヶ原 does go to the mixed list.
bool IsKanji(char16_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005;
}

template <class Test>
bool All(const std::u16string& s, Test test) {
  for (char16_t c : s)
    if (!test(c)) return false;
  // An empty string passes no test, so it would fall through to the mixed list.
  return !s.empty();
}

// The four name-token lists: 0 hiragana, 1 kanji, 2 katakana, 3 mixed.
const std::vector<std::string>& TokenImages() {
  static const std::vector<std::string> images = [] {
    std::vector<IpadicEntry> byScript[4];
    for (const auto& e : PersonEntries()) {
      // The index chosen here is the position of the image in the result, and
      // WriteJaNameTranslatorRoot pairs it with a path by the same index. Reordering one side
      // means reordering the other.
      const int kind = All(e.surface, IsHiragana)   ? 0
                       : All(e.surface, IsKanji)    ? 1
                       : All(e.surface, IsKatakana) ? 2
                                                    : 3;
      byScript[kind].push_back(e);
    }
    std::vector<std::string> out;
    for (const auto& entries : byScript) {
      JaLexiconWriter writer;
      AddIpadicWords(writer, entries);
      out.push_back(writer.Build());
    }
    return out;
  }();
  return images;
}

const std::string& LexiconImage() {
  static const std::string image = [] {
    JaLexiconWriter writer;
    AddIpadicWords(writer, Ipadic());
    return writer.Build();
  }();
  return image;
}

const std::string& ReadingsImage() {
  static const std::string image = [] {
    // The map is this function's own copy, so the added name shows up in the dictionary but not in
    // the lists made by Names.
    JaReadings readings = IpadicJaReadings(PersonEntries());
    // A made-up name whose reading holds the small ke twice.
    readings[kJaTwoSmallKeName] = {u"せき\u30F6はら\u30F6"};
    return BuildJaReadingDictionary(readings);
  }();
  return image;
}

// Unihan's compatibility ideographs of the BMP with their unified form,
// and two semantic variants common in names that have none.
const std::string& VariantsImage() {
  static const std::string image = [] {
    std::map<char16_t, char16_t> variants;
    ForEachUnihanRecord(
        "Unihan_IRGSources.txt",
        [&](const UnihanRecord& r) {
          if (r.field != "kCompatibilityVariant" || r.codePoint > 0xFFFF) return;
          // The value has the form "U+8C48"; dropping two characters leaves the hexadecimal
          // digits.
          const unsigned long unified = std::stoul(r.value.substr(2), nullptr, 16);
          // Keys and values are single UTF-16 units, so a pair with either side beyond the BMP
          // cannot be stored.
          if (unified > 0xFFFF) return;
          variants[static_cast<char16_t>(r.codePoint)] = static_cast<char16_t>(unified);
        },
        QD_UNICODE_DATA_DIR);
    // Set after the Unihan pass, so these two pairs win over a record for the same character.
    variants[u'\uFA11'] = u'崎';
    variants[u'髙'] = u'高';
    std::vector<Rook7Entry> entries;
    for (const auto& [from, to] : variants)
      entries.push_back({std::u16string(1, from), Rook7ValueText(std::u16string(1, to))});
    Rook7Writer::Options options;
    options.value_kind = Rook7Writer::ValueKind::kIndirect;
    options.value_size = 2;
    Rook7Writer writer(options);
    writer.AddEntryPoint("main", entries);
    return writer.Build();
  }();
  return image;
}

// The decomposition splits voiced kana into base and mark: ジョン becomes シ, U+3099, ョ, ン, four code
// points. The spelling model is built from this form, not from the composed katakana.
std::string NfkdUtf8(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  std::string out;
  nfkd->normalize(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())), status)
      .toUTF8String(out);
  return out;
}

// Lists each surface of one kind once, with the first, lowest-cost reading. Readings are gathered
// over surnames and given names together, so a surface that is both gets the same reading in both
// lists, even if that reading comes from the other kind.
std::vector<JaPersonName> Names(const char16_t* kind) {
  std::vector<JaPersonName> out;
  std::set<std::u16string> seen;
  const auto readings = IpadicJaReadings(PersonEntries());
  for (const auto& e : PersonEntries()) {
    // The kind is tested first, so an entry of the other kind does not mark its surface as seen.
    if (!IsPersonName(e, kind) || !seen.insert(e.surface).second) continue;
    const auto it = readings.find(e.surface);
    if (it == readings.end() || it->second.empty()) continue;
    out.push_back({e.surface, it->second.front()});
  }
  return out;
}

// The stream does not create directories itself, so the parents come first. An existing file is
// overwritten, and binary mode keeps the image bytes unchanged.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

const std::vector<JaPersonName>& IpadicJaSurnames() {
  static const std::vector<JaPersonName> names = Names(u"姓");
  return names;
}

const std::vector<JaPersonName>& IpadicJaGivenNames() {
  static const std::vector<JaPersonName> names = Names(u"名");
  return names;
}

const std::vector<JaForeignName>& JaForeignNames() {
  static const std::vector<JaForeignName> names = {
      {u"ジョン", "john"}, {u"スミス", "smith"}, {u"マリア", "maria"}};
  return names;
}

// The path constants begin with a slash and are appended as plain text: root "/tmp/r" gives
// "/tmp/r/vxp/yzt/dicts/JP_stop.utf8". The root therefore needs no trailing slash.
void WriteJaNameTranslatorRoot(const std::string& root) {
  WriteFile(root + kJaStopwordsFile, "の\n");
  // Must stay in the order hiragana, kanji, katakana, mixed, as TokenImages returns its images.
  const char* const tokenFiles[] = {kJaHiraganaTokensFile, kJaKanjiTokensFile,
                                    kJaKatakanaTokensFile, kJaMixedTokensFile};
  for (size_t i = 0; i < 4; ++i) WriteFile(root + tokenFiles[i], TokenImages()[i]);
  WriteFile(root + kJaLexiconFile, LexiconImage());
  WriteFile(root + kJaReadingsFile, ReadingsImage());
  WriteFile(root + kJaNormalizationFile, BuildJaNormalizeDictionary({{u"髙橋", u"高橋"}}));
  WriteFile(root + kJaVariantsFile, VariantsImage());
  WriteFile(root + kJaPersonFile, TextDictionaryImage({{"山田花子", kJaPersonSpelling}}));
  std::vector<FolkSpelling> spellings;
  std::vector<std::vector<std::string>> names;
  for (const JaForeignName& f : JaForeignNames()) {
    // Each foreign name goes in twice: as a spelling pair of English and decomposed katakana, and
    // below as a one-word name.
    spellings.push_back({f.english, NfkdUtf8(f.katakana)});
    names.push_back({f.english});
  }
  WriteFolkModel(root, "jpn_eng", FolkSpellingModel(spellings, names));
}

} // namespace qdtest
