// The native objects behind the scorer handles: a parser and a matcher.
#ifndef QD_WSM_JNI_SCORER_H
#define QD_WSM_JNI_SCORER_H

#include <jni.h>

#include <memory>

#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"

namespace qd::wsmjni::internal {

struct x_Scorer {
  std::unique_ptr<QDNM::ParserManager> parser;
  std::unique_ptr<QDNM::MatchManager> matcher;
};

inline x_Scorer* getScorer(jlong handle) { return reinterpret_cast<x_Scorer*>(handle); }
inline QDNM::Name* getName(jlong handle) { return reinterpret_cast<QDNM::Name*>(handle); }
template <typename T>
jlong to_handle(T* object) {
  return reinterpret_cast<jlong>(object);
}

} // namespace qd::wsmjni::internal

#endif
