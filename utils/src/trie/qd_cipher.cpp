/*
 * Defines two cipher classes' destructors out of line, both defaulted.
 */
#include "qd_cipher.h"

QD_Cipher::~QD_Cipher() = default;
QD_NullCipher::~QD_NullCipher() = default;
