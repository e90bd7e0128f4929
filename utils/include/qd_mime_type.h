// Media types of the form type/subtype with an optional ";parameter", and
// matching of such types against patterns that use "*" for a whole part.
#ifndef QD_MIME_TYPE_H
#define QD_MIME_TYPE_H

#include "qd_utils_export.h"

#include <string>

class QD_UTILS_EXPORT QD_MimeType {
 public:
  QD_MimeType() = default;
  // A copy carries the parts, flags and charset but not the error text.
  QD_MimeType(const QD_MimeType& other);
  QD_MimeType& operator=(const QD_MimeType& other);
  virtual ~QD_MimeType() = default;

  // Returns 1, or -51 (invalid argument) with the reason in LastError().
  // Nothing is trimmed or case-folded.
  int Parse(const std::string& text);

  const std::string& Part1() const { return part1_; }
  const std::string& Part2() const { return part2_; }
  // Everything after the ';', as written.
  const std::string& Charset() const { return charset_; }
  bool Part1Wild() const { return part1_wild_; }
  bool Part2Wild() const { return part2_wild_; }
  bool Part2Empty() const { return part2_.empty(); }
  // Why the last Parse failed; empty when it did not.
  const std::string& LastError() const { return error_; }

  // Type, subtype and charset are equal byte for byte.
  bool operator==(const QD_MimeType& other) const;
  // This object is the pattern; the charset plays no part.
  bool Match(const QD_MimeType& candidate) const;

 private:
  std::string part1_;
  std::string part2_;
  std::string charset_;
  std::string error_;
  bool part1_wild_ = false;
  bool part2_wild_ = false;
};

#endif
