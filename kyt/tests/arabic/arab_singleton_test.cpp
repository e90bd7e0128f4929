// The Arabic-script service over dictionaries and models written by the
// tests: key rules, value strings, the choice of vocalisations, names
// vocalised word by word, and loading again after release.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/arab_singleton.h"
#include "qd_kyt_exceptions.h"
#include "rook7_writer.h"
#include "temp_dir.h"

namespace {

using qd::kyt::internal::ArabSingleton;
using qd::kyt::internal::ImprovedResult;

qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

std::vector<qd_ustring> Us(std::initializer_list<std::u16string_view> texts) {
  std::vector<qd_ustring> out;
  for (auto t : texts) out.push_back(U(t));
  return out;
}

// A value: the unit count, then zero-terminated strings; `open` leaves the
// last string without its zero unit.
std::string Value(std::initializer_list<std::u16string_view> strings, bool open = false) {
  std::u16string units;
  for (auto s : strings) {
    units += s;
    units += u'\0';
  }
  if (open && !units.empty()) units.pop_back();
  std::string bytes = qdtest::Rook7Value16(static_cast<uint16_t>(units.size()));
  for (char16_t u : units) bytes += qdtest::Rook7Value16(u);
  return bytes;
}

class ArabService : public testing::Test {
 protected:
  void SetUp() override {
    service_ = ArabSingleton::GetTheSingleton();
    service_->Finalize();
    service_->Initialize(root_.path());
  }
  void TearDown() override { service_->Finalize(); }

  // Writes the dictionary of one kind ("_voc_LE.bin", ...) for a code.
  void WriteDictionary(const std::string& code, const std::string& suffix,
                       std::vector<qdtest::Rook7Entry> entries) {
    qdtest::Rook7Writer::Options options;
    options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
    options.value_size = 2;
    qdtest::Rook7Writer writer(options);
    writer.AddEntryPoint("main", std::move(entries));
    WriteFile(code, "Arab_" + code + suffix, writer.Build());
  }
  void WriteFile(const std::string& code, const std::string& name, const std::string& bytes) {
    const std::string folder = root_.path() + "/vxpnc/data/kyt/ref/voc/Arab_" + code;
    std::filesystem::create_directories(folder);
    root_.write("vxpnc/data/kyt/ref/voc/Arab_" + code + "/" + name, bytes);
  }

  qdtest::TempDir root_;
  ArabSingleton* service_ = nullptr;
};

// Words used below (Persian and Dari letters).
const std::u16string_view kAli = u"\u0639\u0644\u06CC"; // ali
const std::u16string_view kAliKasra = u"\u0639\u0644\u0650\u06CC";
const std::u16string_view kReza = u"\u0631\u0636\u0627";

TEST_F(ArabService, KeysLoseTheMarksTheLanguageLeavesOut) {
  // Persian: hamza above stays after alef, Farsi yeh and waw only; vowel
  // marks never reach the key.
  WriteDictionary("pes", "_voc_LE.bin",
                  {{u"\u0627\u0654\u0628", Value({u"after-alef"})},
                   {u"\u0628\u062F", Value({u"dropped"})},
                   {u"\u06CC\u0654", Value({u"after-yeh"})}});
  const struct {
    std::u16string_view word;
    std::vector<qd_ustring> values;
  } cases[] = {
      {u"\u0627\u0654\u0628", Us({u"after-alef"})},
      {u"\u0628\u0654\u062F", Us({u"dropped"})},       // hamza after beh is dropped
      {u"\u0628\u064E\u062F\u0652", Us({u"dropped"})}, // fatha and sukun too
      {u"\u06CC\u0654", Us({u"after-yeh"})},
      {u"\u0627\u0628", {}}, // the stored key keeps its hamza
      {u"\u064E", {}},       // nothing left of the key
  };
  for (const auto& c : cases) {
    std::vector<qd_ustring> values;
    service_->LookupInDiacritizationDictionary(QD_LANGUAGE_PERSIAN, U(c.word), 5, values);
    // "dropped" holds no mark of the word, so every value comes back.
    EXPECT_EQ(values, c.values);
  }
}

TEST_F(ArabService, ValueStringsComeInOrderAndAnOpenLastOneIsDropped) {
  WriteDictionary("prs", "_extra_info_voc_LE.bin",
                  {{std::u16string(kAli), Value({u"P", u"S", u"x"})},
                   {std::u16string(kReza), Value({u"P", u"S"}, true)}});
  std::vector<qd_ustring> values;
  service_->LookupInExtraInfoDictionary(QD_LANGUAGE_DARI, U(kAli), values);
  EXPECT_EQ(values, Us({u"P", u"S", u"x"}));
  values.clear();
  service_->LookupInExtraInfoDictionary(QD_LANGUAGE_DARI, U(kReza), values);
  EXPECT_EQ(values, Us({u"P"}));
  values.clear();
  // Extra-information keys are not normalised: with a kasra nothing matches.
  service_->LookupInExtraInfoDictionary(QD_LANGUAGE_DARI, U(kAliKasra), values);
  EXPECT_TRUE(values.empty());
}

TEST_F(ArabService, VocalisationsKeepTheMarksTheWordAlreadyHas) {
  const std::u16string withKasra = u"\u0639\u064E\u0644\u0650\u06CC";
  const std::u16string withFatha = u"\u0639\u064E\u0644\u064E\u06CC";
  WriteDictionary("pes", "_voc_LE.bin", {{std::u16string(kAli), Value({withFatha, withKasra})}});
  std::vector<qd_ustring> values;
  service_->LookupInDiacritizationDictionary(QD_LANGUAGE_WESTERN_FARSI, U(kAliKasra), 5, values);
  EXPECT_EQ(values, Us({withKasra}));
  values.clear();
  // Sukun is in no value: every value comes back.
  service_->LookupInDiacritizationDictionary(QD_LANGUAGE_WESTERN_FARSI,
                                             U(u"\u0639\u0644\u0652\u06CC"), 5, values);
  EXPECT_EQ(values, Us({withFatha, withKasra}));
}

TEST_F(ArabService, NamesAreVocalisedWordByWord) {
  const std::u16string first1 = u"\u0639\u064E\u0644\u06CC", first2 = u"\u0639\u064F\u0644\u06CC";
  WriteDictionary("prs", "_voc_LE.bin", {{std::u16string(kAli), Value({first1, first2})}});
  const qd_ustring name = U(std::u16string(kAli) + u" " + std::u16string(kReza));
  const size_t secondStart = first1.size() + 1, secondEnd = secondStart + kReza.size();

  std::vector<ImprovedResult> results;
  service_->DiacritizeName(QD_LANGUAGE_DARI, name, 0, 5, results, false);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].text, U(first1 + u" " + std::u16string(kReza)));
  EXPECT_EQ(results[1].text, U(first2 + u" " + std::u16string(kReza)));
  for (const ImprovedResult& r : results)
    EXPECT_EQ(r.offsets, (std::vector<size_t>{secondStart, secondEnd}));

  results.clear();
  service_->DiacritizeName(QD_LANGUAGE_DARI, name, 0, 1, results, false);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].text, U(first1 + u" " + std::u16string(kReza)));

  // No word with a vocalisation: no candidate at all.
  results.clear();
  service_->DiacritizeName(QD_LANGUAGE_DARI, U(kReza), 0, 5, results, false);
  EXPECT_TRUE(results.empty());
}

TEST_F(ArabService, TheModelVocalisesWhatTheDictionaryLacks) {
  WriteDictionary("prs", "_voc_LE.bin",
                  {{std::u16string(kAli), Value({u"\u0639\u064E\u0644\u06CC"})}});
  // A trigram model that wants a fatha after beh in "bd".
  WriteFile("prs", "Arab_prs_voc_model",
            "1,1,1576\t0.5\n1,1576,1614\t0.5\n1576,1614,1583\t0.5\n1614,1583,2\t0.5\n");
  const qd_ustring name = U(std::u16string(kAli) + u" \u0628\u062F");
  std::vector<ImprovedResult> results;
  service_->DiacritizeName(QD_LANGUAGE_DARI, name, 0, 5, results, true);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].text, U(u"\u0639\u064E\u0644\u06CC \u0628\u064E\u062F"));
  // The model's word is reported, the dictionary's is not.
  EXPECT_EQ(results[0].offsets, (std::vector<size_t>{5, 8}));
  EXPECT_EQ(service_->InferDiacritization(QD_LANGUAGE_ARABIC, U(u"\u0628\u062F")),
            U(u"\u0628\u062F"));
}

TEST_F(ArabService, PushtoTakesConsonantClustersFirst) {
  WriteDictionary("pus", "_consonant_cluster_voc_LE.bin",
                  {{std::u16string(kAli), Value({u"cluster"})}});
  WriteDictionary(
      "pus", "_voc_LE.bin",
      {{std::u16string(kAli), Value({u"voc"})}, {std::u16string(kReza), Value({u"voc2"})}});
  std::vector<qd_ustring> forms;
  service_->GetDiacritizationFromDictionary(QD_LANGUAGE_PUSHTO, U(kAli), 0, 5, forms);
  EXPECT_EQ(forms, Us({u"cluster"}));
  forms.clear();
  service_->GetDiacritizationFromDictionary(QD_LANGUAGE_PUSHTO, U(kReza), 0, 5, forms);
  EXPECT_EQ(forms, Us({u"voc2"}));
  // A language without dictionaries gives nothing.
  forms.clear();
  service_->GetDiacritizationFromDictionary(QD_LANGUAGE_ENGLISH, U(kReza), 0, 5, forms);
  EXPECT_TRUE(forms.empty());
}

TEST_F(ArabService, PersianAndWesternFarsiOpenTheSameFileForTheirOwnEntries) {
  WriteDictionary("pes", "_voc_LE.bin", {{std::u16string(kAli), Value({u"v"})}});
  const unsigned before = service_->dictionaryOpens();
  std::vector<qd_ustring> values;
  service_->LookupInDiacritizationDictionary(QD_LANGUAGE_PERSIAN, U(kAli), 5, values);
  service_->LookupInDiacritizationDictionary(QD_LANGUAGE_PERSIAN, U(kAli), 5, values);
  EXPECT_EQ(service_->dictionaryOpens(), before + 1);
  service_->LookupInDiacritizationDictionary(QD_LANGUAGE_WESTERN_FARSI, U(kAli), 5, values);
  EXPECT_EQ(service_->dictionaryOpens(), before + 2);
  EXPECT_EQ(values, Us({u"v", u"v", u"v"}));
  // After release the next lookup opens the file again.
  service_->Finalize();
  service_->LookupInDiacritizationDictionary(QD_LANGUAGE_PERSIAN, U(kAli), 5, values);
  EXPECT_EQ(service_->dictionaryOpens(), before + 3);
}

TEST_F(ArabService, MissingFilesNameThePath) {
  std::vector<qd_ustring> values;
  const std::string path =
      root_.path() + "/vxpnc/data/kyt/ref/voc/Arab_urd/Arab_urd_extra_info_voc_LE.bin";
  try {
    service_->LookupInExtraInfoDictionary(QD_LANGUAGE_URDU, U(kAli), values);
    FAIL() << "no exception";
  } catch (const qd::kyt::EnvironmentInitializationException& e) {
    const std::string message = e.message;
    EXPECT_EQ(message.rfind("Didn't find expected dictionary at " + path + ". Error: ", 0), 0u)
        << message;
    const std::string role =
        " (the Urdu dictionary of the prefixes and suffixes that join a word, "
        "needed by the Urdu name translators from Arabic script)";
    ASSERT_GT(message.size(), role.size());
    EXPECT_EQ(message.substr(message.size() - role.size()), role);
  }
  // A failed open stores nothing: once the file exists it is found.
  WriteDictionary("urd", "_extra_info_voc_LE.bin", {{std::u16string(kAli), Value({u"S"})}});
  service_->LookupInExtraInfoDictionary(QD_LANGUAGE_URDU, U(kAli), values);
  EXPECT_EQ(values, Us({u"S"}));
  // A broken file is refused the same way, and a missing model names its file.
  WriteFile("prs", "Arab_prs_extra_info_voc_LE.bin", "R00K truncated");
  EXPECT_THROW(service_->LookupInExtraInfoDictionary(QD_LANGUAGE_DARI, U(kAli), values),
               qd::kyt::EnvironmentInitializationException);
  try {
    service_->InferDiacritization(QD_LANGUAGE_URDU, U(kAli));
    ADD_FAILURE() << "no exception";
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    EXPECT_EQ(e.message, "Unable to open file: " + root_.path() +
                             "/vxpnc/data/kyt/ref/voc/Arab_urd/Arab_urd_voc_model (a character "
                             "n-gram model, needed by the Urdu name translators from Arabic "
                             "script, to vocalise the words of a name that its dictionaries lack)");
  }
}

TEST(ArabSingletonText, StripVowels) {
  EXPECT_EQ(ArabSingleton::stripVowels(U(u"\u0639\u064B\u064E\u0652\u0651\u0659\u0670\u0653x")),
            U(u"\u0639\u0653x"));
}

} // namespace
