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
  // One cloud per target unit, in order of first appearance; its spellings
  // are parallel chains of emitting states between entry and exit.
  std::vector<std::string> targets;
  std::map<std::string, std::vector<const Spelling*>> spellingsOf;
  for (const Spelling& s : spellings) {
    if (spellingsOf.count(s.target) == 0) targets.push_back(s.target);
    spellingsOf[s.target].push_back(&s);
  }
  // Every cloud gets the same number of states (unused ones lead to the
  // exit), so that the garbage model can score against them.
  size_t states = 0;
  for (const auto& [target, list] : spellingsOf) {
    size_t sum = 2;
    for (const Spelling* s : list) sum += s->latin.size();
    states = std::max(states, sum);
  }
  const size_t exit = states - 1;
  std::vector<std::string> letters;
  std::map<std::string, size_t> cloudOf;
  for (size_t t = 0; t < targets.size(); ++t) {
    const size_t cloud = t + 2;
    cloudOf[targets[t]] = cloud;
    std::vector<std::vector<size_t>> block(exit, std::vector<size_t>());
    for (size_t state = 0; state < exit; ++state) block[state] = {state};
    double total = 0.0;
    for (const Spelling* s : spellingsOf[targets[t]]) total += s->weight;
    size_t next = 1;
    for (const Spelling* s : spellingsOf[targets[t]]) {
      block[0].push_back(next);
      m.transitions[{cloud, 0, next}] = s->weight / total;
      for (size_t k = 0; k < s->latin.size(); ++k) {
        const size_t state = next + k;
        const size_t to = k + 1 == s->latin.size() ? exit : state + 1;
        block[state].push_back(to);
        m.transitions[{cloud, state, to}] = 1.0;
        m.emissions[{cloud, state, static_cast<size_t>(static_cast<unsigned char>(s->latin[k]))}] =
            1.0;
        const std::string letter(1, s->latin[k]);
        if (std::find(letters.begin(), letters.end(), letter) == letters.end()) {
          letters.push_back(letter);
        }
      }
      next += s->latin.size();
    }
    for (size_t state = next; state < exit; ++state) block[state].push_back(exit);
    m.topologies.push_back(block);
    m.clouds.push_back({targets[t], t, ""});
  }
  m.observations = letters;
  for (const std::vector<std::string>& name : names) {
    std::vector<size_t> sequence;
    for (const std::string& unit : name) sequence.push_back(cloudOf.at(unit));
    m.paths[{0, sequence.front()}] = 1.0;
    for (size_t k = 0; k + 1 < sequence.size(); ++k) m.paths[{sequence[k], sequence[k + 1]}] = 1.0;
    m.paths[{sequence.back(), 1}] = 1.0;
    m.names.push_back({sequence, {}});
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

std::string TextDictionaryImage(const std::vector<std::pair<std::string, std::string>>& entries) {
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
  return writer.Build();
}

void WriteTextDictionary(const std::string& root, const std::string& relative,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::filesystem::path path(root + relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << TextDictionaryImage(entries);
}

MemoryDictionary::MemoryDictionary(const std::vector<std::pair<std::string, std::string>>& entries)
    : image_(TextDictionaryImage(entries)) {
  EXPECT_EQ(QD_Rook7Dictionary::Create(image_.data(), image_.size(), 40, 2, dictionary_, "main"),
            1);
}

MemoryDictionary::~MemoryDictionary() {
  if (dictionary_ != nullptr) QD_Rook7Dictionary::Destroy(dictionary_);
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
