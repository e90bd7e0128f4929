// The environment: initialisation from a definition, processor
// declarations and factories, the shared implementation and its release.
#include "../framework/log_capture.h"
#include "env_fixture.h"
#include "env_processors.h"
#include "own_process.h"
#include "qd_vxp_netypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace envtest;

// The tests write an environment definition as text, initialise an environment from it and compare
// the return code, the captured log messages and the processor report. Apart from the test of a
// missing root, a body first sets the root directory, then creates a handle, then initialises;
// later steps rely on that order. The singleton outlives a single call, so what one attempt leaves
// behind shows in the next one of the same body. Has compares whole messages, so an expected text
// must carry its final newline.
bool Has(const std::vector<std::string>& messages, const std::string& text) {
  return std::find(messages.begin(), messages.end(), text) != messages.end();
}

// No root is set in this child, so even a valid definition gives -10008, from a buffer and from a
// file alike. The empty text and the null buffer give -51 although the root is still missing,
// which shows that the arguments are checked before the root.
TEST(Environment, NeedsTheRootDirectory) {
  IN_OWN_PROCESS({
    EnvPtr env(QD_VXP_Environment::Create());
    LogCapture log;
    EXPECT_EQ(Initialize(*env, Environment(Processor("P", "envtest_plain"))), -10008);
    EXPECT_TRUE(Has(log.On(QD_Log::kErrorChannel),
                    "No VXP root directory available. QD_VXP_Environment::InitializeFromBuffer "
                    "fails.\n"));
    EXPECT_EQ(env->InitializeFromFile(QD_ENVIRONMENT_FIXTURES "environment.xml"), -10008);
    EXPECT_EQ(Initialize(*env, ""), -51);
    EXPECT_EQ(env->InitializeFromBuffer(nullptr, 5), -51);
  });
}

// The module directory without its final '/'.
std::string ModuleDir() {
  // pop_back drops whatever the last character is, so the macro must end in '/'; on an empty
  // string the call would be undefined.
  std::string dir = QD_PROCESSOR_MODULE_DIR;
  dir.pop_back();
  return dir;
}

// Eight processors are declared and four reach the report. Elsewhere is for another platform, In
// is an input processor, NoPath has no path and Nothing gets no factory; none of these makes the
// load fail, which still returns 1. The report is a name and an options path per processor, each
// followed by '|', and one closing '|', so an empty one is just "|". The backslash in the options
// path comes out as '/'. The expected message names the platform, so the test holds only on that
// platform.
TEST(Environment, DeclaresProcessorsAndReportsThem) {
  IN_OWN_PROCESS({
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    EnvPtr env(QD_VXP_Environment::Create());
    LogCapture log;
    const std::string xml =
        Environment("<loadpath>" + ModuleDir() + "</loadpath>" +
                    Processor("Plain", "envtest_plain", "opts\\plain.xml", "*") +
                    Processor("Loaded", "vxptest_registers") +
                    Processor("Elsewhere", "envtest_plain", "", "amd64-w64-msvc120") +
                    Processor("Statistical Entity Extractor (2009)", "envtest_plain", "",
                              "amd64-glibc231-gcc93") +
                    Processor("Plain", "envtest_plain", "second") +
                    Processor("In", "envtest_plain", "", "", "inputprocessor") +
                    Processor("NoPath", "") + Processor("Nothing", "envtest_no_factory") +
                    "<netypepath>" QD_ENVIRONMENT_FIXTURES "types.xml</netypepath>");
    ASSERT_EQ(Initialize(*env, xml), 1);
    const auto info = log.On(QD_Log::kInfoChannel);
    EXPECT_TRUE(Has(info, "Processor Elsewhere not available on amd64-glibc231-gcc93.\n"));
    EXPECT_TRUE(Has(info, "Language processor Loaded ('vxptest_registers') defined.\n"));
    EXPECT_TRUE(Has(info, "CurrentProcessorOpts 'opts/plain.xml'\n"));
    // The input processor's library does not pass to the next declaration.
    EXPECT_TRUE(Has(log.On(QD_Log::kErrorChannel),
                    "No pathname specified for language processor NoPath.\n"));
    EXPECT_EQ(QD_CNET::GetInstance()->getID("ANIMAL"), 0x100000u) << "netypepath was read";

    const std::string report =
        "Plain|opts/plain.xml|Loaded||Statistical Entity Extractor (2009)||Plain|second||";
    EXPECT_EQ(Report(*env), report);
    // Exactly its length: cut by one. Size 0: nothing written.
    std::string buffer(report.size() + 4, '#');
    env->GetProcessorReport(buffer.data(), static_cast<unsigned>(report.size()));
    EXPECT_EQ(std::string(buffer.c_str()), report.substr(0, report.size() - 1));
    std::string untouched(4, '#');
    env->GetProcessorReport(untouched.data() + 1, 0);
    EXPECT_EQ(untouched, "####");

    // "Plain" maps to its second declaration.
    QD_VXP_Context* context = nullptr;
    ASSERT_EQ(MakeContext(*env, "<languageprocessor>Plain</languageprocessor>", &context), 1);
    char context_report[256];
    context->GetProcessorReport(context_report, sizeof context_report);
    EXPECT_STREQ(context_report, "Plain|second||");
    env->DestroyContext(context);
  });
}

// The same text again counts as success and logs no error. "Aa" and "Bb" give texts of equal
// length, so refusing the second with -51 shows that the content is compared and not just the
// length; it is also why the message has first.size() twice. After both refusals the report still
// shows the first definition.
TEST(Environment, RepeatAndRedefinition) {
  IN_OWN_PROCESS({
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    EnvPtr env(QD_VXP_Environment::Create());
    const std::string first = Environment(Processor("Aa", "envtest_plain"));
    const std::string same_length = Environment(Processor("Bb", "envtest_plain"));
    const std::string longer = Environment(Processor("Bbb", "envtest_plain"));
    ASSERT_EQ(Initialize(*env, first), 1);
    LogCapture log;
    EXPECT_EQ(Initialize(*env, first), 1);
    EXPECT_TRUE(log.On(QD_Log::kErrorChannel).empty());
    EXPECT_EQ(Initialize(*env, same_length), -51);
    const std::string message =
        "Environment: Attempt to redefine singleton environment (old length " +
        std::to_string(first.size()) + " new length " + std::to_string(first.size()) + ").\n";
    EXPECT_TRUE(Has(log.On(QD_Log::kErrorChannel), message));
    EXPECT_EQ(Initialize(*env, longer), -51);
    EXPECT_EQ(Report(*env), "Aa|||");
  });
}

// First is declared ahead of the unknown env name, so the attempt fails after a valid declaration
// has been seen. The report must then be the empty "|", and a context is refused with -10010. A
// failed attempt does not count as the one definition: the last, different text gives 1, where a
// redefinition would give -51.
TEST(Environment, AFailedAttemptLeavesNothingBehind) {
  IN_OWN_PROCESS({
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    EnvPtr env(QD_VXP_Environment::Create());
    LogCapture log;
    const std::string bad =
        Environment("<loadpath>/nowhere</loadpath>" + Processor("First", "envtest_plain") +
                    "<env name=\"nothing\"/>");
    EXPECT_EQ(Initialize(*env, bad), -52);
    EXPECT_TRUE(Has(log.On(QD_Log::kErrorChannel), "Environment: Error parsing configuration\n"));
    EXPECT_EQ(Report(*env), "|");
    QD_VXP_Context* context = reinterpret_cast<QD_VXP_Context*>(1);
    EXPECT_EQ(MakeContext(*env, "", &context), -10010);
    EXPECT_EQ(Initialize(*env, Environment("<a>")), -52) << "malformed XML";
    // The next attempt starts from empty: no "First", no load path.
    ASSERT_EQ(Initialize(*env, Environment(Processor("Second", "vxptest_registers"))), 1);
    EXPECT_EQ(Report(*env), "Second|||");
  });
}

// The env element stands inside the path text: "envtest_" followed by the variable's value "plain"
// gives "envtest_plain", a registered name, so P is reported. The variable is set in the child
// alone and must be there before the definition is read.
TEST(Environment, AnEnvValueBecomesPartOfThePath) {
  IN_OWN_PROCESS({
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    setenv("ENVTEST_SUFFIX", "plain", 1);
    EnvPtr env(QD_VXP_Environment::Create());
    ASSERT_EQ(
        Initialize(*env, Environment(Processor("P", "envtest_<env name=\"env.ENVTEST_SUFFIX\"/>"))),
        1);
    EXPECT_EQ(Report(*env), "P|||");
  });
}

// The bodies are a variable name that is empty after "env.", an env element without a name, and a
// variable that is not set. Each follows a valid declaration of P, so -52 together with the empty
// report shows that the failure discards P as well.
TEST(Environment, EnvProblemsFailTheLoad) {
  const char* const bodies[] = {"<path><env name=\"env.\"/></path>", "<env value=\"root\"/>",
                                "<loadpath><env name=\"env.ENVTEST_UNSET\"/></loadpath>"};
  for (const char* body : bodies) {
    // The trace is set before the fork, so the child inherits it and its failure messages name the
    // body.
    SCOPED_TRACE(body);
    // A child for each body keeps one failed attempt from influencing the next.
    IN_OWN_PROCESS({
      QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
      unsetenv("ENVTEST_UNSET");
      EnvPtr env(QD_VXP_Environment::Create());
      EXPECT_EQ(Initialize(*env, Environment(Processor("P", "envtest_plain") + body)), -52);
      EXPECT_EQ(Report(*env), "|") << "no factory after a failed parse";
    });
  }
}

// The error codes tell the cases apart: -100 for a missing environment file, -51 for an empty
// path, -102 for a missing context file. The first two failures leave the environment free to load
// the real file. The context's report covers its own list of processors, with Plain twice, while
// the environment's report shows the single declaration.
TEST(Environment, FromAFile) {
  IN_OWN_PROCESS({
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    EnvPtr env(QD_VXP_Environment::Create());
    EXPECT_EQ(env->InitializeFromFile("/nonexistent/environment.xml"), -100);
    EXPECT_EQ(env->InitializeFromFile(""), -51);
    ASSERT_EQ(env->InitializeFromFile(QD_ENVIRONMENT_FIXTURES "environment.xml"), 1);
    EXPECT_EQ(Report(*env), "Plain|LE||");
    QD_VXP_Context* context = nullptr;
    EXPECT_EQ(env->GetContextFromFile("/nonexistent/context.xml", &context), -102);
    ASSERT_EQ(env->GetContextFromFile(QD_ENVIRONMENT_FIXTURES "context.xml", &context), 1);
    char report[128];
    context->GetProcessorReport(report, sizeof report);
    EXPECT_STREQ(report, "Plain|LE|Plain|LE||");
    EXPECT_TRUE(context->GetPropertyValue("com.quendalsoft.vxp.genre", report, sizeof report));
    EXPECT_STREQ(report, "amd64-glibc231-gcc93");
    env->DestroyContext(context);
  });
}

// Both handles exist before the first is initialised, yet the second reports A and B. Two
// declarations with the same path still create two factories. Deleting one handle releases nothing
// and deleting the last releases both, so raw pointers are used to place each delete between two
// checks. A handle created after that starts empty and refuses a context with -10010.
TEST(Environment, HandlesShareOneImplementation) {
  IN_OWN_PROCESS({
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    QD_VXP_Environment* first = QD_VXP_Environment::Create();
    QD_VXP_Environment* second = QD_VXP_Environment::Create();
    ASSERT_EQ(Initialize(*first, Environment(Processor("A", "envtest_plain") +
                                             Processor("B", "envtest_plain"))),
              1);
    EXPECT_EQ(Report(*second), "A||B|||");
    EXPECT_EQ(factories_created, 2);
    delete first;
    EXPECT_EQ(factories_released, 0);
    EXPECT_EQ(Report(*second), "A||B|||");
    delete second;
    EXPECT_EQ(factories_released, 2);
    EnvPtr fresh(QD_VXP_Environment::Create());
    EXPECT_EQ(Report(*fresh), "|");
    QD_VXP_Context* context = nullptr;
    EXPECT_EQ(MakeContext(*fresh, "", &context), -10010);
  });
}

} // namespace
