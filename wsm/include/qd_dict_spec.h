// One dictionary that an analyzer's option set names: the path as the caller
// gave it and the lock flag. The Chinese and the Japanese option sets keep
// their dictionary lists as these.
#ifndef QD_DICT_SPEC_H
#define QD_DICT_SPEC_H

#include <string>

struct QD_dict_spec {
  std::string path;
  bool lock = false; // handed to dictionary creation; no further effect
};

#endif
