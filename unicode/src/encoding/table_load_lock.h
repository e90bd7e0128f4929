// The one lock under which table encodings load and table libraries run
// their entry points. One lock for both, so that no two threads can take
// them in opposite orders (an encoding's load opens a library; a library's
// entry point may load an encoding); recursive, so that an entry point or an
// install hook may load again from the thread that holds it.
#ifndef QD_UNICODE_ENCODING_TABLE_LOAD_LOCK_H
#define QD_UNICODE_ENCODING_TABLE_LOAD_LOCK_H

#include <mutex>

namespace qd::unicode::internal {

std::recursive_mutex& TableLoadMutex();

} // namespace qd::unicode::internal

#endif
