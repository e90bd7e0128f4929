// The readers of outside files meet files that are not regular: a
// directory, a FIFO without a writer, /dev/zero. Each refuses them at once
// with its own error, never blocking on the FIFO nor reading /dev/zero
// without end.
#include "../framework/log_capture.h"
#include "env_fixture.h"
#include "own_process.h"
#include "qd_gaz_dictionary_builder.h"
#include "qd_vxp_netypes.h"
#include "qd_vxp_regexps.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace envtest;

struct Reader {
  const char* name;
  // True when the reader refused the file.
  std::function<bool(const std::string& path)> refuses;
};

// Calls every reader on every odd file; a reader that blocks would hang the
// test, so a watchdog names it and ends the process instead.
void ExpectAllRefused(const std::vector<Reader>& readers) {
  qdtest::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string odd[] = {dir.path(), fifo, "/dev/zero"};
  std::atomic<const char*> current{""};
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 300 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!done) {
      std::fprintf(stderr, "blocked: %s\n", current.load());
      std::_Exit(1);
    }
  });
  for (const Reader& r : readers)
    for (const std::string& path : odd) {
      current = r.name;
      EXPECT_TRUE(r.refuses(path)) << r.name << " on " << path;
    }
  done = true;
  watchdog.join();
}

TEST(NotRegularFiles, EveryReaderRefusesThem) {
  IN_OWN_PROCESS({
    LogCapture quiet;
    QD_VXP_Environment::SetQDRootDirectory("/tmp/envtest");
    EnvPtr env(QD_VXP_Environment::Create());
    ExpectAllRefused({
        {"type network",
         [](const std::string& p) { return QD_CNET::GetInstance()->initFile(p.c_str()) != 1; }},
        {"pattern XML",
         [](const std::string& p) {
           QD_Regexps set;
           x_REGEXP_OptionsParser reader(&set);
           return reader.InitializeFromFile(p.c_str(), nullptr) != 1;
         }},
        {"gazetteer XML",
         [](const std::string& p) {
           QD_GAZ_Dictionary_Builder builder;
           return builder.InitializeFromXMLSource(nullptr, p.c_str(), 1, true) != 1;
         }},
        {"environment XML",
         [&](const std::string& p) { return env->InitializeFromFile(p.c_str()) != 1; }},
        {"context XML",
         [&](const std::string& p) {
           QD_VXP_Context* out = nullptr;
           const int status = env->GetContextFromFile(p.c_str(), &out);
           if (out) env->DestroyContext(out);
           return status != 1 && out == nullptr;
         }},
    });
  });
}

} // namespace
