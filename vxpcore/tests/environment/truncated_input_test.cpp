// Every prefix of a valid environment definition, context definition and
// entity-types document is refused cleanly (the sanitizer build checks the
// readers for overruns); only the whole document is accepted.
#include "../framework/log_capture.h"
#include "env_fixture.h"
#include "own_process.h"
#include "qd_vxp_netypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace envtest;

// Three documents are cut after each byte, from length 1 to one byte short of the whole, and given
// to their readers. The environment and the network are reused throughout, so a refused prefix
// must leave nothing that hinders the whole document at the end. The environment comes first
// because the context names its processor Plain.
TEST(TruncatedInput, EveryPrefixIsRefused) {
  IN_OWN_PROCESS({
    LogCapture quiet;
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    EnvPtr env(QD_VXP_Environment::Create());
    const std::string environment = Environment("<loadpath><env name=\"root\"/></loadpath>" +
                                                Processor("Plain", "envtest_plain", "o\\p", "*") +
                                                "<netypepath>/nonexistent</netypepath>");
    for (size_t n = 1; n < environment.size(); ++n) {
      // Any negative code will do. The assertion stops at the first accepted prefix, since the
      // texts after it would be refused as redefinitions.
      ASSERT_LT(env->InitializeFromBuffer(environment.data(), static_cast<unsigned>(n)), 0) << n;
    }
    ASSERT_EQ(Initialize(*env, environment), 1);

    const std::string context =
        "<!DOCTYPE c SYSTEM \"c.dtd\"><c><languageprocessor>Plain</languageprocessor>"
        "<property name=\"a\" value=\"&qd_endian;\"/></c>";
    for (size_t n = 1; n < context.size(); ++n) {
      // Starts as null for each length, so the check below shows that a refused prefix produced no
      // context.
      QD_VXP_Context* out = nullptr;
      const int status = env->GetContextFromBuffer(context.data(), static_cast<unsigned>(n), &out);
      ASSERT_LT(status, 0) << n;
      ASSERT_EQ(out, nullptr);
    }
    QD_VXP_Context* out = nullptr;
    ASSERT_EQ(
        env->GetContextFromBuffer(context.data(), static_cast<unsigned>(context.size()), &out), 1);
    env->DestroyContext(out);

    const std::string types =
        "<ne_types><ne_type><name>A</name><weight name=\"GAZE\" value=\"2\"/>"
        "<subtypes><name>B</name></subtypes></ne_type></ne_types>";
    QD_CNET* network = QD_CNET::GetInstance();
    for (size_t n = 1; n < types.size(); ++n) {
      // -52 is exact here, because initBuff returns 1 for well-formed text with misplaced
      // elements.
      ASSERT_EQ(network->initBuff(types.data(), static_cast<unsigned>(n)), -52) << n;
    }
    ASSERT_EQ(network->initBuff(types.data(), static_cast<unsigned>(types.size())), 1);
    EXPECT_EQ(network->getWeight(network->getID("A:B"), 2), 2u);
  });
}

} // namespace
