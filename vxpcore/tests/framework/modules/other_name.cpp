// A processor library that registers under a name other than its path.
#include "qd_vxp_language_processor.h"

namespace {

QD_VXP_Language_Processor_Factory* Create(const char*) { return nullptr; }

QD_VXP_Processor_Register registration("vxptest_someone_else", "misnamed test processor", Create);

} // namespace
