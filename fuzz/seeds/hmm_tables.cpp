// Writes fuzz/hmm_model_tables.h: the five data files of a small
// transliteration model (table stems t, o, p and name lists n), which
// fuzz_hmm_description reads under every description it is given. Made
// with the test suite's model writer. Build and run by hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/hmm_tables.cpp tests/support/hmm_model_writer.cpp \
//       tests/support/rook7_writer.cpp -o /tmp/hmm_tables && /tmp/hmm_tables > fuzz/hmm_model_tables.h
#include <cstdio>
#include <string>

#include "hmm_model_writer.h"

int main() {
  qdtest::HmmModelDef m;
  m.transition_stem = "t";
  m.observation_stem = "o";
  m.path_stem = "p";
  m.name_list_stem = "n";
  m.topologies = {{{0, 1}, {1, 1, 2}}, {{0, 1, 3}, {1, 2}, {2, 3}}};
  m.clouds = {{"k", 0, ""}, {"sh", 1, ""}, {"a", 0, ""}};
  m.observations = {"a", "b", "h", "k", "s", "z"};
  m.classes = {{"c", "sh"}};
  m.transitions = {{{2, 0, 1}, 1.0}, {{2, 1, 1}, 0.25}, {{2, 1, 2}, 0.75},
                   {{3, 0, 1}, 0.9}, {{3, 0, 3}, 0.1},  {{3, 1, 2}, 1.0},
                   {{3, 2, 3}, 1.0}, {{4, 0, 1}, 1.0},  {{4, 1, 2}, 1.0}};
  m.emissions = {{{2, 1, 'k'}, 0.9},
                 {{3, 1, 's'}, 0.8},
                 {{3, 2, 'h'}, 0.7},
                 {{4, 1, 'a'}, 0.6},
                 {{3, 1, m.ClassSymbol(0)}, 0.5}};
  m.paths = {{{0, 2}, 0.6}, {{0, 3}, 0.4}, {{2, 1}, 0.3},
             {{3, 1}, 0.2}, {{2, 4}, 0.5}, {{4, 1}, 0.5}};
  m.names = {{{2}, {}}, {{3, 4}, {}}, {{2, 4, 3}, {1.0, 1.0, 0.25, 0.7, 0.9}}};
  std::printf(
      "// The data files of a small transliteration model for fuzz_hmm_description,\n"
      "// written by fuzz/seeds/hmm_tables.cpp (see there to remake them).\n"
      "#ifndef QD_FUZZ_HMM_MODEL_TABLES_H\n#define QD_FUZZ_HMM_MODEL_TABLES_H\n\n"
      "namespace qdfuzz {\n\nstruct HmmTableFile {\n  const char* name;\n  unsigned size;\n"
      "  const unsigned char* bytes;\n};\n\n");
  int n = 0;
  std::string list;
  for (const auto& image : qdtest::HmmDataImages(m)) {
    std::printf("const unsigned char kHmmTable%d[] = {", n);
    for (size_t i = 0; i < image.second.size(); ++i) {
      std::printf("%s0x%02x,", i % 16 ? " " : "\n    ",
                  static_cast<unsigned char>(image.second[i]));
    }
    std::printf("\n};\n\n");
    list += "    {\"" + image.first + "\", " + std::to_string(image.second.size()) + ", kHmmTable" +
            std::to_string(n) + "},\n";
    ++n;
  }
  std::printf("const HmmTableFile kHmmTables[] = {\n%s};\n\n}  // namespace qdfuzz\n\n#endif\n",
              list.c_str());
  return 0;
}
