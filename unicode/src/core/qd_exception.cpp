/*
 * Gives each exception class a fixed string literal to return from what(), so asking for the text
 * allocates nothing.
 */
#include "qd_exception.h"

qd_exception::~qd_exception() = default;
const char* qd_exception::what() const { return "qd_exception"; }
const char* qd_logic_error::what() const { return "qd_logic_error"; }
const char* qd_out_of_range::what() const { return "qd_out_of_range"; }
const char* qd_file_error::what() const { return "qd_file_error"; }
const char* UnicodeLibraryException::what() const { return "unknown Unicode Library exception"; }
