// The eighteen boolean fields of ExpanderOptions and its builder, in the
// order of libpostal's expansion options record, with the member each maps
// to.
#ifndef QD_JPO_EXPANDER_FLAGS_H
#define QD_JPO_EXPANDER_FLAGS_H

#include <libpostal/libpostal.h>

namespace qd::jpo::internal {

struct ExpanderFlag {
  const char* java_name;
  bool libpostal_normalize_options_t::*member;
};

extern const ExpanderFlag kExpanderFlags[18];

} // namespace qd::jpo::internal

#endif
