// Helpers of the name cleaner's tests: UTF-8 and UTF-16 literals, rule
// documents of one group, and the message of the exception a call throws.
#ifndef KYT_TESTS_ARABIC_NAMES_CLEANER_TEST_SUPPORT_H
#define KYT_TESTS_ARABIC_NAMES_CLEANER_TEST_SUPPORT_H

#include <functional>
#include <string>

#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/cleaner_text.h"
#include "qd_ustring.h"

namespace cleanertest {

inline qd_ustring U8(const std::string& text) {
  return QD_VORLIX::Utf8ToUtf16(text.data(), text.size());
}
inline std::string S8(const qd_ustring& text) { return QD_VORLIX::Utf16ToUtf8(text); }

// The text with the characters that XML reserves escaped.
inline std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

// A rules document of one group holding one rule.
inline std::string OneRule(const std::string& match, const std::string& result,
                           const std::string& capAttribute = "",
                           const std::string& confidence = "certainty") {
  return "<rules><group priority=\"1\" confidence=\"" + confidence + "\"><exp" + capAttribute +
         "><match>" + XmlEscaped(match) + "</match><result>" + XmlEscaped(result) +
         "</result></exp></group></rules>";
}

// The message of the Exception that `call` throws; "(no exception)" when it
// returns.
inline std::string ThrownMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const QD_VORLIX::Exception& e) {
    return e.Message();
  }
  return "(no exception)";
}

} // namespace cleanertest

#endif
