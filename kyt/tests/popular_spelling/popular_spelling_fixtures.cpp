#include "popular_spelling_fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unicode/unistr.h>

#include "rook7_writer.h"

namespace pstest {

qdtest::HmmModelDef SpellingModel(const std::vector<Spelling>& spellings,
                                  const std::vector<std::vector<std::string>>& names) {
  qdtest::HmmModelDef m;
  size_t longest = 1;
  for (const Spelling& s : spellings) longest = std::max(longest, s.latin.size());
  // Entry 0, emitting states 1 to longest, exit longest + 1; every emitting
  // state may leave early, so spellings of any length share the topology.
  const size_t exit = longest + 1;
  std::vector<std::vector<size_t>> block = {{0, 1}};
  for (size_t state = 1; state < longest; ++state) block.push_back({state, state + 1, exit});
  block.push_back({longest, exit});
  m.topologies = {block};

  std::vector<std::string> letters;
  std::map<std::string, std::vector<size_t>> cloudsOf; // target -> global indices
  for (size_t i = 0; i < spellings.size(); ++i) {
    const Spelling& s = spellings[i];
    const size_t cloud = i + 2;
    m.clouds.push_back({"c" + std::to_string(i), 0, s.target});
    cloudsOf[s.target].push_back(cloud);
    m.transitions[{cloud, 0, 1}] = 1.0;
    for (size_t k = 0; k < s.latin.size(); ++k) {
      const std::string letter(1, s.latin[k]);
      if (std::find(letters.begin(), letters.end(), letter) == letters.end()) {
        letters.push_back(letter);
      }
      const size_t state = k + 1;
      m.emissions[{cloud, state, static_cast<size_t>(static_cast<unsigned char>(s.latin[k]))}] =
          k == 0 ? s.weight : 1.0;
      m.transitions[{cloud, state, k + 1 == s.latin.size() ? exit : state + 1}] = 1.0;
    }
  }
  m.observations = letters;

  for (const std::vector<std::string>& name : names) {
    // Every choice of spelling for every unit of the name.
    std::vector<std::vector<size_t>> sequences = {{}};
    for (const std::string& unit : name) {
      std::vector<std::vector<size_t>> longer;
      for (const std::vector<size_t>& sequence : sequences) {
        for (size_t cloud : cloudsOf.at(unit)) {
          longer.push_back(sequence);
          longer.back().push_back(cloud);
        }
      }
      sequences.swap(longer);
    }
    for (const std::vector<size_t>& sequence : sequences) {
      m.paths[{0, sequence.front()}] = 1.0;
      for (size_t k = 0; k + 1 < sequence.size(); ++k)
        m.paths[{sequence[k], sequence[k + 1]}] = 1.0;
      m.paths[{sequence.back(), 1}] = 1.0;
      m.names.push_back({sequence, {}});
    }
  }
  return m;
}

void WriteFolkModel(const std::string& root, const std::string& folder,
                    const qdtest::HmmModelDef& model) {
  const std::string directory = root + "/vxpnc/data/kyt/ref/" + folder + "/";
  std::filesystem::create_directories(directory);
  const qdtest::HmmModelFiles files = qdtest::WriteHmmModel(model, directory);
  std::filesystem::rename(files.description, directory + "qd_" + folder + "_model.txt");
}

void WriteTextDictionary(const std::string& root, const std::string& relative,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
  qdtest::Rook7Writer::Options options;
  options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  qdtest::Rook7Writer writer(options);
  std::vector<qdtest::Rook7Entry> list;
  for (const auto& [key, value] : entries) {
    const qd_ustring k = U16(key), v = U16(value);
    list.push_back({std::u16string(k.begin(), k.end()),
                    qdtest::Rook7ValueText(std::u16string(v.begin(), v.end()))});
  }
  writer.AddEntryPoint("main", list);
  const std::filesystem::path path(root + relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << writer.Build();
}

qd_ustring U16(const std::string& utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  return qd_ustring(reinterpret_cast<const unsigned short*>(s.getBuffer()),
                    static_cast<size_t>(s.length()));
}

std::string Utf8(const qd_ustring& text) {
  std::string out;
  icu::UnicodeString(reinterpret_cast<const char16_t*>(text.data()),
                     static_cast<int32_t>(text.size()))
      .toUTF8String(out);
  return out;
}

QD_Text_Domain Domain(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

std::vector<Result> TakeResults(qd::kyt::TranslatorResult** results, unsigned count) {
  std::vector<Result> out;
  for (unsigned i = 0; i < count; ++i) {
    const qd::kyt::TranslatorResult* r = results[i];
    Result x;
    x.name = Utf8(qd_ustring(r->GetTranslatedName()));
    x.improved = r->GetImprovedName() ? Utf8(qd_ustring(r->GetImprovedName())) : "";
    x.confidence = r->GetOverallConfidence();
    const size_t spans = r->GetNumLangOfOriginIndices();
    if (r->GetLanguageOfOrigin() != nullptr) {
      x.languages.assign(r->GetLanguageOfOrigin(), r->GetLanguageOfOrigin() + spans / 2);
      x.languageSpans.assign(r->GetLanguageOfOriginIndices(),
                             r->GetLanguageOfOriginIndices() + spans);
    }
    if (r->GetNumIndices() > 0) {
      x.unknownSpans.assign(r->GetUnknownIndices(), r->GetUnknownIndices() + r->GetNumIndices());
    }
    out.push_back(std::move(x));
    delete r;
  }
  return out;
}

std::vector<Result> Translate(const qd::kyt::Translator& translator, const std::string& name,
                              unsigned capacity) {
  std::vector<qd::kyt::TranslatorResult*> results(capacity == 0 ? 1 : capacity);
  const qd_ustring text = U16(name);
  const unsigned n = translator.TranslateName(text.c_str(), 0x10000, 0, capacity, results.data());
  return TakeResults(results.data(), n);
}

void WithRoot::SetUp() {
  env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
  factory_.reset(qd::kyt::TranslatorFactory::Create());
}

void WithRoot::TearDown() {
  factory_.reset();
  env_.reset();
}

std::unique_ptr<qd::kyt::Translator> WithRoot::Create(const QD_Text_Domain& source,
                                                      const QD_Text_Domain& target) {
  return std::unique_ptr<qd::kyt::Translator>(factory_->CreateTranslator(source, target));
}

} // namespace pstest
