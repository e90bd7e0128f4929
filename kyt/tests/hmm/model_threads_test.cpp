// One loaded transliteration model, n-gram model and classifier read from
// many threads at once answer as they do for one thread.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "hmm_fixtures.h"
#include "lm/lm_classifier.h"
#include "lm/ngram_lm.h"

namespace {

using kyttest::U16;

// Everything the readers can be asked, as one list of numbers.
std::vector<double> Answers(const qd::kyt::hmm::HMM& m, const qd::kyt::internal::NgramLM& lm,
                            const qd::kyt::internal::LM_Classifier& classifier) {
  // The questions are asked in a fixed order, so two lists from the same models can be compared
  // element by element. Symbols are stored as doubles, which hold 16-bit values exactly.
  std::vector<double> out;
  // The two extra indices are the start and end clouds.
  for (size_t g = 0; g < m.numModelClouds() + 2; ++g) {
    const auto c = m.getCloudByIndex(g);
    for (size_t i = 0; i < c.numStates; ++i) {
      for (size_t j = 0; j < c.numStates; ++j) out.push_back(m.getTransProb(c, i, j));
      for (size_t o = 0; o < m.getAlphabet().numObsSymbols(); ++o)
        out.push_back(m.getObsProb(c, i, o));
    }
    for (size_t h = 0; h < m.numModelClouds() + 2; ++h)
      out.push_back(m.getPath(c, m.getCloudByIndex(h)));
  }
  // The last text contains "X", which the test adds to the observations and the classes.
  for (const char16_t* text : {u"abcab", u"cabbage", u"aXbX"}) {
    for (unsigned short u : m.transformObsStr(U16(text))) out.push_back(u);
    out.push_back(lm.evaluate(U16(text)));
    for (unsigned short u : lm.constrainedGenerate(U16(text), {'a', 'e'})) out.push_back(u);
    for (unsigned short u : lm.constrainedGenerate(U16(u"bcd"), {'a', 'e'})) out.push_back(u);
    out.push_back(classifier.classify(U16(text)));
  }
  for (size_t o = 0; o < m.getAlphabet().numObsSymbols(); ++o)
    out.push_back(m.getForwardEstimate(U16(u"0"), o));
  return out;
}

// Takes one list of answers on a single thread, then has eight threads ask for the same list 20
// times each from the shared objects.
TEST(ModelThreads, ConcurrentReadersAgree) {
  qdtest::RandomHmmOptions options;
  options.clouds = 6;
  options.states = 4;
  options.names = 20;
  qdtest::HmmModelDef def = qdtest::RandomHmmModel(options);
  def.observations.push_back("X");
  def.classes = {{"ab", "ab"}, {"X", "(X)"}};
  kyttest::LoadedModel loaded(def);

  qdtest::TempDir dir;
  // Builds 6 * 6 * 6 = 216 lines with values from 0.1 to 1.0: for 1, 97, 98 the sum is 7 + 291 +
  // 98 = 396, giving (6 + 1) / 10 = 0.7.
  std::string text;
  for (int x : {1, 97, 98, 99, 100, 101})
    for (int y : {1, 97, 98, 99, 100, 101})
      for (int z : {2, 97, 98, 99, 100, 101})
        text += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\t" +
                std::to_string(((x * 7 + y * 3 + z) % 10 + 1) / 10.0) + "\n";
  dir.write("a.lm", text);
  dir.write("b.lm", "0,0,0\t0.1\n1,1,0\t0.5\n");
  const qd::kyt::internal::NgramLM lm(dir.file("a.lm").c_str(), 3);
  qd::kyt::internal::LM_Classifier classifier;
  classifier.initialize(dir.write("conf", "a.lm\t1\t3\nb.lm\t2\t3\n").c_str());

  const std::vector<double> expected = Answers(*loaded.model, lm, classifier);
  // Sized once and not changed afterwards, so the pointers handed to the threads stay valid.
  std::vector<std::vector<double>> got(8);
  std::vector<std::thread> threads;
  for (auto& g : got) {
    // The slot's address is captured by value, so each thread writes only its own list; the models
    // and the expected list are shared by reference and only read.
    threads.emplace_back([&, out = &g] {
      for (int round = 0; round < 20; ++round) {
        *out = Answers(*loaded.model, lm, classifier);
        // Stops at the first difference and leaves the differing list in the slot for the check
        // after the join.
        if (*out != expected) return;
      }
    });
  }
  // Joining comes before reading the slots, as the threads write them without a lock.
  for (auto& t : threads) t.join();
  for (const auto& g : got) EXPECT_EQ(g, expected);
}

} // namespace
