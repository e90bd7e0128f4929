// The gazetteer loaders on arbitrary files, as a source text and as a
// name-list document, with and without the type-only flag: every load ends
// in one of its result codes, and the filled dictionary can be searched.
//
// Input: the file's bytes.
#include "fuzz_input.h"
#include "qd_gaz_dictionary_builder.h"
#include "qd_log.h"
#include "qd_vxp_netypes.h"

namespace {

void Search(QD_AC_Dictionary& dictionary) {
  QD_FUZZ_CHECK(dictionary.PrepTree() == 1);
  unsigned short text[] = {'a', ' ', 'b', 'c', 0x00e9, 'x'};
  AC_State state;
  dictionary.SearchInit(QD_Char16Buf(text, 6), state);
  unsigned length, id, file, value;
  for (int guard = 0; dictionary.SearchPatterns(state, length, id, file, value) != nullptr;
       ++guard) {
    QD_FUZZ_CHECK(guard < 100 && length <= 6 && value == 5);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = [] {
    QD_Log::MuteAll();
    QD_CNET::GetInstance()->initBuiltIn();
    return true;
  }();
  (void)muted;
  static qdfuzz::MemFile file;
  file.Write(data, size);

  QD_GAZ_Dictionary_Builder builder;
  for (const bool typeOnly : {false, true}) {
    QD_AC_Dictionary source_dictionary{AC_Options()};
    const int from_source =
        builder.InitializeFromSource(&source_dictionary, file.Path(), 5, typeOnly);
    QD_FUZZ_CHECK(from_source == 1 || from_source == -100);
    if (!typeOnly) Search(source_dictionary);

    QD_AC_Dictionary xml_dictionary{AC_Options()};
    const int from_xml = builder.InitializeFromXMLSource(&xml_dictionary, file.Path(), 5, typeOnly);
    QD_FUZZ_CHECK(from_xml == 1 || from_xml == -52 || from_xml == -100);
    if (!typeOnly) Search(xml_dictionary);
  }
  return 0;
}
