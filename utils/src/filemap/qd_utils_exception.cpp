/*
 * Gives the file exceptions their texts: the system's message for the stored error number, or a
 * fixed one.
 */
#include "qd_utils_exception.h"

#include <cstring>

QD_Exception::~QD_Exception() = default;

QD_FileSystemException::~QD_FileSystemException() = default;

const char* QD_FileSystemException::what() const { return std::strerror(error_); }

QD_FileNotFoundException::~QD_FileNotFoundException() = default;

const char* QD_FileNotFoundException::what() { return "file not found"; }
