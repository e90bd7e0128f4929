// The language-model classifier: configuration paths, weights, ties and
// failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "lm/lm_classifier.h"
#include "qd_kyt_exceptions.h"
#include "temp_dir.h"

namespace {

using qd::kyt::internal::LM_Classifier;

qd_ustring U16(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

// Order-3 models that give the text "c" the product of their two values.
std::string ModelFor(double first, double second) {
  return "1,1,99\t" + std::to_string(first) + "\n1,99,2\t" + std::to_string(second) + "\n";
}

std::string Failure(LM_Classifier& c, const std::string& path) {
  try {
    c.initialize(path.c_str());
  } catch (const qd::kyt::TranslatorStartupException& e) {
    return e.message;
  }
  return "(loaded)";
}

TEST(LmClassifier, LoadsModelsBesideTheConfiguration) {
  // D/conf and a file literally named "D\\conf" beside D: written with a
  // backslash, the second names the same directory D.
  qdtest::TempDir dir;
  const std::string d = dir.file("D");
  ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
  const std::string line = "ara_model\t1.0\t3\n";
  dir.write("D/ara_model", ModelFor(0.5, 0.5));
  const std::string conf = dir.write("D/conf", line);
  const std::string backslashed = dir.write("D\\conf", line);
  for (const std::string& path : {conf, backslashed}) {
    SCOPED_TRACE(path);
    LM_Classifier c;
    c.initialize(path.c_str());
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c.weight(0), 1.0);
    EXPECT_EQ(c.model(0).order(), 3);
    EXPECT_DOUBLE_EQ(c.model(0).evaluate(U16(u"c")), 0.25);
  }
  // The model's path is the configuration's directory and the field.
  LM_Classifier c;
  EXPECT_EQ(Failure(c, dir.write("bare", "sub/model\t1\t3\n")),
            "Unable to open file: " + dir.file("sub/model") +
                " (a character n-gram model, needed by the classifier configured in " +
                dir.file("bare") + ")");
}

TEST(LmClassifier, PicksTheBestWeightedScore) {
  qdtest::TempDir dir;
  dir.write("a", ModelFor(0.5, 0.5));             // c: 0.25
  dir.write("b", ModelFor(0.25, 0.5));            // c: 0.125
  dir.write("z", ModelFor(0.0, 0.0));             // c: 0
  dir.write("d", "1,1,100\t0.9\n1,100,2\t0.9\n"); // d: 0.81, c: 0
  struct Case {
    const char* name;
    std::string configuration;
    std::u16string text;
    unsigned expected;
  } cases[] = {
      {"the better model", "a\t1\t3\nb\t1\t3\n", u"c", 0},
      {"weights decide", "a\t1\t3\nb\t3\t3\n", u"c", 1},
      {"equal weighted scores: the lower class", "b\t2\t3\na\t1\t3\n", u"c", 0},
      {"equal weighted scores, later pair", "z\t1\t3\nb\t2\t3\na\t1\t3\n", u"c", 1},
      {"all scores 0: class 0", "z\t1\t3\nd\t1\t3\n", u"c", 0},
      {"all scores 0, an unknown text", "a\t1\t3\nb\t1\t3\n", u"x", 0},
      {"a weight of 0 never wins", "z\t1\t3\nd\t0\t3\na\t0.001\t3\n", u"d", 0},
      {"a weight of 0 never wins, another class does", "a\t0\t3\nb\t0.001\t3\n", u"c", 1},
      {"the order truncated toward zero", "a\t1\t3.9\nb\t1\t3\n", u"c", 0},
      {"carriage returns ignored by the number reader", "b\t1\t3\r\na\t1\t3\r\n", u"c", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LM_Classifier c;
    c.initialize(dir.write("conf", k.configuration).c_str());
    EXPECT_EQ(c.classify(U16(k.text)), k.expected);
  }
  LM_Classifier empty;
  EXPECT_EQ(empty.classify(U16(u"c")), 0u);
}

TEST(LmClassifier, IncorrectLinesKeepTheModelsBeforeThem) {
  qdtest::TempDir dir;
  dir.write("a", ModelFor(0.5, 0.5));
  struct Case {
    const char* name;
    std::string configuration;
    size_t kept;
  } cases[] = {
      {"two fields", "a\t1\t3\na\t1\n", 1},
      {"four fields", "a\t1\t3\t4\n", 0},
      {"an empty line", "a\t1\t3\n\na\t1\t3\n", 1},
      {"order 0", "a\t1\t3\na\t1\t0\n", 1},
      {"negative order", "a\t1\t-2\n", 0},
      {"order below 1 after truncation", "a\t1\t0.9\n", 0},
      {"order not a number", "a\t1\tthree\n", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string conf = dir.write("conf", k.configuration);
    LM_Classifier c;
    EXPECT_EQ(Failure(c, conf), "Model configuration file has incorrect format: " + conf);
    EXPECT_EQ(c.size(), k.kept);
  }
  // A model that cannot be opened fails as the model does, after the others.
  const std::string conf = dir.write("conf", "a\t1\t3\nmissing\t1\t3\n");
  LM_Classifier c;
  EXPECT_EQ(Failure(c, conf), "Unable to open file: " + dir.file("missing") +
                                  " (a character n-gram model, needed by the classifier "
                                  "configured in " +
                                  conf + ")");
  EXPECT_EQ(c.size(), 1u);
  // Models add up across calls.
  c.initialize(dir.write("conf2", "a\t1\t3\n").c_str());
  EXPECT_EQ(c.size(), 2u);
  EXPECT_EQ(Failure(c, dir.file("absent")), "Unable to open file: " + dir.file("absent") +
                                                " (the list of a classifier's n-gram models)");
  // A directory, a FIFO without a writer and a device are not lists of
  // models: none is opened (nor read as an empty list).
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {dir.path(), fifo, std::string("/dev/zero")}) {
    LM_Classifier odd;
    EXPECT_EQ(Failure(odd, path),
              "Unable to open file: " + path + " (the list of a classifier's n-gram models)");
    EXPECT_EQ(odd.size(), 0u);
  }
}

} // namespace
