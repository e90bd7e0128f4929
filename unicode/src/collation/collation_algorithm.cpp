// Comparison of texts level by level and the making, measuring and
// comparison of sort keys.
#include <vector>

#include "collation.h"
#include "collation/collation_data.h"

namespace cd = qd::unicode::internal::collation_data;

namespace {

const unsigned int* words(const CollationSequence& sequence) {
  return static_cast<const unsigned int*>(sequence.Data());
}

// UTF-16 into code points: up to count code points (all when negative),
// ending at a zero unit; false for a high surrogate without its partner.
bool to_code_points(const unsigned short* text, int count, std::vector<unsigned int>& out) {
  out.clear();
  if (text == nullptr) return true;
  for (std::size_t i = 0;
       text[i] != 0 && (count < 0 || out.size() < static_cast<std::size_t>(count)); ++i) {
    unsigned int u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      unsigned int low = text[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) {
        out.clear();
        return false;
      }
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    } else {
      out.push_back(u);
    }
  }
  return true;
}

std::size_t length_of(const unsigned int* text) {
  std::size_t n = 0;
  if (text != nullptr)
    while (text[n] != 0) ++n;
  return n;
}

// Compares the two lists on one level, walking them in the level's
// direction and passing over weights of 0.
int compare_level(const unsigned int* data, const std::vector<unsigned int>& a,
                  const std::vector<unsigned int>& b, int level) {
  const unsigned int alternate = data[cd::kAlternate];
  const unsigned int top = data[cd::kVariableTop];
  const bool backwards = cd::IsBackwards(data, level);
  std::size_t i = 0, j = 0;
  auto next = [&](const std::vector<unsigned int>& list, std::size_t& k) -> unsigned int {
    while (k < list.size()) {
      unsigned int e = backwards ? list[list.size() - 1 - k] : list[k];
      ++k;
      unsigned int w = cd::WeightOf(e, level, alternate, top);
      if (w != 0) return w;
    }
    return 0;
  };
  for (;;) {
    unsigned int x = next(a, i);
    unsigned int y = next(b, j);
    if (x == 0) return y != 0 ? -1 : 0;
    if (y == 0) return 1;
    if (x != y) return x < y ? -1 : 1;
  }
}

int compare_elements(const unsigned int* data, const std::vector<unsigned int>& a,
                     const std::vector<unsigned int>& b) {
  for (int level = 1; level <= 4; ++level) {
    int r = compare_level(data, a, b, level);
    if (r != 0) return r;
  }
  return 0;
}

void make_key(CollationKey& key, const unsigned int* data, const unsigned int* text,
              std::size_t length) {
  std::vector<unsigned int> elements;
  cd::ElementsOf(data, text, length, elements);
  const unsigned int alternate = data[cd::kAlternate];
  const unsigned int top = data[cd::kVariableTop];
  std::vector<unsigned char> bytes;
  bytes.reserve(4 + elements.size() * 6 + 6);
  const unsigned int signature = data[cd::kSignature];
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<unsigned char>(signature >> shift));
  for (int level = 1; level <= 4; ++level) {
    const bool wide = level == 1 || level == 4;
    const std::size_t start = bytes.size();
    if (level < 4 || alternate == CollationAlgorithm::Shifted ||
        alternate == CollationAlgorithm::ShiftTrimmed) {
      const bool backwards = cd::IsBackwards(data, level);
      for (std::size_t k = 0; k < elements.size(); ++k) {
        unsigned int e = backwards ? elements[elements.size() - 1 - k] : elements[k];
        unsigned int w = cd::WeightOf(e, level, alternate, top);
        if (w == 0) continue;
        if (wide) bytes.push_back(static_cast<unsigned char>(w >> 8));
        bytes.push_back(static_cast<unsigned char>(w));
      }
      if (level == 4 && alternate == CollationAlgorithm::ShiftTrimmed)
        while (bytes.size() >= start + 2 && bytes[bytes.size() - 1] == 0xFF &&
               bytes[bytes.size() - 2] == 0xFF)
          bytes.resize(bytes.size() - 2);
    }
    bytes.push_back(0x01);
    if (wide) bytes.push_back(0x01);
  }
  // The length written, not a measure of the bytes: a weight byte of 0x01
  // in the data would make a measure stop early.
  key.copy_key(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

int CollationAlgorithm::Compare(const CollationSequence& sequence, const unsigned int* a,
                                const unsigned int* b) {
  const unsigned int* data = words(sequence);
  std::vector<unsigned int> ea, eb;
  cd::ElementsOf(data, a, length_of(a), ea);
  cd::ElementsOf(data, b, length_of(b), eb);
  return compare_elements(data, ea, eb);
}

int CollationAlgorithm::Compare(const CollationSequence& sequence, const unsigned short* a,
                                const unsigned short* b) {
  std::vector<unsigned int> ta, tb;
  to_code_points(a, -1, ta);
  to_code_points(b, -1, tb);
  const unsigned int* data = words(sequence);
  std::vector<unsigned int> ea, eb;
  cd::ElementsOf(data, ta.data(), ta.size(), ea);
  cd::ElementsOf(data, tb.data(), tb.size(), eb);
  return compare_elements(data, ea, eb);
}

void CollationAlgorithm::MakeKey(CollationKey& key, const CollationSequence& sequence,
                                 const unsigned int* text, int length) {
  std::size_t n = 0;
  if (text != nullptr) n = length < 0 ? length_of(text) : static_cast<std::size_t>(length);
  make_key(key, words(sequence), text, n);
}

void CollationAlgorithm::MakeKey(CollationKey& key, const CollationSequence& sequence,
                                 const unsigned short* text, int length) {
  std::vector<unsigned int> points;
  if (length != 0) to_code_points(text, length, points);
  make_key(key, words(sequence), points.data(), points.size());
}

int CollationAlgorithm::Compare(const CollationKey& a, const CollationKey& b) {
  return Compare(a.Data(), b.Data());
}

int CollationAlgorithm::Compare(const unsigned char* a, const unsigned char* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  if (SignatureOf(a) != SignatureOf(b)) throw qd_logic_error();
  std::size_t i = 4;
  for (int level = 1; level <= 4;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a[i] == 0x01) {
      if (level == 2 || level == 3) {
        ++level;
      } else if (a[i + 1] == 0x01) {
        if (b[i + 1] != 0x01) return -1;
        ++i;
        ++level;
      }
    }
    ++i;
  }
  return 0;
}

int CollationAlgorithm::LengthOf(const unsigned char* key) {
  if (key == nullptr) return 0;
  std::size_t i = 4;
  for (int level = 1; level <= 4;) {
    if (level == 2 || level == 3) {
      if (key[i] == 0x01) ++level;
      ++i;
    } else if (key[i] == 0x01) {
      if (key[i + 1] == 0x01) ++level;
      i += 2;
    } else {
      ++i;
    }
  }
  return static_cast<int>(i);
}

unsigned int CollationAlgorithm::SignatureOf(const unsigned char* key) {
  if (key == nullptr) return 0;
  return static_cast<unsigned int>(key[0]) << 24 | key[1] << 16 | key[2] << 8 | key[3];
}
