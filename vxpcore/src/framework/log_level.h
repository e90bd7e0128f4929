// The flag that tells the environment's creation whether a caller set the
// log level already (then the environment variables are not applied).
#ifndef QD_VXPCORE_FRAMEWORK_LOG_LEVEL_H
#define QD_VXPCORE_FRAMEWORK_LOG_LEVEL_H

#include <atomic>

namespace qd::vxpcore::internal {

extern std::atomic<bool> log_level_set_explicitly;

} // namespace qd::vxpcore::internal

#endif
