// Contexts: definitions, posting a document, reading results, properties,
// memory limits, files and timing.
#include "../framework/log_capture.h"
#include "env_fixture.h"
#include "env_processors.h"
#include "framework/context_imp.h"
#include "own_process.h"
#include "qd_notice_allocator.h"
#include "qd_vxp_result.h"
#include "qd_vxp_result_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using namespace envtest;

// An environment with "Plain" and "Statistical Entity Extractor (2009)".
EnvPtr ReadyEnvironment() {
  // The root directory is set before the environment is created. Both declarations use the path
  // envtest_plain, under which env_processors.cpp registers its factory, so the options plain and
  // stat are what tells the two apart in a processor report.
  QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
  EnvPtr env(QD_VXP_Environment::Create());
  EXPECT_EQ(Initialize(*env, Environment(Processor("Plain", "envtest_plain", "plain") +
                                         Processor("Statistical Entity Extractor (2009)",
                                                   "envtest_plain", "stat"))),
            1);
  // Returned even when initialisation failed: the check above is an EXPECT because the fatal
  // ASSERT forms cannot be used in a function that returns a value.
  return env;
}

// The tests declare the environment before the context, so by reverse order of destruction a
// context is deleted before the environment it came from.
struct ContextDeleter {
  void operator()(QD_VXP_Context* c) const { delete c; }
};
using ContextPtr = std::unique_ptr<QD_VXP_Context, ContextDeleter>;

// Checks the status of the creation against the expected one and hands over ownership. The pointer
// starts as null, so a refused definition that leaves it alone gives an empty ContextPtr, which
// the definition tests look for.
ContextPtr Context(QD_VXP_Environment& env, const std::string& body, int expected = 1) {
  QD_VXP_Context* context = nullptr;
  EXPECT_EQ(MakeContext(env, body, &context), expected) << body;
  return ContextPtr(context);
}

// Reaches the blackboard behind the public interface. The cast is to a reference, so a context of
// another class throws std::bad_cast instead of giving null.
QD_VXP_ContextImp& Imp(QD_VXP_Context& context) {
  return dynamic_cast<QD_VXP_ContextImp&>(context);
}

// Counts the notices in use on the blackboard, which shows both that omitted arguments post
// nothing and that old results are gone.
unsigned NoticeCount(QD_VXP_Context& context) {
  return Imp(context).Blackboard().Notices().UsedCount();
}

// The first call passes language 0 and two null strings, so only notice 24 with the five bytes
// appears. The second adds language 41 as notice 4, KOI8-R as 5 and text/plain as 26. Its count is
// 4 rather than 5 because the results of the first call are replaced, not added to.
TEST(Context, ProcessBufferPostsOnlyWhatIsGiven) {
  // A result that was not posted is reported by type: string requests return null, the integer
  // request throws, having no value to spare for absence, and the UTF-16 request also leaves the
  // length argument alone, hence the 77. Asking for a posted result as the wrong type throws in
  // each case tried.
  IN_OWN_PROCESS({
    EnvPtr env = ReadyEnvironment();
    ContextPtr context = Context(*env, "<languageprocessor>Plain</languageprocessor>");
    const unsigned char data[] = "bytes";
    ASSERT_EQ(context->ProcessBuffer(data, 5, QD_LanguageID_enum(0), nullptr, nullptr), 1);
    EXPECT_EQ(NoticeCount(*context), 1u);
    ASSERT_NE(context->GetLNI()->LNI_FindNotice(24), nullptr);
    EXPECT_EQ(context->GetLNI()->LNI_FindNotice(24)->GetSize(), 5u);
    EXPECT_EQ(context->GetStringResult(5), nullptr);
    EXPECT_THROW(context->GetIntegerResult(4), QD_VXP_InvalidResultRequest);
    unsigned length = 77;
    EXPECT_EQ(context->GetUTF16StringResult(15, length), nullptr);
    EXPECT_EQ(length, 77u);

    ASSERT_EQ(context->ProcessBuffer(data, 5, QD_LanguageID_enum(41), "KOI8-R", "text/plain"), 1);
    EXPECT_EQ(NoticeCount(*context), 4u);
    EXPECT_EQ(context->GetIntegerResult(4), 41u);
    EXPECT_STREQ(context->GetStringResult(5), "KOI8-R");
    EXPECT_STREQ(context->GetStringResult(26), "text/plain");
    EXPECT_EQ(context->GetStringResult(25), nullptr);
    try {
      // Notice 4 exists here but holds the integer 41. A try block is used instead of EXPECT_THROW
      // because the text of the exception is checked too; the next line is reached only when
      // nothing was thrown.
      context->GetStringResult(4);
      ADD_FAILURE() << "no exception";
    } catch (const QD_VXP_InvalidResultRequest& e) {
      EXPECT_STREQ(e.what(), "Invalid Result Type for GetStringResult");
    }
    EXPECT_THROW(context->GetUTF16StringResult(5, length), QD_VXP_InvalidResultRequest);
    EXPECT_THROW(context->GetUnsignedIntegerArrayResults(5, length), QD_VXP_InvalidResultRequest);
    context->DestroyResultStorage();
    EXPECT_EQ(NoticeCount(*context), 0u);
  });
}

// Lengths count 16-bit units, not characters or bytes: 0xD83D and 0xDE00 are a surrogate pair for
// one character, yet the length is 4 and the notice takes 8 bytes. The closing 0 of the array is
// not passed. The call posts UTF-16 as notice 5 by itself, and language 0 again posts no notice 4.
TEST(Context, ProcessUTF16Buffer) {
  IN_OWN_PROCESS({
    EnvPtr env = ReadyEnvironment();
    ContextPtr context = Context(*env, "");
    const unsigned short text[] = {0x41, 0x416, 0xD83D, 0xDE00, 0};
    ASSERT_EQ(context->ProcessUTF16Buffer(text, 4, QD_LanguageID_enum(0)), 1);
    EXPECT_STREQ(context->GetStringResult(5), "UTF-16");
    unsigned length = 0;
    const unsigned short* got = context->GetUTF16StringResult(15, length);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(context->GetLNI()->LNI_FindNotice(15)->GetSize(), 8u);
    EXPECT_TRUE(std::equal(text, text + 4, got));
    EXPECT_EQ(context->GetLNI()->LNI_FindNotice(4), nullptr);
  });
}

// The count is in pairs while the array is flat: three pairs give a count of 3 and six values, so
// the last one is values[5], and a caller must read twice the count. Destroying a null iterator
// must be harmless.
TEST(Context, PairsCountOnce) {
  IN_OWN_PROCESS({
    EnvPtr env = ReadyEnvironment();
    ContextPtr context = Context(*env, "");
    QD_Blackboard& bb = Imp(*context).Blackboard();
    QD_VXP_ResultBuilder pairs(bb, 3);
    pairs.AddIntegerPair(1, 2);
    pairs.AddIntegerPair(3, 4);
    pairs.AddIntegerPair(5, 6);
    pairs.PostNotice();
    unsigned count = 0;
    const unsigned* values = context->GetUnsignedIntegerArrayResults(3, count);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(values[0], 1u);
    EXPECT_EQ(values[5], 6u);
    QD_VXP_ResultIterator* iterator = context->GetResultIterator(3);
    ASSERT_NE(iterator, nullptr);
    context->DestroyResultIterator(iterator);
    context->DestroyResultIterator(nullptr);
  });
}

// One context definition and its outcome.
struct DefinitionCase {
  const char* name;
  const char* body;
  // Status 1 means a context was created; with another status the test expects no context and a
  // general XML error on the log.
  int status;
  // Looked for among the logged errors, so others may accompany it; null checks nothing.
  const char* message; // on the error channel, or null
  // A name and an options string per processor, separated by bars. It must not be null in a row
  // with status 1, since a std::string is built from it.
  const char* report;  // when created
};

TEST(Context, Definitions) {
  // An empty processor name is only reported and the rest of the definition still counts, whereas
  // an undeclared name refuses the whole context. Naming a processor twice lists it twice, and the
  // child element inside the second name does not split it: Pl and ain still make Plain.
  const DefinitionCase cases[] = {
      {"old extractor name", "<languageprocessor>Statistical Entity Extractor</languageprocessor>",
       1, nullptr, "Statistical Entity Extractor (2009)|stat||"},
      {"empty processor",
       "<languageprocessor></languageprocessor>"
       "<languageprocessor>Plain</languageprocessor>",
       1, "Context specifies undefined Empty Language Processor.\n", "Plain|plain||"},
      {"undeclared",
       "<languageprocessor>Plain</languageprocessor>"
       "<languageprocessor>Missing</languageprocessor>",
       -52, "Context specifies undefined Language Processor 'Missing'.\n", nullptr},
      {"property without value", "<property name=\"x\"/>", -52,
       "property element requires 'name' and 'value' attributes.\n", nullptr},
      {"env problem", "<env name=\"nothing\"/>", -52, "<env name=\"nothing\"/> undefined name.\n",
       nullptr},
      {"malformed", "<languageprocessor>", -52, nullptr, nullptr},
      {"twice",
       "<languageprocessor>Plain</languageprocessor>"
       "<languageprocessor>Pl<x/>ain</languageprocessor>",
       1, nullptr, "Plain|plain|Plain|plain||"},
  };
  for (const DefinitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The created and released counters are process-wide, so a process per row keeps one row's
    // processors out of the next row's comparison. For a created context, the blackboard's
    // extractor flag must be set exactly when the report contains the (2009) processor.
    IN_OWN_PROCESS({
      EnvPtr env = ReadyEnvironment();
      LogCapture log;
      ContextPtr context = Context(*env, c.body, c.status);
      const auto errors = log.On(QD_Log::kErrorChannel);
      if (c.message) {
        // The vector holds std::string, so this compares the text and not the pointers.
        EXPECT_TRUE(std::find(errors.begin(), errors.end(), c.message) != errors.end());
      }
      if (c.status != 1) {
        EXPECT_EQ(context, nullptr);
        EXPECT_TRUE(std::find(errors.begin(), errors.end(), "XML Error on Context Definition\n") !=
                    errors.end());
        // In the undeclared row a valid processor precedes the missing one, so whatever was made
        // before the refusal must have been released again. The return that follows skips the
        // checks that need a context.
        EXPECT_EQ(processors_created, processors_released) << "processors made before the failure";
        return;
      }
      ASSERT_NE(context, nullptr);
      char report[256];
      context->GetProcessorReport(report, sizeof report);
      EXPECT_STREQ(report, c.report);
      const bool extractor = std::string(c.report).find("(2009)") != std::string::npos;
      EXPECT_EQ(Imp(*context).Blackboard().GetStatisticalExtractor(), extractor);
      EXPECT_EQ(context->ProcessBuffer(reinterpret_cast<const unsigned char*>("x"), 1,
                                       QD_LanguageID_enum(0), nullptr, nullptr),
                1);
    });
  }
}

// With a limit of 4096 bytes, a document of 1000 fits, while one of 4096, as large as the whole
// limit, makes ProcessBuffer throw QD_bad_alloc instead of returning a status.
TEST(Context, MaxMemory) {
  IN_OWN_PROCESS({
    EnvPtr env = ReadyEnvironment();
    const std::string property =
        "<property name=\"com.quendalsoft.vxp.max_context_memory\" value=\"";
    ContextPtr context = Context(*env, property + "4096\"/>");
    ASSERT_NE(context, nullptr);
    QD_Blackboard& bb = Imp(*context).Blackboard();
    EXPECT_TRUE(bb.UsesFixedMemory());
    ASSERT_NE(dynamic_cast<QD_SegmentNoticeAllocator*>(bb.GetAllocator()), nullptr);
    const std::string small(1000, 'a'), large(4096, 'a');
    EXPECT_EQ(context->ProcessBuffer(reinterpret_cast<const unsigned char*>(small.data()), 1000,
                                     QD_LanguageID_enum(0), nullptr, nullptr),
              1);
    EXPECT_THROW(context->ProcessBuffer(reinterpret_cast<const unsigned char*>(large.data()), 4096,
                                        QD_LanguageID_enum(0), nullptr, nullptr),
                 QD_bad_alloc);
    for (const char* bad : {"4096KB", "", "16", "99999999999999999999999"}) {
      // Refused values are one with a unit suffix, an empty one, one that is too small and one of
      // 23 digits, which is beyond 64 bits. The message quotes the value as written.
      SCOPED_TRACE(bad);
      LogCapture log;
      // The status -3 is checked inside the helper, so the returned pointer can be dropped.
      Context(*env, property + bad + "\"/>", -3);
      EXPECT_EQ(log.On(QD_Log::kErrorChannel)[0],
                std::string("Invalid memory size ") + bad +
                    " for com.quendalsoft.vxp.max_context_memory\n");
    }
  });
}

// The size given is that of the buffer, terminator included: size 4 cuts abcdef to abc, and size 7
// just holds its six characters. Size 0 still reports the property as found but must write
// nothing, which the marks on both sides of the address would reveal. A value set later replaces
// the one from the definition.
TEST(Context, Properties) {
  IN_OWN_PROCESS({
    EnvPtr env = ReadyEnvironment();
    ContextPtr context = Context(*env, "<property name=\"p\" value=\"abcdef\"/>");
    char buffer[8] = "#######";
    EXPECT_FALSE(context->GetPropertyValue("absent", buffer, sizeof buffer));
    EXPECT_TRUE(context->GetPropertyValue("p", buffer, 4));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_TRUE(context->GetPropertyValue("p", buffer, 7));
    EXPECT_STREQ(buffer, "abcdef");
    std::string untouched(4, '#');
    EXPECT_TRUE(context->GetPropertyValue("p", untouched.data() + 1, 0));
    EXPECT_EQ(untouched, "####");
    context->SetPropertyValue("p", "x");
    EXPECT_TRUE(context->GetPropertyValue("p", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "x");
  });
}

// The path is a writable array because mkstemp fills in its last six characters, and it comes back
// as notice 25. Both refused files leave the earlier results in place. The size 0x100000000 has 32
// low bits of zero, so a cut size would pass for an empty file.
TEST(Context, ProcessFile) {
  IN_OWN_PROCESS({
    EnvPtr env = ReadyEnvironment();
    ContextPtr context = Context(*env, "");
    char path[] = "/tmp/context_file_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string contents(3000, 'z');
    ASSERT_EQ(write(fd, contents.data(), contents.size()), 3000);
    close(fd);
    ASSERT_EQ(context->ProcessFile(path, QD_LanguageID_enum(0), "UTF-8", nullptr), 1);
    EXPECT_STREQ(context->GetStringResult(25), path);
    EXPECT_EQ(context->GetLNI()->LNI_FindNotice(24)->GetSize(), 3000u);
    {
      LogCapture log;
      EXPECT_EQ(context->ProcessFile("/nonexistent/file", QD_LanguageID_enum(0), "x", nullptr),
                -102);
      EXPECT_EQ(log.On(QD_Log::kErrorChannel)[0],
                "Couldn't open file: /nonexistent/file: No such file or directory\n");
    }
    EXPECT_STREQ(context->GetStringResult(5), "UTF-8") << "the earlier results stay";
    // 4 GiB (sparse): refused before reading, not cut to 32 bits.
    ASSERT_EQ(truncate(path, 0x100000000LL), 0);
    {
      LogCapture log;
      EXPECT_EQ(context->ProcessFile(path, QD_LanguageID_enum(0), nullptr, nullptr), -100);
      ASSERT_EQ(log.On(QD_Log::kErrorChannel).size(), 1u);
      EXPECT_NE(log.On(QD_Log::kErrorChannel)[0].find(path), std::string::npos);
    }
    EXPECT_STREQ(context->GetStringResult(5), "UTF-8");
    unlink(path);
  });
}

// Setting the property logs nothing by itself; the next call produces the first timing lines,
// which end with a bare newline. The log is cleared before the last call so that only its own
// lines can satisfy the final check. That call also shows that null text of length 0 is accepted.
TEST(Context, TimingSwitchedOnLaterStartsAtTheNextCall) {
  IN_OWN_PROCESS({
    EnvPtr env = ReadyEnvironment();
    ContextPtr context = Context(*env, "<languageprocessor>Plain</languageprocessor>");
    const unsigned char data[] = "x";
    LogCapture log;
    ASSERT_EQ(context->ProcessBuffer(data, 1, QD_LanguageID_enum(0), nullptr, nullptr), 1);
    EXPECT_TRUE(log.On(QD_Log::kPerformanceChannel).empty());
    context->SetPropertyValue("com.quendalsoft.vxp.log_context_times", "true");
    EXPECT_TRUE(log.On(QD_Log::kPerformanceChannel).empty());
    ASSERT_EQ(context->ProcessBuffer(data, 1, QD_LanguageID_enum(0), nullptr, nullptr), 1);
    const auto perf = log.On(QD_Log::kPerformanceChannel);
    ASSERT_GE(perf.size(), 4u);
    EXPECT_EQ(perf[0].substr(0, 32), std::string(30, ' ') + "  ");
    auto labelled = [&](const std::string& label) {
      // Searches anywhere in a message because the label's position is not fixed by the test; the
      // colon and space keep a longer label from matching by its beginning.
      return std::any_of(perf.begin(), perf.end(), [&](const std::string& m) {
        return m.find(label + ": ") != std::string::npos;
      });
    };
    EXPECT_TRUE(labelled("ProcessBuffer post data to bb"));
    EXPECT_TRUE(labelled("runbb"));
    EXPECT_TRUE(labelled("Environment Test Processor"));
    EXPECT_EQ(perf.back(), "\n");
    // Off again as a property: timing stays on.
    context->SetPropertyValue("com.quendalsoft.vxp.log_context_times", "false");
    log.Clear();
    ASSERT_EQ(context->ProcessUTF16Buffer(nullptr, 0, QD_LanguageID_enum(0)), 1);
    EXPECT_FALSE(log.On(QD_Log::kPerformanceChannel).empty());
  });
}

} // namespace
