// The environment's life cycle, as scripted cases: each step opens or
// releases a handle and states the message, the count afterwards and the
// singletons' calls that it makes.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/environment_handle.h"
#include "framework/framework_fixtures.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "temp_dir.h"

namespace {

using kyttest::CallLog;
using kyttest::RecordingSingleton;
using kyttest::ReferenceCount;

// The values index the roots array in the test body, so both must keep the same order; kMissing,
// for instance, picks the fourth entry.
enum Root { kNull, kGood, kOther, kMissing };
enum Failure { kNone, kStartup, kFileNotFound, kOtherKind };

// The table fills steps by position, so moving a field changes the meaning of its rows. A null
// message means that no exception is expected.
struct Step {
  // kGet appends a handle, kRelease destroys the newest and kReleaseFirst the oldest, so both
  // releases need an open handle. kExtraRelease calls the registry directly and touches no handle.
  enum Op { kGet, kRelease, kReleaseFirst, kExtraRelease } op;
  bool flag = false;
  Root root = kNull;
  // B logs its call before it throws, so "B+{good}" appears in calls even when B is the one that
  // fails.
  Failure failure = kNone;       // of singleton B's next Initialize
  const char* message = nullptr; // of the expected exception; "{missing}" stands for that root
  // Checked after failed steps too: a Get that throws must leave the count as it was.
  int count = 0;                 // afterwards
  // Holds only the calls since the previous step, in order and separated by single spaces; an
  // empty string means none.
  const char* calls = "";        // "{good}" and "{other}" stand for the roots
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

// gtest shows a parameter by its name, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const char* kNoActive =
    "Call to Environment::Get() with no root directory and no active environment.";

// A root that does not exist is refused before any Initialize, yet the rollback still finalises
// all three, hence "A- B- C-" alone. When B fails, C is likewise finalised without having been
// initialised, so Finalize has to cope with a singleton that was not started. Each case ends at a
// count of zero, which the next one requires at its start.
const Case kCases[] = {
    {"FirstGetInitialisesEverySingletonOnce",
     {{Step::kGet, false, kGood, kNone, nullptr, 1, "A+{good} B+{good} C+{good}"},
      {Step::kGet, false, kOther, kNone, nullptr, 2, ""},
      {Step::kGet, true, kNull, kNone, nullptr, 3, ""},
      {Step::kGet, false, kNull, kNone, "Call to Environment::Get(false, 0) is invalid.", 3, ""},
      {Step::kRelease, false, kNull, kNone, nullptr, 2, ""},
      {Step::kRelease, false, kNull, kNone, nullptr, 1, ""},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"}}},
    {"InactiveRegistryNeedsARoot",
     {{Step::kGet, true, kNull, kNone, kNoActive, 0, ""},
      {Step::kGet, false, kNull, kNone, kNoActive, 0, ""}}},
    {"MissingRootFailsAndLeavesTheRegistryInactive",
     {{Step::kGet, false, kMissing, kNone, "File not found, bad qdRoot: {missing}", 0, "A- B- C-"},
      {Step::kGet, true, kNull, kNone, kNoActive, 0, ""},
      {Step::kGet, false, kGood, kNone, nullptr, 1, "A+{good} B+{good} C+{good}"},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"}}},
    {"StartupExceptionFinalisesEverySingleton",
     {{Step::kGet, false, kGood, kStartup, "Unable to startup kyt singletons: model M is broken", 0,
       "A+{good} B+{good} A- B- C-"},
      {Step::kGet, true, kNull, kNone, kNoActive, 0, ""},
      {Step::kGet, false, kGood, kNone, nullptr, 1, "A+{good} B+{good} C+{good}"},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"}}},
    {"FileNotFoundWhileStarting",
     {{Step::kGet, false, kGood, kFileNotFound,
       "Problem in Environment::Get(). File not found. model M is broken", 0,
       "A+{good} B+{good} A- B- C-"}}},
    {"OtherExceptionsPassUnchangedAfterTheRollback",
     {{Step::kGet, false, kGood, kOtherKind, "std::bad_alloc", 0, "A+{good} B+{good} A- B- C-"},
      {Step::kGet, false, kOther, kNone, nullptr, 1, "A+{other} B+{other} C+{other}"},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"}}},
    {"RestartWithAnotherRootReachesTheSingletons",
     {{Step::kGet, false, kGood, kNone, nullptr, 1, "A+{good} B+{good} C+{good}"},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"},
      {Step::kGet, false, kOther, kNone, nullptr, 1, "A+{other} B+{other} C+{other}"},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"}}},
    {"HandlesReleasedInEitherOrderFinaliseOnce",
     {{Step::kGet, false, kGood, kNone, nullptr, 1, "A+{good} B+{good} C+{good}"},
      {Step::kGet, true, kNull, kNone, nullptr, 2, ""},
      {Step::kReleaseFirst, false, kNull, kNone, nullptr, 1, ""},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"}}},
    {"ReleasesBeyondTheReferencesChangeNothing",
     {{Step::kGet, false, kGood, kNone, nullptr, 1, "A+{good} B+{good} C+{good}"},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"},
      {Step::kExtraRelease, false, kNull, kNone, nullptr, 0, ""},
      {Step::kExtraRelease, false, kNull, kNone, nullptr, 0, ""},
      {Step::kGet, false, kGood, kNone, nullptr, 1, "A+{good} B+{good} C+{good}"},
      {Step::kRelease, false, kNull, kNone, nullptr, 0, "A- B- C-"}}},
};

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty: it would match at each position and the loop
// would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class EnvironmentLifeCycle : public testing::TestWithParam<Case> {};

TEST_P(EnvironmentLifeCycle, Steps) {
  qdtest::TempDir good, other;
  const std::string missing = good.file("nothing-here");
  // The singletons' destructors call Finalize, which writes to the log, so the log is declared
  // first and outlives them. The handles come last and are thus released while the singletons
  // still exist.
  CallLog log;
  RecordingSingleton a("A", &log), b("B", &log), c("C", &log);
  std::vector<std::unique_ptr<qd::kyt::Environment>> handles;
  // The registry is shared by the tests of one process, so a reference left by an earlier test
  // would shift the counts below.
  ASSERT_EQ(ReferenceCount(), 0);

  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(testing::Message() << "step " << index++);
    std::string message;
    // The failure is armed before the operation because it runs inside the Initialize that Get
    // triggers. It fires once, so a later Get in the same case can succeed.
    switch (step.failure) {
    case kNone: break;
    case kStartup:
      b.failure = [] { throw qd::kyt::TranslatorStartupException("model M is broken"); };
      break;
    case kFileNotFound:
      b.failure = [] { throw qd::kyt::QD_KYT_FileNotFoundException("model M is broken"); };
      break;
    // Not a kyt exception, so it must arrive here as itself, without a startup message wrapped
    // around it.
    case kOtherKind: b.failure = [] { throw std::bad_alloc(); }; break;
    }
    try {
      switch (step.op) {
      case Step::kGet: {
        const char* roots[] = {nullptr, good.path().c_str(), other.path().c_str(), missing.c_str()};
        // When Get throws, nothing is appended, so a failed step leaves no handle for later
        // releases to find.
        handles.emplace_back(qd::kyt::Environment::Get(step.flag, roots[step.root]));
        break;
      }
      case Step::kRelease: handles.pop_back(); break;
      case Step::kReleaseFirst: handles.erase(handles.begin()); break;
      case Step::kExtraRelease:
        qd::kyt::internal::Singleton::GetTheSingleton()->ImplementEnvironmentRelease();
        break;
      }
    } catch (const qd::kyt::EnvironmentInitializationException& e) {
      message = e.message;
    } catch (const std::bad_alloc& e) {
      message = e.what();
    }
    // A step that expects no exception compares with an empty string, so an unexpected message
    // fails here as well.
    EXPECT_EQ(message, Replace(step.message != nullptr ? step.message : "", "{missing}", missing));
    EXPECT_EQ(ReferenceCount(), step.count);
    std::string calls =
        Replace(Replace(step.calls, "{good}", good.path()), "{other}", other.path());
    // Take empties the log, so the calls of one step cannot count towards the next.
    EXPECT_EQ(log.Take(), calls);
  }
  handles.clear();
  EXPECT_EQ(ReferenceCount(), 0);
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, which
// the case names must respect.
INSTANTIATE_TEST_SUITE_P(Cases, EnvironmentLifeCycle, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The second call names another existing directory, but the environment is already active, so that
// root has no effect.
TEST(Environment, RootDirectoryIsTheFirstCallersPath) {
  qdtest::TempDir good, other;
  const std::string file = good.write("a-file", "x"); // a path that exists passes
  std::unique_ptr<qd::kyt::Environment> first(qd::kyt::Environment::Get(false, file.c_str()));
  std::unique_ptr<qd::kyt::Environment> second(
      qd::kyt::Environment::Get(false, other.path().c_str()));
  EXPECT_STREQ(first->GetRootDirectory(), file.c_str());
  EXPECT_STREQ(second->GetRootDirectory(), file.c_str());
}

TEST(Environment, LibraryHandlesNeedAnActiveEnvironment) {
  try {
    qd::kyt::internal::EnvironmentHandle handle;
    FAIL() << "a handle without an environment";
  } catch (const qd::kyt::TranslatorException& e) {
    EXPECT_STREQ(e.message, kNoActive);
  }
  qdtest::TempDir good;
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, good.path().c_str()));
  {
    // The handle takes a reference of its own: the count goes from 1 to 2 and back to 1 at the
    // closing brace.
    qd::kyt::internal::EnvironmentHandle handle;
    EXPECT_EQ(ReferenceCount(), 2);
  }
  EXPECT_EQ(ReferenceCount(), 1);
}

TEST(TranslatorException, CopiesOwnTheirMessage) {
  qd::kyt::HMMException original("hmm failed");
  qd::kyt::TranslatorException copy(original);
  EXPECT_STREQ(copy.message, "hmm failed");
  // Compares addresses, not text: equal pointers would mean that the copy shares the original's
  // buffer.
  EXPECT_NE(copy.message, original.message);
  qd::kyt::TranslatorComputationException null(nullptr);
  EXPECT_STREQ(null.message, "");
}

} // namespace
