// Lookup of a standard notice type's record without the error message that
// QD_VXP_GetStandardNoticeMetadata logs for other types.
#ifndef QD_VXPCORE_FRAMEWORK_NOTICE_TABLE_H
#define QD_VXPCORE_FRAMEWORK_NOTICE_TABLE_H

#include "qd_vxp_notice.h"

namespace qd::vxpcore::internal {

const QD_Notice_Metadata* FindStandardNoticeMetadata(unsigned type);

} // namespace qd::vxpcore::internal

#endif
