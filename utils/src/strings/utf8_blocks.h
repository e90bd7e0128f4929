// Block steps for runs of two- and three-byte UTF-8 sequences (Greek,
// Cyrillic, Arabic, Hebrew; CJK, kana, Hangul), the decoder's common cases
// after ASCII. Internal.
//
// Like the ASCII step, each call looks at 16 bytes at once and decodes the
// prefix of legal sequences of its kind among them: it may store all 8
// units it computed, so the caller must have 16 bytes and 8 units of room,
// but only the returned number of characters are meaningful and the caller
// advances by that number (two or three bytes and one unit each). A
// sequence that is not of the kind, or not legal (a bad continuation byte,
// an overlong form, a surrogate), ends the prefix, so the scalar step sees
// it exactly as it would without blocks.
//
// The two-byte step uses SSE2 where the compiler targets it (every x86-64),
// else a plain loop. The three-byte step needs the byte shuffle of SSSE3,
// chosen once at run time; without it the decoder goes on one character at a
// time. Tests can turn both steps off to compare the two forms.
//
// A third step takes text that changes length from character to character
// (words of Cyrillic or Hangul between ASCII spaces, accented Latin, CJK
// with punctuation): it decodes the legal one-, two- and three-byte
// sequences among the first 12 of 16 bytes in one go, up to 8 characters.
// It also needs SSSE3.
//
// Where the processor has AVX2, a run of the mixed step also takes runs of
// three-byte sequences ten characters (30 bytes) at a time, with fixed
// shuffles and no table; anything else in the run goes by the mixed step.
#ifndef QD_UTILS_STRINGS_UTF8_BLOCKS_H
#define QD_UTILS_STRINGS_UTF8_BLOCKS_H

#include <cstddef>

namespace qd_utf {

// Whether the decoder takes the block steps: true unless a test turned them
// off. The three-byte step also needs ThreeByteBlocksAvailable().
bool Utf8BlocksAllowed();
void SetUtf8BlocksAllowed(bool allowed);
bool ThreeByteBlocksAvailable();

// Tests turn the SSSE3 steps off alone (ThreeByteBlocksAvailable() then
// answers false), to check the form a processor without them takes.
void SetSsse3BlocksAllowed(bool allowed);

// Whether the AVX2 form of the mixed run may be taken (it also needs
// ThreeByteBlocksAvailable()); tests turn it off alone to check the SSSE3
// form on a processor that has both.
bool Avx2BlocksAvailable();
void SetAvx2BlocksAllowed(bool allowed);

// Decodes the prefix of legal two-byte sequences among the 16 bytes at s
// into units at t; returns its length in characters (0 to 8).
std::ptrdiff_t WidenTwoBytePrefix(const unsigned char* s, unsigned short* t);

// The same for three-byte sequences (0 to 5 characters); only where
// ThreeByteBlocksAvailable().
std::ptrdiff_t WidenThreeBytePrefix(const unsigned char* s, unsigned short* t);

// Repeat the step above while every block is whole and s stays below
// `limit` (below which 16 bytes and 16 units of room are left), advancing
// both cursors; they move only past legal sequences of the kind.
void WidenTwoByteRun(const unsigned char*& s, unsigned short*& t, const unsigned char* limit);
void WidenThreeByteRun(const unsigned char*& s, unsigned short*& t, const unsigned char* limit);

// Decodes the prefix of legal one-, two- and three-byte sequences that lie
// within the first 12 of the 16 bytes at s (at most 8 characters) into units
// at t; returns the number of characters and sets `bytes` to their length.
// A character followed by a stray continuation byte is not taken either.
// Only where ThreeByteBlocksAvailable().
std::ptrdiff_t WidenMixedPrefix(const unsigned char* s, unsigned short* t, std::ptrdiff_t& bytes);

// Repeats the mixed step (a whole block of ASCII in one store) while it makes
// progress and s stays below `limit`, as the runs above.
void WidenMixedRun(const unsigned char*& s, unsigned short*& t, const unsigned char* limit);

// Decodes the prefix of legal three-byte sequences among the 30 bytes at s
// (0 to 10 characters) into units at t. It reads 31 bytes and may store 13
// units, so the caller must have 32 of each. Only where
// Avx2BlocksAvailable().
std::ptrdiff_t WidenThreeByteWidePrefix(const unsigned char* s, unsigned short* t);

// WidenMixedRun that takes runs of three-byte sequences by the step above
// once kPureBlocksBeforeWide mixed blocks in a row were all three-byte
// sequences, while s is below `wideLimit` (below which 32 bytes and 32 units
// of room are left). Only where Avx2BlocksAvailable().
constexpr unsigned kPureBlocksBeforeWide = 3;
void WidenMixedRunAvx2(const unsigned char*& s, unsigned short*& t, const unsigned char* limit,
                       const unsigned char* wideLimit);

} // namespace qd_utf

#endif
