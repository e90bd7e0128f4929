// Frees the matcher library's process-wide statics when the binding is
// unloaded.
#ifndef QD_WSM_JNI_SHUTDOWN_H
#define QD_WSM_JNI_SHUTDOWN_H

namespace qd::wsmjni::internal {

void shutdown_matcher_statics();

} // namespace qd::wsmjni::internal

#endif
