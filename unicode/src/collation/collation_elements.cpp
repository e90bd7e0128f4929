// The collation elements of a text: canonical decomposition, the
// rearrangement of listed characters before the one in front of them, and
// the mapping of each character (or contraction) through the trie, with
// implicit weights for what the data does not map.
#include <algorithm>

#include "collation/collation_data.h"
#include "normalization/normalize.h"
#include "unicode_character.h"

namespace qd::unicode::internal::collation_data {

namespace {

constexpr unsigned int kChunk = 1000;

void decompose(const unsigned int* text, std::size_t length, std::vector<unsigned int>& out) {
  out.clear();
  if (length == 0) return;
  normalize nfd(normalize::canonical_decomposition);
  unsigned int buffer[kChunk];
  unsigned int offsets[kChunk];
  std::size_t done = 0;
  while (done < length) {
    transform::args a;
    a.input = text + done;
    std::size_t rest = length - done;
    a.input_count = rest > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<unsigned int>(rest);
    a.output = buffer;
    a.output_capacity = kChunk;
    a.offsets = offsets;
    a.input_base = static_cast<unsigned int>(done);
    nfd.do_function(a);
    out.insert(out.end(), buffer, buffer + a.produced);
    if (a.consumed == 0 && a.produced == 0) break; // no progress: keep the rest as it is
    done += a.consumed;
  }
  if (done < length) out.insert(out.end(), text + done, text + length);
}

void rearrange(const unsigned int* data, std::vector<unsigned int>& text) {
  const unsigned int* list = data + data[kRearrangement];
  const unsigned int n = list[0];
  if (n == 0 || text.empty()) return;
  const unsigned int* first = list + 1;
  const unsigned int* last = list + 1 + n;
  for (std::size_t i = 1; i < text.size(); ++i) {
    unsigned int c = text[i];
    if (c < first[0] || c > last[-1] || !std::binary_search(first, last, c)) continue;
    text[i] = text[i - 1];
    text[i - 1] = c & 0xFFFF;
    ++i;
  }
}

unsigned int mapping_of(const unsigned int* data, unsigned int c) {
  const unsigned int* trie = data + data[kTrie];
  unsigned int i1 = trie[(c >> 16) & 0xFF];
  unsigned int i2 = trie[i1 + ((c >> 8) & 0xFF)];
  return trie[i2 + (c & 0xFF)];
}

// A value of 0 to 16,383 as two bytes of 0x02 to 0xFF, in order.
unsigned int low_weight(unsigned int c) {
  unsigned int v = c & 0x3FFF;
  return ((v / 254 + 2) << 8) | (v % 254 + 2);
}

// Two elements for a character the data does not map: a lead primary by
// the character's group and its code point's high bits, then the low bits.
// No weight byte is 0x00 or 0x01, and code-point order holds in a group.
void implicit_elements(unsigned int c, std::vector<unsigned int>& out) {
  ScriptSystem script = UnicodeCharacter::GetScriptSystem(c);
  unsigned int lead;
  if (script == kScriptHan || script == kScriptHangul)
    lead = 0xFB02 + (c >> 14);
  else if (c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF))
    lead = 0xFF80 + ((c >> 14) & 0x7F);
  else {
    out.push_back(0);
    return;
  }
  out.push_back((lead << 16) | 0x2002);
  out.push_back(low_weight(c) << 16);
}

void resolve(const unsigned int* data, unsigned int value, const std::vector<unsigned int>& text,
             std::size_t& i, std::vector<unsigned int>& out) {
  // Contractions that lead to one another without taking a character
  // would never end: such data weighs nothing after a few steps.
  int idle = 0;
  for (;;) {
    if (value < kFirstExpansion) {
      out.push_back(value);
      return;
    }
    if (value == kNoMapping) {
      implicit_elements(text[i], out);
      return;
    }
    unsigned int k = value & kIndexMask;
    if (value < kFirstContraction) {
      for (const unsigned int* e = data + data[kExpansions] + k; *e != kNoMapping; ++e)
        out.push_back(*e);
      return;
    }
    const unsigned int* followers = data + data[kContractions] + k;
    const unsigned int* values = data + data[kContractionValues] + k;
    unsigned int next;
    bool took = false;
    if (i + 1 < text.size()) {
      unsigned int c = text[i + 1];
      unsigned int j = followers[0];
      unsigned int f = 1;
      while (f <= j && followers[f] < c) ++f;
      if (f <= j && followers[f] == c) {
        ++i;
        took = true;
        next = values[f];
      } else {
        next = values[0];
      }
    } else {
      next = values[0];
    }
    if (!took && ++idle > 32) {
      out.push_back(0);
      return;
    }
    value = next;
  }
}

} // namespace

void ElementsOf(const unsigned int* data, const unsigned int* text, std::size_t length,
                std::vector<unsigned int>& elements) {
  elements.clear();
  std::vector<unsigned int> work;
  decompose(text, length, work);
  rearrange(data, work);
  for (std::size_t i = 0; i < work.size(); ++i) {
    std::size_t position = i;
    unsigned int value = mapping_of(data, work[i]);
    if (value == kNoMapping) {
      implicit_elements(work[i], elements);
      continue;
    }
    resolve(data, value, work, position, elements);
    i = position;
  }
}

unsigned int WeightOf(unsigned int e, int level, unsigned int alternate, unsigned int top) {
  if (e == 0) return 0;
  unsigned int p = e >> 16;
  bool variable = p != 0 && p <= top;
  bool plain = !variable || alternate == 1;
  switch (level) {
  case 1: return alternate == 1 || p > top ? p : 0;
  case 2: return plain ? (e >> 8) & 0xFF : 0;
  case 3: return plain ? e & 0xFF : 0;
  default:
    if (plain) return alternate == 2 || alternate == 3 ? 0xFFFF : 0;
    return alternate != 0 ? p : 0;
  }
}

bool IsBackwards(const unsigned int* data, int level) {
  const unsigned int* b = data + data[kBackwards];
  return static_cast<unsigned int>(level) < b[0] && b[level] != 0;
}

} // namespace qd::unicode::internal::collation_data
