// The inner loop of the single-byte table decoders: bytes through the
// 256-entry table, in blocks that are written whole and searched for an
// undefined entry (0xFFFD) only when a cheap test says one is there.
//
// Two forms, chosen once at run time. Where the processor has AVX-512BW the
// whole table sits in eight vector registers and 32 bytes are looked up at
// once by word permutes. Elsewhere the scalar form reads eight bytes at once
// and writes their units as 64-bit words, testing each word for 0xFFFD
// lane-wise (big-endian builds take the plain loop).
#ifndef QD_UNICODE_TABLES_SBCS_BLOCK_DECODE_H
#define QD_UNICODE_TABLES_SBCS_BLOCK_DECODE_H

#include <cstddef>

namespace qd::unicode::internal::sbcs {

// Writes table[p[i]] to o[i] for i < n (all n of them) and answers the index
// of the first 0xFFFD, or n. `check` false: the table has no 0xFFFD.
std::size_t DecodeBytes(const unsigned char* p, std::size_t n, const unsigned short* table,
                        bool check, unsigned short* o);
std::size_t DecodeBytes(const unsigned char* p, std::size_t n, const unsigned short* table,
                        bool check, unsigned int* o);

// The two forms by themselves, for tests; the vector form answers false
// (and writes nothing) where the processor lacks it.
std::size_t DecodeBytesScalar(const unsigned char* p, std::size_t n, const unsigned short* table,
                              bool check, unsigned short* o);
std::size_t DecodeBytesScalar(const unsigned char* p, std::size_t n, const unsigned short* table,
                              bool check, unsigned int* o);
bool DecodeBytesVector(const unsigned char* p, std::size_t n, const unsigned short* table,
                       unsigned short* o, std::size_t& undefinedAt);
bool DecodeBytesVector(const unsigned char* p, std::size_t n, const unsigned short* table,
                       unsigned int* o, std::size_t& undefinedAt);

} // namespace qd::unicode::internal::sbcs

#endif
