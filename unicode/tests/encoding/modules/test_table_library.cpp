// A table library of the tests' own: it installs the single-byte table of
// code page 1252 (from glibc's charmap) into the CP1252 encoding, and no
// other table. Built as "qdlat42" so that the encodings that name that
// library find it; built once more without its entry point, and once with
// an entry point that calls back into the loader.
#include "sbcs_encoding.h"
#include "unicode_lib_loader.h"

namespace {

#include "cp1252_table.inc"

// Every row has a page of its own, filled with kNone where nothing maps.
unsigned char gPages[256][256];
const unsigned char* gRows[256];
PlaneTable<unsigned short, unsigned char> gFromUnicode;

void build_from_unicode() {
  for (int row = 0; row < 256; ++row) {
    for (int i = 0; i < 256; ++i) gPages[row][i] = kNone;
    gRows[row] = gPages[row];
  }
  for (int byte = 0; byte < 256; ++byte)
    if (kToUnicode[byte] != 0xFFFD)
      gPages[kToUnicode[byte] >> 8][kToUnicode[byte] & 0xFF] = static_cast<unsigned char>(byte);
  gFromUnicode.none = kNone;
  gFromUnicode.rows = gRows;
}

} // namespace

// How often the entry point ran, for the tests that load a library from
// many threads.
int gEntryPointRuns = 0;
extern "C" __attribute__((visibility("default"))) int EntryPointRuns() { return gEntryPointRuns; }

#if defined(QD_REENTERING_ENTRY_POINT)
// An entry point that calls back into the loader, as a library that looks
// for files of its own beside itself would; it installs no table.
char gSeenDirectory[UnicodeLibLoader::kPathSize];
extern "C" __attribute__((visibility("default"))) void InitializeLibrary() {
  ++gEntryPointRuns;
  build_from_unicode(); // its own copy of the pages, installed nowhere
  UnicodeLibLoader::GetLoadDirectory(gSeenDirectory, sizeof gSeenDirectory);
  UnicodeLibLoader::Load("qdreenter");
}
extern "C" __attribute__((visibility("default"))) const char* SeenLoadDirectory() {
  return gSeenDirectory;
}
#elif !defined(QD_WITHOUT_ENTRY_POINT)
extern "C" __attribute__((visibility("default"))) void InitializeLibrary() {
  ++gEntryPointRuns;
  build_from_unicode();
  static_cast<SBCSEncoding&>(CharEncoding::CP1252()).InstallTables(kToUnicode, &gFromUnicode);
}
#else
extern "C" __attribute__((visibility("default"))) void NotTheEntryPoint() { build_from_unicode(); }
#endif
