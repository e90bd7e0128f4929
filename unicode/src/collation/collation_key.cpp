// Sort keys: owning copies or keys written into a caller's buffer.
#include <cstring>
#include <memory>

#include "collation.h"

CollationKey::CollationKey(const unsigned char* bytes, int length) { copy_key(bytes, length); }

// A negative capacity becomes 0 because -1 in capacity_ marks a key that owns its array. Kept as
// -1, it would make the destructor delete[] the caller's buffer.
CollationKey::CollationKey(unsigned char* buffer, int capacity, const unsigned char* bytes,
                           int length)
    : data_(buffer), length_(0), capacity_(capacity < 0 ? 0 : capacity) {
  copy_key(bytes, length);
}

CollationKey::CollationKey(unsigned char* buffer, int capacity, const CollationKey& other)
    : CollationKey(buffer, capacity, other.data_, other.length_) {}

CollationKey::CollationKey(const CollationKey& other) { copy_key(other.data_, other.length_); }

CollationKey& CollationKey::operator=(const CollationKey& other) {
  if (this != &other) copy_key(other.data_, other.length_);
  return *this;
}

CollationKey::~CollationKey() {
  if (capacity_ == -1) delete[] data_;
}

void CollationKey::copy_key(const unsigned char* bytes, int length) {
  if (bytes == nullptr) {
    if (capacity_ == -1) {
      delete[] data_;
      data_ = nullptr;
      length_ = 0;
    }
    return;
  }
  // Without a positive length the bytes themselves must tell where the key ends, so they have to
  // be a complete key.
  if (length <= 0) length = CollationAlgorithm::LengthOf(bytes);
  if (capacity_ == -1) {
    // The new bytes first: they may be the key's own.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[length]);
    std::memcpy(copy.get(), bytes, static_cast<std::size_t>(length));
    // An allocation that throws leaves the old array and length_ as they were, since both change
    // only from here on.
    delete[] data_;
    data_ = copy.release();
  } else {
    // Checked before anything is written, so a key of 10 bytes for a capacity of 8 throws and
    // leaves the buffer and length_ unchanged.
    if (capacity_ < length) throw qd_collation_key_overflow();
    // The source may overlap the buffer, as when a key is built over the bytes it copies; memcpy
    // would not allow that.
    std::memmove(data_, bytes, static_cast<std::size_t>(length));
  }
  length_ = length;
}

unsigned int CollationKey::Signature() const { return CollationAlgorithm::SignatureOf(data_); }

bool CollationKey::operator==(const CollationKey& o) const {
  return CollationAlgorithm::Compare(*this, o) == 0;
}
bool CollationKey::operator!=(const CollationKey& o) const {
  return CollationAlgorithm::Compare(*this, o) != 0;
}
bool CollationKey::operator<(const CollationKey& o) const {
  return CollationAlgorithm::Compare(*this, o) < 0;
}
bool CollationKey::operator>(const CollationKey& o) const {
  return CollationAlgorithm::Compare(*this, o) > 0;
}
bool CollationKey::operator<=(const CollationKey& o) const {
  return CollationAlgorithm::Compare(*this, o) <= 0;
}
bool CollationKey::operator>=(const CollationKey& o) const {
  return CollationAlgorithm::Compare(*this, o) >= 0;
}
