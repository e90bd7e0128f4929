// The loader of the code-page table libraries. A table library is a shared
// library named after its table set ("qdlat42" and so on, with the
// platform's suffix) whose exported function "InitializeLibrary" installs
// the tables of every encoding it serves. Libraries are looked for in the
// load directory, or beside the file that holds this library's code when no
// load directory is set; no other place is searched, never the current
// directory of the moment of loading. Loads are serialised, the run of the entry point included; an
// entry point runs once per library, however often the library is loaded,
// and may itself call the loader.
#ifndef QD_UNICODE_UNICODE_LIB_LOADER_H
#define QD_UNICODE_UNICODE_LIB_LOADER_H

#include "qd_exception.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT UnicodeLibLoader {
 public:
  static const int kPathSize = 1024;

  // Sets the directory of the table libraries; null or empty clears it. A
  // '/' is appended when missing (only '/' separates directories, a
  // trailing backslash belongs to the last name). A relative directory is
  // resolved against the current directory now, once, so that a later
  // change of the current directory never changes where code is loaded
  // from. A directory that cannot be held (longer than kPathSize - 1 bytes
  // with its '/', or relative while the current directory cannot be read)
  // throws UnusableLoadDirectory and leaves the load directory as it was.
  static void SetLoadDirectory(const char* directory);
  // Copies the load directory into buffer, cut to size - 1 bytes and always
  // zero-terminated.
  static void GetLoadDirectory(char* buffer, int size);
  // Opens the named library and runs its entry point; true when both
  // worked. A name that is empty or holds a path separator is refused.
  static bool Load(const char* library);
  // The same as Load: there is no test that does not load.
  static bool IsLoadable(const char* library);
};

// A load directory that SetLoadDirectory cannot use; the text names the
// directory and the reason.
class QD_UNICODE_EXPORT UnusableLoadDirectory : public UnicodeLibraryException {
 public:
  UnusableLoadDirectory(const char* directory, const char* reason);
  const char* what() const override;

 private:
  qd_string message_;
};

#endif
