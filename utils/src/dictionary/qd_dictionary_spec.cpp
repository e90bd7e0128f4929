/*
 * Keeps a private copy of a dictionary path, storing null as an empty string; a group deletes the
 * specs it holds.
 */
#include "qd_dictionary_spec.h"

#include <cstring>

QD_Dictionary_Spec::QD_Dictionary_Spec(const char* path, QD_Dictionary_Spec_Type type)
    : path_(nullptr), type_(type) {
  if (!path) path = "";
  size_t n = std::strlen(path);
  path_ = new char[n + 1];
  std::memcpy(path_, path, n + 1);
}

QD_Dictionary_Spec::~QD_Dictionary_Spec() { delete[] path_; }

QD_Dictionary_Spec_Group::~QD_Dictionary_Spec_Group() {
  for (QD_Dictionary_Spec* spec : specs_) delete spec;
}
