// The end of a text given by its first unit and an optional end, as the
// library's strings, sources and sinks take it.
#ifndef QD_UNICODE_ZERO_TERMINATED_H
#define QD_UNICODE_ZERO_TERMINATED_H

namespace zero_terminated {

// A null end means up to (not including) the zero unit; a null begin with a
// null end is an empty text.
template <class T>
const T* end_of(const T* begin, const T* end) {
  if (end != nullptr || begin == nullptr) return end == nullptr ? begin : end;
  const T* p = begin;
  while (*p != 0) ++p;
  return p;
}

} // namespace zero_terminated

#endif
