// The catalogue's table encodings, by kind: the multi-byte and look-ahead
// ones (mbcs_encoding.h), the modal ones (modal_encoding.h) and the mixed
// block-range one (range_encoding.h); the single-byte ones are in
// sbcs_encoding.h. One include for the code that builds the catalogue.
#ifndef QD_UNICODE_TABLE_ENCODINGS_H
#define QD_UNICODE_TABLE_ENCODINGS_H

#include "block_char_encoding.h"
#include "mbcs_encoding.h"
#include "modal_encoding.h"
#include "range_encoding.h"

#endif
