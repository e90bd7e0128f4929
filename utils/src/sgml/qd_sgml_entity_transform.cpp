// The transform walks the text once. At each '&' it looks ahead for the ';'
// that ends a reference; a second '&', the end of the text or a name longer
// than kMaxNameLength units first means the '&' is plain text. A reference
// that names no character is copied as text too.
#include "qd_sgml_entity_transform.h"

#include "qd_xwcstol.h"
#include "sgml/html4_entities.h"

namespace {

constexpr unsigned int kMaxNameLength = 30;

bool IsDigit(unsigned short c, int base) {
  if (c >= '0' && c <= '9') return true;
  return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// "#123" or "#x7B": one or more digits of the base and nothing else (no
// sign, no white space, no second "0x"), with a value up to U+FFFF.
bool DecodeNumeric(const unsigned short* name, unsigned int length, unsigned short* unit) {
  int base = 10;
  unsigned int start = 1;
  if (length >= 2 && name[1] == 'x') {
    base = 16;
    start = 2;
  }
  if (start == length) return false; // "&#;" and "&#x;" name no character
  unsigned short digits[kMaxNameLength + 1];
  unsigned int count = 0;
  for (unsigned int i = start; i < length; ++i) {
    if (!IsDigit(name[i], base)) return false;
    digits[count++] = name[i];
  }
  digits[count] = 0;
  const unsigned short* end = nullptr;
  unsigned long value = qd_xwcstoul(digits, &end, base);
  if (end != digits + count || value > 0xFFFF) return false;
  *unit = static_cast<unsigned short>(value);
  return true;
}

bool DecodeNamed(const unsigned short* name, unsigned int length, unsigned short* unit) {
  char ascii[kMaxNameLength + 1];
  for (unsigned int i = 0; i < length; ++i) {
    if (name[i] == 0 || name[i] > 0x7E) return false; // the table's names are ASCII
    ascii[i] = static_cast<char>(name[i]);
  }
  ascii[length] = 0;
  return qd_sgml::FindHtml4Entity(ascii, unit);
}

// The name between '&' and ';'.
bool Decode(const unsigned short* name, unsigned int length, unsigned short* unit) {
  if (length == 0) return false;
  return name[0] == '#' ? DecodeNumeric(name, length, unit) : DecodeNamed(name, length, unit);
}

} // namespace

void SGML_Entity_Transform::SGMLEntityTransform(const unsigned short* text, unsigned int length,
                                                unsigned short** output,
                                                unsigned int* outputLength) {
  if (!output || !*output) {
    if (outputLength) *outputLength = 0;
    return;
  }
  if (!text) length = 0;
  unsigned short* out = *output;
  unsigned int written = 0;
  unsigned int i = 0;
  while (i < length) {
    if (text[i] != '&') {
      out[written++] = text[i++];
      continue;
    }
    const unsigned int nameStart = i + 1;
    unsigned int j = nameStart;
    bool terminated = false;
    while (j < length && j - nameStart <= kMaxNameLength && text[j] != '&') {
      if (text[j] == ';') {
        terminated = true;
        break;
      }
      ++j;
    }
    unsigned short unit = 0;
    if (terminated && Decode(text + nameStart, j - nameStart, &unit)) {
      out[written++] = unit;
      i = j + 1;
    } else {
      out[written++] = '&';
      i = nameStart;
    }
  }
  if (outputLength) *outputLength = written;
}
