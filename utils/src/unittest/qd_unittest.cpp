/*
 * Counts and prints the outcome of test conditions and runs sets of tests. RunTests drives each
 * test through its three steps; the conditions a test checks end in vTestOneCondition, which
 * updates m_passed and m_failed, and Status finally turns these into a summary and a return value.
 * The counters are static and are not reset here, so the status of a second set includes the
 * conditions of the first.
 */
#include "qd_unittest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int QD_UnitTest::m_passed = 0;
int QD_UnitTest::m_failed = 0;

namespace {

// Progress dashes are wrapped into lines of this many conditions.
constexpr int kLineWidth = 50;

QD_UnitTestSet*& CurrentSet() {
  static QD_UnitTestSet* current = nullptr;
  return current;
}

const char* DirOrNull(const char* dir) { return dir[0] ? dir : nullptr; }

// Copies the directory that follows argv[i] into dir or ends the process:
// the option must be followed by a directory that fits the array.
void TakeDirectory(int argc, char** argv, int i, char* dir) {
  if (i + 1 >= argc || !argv[i + 1]) {
    std::fprintf(stderr, "%s must be followed by a directory.\n", argv[i]);
    std::exit(EXIT_FAILURE);
  }
  const char* value = argv[i + 1];
  // The array also holds the terminating zero, so a directory of exactly kDirSize characters is
  // already too long for the strcpy below.
  if (std::strlen(value) >= QD_UnitTestSet::kDirSize) {
    std::fprintf(stderr, "%s directory is longer than %d characters.\n", argv[i],
                 QD_UnitTestSet::kDirSize - 1);
    std::exit(EXIT_FAILURE);
  }
  std::strcpy(dir, value);
}

} // namespace

bool QD_UnitTest::TestOneCondition(bool condition, const char* file, int line,
                                   const char* conditionText, const char* format, ...) {
  va_list args;
  va_start(args, format);
  bool result = vTestOneCondition(condition, file, line, conditionText, format, args);
  va_end(args);
  return result;
}

bool QD_UnitTest::vTestOneCondition(bool condition, const char* file, int line,
                                    const char* conditionText, const char* format, va_list args) {
  if (condition) {
    std::fputc('-', stdout);
    ++m_passed;
  } else {
    std::fprintf(stderr, "\nFAILED at %s:%d: %s", file ? file : "", line,
                 conditionText ? conditionText : "");
    if (format && *format) {
      std::fputs(" ... ", stderr);
      std::vfprintf(stderr, format, args);
    }
    ++m_failed;
  }
  int total = m_passed + m_failed;
  if (total % kLineWidth == 0) std::printf("\t[%d]\n", total);
  std::fflush(stdout);
  return condition;
}

int QD_UnitTest::Status() {
  int total = m_passed + m_failed;
  // Pads the last line so that its total lines up with the earlier ones: 53 passed conditions
  // leave 3 dashes there, and 47 spaces follow.
  for (int column = total % kLineWidth; column < kLineWidth; ++column) std::fputc(' ', stdout);
  std::printf("\t[%d]\n", total);
  std::FILE* out = m_failed > 0 ? stderr : stdout;
  std::fprintf(out, "\nSTATUS: [%d] out of [%d] tests passed\n\n", m_passed, total);
  std::fflush(stdout);
  // The result is also 0 when no condition was tested at all.
  return m_failed > 0 ? 1 : 0;
}

QD_UnitTestSet::QD_UnitTestSet() {
  source_dir_[0] = 0;
  temp_dir_[0] = 0;
  root_dir_[0] = 0;
}

void QD_UnitTestSet::ProcessCommandArguments(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    if (!argv[i]) continue;
    char* dir = nullptr;
    if (std::strcmp(argv[i], "-sd") == 0)
      dir = source_dir_;
    else if (std::strcmp(argv[i], "-td") == 0)
      dir = temp_dir_;
    else if (std::strcmp(argv[i], "-rd") == 0)
      dir = root_dir_;
    if (!dir) continue;
    // When an option is repeated, the later directory overwrites the earlier one.
    TakeDirectory(argc, argv, i, dir);
    ++i; // the directory is not an option itself
  }
}

const char* QD_UnitTestSet::GetSourceDir() const { return DirOrNull(source_dir_); }
const char* QD_UnitTestSet::GetTempDir() const { return DirOrNull(temp_dir_); }
const char* QD_UnitTestSet::GetQDRootDir() const { return DirOrNull(root_dir_); }

void QD_UnitTestSet::AddTest(QD_UnitTest* test) { tests_.push_back(test); }

int QD_UnitTestSet::RunTests() {
  // Saved and put back at the end, so that a test which runs another set finds its own set current
  // again afterwards.
  QD_UnitTestSet* previous = CurrentSet();
  CurrentSet() = this;
  std::printf("\n\n");
  while (!tests_.empty()) {
    // The test added last runs first. The set owns its tests: each is deleted after TearDown and
    // its slot removed, so a second call runs just the tests added since. Null entries are dropped
    // without running.
    QD_UnitTest* test = tests_.back();
    if (test) {
      test->SetUp();
      test->RunTest();
      test->TearDown();
      delete test;
    }
    tests_.pop_back();
  }
  int status = QD_UnitTest::Status();
  CurrentSet() = previous;
  return status;
}

QD_UnitTestSet* QD_UnitTestSet::GetCurrentSet() { return CurrentSet(); }
