// The process-wide matcher environment: counted opening and closing, the
// stored root, the two misuse messages and the release assertion; and many
// threads opening and closing at once.
#include "analysis/framework/allocation_counter.h"
#include "names/model/environment.h"
#include "qd_nm_exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using QDNM::Environment;
using QDNM::xEnvironment;

unsigned Count() { return xEnvironment::Instance().ReferenceCount(); }

std::string GetFailure(bool reuse, const char* root) {
  try {
    std::unique_ptr<Environment> handle(Environment::Get(reuse, root));
  } catch (const QDNM::EnvironmentInitializationException& e) {
    return e.what();
  }
  return "no exception";
}

TEST(Environment, OpenReuseMisuseAndClose) {
  ASSERT_EQ(Count(), 0u);
  EXPECT_EQ(GetFailure(true, nullptr),
            "Call to Environment::Get() with no root directory and no active environment.");
  EXPECT_EQ(GetFailure(false, nullptr),
            "Call to Environment::Get() with no root directory and no active environment.");
  EXPECT_EQ(Count(), 0u);

  {
    std::unique_ptr<Environment> a(Environment::Get(false, "/data/A"));
    std::unique_ptr<Environment> b(Environment::Get(false, "/data/B"));
    EXPECT_EQ(Count(), 2u);
    EXPECT_STREQ(a->GetRootDirectory(), "/data/A");
    EXPECT_STREQ(b->GetRootDirectory(), "/data/A");
    // The stored root is the one pointer, not a copy per handle.
    EXPECT_EQ(a->GetRootDirectory(), b->GetRootDirectory());

    std::unique_ptr<Environment> reused(Environment::Get(true, nullptr));
    EXPECT_EQ(Count(), 3u);
    EXPECT_STREQ(reused->GetRootDirectory(), "/data/A");

    EXPECT_EQ(GetFailure(false, nullptr), "Call to Environment::Get(false, 0) is invalid.");
    EXPECT_EQ(Count(), 3u);

    b.reset();
    EXPECT_EQ(Count(), 2u);
    EXPECT_STREQ(a->GetRootDirectory(), "/data/A");
  }
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(xEnvironment::Instance().RootDirectory(), nullptr);

  {
    // The caller's buffer may change or go away: the root is copied.
    char root[] = "";
    std::unique_ptr<Environment> empty(Environment::Get(false, root));
    EXPECT_NE(empty->GetRootDirectory(), root);
    EXPECT_STREQ(empty->GetRootDirectory(), "");
  }
  {
    std::string c = "/data/C";
    std::unique_ptr<Environment> handle(Environment::Get(true, c.c_str()));
    c = "changed";
    EXPECT_STREQ(handle->GetRootDirectory(), "/data/C");
    EXPECT_EQ(Count(), 1u);
  }
  EXPECT_EQ(Count(), 0u);

  try {
    xEnvironment::Instance().ImplementEnvironmentRelease();
    ADD_FAILURE() << "a release too many must throw";
  } catch (const QDNM::InternalException& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("nm_environment"), std::string::npos) << message;
    EXPECT_NE(message.find("102"), std::string::npos) << message;
    EXPECT_NE(message.find("m_ReferenceCount != 0"), std::string::npos) << message;
  }
  EXPECT_EQ(Count(), 0u);
  // The mutex was released on the throwing path.
  std::unique_ptr<Environment> again(Environment::Get(false, "/data/D"));
  EXPECT_STREQ(again->GetRootDirectory(), "/data/D");
}

// An allocation that fails while the environment opens takes no reference;
// one that fails for the handle gives back the reference just taken.
TEST(Environment, FailedAllocationsLeaveTheCountAsItWas) {
  ASSERT_EQ(Count(), 0u);
  {
    qdwsmtest::AllocationFailure rootCopy(0);
    EXPECT_THROW(Environment::Get(false, "/data/E"), std::bad_alloc);
  }
  EXPECT_EQ(Count(), 0u);
  {
    qdwsmtest::AllocationFailure handle(1);
    EXPECT_THROW(Environment::Get(false, "/data/E"), std::bad_alloc);
  }
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(xEnvironment::Instance().RootDirectory(), nullptr);

  std::unique_ptr<Environment> open(Environment::Get(false, "/data/F"));
  {
    qdwsmtest::AllocationFailure handle(0);
    EXPECT_THROW(Environment::Get(true, nullptr), std::bad_alloc);
  }
  EXPECT_EQ(Count(), 1u);
  open.reset();
  EXPECT_EQ(Count(), 0u);
}

// Sixteen threads open and close handles at once, some reusing the open
// environment; the root never changes while anyone holds a handle and the
// count returns to what it was. Run under ThreadSanitizer (-DQD_TSAN=ON).
TEST(Environment, SixteenThreadsKeepCountAndRootConsistent) {
  ASSERT_EQ(Count(), 0u);
  std::unique_ptr<Environment> keeper(Environment::Get(false, "/data/shared"));
  const char* root = keeper->GetRootDirectory();
  std::atomic<int> wrongRoots{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([t, root, &wrongRoots, &failures] {
      for (int i = 0; i < 500; ++i) {
        try {
          std::unique_ptr<Environment> first(
              Environment::Get((i + t) % 2 == 0, (i % 3 == 0) ? nullptr : "/data/other"));
          std::unique_ptr<Environment> second(Environment::Get(true, nullptr));
          if (first->GetRootDirectory() != root ||
              std::strcmp(second->GetRootDirectory(), "/data/shared") != 0) {
            ++wrongRoots;
          }
        } catch (const QDNM::EnvironmentInitializationException&) {
          // Get(false, 0) while open: expected for some (i, t).
          if (!((i + t) % 2 != 0 && i % 3 == 0)) ++failures;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrongRoots.load(), 0);
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(Count(), 1u);
  keeper.reset();
  EXPECT_EQ(Count(), 0u);

  // Threads that open and close a closed environment: whichever opens it
  // stores its root, and the environment ends closed.
  threads.clear();
  std::atomic<int> badRoots{0};
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([t, &badRoots] {
      const std::string mine = "/data/t" + std::to_string(t);
      for (int i = 0; i < 300; ++i) {
        std::unique_ptr<Environment> handle(Environment::Get(false, mine.c_str()));
        if (std::strncmp(handle->GetRootDirectory(), "/data/t", 7) != 0) ++badRoots;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(badRoots.load(), 0);
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(xEnvironment::Instance().RootDirectory(), nullptr);
}

} // namespace
