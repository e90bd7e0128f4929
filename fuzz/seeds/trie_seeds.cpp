// Writes the seed corpus of fuzz_trie_dictionary (fuzz/corpus/trie_dictionary/):
// small simple dictionaries, plain and enciphered, built by the library's
// own builder from a lexicon of ASCII words (the root level spans the
// letters used, so few and close letters keep the files small). Build
// against any build of the utilities and run by hand, for example with the
// fuzz build:
//   clang++ -std=c++17 -fsanitize=address,undefined -Iutils/include fuzz/seeds/trie_seeds.cpp \
//       build-fuzz/utils/libqdutils_static.a -lexpat -o /tmp/trie_seeds && \
//       /tmp/trie_seeds fuzz/corpus/trie_dictionary
#include <cstdio>
#include <fstream>
#include <string>

#include "qd_simple_dictionary.h"
#include "qd_trie_dict_builder.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  const std::string lexicon = dir + "/../trie_seed_lexicon.txt";
  {
    std::ofstream out(lexicon, std::ios::binary);
    out << "\xEF\xBB\xBF# seed lexicon\n\n"
           "1\ta\tnoun\n2\tab\tverb\n3\tabc\tpunctuation\n4\tword\tnoun\n"
           "5\tword\tverb\r\n6\tzebra\tother\n7\tx y\n";
  }
  // A small first data zone keeps the files small.
  for (bool enciphered : {false, true}) {
    QD_TrieDictionaryBuilder builder(QD_TrieDictionaryBuilder::kLittleEndian, 256, enciphered,
                                     "seed", "SIMP");
    builder.BuildDictionary(lexicon.c_str(),
                            (dir + (enciphered ? "/enciphered" : "/plain")).c_str());
  }
  std::remove(lexicon.c_str());
  return 0;
}
