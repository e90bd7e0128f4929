// A small table of named UTF-16 definitions and the expansion of ${name}
// references against an ordered list of such tables. The expanded text ends
// up inside regular expressions, so a value is refused at the moment it is
// substituted when it holds a capturing group or a back reference: either
// would shift the group numbers of the expression it lands in.
#ifndef QD_INTERPOLATOR_H
#define QD_INTERPOLATOR_H

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qd_nm_xml_list_parser.h"
#include "qd_ustring.h"
#include "qd_vxpcore_export.h"
#include "qd_xstring.h"

// The UTF-8 form of a UTF-16 text, for messages.
inline std::string qd_ustrtostr(const qd_ustring& text) {
  std::string out;
  qd_ustrtostr(out, text);
  return out;
}

// The root of the interpolator's exceptions; what() stays valid while the
// exception lives.
class QD_VXPCORE_EXPORT InterpolatorException {
 public:
  explicit InterpolatorException(std::string message);
  virtual const char* what() const;
  virtual ~InterpolatorException();

 private:
  std::string message_;
};

// A name that is not an identifier.
class QD_VXPCORE_EXPORT InterpolatorSymbolException : public InterpolatorException {
 public:
  using InterpolatorException::InterpolatorException;
};

// A malformed reference, an undefined name in strict mode, a refused value.
class QD_VXPCORE_EXPORT InterpolatorParseException : public InterpolatorException {
 public:
  using InterpolatorException::InterpolatorException;
};

// Definitions nested deeper than the limit (a definition referring to itself).
class QD_VXPCORE_EXPORT InterpolatorRecusionDepthException : public InterpolatorException {
 public:
  using InterpolatorException::InterpolatorException;
};

// A definition name: an ASCII letter or '_', then ASCII letters, digits or
// '_'. Ordered unit by unit, unsigned, a prefix first.
class QD_VXPCORE_EXPORT Symbol {
 public:
  explicit Symbol(const qd_ustring& name); // throws InterpolatorSymbolException
  const qd_ustring& Text() const { return text_; }
  bool operator<(const Symbol& other) const { return text_ < other.text_; }

 private:
  qd_ustring text_;
};

class QD_VXPCORE_EXPORT QD_Interpolator {
 public:
  // Tables asked in order; the first that defines a name supplies it.
  using Scopes = std::vector<const QD_Interpolator*>;

  // Defines or redefines `name`; any value is stored, values are checked
  // when substituted.
  void Set(const qd_ustring& name, const qd_ustring& value);
  // The same; a failure's text goes to `error` and the table stays as it was.
  void Set(const qd_ustring& name, const qd_ustring& value, qd_xstring& error);
  // False when `name` is undefined (`value` untouched); throws for an invalid
  // name or a value with a capturing group or a back reference.
  bool Get(const qd_ustring& name, qd_ustring& value) const;

  // Expands `input` into `output`; `depth` counts the nesting levels of the
  // caller. Without `strict` an undefined reference stays as written.
  static void Evaluate(const Scopes& scopes, const qd_ustring& input, qd_ustring& output,
                       int& depth, bool strict);
  // The same from depth 0; a failure's text goes to `error`, and `output`
  // then holds a partial expansion that must not be used.
  static void Evaluate(const Scopes& scopes, const qd_ustring& input, qd_ustring& output,
                       qd_xstring& error, bool strict);

  // One line "<indent>'<name>': '<value>'" per definition, in name order.
  void Dump(FILE* stream, const char* indent) const;

 private:
  std::map<Symbol, qd_ustring> table_;
};

#endif
