// The Levenshtein word-list mechanism: its edit distance, case by case and
// against python3-jellyfish, its word-list reader and its one operation.
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/cleaner/levenshtein_distance.h"
#include "arabic_names/cleaner/levenshtein_mechanism.h"
#include "cleaner_test_support.h"
#include "reference_program.h"
#include "temp_dir.h"

namespace {

using cleanertest::S8;
using cleanertest::ThrownMessage;
using cleanertest::U8;
using QD_VORLIX::lev_distance;
using QD_VORLIX::Levenshtein_Distance_Search_Mechanism;

// The trade of neighbours counts as a single edit only in some places, so cases with the same kind
// of trade expect different numbers. The four-letter Arabic pair differs by a trade of its last
// two letters and costs 1, while kitten to sitting needs two substitutions and one insertion, 3.
TEST(LevenshteinDistance, CountsEditsAndTradesOfNeighbours) {
  struct Case {
    std::string s, t;
    int distance;
  };
  const std::vector<Case> cases = {
      {"", "", 0},
      {"", "abcde", 5},
      {"abcde", "", 5},
      {"abc", "abc", 0},
      {"abc", "abd", 1},
      {"abc", "ab", 1},
      {"ab", "xab", 1},
      // A trade of the last two of three letters costs 1, of the first two 2.
      {"abc", "acb", 1},
      {"abc", "bac", 2},
      {"ab", "ba", 2},
      {"\u0645\u062D\u0645\u062F", "\u0645\u062D\u062F\u0645", 1},
      {"kitten", "sitting", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lev_distance(U8(c.s), U8(c.t)), c.distance) << c.s << " / " << c.t;
  }
}

TEST(LevenshteinDistance, CountsPastSixteenBits) {
  // Cells of 16 bits would wrap here and give 4,464.
  const qd_ustring longWord(70001, 'a');
  // One letter of the long word pairs with the single a, and the other 70,000 are edits.
  EXPECT_EQ(lev_distance(longWord, U8("a")), 70000);
  // Against an empty word the distance is the full length. The long word is the second argument
  // here, so both argument positions are tried with it.
  EXPECT_EQ(lev_distance(U8(""), longWord), 70001);
}

// Neither reference distance equals this one in general, so the test checks bounds. For ab and ba
// the Damerau distance is 1 while this one is 2, and for abc and acb the plain distance is 2 while
// this one is 1.
TEST(LevenshteinDistance, LiesBetweenJellyfishDamerauAndPlainDistances) {
  // Words of 0 to 8 letters over a few Arabic letters, so that trades and
  // repeats are frequent.
  const std::vector<unsigned short> letters = {0x0627, 0x0628, 0x062A, 0x0645, 0x0646, 0x0647};
  // The fixed seed and the plain remainders below give the same pairs on every run, so a failure
  // can be repeated.
  std::mt19937 random(79);
  std::vector<std::pair<qd_ustring, qd_ustring>> pairs;
  std::string input;
  for (int k = 0; k < 400; ++k) {
    qd_ustring words[2];
    for (qd_ustring& word : words) {
      const int length = static_cast<int>(random() % 9);
      for (int i = 0; i < length; ++i) {
        word.push_back(letters[random() % letters.size()]);
      }
    }
    pairs.emplace_back(words[0], words[1]);
    // The angle brackets keep an empty word visible as a field of its own; the script cuts the
    // first and last character off each field to get the word back.
    input += "<" + S8(words[0]) + ">\t<" + S8(words[1]) + ">\n";
  }
  // The script prints the Damerau distance first and the plain one second, a line for each pair,
  // and the reading loop below depends on that order. Splitting after the last line break leaves
  // an empty piece, which is skipped.
  const std::string program =
      "import sys, jellyfish\n"
      "for line in sys.stdin.read().split('\\n'):\n"
      "    if not line: continue\n"
      "    a, b = [w[1:-1] for w in line.split('\\t')]\n"
      "    print(jellyfish.damerau_levenshtein_distance(a, b), jellyfish.levenshtein_distance(a, "
      "b))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"/usr/bin/python3", "-c", program}, "python3-jellyfish", input,
                                   &output));
  std::istringstream lines(output);
  // Pairs and output lines correspond by position alone, so the script must answer in input order.
  for (const auto& [s, t] : pairs) {
    int damerau = -1;
    int plain = -1;
    // Output that runs short ends the test here, before missing numbers are compared.
    ASSERT_TRUE(lines >> damerau >> plain);
    const int ours = lev_distance(s, t);
    EXPECT_LE(damerau, ours) << S8(s) << " / " << S8(t);
    EXPECT_LE(ours, plain) << S8(s) << " / " << S8(t);
    // Exchanging the two words must not alter the distance.
    EXPECT_EQ(ours, lev_distance(t, s));
  }
}

// GoogleTest builds a new fixture for each test, so each one gets its own directory.
class LevenshteinMechanismTest : public ::testing::Test {
 protected:
  // The priority is fixed at 4, which the first test below expects back from the queue.
  std::unique_ptr<Levenshtein_Distance_Search_Mechanism> FromList(const std::string& xml,
                                                                  int maxDistance) {
    return Levenshtein_Distance_Search_Mechanism::Create(dir_.write("list.xml", xml), 4,
                                                         maxDistance);
  }

  qdtest::TempDir dir_;
};

struct Replaced {
  std::string word;
  bool changed;
};

Replaced Replace(const QD_VORLIX::Mechanism& mechanism, const std::string& word) {
  std::unique_ptr<QD_VORLIX::Queue> queue = mechanism.CreateQueue();
  // The flag starts as true, so a case that expects false shows that Apply clears it.
  Replaced replaced{"", true};
  replaced.word = S8(queue->Apply(U8(word), replaced.changed));
  return replaced;
}

TEST_F(LevenshteinMechanismTest, OneOperationOfConfidenceTwoAtTheGivenPriority) {
  auto mechanism = FromList("<list><w>a</w></list>", 1);
  EXPECT_EQ(mechanism->DescriptiveString(), "Levenshtein Distance");
  EXPECT_TRUE(mechanism->OperatesOnWords());
  std::unique_ptr<QD_VORLIX::Queue> queue = mechanism->CreateQueue();
  EXPECT_EQ(queue->ParentMechanism(), mechanism.get());
  ASSERT_FALSE(queue->Empty());
  EXPECT_EQ(queue->TopPriority(), 4);
  EXPECT_EQ(queue->TopConfidence(), QD_VORLIX::kHigh);
  queue->Pop();
  EXPECT_TRUE(queue->Empty());
  // Popping one queue leaves the mechanism as it was: a new queue holds the operation again.
  EXPECT_FALSE(mechanism->CreateQueue()->Empty());
}

TEST_F(LevenshteinMechanismTest, ReplacesByTheNearestListWordWithinTheMaximum) {
  // The list opens with the UTF-8 byte order mark and a declaration, which must not disturb the
  // parsing.
  const std::string list =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<list>\n  <w>abcd</w>\n  <w>abxx</w>\n"
      "  <other><w>abce</w></other>\n  <w>zzzz</w>\n</list>\n";
  struct Case {
    int maxDistance;
    std::string word;
    Replaced expected;
  };
  // The maximum includes its own value, and nearness goes before list order: abxy is 2 from abcd
  // but 1 from abxx, so the later word wins within 2. With a maximum of 0 only an exact match
  // counts, so abcf stays.
  const std::vector<Case> cases = {
      // The word itself is in the list: returned, and reported as a change.
      {1, "abcd", {"abcd", true}},
      // abcd and abce are both at 1: the earlier wins.
      {1, "abcf", {"abcd", true}},
      {2, "abxy", {"abxx", true}},
      {0, "abcf", {"abcf", false}},
      {1, "qqqq", {"qqqq", false}},
  };
  for (const Case& c : cases) {
    auto mechanism = FromList(list, c.maxDistance);
    const Replaced replaced = Replace(*mechanism, c.word);
    EXPECT_EQ(replaced.word, c.expected.word) << c.word << " within " << c.maxDistance;
    EXPECT_EQ(replaced.changed, c.expected.changed) << c.word << " within " << c.maxDistance;
  }
  // An empty list changes nothing.
  const Replaced none = Replace(*FromList("<list/>", 5), "abcd");
  EXPECT_EQ(none.word, "abcd");
  EXPECT_FALSE(none.changed);
}

TEST_F(LevenshteinMechanismTest, WordsKeepTheirOwnWhiteSpaceOnly) {
  // The line breaks between the elements are not part of any word; those
  // inside an element are.
  auto mechanism = FromList("<list>\n<w>\u0639\u0644\u064A</w>\n<w> b\nc</w>\n</list>", 0);
  EXPECT_EQ(Replace(*mechanism, "\u0639\u0644\u064A").word, "\u0639\u0644\u064A");
  EXPECT_TRUE(Replace(*mechanism, " b\nc").changed);
  // Had the line break after the opening list tag been stored with the first word, this lookup
  // would match and report a change.
  EXPECT_FALSE(Replace(*mechanism, "\n\u0639\u0644\u064A").changed);
}

TEST_F(LevenshteinMechanismTest, UnreadableOrMalformedListsThrow) {
  const std::string missing = dir_.file("missing.xml");
  EXPECT_EQ(ThrownMessage([&] { Levenshtein_Distance_Search_Mechanism::Create(missing, 1, 1); }),
            "Failed to open word list " + missing + ".\n");
  const std::string broken = dir_.write("broken.xml", "<list>\n<w>a</list>");
  EXPECT_EQ(
      ThrownMessage([&] { Levenshtein_Distance_Search_Mechanism::Create(broken, 1, 1); }),
      "XML error parsing wordlist " + broken + " configuration at line 2 column 6: mismatched tag");
}

} // namespace
