/*
 * Lays out a tree of model files for Arabic names under a root directory and can then spoil single
 * files in it. The ArabicModelsContent constructor builds default contents in memory; a caller may
 * change them before WriteArabicModelsRoot encodes each part and writes it. Relative maps each
 * file kind to its place, and writing, removing and breaking all go through it, so they agree on
 * the paths. Removing needs a tree that is already there, while breaking overwrites or creates its
 * file.
 */
#include "arabic_models_root.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "rook7_writer.h"

namespace qdtest {

namespace {

// These directory names end in a slash because file names are appended to them directly.
const char kPersonDirectory[] = "vxpnc/data/vy_core/ref/TARNDicts/";
const char kGeneralDirectory[] = "vxp/pesk/dicts/";
const char kArabLatn[] = "vxpnc/data/kyt/ref/arab_latn/";
const char kClassification[] = "vxpnc/data/kyt/ref/arab_latn/classification/";

// The two dictionary kinds give a directory, the others a single file. Code that needs one file of
// a dictionary has to append its name.
std::string Relative(ArabicModelFile file) {
  switch (file) {
  case ArabicModelFile::kPersonDictionaries: return kPersonDirectory;
  case ArabicModelFile::kGeneralDictionaries: return kGeneralDirectory;
  case ArabicModelFile::kGrammarDictionary: return "vxpnc/data/vy_core/ref/vole-LE.bin";
  case ArabicModelFile::kRankDictionary: return "vxpnc/data/kyt/ref/voc/rankLE.bin";
  case ArabicModelFile::kCleanerRules: return "vxpnc/data/kyt/ref/ara_ara/cleaner-rules.xml";
  case ArabicModelFile::kVocalizationModel:
    return "vxpnc/data/kyt/ref/voc/Arab_ara/Arab_ara_voc_model";
  case ArabicModelFile::kVocalizationTransitions: return "vxpnc/data/kyt/ref/voc/Arab_Voc_tLE.bin";
  case ArabicModelFile::kVocalizationEmissions: return "vxpnc/data/kyt/ref/voc/Arab_Voc_eLE.bin";
  case ArabicModelFile::kClassifierConfiguration:
    return std::string(kClassification) + "qd_arab_model_conf";
  case ArabicModelFile::kTransliterationModel:
    return std::string(kArabLatn) + "qd_arab_latn_model.txt";
  case ArabicModelFile::kLocationModel:
    return std::string(kArabLatn) + "qd_arab_latn_LOC_model.txt";
  }
  // Reached only by a value outside the cases above, such as an enumerator added without a path
  // here.
  throw std::invalid_argument("unknown Arabic model file");
}

// Creates missing parent directories first, since opening a stream does not. An existing file is
// replaced whole, which the breaking of files relies on.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The smallest lexicon that can analyse one word: an empty prefix (1), one stem (21) and an empty
// suffix (30). All three pairs, 1 with 21, 21 with 30 and 1 with 30, are allowed, each with its
// own cell value. The stem's segment length 4 is the number of units in its spelling.
ArabicLexicon DefaultLexicon() {
  ArabicLexicon lexicon;
  lexicon.Add(ArabicKind::kPrefix, u"", {{1}});
  lexicon.Add(
      ArabicKind::kStem, u"\u0645\u062D\u0645\u062F",
      {{21, {{4, 0x0619}}, u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", u"Muhammad"}});
  lexicon.Add(ArabicKind::kSuffix, u"", {{30}});
  lexicon.Allow(1, 21, ArabicLexicon::kPrefixStem);
  lexicon.Allow(21, 30, ArabicLexicon::kStemSuffix);
  lexicon.Allow(1, 30, ArabicLexicon::kPrefixSuffix);
  return lexicon;
}

// One cloud "b" emitting beh once.
HmmModelDef DefaultHmm(const std::string& prefix) {
  HmmModelDef def;
  // The prefix keeps the stems of two models apart, as both are written into the same directory.
  def.transition_stem = prefix + "trans";
  def.observation_stem = prefix + "obs";
  def.path_stem = prefix + "path";
  def.name_list_stem = prefix + "names";
  // The states run 0 to 1 to 2. Both steps have a transition of 1.0 below, and state 1 carries the
  // single emission, so the model has no alternatives to weigh.
  def.topologies = {{{0, 1}, {1, 2}}};
  def.clouds = {{"b", 0, ""}};
  def.observations = {"\u0628"};
  def.transitions[{2, 0, 1}] = 1.0;
  def.transitions[{2, 1, 2}] = 1.0;
  // 0x0628 is the code of the one character listed in the observations; the two have to change
  // together.
  def.emissions[{2, 1, 0x0628}] = 1.0;
  def.paths[{0, 2}] = 1.0;
  def.paths[{2, 1}] = 1.0;
  def.names = {{{2}, {}}};
  return def;
}

// Stores one 8-byte double per key. An empty map is accepted and yields a dictionary with just the
// placeholder key.
std::string RankDictionary(const std::map<std::u16string, double>& ranks) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kFixed;
  options.value_size = 8;
  Rook7Writer writer(options);
  std::vector<Rook7Entry> entries;
  for (const auto& rank : ranks) entries.push_back({rank.first, Rook7ValueDouble(rank.second)});
  // A dictionary needs a key; this one no reading can ask for.
  if (entries.empty()) entries.push_back({u"|", Rook7ValueDouble(0)});
  writer.AddEntryPoint("main", std::move(entries));
  return writer.Build();
}

// `description` is a full file path, but `dataDirectory` is joined to the image names as it stands
// and so must end in a slash.
void WriteHmm(const HmmModelDef& def, const std::string& description,
              const std::string& dataDirectory) {
  WriteBytes(description, HmmDescriptionText(def));
  for (const auto& image : HmmDataImages(def))
    WriteBytes(dataDirectory + image.first, image.second);
}

} // namespace

// Fixes the category numbers that stems added later have to use: 21, 22 or 23. Nothing here adds a
// stem, so the lexicon is of use only after AddArabicProperNoun or Add.
void AddArabicNameAffixes(ArabicLexicon& lexicon) {
  lexicon.Add(ArabicKind::kPrefix, u"", {{1}});
  lexicon.Add(ArabicKind::kPrefix, u"\u0627\u0644", {{4, {{2, 0x060C}}, u"\u0627\u0644"}});
  lexicon.Add(ArabicKind::kSuffix, u"", {{30}});
  // Stems of all three categories can stand bare, with the empty prefix 1 and the empty suffix 30.
  for (uint16_t stem : {21, 22, 23}) {
    lexicon.Allow(1, stem, ArabicLexicon::kPrefixStem);
    lexicon.Allow(stem, 30, ArabicLexicon::kStemSuffix);
  }
  // The two-letter prefix of category 4 joins stems of category 22 only; with 21 or 23 its cell is
  // never set here.
  lexicon.Allow(4, 22, ArabicLexicon::kPrefixStem);
  lexicon.Allow(1, 30, ArabicLexicon::kPrefixSuffix);
  lexicon.Allow(4, 30, ArabicLexicon::kPrefixSuffix);
}

// Adds one reading whose single segment covers the whole spelling, so a four-letter name gets
// length 4. Lemma and root stay empty. The category must be one the affixes allow, or the stem
// combines with nothing.
void AddArabicProperNoun(ArabicLexicon& lexicon, const std::u16string& spelling,
                         const std::u16string& vocalization, const std::u16string& gloss,
                         uint16_t category, uint16_t pos) {
  lexicon.Add(ArabicKind::kStem, spelling,
              {ArabicReading(category, {{static_cast<uint16_t>(spelling.size()), pos}},
                             vocalization, gloss)});
}

// Most glosses carry something after the name, such as a bar with a tag, a blank or a caret, to
// give a reader of glosses varied input. Only the stem glossed "Pierre|fr@" has category 22 and
// can take the prefix of category 4. The one-letter stems use category 23 and another
// part-of-speech code.
ArabicLexicon TaggedArabicNameLexicon() {
  ArabicLexicon lexicon;
  AddArabicNameAffixes(lexicon);
  const struct {
    std::u16string spelling, vocalization, gloss;
    uint16_t category, pos;
  } stems[] = {
      {u"\u0645\u062D\u0645\u062F", u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F",
       u"Muhammad|GAZ#x", 21, 0x0619},
      {u"\u0639\u0644\u064A", u"\u0639\u064E\u0644\u0650\u064A\u0651", u"Ali|SQ#y", 21, 0x0619},
      {u"\u062D\u0633\u0646", u"\u062D\u064E\u0633\u064E\u0646", u"Hasan| SI#z", 21, 0x0619},
      {u"\u0639\u0645\u0631", u"", u"Omar|one#two", 21, 0x0619},
      {u"\u0632\u064A\u062F", u"", u"Zaid|plain", 21, 0x0619},
      {u"\u062E\u0627\u0644\u062F", u"", u"Khalid", 21, 0x0619},
      {u"\u0646\u0648\u0631", u"", u"Nour \t|list", 21, 0x0619},
      {u"\u062C\u0648\u0646", u"", u"John|en@", 21, 0x0619},
      {u"\u0633\u0627\u0645\u064A", u"", u"Sami|@+ar", 21, 0x0619},
      {u"\u0634\u064A\u062E", u"", u"Sheikh^", 21, 0x0619},
      {u"\u0628\u064A\u064A\u0631", u"", u"Pierre|fr@", 22, 0x0619},
      {u"\u0634\u0645\u0633", u"\u0634\u064E\u0645\u0652\u0633", u"Shams", 21, 0x0619},
      {u"\u0628\u062F\u0631", u"\u0628\u064E\u062F\u0652\u0631", u"Badr", 21, 0x0619},
      {u"\u062B\u0644\u062C", u"\u062B", u"Thalj", 21, 0x0619},
      {u"\u0628\u062F", u"\u0628\u064E\u062F", u"Bad", 21, 0x0619},
      {u"\u062C", u"", u"A.", 23, 0x0600},
      {u"\u0628", u"", u"a.", 23, 0x0600},
      {u"\u062A", u"", u"A", 23, 0x0600},
  };
  for (const auto& s : stems) {
    // An empty vocalisation in the table means the bare spelling, so every stem here stores a
    // vocalisation string.
    AddArabicProperNoun(lexicon, s.spelling, s.vocalization.empty() ? s.spelling : s.vocalization,
                        s.gloss, s.category, s.pos);
  }
  return lexicon;
}

// The defaults are small but fit together: the vocalisation tables hold one step, from entry state
// -1 to emitting state 0 of the same cloud, and that state's one emission. The location model gets
// the prefix "loc_" so that its data stems differ from those of the transliteration model.
ArabicModelsContent::ArabicModelsContent()
    : personLexicon(TaggedArabicNameLexicon()),
      generalLexicon(DefaultLexicon()),
      grammarEntries({{u"muhammad", {u"\u0645\u062D\u0645\u062F"}}}),
      cleanerRules(
          "<rules><group priority=\"1\" confidence=\"certainty\"><exp><match>(\u0640)+"
          "</match><result></result></exp></group></rules>"),
      vocalizedNames({u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F",
                      u"\u0639\u064E\u0644\u0650\u064A\u0651"}),
      nativeNames({u"\u0645\u062D\u0645\u062F", u"\u0639\u0644\u064A"}),
      foreignNames({u"\u062C\u0648\u0631\u062C", u"\u0628\u064A\u064A\u0631"}),
      vocTransitions({{VocTransitionKey(u"\u0628", -1, u"\u0628", 0), 1.0}}),
      vocEmissions({{VocEmissionKey(u"\u0628", 0, u'\u0628'), 1.0}}),
      transliterationModel(DefaultHmm("")),
      locationModel(DefaultHmm("loc_")) {}

// Lists the same kinds as the switch in Relative; a new kind must be added to both, or loops over
// this list miss it. The list is built on the first call and the reference stays valid afterwards.
const std::vector<ArabicModelFile>& AllArabicModelFiles() {
  static const std::vector<ArabicModelFile> files = {ArabicModelFile::kPersonDictionaries,
                                                     ArabicModelFile::kGeneralDictionaries,
                                                     ArabicModelFile::kGrammarDictionary,
                                                     ArabicModelFile::kRankDictionary,
                                                     ArabicModelFile::kCleanerRules,
                                                     ArabicModelFile::kVocalizationModel,
                                                     ArabicModelFile::kVocalizationTransitions,
                                                     ArabicModelFile::kVocalizationEmissions,
                                                     ArabicModelFile::kClassifierConfiguration,
                                                     ArabicModelFile::kTransliterationModel,
                                                     ArabicModelFile::kLocationModel};
  return files;
}

std::string ArabicModelPath(const std::string& root, ArabicModelFile file) {
  return root + "/" + Relative(file);
}

// Counts windows of `order` symbols over all texts, then divides each count by that of its
// context, the window without its last symbol. With order 3, two names that start with different
// letters both have the context 1,1, so each first window gets 1 / 2 and a line such as
// "1,1,1605", a tab and "0.500000".
std::string CharNgramModelText(const std::vector<std::u16string>& texts, int order) {
  // Order 0 would make order - 1 negative, and the cast to size_t below would turn it into a huge
  // length.
  if (order < 1) throw std::invalid_argument("an n-gram model needs an order of at least 1");
  std::map<std::vector<uint32_t>, double> windows, contexts;
  for (const std::u16string& text : texts) {
    // Padding of order - 1 symbols, 1 in front and 2 behind, lets the first letters have a full
    // context.
    std::vector<uint32_t> symbols(static_cast<size_t>(order - 1), 1);
    for (char16_t u : text) symbols.push_back(u);
    symbols.insert(symbols.end(), static_cast<size_t>(order - 1), 2);
    const size_t n = static_cast<size_t>(order);
    for (size_t i = 0; i + n < symbols.size(); ++i) {
      const std::vector<uint32_t> window(symbols.begin() + static_cast<long>(i),
                                         symbols.begin() + static_cast<long>(i + n));
      windows[window] += 1;
      contexts[std::vector<uint32_t>(window.begin(), window.end() - 1)] += 1;
    }
  }
  std::string out;
  // Runs after all texts are counted, because a context's total is final only then. The map's
  // ordering makes the output the same for any order of the texts.
  for (const auto& w : windows) {
    for (size_t i = 0; i < w.first.size(); ++i) out += (i ? "," : "") + std::to_string(w.first[i]);
    const double total = contexts[std::vector<uint32_t>(w.first.begin(), w.first.end() - 1)];
    out += "\t" + std::to_string(w.second / total) + "\n";
  }
  return out;
}

// Can be run again on the same root: files of the same name are replaced, while others already
// there are left alone.
void WriteArabicModelsRoot(const ArabicModelsContent& content, const std::string& root) {
  // The pairs hold pointers, which spares copying whole lexicons into the list.
  for (const auto& lexicon :
       {std::make_pair(ArabicModelFile::kPersonDictionaries, &content.personLexicon),
        std::make_pair(ArabicModelFile::kGeneralDictionaries, &content.generalLexicon)}) {
    const std::string directory = ArabicModelPath(root, lexicon.first);
    std::filesystem::create_directories(directory);
    ArabicDictionaryWriter(*lexicon.second).WriteDirectory(directory);
  }
  WriteBytes(ArabicModelPath(root, ArabicModelFile::kGrammarDictionary),
             GrammarDictionary(content.grammarEntries, content.grammar));
  WriteBytes(ArabicModelPath(root, ArabicModelFile::kRankDictionary),
             RankDictionary(content.ranks));
  WriteBytes(ArabicModelPath(root, ArabicModelFile::kCleanerRules), content.cleanerRules);
  WriteBytes(ArabicModelPath(root, ArabicModelFile::kVocalizationModel),
             CharNgramModelText(content.vocalizedNames, 3));
  WriteBytes(ArabicModelPath(root, ArabicModelFile::kVocalizationTransitions),
             DoubleTable(content.vocTransitions));
  WriteBytes(ArabicModelPath(root, ArabicModelFile::kVocalizationEmissions),
             DoubleTable(content.vocEmissions));
  // The two classifier models have no kind of their own in ArabicModelFile, so their paths are put
  // together here, beside the configuration.
  const std::string classification = root + "/" + kClassification;
  WriteBytes(classification + "arabic", CharNgramModelText(content.nativeNames, 3));
  WriteBytes(classification + "foreign", CharNgramModelText(content.foreignNames, 3));
  // The names in these lines are those of the two model files written just above; renaming one
  // means changing both places.
  WriteBytes(ArabicModelPath(root, ArabicModelFile::kClassifierConfiguration),
             "foreign\t1\t3\narabic\t1\t3\n");
  const std::string arabLatn = root + "/" + kArabLatn;
  WriteHmm(content.transliterationModel,
           ArabicModelPath(root, ArabicModelFile::kTransliterationModel), arabLatn);
  // Shares its data directory with the model before it. If both yield an image of the same name,
  // this write replaces the earlier one.
  WriteHmm(content.locationModel, ArabicModelPath(root, ArabicModelFile::kLocationModel), arabLatn);
}

// For a dictionary directory only the stem dictionary is deleted; prefixes, suffixes and the other
// files stay.
void RemoveArabicModelFile(const std::string& root, ArabicModelFile file) {
  std::string path = ArabicModelPath(root, file);
  if (file == ArabicModelFile::kPersonDictionaries || file == ArabicModelFile::kGeneralDictionaries)
    path += ArabicDictionaryWriter::FileName(ArabicKind::kStem);
  // remove returns false when nothing was there, so a second call for the same file throws instead
  // of passing unnoticed.
  if (!std::filesystem::remove(path)) throw std::runtime_error("no file to remove: " + path);
}

// Damages one file and leaves the rest: the stem dictionary of a directory, or just the
// description or configuration of a model whose data lies in further files.
void BreakArabicModelFile(const std::string& root, ArabicModelFile file) {
  std::string path = ArabicModelPath(root, file);
  if (file == ArabicModelFile::kPersonDictionaries || file == ArabicModelFile::kGeneralDictionaries)
    path += ArabicDictionaryWriter::FileName(ArabicKind::kStem);
  // The rules get an XML tag that is never closed, the other files a line of plain text in place
  // of their content.
  WriteBytes(path, file == ArabicModelFile::kCleanerRules ? std::string("<rules><group")
                                                          : std::string("not a model file\n"));
}

} // namespace qdtest
