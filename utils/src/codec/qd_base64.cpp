/*
 * Converts bytes to base64 text and back. The encoder turns each full group of three bytes into
 * four characters and pads a shorter last group with '='. The decoder collects 6-bit values four
 * at a time, stops at the first character outside the alphabet, and then turns a partial group
 * into the bytes it still holds.
 */
#include "qd_base64.h"

namespace qd {
namespace base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, or -1. Written out instead of
// using <cctype> so that the locale cannot widen the alphabet.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

} // namespace

std::string base64_encode(const unsigned char* data, unsigned length) {
  std::string out;
  if (!data || length == 0) return out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
  unsigned i = 0;
  for (; i + 3 <= length; i += 3) {
    unsigned b0 = data[i], b1 = data[i + 1], b2 = data[i + 2];
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    out += kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
    out += kAlphabet[b2 & 63];
  }
  // Zero, one or two bytes are left. The missing low bits are zero: the single byte 77 gives 77 >>
  // 2 = 19 and (77 & 3) << 4 = 16, so "TQ==".
  unsigned rest = length - i;
  if (rest == 1) {
    unsigned b0 = data[i];
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[(b0 & 3) << 4];
    out += "==";
  } else if (rest == 2) {
    unsigned b0 = data[i], b1 = data[i + 1];
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    out += kAlphabet[(b1 & 15) << 2];
    out += '=';
  }
  return out;
}

std::string base64_decode(const std::string& text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  unsigned group[4];
  unsigned n = 0;
  for (char c : text) {
    int v = SextetOf(c);
    if (v < 0) break; // '=' or any other character ends the data
    group[n++] = static_cast<unsigned>(v);
    if (n == 4) {
      out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
      out += static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2));
      out += static_cast<char>(((group[2] & 3) << 6) | group[3]);
      n = 0;
    }
  }
  // Two leftover characters carry one byte and three carry two: "TQ" gives 19 << 2 | 16 >> 4 = 77.
  // A single one has only 6 bits and is dropped.
  if (n >= 2) out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
  if (n == 3) out += static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2));
  return out;
}

} // namespace base64
} // namespace qd
