/*
 * Passes the unload on to the match database's static shutdown.
 */
#include "wsm_shutdown.h"

#include "qd_nm_match_database.h"

namespace qd::wsmjni::internal {

void shutdown_matcher_statics() { QDNM::NameMatchDatabase::Shutdown(); }

} // namespace qd::wsmjni::internal
