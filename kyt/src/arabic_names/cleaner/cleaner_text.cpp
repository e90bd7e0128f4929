/*
 * Converts between UTF-8 and UTF-16 by calling the converter repeatedly, each call going on from
 * where the last one left the source pointer. What a call produced is appended before its result
 * is looked at, so the good text ahead of a bad sequence is kept and stays in order.
 */
#include "arabic_names/cleaner/cleaner_text.h"

#include <vector>

#include "qd_ConvertUTF.h"

namespace QD_VORLIX {

qd_ustring Utf8ToUtf16(const char* text, size_t length) {
  qd_ustring out;
  const unsigned char* source = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = source + length;
  // A UTF-8 byte yields at most one UTF-16 unit, so one pass has room for the whole text; the
  // extra unit keeps the buffer non-empty for empty input.
  std::vector<unsigned short> buffer(length + 1);
  while (source < end) {
    unsigned short* target = buffer.data();
    const int result = qd_ConvertUTF8toUTF16(&source, end, &target, buffer.data() + buffer.size(),
                                             lenientConversion);
    out.append(buffer.data(), static_cast<size_t>(target - buffer.data()));
    if (result == sourceExhausted || result == sourceIllegal) {
      // One replacement character for the sequence that could not be read,
      // then on past its first byte.
      out.push_back(0xFFFD);
      ++source;
    }
  }
  return out;
}

std::string Utf16ToUtf8(const qd_ustring& text) {
  std::string out;
  const unsigned short* source = text.data();
  const unsigned short* end = source + text.size();
  // A unit needs at most three bytes; a surrogate pair takes four for its two units.
  std::vector<unsigned char> buffer(text.size() * 3 + 4);
  while (source < end) {
    unsigned char* target = buffer.data();
    const int result = qd_ConvertUTF16toUTF8(&source, end, &target, buffer.data() + buffer.size(),
                                             lenientConversion);
    out.append(reinterpret_cast<const char*>(buffer.data()),
               static_cast<size_t>(target - buffer.data()));
    if (result == sourceExhausted || result == sourceIllegal) {
      // U+FFFD in UTF-8.
      out.append("\xEF\xBF\xBD");
      ++source;
    }
  }
  return out;
}

} // namespace QD_VORLIX
