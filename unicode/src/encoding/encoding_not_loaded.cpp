/*
 * Builds the texts of the exceptions that TextEncoding::Load throws. The base constructor writes a
 * general message, and each derived constructor then replaces it with one that names its own
 * cause, so what() needs no override.
 */
#include "encoding_not_loaded.h"

#include "text_encoding.h"

namespace {

qd_string quoted(const char* text) {
  qd_string s("\"");
  // A null name or library shows as an empty pair of quotes instead of reaching the string as a
  // null pointer.
  s += text != nullptr ? text : "";
  s += '"';
  return s;
}

} // namespace

// Only the address of the encoding is kept, so the encoding must outlive the exception.
EncodingNotLoaded::EncodingNotLoaded(const TextEncoding& encoding) : encoding_(&encoding) {
  message_ = qd_string("The encoding ") + quoted(encoding.Name()) + " could not be loaded";
}

const char* EncodingNotLoaded::what() const { return message_.c_str(); }

NoEncodingLibraryRegistered::NoEncodingLibraryRegistered(const TextEncoding& encoding)
    : EncodingNotLoaded(encoding) {
  message_ = qd_string("No library registered for encoding ") + quoted(encoding.Name());
}

UnableToLoadEncodingLibrary::UnableToLoadEncodingLibrary(const TextEncoding& encoding,
                                                         const char* library)
    : EncodingNotLoaded(encoding), library_(library != nullptr ? library : "") {
  message_ = qd_string("Unable to load the library ") + quoted(library) + " for the encoding " +
             quoted(encoding.Name());
}

LibraryDoesNotImplementEncoding::LibraryDoesNotImplementEncoding(const TextEncoding& encoding,
                                                                 const char* library)
    : EncodingNotLoaded(encoding), library_(library != nullptr ? library : "") {
  message_ = qd_string("The library ") + quoted(library) +
             " was loaded, but did not implement encoding " + quoted(encoding.Name());
}
