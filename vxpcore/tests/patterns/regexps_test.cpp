// Pattern sets read from pattern XML: languages of expressions and
// definitions, definition scopes, the reader's messages and results,
// includes (and include cycles), compiling once, and the dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../framework/log_capture.h"
#include "qd_vxp_netypes.h"
#include "qd_vxp_regexps.h"

namespace {

// Feeds small XML documents, from memory or from temporary files, to the pattern reader and checks
// the resulting set, the integer result and the logged messages. Most tests build a Loaded, which
// captures the log and parses in its constructor, so the test body only has to look at the
// outcome. The include tests write real files through TempDir and call the reader directly. A
// result of 1 means success and a negative one failure, and a failed read can still leave
// expressions in the set. Expressions without a language are found under kUnknown.
constexpr auto kUnknown = static_cast<QD_LanguageID_enum>(0);
constexpr auto kEnglish = static_cast<QD_LanguageID_enum>(11);
constexpr auto kFrench = static_cast<QD_LanguageID_enum>(14);

std::string Utf8(const qd_ustring& s) { return qd_ustrtostr(s); }

// Matches on a substring, so a test can give only the part of a message it cares about.
bool Contains(const std::vector<std::string>& messages, const std::string& text) {
  for (const std::string& m : messages) {
    if (m.find(text) != std::string::npos) return true;
  }
  return false;
}

// The log member is constructed before the constructor body runs, so messages from parsing are
// captured. The reader is a local of the constructor, while the filled set stays available to the
// test.
struct Loaded {
  QD_Regexps set;
  int result = 0;
  LogCapture log;
  explicit Loaded(const std::string& xml) {
    // The QD_CNET instance is shared by the tests of a process, so it is initialized only once.
    // Tests compare type ids such as that of PERSON through it.
    if (!QD_CNET::GetInstance()->isInitialized()) QD_CNET::GetInstance()->initBuiltIn();
    x_REGEXP_OptionsParser reader(&set);
    result = reader.InitializeFromBuffer(xml.data(), xml.size());
  }
  // Gives the stored patterns in order, with their ${...} names already replaced. A language
  // without an entry also yields an empty list, so tests that must tell the two apart call Get and
  // compare with nullptr.
  std::vector<std::string> Patterns(QD_LanguageID_enum language) const {
    std::vector<std::string> out;
    if (const auto* entry = set.Get(language)) {
      for (const auto& r : entry->regexes) out.push_back(Utf8(r->pattern));
    }
    return out;
  }
};

std::string Doc(const std::string& body) { return "<regexps>" + body + "</regexps>"; }

TEST(Regexps, LanguageLists) {
  // A bad code is dropped without ending the list: "english,fr" still yields French. Blanks after
  // a comma are skipped and duplicates are kept, so "en,  en" gives English twice.
  const struct {
    const char* lang;
    std::vector<QD_LanguageID_enum> languages;
    const char* warning; // "" for none
  } rows[] = {
      {"en, fr", {kEnglish, kFrench}, ""},
      {"en,xx9", {kEnglish}, "Language code xx9 invalid. Ignored."},
      {"xx9", {}, "Language code xx9 invalid. Ignored."},
      {"english,fr", {kFrench}, "Language code english too long."},
      {"en,  en", {kEnglish, kEnglish}, ""},
  };
  for (const auto& row : rows) {
    LogCapture log;
    // The caller owns the returned vector. It is dereferenced below even for "xx9", so a list
    // without a valid code has to give an empty vector, not null.
    std::unique_ptr<std::vector<QD_LanguageID_enum>> got(
        convertLangCodeListToLangIDVector(row.lang));
    EXPECT_EQ(*got, row.languages) << row.lang;
    if (*row.warning != '\0') {
      EXPECT_TRUE(Contains(log.On(0), row.warning)) << row.lang;
    }
  }
}

TEST(Regexps, ExpressionsLandInTheirLanguages) {
  Loaded both(Doc("<regexp type='PERSON' lang='en, fr'>a+</regexp>"));
  EXPECT_EQ(both.result, 1);
  ASSERT_NE(both.set.Get(kEnglish), nullptr);
  ASSERT_NE(both.set.Get(kFrench), nullptr);
  EXPECT_EQ(both.set.Get(kEnglish)->regexes.at(0)->number, 1u);
  EXPECT_EQ(both.set.Get(kFrench)->regexes.at(0)->number, 1u);
  EXPECT_EQ(both.set.Get(kEnglish)->regexes[0]->type, QD_CNET::GetInstance()->getID("PERSON"));

  // Each unknown code costs one warning, hence two messages, but the result remains 1 because a
  // bad language is no failure.
  Loaded unknown_only(Doc("<regexp type='PERSON' lang='xx9,yy8'>a</regexp>"));
  EXPECT_EQ(unknown_only.result, 1);
  EXPECT_EQ(unknown_only.log.On(0).size(), 2u);
  EXPECT_EQ(unknown_only.set.Get(kEnglish), nullptr);

  Loaded no_lang(Doc("<regexp type='PERSON'>b</regexp>"));
  EXPECT_EQ(no_lang.Patterns(kUnknown), std::vector<std::string>{"b"});
  EXPECT_EQ(no_lang.set.Get(kEnglish), nullptr);
}

TEST(Regexps, DefinitionScopes) {
  // Names are replaced as each expression is read, in document order. The first ${D} finds only
  // the common definition and becomes [0-9]; once the English D has been read, it takes precedence
  // and the second becomes [a-z]. The first pattern keeps its earlier value.
  Loaded common(
      Doc("<define name='D'>[0-9]</define>"
          "<regexp type='PERSON' lang='en'>${D}x</regexp>"
          "<define name='D' lang='en'>[a-z]</define>"
          "<regexp type='PERSON' lang='en'>${D}y</regexp>"));
  EXPECT_EQ(common.result, 1);
  EXPECT_EQ(common.Patterns(kEnglish), (std::vector<std::string>{"[0-9]x", "[a-z]y"}));

  // A definition must precede its use. The English expression is dropped and makes the result -52,
  // yet reading goes on, so the later definition and expression still produce "l".
  Loaded later(
      Doc("<regexp type='PERSON' lang='en'>${L}</regexp>"
          "<define name='L'>l</define><regexp type='PERSON'>${L}</regexp>"));
  EXPECT_EQ(later.result, -52);
  EXPECT_TRUE(later.Patterns(kEnglish).empty());
  EXPECT_EQ(later.Patterns(kUnknown), std::vector<std::string>{"l"});
  EXPECT_TRUE(Contains(later.log.On(1),
                       "Pattern Match Entity Extractor: file: ; id: 1, "
                       "'name 'L' could not be substituted'"));

  Loaded nameless(Doc("<define>v</define>"));
  EXPECT_EQ(nameless.result, -52);
  EXPECT_TRUE(Contains(nameless.log.On(1), "'name' is required for a 'define'."));
  EXPECT_TRUE(Contains(nameless.log.On(1), "Pattern Match Entity Extractor: 'empty name'"));
}

TEST(Regexps, AttributeProblems) {
  // An unknown value for the flag is logged and leaves it false, but does not fail the read.
  Loaded maybe(
      Doc("<regexp type='PERSON' allow-partial-matches='maybe'>a</regexp>"
          "<regexp type='PERSON' allow-partial-matches='yes'>b</regexp>"));
  EXPECT_EQ(maybe.result, 1);
  EXPECT_TRUE(Contains(maybe.log.On(1), "Bad value for allow-partial-matches: 'maybe'"));
  const auto* entry = maybe.set.Get(kUnknown);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->regexes.at(0)->allow_partial);
  EXPECT_TRUE(entry->regexes.at(1)->allow_partial);

  // A missing type fails the read but keeps the expression, unlike an unresolved name, which drops
  // it.
  Loaded untyped(Doc("<regexp>a</regexp>"));
  EXPECT_EQ(untyped.result, -52);
  EXPECT_TRUE(Contains(untyped.log.On(1), "Missing type attribute on expression 1."));
  EXPECT_EQ(untyped.Patterns(kUnknown), std::vector<std::string>{"a"});
}

TEST(Regexps, CompileOnceAndFailForGood) {
  Loaded good(Doc("<regexp type='PERSON' lang='en'>a(b)c</regexp>"));
  EXPECT_EQ(good.set.Compile(kEnglish), true);
  EXPECT_EQ(good.set.Compile(kEnglish), true);
  // Counts the messages of both Compile calls; a single one shows that the second call reused the
  // first outcome.
  size_t compiling = 0;
  for (const auto& m : good.log.On(2))
    compiling += m.find("Compiling regexes") != std::string::npos;
  EXPECT_EQ(compiling, 1u);
  EXPECT_TRUE(good.set.Get(kEnglish)->regexes[0]->compiled);
  EXPECT_FALSE(good.set.Compile(kFrench));

  Loaded bad(Doc("<regexp type='PERSON' lang='en'>a(</regexp>"));
  EXPECT_FALSE(bad.set.Compile(kEnglish));
  EXPECT_TRUE(Contains(bad.log.On(1), "Invalid regular expression: 'parentheses () not balanced'"));
  EXPECT_TRUE(Contains(bad.log.On(1), "Pattern Match Entity Extractor: 'a('."));
  // With the log emptied, silence on the second call shows that the failure was remembered and not
  // reported again.
  bad.log.Clear();
  EXPECT_FALSE(bad.set.Compile(kEnglish));
  EXPECT_TRUE(bad.log.Messages().empty());
}

TEST(Regexps, DumpOfACompiledSet) {
  Loaded set(
      Doc("<define name='D' lang='en'>[0-9]</define>"
          "<regexp type='LOCATION' lang='en' group='g'>${D}+</regexp>"));
  ASSERT_TRUE(set.set.Compile(kEnglish));
  char* text = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&text, &size);
  ASSERT_NE(stream, nullptr);
  set.set.Dump(stream);
  // The stream sets text and size only when flushed or closed, so they are read after this call.
  // The buffer then belongs to the caller, who frees it.
  std::fclose(stream);
  EXPECT_EQ(std::string(text, size),
            "lang: eng, compiled: true, error: false\n"
            "  defined variables:\n"
            "    'D': '[0-9]'\n"
            "  regexes:\n"
            "    1: LOCATION: partials ignored: g: [0-9]+\n"
            "\n");
  std::free(text);
}

class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/qd_regexps_XXXXXX";
    // mkdtemp replaces the X characters in place, which is why name is a writable array and not a
    // pointer to a literal.
    path_ = mkdtemp(name);
  }
  ~TempDir() {
    // The files go first because rmdir removes only an empty directory.
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(path_.c_str());
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string full = path_ + "/" + name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a reader opens it.
    std::ofstream(full) << text;
    files_.push_back(full);
    return full;
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

TEST(Regexps, FilesAndIncludes) {
  TempDir dir;
  const std::string inner = dir.Write("inner.xml", Doc("<regexp type='PERSON'>i</regexp>"));
  const std::string outer = dir.Write(
      "outer.xml", Doc("<regexp type='PERSON'>o</regexp><regexppath>" + inner + "</regexppath>"));
  LogCapture log;
  QD_Regexps set;
  x_REGEXP_OptionsParser reader(&set);
  EXPECT_EQ(reader.InitializeFromFile(outer.c_str(), "outer"), 1);
  const auto* entry = set.Get(kUnknown);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->regexes.size(), 2u);
  EXPECT_EQ(entry->regexes[1]->number, 1u); // the include counts afresh
  EXPECT_EQ(entry->regexes[0]->source, QD_CNET::GetInstance()->getSourceID(3, "outer"));
  EXPECT_EQ(entry->regexes[1]->source, QD_CNET::GetInstance()->getSourceID(3, inner));
  // Rules out that the source ids agree merely because both are 0.
  EXPECT_NE(entry->regexes[1]->source, 0u);

  // A file that includes itself, or one that includes it back.
  const std::string self = dir.Write(
      "self.xml",
      Doc("<regexp type='PERSON'>s</regexp><regexppath>" + dir.Write("x", "") + "</regexppath>"));
  // Written empty first, because b needs the path of a before a can name b. The rewrite below
  // needs no second Write, as the path is already listed for removal.
  const std::string a = dir.Write("a.xml", "");
  const std::string b = dir.Write("b.xml", Doc("<regexppath>" + a + "</regexppath>"));
  std::ofstream(a) << Doc("<regexp type='PERSON'>a</regexp><regexppath>" + b + "</regexppath>");
  std::ofstream(self) << Doc("<regexp type='PERSON'>s</regexp><regexppath>" + self +
                             "</regexppath>");
  for (const std::string& start : {self, a}) {
    QD_Regexps cyclic;
    x_REGEXP_OptionsParser cycle_reader(&cyclic);
    log.Clear();
    EXPECT_EQ(cycle_reader.InitializeFromFile(start.c_str(), nullptr), -52) << start;
    EXPECT_TRUE(Contains(log.On(1), "includes itself")) << start;
    // The expression read before the cycle was noticed stays in the set, once.
    EXPECT_EQ(cyclic.Get(kUnknown)->regexes.size(), 1u) << start;
  }

  // Files that each include the next one twice: every file is read once,
  // so the set holds one expression per file (not 2^n - 1 of the last).
  std::string next;
  // Built from the last file backwards: level 16 includes nothing, and each lower level names the
  // file written just before it twice. At the end next is level0.xml. Without the read-once rule
  // the 17 files would give 131071 expressions.
  for (int level = 16; level >= 0; --level) {
    std::string body = "<regexp type='PERSON'>l" + std::to_string(level) + "</regexp>";
    if (!next.empty())
      body += "<regexppath>" + next + "</regexppath><regexppath>" + next + "</regexppath>";
    next = dir.Write("level" + std::to_string(level) + ".xml", Doc(body));
  }
  QD_Regexps diamonds;
  x_REGEXP_OptionsParser diamond_reader(&diamonds);
  // A repeated include that forms no cycle is skipped without failing the read.
  EXPECT_EQ(diamond_reader.InitializeFromFile(next.c_str(), nullptr), 1);
  EXPECT_EQ(diamonds.Get(kUnknown)->regexes.size(), 17u);

  QD_Regexps none;
  x_REGEXP_OptionsParser missing(&none);
  // The reader tells its failures apart: -100 for a file that does not exist, -51 for an empty or
  // null input, and -52 for content it cannot accept, here a root element that is never closed.
  EXPECT_EQ(missing.InitializeFromFile((dir.Write("gone", "") + ".missing").c_str(), nullptr),
            -100);
  EXPECT_EQ(missing.InitializeFromFile("", nullptr), -51);
  EXPECT_EQ(missing.InitializeFromFile(nullptr, nullptr), -51);
  EXPECT_EQ(missing.InitializeFromBuffer("", 0), -51);
  EXPECT_EQ(missing.InitializeFromBuffer("<regexps>", 9), -52);
}

} // namespace

namespace {

TEST(Regexps, DebugDumpsTheSetWhateverTheResult) {
  // "yes" and "true" turn the dump on, "on" does not. The second row lacks a type, so it shows
  // that a failed read is dumped as well.
  const struct {
    const char* debug;
    const char* body;
    int result;
    bool dumped;
  } rows[] = {
      {"yes", "<regexp type='PERSON' lang='en'>d</regexp>", 1, true},
      {"true", "<regexp lang='en'>d</regexp>", -52, true},
      {"on", "<regexp type='PERSON' lang='en'>d</regexp>", 1, false},
  };
  for (const auto& row : rows) {
    const std::string xml =
        std::string("<regexps debug='") + row.debug + "'>" + row.body + "</regexps>";
    // The dump is written while Loaded parses in its constructor, so capturing has to start before
    // that object exists.
    testing::internal::CaptureStderr();
    Loaded loaded(xml);
    const std::string dumped = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded.result, row.result) << row.debug;
    EXPECT_EQ(dumped.find("lang: eng, compiled: false, error: false\n") != std::string::npos,
              row.dumped)
        << row.debug << ": " << dumped;
  }
}

} // namespace
