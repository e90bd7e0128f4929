/*
 * Converts between UTF-16 and UTF-8, checks the buffer contract of an engine call, and supplies
 * the texts that the engines are run on: built pattern words, dictionary words and random text.
 * CheckBounds takes the full output from RunFull as its yardstick and repeats the call at small
 * capacities. The generators draw straight from a seeded mt19937 with a modulus, not a library
 * distribution, so a seed gives the same texts on every platform. Nothing is shared between calls.
 */
#include "letter_engine_util.h"

#include <fstream>
#include <random>

#include "reference_program.h"
#include "utf8_append.h"

namespace arabic_test {

// Joins a surrogate pair into one code point before encoding it: D83D DE00 gives 0x10000 + (0x3D
// << 10) + 0x200 = U+1F600. A surrogate without its partner is passed on as it stands.
std::string Utf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    qdtest::AppendUtf8(out, c);
  }
  return out;
}

// The lead byte gives the number of continuation bytes, each adding six bits: D9 83 gives (0x19 <<
// 6) | 3 = U+0643. Sequences are not validated, so the input must be UTF-8 already; a sequence cut
// off by the end of the string stops there.
std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    uint32_t c = b;
    int more = 0;
    if (b >= 0xF0) {
      c = b & 0x07;
      more = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      more = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      more = 1;
    }
    ++i;
    for (int k = 0; k < more && i < utf8.size(); ++k, ++i)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// Calls twice, first in counting mode to size the buffer. The units up to the first zero become
// `written`, without the terminator.
FullRun RunFull(const EngineCall& call) {
  FullRun run;
  run.counted = call(nullptr, 0);
  // A negative count is taken as zero, and 16 spare units leave room for a terminator and for
  // output somewhat longer than the count.
  const size_t size = static_cast<size_t>(run.counted > 0 ? run.counted : 0) + 16;
  // Filled with a nonzero value so that a zero found later must have come from the call.
  std::vector<uint16_t> buffer(size, 0xFFFF);
  run.returned = call(buffer.data(), static_cast<int>(size));
  for (size_t i = 0; i < size; ++i) {
    if (buffer[i] == 0) {
      run.terminated = true;
      break;
    }
    run.written += static_cast<char16_t>(buffer[i]);
  }
  return run;
}

// Returns an empty string when the contract holds, otherwise the first fault found. `extra_count`
// is how many units the call counts beyond those it writes.
std::string CheckBounds(const EngineCall& call, long extra_count) {
  const FullRun full = RunFull(call);
  if (!full.terminated) return "the large buffer is not terminated";
  if (full.returned != full.counted) return "counting mode and the large buffer disagree";
  if (full.counted != static_cast<long>(full.written.size()) + extra_count)
    return "the count " + std::to_string(full.counted) + " differs from the " +
           std::to_string(full.written.size()) + " units written";
  constexpr uint16_t kGuard = 0xFFFF;
  // Goes past the exact fit: for five units written the capacities run from 0 to 7, and 6 is the
  // first that holds them all with the terminator.
  const int largest = static_cast<int>(full.written.size()) + 2;
  for (int capacity = 0; capacity <= largest; ++capacity) {
    // The eight units behind the stated capacity are guards; a changed one shows an overrun
    // without a sanitizer.
    std::vector<uint16_t> buffer(static_cast<size_t>(capacity) + 8, kGuard);
    const long got = call(buffer.data(), capacity);
    const std::string at = " (capacity " + std::to_string(capacity) + ")";
    if (got != full.counted) return "the count changes with the capacity" + at;
    for (size_t i = static_cast<size_t>(capacity); i < buffer.size(); ++i)
      if (buffer[i] != kGuard) return "a unit is written beyond the capacity" + at;
    // No room even for a terminator; the guard loop has already shown that nothing was written.
    if (capacity == 0) continue;
    size_t n = 0;
    while (n < static_cast<size_t>(capacity) && buffer[n] != 0) ++n;
    if (n == static_cast<size_t>(capacity)) return "the output is not terminated" + at;
    if (capacity == 1 && n != 0) return "one unit of capacity holds more than the terminator";
    // Only a prefix is asked for, not a full buffer, so an engine may stop early instead of
    // splitting a group of letters.
    if (full.written.compare(0, n, std::u16string(buffer.begin(), buffer.begin() + n)) != 0)
      return "the output is not a prefix of the full output" + at;
  }
  return {};
}

namespace {

// Root letters: the consonants beh .. yeh without the weak waw and yeh and
// the alef maksura.
const char16_t kRootLetters[] =
    u"\u0628\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632"
    u"\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642"
    u"\u0643\u0644\u0645\u0646\u0647";

} // namespace

// The draws come from one sequence, so adding, removing or reordering a `pick` changes the words
// that follow it for a given seed. A smaller count gives the beginning of the same list.
std::vector<std::u16string> PatternWords(unsigned seed, int count) {
  std::mt19937 random(seed);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  // The array includes the literal's closing zero, which must not be drawn as a letter: 26 units,
  // 25 letters.
  const size_t letters = sizeof(kRootLetters) / sizeof(kRootLetters[0]) - 1;
  const std::u16string fatha = u"\u064E", damma = u"\u064F", kasra = u"\u0650", sukun = u"\u0652";
  std::vector<std::u16string> words;
  for (int w = 0; w < count; ++w) {
    std::u16string f(1, kRootLetters[pick(letters)]), c(1, kRootLetters[pick(letters)]),
        l(1, kRootLetters[pick(letters)]);
    // A hamza as one radical now and then.
    if (pick(6) == 0) c = u"\u0621";
    std::u16string stem;
    switch (pick(5)) {
    case 0: stem = f + fatha + c + fatha + l + fatha; break;                         // faʿala
    case 1: stem = f + fatha + u"\u0627" + c + kasra + l; break;                     // fāʿil
    case 2: stem = u"\u0645" + fatha + f + sukun + c + damma + u"\u0648" + l; break; // mafʿūl
    case 3: stem = f + fatha + c + kasra + u"\u064A" + l; break;                     // faʿīl
    default: stem = f + fatha + c + u"\u0651" + fatha + l + fatha; break;            // faʿʿala
    }
    // Two of the stems already end in fatha, so an ending can put two vowel marks side by side.
    switch (pick(4)) {
    case 0: stem += u"\u064C"; break;                     // tanwin
    case 1: stem += fatha + u"\u0629" + u"\u064F"; break; // teh marbuta and a vowel
    case 2: stem += fatha + u"\u0629"; break;
    default: break;
    }
    std::u16string word;
    switch (pick(6)) {
    case 0: word = u"\u0627\u0644\u0652" + stem; break;             // al-
    case 1: word = u"\u0627\u0644" + stem; break;                   // al- unvocalised
    case 2: word = u"\u0648\u064E" + stem; break;                   // wa-
    case 3: word = u"\u0628\u0650\u0627\u0644\u0652" + stem; break; // bi-al-
    case 4: word = u"\u0648\u064E\u0644\u0650\u0644" + stem; break; // wa-li-l
    default: word = stem;
    }
    words.push_back(word);
  }
  return words;
}

// A missing file gives an empty list and no error, so callers have to check the size. `step` must
// not be zero.
std::vector<std::u16string> HunspellWords(size_t step) {
  std::ifstream in("/usr/share/hunspell/ar.dic");
  std::vector<std::u16string> words;
  std::string line;
  size_t index = 0;
  while (std::getline(in, line)) {
    if (index++ % step != 0) continue;
    // What follows the slash is affix flags, not part of the word.
    const size_t slash = line.find('/');
    if (slash != std::string::npos) line.resize(slash);
    // Drops entries that begin with an ASCII character, among them the word count that heads a
    // hunspell dictionary.
    if (line.empty() || static_cast<unsigned char>(line[0]) < 0x80) continue;
    words.push_back(Utf16(line));
  }
  return words;
}

// Each pass adds exactly one nonzero unit, so the text has `length` units. Of 20 draws, on average
// 17 fall anywhere in U+0600 to U+06FF, marks and unassigned places included.
std::u16string RandomArabicText(unsigned seed, size_t length) {
  std::mt19937 random(seed);
  std::u16string text;
  for (size_t i = 0; i < length; ++i) {
    const unsigned r = random() % 20;
    if (r == 0)
      text += u' ';
    else if (r == 1)
      text += static_cast<char16_t>('a' + random() % 26);
    else if (r == 2)
      text += u"\u067E\u0686\u0698\u06A4\u06AF\u06CC\u200C"[random() % 7];
    else
      text += static_cast<char16_t>(0x0600 + random() % 0x100);
  }
  return text;
}

// Sends all texts through one Perl process, one per line, so a text must not contain a newline.
// `forms` is left alone if the program fails to run, but is already overwritten when the line
// count is wrong.
testing::AssertionResult ReferenceBuckwalter(const std::vector<std::u16string>& texts,
                                             std::vector<std::string>* forms) {
  std::string input;
  for (const std::u16string& text : texts) input += Utf8(text) + "\n";
  std::string output;
  testing::AssertionResult ran =
      qdtest::RunReference({"perl", "-MEncode::Arabic::Buckwalter", "-ne",
                            "BEGIN { binmode STDIN, ':encoding(UTF-8)' } chomp; "
                            "print Encode::Arabic::Buckwalter::encode('buckwalter', $_), \"\\n\";"},
                           "libencode-arabic-perl", input, &output);
  if (!ran) return ran;
  *forms = qdtest::OutputLines(output);
  // Forms are matched to texts by position, so one line too many or too few would shift the
  // comparisons after it.
  if (forms->size() != texts.size()) {
    return testing::AssertionFailure() << "Encode::Arabic::Buckwalter gave " << forms->size()
                                       << " lines for " << texts.size() << " texts";
  }
  return testing::AssertionSuccess();
}

} // namespace arabic_test
