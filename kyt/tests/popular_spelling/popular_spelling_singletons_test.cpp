// The six popular-spelling model singletons, table-driven: which of them
// the registry lists, where each reads its files, and how loading, failing
// and finalising leave them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qd_kyt_environment.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "popular_spelling_fixtures.h"
#include "qd_kyt_exceptions.h"
#include "temp_dir.h"

namespace {

using qd::kyt::internal::PopularSpellingSingleton;

struct Member {
  const char* folder;
  PopularSpellingSingleton* (*get)();
  bool listed;
  const char* dictionary; // relative to the root, or null
};

template <class T>
PopularSpellingSingleton* Get() {
  return T::GetTheSingleton();
}

const Member kFamily[] = {
    {"latn_ara", Get<qd::kyt::internal::LatnAraSingleton>, true, nullptr},
    {"latn_pus", Get<qd::kyt::internal::LatnPusSingleton>, false, nullptr},
    {"latn_prs", Get<qd::kyt::internal::LatnPrsSingleton>, false, nullptr},
    {"latn_pes", Get<qd::kyt::internal::LatnPesSingleton>, false, nullptr},
    {"latn_zho", Get<qd::kyt::internal::LatnZhoSingleton>, true, pstest::kPinyinFile},
    {"latn_kor", Get<qd::kyt::internal::LatnKorSingleton>, true, pstest::kKoreanOriginFile},
};

qdtest::HmmModelDef SmallModel() {
  return pstest::SpellingModel({{"A", "ab"}, {"B", "c"}}, {{"A"}, {"A", "B"}});
}

// Writes the member's model and dictionary below the root.
void WriteAll(const std::string& root, const Member& m) {
  pstest::WriteFolkModel(root, m.folder, SmallModel());
  if (m.dictionary) pstest::WriteTextDictionary(root, m.dictionary, {{"A", "native"}});
}

// Gives the root to the singleton, runs the check and leaves it finalised
// for the next case.
class Singletons : public testing::Test {
 protected:
  void TearDown() override {
    for (const Member& m : kFamily) {
      m.get()->Finalize();
      m.get()->Initialize("");
    }
  }
};

TEST_F(Singletons, PathsJoinTheRootAsItStands) {
  for (const Member& m : kFamily) {
    const std::string folder = m.folder;
    const std::string base = "/vxpnc/data/kyt/ref/" + folder + "/";
    // The unlisted ones are never given a root (but by these tests, which
    // take it back); an empty root leaves the paths starting at "/vxpnc/".
    if (m.listed) m.get()->Initialize("");
    EXPECT_EQ(m.get()->ModelPath(), base + "qd_" + folder + "_model.txt");
    EXPECT_EQ(m.get()->DataDirectory(), base);
    EXPECT_EQ(m.get()->DictionaryPath(), m.dictionary ? m.dictionary : "");
    m.get()->Initialize("/r/oot");
    EXPECT_EQ(m.get()->ModelPath(), "/r/oot" + base + "qd_" + folder + "_model.txt");
    // The loader's message names the path it could not read.
    m.get()->Initialize("");
    try {
      m.get()->FullyInitialize();
      ADD_FAILURE() << m.folder << " loaded from nowhere";
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      EXPECT_NE(std::string(e.message).find(base), std::string::npos) << e.message;
    }
  }
}

TEST_F(Singletons, LoadOnceFinalizeAndLoadAgain) {
  for (const Member& m : kFamily) {
    SCOPED_TRACE(m.folder);
    PopularSpellingSingleton* s = m.get();
    // Finalize on an unloaded singleton changes nothing.
    s->Finalize();
    EXPECT_FALSE(s->isLoaded());
    qdtest::TempDir root;
    WriteAll(root.path(), m);
    s->Initialize(root.path());
    const unsigned loads = s->loads();
    s->FullyInitialize();
    ASSERT_TRUE(s->isLoaded());
    ASSERT_NE(s->model(), nullptr);
    EXPECT_EQ(s->dictionary() != nullptr, m.dictionary != nullptr);
    // The second call loads nothing: it succeeds with the files gone.
    std::filesystem::remove_all(root.path() + "/vxpnc");
    s->FullyInitialize();
    EXPECT_EQ(s->loads(), loads + 1);
    // Finalize frees; the next call loads from the root then stored.
    s->Finalize();
    EXPECT_FALSE(s->isLoaded());
    EXPECT_EQ(s->model(), nullptr);
    EXPECT_EQ(s->dictionary(), nullptr);
    qdtest::TempDir second;
    WriteAll(second.path(), m);
    s->Initialize(second.path());
    s->FullyInitialize();
    EXPECT_TRUE(s->isLoaded());
    EXPECT_EQ(s->loads(), loads + 2);
  }
}

TEST_F(Singletons, AMissingFileFailsUntilItIsThere) {
  for (const Member& m : kFamily) {
    SCOPED_TRACE(m.folder);
    PopularSpellingSingleton* s = m.get();
    qdtest::TempDir root;
    s->Initialize(root.path());
    // The model first: the loader's own message.
    std::string message;
    try {
      s->FullyInitialize();
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      message = e.message;
    }
    EXPECT_NE(message.find(s->ModelPath()), std::string::npos) << message;
    EXPECT_FALSE(s->isLoaded());
    EXPECT_EQ(s->model(), nullptr);
    if (m.dictionary) {
      // The model is there, its dictionary is not: the message is the
      // dictionary's path, and the model built on the way is freed.
      pstest::WriteFolkModel(root.path(), m.folder, SmallModel());
      message.clear();
      try {
        s->FullyInitialize();
      } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
        message = e.message;
      }
      EXPECT_EQ(message, root.path() + m.dictionary);
      EXPECT_FALSE(s->isLoaded());
      EXPECT_EQ(s->model(), nullptr);
    }
    WriteAll(root.path(), m);
    s->FullyInitialize();
    EXPECT_TRUE(s->isLoaded());
  }
}

// The registry's list shows in what the environment does: it gives its
// root to the listed singletons and finalises them at its release.
TEST_F(Singletons, OnlyTheListedOnesFollowTheEnvironment) {
  for (const Member& m : kFamily) EXPECT_FALSE(m.get()->isLoaded()) << m.folder;
  qdtest::TempDir root;
  for (const Member& m : kFamily) WriteAll(root.path(), m);
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  for (const Member& m : kFamily) {
    SCOPED_TRACE(m.folder);
    EXPECT_EQ(m.get()->ModelPath().rfind(root.path(), 0) == 0, m.listed);
    if (!m.listed) m.get()->Initialize(root.path());
    m.get()->FullyInitialize();
    EXPECT_TRUE(m.get()->isLoaded());
  }
  env.reset();
  for (const Member& m : kFamily) EXPECT_EQ(m.get()->isLoaded(), !m.listed) << m.folder;
}

} // namespace
