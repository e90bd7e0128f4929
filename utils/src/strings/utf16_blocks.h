// Block step of the UTF-16 to UTF-8 encoder for text of mixed lengths: runs
// of BMP characters of one, two and three bytes (Cyrillic or Hangul words
// between ASCII spaces, CJK with punctuation, accented Latin) go eight units
// at a time, and proper pairs among them. Internal.
//
// The step needs the byte shuffle of SSSE3, chosen once at run time; without
// it the encoder keeps its plain fast loop. Tests can turn the step off, and
// the fast loop as a whole, to compare every form with the one-character-at-
// a-time encoder.
#ifndef QD_UTILS_STRINGS_UTF16_BLOCKS_H
#define QD_UTILS_STRINGS_UTF16_BLOCKS_H

#include <cstddef>

namespace qd_utf {

// Whether the encoder takes its fast loop at all: true unless a test turned
// it off.
bool Utf16FastLoopAllowed();
void SetUtf16FastLoopAllowed(bool allowed);

// Whether the block step below may be taken: the processor has SSSE3 and no
// test turned the step off.
bool Utf16BlocksAvailable();
void SetUtf16BlocksAllowed(bool allowed);

// Encodes blocks of eight units at s into t while s is below `limit` (below
// which 16 units remain and 48 bytes of room are left): a block up to its
// first surrogate, a proper pair on its own, a block of eight ASCII units as
// an ASCII run of up to 16. Stops at an unpaired surrogate, for the caller's
// general step to take by its mode. Advances both cursors past what it encoded and returns whether it
// encoded anything. Bytes past the new target cursor, up to 28 of them, may
// have been overwritten. Only where Utf16BlocksAvailable().
bool NarrowBmpRun(const unsigned short*& s, unsigned char*& t, const unsigned short* limit);

} // namespace qd_utf

#endif
