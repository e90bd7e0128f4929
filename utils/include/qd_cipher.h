// Ciphers that scramble the letter words of a trie index by their position.
#ifndef QD_CIPHER_H
#define QD_CIPHER_H

#include "qd_utils_export.h"

class QD_UTILS_EXPORT QD_Cipher {
 public:
  virtual ~QD_Cipher();
  virtual unsigned Encipher(unsigned value, unsigned position) const = 0;
};

// The identity.
class QD_UTILS_EXPORT QD_NullCipher : public QD_Cipher {
 public:
  ~QD_NullCipher() override;
  unsigned Encipher(unsigned value, unsigned) const override { return value; }
};

#endif
