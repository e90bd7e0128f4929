// Small transliteration models shared by the model tests.
#ifndef KYT_TESTS_HMM_HMM_FIXTURES_H
#define KYT_TESTS_HMM_HMM_FIXTURES_H

#include <memory>
#include <string>

#include "hmm/hmm_model.h"
#include "hmm_model_writer.h"
#include "temp_dir.h"

namespace kyttest {

// Two clouds "k" and "sh" (global 2 and 3) over a three-state and a
// four-state topology, observations z, a, s, h (in that order, so index
// and value differ) and the names "k", "sh k", "k sh".
inline qdtest::HmmModelDef TwoCloudModel() {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 1, 2}}, {{0, 1, 3}, {1, 2}, {2, 3}}};
  m.clouds = {{"k", 0, "K"}, {"sh", 1, ""}};
  m.observations = {"z", "a", "s", "h"};
  m.transitions = {{{2, 0, 1}, 1.0}, {{2, 1, 1}, 0.25}, {{2, 1, 2}, 0.75}, {{3, 0, 1}, 0.9},
                   {{3, 0, 3}, 0.1}, {{3, 1, 2}, 1.0},  {{3, 2, 3}, 1.0}};
  m.emissions = {{{2, 1, 'a'}, 0.5}, {{2, 1, 'z'}, 0.125}, {{3, 1, 's'}, 0.8}, {{3, 2, 'h'}, 0.7}};
  m.paths = {{{0, 2}, 0.6}, {{0, 3}, 0.4}, {{2, 1}, 0.3}, {{3, 1}, 0.2}, {{2, 3}, 0.05}};
  m.names = {
      {{2}, {1.0, 0.5, 0.9}}, {{3, 2}, {1.0, 0.4, 0.6, 0.8}}, {{2, 3}, {1.0, 0.5, 0.25, 0.7}}};
  return m;
}

// A model written into its own directory, loaded with its name lists.
struct LoadedModel {
  explicit LoadedModel(const qdtest::HmmModelDef& def)
      : files(qdtest::WriteHmmModel(def, dir.path())),
        model(new qd::kyt::hmm::HMM(files.description.c_str(), files.data_directory.c_str())) {
    model->loadNamelists();
  }
  qdtest::TempDir dir;
  qdtest::HmmModelFiles files;
  std::unique_ptr<qd::kyt::hmm::HMM> model;
};

inline qd_ustring U16(const char16_t* text) {
  qd_ustring out;
  for (; *text; ++text) out.push_back(static_cast<unsigned short>(*text));
  return out;
}

} // namespace kyttest

#endif
