// The tail that a message about a missing or unreadable data file carries:
// what the file holds and which translator needs it. The file's path is in
// the message itself; with this the user who meets the message knows which
// data to install and what it serves.
#ifndef KYT_FRAMEWORK_DATA_FILE_ROLE_H
#define KYT_FRAMEWORK_DATA_FILE_ROLE_H

#include <string>

namespace qd {
namespace kyt {
namespace internal {

// " (<holds>, needed by <neededBy>)", or " (<holds>)" when neededBy is null
// or empty.
std::string DataFileRole(const std::string& holds, const char* neededBy);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
