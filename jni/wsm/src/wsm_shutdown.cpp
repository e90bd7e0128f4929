#include "wsm_shutdown.h"

#include "qd_nm_match_manager.h"

namespace qd::wsmjni::internal {

void shutdown_matcher_statics() { QDNM::MatchManager::Shutdown(); }

} // namespace qd::wsmjni::internal
