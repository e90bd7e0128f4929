// Decoding of character references. Text is copied through; from an '&' on
// the code points are collected in the entity buffer until ';' or a further
// '&' ends the reference, which is then decoded or written back as it was.
// A collected reference survives refills, so one split across source
// windows or refills decodes whole. At most 33 code points are written for
// one code point read (a rejected reference and what ended it), so a refill
// stops that much short of the output buffer's end.
#include "from_sgml_entity_transform.h"

namespace {

constexpr unsigned int kAmpersand = '&';
constexpr unsigned int kSemicolon = ';';
constexpr unsigned int kMostWritten = 33;

int digit_value(unsigned int c, unsigned int base) {
  int v = -1;
  if (c >= '0' && c <= '9')
    v = static_cast<int>(c - '0');
  else if (base == 16 && c >= 'a' && c <= 'f')
    v = static_cast<int>(c - 'a' + 10);
  else if (base == 16 && c >= 'A' && c <= 'F')
    v = static_cast<int>(c - 'A' + 10);
  return v;
}

// The number of [first, last), digits only, when it names a character of
// the BMP that text can hold (not NUL, not a surrogate).
bool parse_number(const unsigned int* first, const unsigned int* last, unsigned int base,
                  unsigned int& value) {
  if (first == last) return false;
  unsigned long n = 0;
  for (const unsigned int* p = first; p < last; ++p) {
    int d = digit_value(*p, base);
    if (d < 0) return false;
    n = n * base + static_cast<unsigned long>(d);
    if (n > 0xFFFF) return false; // the full value, never cut
  }
  if (n == 0 || (n >= 0xD800 && n <= 0xDFFF)) return false;
  value = static_cast<unsigned int>(n);
  return true;
}

} // namespace

FromSGMLEntityTransform::FromSGMLEntityTransform(Char16Source& source)
    : UnicodeNoTestTransform(source) {}

FromSGMLEntityTransform::FromSGMLEntityTransform(Char32Source& source)
    : UnicodeNoTestTransform(source) {}

bool FromSGMLEntityTransform::FillBuffer() { return Refill(kBufferSize - kMostWritten); }

bool FromSGMLEntityTransform::decodeAmp(const unsigned int* first, const unsigned int* last,
                                        unsigned int& value) {
  if (first == nullptr || last <= first) return false;
  long n = last - first;
  if (n > 31 || first[0] != kAmpersand) return false;
  if (n >= 2 && first[1] == '#') {
    if (n >= 3 && first[2] == 'x') return parse_number(first + 3, last, 16, value);
    return parse_number(first + 2, last, 10, value);
  }
  const long length = n - 1;
  for (int i = 0; entity_names[i] != nullptr; ++i) {
    const char* name = entity_names[i];
    long k = 0;
    while (k < length && name[k] != 0 && first[1 + k] == static_cast<unsigned char>(name[k])) ++k;
    if (k == length && name[k] == 0) {
      value = entity_values[i];
      return true;
    }
  }
  return false;
}

void FromSGMLEntityTransform::WriteCollected(unsigned int*& out) {
  for (unsigned int i = 0; i < entityEnd_; ++i) *out++ = entity_[i];
  entityEnd_ = 0;
}

const unsigned int* FromSGMLEntityTransform::Consume(const unsigned int* p, const unsigned int* end,
                                                     unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p) {
    unsigned int c = *p;
    if (state_ == 0) {
      if (c == kAmpersand) {
        entity_[0] = c;
        entityEnd_ = 1;
        state_ = 1;
      } else {
        *out++ = c;
      }
    } else if (c == kSemicolon) {
      unsigned int value;
      if (decodeAmp(entity_, entity_ + entityEnd_, value)) {
        *out++ = value;
        entityEnd_ = 0;
      } else {
        WriteCollected(out);
        *out++ = c;
      }
      state_ = 0;
    } else if (c == kAmpersand) {
      WriteCollected(out);
      entity_[0] = c;
      entityEnd_ = 1;
    } else if (entityEnd_ == kEntitySize) {
      WriteCollected(out);
      *out++ = c;
      state_ = 0;
    } else {
      entity_[entityEnd_++] = c;
    }
  }
  return p;
}

void FromSGMLEntityTransform::AtEnd(unsigned int*& out) {
  WriteCollected(out);
  state_ = 0;
}
