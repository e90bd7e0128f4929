/*
 * Turns the XML text of the rules into rule groups through the reader's callbacks. A group start
 * tag opens current_, an exp start tag empties the two text buffers, match and result text fills
 * them, the exp end tag adds the rule to the open group, and the group end tag moves that group to
 * groups_. Parse resets this shared state, runs the reader, and then either throws the kept error
 * or hands the groups over.
 */
#include "arabic_names/cleaner/regexp_rules_reader.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "arabic_names/cleaner/cleaner_text.h"

namespace QD_VORLIX {

namespace {

// An unknown value, a differently cased spelling included, gives kOrdinary and no error.
OperationConfidence ConfidenceOf(const char* value) {
  if (std::strcmp(value, "certainty") == 0) {
    return kCertainty;
  }
  if (std::strcmp(value, "high") == 0) {
    return kHigh;
  }
  return kOrdinary;
}

} // namespace

int xRegexp_Configuration_Parser::Line() {
  QD_XML_SourceID position;
  GetSourceID(&position);
  return position.lineNumber;
}

// Throws and catches on the spot so that Exception formats the message and error_ keeps a copy.
// Control comes back to the handler, which must then return by itself.
void xRegexp_Configuration_Parser::Fail(const char* what) {
  try {
    Exception::Throw("Malformed regular expression configuration: %s at line %d", what, Line());
  } catch (const Exception& e) {
    error_.emplace(e);
  }
}

void xRegexp_Configuration_Parser::StartElement(const char* name, const Attributes& attributes) {
  if (error_) {
    return;
  }
  // Any tag stops text collection, so white space between elements never enters a rule.
  state_ = kOutside;
  if (std::strcmp(name, "group") == 0) {
    if (current_) {
      Fail("\"group\" inside a \"group\"");
      return;
    }
    const QD_XML_NameValuePair* priority = FindNVP("priority", attributes);
    const QD_XML_NameValuePair* confidence = FindNVP("confidence", attributes);
    if (priority == nullptr) {
      Fail("\"group\" without \"priority\"");
      return;
    }
    if (confidence == nullptr) {
      Fail("\"group\" without \"confidence\"");
      return;
    }
    current_ = std::make_unique<xRegexp_Group>(
        static_cast<int>(std::strtol(priority->Value(), nullptr, 10)),
        ConfidenceOf(confidence->Value()));
  } else if (std::strcmp(name, "exp") == 0) {
    if (!current_) {
      Fail("\"exp\" outside a \"group\"");
      return;
    }
    const QD_XML_NameValuePair* cap = FindNVP("maxapplications", attributes);
    if (cap == nullptr || std::strcmp(cap->Value(), "*") == 0) {
      cap_ = -1;
    } else {
      cap_ = static_cast<int>(std::strtoul(cap->Value(), nullptr, 10));
    }
    // CharacterData appends, so without this a rule would start with the text of the one before
    // it.
    match_.clear();
    result_.clear();
  } else if (std::strcmp(name, "match") == 0) {
    state_ = kInMatch;
  } else if (std::strcmp(name, "result") == 0) {
    state_ = kInResult;
  }
}

void xRegexp_Configuration_Parser::EndElement(const char* name) {
  if (error_) {
    return;
  }
  state_ = kOutside;
  if (std::strcmp(name, "match") == 0) {
    // Done at the end tag because the text may arrive in several pieces. Only the pattern is
    // passed through harakatize; the template stays as written.
    match_ = harakatize(match_);
  } else if (std::strcmp(name, "exp") == 0) {
    // The start tag made sure a group is open.
    try {
      current_->Add(match_, result_, cap_);
    } catch (const Exception& e) {
      error_.emplace(e);
    }
  } else if (std::strcmp(name, "group") == 0) {
    // The move leaves current_ null, which lets the next group pass the nesting test.
    groups_.push_back(std::move(current_));
  }
}

void xRegexp_Configuration_Parser::CharacterData(const char* text, unsigned int length) {
  if (error_) {
    return;
  }
  if (state_ == kInMatch) {
    match_ += Utf8ToUtf16(text, length);
  } else if (state_ == kInResult) {
    result_ += Utf8ToUtf16(text, length);
  }
}

std::deque<std::unique_ptr<xRegexp_Group>> xRegexp_Configuration_Parser::Parse(
    const std::string& rules) {
  groups_.clear();
  current_.reset();
  state_ = kOutside;
  error_.reset();
  // The XML reader takes one buffer of at most 4 GiB - 1 bytes; a longer
  // text would be read cut short.
  if (rules.size() > std::numeric_limits<unsigned int>::max()) {
    Exception::Throw("Regular expression configuration of %zu bytes is too large", rules.size());
  }
  int line = 0;
  int column = 0;
  std::string message;
  const int status = ParseBufferWithErrorInfo(rules.data(), static_cast<unsigned int>(rules.size()),
                                              line, column, message, 1);
  // Tested before the status, so a handler's error wins over an XML error found later in the same
  // text.
  if (error_) {
    groups_.clear();
    current_.reset();
    throw *error_;
  }
  if (status != 1) {
    groups_.clear();
    current_.reset();
    Exception::Throw("XML error parsing regular expression configuration at line %d column %d: %s",
                     line, column, message.c_str());
  }
  return std::move(groups_);
}

} // namespace QD_VORLIX
