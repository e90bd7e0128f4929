// The event-driven XML reader. QD_XML_Parser wraps one expat parser and
// turns its callbacks into calls of virtual operations, so that a reader of a
// particular document type only says what it does with elements and text.
//
// The reader checks well-formedness only: it never validates against a DTD
// and never loads an external entity or an external DTD subset.
//
// Use: construct, feed the document in one or more buffers in order (the
// last with isFinal nonzero), read the subclass's results, destroy. A reader
// parses one document; after the final buffer or an error it is only
// destroyed. The virtual operations are called from inside the parse call,
// in document order; the pointers they receive are valid only during the call
// and must not throw (they are called through expat's C frames).
#ifndef QD_XML_H
#define QD_XML_H

#include "qd_utils_export.h"

#include <cstdint>
#include <string>
#include <vector>

struct XML_ParserStruct; // expat's parser; callers need not include expat.h

// One attribute of a start tag. Both strings belong to expat and are valid
// only during the StartElement call that hands the attribute over.
class QD_UTILS_EXPORT QD_XML_NameValuePair {
 public:
  QD_XML_NameValuePair(const char* name, const char* value) : name_(name), value_(value) {}
  virtual ~QD_XML_NameValuePair() = default;

  const char* Name() const { return name_; }
  const char* Value() const { return value_; }

 private:
  const char* name_;
  const char* value_;
};

// A position in the document as expat counts it: lines from 1, columns
// (in bytes of the line) from 0, and the byte index from the start.
struct QD_XML_SourceID {
  std::int32_t lineNumber = 0;
  std::int32_t columnNumber = 0;
  std::int32_t byteIndex = 0;
};

class QD_UTILS_EXPORT QD_XML_Parser {
 public:
  typedef std::vector<QD_XML_NameValuePair*> Attributes;

  // No forced encoding: the document's declaration or byte-order mark
  // decides, UTF-8 by default. Everything handed to the operations is UTF-8.
  QD_XML_Parser();
  // With namespace processing: element and attribute names arrive as the
  // namespace URI and the local name joined by the separator.
  explicit QD_XML_Parser(char namespaceSeparator);
  virtual ~QD_XML_Parser();

  QD_XML_Parser(const QD_XML_Parser&) = delete;
  QD_XML_Parser& operator=(const QD_XML_Parser&) = delete;

  // Element events. Attributes come in document order.
  virtual void StartElement(const char* name, const Attributes& attributes) = 0;
  virtual void EndElement(const char* name) = 0;
  // Text, not zero-terminated; one run of text may arrive in several calls.
  virtual void CharacterData(const char* text, unsigned int length) = 0;
  // Text that no other event covers, once a document type declaration has
  // ended: white space of the prolog and epilog, entity references expat did
  // not expand. The base drops a lone line feed and the declaration's own
  // closing '>', and passes the rest to CharacterData.
  virtual void Default(const char* text, unsigned int length);
  // The declaration's name and identifiers (null when absent).
  virtual void StartDoctypeDecl(const char* doctypeName, const char* systemId, const char* publicId,
                                int hasInternalSubset);
  // The base starts the Default events from here on.
  virtual void EndDoctypeDecl();
  // Expat's current line, column and byte index.
  virtual void GetSourceID(QD_XML_SourceID* position);

  // Feeds one buffer; isFinal is nonzero for the last one. Returns 1, or
  // -52 (invalid file format) after logging "XML parse error: <expat's
  // text> at line L column C" on the error channel. -50 when expat could not
  // create its parser. A UTF-8 byte-order mark at the very start of the
  // document is dropped.
  int ParseBuffer(const char* buffer, unsigned int length, int isFinal);
  // As ParseBuffer, but logs nothing: on an error it stores expat's line,
  // column and text in the three outputs, which a success leaves untouched.
  int ParseBufferWithErrorInfo(const char* buffer, unsigned int length, int& line, int& column,
                               std::string& message, int isFinal);

  // The first attribute whose name equals `name` byte for byte, or null.
  static const QD_XML_NameValuePair* FindNVP(const char* name, const Attributes& attributes);

 private:
  struct Callbacks;
  void Install();
  int Feed(const char* buffer, unsigned int length, int isFinal);

  XML_ParserStruct* parser_ = nullptr;
  bool dropNextCloseBracket_ = false;
  // Nothing fed yet: only here may a byte-order mark be dropped.
  bool atDocumentStart_ = true;
};

#endif
