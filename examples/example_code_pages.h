// Where the encoding examples find the code-page table libraries.
//
// The Unicode library carries no legacy code page itself: the tables of
// Shift_JIS, GB18030 and the other legacy encodings live in five table
// libraries (qdlat42, qdchi42, qdjpn42, qdkor42, qdrow42, each a ".so"),
// which the library loads the first time an encoding needs them: from the
// directory given to UnicodeLibLoader::SetLoadDirectory or, when none was
// given, from the directory that holds libqdunicode.so, where they are
// installed. The build makes them into build/unicode/code_page_tables/
// (unless configured with -DQD_BUILD_CODE_PAGE_TABLES=OFF), and an example
// looks there unless it is given a directory.
#ifndef EXAMPLE_CODE_PAGES_H
#define EXAMPLE_CODE_PAGES_H

#include "encoding_not_loaded.h"
#include "unicode_lib_loader.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace example {

// The exit status that tells the examples' runner that the example needs
// data which this build or system does not have.
constexpr int kDataMissing = 77;

// Sets the table directory: the one given (made absolute, as the loader
// takes absolute directories only), else the build's own, else none (the
// library then looks beside itself). False with a message for a directory
// that does not exist.
inline bool SetCodePageDirectory(const char* given) {
  std::string directory;
  if (given != nullptr) {
    char* absolute = realpath(given, nullptr);
    if (absolute == nullptr) {
      std::perror(given);
      return false;
    }
    directory = absolute;
    std::free(absolute);
  } else {
#ifdef QD_EXAMPLE_CODE_PAGE_DIR
    directory = QD_EXAMPLE_CODE_PAGE_DIR;
#endif
  }
  if (!directory.empty()) UnicodeLibLoader::SetLoadDirectory(directory.c_str());
  return true;
}

// Says which table library is missing and how to get it; returns
// kDataMissing.
inline int ReportMissingTables(const UnableToLoadEncodingLibrary& e) {
  std::fprintf(stderr,
               "%s.\n"
               "The encoding's conversion tables are in %s.so, a code-page table library.\n"
               "The build makes the table libraries into build/unicode/code_page_tables/\n"
               "(unless configured with -DQD_BUILD_CODE_PAGE_TABLES=OFF) and installs them\n"
               "beside libqdunicode.so. Give the directory that holds them as the argument.\n",
               e.what(), e.GetLibrary());
  return kDataMissing;
}

} // namespace example

#endif
