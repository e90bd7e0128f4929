// Texts of the errors of automatic detection that name an encoding.
#ifndef QD_UNICODE_DETECTION_DETECTION_MESSAGES_H
#define QD_UNICODE_DETECTION_DETECTION_MESSAGES_H

#include <string>

#include "qd_strings.h"
#include "text_encoding.h"

namespace qd::unicode::internal::detection {

inline qd_string NoDecoderMessage(const CharEncoding& encoding) {
  const char* name = encoding.Name();
  std::string text = "the encoding \"";
  text += name != nullptr ? name : "";
  text += "\" chosen by automatic detection gives no decoder";
  qd_string message;
  message.assign(text.c_str());
  return message;
}

} // namespace qd::unicode::internal::detection

#endif
