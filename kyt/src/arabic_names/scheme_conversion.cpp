// The table steps of the scheme conversions and the thinning of long
// spelling lists.
#include "arabic_names/scheme_conversion.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "arabic/reverse_transliteration.h"
#include "framework/prepare_words.h"
#include "framework/string_helpers.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

using Pair = std::pair<char, unsigned short>;

// Starts from the identity, so ASCII characters without a pair map to themselves, then lays the
// pairs over it. The cast keeps the array index from being negative where char is signed.
template <size_t N>
constexpr std::array<unsigned short, 128> AsciiMap(const Pair (&pairs)[N]) {
  std::array<unsigned short, 128> map{};
  for (size_t i = 0; i < 128; ++i) map[i] = static_cast<unsigned short>(i);
  for (size_t i = 0; i < N; ++i) map[static_cast<unsigned char>(pairs[i].first)] = pairs[i].second;
  return map;
}

constexpr Pair kBuckwalter[] = {
    {'\'', 0x0621}, {'|', 0x0622}, {'>', 0x0623}, {'&', 0x0624}, {'<', 0x0625}, {'}', 0x0626},
    {'A', 0x0627},  {'b', 0x0628}, {'p', 0x0629}, {'t', 0x062A}, {'v', 0x062B}, {'j', 0x062C},
    {'H', 0x062D},  {'x', 0x062E}, {'d', 0x062F}, {'*', 0x0630}, {'r', 0x0631}, {'z', 0x0632},
    {'s', 0x0633},  {'$', 0x0634}, {'S', 0x0635}, {'D', 0x0636}, {'T', 0x0637}, {'Z', 0x0638},
    {'E', 0x0639},  {'g', 0x063A}, {'_', 0x0640}, {'f', 0x0641}, {'q', 0x0642}, {'k', 0x0643},
    {'l', 0x0644},  {'m', 0x0645}, {'n', 0x0646}, {'h', 0x0647}, {'w', 0x0648}, {'Y', 0x0649},
    {'y', 0x064A},  {'F', 0x064B}, {'N', 0x064C}, {'K', 0x064D}, {'a', 0x064E}, {'u', 0x064F},
    {'i', 0x0650},  {'~', 0x0651}, {'o', 0x0652}, {'`', 0x0670}, {'{', 0x0671}, {'P', 0x067E},
    {'J', 0x0686},  {'V', 0x06A4}, {'G', 0x06AF},
};

// The letter keys are upper case only, so lower-case letters pass through this map unchanged.
constexpr Pair kSATTS[] = {
    {'A', 0x0627}, {'B', 0x0628}, {'C', 0x062B}, {'D', 0x062F}, {'E', 0x0621}, {'F', 0x0641},
    {'G', 0x063A}, {'H', 0x062D}, {'I', 0x064A}, {'J', 0x062C}, {'K', 0x0643}, {'L', 0x0644},
    {'M', 0x0645}, {'N', 0x0646}, {'O', 0x062E}, {'Q', 0x0642}, {'R', 0x0631}, {'S', 0x0633},
    {'T', 0x062A}, {'U', 0x0637}, {'V', 0x0636}, {'W', 0x0648}, {'X', 0x0635}, {'Y', 0x0638},
    {'Z', 0x0630}, {';', 0x0632}, {'?', 0x0647}, {'1', 0x0661}, {'2', 0x0662}, {'3', 0x0663},
    {'4', 0x0664}, {'5', 0x0665}, {'6', 0x0666}, {'7', 0x0667}, {'8', 0x0668}, {'9', 0x0669},
    {'"', 0x0639}, {':', 0x0634},
};

// The rule engine's options for vocalised Latin.
constexpr int kVocalisedOptions = 0xEA9;
constexpr int kVocalisedScheme = 2;

// Sequences that spell a hamza after its carrier, and the single letters that replace them. They
// hold Arabic units, so they match only after the letters have been mapped.
const unsigned short SAFrom1[] = {0x0648, 0x0621, 0};
const unsigned short SATo1[] = {0x0624, 0};
const unsigned short SAFrom2[] = {0x064A, 0x0621, 0};
const unsigned short SATo2[] = {0x0626, 0};
// The divine name as the rule engine writes it, and as it is spelt.
const unsigned short kDivineNameRules[] = {0x0644, 0x0644, 0x0651, 0x064E, 0x0627, 0x0647, 0};
const unsigned short kDivineName[] = {0x0644, 0x0644, 0x0651, 0x0670, 0x0647, 0};

// Characters that build up a word for the rule engine. Any other character, unless it is a joiner,
// ends the word and is copied to the output as it is.
bool IsWordCharacter(unsigned short u) {
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '`' || u == '\'' ||
         u == 0x00E4;
}

bool IsJoiner(unsigned short u) { return u == '*' || u == '+' || u == '-' || u == '^'; }

} // namespace

const std::array<unsigned short, 128> ReverseBuckwalterMap = AsciiMap(kBuckwalter);
const std::array<unsigned short, 128> ReverseSATTSMap = AsciiMap(kSATTS);

// The declared size has to match the rows: a spare row would be zero-filled, match a zero unit and
// hand ExtendedIC a null replacement.
const ExtendedICEntry ExtendedICMap[30] = {
    {0x0626, "e"},  {0x0679, "t"},  {0x067C, "t"},  {0x067E, "p"}, {0x0681, "dz"},  {0x0685, "ts"},
    {0x0686, "ch"}, {0x0688, "d"},  {0x0689, "d"},  {0x0691, "r"}, {0x0693, "r"},   {0x0696, "dj"},
    {0x0698, "zh"}, {0x069A, "ch"}, {0x06A9, "k"},  {0x06AA, "k"}, {0x06AB, "g"},   {0x06AF, "g"},
    {0x06BA, "n"},  {0x06BB, "n"},  {0x06BC, "n"},  {0x06BE, "h"}, {0x06C0, "eye"}, {0x06C2, "e"},
    {0x06C3, "h"},  {0x06CC, "y"},  {0x06CD, "ay"}, {0x06D0, "e"}, {0x06D2, "e"},   {0x06D3, "e"},
};

// Thins a long list in two stages. First it keeps variants that differ from the last kept one in
// every word position they share, then it fills up with the neighbours of those kept. From "a x",
// "a y", "b x", "b y" the first stage keeps "a x" and "b y", as each of the others shares a word
// with "a x"; the first pass of the second stage then adds "a y".
std::vector<qd_ustring> SpreadVariants(const std::vector<qd_ustring>& variants) {
  const size_t n = variants.size();
  if (n <= kMaxSpellingVariants) return variants;
  std::vector<qd_ustring> spread;
  std::vector<size_t> kept;
  std::vector<qd_ustring> lastWords;
  for (size_t i = 0; i < n && spread.size() < kMaxSpellingVariants; ++i) {
    std::vector<qd_ustring> words = split(variants[i], ' ');
    // With no words to compare, the variant is taken; this is what lets the first one in.
    bool take = lastWords.empty() || words.empty();
    if (!take) {
      take = true;
      const size_t common = std::min(words.size(), lastWords.size());
      for (size_t j = 0; j < common && take; ++j) take = words[j] != lastWords[j];
    }
    if (!take) continue;
    spread.push_back(variants[i]);
    kept.push_back(i);
    lastWords = std::move(words);
  }
  // The first variant is always kept, so pass k adds variants[k] at least
  // and the passes end before k reaches n.
  for (size_t k = 1; spread.size() < kMaxSpellingVariants && k < n; ++k) {
    // The limit is tested between passes, so a pass once begun goes through all kept indices.
    for (size_t index : kept) {
      if (index + k < n) spread.push_back(variants[index + k]);
    }
  }
  return spread;
}

void ReplaceAll(qd_ustring& text, const qd_ustring& from, const qd_ustring& to) {
  // An empty pattern is found at every position, so the loop would not end.
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (size_t at = text.find(from); at != qd_ustring::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Sends words through the rule engine one at a time and copies what lies between them. In "ab-cd
// ef" the engine gets "ab-cd" and "ef", while the space goes straight to the output. A joiner with
// no word open, as in "-ab", is also copied directly.
qd_ustring VocalisedLatinToArabic(const qd_ustring& text) {
  const ReverseArabicTransliteration engine;
  // The rule engine's output of a word stays within twice the whole text.
  std::vector<uint16_t> buffer(2 * text.size() + 2);
  qd_ustring output;
  qd_ustring word;
  auto flush = [&]() {
    if (word.empty()) return;
    // The buffer is shared by all words and read up to its first zero, so leftovers of a longer
    // word have to be wiped. The engine is told one unit less than the size, which leaves room for
    // the final zero.
    std::fill(buffer.begin(), buffer.end(), 0);
    engine.Transliterate(word.c_str(), static_cast<int>(word.size()), buffer.data(),
                         static_cast<int>(buffer.size() - 1), kVocalisedScheme, nullptr,
                         kVocalisedOptions);
    buffer.back() = 0;
    output += buffer.data();
    word.clear();
  };
  for (unsigned short u : text) {
    if (IsWordCharacter(u)) {
      word.push_back(u);
    } else if (IsJoiner(u)) {
      (word.empty() ? output : word).push_back(u);
    } else {
      flush();
      output.push_back(u);
    }
  }
  // A text that ends inside a word still has that word pending.
  flush();
  ReplaceAll(output, kDivineNameRules, kDivineName);
  return output;
}

qd_ustring ReverseBuckwalter(const qd_ustring& text) {
  qd_ustring output(text);
  for (unsigned short& u : output) {
    // The test keeps the index inside the 128 entries; units above ASCII, such as Arabic already
    // in the text, stay as they are. "bAb" becomes U+0628 U+0627 U+0628.
    if (u < 128) u = ReverseBuckwalterMap[u];
  }
  return output;
}

qd_ustring ReverseSATTSLetters(const qd_ustring& text) {
  qd_ustring output(text);
  for (unsigned short& u : output) {
    // Curly double quotes count as the straight one, so all three give U+0639.
    if (u == 0x201C || u == 0x201D) {
      u = ReverseSATTSMap['"'];
    } else if (u < 128) {
      u = ReverseSATTSMap[u];
    }
  }
  // Has to follow the letter mapping: "WE" first becomes U+0648 U+0621 and only then the single
  // U+0624, just as "IE" ends as U+0626.
  ReplaceAll(output, SAFrom1, SATo1);
  ReplaceAll(output, SAFrom2, SATo2);
  return output;
}

qd_ustring UndiacritizedBGN(const qd_ustring& text) {
  // The extra unit gives even an empty text a real buffer. The result takes its length from the
  // returned count, not from a terminating zero.
  std::vector<unsigned short> out(text.size() + 1);
  const unsigned n =
      DeDiacritizeString(text.data(), static_cast<unsigned>(text.size()), out.data());
  return qd_ustring(out.data(), n);
}

qd_ustring ExtendedIC(const qd_ustring& text) {
  qd_ustring output;
  // Only a starting size: one unit can grow to three, as U+06C0 does with "eye".
  output.reserve(text.size());
  for (unsigned short u : text) {
    const ExtendedICEntry* hit =
        std::find_if(std::begin(ExtendedICMap), std::end(ExtendedICMap),
                     [u](const ExtendedICEntry& e) { return e.unit == u; });
    if (hit == std::end(ExtendedICMap)) {
      output.push_back(u);
      continue;
    }
    for (const char* c = hit->replacement; *c != 0; ++c)
      output.push_back(static_cast<unsigned char>(*c));
  }
  return output;
}

} // namespace internal
} // namespace kyt
} // namespace qd
