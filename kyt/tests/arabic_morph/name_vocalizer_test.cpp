// The public Arabic name vocalizer: the splitting of a text into words,
// the vocalisation of each from the analyses that suit a name, its
// initialisation and errors; and over faker's Arabic person names, that
// it only ever adds marks to the letters it was given.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "ext_analysis_fixtures.h"
#include "faker_names.h"
#include "qd_arabic_name_vocalizer.h"

namespace {

using namespace arabic_morph_test;
using qdtest::ArabicKind;

std::unique_ptr<QD_ArabicNameVocalizer> Opened(const std::string& directory) {
  std::unique_ptr<QD_ArabicNameVocalizer> v(QD_ArabicNameVocalizer::Create());
  v->Initialize(directory.c_str());
  return v;
}

struct Vocalized {
  std::u16string out;
  bool any, all;
};

Vocalized Vocalize(QD_ArabicNameVocalizer& v, const std::u16string& text,
                   const std::u16string& before = u"") {
  Vocalized r{before, true, false};
  qd_ustring out = Q(before);
  v.BestEffortVocalizeArabicName(P(text), static_cast<unsigned>(text.size()), out, r.any, r.all);
  r.out = U(out);
  return r;
}

TEST(ArabicNameVocalizer, VocalisesWordByWord) {
  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter(ExtLexicon()).WriteDirectory(dir.path());
  auto v = Opened(dir.path());
  const struct {
    const char *in, *out; // Buckwalter
    bool any, all;
  } cases[] = {
      {"mHmd Ely", "muHam~ad Ealiy", true, true}, // kasra, yeh, shadda loses the shadda
      {"y", "iy~", true, true},                   // unless three units or fewer
      {"(mHmd)", "(muHam~ad)", true, true},
      {"mHmd xyz", "muHam~ad xyz", true, false},
      {"xyz", "xyz", false, false},
      {"fATmp", "faATimap", true, true},
      {"fATmh", "faATimap", true, true}, // the teh marbuta reading
      {"ktb", "kutub", true, true},      // not the verb
      {"wmHmd", "wmHmd", false, false},  // a conjunction is no name
      {"kbyrA", "kbyrA", false, false},  // nor a tanwin ending
      {"mHamd", "muHam~ad", true, true}, // agreeing marks
      {"mHimd", "mHimd", false, false},  // disagreeing marks: copied
      {"EaliY", "Ealiy", true, true},
      {"zyd", "zyd", false, false}, // an unrecognised word first
  };
  for (const auto& c : cases) {
    const std::vector<std::u16string> t = Buckwalter({c.in, c.out});
    const Vocalized r = Vocalize(*v, t[0], u"> ");
    EXPECT_EQ(r.out, u"> " + t[1]) << c.in;
    EXPECT_EQ(r.any, c.any) << c.in;
    EXPECT_EQ(r.all, c.all) << c.in;
  }
  // Digits, spaces and Latin letters separate words and stay as they are.
  const std::u16string muhammad = Bw("muHam~ad"), ali = Bw("Ealiy");
  const struct {
    std::u16string in, out;
    bool any, all;
  } raw[] = {
      {u"abc 12", u"abc 12", false, true},
      {u"", u"", false, true},
      {Bw("mHmd") + u"\u0661" + Bw("Ely"), muhammad + u"\u0661" + ali, true, true},
      {u" " + Bw("mHmd") + u"x" + Bw("Ely") + u". ", u" " + muhammad + u"x" + ali + u". ", true,
       true},
  };
  for (const auto& c : raw) {
    const Vocalized r = Vocalize(*v, c.in, u"kept|");
    EXPECT_EQ(r.out, u"kept|" + c.out);
    EXPECT_EQ(r.any, c.any);
    EXPECT_EQ(r.all, c.all);
  }
}

TEST(ArabicNameVocalizer, Initialisation) {
  qdtest::TempDir dir;
  const qdtest::ArabicDictionaryWriter writer(ExtLexicon());
  writer.WriteDirectory(dir.path(), {"dictStems-LE.bin"});
  std::unique_ptr<QD_ArabicNameVocalizer> v(QD_ArabicNameVocalizer::Create());
  try {
    v->Initialize(dir.path().c_str());
    FAIL() << "no error";
  } catch (const QD_ArabicVocalizerError& e) {
    EXPECT_EQ(e.code, -102);
    EXPECT_EQ(std::string(e.message),
              "Unable to initialize Arabic Stemwork:\r\nA required file "
              "could not be found or opened: " +
                  dir.path() + "/dictStems-LE.bin");
    // Copies own their messages.
    QD_ArabicVocalizerError copy(e);
    QD_ArabicVocalizerError assigned(1, "other");
    assigned = copy;
    EXPECT_NE(copy.message, e.message);
    EXPECT_STREQ(assigned.message, e.message);
    EXPECT_EQ(assigned.code, -102);
  }
  // After a failure a second call tries again.
  writer.WriteDirectory(dir.path());
  v->Initialize(dir.path().c_str());
  EXPECT_EQ(Vocalize(*v, Bw("mHmd")).out, Bw("muHam~ad"));
  // After a success it does nothing, even with a directory that does not
  // exist.
  v->Initialize((dir.path() + "/none").c_str());
  EXPECT_EQ(Vocalize(*v, Bw("mHmd")).out, Bw("muHam~ad"));
  QD_ArabicVocalizerError empty(3, nullptr);
  EXPECT_STREQ(empty.message, "");
}

// The letters the analysis treats as one: alef forms, the final heh and
// teh marbuta, the final alef maksura and yeh, farsi yeh, keheh; marks,
// tatweel and superscript alef dropped.
std::u16string Folded(const std::u16string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    if ((u >= 0x064B && u <= 0x0652) || u == 0x0640 || u == 0x0670) continue;
    size_t next = i + 1;
    while (next < s.size() &&
           ((s[next] >= 0x064B && s[next] <= 0x0652) || s[next] == 0x0670 || s[next] == 0x0640))
      ++next;
    const bool final = next == s.size() || !(s[next] >= 0x0620 && s[next] <= 0x06D5);
    if (u == 0x0622 || u == 0x0623 || u == 0x0625 || u == 0x0671) u = 0x0627;
    if (u == 0x06CC) u = 0x064A;
    if (u == 0x06A9 || u == 0x06AA) u = 0x0643;
    if (u == 0x06C1) u = 0x0647;
    if (final && u == 0x0647) u = 0x0629;
    if (final && u == 0x0649) u = 0x064A;
    out += u;
  }
  return out;
}

bool IsArabicLetter(char16_t u) {
  return (u >= 0x0620 && u <= 0x065F) || (u >= 0x0670 && u <= 0x06D5);
}

// The spelling under which the analysis looks a word up.
std::u16string Unified(std::u16string w) {
  std::u16string s;
  for (char16_t u : w) {
    if ((u >= 0x064B && u <= 0x0652) || u == 0x0640 || u == 0x0670) continue;
    if (u == 0x06CC) u = 0x064A;
    if (u == 0x0671) u = 0x0627;
    if (u == 0x06A9 || u == 0x06AA) u = 0x0643;
    if (u == 0x06C1) u = 0x0647;
    s += u;
  }
  if (!s.empty() && (s[0] == 0x0623 || s[0] == 0x0625)) s[0] = 0x0627;
  return s;
}

TEST(ArabicNameVocalizer, FakerNames) {
  const std::vector<std::u16string> names = qdtest::FakerNames({"ar_AA", "ar_SA", "ar_PS"});
  ASSERT_GT(names.size(), 500u);
  // Authored vocalisations of some of the names (Buckwalter).
  const std::vector<std::pair<std::string, std::string>> authored = {
      {"xAld", "xAlid"},   {"Hsn", "Hasan"},      {"Hsyn", "Husayon"}, {"jmAl", "jamAl"},
      {"HAmd", "HAmid"},   {"Hmzp", "Hamozap"},   {"jEfr", "jaEofar"}, {"tmym", "tamiym"},
      {"bdr", "bador"},    {"bkr", "bakor"},      {"jAbr", "jAbir"},   {"HAtm", "HAtim"},
      {"Ely", "Ealiy~"},   {"mHmd", "muHam~ad"},  {"AHmd", ">aHomad"}, {"twfyq", "tawofiyq"},
      {"Hydr", "Hayodar"}, {"jmylp", "jamiylap"}, {"sEd", "saEod"},    {"ETyp", "EaTiy~ap"},
      {"Ebd", "Eabod"},
  };
  std::vector<std::string> words;
  for (const auto& a : authored) {
    words.push_back(a.first);
    words.push_back(a.second);
  }
  const std::vector<std::u16string> decoded = Buckwalter(words);
  std::map<std::u16string, std::u16string> vocalisation;
  for (size_t i = 0; i < authored.size(); ++i) vocalisation[decoded[2 * i]] = decoded[2 * i + 1];

  // Every word of the lists; one in eleven is left out of the lexicon.
  std::set<std::u16string> stems;
  size_t n = 0;
  for (const std::u16string& name : names)
    for (size_t i = 0; i < name.size();) {
      size_t j = i;
      while (j < name.size() && IsArabicLetter(name[j])) ++j;
      if (j > i && ++n % 11 != 0) stems.insert(Unified(name.substr(i, j - i)));
      i = j == i ? j + 1 : j;
    }
  qdtest::ArabicLexicon lex;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kSuffix, u"", {{30}});
  size_t known = 0;
  for (const std::u16string& s : stems) {
    if (s.empty()) continue;
    const auto it = vocalisation.find(s);
    known += it != vocalisation.end();
    lex.Add(ArabicKind::kStem, s,
            {{21,
              {{static_cast<uint16_t>(s.size()), 0x0619}},
              it != vocalisation.end() ? it->second : u""}});
  }
  ASSERT_GE(known, 10u);
  lex.Allow(1, 21, 1);
  lex.Allow(1, 30, 4);
  lex.Allow(21, 30, 2);
  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter(lex).WriteDirectory(dir.path());
  auto v = Opened(dir.path());

  // Whether a word (without marks) is vocalised: its first spelling
  // variant in the lexicon has an authored vocalisation.
  const auto vocalised = [&](const std::u16string& word) {
    std::u16string s = Unified(word);
    std::vector<std::u16string> variants{s};
    if (s.back() == 0x0649) variants.push_back(s.substr(0, s.size() - 1) + u"\u064A");
    if (s.back() == 0x0647) variants.push_back(s.substr(0, s.size() - 1) + u"\u0629");
    for (const std::u16string& t : variants)
      if (stems.count(t)) return vocalisation.count(t) > 0;
    return false;
  };
  size_t any_count = 0, checked = 0;
  for (const std::u16string& name : names) {
    const Vocalized r = Vocalize(*v, name);
    EXPECT_EQ(Folded(r.out), Folded(name));
    bool marked = false, any = false, all = true;
    for (size_t i = 0; i < name.size();) {
      size_t j = i;
      while (j < name.size() && IsArabicLetter(name[j])) ++j;
      if (j > i) {
        const std::u16string w = name.substr(i, j - i);
        for (char16_t u : w) marked = marked || (u >= 0x064B && u <= 0x0652) || u == 0x0670;
        const bool yes = vocalised(w);
        any = any || yes;
        all = all && yes;
      }
      i = j == i ? j + 1 : j;
    }
    if (marked) continue;
    ++checked;
    any_count += any;
    EXPECT_EQ(r.any, any) << std::string(name.begin(), name.end()).size();
    EXPECT_EQ(r.all, all);
  }
  EXPECT_GT(any_count, 10u);
  EXPECT_GT(checked, 500u);
}

} // namespace
