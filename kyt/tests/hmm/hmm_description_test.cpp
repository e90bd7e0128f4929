// The model description reader: sections, comments, the header, clouds,
// topologies and the observation alphabet, read from hand-written texts
// over the table files of a written model.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "hmm_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using kyttest::U16;
using qd::kyt::hmm::HMM;

// Who needs the model, and what every message about one of its files ends
// with: what the file holds and that user.
const char kNeededBy[] = "the test translators";
// Begins with a space and brackets the text, so that a test can append it directly to a path in
// the expected message.
std::string Role(const std::string& holds) {
  return " (" + holds + ", needed by the test translators)";
}
const std::string kDescriptionRole = Role("the description of a transliteration model");

// Tables for the stems t, o and p, and the name lists n_LE.
class HmmDescription : public ::testing::Test {
 protected:
  // Writes the table files that the descriptions in these tests name by stem: "o", for instance,
  // leads to o_LE.bin in the data directory. The stems must agree with those in kBase.
  void SetUp() override {
    qdtest::HmmModelDef def = kyttest::TwoCloudModel();
    def.transition_stem = "t";
    def.observation_stem = "o";
    def.path_stem = "p";
    def.name_list_stem = "n";
    files_ = qdtest::WriteHmmModel(def, dir_.path());
  }
  // Each call overwrites described.hmm, so a test can load one variant after another over the same
  // tables.
  std::unique_ptr<HMM> Load(const std::string& text) {
    const std::string path = dir_.write("described.hmm", text);
    return std::make_unique<HMM>(path.c_str(), files_.data_directory.c_str(), kNeededBy);
  }
  // Returns the message of the failure. A text that loads gives "(loaded)", which matches no
  // expected message, so the comparison fails with a readable reason.
  std::string Reject(const std::string& text) {
    try {
      Load(text);
    } catch (const qd::kyt::HMMException& e) {
      return e.message;
    }
    return "(loaded)";
  }

  qdtest::TempDir dir_;
  qdtest::HmmModelFiles files_;
};

// A header line, then sections 0 to 4, separated by "#" lines: the stems of the transition,
// emission and path tables; the stem of the name lists; the topologies; the clouds; the
// observations. A topology is a block of lines, each a from state and its successors, and a blank
// line ends the block. A cloud line holds the symbol, the topology number and an optional display
// text.
const std::string kBase =
    "#\n"
    "t\no\np\n"
    "#\n"
    "n\n"
    "#\n"
    "0\t1\n1\t1\t2\n"
    "\n"
    "0\t1\n1\t2\n2\t3\n"
    "#\n"
    "k\t0\tK\n"
    "sh\t1\n"
    "#\n"
    "z\na\ns\nh\n";

// Changes the first occurrence only, so the pattern must be long enough to be unique. If it is
// absent, replace throws std::out_of_range and the test ends there.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// Two numberings meet in these checks: getCloudSymbol counts the clouds from 0, while
// getCloudByIndex has the first cloud at 2, so "sh" is 1 in one and 3 in the other. A block of n
// lines gives n + 1 states.
TEST_F(HmmDescription, ReadsSectionsCloudsTopologiesAndAlphabet) {
  std::string nineBlocks;
  // Blocks 0 to 7 have one line and block 8 has four, so only block 8 gives five states. The case
  // below asks for "010", which is 8 in octal; read as decimal it would point beyond the last
  // block.
  for (int b = 0; b < 9; ++b)
    nineBlocks += (b ? "\n" : "") + std::string(b == 8 ? "0\t1\n1\t2\n2\t3\n3\t4\n" : "0\t1\n");
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const HMM&)> check;
  } cases[] = {
      {"base", kBase,
       [](const HMM& m) {
         ASSERT_EQ(m.numModelClouds(), 2u);
         EXPECT_EQ(m.getAlphabet().getCloudSymbol(1), U16(u"sh"));
         EXPECT_EQ(m.getCloudByIndex(2).numStates, 3u);
         EXPECT_EQ(m.getCloudByIndex(3).numStates, 4u); // a block of three lines
         EXPECT_EQ(m.getMaxStates(), 4u);
         EXPECT_EQ(m.getAlphabet().numObsSymbols(), 4u);
         EXPECT_EQ(m.getNameListBase(), "n_LE");
         EXPECT_EQ(m.getTransProb(m.getCloudByIndex(2), 1, 2), 0.75); // tables found
       }},
      {"byte-order mark", "\xEF\xBB\xBF" + kBase,
       [](const HMM& m) { EXPECT_EQ(m.numModelClouds(), 2u); }},
      {"byte-order mark on an inner line", Replace(kBase, "k\t0\tK", "\xEF\xBB\xBFk\t0\tK"),
       [](const HMM& m) { EXPECT_EQ(m.getAlphabet().getCloudSymbol(0), U16(u"k")); }},
      {"comment inside section 3", Replace(kBase, "sh\t1\n", "## not a cloud\nsh\t1\n"),
       [](const HMM& m) {
         ASSERT_EQ(m.numModelClouds(), 2u);
         EXPECT_EQ(m.getAlphabet().getCloudSymbol(1), U16(u"sh"));
       }},
      {"comments before the header", "## one\n## two\n" + kBase,
       [](const HMM& m) { EXPECT_EQ(m.numModelClouds(), 2u); }},
      {"header ignored", "gremble model, version 7\n" + kBase.substr(2),
       [](const HMM& m) { EXPECT_EQ(m.getAlphabet().numObsSymbols(), 4u); }},
      {"escaped space", Replace(kBase, "sh\t1\n", "\\s\t0\n"),
       [](const HMM& m) {
         EXPECT_EQ(m.getAlphabet().getCloudSymbol(1), U16(u" "));
         // Without a third column the display text is the symbol itself.
         EXPECT_EQ(m.getCloudDisplay()[1], U16(u" "));
         EXPECT_EQ(m.getCloudByIndex(3).numStates, 3u); // topology 0
       }},
      {"topology number in octal",
       Replace(Replace(kBase, "0\t1\n1\t1\t2\n\n0\t1\n1\t2\n2\t3\n", nineBlocks), "sh\t1\n",
               "sh\t010\n"),
       [](const HMM& m) {
         EXPECT_EQ(m.getCloudByIndex(3).numStates, 5u); // block 8
         EXPECT_EQ(m.getMaxStates(), 5u);
       }},
      {"topology number absent", Replace(kBase, "sh\t1\n", "sh\n"),
       [](const HMM& m) { EXPECT_EQ(m.getCloudByIndex(3).numStates, 3u); }},
      {"two classes after a and b", Replace(kBase, "z\na\ns\nh\n", "a\nb\nL1\tx\nL2\t(y)\n"),
       [](const HMM& m) {
         ASSERT_EQ(m.getAlphabet().numObsSymbols(), 4u);
         // The class symbols are the code units that follow the highest plain observation, here
         // 'b'.
         EXPECT_EQ(m.getAlphabet().getObservationSymbol(2), 'b' + 1);
         EXPECT_EQ(m.getAlphabet().getObservationSymbol(3), 'b' + 2);
         EXPECT_EQ(m.numObservationClasses(), 2u);
       }},
      {"sections beyond 4 ignored", kBase + "#\nanything\n#\nmore\n",
       [](const HMM& m) { EXPECT_EQ(m.getAlphabet().numObsSymbols(), 4u); }},
      {"a line of more than 2,047 bytes arrives in pieces",
       Replace(kBase, "k\t0\tK\nsh\t1\n#\n", "sh\t1\nk\t0\t" + std::string(2043, 'K') + "#\n"),
       [](const HMM& m) {
         // The "#" after the first 2,047 bytes begins a piece, so it closes
         // the section.
         ASSERT_EQ(m.numModelClouds(), 2u);
         // The letter k, a tab, the 0 and a tab are 4 bytes, which with 2,043 K's fill the first
         // piece exactly. The display text therefore loses nothing, and "#" begins the next piece.
         EXPECT_EQ(m.getCloudDisplay()[1].size(), 2043u);
         EXPECT_EQ(m.getAlphabet().numObsSymbols(), 4u);
       }},
      {"last line without a line feed", kBase.substr(0, kBase.size() - 1),
       [](const HMM& m) {
         ASSERT_EQ(m.getAlphabet().numObsSymbols(), 4u);
         EXPECT_EQ(m.getAlphabet().getObservationSymbol(3), 'h');
       }},
      {"non-ASCII symbols and observations",
       Replace(Replace(kBase, "sh\t1\n", "\xD1\x88\t1\tsh\n"), "z\n", "\xD0\xB6\n"),
       [](const HMM& m) {
         // The symbol and the observation are compared as single UTF-16 units, so the two-byte
         // UTF-8 sequences must have been decoded.
         EXPECT_EQ(m.getCloud(U16(u"\u0448")).globalIndex, 3u);
         EXPECT_EQ(m.getAlphabet().getObservationSymbol(0), 0x0436);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::unique_ptr<HMM> m = Load(c.text);
      // An ASSERT that fails inside a check returns from that lambda only, so the remaining cases
      // still run.
      c.check(*m);
    } catch (const qd::kyt::HMMException& e) {
      ADD_FAILURE() << e.message;
    }
  }
}

// Each case breaks one rule of the format. kBase has blocks 0 and 1, so topology 2 does not exist;
// its first block has states 0 to 2, so neither 3 nor 7 may appear there. In the last case the
// plain observation is U+FFFF itself, which leaves no 16-bit code unit for the class symbol.
TEST_F(HmmDescription, RefusesInvalidModels) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"only a header", "#\n"},
      {"section 4 missing", kBase.substr(0, kBase.find("#\nz"))},
      {"two lines in section 0", Replace(kBase, "t\no\np\n", "t\no\n")},
      {"empty section 1", Replace(kBase, "#\nn\n#", "#\n#")},
      {"empty section 4", Replace(kBase, "z\na\ns\nh\n", "\n\n")},
      {"cloud line of tabs", Replace(kBase, "sh\t1\n", "\t\t\n")},
      {"observation line of tabs", Replace(kBase, "s\n", "\t\n")},
      {"topology beyond the last block", Replace(kBase, "sh\t1\n", "sh\t2\n")},
      {"state beyond its block", Replace(kBase, "1\t1\t2\n\n", "1\t1\t3\n\n")},
      {"from state beyond its block", Replace(kBase, "1\t1\t2\n\n", "7\t1\n\n")},
      {"class symbols beyond U+FFFF", Replace(kBase, "z\n", "\xEF\xBF\xBF\nL\tx\n")},
  };
  // The file, the reason, what the file holds and who needs it.
  const std::string start = "Invalid model description at " + dir_.file("described.hmm") + ": ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = Reject(c.text);
    // With a start position of 0, rfind tests whether the message begins with this text.
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    // Requires some reason between the beginning and the end, and also keeps the subtraction below
    // from wrapping around, which is why it is an ASSERT.
    ASSERT_GT(message.size(), start.size() + kDescriptionRole.size()) << message;
    EXPECT_EQ(message.substr(message.size() - kDescriptionRole.size()), kDescriptionRole)
        << message;
  }
}

TEST_F(HmmDescription, FailsWithTheLoaderMessages) {
  const std::string missing = dir_.file("absent.hmm");
  try {
    HMM m(missing.c_str(), files_.data_directory.c_str(), kNeededBy);
    ADD_FAILURE() << "loaded";
  } catch (const qd::kyt::HMMException& e) {
    EXPECT_EQ(e.message, "Couldn't find gremble model at " + missing + kDescriptionRole);
  }
  // Without a user the message says what the file holds.
  try {
    HMM m(missing.c_str(), files_.data_directory.c_str());
    ADD_FAILURE() << "loaded";
  } catch (const qd::kyt::HMMException& e) {
    EXPECT_EQ(e.message, "Couldn't find gremble model at " + missing +
                             " (the description of a transliteration model)");
  }
  // Nor is a description opened that is not a regular file: a FIFO without
  // a writer would block, /dev/zero be read without end.
  const std::string fifo = dir_.file("fifo.hmm");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A directory, a pipe and a device all exist, yet they are reported just like a missing file.
  for (const std::string& odd : {dir_.path(), fifo, std::string("/dev/zero")}) {
    try {
      HMM m(odd.c_str(), files_.data_directory.c_str(), kNeededBy);
      ADD_FAILURE() << "loaded " << odd;
    } catch (const qd::kyt::HMMException& e) {
      EXPECT_EQ(e.message, "Couldn't find gremble model at " + odd + kDescriptionRole);
    }
  }

  // The compiler's own error text for a bad class.
  const qd_ustring bad = U16(u"(ab");
  regex_t re{};
  // Compiles the same expression directly to obtain the library's wording, so the test does not
  // depend on the exact text.
  const int code = qd_regcomp(&re, bad.data(), bad.size(), REG_ARE);
  ASSERT_NE(code, 0);
  char expected[100];
  qd_regerror(code, &re, expected, sizeof expected);
  EXPECT_EQ(Reject(Replace(kBase, "h\n", "h\nL\t(ab\n")),
            expected + (" in " + dir_.file("described.hmm")) + kDescriptionRole);

  const std::string table = files_.data_directory + "o_LE.bin";
  // A table that is absent names itself and what it holds.
  struct Table {
    const char* stems;
    const char* holds;
  } tables[] = {
      {"q\no\np\n", "the transition probabilities of a transliteration model"},
      {"t\nq\np\n", "the emission probabilities of a transliteration model"},
      {"t\no\nq\n", "the letter-to-letter probabilities of a transliteration model"},
  };
  // One stem at a time becomes "q", which has no file. The path is the same in all three messages,
  // so only the description of the content tells which table was wanted.
  for (const Table& t : tables) {
    EXPECT_EQ(Reject(Replace(kBase, "t\no\np\n", t.stems)),
              "Error creating Rook7 from " + files_.data_directory + "q_LE.bin" + Role(t.holds));
  }
  // A table that is truncated or not a dictionary at all.
  const std::string image = qdtest::read_file(table);
  // From an empty file through a few bytes up to half of the table.
  for (size_t length : {size_t{0}, size_t{7}, size_t{64}, image.size() / 2}) {
    dir_.write("o_LE.bin", image.substr(0, length));
    EXPECT_EQ(Reject(kBase), "Error creating Rook7 from " + table +
                                 Role("the emission probabilities of a transliteration model"))
        << length;
  }
  // The loads that follow need the intact table again.
  dir_.write("o_LE.bin", image);

  // The name lists.
  std::unique_ptr<HMM> m = Load(Replace(kBase, "#\nn\n", "#\nnone\n"));
  try {
    m->loadNamelists();
    ADD_FAILURE() << "loaded";
  } catch (const qd::kyt::HMMException& e) {
    EXPECT_EQ(e.message, "Could not load name tree at " + files_.data_directory + "none_LE.bin" +
                             Role("the names a transliteration model can spell"));
  }
  EXPECT_EQ(m->getNameTree(), nullptr);
  // With the name tree in place, the next attempt gets as far as the forward tree and fails there.
  dir_.write("none_LE.bin", qdtest::read_file(files_.data_directory + "n_LE.bin"));
  try {
    m->loadNamelists();
    ADD_FAILURE() << "loaded";
  } catch (const qd::kyt::HMMException& e) {
    EXPECT_EQ(e.message,
              "Could not load best forward tree at " + files_.data_directory +
                  "none_LE.forward.bin" +
                  Role("the best scores of each name prefix of a transliteration model"));
  }
  // The name tree could be read this time, but it is not kept without its forward tree: either
  // both are set or neither is.
  EXPECT_EQ(m->getNameTree(), nullptr);
  EXPECT_EQ(m->getForwardTree(), nullptr);
  // A forward tree of single doubles cannot hold the arrays.
  dir_.write("none_LE.forward.bin", qdtest::read_file(files_.data_directory + "n_LE.bin"));
  EXPECT_THROW(m->loadNamelists(), qd::kyt::HMMException);
  EXPECT_EQ(m->getForwardTree(), nullptr);
  dir_.write("none_LE.forward.bin", qdtest::read_file(files_.data_directory + "n_LE.forward.bin"));
  // The same object succeeds once the files are right, so earlier failures leave nothing behind
  // that prevents another attempt.
  m->loadNamelists();
  EXPECT_NE(m->getForwardTree(), nullptr);
}

// Damaged table and name-tree files: every one either loads or fails with
// an HMMException; none is read out of bounds (see the sanitizer build).
TEST_F(HmmDescription, DamagedDataFilesFailCleanly) {
  const char* names[] = {"t_LE.bin", "o_LE.bin", "p_LE.bin", "n_LE.bin", "n_LE.forward.bin"};
  const std::string description = dir_.write("described.hmm", kBase);
  for (const char* name : names) {
    const std::string path = files_.data_directory + name;
    const std::string image = qdtest::read_file(path);
    ASSERT_FALSE(image.empty()) << name;
    // The step gives at most 23 positions per file, however large it is. The first is 0, so the
    // empty file is among the truncated ones, and cut always stays inside the image.
    for (size_t cut = 0; cut < image.size(); cut += 1 + image.size() / 23) {
      // Round 0 cuts the file off at this position; round 1 keeps its length and changes the one
      // byte there.
      for (int damage = 0; damage < 2; ++damage) {
        std::string bytes = damage ? image : image.substr(0, cut);
        // XOR with a nonzero value always changes the byte, so no round tests an undamaged file by
        // accident.
        if (damage) bytes[cut] = static_cast<char>(bytes[cut] ^ 0x5A);
        dir_.write(name, bytes);
        try {
          HMM m(description.c_str(), files_.data_directory.c_str());
          m.loadNamelists();
          // Damage may go unnoticed while loading, so the lookups walk through the data as well.
          const qd_ustring prefix = U16(u"02");
          for (size_t o = 0; o < m.getAlphabet().numObsSymbols(); ++o)
            m.getForwardEstimate(prefix, o);
          double factor;
          m.getNameFactor(prefix.data(), prefix.size(), factor);
        } catch (const qd::kyt::HMMException&) {}
      }
    }
    // Restores the file before the next one is damaged, so that only one file is bad at a time.
    dir_.write(name, image);
  }
}

} // namespace
