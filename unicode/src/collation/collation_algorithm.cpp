// Comparison of texts level by level and the making, measuring and
// comparison of sort keys.
#include "collation.h"
#include "collation/collation_data.h"
#include "collation/collation_paths.h"

namespace cd = qd::unicode::internal::collation_data;

namespace {

const unsigned int* words(const CollationSequence& sequence) {
  return static_cast<const unsigned int*>(sequence.Data());
}

using CodePoints = cd::StackList<unsigned int, 1024>;

// UTF-16 into code points: up to count code points (all when negative),
// ending at a zero unit; false for a high surrogate without its partner.
bool to_code_points(const unsigned short* text, int count, CodePoints& out) {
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

// The units of a zero-terminated UTF-16 text; false for a high surrogate
// without its partner (the text then counts as empty).
bool measure(const unsigned short* text, std::size_t& length) {
  length = 0;
  if (text == nullptr) return true;
  // Two units a round where both are neither the end nor a surrogate (one
  // test each); the second is read only after the first is not the end.
  const unsigned short* p = text;
  for (;;) {
    if (p[0] - 1u < 0xD7FFu) {
      if (p[1] - 1u < 0xD7FFu) {
        p += 2;
        continue;
      }
      ++p;
    }
    const unsigned int u = *p;
    if (u == 0) break;
    if (u - 0xD800u < 0x400u && p[1] - 0xDC00u >= 0x400u) return false;
    p += u - 0xD800u < 0x400u ? 2 : 1;
  }
  length = static_cast<std::size_t>(p - text);
  return true;
}

std::size_t length_of(const unsigned int* text) {
  std::size_t n = 0;
  if (text != nullptr)
    while (text[n] != 0) ++n;
  return n;
}

void make_key(CollationKey& key, const unsigned int* data, const unsigned int* text,
              std::size_t length) {
  cd::KeyBytes bytes;
  cd::KeyQuickly(data, text, length, bytes);
  // The length written, not a measure of the bytes: a weight byte of 0x01
  // in the data would make a measure stop early.
  key.copy_key(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

int CollationAlgorithm::Compare(const CollationSequence& sequence, const unsigned int* a,
                                const unsigned int* b) {
  return cd::CompareQuickly(words(sequence), a, length_of(a), b, length_of(b));
}

int CollationAlgorithm::Compare(const CollationSequence& sequence, const unsigned short* a,
                                const unsigned short* b) {
  std::size_t na = 0, nb = 0;
  const bool whole_a = measure(a, na), whole_b = measure(b, nb);
  return cd::CompareQuickly(words(sequence), a, whole_a ? na : 0, b, whole_b ? nb : 0);
}

void CollationAlgorithm::MakeKey(CollationKey& key, const CollationSequence& sequence,
                                 const unsigned int* text, int length) {
  std::size_t n = 0;
  if (text != nullptr) n = length < 0 ? length_of(text) : static_cast<std::size_t>(length);
  make_key(key, words(sequence), text, n);
}

void CollationAlgorithm::MakeKey(CollationKey& key, const CollationSequence& sequence,
                                 const unsigned short* text, int length) {
  CodePoints points;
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
