// The EUC-KR transcoders of the coordinator that holds the engine, for the
// analyzers built on it: the engine reads and writes EUC-KR, callers give
// and take UTF-16. Null functions while no valid coordinator exists.
#ifndef QD_HWR_HVQ_TRANSCODERS_H
#define QD_HWR_HVQ_TRANSCODERS_H

#include "qd_charset.h"

namespace qd::hwr::internal {

QD_CharToUTF16Transcoder EucKrDecoder(const void** table);
QD_UTF16ToCharTranscoder EucKrEncoder(const void** table);

} // namespace qd::hwr::internal

#endif
