// A decoder that fails while translating: every popular-spelling
// translator reports it as TranslatorComputationException with the
// decoder's message and appends no result.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_models_root.h"
#include "framework/base_translator.h"
#include "hmm/hmm_tree_decoder.h"
#include "popular_spelling/popular_spelling_factories.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "popular_spelling_fixtures.h"
#include "qd_kyt_exceptions.h"
#include "rook7_writer.h"

namespace {

using qd::kyt::internal::BaseTranslator;
using qd::kyt::internal::TranslatorResult;

// A model that reads "ab" as A, written as the folder's singleton reads
// it, whose name tree then gets a name that goes on from A to a cloud the
// model does not have: the decoder meets it while it searches.
std::string WriteDamagedModel(const std::string& root, const std::string& folder) {
  pstest::WriteFolkModel(root, folder, pstest::SpellingModel({{"A", "ab"}}, {{"A"}}));
  qdtest::Rook7Writer::Options options;
  options.value_size = 8;
  qdtest::Rook7Writer writer(options);
  std::vector<qdtest::Rook7Entry> names;
  for (const char16_t* key : {u"0", u"02", u"021", u"029", u"0291"}) {
    names.push_back({key, qdtest::Rook7ValueDouble(1.0)});
  }
  writer.AddEntryPoint("main", names);
  const std::string directory = root + "/vxpnc/data/kyt/ref/" + folder + "/";
  std::ofstream(directory + "names_LE.bin", std::ios::binary) << writer.Build();
  return directory;
}

class DecoderFailure : public pstest::WithRoot {
 protected:
  void SetUp() override {
    pstest::WithRoot::SetUp();
    for (const char* folder : {"latn_kor", "latn_zho", "latn_pus", "latn_ara"}) {
      WriteDamagedModel(root(), folder);
    }
    pstest::WriteTextDictionary(root(), pstest::kKoreanOriginFile, {{"A", "native"}});
    // The Latin-to-Arabic translator looks words up in the Arabic models
    // first; "ab" is not there, so the decoder is asked.
    qdtest::WriteArabicModelsRoot(qdtest::ArabicModelsContent(), root());
    pstest::WriteTextDictionary(root(), pstest::kPinyinFile, {{"A", "甲|1|chinese"}});
    qd::kyt::internal::LatnPusSingleton::GetTheSingleton()->Initialize(root());
  }
  void TearDown() override {
    qd::kyt::internal::LatnPusSingleton::GetTheSingleton()->Finalize();
    qd::kyt::internal::LatnPusSingleton::GetTheSingleton()->Initialize("");
    pstest::WithRoot::TearDown();
  }
};

TEST_F(DecoderFailure, SurfacesAsAComputationFailureWithoutResults) {
  // The decoder's own message, for comparison.
  std::string expected;
  {
    qdtest::TempDir dir;
    const std::string directory = WriteDamagedModel(dir.path(), "damaged");
    qd::kyt::hmm::HMM model((directory + "qd_damaged_model.txt").c_str(), directory.c_str());
    model.loadNamelists();
    const qd::kyt::hmm::HMMTreeDecoder decoder(&model, true, false);
    try {
      decoder.decodeN(pstest::U16("ab"), 5, 0.0);
    } catch (const qd::kyt::HMMException& e) {
      expected = e.message;
    }
    ASSERT_FALSE(expected.empty()) << "the damaged model decodes";
  }
  qd::kyt::internal::LatnToArabPsFolkTranslatorFactory pashto;
  std::vector<std::unique_ptr<qd::kyt::Translator>> translators;
  translators.emplace_back(Create(pstest::Domain(215, 26, 1997), pstest::Domain(286, 26, 1999)));
  translators.emplace_back(Create(pstest::Domain(215, 6, 1997), pstest::Domain(500, 6, 1999)));
  translators.emplace_back(pashto.CreateTranslator(qd::kyt::TranslationPair(
      pstest::Domain(215, 36, 1997), pstest::Domain(160, 36, 1999), nullptr, 0)));
  // It asks the decoder only under a positive garbage-model threshold.
  translators.emplace_back(Create(pstest::Domain(215, 2, 1997), pstest::Domain(160, 2, 1999)));
  translators.back()->SetGmThreshold(0.3);
  for (const auto& made : translators) {
    const auto* t = dynamic_cast<const BaseTranslator*>(made.get());
    ASSERT_NE(t, nullptr);
    for (const char* name : {"ab", "ab ab"}) {
      std::vector<std::unique_ptr<TranslatorResult>> results;
      const qd_ustring text = pstest::U16(name);
      try {
        t->TranslateName(text.c_str(), 0, 0, 5, results);
        ADD_FAILURE() << name << ": no failure";
      } catch (const qd::kyt::TranslatorComputationException& e) {
        EXPECT_EQ(std::string(e.message), expected);
      }
      EXPECT_TRUE(results.empty()) << name;
    }
  }
}

} // namespace
