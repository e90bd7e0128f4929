// Small keyed tables built into the library: the sorted pairs of the
// composition table and the dense kana ranges. Every table can also be
// asked for its value widened to unsigned long, so that a caller that only
// needs a number need not know the value type.
//
// The tables do not own their entries: those are constant arrays, so a table
// is constant-initialised and usable from any static initialiser.
#ifndef QD_UNICODE_NORMALIZATION_LOOKUP_TABLES_H
#define QD_UNICODE_NORMALIZATION_LOOKUP_TABLES_H

template <class K>
class LookupUnsignedLongTable {
 public:
  constexpr LookupUnsignedLongTable() = default;
  virtual bool LookupUnsignedLong(K key, unsigned long& value) const = 0;
  virtual ~LookupUnsignedLongTable() = default;
};

template <class K, class V>
class Table : public LookupUnsignedLongTable<K> {
 public:
  constexpr Table() = default;
  // True with the value when the key has one.
  virtual bool Lookup(K key, V& value) const = 0;
  // The value, or the missing value.
  virtual V LookupWithDefault(K key) const = 0;
};

// A 64-bit key of two 32-bit halves, ordered by the low half first. The
// composition table keys a pair of code points by it, the first one low.
struct QD_ULongLong {
  unsigned int low;
  unsigned int high;
};

inline bool operator<(const QD_ULongLong& a, const QD_ULongLong& b) {
  return a.low < b.low || (a.low == b.low && a.high < b.high);
}
inline bool operator==(const QD_ULongLong& a, const QD_ULongLong& b) {
  return a.low == b.low && a.high == b.high;
}

// Entries sorted ascending by key, found by bisection.
template <class K, class V>
class SparseTable : public Table<K, V> {
 public:
  struct Entry {
    K key;
    V value;
  };

  constexpr SparseTable(V missing, const Entry* entries, unsigned int count)
      : missing_(missing), entries_(entries), count_(count) {}

  bool LookupUnsignedLong(K key, unsigned long& value) const override {
    const Entry* e = Find(key);
    if (e == nullptr) return false;
    value = static_cast<unsigned long>(e->value);
    return true;
  }
  bool Lookup(K key, V& value) const override {
    const Entry* e = Find(key);
    if (e == nullptr) return false;
    value = e->value;
    return true;
  }
  V LookupWithDefault(K key) const override {
    const Entry* e = Find(key);
    return e != nullptr ? e->value : missing_;
  }

  unsigned int Count() const { return count_; }
  const Entry* Entries() const { return entries_; }

 private:
  // lo stays on an entry not above the key, hi one past the last candidate.
  const Entry* Find(K key) const {
    if (count_ == 0) return nullptr;
    unsigned int lo = 0;
    unsigned int hi = count_;
    while (hi - 1 > lo) {
      unsigned int mid = (lo + hi) / 2;
      if (key < entries_[mid].key)
        hi = mid;
      else
        lo = mid;
    }
    return entries_[lo].key == key ? &entries_[lo] : nullptr;
  }

  V missing_;
  const Entry* entries_;
  unsigned int count_;
};

// A dense run of values from a first key on; a stored value equal to the
// missing value means "none".
template <class K, class V>
class RangeTable : public Table<K, V> {
 public:
  constexpr RangeTable(V missing, int first, int count, const V* values)
      : missing_(missing), first_(first), count_(count), values_(values) {}

  bool LookupUnsignedLong(K key, unsigned long& value) const override {
    V v;
    if (!Lookup(key, v)) return false;
    value = static_cast<unsigned long>(v);
    return true;
  }
  bool Lookup(K key, V& value) const override {
    long long i = Index(key);
    if (i < 0 || i >= count_ || values_[i] == missing_) return false;
    value = values_[i];
    return true;
  }
  V LookupWithDefault(K key) const override {
    long long i = Index(key);
    return i < 0 || i >= count_ ? missing_ : values_[i];
  }
  // The keys of the first and the last stored value that is not the
  // missing value; 0 when there is none.
  virtual long SmallestIndex() const {
    for (int i = 0; i < count_; ++i)
      if (!(values_[i] == missing_)) return static_cast<long>(first_) + i;
    return 0;
  }
  virtual long LargestIndex() const {
    for (int i = count_ - 1; i >= 0; --i)
      if (!(values_[i] == missing_)) return static_cast<long>(first_) + i;
    return 0;
  }
  virtual V GetMissingValue() const { return missing_; }

 private:
  long long Index(K key) const {
    return static_cast<long long>(key) - static_cast<long long>(first_);
  }

  V missing_;
  int first_;
  int count_;
  const V* values_;
};

#endif
