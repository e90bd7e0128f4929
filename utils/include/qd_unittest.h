// A small harness for self-checking programs: check procedures record
// conditions into process-wide pass/fail counters, and a set runs its
// procedures and prints a summary.
#ifndef QD_UNITTEST_H
#define QD_UNITTEST_H

#include "qd_utils_export.h"

#include <cstdarg>
#include <vector>

class QD_UTILS_EXPORT QD_UnitTest {
 public:
  virtual ~QD_UnitTest() = default;
  virtual void SetUp() {}
  virtual void TearDown() {}
  virtual void RunTest() = 0;

  // Prints '-' for a condition that holds; otherwise a FAILED line with the
  // place, the condition text and, when format is not empty, the formatted
  // message. Returns the condition.
  static bool TestOneCondition(bool condition, const char* file, int line,
                               const char* conditionText, const char* format, ...);
  static bool vTestOneCondition(bool condition, const char* file, int line,
                                const char* conditionText, const char* format, va_list args);

  // Prints the summary; returns 1 when any condition failed, else 0.
  static int Status();

  // Conditions recorded in this process; never reset.
  static int m_passed;
  static int m_failed;
};

class QD_UTILS_EXPORT QD_UnitTestSet {
 public:
  enum { kDirSize = 256 };

  QD_UnitTestSet();
  // Procedures that were never run stay undeleted.
  ~QD_UnitTestSet() = default;
  QD_UnitTestSet(const QD_UnitTestSet&) = delete;
  QD_UnitTestSet& operator=(const QD_UnitTestSet&) = delete;

  // Reads "-sd", "-td" and "-rd" followed by a directory; other arguments
  // are ignored. A missing or too long directory ends the process with a
  // message and a failure status.
  void ProcessCommandArguments(int argc, char** argv);

  // The directory given by the option, or null when it was absent.
  const char* GetSourceDir() const;
  const char* GetTempDir() const;
  const char* GetQDRootDir() const;

  // The set deletes each procedure after running it.
  void AddTest(QD_UnitTest* test);
  // Runs the procedures, most recently added first, and returns Status().
  int RunTests();

  // The set whose RunTests is running, or null.
  static QD_UnitTestSet* GetCurrentSet();

 private:
  char source_dir_[kDirSize];
  char temp_dir_[kDirSize];
  char root_dir_[kDirSize];
  std::vector<QD_UnitTest*> tests_;
};

#endif
