// The Korean dictionaries and model: their fixed error texts, loading once
// the files exist, after a restart on another root, with a trailing
// separator in the root, and once under concurrent first requests.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "korean/hang_singleton.h"
#include "korean/ko_singleton.h"
#include "korean_fixtures.h"
#include "qd_error_string.h"
#include "qd_kyt_exceptions.h"

namespace {

using koreantest::ToU16;
using qd::kyt::internal::HangSingleton;
using qd::kyt::internal::KOSingleton;
using translittest::Domain;

// The range constructor converts unit by unit, so positions and lengths stay in UTF-16 units: 박서연
// has three, and a surname length of 1 covers 박.
qd_ustring Q(const std::string& utf8) {
  const std::u16string s = ToU16(utf8);
  return qd_ustring(s.begin(), s.end());
}

// The text the dictionary layer gives for a file it cannot open.
std::string OpenFailureText() {
  // The expected text is taken from the error class itself, so the tests do not depend on its
  // exact wording.
  QD_ErrorString error;
  error.SetFromResultCode(-100);
  return reinterpret_cast<const char*>(error.Get());
}

// The caller owns the environment, and dropping the pointer closes it. The restart tests rely on
// this by opening one environment per block.
std::unique_ptr<qd::kyt::Environment> Open(const std::string& root) {
  return std::unique_ptr<qd::kyt::Environment>(qd::kyt::Environment::Get(false, root.c_str()));
}

std::string DictionaryFailure(HangSingleton& dictionaries) {
  try {
    // The length is ignored. The lookup serves to start the lazy load, which needs the surname
    // file and the origin file, so either one missing surfaces here as an exception.
    dictionaries.GetLengthOfLongestSurnamePrefix(Q("박서연"), 0);
  } catch (const qd::kyt::EnvironmentInitializationException& e) {
    return e.message;
  }
  // This text matches no real message, so a lookup that wrongly succeeds fails the comparison
  // visibly.
  return "<no exception>";
}

TEST(KoreanResources, FixedErrorTextsThenLoadOnceTheFilesExist) {
  qdtest::TempDir root;
  auto env = Open(root.path());
  HangSingleton& dictionaries = *HangSingleton::GetTheSingleton();
  // The load count runs on across environments, so the checks below compare against this value and
  // not against zero.
  const unsigned before = dictionaries.loads();

  EXPECT_EQ(DictionaryFailure(dictionaries),
            "Didn't find expected surname dictionary at " + root.path() + koreantest::kSurnameFile +
                " for (Hang, Korean). Error: " + OpenFailureText() +
                " (the Korean surnames, that split a name into surname and given name, needed by "
                "the Korean name translators)");

  // The surname file alone: the origin message, path and text with nothing
  // between them. Failing twice must not keep the surname dictionary.
  koreantest::WriteSurnames(root.path());
  const std::string originMessage = "Didn't find expected Korean dictionary at " + root.path() +
                                    koreantest::kOriginFile + OpenFailureText() +
                                    " (the words of Korean origin, that tell native names from "
                                    "foreign ones, needed by the Korean name translators)";
  EXPECT_EQ(DictionaryFailure(dictionaries), originMessage);
  EXPECT_EQ(DictionaryFailure(dictionaries), originMessage);
  // A failed attempt does not raise the count, even though the surname file could be read both
  // times.
  EXPECT_EQ(dictionaries.loads(), before);

  koreantest::WriteOrigins(root.path());
  // The same environment is still open: a failure is not remembered, and the next lookup tries the
  // files again.
  EXPECT_EQ(dictionaries.GetLengthOfLongestSurnamePrefix(Q("박서연"), 0), 1);
  // The two dictionaries together count as one load.
  EXPECT_EQ(dictionaries.loads(), before + 1);
}

TEST(KoreanResources, Lookups) {
  qdtest::TempDir root;
  koreantest::WriteAll(root.path());
  auto env = Open(root.path());
  HangSingleton& dictionaries = *HangSingleton::GetTheSingleton();
  struct Case {
    const char* name;
    int length;
  } cases[] = {
      {"박서연", 1}, {"박", 1},    {"남궁민", 2}, {"남궁", 2},    {"남", 1},    {"서연", 1},
      {"존", -1},    {"메리", -1}, {"", -1},      {"제갈 량", 2}, {"Park", -1},
  };
  // The longest match wins: 남궁민 gives 2 for 남궁 although 남 alone is a surname as well. Only the
  // start of the name counts, and -1 means that no surname stands there, as for the empty name.
  for (const Case& c : cases) {
    EXPECT_EQ(dictionaries.GetLengthOfLongestSurnamePrefix(Q(c.name), 0x10000), c.length) << c.name;
  }
  // A NUL unit ends the name.
  qd_ustring withNul = Q("존");
  // The NUL is appended as a unit of its own, because a literal passed to Q as const char* would
  // end at an embedded NUL.
  withNul += static_cast<unsigned short>(0);
  withNul += Q("박");
  EXPECT_EQ(dictionaries.GetLengthOfLongestSurnamePrefix(withNul, 0), -1);

  EXPECT_TRUE(dictionaries.isTokenFromDict(Q(koreantest::ToUtf8Decomposed("서울"))));
  EXPECT_FALSE(dictionaries.isTokenFromDict(Q("서울"))); // keys are decomposed
  // 서 begins the stored word 서울 but is not a word itself, so the token has to match a whole key
  // and not a prefix.
  EXPECT_FALSE(dictionaries.isTokenFromDict(Q(koreantest::ToUtf8Decomposed("서"))));
  EXPECT_FALSE(dictionaries.isTokenFromDict(qd_ustring()));
}

TEST(KoreanResources, RestartOnAnotherRootAndTrailingSeparator) {
  qdtest::TempDir first;
  qdtest::TempDir second;
  koreantest::WriteAll(first.path());
  // The second root knows 존 as a surname and has no model.
  koreantest::WriteOrigins(second.path());
  koreantest::WriteFile(second.path() + koreantest::kSurnameFile,
                        koreantest::DictionaryImage({ToU16("존")}));
  // One reference serves all three environments below, since the singleton stays in place while
  // its contents change with the root.
  HangSingleton& dictionaries = *HangSingleton::GetTheSingleton();
  {
    auto env = Open(first.path());
    // This is the reference point for the second root, where the answers for 존 and 박 are the other
    // way round.
    EXPECT_EQ(dictionaries.GetLengthOfLongestSurnamePrefix(Q("존"), 0), -1);
    KOSingleton::GetTheSingleton()->FullyInitialize();
    EXPECT_NE(KOSingleton::GetTheSingleton()->model, nullptr);
  }
  // Closing the environment drops the model, so the pointer must not be kept across a restart.
  EXPECT_EQ(KOSingleton::GetTheSingleton()->model, nullptr);
  {
    auto env = Open(second.path() + "/"); // root//vxpnc/...
    EXPECT_EQ(dictionaries.GetLengthOfLongestSurnamePrefix(Q("존"), 0), 1);
    EXPECT_EQ(dictionaries.GetLengthOfLongestSurnamePrefix(Q("박"), 0), -1);
    // The model loaded under the first root must not stand in for the one this root lacks.
    EXPECT_THROW(KOSingleton::GetTheSingleton()->FullyInitialize(),
                 qd::kyt::QD_KYT_FileNotFoundException);
  }
  {
    auto env = Open(first.path() + "/");
    EXPECT_EQ(dictionaries.GetLengthOfLongestSurnamePrefix(Q("박"), 0), 1);
    // Initialisation works again after the failure under the second root, so that exception leaves
    // no lasting state behind.
    KOSingleton::GetTheSingleton()->FullyInitialize();
    EXPECT_NE(KOSingleton::GetTheSingleton()->model, nullptr);
  }
}

TEST(KoreanResources, MissingOrBadModelFailsTranslatorCreation) {
  qdtest::TempDir root;
  koreantest::WriteSurnames(root.path());
  koreantest::WriteOrigins(root.path());
  auto env = Open(root.path());
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  const QD_Text_Domain hangul = Domain(286, 26, 1999);
  // Returns the message of a failed creation. A translator that does get made is freed at once by
  // the unique_ptr, and another type of exception would escape and fail the test.
  auto failure = [&](const QD_Text_Domain& target) -> std::string {
    try {
      std::unique_ptr<qd::kyt::Translator> made(factory->CreateTranslator(hangul, target));
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      return e.message;
    }
    return "<no exception>";
  };
  // The message names the file, what it holds and who needs it.
  const std::string model = root.path() + koreantest::kModelFile;
  const std::string role =
      " (the description of a transliteration model, needed by the Korean "
      "name translators, to romanise names of foreign origin written in "
      "Hangul)";
  // Both dictionaries were written above, so the model is the one resource left that can fail.
  EXPECT_EQ(failure(Domain(215, 26, 207)), "Couldn't find gremble model at " + model + role);
  // A description that is not one.
  koreantest::WriteFile(model, "not a model\n");
  // A malformed description raises the same exception type as an absent one, and a Hangul target
  // needs the model just as a Latin one does.
  EXPECT_EQ(failure(Domain(286, 26, 1999)), "Invalid model description at " + model +
                                                ": section 0 names fewer than three tables" + role);
  // Once the model is there, the next creation loads it.
  koreantest::WriteModel(root.path());
  std::unique_ptr<qd::kyt::Translator> translator(
      factory->CreateTranslator(hangul, Domain(215, 26, 207)));
  EXPECT_NE(translator, nullptr);
}

TEST(KoreanResources, ConcurrentFirstRequestsLoadOnce) {
  qdtest::TempDir root;
  koreantest::WriteAll(root.path());
  HangSingleton& dictionaries = *HangSingleton::GetTheSingleton();
  KOSingleton& model = *KOSingleton::GetTheSingleton();
  // Each round opens its own environment, which is closed at the end of the round, so every round
  // has a first request to race for.
  for (int round = 0; round < 3; ++round) {
    auto env = Open(root.path());
    const unsigned dictionaryLoads = dictionaries.loads();
    const unsigned modelLoads = model.loads();
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      // t is captured by value because the loop goes on changing it while the threads run. The
      // other variables live until after the join and can be shared by reference.
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        // Four threads ask for the dictionaries and four for the model, so the two singletons load
        // at the same time.
        if (t % 2 == 0) {
          if (dictionaries.GetLengthOfLongestSurnamePrefix(Q("남궁민"), 0) != 2) ++wrong;
        } else {
          model.FullyInitialize();
          if (model.model == nullptr) ++wrong;
        }
      });
    }
    // The threads spin until this store, so that their first requests fall as close together as
    // possible instead of following the order of creation.
    go = true;
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    // Four requests per singleton must still add up to a single load in this round.
    EXPECT_EQ(dictionaries.loads(), dictionaryLoads + 1);
    EXPECT_EQ(model.loads(), modelLoads + 1);
  }
}

} // namespace
