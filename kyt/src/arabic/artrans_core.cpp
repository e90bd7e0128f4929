// The word loop of the numbered schemes. Digits are folded to ASCII, the
// deity and construct-state rewrites run over the whole text (schemes 0, 1
// and 3), and then each scheme turns the text into Latin: the letter
// engines word by word (0, 1, 2), the IC pipeline run by run (3), or the
// character converters (4, 5).
#include "arabic/artrans_core.h"

#include <vector>

#include "arabic/arabic_letters.h"
#include "arabic/character_schemes.h"
#include "arabic/generic_engine.h"
#include "arabic/source_rewrites.h"
#include "arabic/usg1_pipeline.h"
#include "arabic/capitalisation_passes.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;
using QD_UTIL::GenCStringU16;

namespace {

bool IsArabicDigit(uint16_t u) {
  return (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
}

uint16_t FoldDigit(uint16_t u) {
  if (u >= 0x0660 && u <= 0x0669) return static_cast<uint16_t>('0' + (u - 0x0660));
  if (u >= 0x06F0 && u <= 0x06F9) return static_cast<uint16_t>('0' + (u - 0x06F0));
  return u;
}

bool IsRunSpace(uint16_t u) { return u == '\t' || u == '\n' || u == '\r' || u == ' '; }

// Runs an engine call that returns its full count, first into a buffer on
// the stack and, when the output is longer, into one of its full size;
// appends the output to `out`.
template <class Call>
void AppendFull(qd_ustring& out, Call call) {
  uint16_t local[256];
  const long counted = call(local, 256);
  if (counted < 0) return;
  if (counted < 256) {
    out.append(local, static_cast<size_t>(counted));
    return;
  }
  std::vector<uint16_t> buffer(static_cast<size_t>(counted) + 1);
  const long again = call(buffer.data(), static_cast<int>(buffer.size()));
  if (again == counted) out.append(buffer.data(), static_cast<size_t>(counted));
}

// Amr written without its vowel: ain, fatha, meem, sukun, reh.
const uint16_t ARTRANSAmrx[5] = {kAin, kFatha, kMeem, kSukun, kReh};

// The end of a word for the generic engines: a final case vowel goes on
// words longer than four units (unless 0x01000000); otherwise a final sukun
// goes, and a shadda on a final yeh.
void TrimWordEnd(GenCStringU16& w, int flags) {
  size_t m = w.size();
  if (m > 4 && (flags & 0x01000000) == 0 && IsShortVowel(w[m - 1])) {
    w.pop_back();
    return;
  }
  if (m > 0 && w[m - 1] == kSukun) {
    w.pop_back();
    --m;
  }
  if (m > 2 && w[m - 1] == kShadda && w[m - 2] == kYeh) w.pop_back();
}

void GenericWord(int scheme, int flags, GenCStringU16& word, qd_ustring& out) {
  UnDoLFK(word, 0, -1);
  TrimWordEnd(word, flags);
  const int options = scheme == 0 ? (flags | 0x4480) : (flags | 0x2080);
  const size_t begin = out.size();
  AppendFull(out, [&](uint16_t* buffer, int capacity) -> long {
    if (scheme == 0) {
      ARTRANS_FBIS engine(FRuleFBIS, word.data(), word.size(), buffer, capacity, options);
      return engine.Translate();
    }
    ARTRANS_BGN engine(FRuleBGN1, word.data(), word.size(), buffer, capacity, options);
    return engine.Translate();
  });
  if (scheme == 0) FilterFBISApostrophes(out, begin);
}

void QuendalWord(const ForwardArabicTransliteration& engine, const GenCStringU16& word,
                 qd_ustring& out) {
  qd_ustring written;
  AppendFull(written, [&](uint16_t* buffer, int capacity) -> long {
    return engine.Transliterate(word.data(), word.size(), buffer, capacity, kForwardMTS, nullptr,
                                0x1000);
  });
  // A superscript alef ("^") reads as a long a.
  for (size_t i = 0; i < written.size(); ++i) {
    if (written[i] != '^') continue;
    written[i] = 'a';
    if (i == 0 || written[i - 1] != 'a') {
      written.insert(i, 1, 'a');
      ++i;
    }
  }
  out += written;
}

void WordLoop(const ForwardArabicTransliteration& engine, int scheme, int flags, const uint16_t* t,
              size_t n, qd_ustring& out) {
  size_t i = 0;
  while (i < n) {
    if (!IsArtransLetter(t[i])) {
      out.push_back(t[i++]);
      continue;
    }
    size_t j = i;
    while (j < n && IsArtransLetter(t[j])) ++j;
    GenCStringU16 word(t + i, t + j);
    if (ARTRANSAmrp(word.data(), word.size())) word = GenCStringU16(ARTRANSAmrx, ARTRANSAmrx + 5);
    if (scheme == 2) {
      QuendalWord(engine, word, out);
    } else {
      GenericWord(scheme, flags, word, out);
    }
    i = j;
  }
}

void ICRuns(const uint16_t* t, size_t n, qd_ustring& out) {
  size_t i = 0;
  while (i < n) {
    if (!IsArtransLetter(t[i])) {
      out.push_back(t[i++]);
      continue;
    }
    size_t j = i;
    while (j < n && (IsArtransLetter(t[j]) || IsRunSpace(t[j]))) ++j;
    size_t k = j;
    while (k > i && IsRunSpace(t[k - 1])) --k;
    GenCStringU16 run(t + i, t + k);
    UnDoLFK(run, 0, -1);
    const GenCStringU16 latin = USG1(run.data(), run.size());
    out.append(latin.data(), latin.size());
    out.append(t + k, j - k);
    i = j;
  }
}

} // namespace

bool ARTRANSAmrp(const uint16_t* w, size_t n) {
  size_t k = 0;
  auto take = [&](uint16_t u) {
    if (k < n && w[k] == u) {
      ++k;
      return true;
    }
    return false;
  };
  if (!take(kAin)) return false;
  take(kFatha);
  if (!take(kMeem)) return false;
  take(kSukun);
  if (!take(kReh)) return false;
  take(kSukun);
  if (!take(kWaw)) return false;
  take(kSukun);
  return k == n;
}

void FilterFBISApostrophes(qd_ustring& text, size_t begin) {
  auto ascii_letter = [](uint16_t u) { return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'); };
  size_t kept = begin;
  for (size_t i = begin; i < text.size(); ++i) {
    const uint16_t u = text[i];
    if (u == '\'' || u == '`') {
      const bool after_letter = kept > begin && ascii_letter(text[kept - 1]);
      const bool before_lower = i + 1 < text.size() && text[i + 1] >= 'a' && text[i + 1] <= 'z';
      if (!after_letter || !before_lower) continue;
    }
    text[kept++] = u;
  }
  text.resize(kept);
}

qd_ustring ARTRANS_1(const ForwardArabicTransliteration& engine, int scheme, int flags,
                     const uint16_t* source, size_t count) {
  // Arabic-Indic digits become ASCII ones, in counting and writing alike.
  GenCStringU16 text(source, source + count);
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsArabicDigit(text[i])) text[i] = FoldDigit(text[i]);
  }
  if (scheme == 0 || scheme == 1 || scheme == 3) {
    const bool join = scheme == 3 || (flags & 0x04000000) != 0;
    ArtransDeityPreprocessor deity(nullptr, 0, join, scheme == 1 ? kDamma : kFatha);
    if (deity.FindDeity(text.data(), text.size(), 0)) {
      deity =
          ArtransDeityPreprocessor(text.data(), text.size(), join, scheme == 1 ? kDamma : kFatha);
      deity.ProcessAll();
      text = deity.Text();
    }
    size_t first = 0;
    if (MarbutaConstructPreprocessor::FindConvertibleMarbuta(text.data(), text.size(), 0, &first))
      MarbutaConstructPreprocessor::ConvertAll(text);
  }
  qd_ustring out;
  switch (scheme) {
  case 4: SattsConvert(text.data(), text.size(), out); break;
  case 5: BuckwalterConvert(text.data(), text.size(), out); break;
  case 3: ICRuns(text.data(), text.size(), out); break;
  default: WordLoop(engine, scheme, flags, text.data(), text.size(), out); break;
  }
  return out;
}

void ApplyNameStyle(int scheme, int flags, qd_ustring& text) {
  if ((flags & 0x04000000) == 0 || text.empty()) return;
  if (scheme == 1) BGNCapitalise(text);
  if (scheme == 0) FBISCapitalise(text);
}

qd_ustring QuendalExpansion(const ForwardArabicTransliteration& engine, int flags,
                            const uint16_t* source, size_t count) {
  const qd_ustring mts = ARTRANS_1(engine, 2, flags, source, count);
  const bool invert = (flags & 0x10) != 0;
  qd_ustring out;
  out.reserve(mts.size() + mts.size() / 2);
  for (uint16_t u : mts) {
    if (u == 0x00E4) {
      out.push_back(invert ? 'A' : 'a');
      out.push_back('+');
    } else if (invert && u >= 'a' && u <= 'z') {
      out.push_back(static_cast<uint16_t>(u - ('a' - 'A')));
    } else if (invert && u >= 'A' && u <= 'Z') {
      out.push_back('\\');
      out.push_back(u);
    } else {
      out.push_back(u);
    }
  }
  return out;
}

} // namespace internal
} // namespace kyt
} // namespace qd
