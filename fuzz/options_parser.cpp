// The options file reader on arbitrary files: every option it delivers goes
// through all typed accessors and the path expansion.
#include "fuzz_input.h"
#include "qd_opts.h"
#include "qd_xstring.h"
#include "qd_xwchar.h"

namespace {

class EveryAccessor : public QD_OptionsHandler {
 public:
  void ProcessOption(const QD_Option& option) const override {
    ++count;
    // Names are runs of non-white characters: never empty, never white.
    qd_xstring utf8;
    option.AsUTF8String(utf8);
    const unsigned short* value = option.AsString();
    QD_FUZZ_CHECK(value != nullptr);
    QD_FUZZ_CHECK(qd_xwcslen(value) == option.value.length());
    option.AsUnsignedInteger();
    option.AsSignedInteger();
    option.AsBoolean();
    (void)(option == "Dictionary");
    qd_xwstring other(option.name);
    (void)(option == other);
    ExpandPath(utf8);
  }
  mutable size_t count = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  file.Write(data, size);
  EveryAccessor handler;
  QD_OptionsParser parser(file.Path(), handler);
  QD_FUZZ_CHECK(parser.IsValid());
  parser.ProcessOptions();
  const size_t first = handler.count;
  // A second pass delivers the same options again.
  parser.ProcessOptions();
  QD_FUZZ_CHECK(handler.count == 2 * first);
  // At most one option per line.
  size_t lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
  QD_FUZZ_CHECK(first <= lines);
  return 0;
}
