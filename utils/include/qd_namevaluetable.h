// A small hash table from UTF-16 names (given with their length) to
// unsigned 32-bit values.
#ifndef QD_NAMEVALUETABLE_H
#define QD_NAMEVALUETABLE_H

#include "qd_utils_export.h"

#include <cstdint>
#include <memory>
#include <vector>

class QD_UTILS_EXPORT QD_NameValueTable {
 public:
  // The bucket count is a prime near the requested size (8 gives 11).
  explicit QD_NameValueTable(unsigned size);
  ~QD_NameValueTable();
  QD_NameValueTable(const QD_NameValueTable&) = delete;
  QD_NameValueTable& operator=(const QD_NameValueTable&) = delete;

  // Inserts the name or overwrites its value.
  void Update(const unsigned short* name, unsigned length, unsigned value);
  // True with the value when the name is present; value is untouched otherwise.
  bool Lookup(const unsigned short* name, unsigned length, unsigned& value) const;

  unsigned BucketCount() const { return static_cast<unsigned>(buckets_.size()); }

 private:
  struct NameTableElement;

  unsigned Hash(const unsigned short* name, unsigned length) const;
  NameTableElement* Find(const unsigned short* name, unsigned length) const;

  std::vector<std::unique_ptr<NameTableElement>> buckets_;
};

#endif
