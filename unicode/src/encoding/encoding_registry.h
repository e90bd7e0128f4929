// The process-wide lists of encodings, each built on first use. The lists are
// filled while encodings are created (at start-up or by a first accessor
// call) and read without locks afterwards.
#ifndef QD_UNICODE_ENCODING_ENCODING_REGISTRY_H
#define QD_UNICODE_ENCODING_ENCODING_REGISTRY_H

#include "qd_vector.h"

class TextEncoding;
class CharEncoding;
class Char16Encoding;
class Char32Encoding;

namespace qd::unicode::internal::encoding_registry {

const unsigned long kBaseEncodingSlots = 191;

qd_vector<TextEncoding*>& AllEncodings();
qd_vector<CharEncoding*>& AllCharEncodings();
qd_vector<Char16Encoding*>& AllChar16Encodings();
qd_vector<Char32Encoding*>& AllChar32Encodings();
// One slot per base number 0 to 190.
TextEncoding** BaseEncodings();

} // namespace qd::unicode::internal::encoding_registry

#endif
