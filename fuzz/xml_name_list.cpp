// The XML reader and the name-list reader on arbitrary documents, fed in two
// pieces: every parse ends in success or the syntax error code, and the
// collected content errors are consistent.
//
// Input: one byte that picks where the document is cut in two, then the
// document.
#include <string>

#include "fuzz_input.h"
#include "qd_nm_xml_list_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  const unsigned cut = input.Byte();
  const std::vector<uint8_t> bytes = input.RestBytes();
  const char* document = reinterpret_cast<const char*>(bytes.data());
  const unsigned length = static_cast<unsigned>(bytes.size());
  const unsigned first = length ? cut % (length + 1) : 0;

  QDNM::NameListXMLParser parser;
  int line = 0, column = 0;
  std::string message;
  int rc = parser.ParseBufferWithErrorInfo(document, first, line, column, message, 0);
  if (rc == 1)
    rc =
        parser.ParseBufferWithErrorInfo(document + first, length - first, line, column, message, 1);
  QD_FUZZ_CHECK(rc == 1 || rc == -52);
  if (rc == -52) QD_FUZZ_CHECK(!message.empty() && line >= 1 && column >= 0);

  std::string joined;
  for (unsigned i = 0; i < parser.GetNumNonDTDErrors(); ++i) {
    const std::string error = parser.GetNonDTDError(i);
    QD_FUZZ_CHECK(!error.empty() && error.back() == '\n');
    joined += error;
  }
  QD_FUZZ_CHECK(joined == parser.GetAllNonDTDErrors());
  for (const QDNM::SimpleEntity& entity : parser.Entities()) {
    for (const QDNM::SimpleName& name : entity.names) {
      std::string text;
      qd_ustrtostr(text, name.text);
      QD_FUZZ_CHECK(text.size() <= 3 * name.text.size());
    }
  }
  return 0;
}
