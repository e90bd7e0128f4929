// QD_XML_Parser over expat. The expat callbacks below are trampolines: each
// recovers the reader from expat's user data and calls the matching virtual
// operation.
//
// What is deliberately not installed: an external-entity handler (so expat
// never opens an external entity or DTD subset; parameter-entity parsing
// stays off as well) and, until a document type declaration has ended, a
// default handler. Comments, processing instructions, the XML declaration
// and CDATA markers get handlers that do nothing, so that once the default
// handler is on they are not mistaken for text.
#include "qd_xml.h"

#include "qd_error_string.h"
#include "qd_log.h"

#include <expat.h>

#include <climits>
#include <cstring>

namespace {

const char* ErrorText(XML_Parser parser) {
  const XML_LChar* text = XML_ErrorString(XML_GetErrorCode(parser));
  return text ? text : "unknown error";
}

QD_XML_Parser* Reader(void* userData) { return static_cast<QD_XML_Parser*>(userData); }

// expat counts lengths in int; longer buffers are fed in pieces of this size.
constexpr unsigned int kMaxPiece = 1u << 30;

} // namespace

struct QD_XML_Parser::Callbacks {
  static void XMLCALL StartElement(void* userData, const XML_Char* name, const XML_Char** atts) {
    // expat's attributes alternate name and value and end with a null name.
    std::vector<QD_XML_NameValuePair> pairs;
    for (const XML_Char** a = atts; a && a[0]; a += 2) pairs.emplace_back(a[0], a[1]);
    Attributes attributes;
    attributes.reserve(pairs.size());
    for (QD_XML_NameValuePair& pair : pairs) attributes.push_back(&pair);
    Reader(userData)->StartElement(name, attributes);
  }
  static void XMLCALL EndElement(void* userData, const XML_Char* name) {
    Reader(userData)->EndElement(name);
  }
  static void XMLCALL CharacterData(void* userData, const XML_Char* text, int length) {
    if (length > 0) Reader(userData)->CharacterData(text, static_cast<unsigned int>(length));
  }
  static void XMLCALL Default(void* userData, const XML_Char* text, int length) {
    if (length > 0) Reader(userData)->Default(text, static_cast<unsigned int>(length));
  }
  static void XMLCALL StartDoctype(void* userData, const XML_Char* doctypeName,
                                   const XML_Char* systemId, const XML_Char* publicId,
                                   int hasInternalSubset) {
    Reader(userData)->StartDoctypeDecl(doctypeName, systemId, publicId, hasInternalSubset);
  }
  static void XMLCALL EndDoctype(void* userData) { Reader(userData)->EndDoctypeDecl(); }

  static void XMLCALL IgnoreInstruction(void*, const XML_Char*, const XML_Char*) {}
  static void XMLCALL IgnoreXmlDecl(void*, const XML_Char*, const XML_Char*, int) {}
  static void XMLCALL IgnoreComment(void*, const XML_Char*) {}
  static void XMLCALL IgnoreCdataMarker(void*) {}
};

QD_XML_Parser::QD_XML_Parser() : parser_(XML_ParserCreate(nullptr)) { Install(); }

QD_XML_Parser::QD_XML_Parser(char namespaceSeparator)
    : parser_(XML_ParserCreateNS(nullptr, namespaceSeparator)) {
  Install();
}

QD_XML_Parser::~QD_XML_Parser() {
  if (parser_) XML_ParserFree(parser_);
}

void QD_XML_Parser::Install() {
  if (!parser_) return;
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, Callbacks::StartElement, Callbacks::EndElement);
  XML_SetCharacterDataHandler(parser_, Callbacks::CharacterData);
  XML_SetProcessingInstructionHandler(parser_, Callbacks::IgnoreInstruction);
  XML_SetDoctypeDeclHandler(parser_, Callbacks::StartDoctype, Callbacks::EndDoctype);
  XML_SetXmlDeclHandler(parser_, Callbacks::IgnoreXmlDecl);
  XML_SetCommentHandler(parser_, Callbacks::IgnoreComment);
  XML_SetStartCdataSectionHandler(parser_, Callbacks::IgnoreCdataMarker);
  XML_SetEndCdataSectionHandler(parser_, Callbacks::IgnoreCdataMarker);
}

void QD_XML_Parser::Default(const char* text, unsigned int length) {
  if (length == 1 && text[0] == '\n') return;
  if (length == 1 && text[0] == '>' && dropNextCloseBracket_) {
    dropNextCloseBracket_ = false;
    return;
  }
  CharacterData(text, length);
}

void QD_XML_Parser::StartDoctypeDecl(const char*, const char*, const char*, int) {}

void QD_XML_Parser::EndDoctypeDecl() {
  if (!parser_) return;
  // The expanding variant: internal entities still reach CharacterData
  // expanded instead of arriving here as references.
  XML_SetDefaultHandlerExpand(parser_, Callbacks::Default);
  dropNextCloseBracket_ = true;
}

void QD_XML_Parser::GetSourceID(QD_XML_SourceID* position) {
  if (!position || !parser_) return;
  position->lineNumber = static_cast<std::int32_t>(XML_GetCurrentLineNumber(parser_));
  position->columnNumber = static_cast<std::int32_t>(XML_GetCurrentColumnNumber(parser_));
  position->byteIndex = static_cast<std::int32_t>(XML_GetCurrentByteIndex(parser_));
}

// Returns expat's status: nonzero when every piece was accepted.
int QD_XML_Parser::Feed(const char* buffer, unsigned int length, int isFinal) {
  if (!buffer) length = 0;
  // The byte-order mark is only a mark at the start of the document; later
  // the same bytes are the character U+FEFF inside the text.
  if (atDocumentStart_ && length >= 3 && std::memcmp(buffer, "\xEF\xBB\xBF", 3) == 0) {
    buffer += 3;
    length -= 3;
  }
  if (length > 0) atDocumentStart_ = false;

  while (length > kMaxPiece) {
    if (XML_Parse(parser_, buffer, static_cast<int>(kMaxPiece), 0) != XML_STATUS_OK) return 0;
    buffer += kMaxPiece;
    length -= kMaxPiece;
  }
  return XML_Parse(parser_, buffer, static_cast<int>(length), isFinal) == XML_STATUS_OK;
}

int QD_XML_Parser::ParseBuffer(const char* buffer, unsigned int length, int isFinal) {
  if (!parser_) return QD_RESULT_INVALID_INSTANCE;
  if (Feed(buffer, length, isFinal)) return QD_RESULT_OK;
  QD_Log::LogMsg(QD_Log::kErrorChannel, "XML parse error: %s at line %d column %d\n",
                 ErrorText(parser_), static_cast<int>(XML_GetCurrentLineNumber(parser_)),
                 static_cast<int>(XML_GetCurrentColumnNumber(parser_)));
  return QD_RESULT_INVALID_FILE_FORMAT;
}

int QD_XML_Parser::ParseBufferWithErrorInfo(const char* buffer, unsigned int length, int& line,
                                            int& column, std::string& message, int isFinal) {
  if (!parser_) {
    line = 0;
    column = 0;
    message = "the XML parser could not be created";
    return QD_RESULT_INVALID_INSTANCE;
  }
  if (Feed(buffer, length, isFinal)) return QD_RESULT_OK;
  line = static_cast<int>(XML_GetCurrentLineNumber(parser_));
  column = static_cast<int>(XML_GetCurrentColumnNumber(parser_));
  message = ErrorText(parser_);
  return QD_RESULT_INVALID_FILE_FORMAT;
}

const QD_XML_NameValuePair* QD_XML_Parser::FindNVP(const char* name, const Attributes& attributes) {
  if (!name) return nullptr;
  for (const QD_XML_NameValuePair* pair : attributes) {
    if (pair && pair->Name() && std::strcmp(pair->Name(), name) == 0) return pair;
  }
  return nullptr;
}
