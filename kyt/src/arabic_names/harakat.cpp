/*
 * Turns runs of Arabic vowel marks into small indices and back through one table, and cuts a word
 * into its letters and the marks that follow them. SplitWord collects marks until a letter or the
 * end of the word closes the run, then has IndexOf search the table for it; TextOf reads the same
 * table the other way. A row's position is its index, so the rows must keep their order.
 */
#include "arabic_names/harakat.h"

namespace qd {
namespace kyt {
namespace internal {
namespace harakat {

namespace {

constexpr unsigned short kShadda = 0x0651;

// The marks of indices 1..14: a mark, and a second one after a shadda.
struct Entry {
  unsigned short first;
  unsigned short second; // 0 when the index is one mark
};
constexpr Entry kTable[kCount] = {
    {0, 0},
    {0x064B, 0},
    {0x064D, 0},
    {0x064C, 0},
    {0x064E, 0},
    {0x064F, 0},
    {0x0650, 0},
    {kShadda, 0},
    {0x0652, 0},
    {kShadda, 0x0650},
    {kShadda, 0x064E},
    {kShadda, 0x064F},
    {kShadda, 0x0670},
    {0x0670, 0},
    {kShadda, 0x0652},
};

} // namespace

bool IsMark(unsigned short unit) { return (unit >= 0x064B && unit <= 0x0652) || unit == 0x0670; }

long IndexOf(const qd_ustring& marks) {
  if (marks.empty() || marks.size() > 2) return -1;
  const unsigned short second = marks.size() == 2 ? marks[1] : 0;
  // Starts at 1 because row 0 stands for no mark. The order of the marks counts: shadda then fatha
  // gives 10, fatha then shadda gives -1.
  for (size_t i = 1; i < kCount; ++i) {
    if (kTable[i].first == marks[0] && kTable[i].second == second) return static_cast<long>(i);
  }
  return -1;
}

qd_ustring TextOf(size_t index) {
  if (index >= kCount) {
    static const unsigned short kError[] = {'E', 'R', 'R', 'O', 'R', 0};
    return qd_ustring(kError);
  }
  qd_ustring text;
  if (kTable[index].first) text.push_back(kTable[index].first);
  if (kTable[index].second) text.push_back(kTable[index].second);
  return text;
}

Split SplitWord(const qd_ustring& word) {
  Split split;
  qd_ustring run;
  bool afterMark = false;
  auto endRun = [&] {
    const long index = IndexOf(run);
    split.indices.push_back(index < 0 ? kUnknown : static_cast<size_t>(index));
    split.runs.push_back(run);
    run.clear();
  };
  // A letter's entry is written only when the next letter or the end of the word arrives. Letter,
  // fatha, letter gives the indices 4 and 0, with a run of one mark and an empty run.
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned short unit = word[i];
    if (IsMark(unit)) {
      run.push_back(unit);
      afterMark = true;
      continue;
    }
    if (afterMark) {
      endRun();
    } else if (i > 0) {
      split.indices.push_back(0); // the letter before had no mark
      split.runs.emplace_back();
    }
    split.letters.push_back(unit);
    afterMark = false;
  }
  if (afterMark) {
    endRun();
  } else {
    split.indices.push_back(0);
    split.runs.emplace_back();
  }
  return split;
}

} // namespace harakat
} // namespace internal
} // namespace kyt
} // namespace qd
