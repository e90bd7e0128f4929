/*
 * Builds on disk the directory tree of word lists, dictionaries and spelling models that the
 * Chinese translator tests run against, and opens a translation environment on it. WriteZhRoot
 * takes the binary images from functions that each build theirs once, in a function-local static,
 * so later fixtures in the same process pay only for writing the files. ZhRoot::SetUp writes the
 * tree and then opens the environment and the factory. Create and Native need that factory, so
 * they work only between Open and Close.
 */
#include "zh_translator_fixtures.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "faker_names.h"
#include "pinyin_parse.h"
#include "folk_model_writer.h"
#include "qd_chinese_dictionary.h"
#include "rook7_writer.h"
#include "utf8_append.h"
#include "zh_lexicon_builder.h"
#include "zh_mapping_builder.h"
#include "zh_reading_builder.h"

namespace zhtest {

// These paths start with a slash and are appended to the root as plain strings. Joining them with
// the filesystem operator / would drop the root, because an absolute right-hand path replaces the
// left one.
const char* const kStopwordsFile = "/vxp/wux/dicts/zh_stop.utf8";
const char* const kLexiconFile = "/vxp/wux/dicts/zh_lex_LE.bin";
const char* const kReadingsFile = "/vxp/wux/dicts/zh_reading_LE.bin";
const char* const kPersonTokensFile =
    "/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_PER_tokens_LE.bin";
const char* const kOrganizationTokensFile =
    "/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_ORG_tokens_LE.bin";
const char* const kSimplifiedMappingFile = "/vxp/q7q/dicts/SCTTCmpt_LE.bin";
const char* const kTraditionalMappingFile = "/vxp/q7q/dicts/TCTSCmpt_LE.bin";
const char* const kLocationModelFile = "/vxpnc/data/kyt/ref/zho_eng/qd_zho_eng_LOC_model.txt";
const char* const kGeneralModelFile = "/vxpnc/data/kyt/ref/zho_eng/qd_zho_eng_model.txt";
const char* const kModelDirectory = "/vxpnc/data/kyt/ref/zho_eng/";
const char* const kSurnamesFile = "/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_surnames_LE.bin";

namespace {

// Checked in beside the tests: the analyzer's stop words.
const char kStopwordsSource[] = QD_TEST_DATA_DIR "/name_translators/zh_stop.utf8";

// Checked in: transcribed foreign names.
const char16_t* const kForeignNames[] = {u"约翰", u"玛丽亚", u"史密斯", u"彼得", u"安娜",
                                         u"汤姆", u"大卫",   u"迈克尔", u"琼斯", u"威廉"};

// Checked in: words of organisation names.
const char16_t* const kOrganizationTokens[] = {u"华为", u"公司", u"银行", u"大学", u"集团"};

// The compound surnames of the Chinese analyzer's table.
const char16_t* const kCompoundSurnames[] = {u"东郭", u"東郭", u"公孙", u"公孫", u"单于", u"單於",
                                             u"司徒", u"司空", u"司马", u"司馬", u"慕容", u"欧阳",
                                             u"歐陽", u"澹台", u"皇甫", u"诸葛", u"諸葛"};

// Name tokens, with the part of speech and second word that the analyzer's
// part-of-speech table maps to the secondary parts of speech 64 (Chinese
// name token: a proper-noun word, 0x80, with second-word bit 0x8) and 1024
// (foreign name token: a person-name word, 0x800, with bit 0x10). A
// Chinese token is no person-name word, which the analyzer would split
// into surname and given name.
struct TokenKind {
  uint32_t partOfSpeech;
  uint32_t second;
};
const TokenKind kChineseNameToken = {0x80, 0x8};
const TokenKind kForeignNameToken = {0x800, 0x10};

// Keeps the first occurrence of each word in its original place and drops empty ones: {a, "", b,
// a} gives {a, b}. The set only answers whether a word was seen; the output order comes from the
// input, so the images built from it do not depend on sorting.
std::vector<std::u16string> Unique(const std::vector<std::u16string>& words) {
  std::vector<std::u16string> out;
  std::set<std::u16string> seen;
  for (const auto& w : words) {
    if (!w.empty() && seen.insert(w).second) out.push_back(w);
  }
  return out;
}

// Copies 16-bit units up to the terminating zero, which is left out of the result.
std::u16string SystemCopyright() {
  std::u16string text;
  for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) text.push_back(*p);
  return text;
}

// Every token gets exactly one sense with the same cost class, so two tokens differ only in their
// text and kind.
qdtest::ZhWord NameToken(const std::u16string& text, TokenKind kind) {
  qdtest::ZhSense sense;
  sense.partOfSpeech = kind.partOfSpeech;
  sense.second = kind.second;
  sense.costClass = 1;
  return {text, {sense}};
}

const std::string& LexiconImage() {
  static const std::string image =
      qdtest::BuildZhLexicon(qdtest::JiebaWords(qdtest::ReadJiebaDict()), SystemCopyright());
  return image;
}

// Draws on the same reading tables as SurnamesImage, so a change there moves both the character
// readings and the surname readings.
const std::string& ReadingsImage() {
  static const std::string image = qdtest::BuildZhReadingDictionary(qdtest::UnihanJiebaReadings());
  return image;
}

// One set spans both loops, so each text is written once and the given names win: a name found in
// both lists is written with 0x80 and 0x8, and its foreign entry is skipped. Swapping the loops
// would turn such names into foreign tokens.
const std::string& PersonTokensImage() {
  static const std::string image = [] {
    std::vector<qdtest::ZhWord> words;
    std::set<std::u16string> seen;
    for (const auto& name : GivenNames()) {
      if (seen.insert(name).second) words.push_back(NameToken(name, kChineseNameToken));
    }
    for (const auto& name : ForeignNames()) {
      if (seen.insert(name).second) words.push_back(NameToken(name, kForeignNameToken));
    }
    return qdtest::BuildZhLexicon(words, u"");
  }();
  return image;
}

// Unlike the person tokens, these are not filtered for repeats. The words in the list are
// distinct, and a repeated word added to it would reach the builder twice.
const std::string& OrganizationTokensImage() {
  static const std::string image = [] {
    std::vector<qdtest::ZhWord> words;
    for (const auto& token : OrganizationTokens()) {
      words.push_back(NameToken(token, kChineseNameToken));
    }
    return qdtest::BuildZhLexicon(words, u"");
  }();
  return image;
}

// Surname to its reading: the characters' first kMandarin readings as the
// analyzer writes toned readings, syllables run together, each followed by
// its tone number ("ou1yang2"); a few surnames are read otherwise than
// their character's first reading, as a surname list writes them.
const std::map<std::u16string, std::u16string>& SurnameReadings() {
  // Keys are whole surnames, not characters: the entry for 单 leaves the compound 单于 alone, which
  // is still spelled character by character in SurnamesImage. A surname absent here takes that
  // path too.
  static const std::map<std::u16string, std::u16string> readings = {
      {u"曾", u"zeng1"}, {u"单", u"shan4"}, {u"解", u"xie4"}, {u"区", u"ou1"},  {u"仇", u"qiu2"},
      {u"查", u"zha1"},  {u"朴", u"piao2"}, {u"盖", u"ge3"},  {u"乐", u"yue4"},
  };
  return readings;
}

const std::string& SurnamesImage() {
  static const std::string image = [] {
    const auto& mandarin = qdtest::UnihanJiebaReadings().mandarin;
    std::vector<qdtest::Rook7Entry> entries;
    for (const auto& surname : Surnames()) {
      // The exceptions are looked up first, and a hit skips the spelling by characters altogether.
      const auto given = SurnameReadings().find(surname);
      if (given != SurnameReadings().end()) {
        entries.push_back({surname, qdtest::Rook7ValueText(given->second)});
        continue;
      }
      std::u16string reading;
      for (char16_t c : surname) {
        auto it = mandarin.find(c);
        // A character without a reading adds a bare question mark and no tone digit, so the
        // surname keeps its entry and the other characters keep their syllables.
        if (it == mandarin.end()) {
          reading += u"?";
          continue;
        }
        const qdtest::Reading syllable = qdtest::Analyse(
            icu::UnicodeString(it->second.data(), static_cast<int32_t>(it->second.size())));
        reading += syllable.toneless;
        // Tone 0 writes no digit. Otherwise the tone is added to the character '0', so tone 2
        // gives '2'; this holds for one-digit tones only.
        if (syllable.tone != 0) reading.push_back(static_cast<char16_t>(u'0' + syllable.tone));
      }
      entries.push_back({surname, qdtest::Rook7ValueText(reading)});
    }
    qdtest::Rook7Writer::Options options;
    options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
    options.value_size = 2;
    qdtest::Rook7Writer writer(options);
    writer.AddEntryPoint("main", entries);
    return writer.Build();
  }();
  return image;
}

// Creates missing parent directories and replaces a file that already exists. Binary mode keeps
// the image bytes free of newline translation.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

const std::vector<std::u16string>& ForeignNames() {
  static const std::vector<std::u16string> names(std::begin(kForeignNames),
                                                 std::end(kForeignNames));
  return names;
}

// Compound surnames come after the two locale lists, and Unique folds repeats across all three
// sources. SurnamesImage relies on that, since it adds one entry per surname without a check of
// its own.
const std::vector<std::u16string>& Surnames() {
  static const std::vector<std::u16string> surnames = [] {
    std::vector<std::u16string> all;
    for (const char* locale : {"zh_CN", "zh_TW"}) {
      for (const auto& s : qdtest::FakerPersonNameLists(locale).lastNames) all.push_back(s);
    }
    for (const char16_t* s : kCompoundSurnames) all.push_back(s);
    return Unique(all);
  }();
  return surnames;
}

// Repeats between the two locales are removed here; overlap with the foreign names is left to
// PersonTokensImage.
const std::vector<std::u16string>& GivenNames() {
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> all;
    for (const char* locale : {"zh_CN", "zh_TW"}) {
      for (const auto& s : qdtest::FakerPersonNameLists(locale).firstNames) all.push_back(s);
    }
    return Unique(all);
  }();
  return names;
}

const std::vector<std::u16string>& OrganizationTokens() {
  static const std::vector<std::u16string> tokens(std::begin(kOrganizationTokens),
                                                  std::end(kOrganizationTokens));
  return tokens;
}

// Can be run again on the same root: the copy is told to overwrite, and WriteFile truncates. The
// stop-word directory is made first because copy_file does not create parent directories.
void WriteZhRoot(const std::string& root) {
  std::filesystem::create_directories(std::filesystem::path(root + kStopwordsFile).parent_path());
  std::filesystem::copy_file(kStopwordsSource, root + kStopwordsFile,
                             std::filesystem::copy_options::overwrite_existing);
  WriteFile(root + kLexiconFile, LexiconImage());
  WriteFile(root + kReadingsFile, ReadingsImage());
  WriteFile(root + kPersonTokensFile, PersonTokensImage());
  WriteFile(root + kOrganizationTokensFile, OrganizationTokensImage());
  // Each mapping file holds a single pair, 后 to 後 here and the reverse in the next one. A test
  // that depends on another pair in these files needs a row added.
  WriteFile(root + kSimplifiedMappingFile, qdtest::BuildZhMappingDictionary({{u"后", u"後", u""}}));
  WriteFile(root + kTraditionalMappingFile,
            qdtest::BuildZhMappingDictionary({{u"後", u"后", u""}}));
  WriteFile(root + kSurnamesFile, SurnamesImage());
  // Two small pinyin-to-English models over the pinyin of two transcribed
  // names, 约翰 and 史密斯: the general one spells them John (or Johan)
  // and Smith, the place-name one Jordan and Smyth.
  const std::string directory = qdtest::WriteFolkModel(
      root, "zho_eng",
      qdtest::FolkSpellingModel(
          {{"john", "yuehan"}, {"johan", "yuehan", 0.5}, {"smith", "shimisi"}},
          {{"john"}, {"johan"}, {"smith"}}));
  // Written after the general model because it goes into the directory that WriteFolkModel
  // returns. The stems set below give its tables names of their own beside the general model's.
  qdtest::HmmModelDef places = qdtest::FolkSpellingModel(
      {{"jordan", "yuehan"}, {"smyth", "shimisi"}}, {{"jordan"}, {"smyth"}});
  places.transition_stem = "loc_trans";
  places.observation_stem = "loc_obs";
  places.path_stem = "loc_path";
  places.name_list_stem = "loc_names";
  const qdtest::HmmModelFiles files = qdtest::WriteHmmModel(places, directory);
  // Gives the description the place-name model's file name. The name is appended as plain text, so
  // the directory string has to end in a separator.
  std::filesystem::rename(files.description, directory + "qd_zho_eng_LOC_model.txt");
}

// Copies unit by unit without conversion, so a character outside the basic plane stays a surrogate
// pair of two units.
qd_ustring U16(const std::u16string& text) {
  qd_ustring out;
  for (char16_t c : text) out.push_back(static_cast<unsigned short>(c));
  return out;
}

std::string Utf8(const std::u16string& text) { return Utf8(U16(text)); }

// The files must be on disk before Open passes their root to the environment.
void ZhRoot::SetUp() {
  WriteZhRoot(root_.path());
  Open();
}

void ZhRoot::TearDown() { Close(); }

// To reopen, call Close first: reset evaluates its argument before letting go of the old object,
// so a second Open alone would call Get while the previous environment still exists.
void ZhRoot::Open() {
  env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
  factory_.reset(qd::kyt::TranslatorFactory::Create());
}

// Releases in the reverse order of Open, so the factory is gone before the environment it was
// created under.
void ZhRoot::Close() {
  factory_.reset();
  env_.reset();
}

// The caller owns the translator. One held in a local variable of a test body is destroyed before
// TearDown closes the factory and the environment.
std::unique_ptr<qd::kyt::Translator> ZhRoot::Create(const QD_Text_Domain& source,
                                                    const QD_Text_Domain& target) {
  return std::unique_ptr<qd::kyt::Translator>(factory_->CreateTranslator(source, target));
}

std::unique_ptr<qd::kyt::Translator> ZhRoot::Native() {
  return Create(Domain(500, 6, 1999), Domain(500, 6, 1999));
}

// Goes through the public TranslateName and keeps the order in which it returns the results, so
// tests can check the ranking.
std::vector<std::string> TranslatedNames(const qd::kyt::Translator& translator,
                                         const qd_ustring& name, unsigned entityType,
                                         unsigned language) {
  // The array size and the capacity passed in the call must stay equal, because the loop trusts
  // the returned count.
  qd::kyt::TranslatorResult* results[16] = {};
  const unsigned n = translator.TranslateName(name.c_str(), entityType, language, 16, results);
  std::vector<std::string> names;
  for (unsigned i = 0; i < n; ++i) {
    // The name is copied to UTF-8 before the result that holds it is deleted; the results belong
    // to this function.
    names.push_back(Utf8(qd_ustring(results[i]->GetTranslatedName())));
    delete results[i];
  }
  return names;
}

} // namespace zhtest
