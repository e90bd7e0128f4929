/*
 * Builds the lists of pattern, text, flags and start offset on which regular expression matching
 * is exercised; no expected result is stored with a case. One list is fixed: a table of patterns
 * with their texts, followed by deep nests and a long chain put together in loops. Another comes
 * from a random grammar whose generator object carries its random stream and group count from call
 * to call. The last crosses groups, quantifiers and places for back references, and only its texts
 * are random. The random lists depend on their seed and on the order of the draws, so an added
 * draw changes the cases after it.
 */
#include "regex/regex_cases.h"

#include <random>
#include <string>

namespace regex_test {

namespace {

// One row of the table. The flags and the start offset apply to each text of the row. Rows are
// filled by position, so a row that needs a start offset must also give its flags, as in 0, 1.
struct Entry {
  std::u16string pattern;
  std::vector<std::u16string> texts;
  int cflags = 0;
  size_t start = 0;
};

// Each pattern against each of its texts.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      // Literals, dot, brackets, classes.
      {u"a", {u"", u"a", u"ba", u"bbb"}},
      {u"abc", {u"xabcx", u"ababc", u"abd"}},
      {u"a.c", {u"abc", u"a\nc", u"ac", u"a\u0436c"}},
      {u"[a-c]+", {u"xxbcaz", u"d"}},
      {u"[^a-c]+", {u"abcdefa", u"abc"}},
      {u"[[:alpha:]]+", {u"12\u0436\u0437x3", u"\u4E2D\u6587!"}},
      {u"[[:digit:]]+", {u"ab123cd", u"\u0661\u0662"}},
      {u"\\d+", {u"ab123cd45"}},
      {u"\\w+", {u"--\u00E9t\u00E9--", u"\u0645\u062D\u0645\u062F bin"}},
      {u"\\W+", {u"ab, cd", u"abc"}},
      {u"\\s+", {u"a \t\nb", u"ab"}},
      {u"\\S+", {u"  ab  "}},
      {u"[\u00E9\u0436]+", {u"a\u00E9\u0436\u00E9b"}},
      {u"[\u0430-\u044F]+", {u"Ivan \u0418\u0432\u0430\u043D"}},
      {u"\u0627\u0644", {u"\u0639\u0628\u062F \u0627\u0644\u0644\u0647"}},
      {u"[\u4E00-\u9FFF]{2}", {u"Li \u674E\u5C0F\u9F99"}},
      {u"a\\u0436b", {u"xa\u0436b"}},
      {u"\\x41", {u"zAz"}},
      {u"a\\.b", {u"a.b", u"axb"}},
      {u"\\0", {std::u16string(u"a\0b", 3)}},
      // Greedy and non-greedy quantifiers.
      {u"a*", {u"", u"aaa", u"baaa"}},
      {u"a+", {u"baaab"}},
      {u"a?b", {u"ab", u"b", u"aab"}},
      {u"a{2}", {u"aaaa", u"a"}},
      {u"a{2,}", {u"aaaaa", u"a"}},
      {u"a{1,3}", {u"aaaaa"}},
      {u"a{0,0}b", {u"ab"}},
      {u"a*?", {u"aaa"}},
      {u"a+?", {u"aaa"}},
      {u"a??b", {u"ab"}},
      {u"a{2,4}?", {u"aaaaa"}},
      {u"a*?b", {u"aaab"}},
      {u"(a+?)(a*)", {u"aaaa"}},
      {u"(a*)(a+?)", {u"aaaa"}},
      {u"(a+)(a+?)", {u"aaaa"}},
      {u"(a*?)(a*)", {u"aaaa"}},
      {u"(.*?)(\\d+)", {u"abc123def"}},
      {u"(.*)(\\d+)", {u"abc123def"}},
      {u"(.+?)(\\d*)$", {u"ab12"}},
      {u"x(.*?)y", {u"xaaybby"}},
      {u"x(.*)y", {u"xaaybby"}},
      {u"(a|ab)(c|bcd)(d*)", {u"abcd"}},
      {u"(a|ab)(bc|c)", {u"abc"}},
      {u"(ab|a)(bc|c)", {u"abc"}},
      {u"(a*)*", {u"b", u"aa"}},
      {u"(a*)+", {u"b", u"aa"}},
      {u"(a|b)*", {u"abab"}},
      {u"(a|b)*?c", {u"ababc"}},
      {u"(a(b)?)+", {u"aba"}},
      {u"((a)|b)+", {u"ab", u"ba"}},
      {u"(a)|(b)", {u"b", u"a"}},
      {u"(a)?(b)", {u"b", u"ab"}},
      {u"(a)(b)?", {u"a", u"ab"}},
      {u"((a)(b))", {u"ab"}},
      {u"(?:a|b)+(c)", {u"abac"}},
      {u"(a){2}", {u"aa"}},
      {u"(a|b){1,2}?(b)", {u"abb"}},
      {u"(\u00E9+)(\u0436*)", {u"x\u00E9\u00E9\u0436"}},
      // Groups around groups: segments that differ only by empty arcs,
      // which the compiler builds once for all the nodes over them.
      {u"(((a+)))(b)", {u"aab", u"b"}},
      {u"((((a|b)c)))*d", {u"acbcd", u"d"}},
      {u"^((a)(?:(b)))$", {u"ab", u"abb"}},
      {u"(?:((a)))*?(a)", {u"aaa"}},
      {u"x((y))?((z))", {u"xz", u"xyz"}},
      {u"(((a)))\\3", {u"aa", u"ab"}},
      {u"((^a))|((b$))", {u"a", u"b", u"ab"}},
      {u"(((a)(?=b)))", {u"ab", u"aa"}},
      // Alternation and empty alternatives.
      {u"ab|cd", {u"xcdab"}},
      {u"a|ab|abc", {u"abc"}},
      {u"(|a)b", {u"ab", u"b"}},
      {u"(a|)+", {u"aa"}},
      {u"()", {u"", u"a"}},
      {u"(())", {u"a"}},
      {u"x*|y", {u"y"}},
      // Back references.
      {u"(a)\\1", {u"aa", u"ab", u"baab"}},
      {u"(a+)\\1", {u"aaaa", u"aaa", u"aaaaa"}},
      {u"(a*)\\1", {u"aaa", u"b"}},
      {u"(a+?)\\1", {u"aaaa"}},
      {u"(.)\\1", {u"abccd", u"abcd"}},
      {u"(\\w+) \\1", {u"the the", u"hello world world"}},
      {u"(\u0436+)\\1", {u"\u0436\u0436\u0436"}},
      {u"(a)(b)\\2\\1", {u"abba", u"abab"}},
      {u"(a|b)\\1", {u"ab", u"abb"}},
      {u"(a|b)*\\1", {u"abb", u"aba"}},
      {u"(a)|b\\1", {u"b", u"ba"}},
      {u"(a)?b\\1", {u"ab", u"aba", u"b"}},
      {u"(a)*\\1", {u"aaa", u"b"}},
      {u"(a)\\1{2}", {u"aaaa", u"aa"}},
      {u"(a)\\1{1,2}", {u"aaaa"}},
      {u"(a)\\1*", {u"aaaa", u"ab"}},
      {u"(a)\\1+", {u"a", u"aaa"}},
      {u"(a)\\1*?", {u"aaa"}},
      // A quantified back reference repeats the captured text, zero times
      // included, and fails whatever its minimum when its group took no part.
      {u"^(.)\\1*$", {u"ab", u"aaa", u"a"}},
      {u"(.)\\1*", {u"ab", u"abbbc"}},
      {u"(.)\\1*?b", {u"aab", u"abb"}},
      {u"^(ab|cd)\\1*$", {u"abcd", u"cdcdcd", u"ab"}},
      {u"^(ab|cd)\\1{0,}?$", {u"abcd", u"abab"}},
      {u"(.)x|\\1*y", {u"aby", u"y", u"axy"}},
      {u"(a)|b\\1?", {u"b", u"ba"}},
      {u"(a)|b\\1{0,2}", {u"b"}},
      {u"(a)|b(?:\\1)*", {u"b"}},
      {u"(a*)b\\1*c", {u"bc", u"aabaac"}},
      {u"(ab)\\1+c", {u"abababc", u"abc"}},
      {u"((a)b)\\2", {u"aba", u"abb"}},
      {u"(a)(b)?\\2", {u"a", u"abb"}},
      {u"(a+?)b\\1", {u"aaba", u"xaaba"}},
      {u"(a*)b\\1", {u"aaba"}},
      {u"^(.+)\\1$", {u"abab", u"aba"}},
      {u"(.+)\\1", {u"xyzabab"}},
      {u"(.*)x\\1", {u"abxab", u"bxb", u"x"}},
      {u"(a|ab)\\1", {u"abab"}},
      {u"(a)(?:\\1|b)c", {u"aac", u"abc"}},
      {u"(A)\\1", {u"Aa", u"aA"}, REG_ICASE},
      {u"(\u00E9)\\1", {u"\u00E9\u00C9"}, REG_ICASE},
      {u"(.)(.)\\2\\1", {u"xabbay"}},
      // Repeated groups holding back references compare them in every
      // repetition; captures are those of the last one.
      {u"^(a|b)(?:\\1x){2}$", {u"aaxax", u"abxax", u"bbxbx", u"baxbx"}},
      {u"(a|b)(?:\\1x){2}", {u"aaxax", u"abxax", u"abxbxbx"}},
      {u"($)(?:\\1){2}", {u"ab"}},
      {u"^(a|b)(?:\\1x){1,3}$", {u"axaxax", u"axaxaxax", u"axbx"}},
      {u"(a)(?:\\1b)+", {u"aababab", u"aabba", u"ab"}},
      {u"(a)(?:\\1b)*", {u"aababab", u"ab", u"a"}},
      {u"(a)(?:\\1b){0,2}", {u"aabababab", u"a"}},
      {u"(a)(?:\\1b)+?", {u"aababab"}},
      {u"(a)(?:\\1b)+?c", {u"aababc", u"aabc"}},
      {u"^(a|b)(?:\\1x)+$", {u"axaxax", u"axaxbx"}},
      {u"(?:(a|b)\\1)+", {u"aabbab", u"aabb", u"abab"}},
      {u"(a)(?:(\\1a?))+$", {u"aaaaa"}},
      {u"(a)(?:(\\1a?\?))+$", {u"aaaaa"}},
      {u"(a)(?:(\\1a?))+?$", {u"aaaaaaa"}},
      {u"(a)(?:(\\1a{0,2}))+?$", {u"aaaaaa"}},
      {u"(a)(?:(\\1a?\?)){2,3}$", {u"aaaaaaa"}},
      {u"(a)(?:x*?(\\1)a?)+$", {u"aaaaa"}},
      {u"(a)(?:(\\1|\\1a))+$", {u"aaaaa"}},
      {u"(a*)(?:\\1b)+", {u"aabaabaab", u"bbb"}},
      {u"(a)(?:(?:\\1b){2})+", {u"aababababab", u"aabab", u"aab"}},
      {u"((a|b)(?:\\2c){2})+", {u"acacbcbc", u"acbc"}},
      {u"(a)(?:(b)\\1)+\\2", {u"abababb", u"ababa"}},
      {u"(?:(a|b)x)+\\1", {u"axbxb", u"axbxa"}},
      {u"(?:(a)|\\1b)+", {u"aab"}},
      // Children that match the empty string.
      {u"(a*)(?:(\\1)b?){3}$", {u"b", u"bb", u"bbbb"}},
      {u"^(a*)c(?:(\\1)b?){3}$", {u"cb", u"cbbb", u"cbbbb"}},
      {u"^(a*)c(?:(\\1)b?)+$", {u"c", u"cbbb"}},
      {u"^(a)c(?:(\\1?)(b?)){3}$", {u"acab", u"acb", u"acaa", u"acabab"}},
      {u"^(a)c(?:(\\1?\?)(b?\?)){3}$", {u"acab", u"acaa"}},
      {u"^(a)c(?:(\\1?)(b?)){2,4}$", {u"acbab", u"acab"}},
      {u"^(a)c(?:(\\1?)(b?)){4}$", {u"acabab"}},
      // Lookahead constraints.
      {u"a(?=b)", {u"ab", u"ac", u"cab"}},
      {u"a(?!b)", {u"ab", u"ac", u"abac"}},
      {u"(?=a)a", {u"ba"}},
      {u"(?!a).", {u"aab"}},
      {u"\\w+(?=\\d)", {u"abc1"}},
      {u"(a+)(?=b)", {u"aaab"}},
      {u"(a+)(?!b)", {u"aaab"}},
      {u"a(?=b|c)", {u"ac"}},
      {u"x(?=.*y)", {u"x..y", u"x.."}},
      {u"(?!ab)[a-z]+", {u"abc"}},
      {u"a(?=$)", {u"aa"}},
      {u"a(?!$)", {u"aa"}},
      {u"(?=\u0436)\\w", {u"a\u0436"}},
      {u"a(?=b(?!c))", {u"abc ab"}},
      // Anchors.
      {u"^a", {u"a", u"ba", u"\na"}},
      {u"a$", {u"a", u"ab", u"a\n"}},
      {u"^$", {u"", u"a", u"\n"}},
      {u"^a", {u"b\na"}, REG_NLANCHOR},
      {u"a$", {u"a\nb"}, REG_NLANCHOR},
      {u"^.*$", {u"ab\ncd"}, REG_NLANCHOR | REG_NLEXCLUDE},
      {u"^b", {u"a\nb"}, REG_NLANCHOR | REG_NLEXCLUDE},
      {u".+", {u"ab\ncd"}, REG_NLEXCLUDE},
      {u"[^x]+", {u"ab\ncd"}, REG_NLEXCLUDE},
      {u"\\Aa", {u"a\na"}, REG_NLANCHOR},
      {u"a\\Z", {u"a\na"}, REG_NLANCHOR},
      {u"(^|b)a", {u"ba", u"a"}},
      {u"a(b|$)", {u"a", u"ab"}},
      {u"^(a*)$", {u"aaa", u"aab"}},
      {u"x^", {u"x"}},
      // Word boundaries.
      {u"\\mab", {u"xab ab"}},
      {u"ab\\M", {u"abx ab"}},
      {u"\\yab\\y", {u"cab ab"}},
      {u"a\\Yb", {u"ab", u"a b"}},
      {u"\\m\\w+\\M", {u"  \u0418\u0432\u0430\u043D  "}},
      {u"\\y", {u"", u"a", u" "}},
      {u"\\Y", {u"a", u"ab"}},
      {u"\\m", {u" a"}},
      {u"\\M", {u"a "}},
      {u"(\\w+)\\M", {u"\u00E9t\u00E9 x"}},
      // Quantified groups of constraints only.
      {u"(?:\\y)*ab", {u"cab ab", u"ab"}},
      {u"(?:\\m|\\M)+b", {u"ab b", u"b"}},
      {u"(?:^|\\y)+x", {u"x", u"ax x", u"ax"}},
      {u"(?:\\y|\\m|\\M|^|$)*a", {u"ba", u" a"}},
      {u"x(?:$|\\y)+", {u"xa", u"x", u"x y"}},
      {u"(?:(?=a)\\y(?!b))+a", {u"ab a", u"ba"}},
      {u"(?:\\m(?:\\M|^)*)+b", {u"ab b"}},
      {u"(\\y)+\\w", {u" a"}},
      {u"((?=a)|\\y|$)+b", {u"ab", u"b", u"a b"}},
      {u"(?:\\M\\M|\\Ma){3}", {u"ab a", u"a", u"aa "}},
      {u"(?:\\y\\y|\\ya){4}", {u"a a", u"aaa", u" "}},
      {u"(\\M\\M|\\Ma)\\1{0,2}x", {u"ax", u"a x"}},
      // Nests of quantified groups that match empty.
      {u"(a*)(?:(?:(\\1?))+){2,}\\1", {u"aaa", u"b", u""}},
      {u"(b?)(?:(?:\\1b*){0,2}){2,}", {u"bbb", u"abb"}},
      {u"((a*)*)*b", {u"aab", u"b", u"a"}},
      // Case-insensitive matching.
      {u"abc", {u"xABC"}, REG_ICASE},
      {u"[a-c]+", {u"ABCD"}, REG_ICASE},
      {u"\u0436", {u"\u0416"}, REG_ICASE},
      {u"\u00C9", {u"\u00E9"}, REG_ICASE},
      {u"(?i)[[:lower:]]", {u"1", u"A", u"_"}},
      {u"[[:upper:]]+", {u"aB1c"}, REG_ICASE},
      {u"(?i)[^[:lower:]]", {u"1"}},
      // Expanded syntax.
      {u"a b # comment", {u"ab"}, REG_FREEFORM},
      // A start offset: the text does not begin a line unless after a newline.
      {u"^a", {u"xa"}, 0, 1},
      {u"^a", {u"\na"}, 0, 1},
      {u"^a", {u"\na"}, REG_NLANCHOR, 1},
      {u"\\ma", {u"xa"}, 0, 1},
      {u"b+", {u"abbb"}, 0, 2},
      {u"(a)\\1", {u"aaaa"}, 0, 1},
      // Translator-like patterns.
      {u"^(al|el)[- ]?(\\w+)$", {u"al-Rahman", u"el Hadi", u"Hadi"}},
      {u"(abd|abdul)[- ]?(\\w+)", {u"abdul rahman"}},
      {u"([aeiou])([^aeiou]+)", {u"mohammed"}},
      {u"(\\w+)(?:ov|ova|ev|eva)$", {u"ivanova", u"petrov"}},
      {u"(\u0627\u0644)?(\\w+)", {u"\u0627\u0644\u0631\u062D\u0645\u0646"}},
      {u"^(?:bin|ibn) (\\w+)", {u"bin Laden", u"ibn Sina"}},
      {u"(.)\\1+", {u"mohammmed"}},
      {u"([^ ]+) +([^ ]+)", {u"Zhang  Wei"}},
      {u"[\u3040-\u309F]+|[\u30A0-\u30FF]+", {u"\u5C71\u7530\u305F\u308D\u3046\u30BF\u30ED\u30A6"}},
  };
  return table;
}

} // namespace

// The order is fixed: the rows of the table, then the lookahead nests, the group nests and the
// chain. Each text of the table gives two cases.
std::vector<RegexCase> HandPickedCases() {
  std::vector<RegexCase> cases;
  for (const Entry& e : Table()) {
    for (const std::u16string& text : e.texts) {
      // Each text alone, and once with a prefix so that matches do not all
      // begin at the start.
      cases.push_back(RegexCase{e.pattern, text, e.cflags, e.start});
      cases.push_back(RegexCase{e.pattern, u"b" + text + u"\u0436", e.cflags, e.start});
    }
  }
  // Lookahead constraints nested deeper than the checks keep on the stack.
  for (const char16_t* open : {u"(?=", u"(?!"}) {
    // The depth of 21 is odd, so the nest of (?! as a whole still means "no a here"; an even depth
    // would cancel out to the meaning of (?=. With the final dot, on "xaa" the (?= nest matches
    // from 1 to 2 and the (?! nest from 0 to 1.
    std::u16string p;
    for (int i = 0; i < 21; i++) p += open;
    p += u"a";
    for (int i = 0; i < 21; i++) p += u")";
    for (const char16_t* text : {u"xaa", u"xbb"}) cases.push_back(RegexCase{p + u".", text});
  }
  // Deeply nested groups, capturing and not, and a long chain of them.
  for (const char16_t* open : {u"(", u"(?:"}) {
    // Only the first closing parenthesis gets the +, so the innermost group repeats and the other
    // 59 wrap the whole repetition. On "xabba" the match is 1 to 4: the outer groups hold "ab",
    // the innermost its last repetition, "b". The text "x" has no match.
    std::u16string p;
    for (int i = 0; i < 60; i++) p += open;
    p += u"a|b";
    for (int i = 0; i < 60; i++) p += i == 0 ? u")+" : u")";
    for (const char16_t* text : {u"xabba", u"x"}) cases.push_back(RegexCase{p + u"b", text});
  }
  // Of the 60 groups, 20 are optional and 40 must take one character each, so "ab" is far too
  // short to match. A longer text leaves the matcher to choose which optional groups take part.
  std::u16string chain;
  for (int i = 0; i < 60; i++) chain += i % 3 == 0 ? u"(a)?" : u"(a|b)";
  for (const char16_t* text : {u"ab", u"ababababababababababababababababababababab"}) {
    cases.push_back(RegexCase{chain, text});
  }
  return cases;
}

namespace {

// A generator of small patterns: recursive descent over alternation,
// concatenation, quantified atoms; back references only to groups already
// closed and never inside lookahead constraints.
class PatternGenerator {
 public:
  explicit PatternGenerator(uint32_t seed) : rng_(seed) {}

  // The count restarts for each pattern, or a back reference could name a group that only an
  // earlier pattern had. The random stream is not restarted, so successive calls go on to new
  // patterns.
  std::u16string Pattern() {
    groups_ = 0;
    std::u16string p = Alternation(0, false);
    return p;
  }

  // Gives 0 to 8 characters, so the empty text occurs too. The array holds 10 letters and a
  // terminator, 22 bytes in all; 22 / 2 - 1 = 10 keeps the terminator from being drawn. Since a
  // and b stand there twice, each comes up 2 times in 10.
  std::u16string Text() {
    static const char16_t kLetters[] = u"aabbc\u00E9\u0436A \n";
    const int len = Pick(9);
    std::u16string t;
    for (int i = 0; i < len; i++) t += kLetters[Pick(sizeof kLetters / 2 - 1)];
    return t;
  }

  // Seven draws in ten give no flags; the other three give one flag set each.
  int Flags() {
    const int r = Pick(10);
    if (r == 0) return REG_ICASE;
    if (r == 1) return REG_NLANCHOR | REG_NLEXCLUDE;
    if (r == 2) return REG_NLANCHOR;
    return 0;
  }

  // Returns 0 to n - 1. n must be positive, since 0 would divide by zero; callers with a computed
  // n check it first. Every call advances the shared stream.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

 private:
  // Each further branch has a chance of 1 in 5, with no upper limit on their number. The depth is
  // passed on unchanged, because only the parentheses opened in Atom raise it.
  std::u16string Alternation(int depth, bool inlook) {
    std::u16string s = Concatenation(depth, inlook);
    while (Pick(5) == 0) s += u"|" + Concatenation(depth, inlook);
    return s;
  }

  // One to three pieces, none of them empty, so generated patterns have no empty branch; the table
  // and the back reference cases supply those.
  std::u16string Concatenation(int depth, bool inlook) {
    std::u16string s;
    const int n = 1 + Pick(3);
    for (int i = 0; i < n; i++) s += Piece(depth, inlook);
    return s;
  }

  std::u16string Piece(int depth, bool inlook) {
    std::u16string atom = Atom(depth, inlook);
    // The 10 in the draw below is the length of this array and must change with it, as must the 7
    // and the 6 drawn for the arrays in Atom.
    static const char16_t* const kQuantifiers[] = {u"*",  u"+",   u"?",     u"*?",     u"+?",
                                                   u"??", u"{2}", u"{1,2}", u"{0,2}?", u"{2,}"};
    if (IsConstraint(atom)) return atom; // constraints take no quantifier
    if (Pick(3) == 0) atom += kQuantifiers[Pick(10)];
    return atom;
  }

  // Judges by the text of the atom. rfind with position 0 tests for a prefix only, so a group that
  // merely contains a constraint, such as (^), does not count and may still get a quantifier.
  static bool IsConstraint(const std::u16string& atom) {
    if (atom == u"^" || atom == u"$") return true;
    if (atom == u"\\m" || atom == u"\\M" || atom == u"\\y" || atom == u"\\Y") return true;
    return atom.rfind(u"(?=", 0) == 0 || atom.rfind(u"(?!", 0) == 0;
  }

  // From depth 2 on the draw stops at 13, which leaves out the cases that open parentheses. This
  // is what ends the recursion: parentheses nest at most two deep. The repeated case labels serve
  // as weights, so at the outer levels "a" comes up 3 times in 20.
  std::u16string Atom(int depth, bool inlook) {
    const int r = Pick(depth < 2 ? 20 : 14);
    switch (r) {
    case 0:
    case 1:
    case 2: return u"a";
    case 3:
    case 4: return u"b";
    case 5: return u"\u00E9";
    case 6: return u"\u0436";
    case 7: return u".";
    case 8: {
      static const char16_t* const kBrackets[] = {u"[ab]", u"[^a]",        u"[a\u0436]", u"\\w",
                                                  u"\\W",  u"[[:alpha:]]", u"\\s"};
      return kBrackets[Pick(7)];
    }
    case 9: {
      static const char16_t* const kConstraints[] = {u"^", u"$", u"\\m", u"\\M", u"\\y", u"\\Y"};
      return kConstraints[Pick(6)];
    }
    case 10:
    case 11:
      // With two groups counted, the digit is 1 or 2. The test for a count above zero must come
      // before Pick, which cannot take 0. If no group is counted yet, or inside a lookahead, the
      // atom falls back to a plain c.
      if (!inlook && groups_ > 0)
        return u"\\" + std::u16string(1, static_cast<char16_t>(u'1' + Pick(groups_)));
      return u"c";
    case 12:
    case 13: return u"A";
    case 14:
    case 15:
    case 16: {
      // Inside a lookahead the group is written as non-capturing, and the count stays as it is.
      if (inlook) return u"(?:" + Alternation(depth + 1, inlook) + u")";
      std::u16string inner = u"(" + Alternation(depth + 1, inlook) + u")";
      // The count stops at 9 because a reference is written as a single digit: '1' + 8 is '9',
      // while a tenth group would yield ':'. Further groups are still generated, but no reference
      // names them.
      if (groups_ < 9) groups_++;
      return inner;
    }
    case 17: return u"(?:" + Alternation(depth + 1, inlook) + u")";
    // Passing true here holds for everything nested below, so neither captures nor back references
    // appear at any depth inside the lookahead.
    default: return (Pick(2) ? u"(?=" : u"(?!") + Alternation(depth + 1, true) + u")";
    }
  }

  std::mt19937 rng_;
  // Capturing groups finished so far in the current pattern, at most 9.
  int groups_ = 0;
};

} // namespace

// Returns exactly count cases. Each pattern gets up to three texts under the same flags, and the
// last one may get fewer: a count of 7 gives 3, 3 and 1.
std::vector<RegexCase> GeneratedCases(size_t count, uint32_t seed) {
  PatternGenerator gen(seed);
  std::vector<RegexCase> cases;
  while (cases.size() < count) {
    const std::u16string pattern = gen.Pattern();
    const int flags = gen.Flags();
    for (int i = 0; i < 3 && cases.size() < count; i++) {
      RegexCase c{pattern, gen.Text(), flags, 0};
      // The test for an empty text must stay first, as it keeps Pick from being called with 0.
      // About one text in eight gets an offset from 1 to its length; for 4 characters that is 1 to
      // 4, where 4 starts the search at the very end.
      if (!c.text.empty() && gen.Pick(8) == 0)
        c.start = 1 + gen.Pick(static_cast<int>(c.text.size()));
      cases.push_back(c);
    }
  }
  return cases;
}

// Takes every combination of 8 places, 10 groups and 16 quantifiers, 1280 patterns, and gives each
// the requested number of texts: 2 texts make 2560 cases.
std::vector<RegexCase> BackReferenceCases(int texts, uint32_t seed) {
  // In each entry the first parenthesis encloses the whole group, so \1 names all of it, even in
  // ((a)|b). The groups (a*) and (a|) can capture the empty text, which makes the quantified
  // reference repeat nothing.
  static const char16_t* const kGroups[] = {u"(.)",  u"(a)",   u"(ab)",   u"(a+)", u"(a+?)",
                                            u"(a*)", u"(a|b)", u"(ab|b)", u"(a|)", u"((a)|b)"};
  // Some entries are two spellings of one meaning, such as * and {0,}, or ? and {0,1}. None begins
  // with a digit, which would be read as part of the reference before it.
  static const char16_t* const kQuantifiers[] = {
      u"*",     u"*?",    u"+",      u"+?",   u"?",     u"??",     u"{0,}", u"{0,}?",
      u"{0,1}", u"{0,2}", u"{0,3}?", u"{1,}", u"{1,3}", u"{2,3}?", u"{2}",  u"{3,}"};
  // G stands for the group, R for the quantified reference to it. In the
  // branches after the first of Gx|Ry and Gx|yRb|x the group takes no part.
  static const char16_t* const kPlaces[] = {u"^GR$",  u"GR",       u"GRb",      u"GRR",
                                            u"Gx|Ry", u"Gx|yRb|x", u"(?:GR)+c", u"G(?:R)*c"};
  // Texts of pieces that the groups capture and the places hold.
  static const char16_t* const kPieces[] = {u"a", u"a", u"ab", u"b", u"aa", u"c", u"x", u"y"};
  // One stream serves all the loops, so a new entry in the middle of an array also changes the
  // texts of the patterns after it.
  std::mt19937 rng(seed);
  std::vector<RegexCase> cases;
  for (const char16_t* place : kPlaces) {
    for (const char16_t* group : kGroups) {
      for (const char16_t* quantifier : kQuantifiers) {
        std::u16string p;
        // Expands the place one character at a time; anything but G and R is copied as it is. With
        // (a) and {2}, GRb becomes (a)\1{2}b, which matches "aaab".
        for (const char16_t* c = place; *c != 0; c++) {
          if (*c == u'G') {
            p += group;
          } else if (*c == u'R') {
            p += u"\\1";
            p += quantifier;
          } else {
            p += *c;
          }
        }
        for (int i = 0; i < texts; i++) {
          std::u16string t;
          // The number of pieces, 0 to 5, is drawn once before the loop starts. Pieces have one or
          // two characters, so a text has at most 10 and may be empty.
          for (int n = static_cast<int>(rng() % 6); n > 0; n--) t += kPieces[rng() % 8];
          cases.push_back(RegexCase{p, t});
        }
      }
    }
  }
  return cases;
}

} // namespace regex_test
