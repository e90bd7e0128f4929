// Small owned descriptions of dictionary files: a path and the kind of
// dictionary it names.
#ifndef QD_DICTIONARY_SPEC_H
#define QD_DICTIONARY_SPEC_H

#include "qd_utils_export.h"

#include <vector>

typedef int QD_Dictionary_Spec_Type;

class QD_UTILS_EXPORT QD_Dictionary_Spec {
 public:
  QD_Dictionary_Spec(const char* path, QD_Dictionary_Spec_Type type);
  ~QD_Dictionary_Spec();
  QD_Dictionary_Spec(const QD_Dictionary_Spec&) = delete;
  QD_Dictionary_Spec& operator=(const QD_Dictionary_Spec&) = delete;

  const char* GetPathname() const { return path_; }
  QD_Dictionary_Spec_Type GetType() const { return type_; }

 private:
  char* path_;
  QD_Dictionary_Spec_Type type_;
};

// Owns its specs: deleting the group deletes every spec in it.
class QD_UTILS_EXPORT QD_Dictionary_Spec_Group {
 public:
  QD_Dictionary_Spec_Group() = default;
  ~QD_Dictionary_Spec_Group();
  QD_Dictionary_Spec_Group(const QD_Dictionary_Spec_Group&) = delete;
  QD_Dictionary_Spec_Group& operator=(const QD_Dictionary_Spec_Group&) = delete;

  void push_back(QD_Dictionary_Spec* spec) { specs_.push_back(spec); }
  unsigned size() const { return static_cast<unsigned>(specs_.size()); }
  // No range check: i must be below size().
  QD_Dictionary_Spec* at(unsigned i) const { return specs_[i]; }

 private:
  std::vector<QD_Dictionary_Spec*> specs_;
};

#endif
