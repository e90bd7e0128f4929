// The one-pass encoding of clean UTF-16 into UTF-8 that the converter
// between the two uses while no unit needs the stages' care.
#ifndef QD_UNICODE_UTF_UTF16_TO_UTF8_RUN_H
#define QD_UNICODE_UTF_UTF16_TO_UTF8_RUN_H

namespace qd::unicode::internal {

// Encodes units from in, stopping in front of an unpaired surrogate (a high
// one whose low half is not the next unit before inEnd, or a low one without
// a high one), which the stages report, or when less than four bytes of room
// are left. Pairs give four bytes. The vector form is taken where the
// processor has it.
void EncodeCleanUTF16(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                      const char* outEnd);

// One call of each form, for the tests; each gives the same bytes and stops
// at the same unit, but may stop earlier for room: the scalar one takes no
// more units than a quarter of the room; the vector one (false when the
// processor cannot run it) takes blocks of eight while 32 bytes are left,
// then goes on as the scalar one.
void EncodeCleanUTF16Scalar(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                            const char* outEnd);
bool EncodeCleanUTF16Vector(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                            const char* outEnd);

// Units before stop (a pair may take the unit at stop as its low half) with
// room for four bytes each; ends early in front of an unpaired surrogate.
void EncodeUTF16Units(const unsigned short*& in, const unsigned short* stop,
                      const unsigned short* inEnd, char*& out);

} // namespace qd::unicode::internal

#endif
