// Picks the encoder of a charset and loads its table files.
#include "qd_charset.h"

#include <cstdlib>

namespace {

// Each loader hands its block back as void* only when it succeeded.
template <typename T, int (*Load)(const char*, T**)>
int LoadAs(const char* directory, void** table) {
  T* block = nullptr;
  int rc = Load(directory, &block);
  if (rc == QD_CHARSET_LOAD_OK) *table = block;
  return rc;
}

struct EncoderEntry {
  QD_UTF16ToCharTranscoder encoder;
  int (*load)(const char*, void**);
};

// By charset id; ids 0, 1 and 9 (GB18030) have no encoder, id 2 needs no
// table.
const EncoderEntry kEncoders[QD_CHARSET_COUNT] = {
    {nullptr, nullptr},
    {nullptr, nullptr},
    {QD_UTF16ToISO88591, nullptr},
    {QD_UTF16ToShiftJIS, LoadAs<unsigned char, QD_LoadUTF16_JISX0208>},
    {QD_UTF16ToEUCJP, LoadAs<unsigned char, QD_LoadUTF16_JISX0208>},
    {QD_UTF16ToISO2022JP, LoadAs<unsigned char, QD_LoadUTF16_JISX0208>},
    {QD_UTF16ToEUCCN, LoadAs<unsigned char, QD_LoadUTF16_GB2312>},
    {QD_UTF16ToBIG5, LoadAs<unsigned char, QD_LoadUTF16_BIG5>},
    {QD_UTF16ToEUCKR, LoadAs<QD_KSX1001EncoderTables, QD_LoadUTF16_KSX1001>},
    {nullptr, nullptr},
};

} // namespace

extern "C" int QD_LoadUTF16ToCharTranscoder(const char* name, const char* directory,
                                            QD_UTF16ToCharTranscoder* encoder, void** table) {
  const EncoderEntry& e = kEncoders[QD_getCharsetID(name)];
  if (e.load == nullptr) {
    *encoder = e.encoder;
    return QD_CHARSET_LOAD_OK;
  }
  void* block = nullptr;
  int rc = e.load(directory, &block);
  if (rc != QD_CHARSET_LOAD_OK) return rc;
  *encoder = e.encoder;
  *table = block;
  return QD_CHARSET_LOAD_OK;
}

extern "C" void QD_UnLoadUTF16ToCharTranscoder(QD_UTF16ToCharTranscoder encoder, void* table) {
  if (encoder == nullptr || encoder == QD_UTF16ToISO88591) return;
  if (encoder == QD_UTF16ToEUCKR)
    QD_UnLoadUTF16_KSX1001(static_cast<QD_KSX1001EncoderTables*>(table));
  else
    std::free(table); // the other encoders own one malloc'ed block
}
