// The one-pass decoding of clean UTF-8 into UTF-16 that the converter
// between the two uses while no byte needs the stages' care.
#ifndef QD_UNICODE_UTF_UTF8_RUN_H
#define QD_UNICODE_UTF_UTF8_RUN_H

namespace qd::unicode::internal {

// Decodes whole well-formed sequences from in while the output keeps room
// for two units, stopping in front of anything else: an ill-formed sequence
// or one cut by inEnd. U+FEFF is dropped, as the decoders drop it.
void DecodeCleanUTF8(const char*& in, const char* inEnd, unsigned short*& out,
                     const unsigned short* outEnd);

// The length of the well-formed sequence at in when it is whole before
// inEnd, else 0.
int WholeUTF8Sequence(const unsigned char* in, const unsigned char* inEnd);

// Writes the units of a well-formed sequence (none for U+FEFF); room for two.
void PutUTF8Sequence(const unsigned char* sequence, int length, unsigned short*& out);

} // namespace qd::unicode::internal

#endif
