/*
 * Stands in for table encodings that have no converters here: each of the four factories goes
 * through LoadAndFail, which tries to load and then throws. No factory therefore hands back a
 * pointer, null or otherwise.
 */
#include "table_encodings.h"

#include <cstring>

#include "encoding_not_loaded.h"

PendingTableEncoding::PendingTableEncoding(TextEncodingID id, const unsigned char* substitute,
                                           const char** names, const char* mimeName,
                                           unsigned int codePage, bool basedOnASCII,
                                           void (*installHook)(), const char* tableLibrary)
    : BlockCharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary),
      basedOnASCII_(basedOnASCII) {
  set_is_loaded(false);
}

// Nothing can mark these encodings loaded yet; should a hook ever do so,
// the missing converter is still reported, never a null one returned.
void PendingTableEncoding::LoadAndFail() const {
  // Goes first, so that an exception thrown by the loading itself reaches the caller in place of
  // the one below.
  Load();
  throw EncodingNotLoaded(*this);
}

Transcoder<char, unsigned int>* PendingTableEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator&) const {
  // No return follows, here or in the other three factories, because LoadAndFail leaves only by an
  // exception; if it could return, control would run off the end of a function that owes a
  // pointer.
  LoadAndFail();
}
Transcoder<unsigned int, char>* PendingTableEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator&) const {
  LoadAndFail();
}
Transcoder<char, unsigned short>* PendingTableEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator&) const {
  LoadAndFail();
}
Transcoder<unsigned short, char>* PendingTableEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator&) const {
  LoadAndFail();
}

// Adds nothing of its own at construction, so it starts out unloaded like its base.
MixedBlockRangeEncoding::MixedBlockRangeEncoding(TextEncodingID id, const unsigned char* substitute,
                                                 const char** names, const char* mimeName,
                                                 unsigned int codePage, bool basedOnASCII,
                                                 void (*installHook)(), const char* tableLibrary)
    : PendingTableEncoding(id, substitute, names, mimeName, codePage, basedOnASCII, installHook,
                           tableLibrary) {}
