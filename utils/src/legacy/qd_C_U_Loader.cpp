// Picks the decoder of a charset and loads its table file.
#include "legacy/qd_transcoder_latin1.h"
#include "qd_charset.h"

#include <cstdlib>

namespace {

using TableLoader = int (*)(const char*, unsigned short**);

struct DecoderEntry {
  QD_CharToUTF16Transcoder decoder;
  TableLoader load;
};

// By charset id; ids 0 and 1 have no decoder, id 2 needs no table.
const DecoderEntry kDecoders[QD_CHARSET_COUNT] = {
    {nullptr, nullptr},
    {nullptr, nullptr},
    {ISO88591ToUTF16, nullptr},
    {QD_ShiftJISToUTF16, QD_LoadJISX0208_UTF16},
    {QD_EUCJPToUTF16, QD_LoadJISX0208_UTF16},
    {QD_ISO2022JPToUTF16, QD_LoadJISX0208_UTF16},
    {QD_EUCCNToUTF16, QD_LoadGB2312_UTF16},
    {QD_BIG5ToUTF16, QD_LoadBIG5_UTF16},
    {QD_EUCKRToUTF16, QD_LoadKSX1001_UTF16},
    {QD_GB18030ToUTF16, QD_LoadGB18030_UTF16},
};

} // namespace

extern "C" int QD_LoadCharToUTF16Transcoder(const char* name, const char* directory,
                                            QD_CharToUTF16Transcoder* decoder, void** table) {
  const DecoderEntry& e = kDecoders[QD_getCharsetID(name)];
  if (e.load == nullptr) {
    *decoder = e.decoder;
    return QD_CHARSET_LOAD_OK;
  }
  unsigned short* block = nullptr;
  int rc = e.load(directory, &block);
  if (rc != QD_CHARSET_LOAD_OK) return rc;
  *decoder = e.decoder;
  *table = block;
  return QD_CHARSET_LOAD_OK;
}

extern "C" void QD_UnLoadCharToUTF16Transcoder(QD_CharToUTF16Transcoder decoder, void* table) {
  // Every table-backed decoder owns one malloc'ed array.
  if (decoder == nullptr || decoder == ISO88591ToUTF16) return;
  std::free(table);
}
