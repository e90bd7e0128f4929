#include "qd_namevaluetable.h"

#include "qd_xwchar.h"

#include <algorithm>

struct QD_NameValueTable::NameTableElement {
  std::unique_ptr<NameTableElement> next;
  std::unique_ptr<unsigned short[]> name; // not terminated
  unsigned length;
  uint32_t value;
};

namespace {

// An odd size up to 7 is used as it is; larger ones move up to the next
// odd number without a divisor between 3 and a third of itself. For odd
// numbers from 9 on, trying divisors up to the square root decides the same.
unsigned BucketCountFor(unsigned requested) {
  uint64_t n = requested | 1u;
  if (n <= 7) return static_cast<unsigned>(n);
  for (;; n += 2) {
    bool prime = true;
    for (uint64_t d = 3; d * d <= n; d += 2) {
      if (n % d == 0) {
        prime = false;
        break;
      }
    }
    if (prime || n + 2 > UINT32_MAX) return static_cast<unsigned>(n);
  }
}

} // namespace

QD_NameValueTable::QD_NameValueTable(unsigned size) : buckets_(BucketCountFor(size)) {}

QD_NameValueTable::~QD_NameValueTable() {
  // Unlink the chains one record at a time so that a long chain does not
  // recurse once per record.
  for (auto& head : buckets_) {
    while (head) head = std::move(head->next);
  }
}

unsigned QD_NameValueTable::Hash(const unsigned short* name, unsigned length) const {
  uint32_t buckets = static_cast<uint32_t>(buckets_.size());
  uint32_t h = 0;
  for (unsigned i = 0; i < length; ++i) h = (h * 64 + name[i]) % buckets;
  return h;
}

QD_NameValueTable::NameTableElement* QD_NameValueTable::Find(const unsigned short* name,
                                                             unsigned length) const {
  for (NameTableElement* e = buckets_[Hash(name, length)].get(); e; e = e->next.get()) {
    if (e->length == length && qd_xwcsncmp(e->name.get(), name, length) == 0) return e;
  }
  return nullptr;
}

void QD_NameValueTable::Update(const unsigned short* name, unsigned length, unsigned value) {
  if (!name && length) return;
  if (NameTableElement* e = Find(name, length)) {
    e->value = value;
    return;
  }
  auto e = std::make_unique<NameTableElement>();
  e->name.reset(new unsigned short[length ? length : 1]);
  std::copy(name, name + length, e->name.get());
  e->length = length;
  e->value = value;
  auto& head = buckets_[Hash(name, length)];
  e->next = std::move(head);
  head = std::move(e);
}

bool QD_NameValueTable::Lookup(const unsigned short* name, unsigned length, unsigned& value) const {
  if (!name && length) return false;
  if (const NameTableElement* e = Find(name, length)) {
    value = e->value;
    return true;
  }
  return false;
}
