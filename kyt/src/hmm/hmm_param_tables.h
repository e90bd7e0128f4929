// Dense probability tables of a transliteration model, filled once at load
// time so that decoding never touches the table files. Indices are not
// checked: callers stay within the extents.
#ifndef KYT_HMM_HMM_PARAM_TABLES_H
#define KYT_HMM_HMM_PARAM_TABLES_H

#include <cstddef>
#include <vector>

namespace qd {
namespace kyt {
namespace hmm {

class ThreeParamTable {
 public:
  ThreeParamTable(size_t first, size_t second, size_t third)
      : second_(second), third_(third), cells_(first * second * third, 0.0) {}
  double get(size_t i, size_t j, size_t k) const { return cells_[(i * second_ + j) * third_ + k]; }
  void set(size_t i, size_t j, size_t k, double value) {
    cells_[(i * second_ + j) * third_ + k] = value;
  }

 private:
  size_t second_, third_;
  std::vector<double> cells_;
};

class TwoParamTable {
 public:
  TwoParamTable(size_t first, size_t second) : second_(second), cells_(first * second, 0.0) {}
  double get(size_t i, size_t j) const { return cells_[i * second_ + j]; }
  void set(size_t i, size_t j, double value) { cells_[i * second_ + j] = value; }

 private:
  size_t second_;
  std::vector<double> cells_;
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
