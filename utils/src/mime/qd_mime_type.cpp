/*
 * Splits text of the form part1/part2;charset into three strings, compares them exactly, and
 * matches one type against another with * as a wildcard. Parse sets the wildcard flags that Match
 * relies on and leaves a message in error_ when it refuses the text.
 */
#include "qd_mime_type.h"

#include "qd_error_string.h"

#include <algorithm>

QD_MimeType::QD_MimeType(const QD_MimeType& other)
    : part1_(other.part1_),
      part2_(other.part2_),
      charset_(other.charset_),
      part1_wild_(other.part1_wild_),
      part2_wild_(other.part2_wild_) {}

QD_MimeType& QD_MimeType::operator=(const QD_MimeType& other) {
  if (this != &other) {
    part1_ = other.part1_;
    part2_ = other.part2_;
    charset_ = other.charset_;
    part1_wild_ = other.part1_wild_;
    part2_wild_ = other.part2_wild_;
    error_.clear();
  }
  return *this;
}

int QD_MimeType::Parse(const std::string& text) {
  error_.clear();
  if (std::count(text.begin(), text.end(), ';') > 1) {
    error_ = "More than one ; is not permitted.";
    return QD_RESULT_INVALID_ARGUMENT;
  }

  // Without a ';' the previous charset stays.
  std::string type = text;
  std::string::size_type semicolon = text.find(';');
  if (semicolon != std::string::npos) {
    type = text.substr(0, semicolon);
    // Kept verbatim, so "text/html; charset=x" stores " charset=x" with its leading space.
    charset_ = text.substr(semicolon + 1);
  }

  if (std::count(type.begin(), type.end(), '/') > 1) {
    error_ = "More than one / is not permitted.";
    return QD_RESULT_INVALID_ARGUMENT;
  }
  std::string::size_type slash = type.find('/');
  if (slash != std::string::npos) {
    part1_ = type.substr(0, slash);
    part2_ = type.substr(slash + 1);
  } else {
    part1_ = type;
    part2_.clear();
  }

  part1_wild_ = part1_ == "*";
  part2_wild_ = part2_ == "*";
  if (part1_wild_ && !part2_wild_) {
    error_ = "*/something is not a valid MIME type.";
    return QD_RESULT_INVALID_ARGUMENT;
  }
  return QD_RESULT_OK;
}

bool QD_MimeType::operator==(const QD_MimeType& other) const {
  return part1_ == other.part1_ && part2_ == other.part2_ && charset_ == other.charset_;
}

bool QD_MimeType::Match(const QD_MimeType& candidate) const {
  if (!part1_wild_ && part1_ != candidate.part1_) return false;
  return part2_wild_ || part2_ == candidate.part2_;
}
