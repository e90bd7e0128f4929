// Double-XOR cipher: a word is XORed with one word of each of two keys,
// chosen by its position modulo each key's length. Applying it twice at the
// same position gives the word back. Keys of coprime lengths repeat only
// after length1 * length2 positions.
#ifndef QD_DXOR_CIPHER_H
#define QD_DXOR_CIPHER_H

#include "qd_cipher.h"
#include "qd_utils_export.h"

class QD_UTILS_EXPORT QD_DXOR_Cipher : public QD_Cipher {
 public:
  // Both keys one word 0: the identity.
  QD_DXOR_Cipher();
  // Over given key arrays; the cipher frees them only when it owns them.
  // Both lengths must be at least 1.
  QD_DXOR_Cipher(const unsigned* key1, unsigned length1, const unsigned* key2, unsigned length2,
                 bool owns);
  // Fresh keys of pseudo-random words (rand, seeded with the current time);
  // each length is first rounded up to a prime (see NearestPrime).
  QD_DXOR_Cipher(unsigned length1, unsigned length2);
  ~QD_DXOR_Cipher() override;
  QD_DXOR_Cipher(const QD_DXOR_Cipher&) = delete;
  QD_DXOR_Cipher& operator=(const QD_DXOR_Cipher&) = delete;

  unsigned Encipher(unsigned value, unsigned position) const override {
    return value ^ key1_[position % length1_] ^ key2_[position % length2_];
  }

  const unsigned* GetCipher1() const { return key1_; }
  const unsigned* GetCipher2() const { return key2_; }
  unsigned GetCipherLen1() const { return length1_; }
  unsigned GetCipherLen2() const { return length2_; }

  // An even value is raised by one; then, while the value is above 8 and has
  // a divisor between 3 and a third of itself, it is raised by 2 (200 gives
  // 211, 8 gives 9).
  static unsigned NearestPrime(unsigned value);

 private:
  const unsigned* key1_;
  const unsigned* key2_;
  unsigned length1_;
  unsigned length2_;
  bool owns_;
};

#endif
