/*
 * Defines the live count that CountedResult's constructor raises and its destructor lowers.
 */
#include "framework/framework_fixtures.h"

namespace kyttest {

std::atomic<int> CountedResult::live{0};

} // namespace kyttest
