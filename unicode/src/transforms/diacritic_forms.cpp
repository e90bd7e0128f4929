/*
 * Maps spacing diacritics to combining marks and back through two sorted tables. Only the first is
 * written out; the second is derived from it at compile time, so a new pair is entered once.
 */
#include "transforms/diacritic_forms.h"

#include <array>

#include "normalization/lookup_tables.h"

namespace {

using MarkTable = SparseTable<unsigned int, unsigned int>;

// {spacing, combining}, sorted by the spacing form.
constexpr MarkTable::Entry kToCombining[] = {
    {0x00A8, 0x0308}, {0x00AF, 0x0304}, {0x00B4, 0x0301}, {0x00B8, 0x0327}, {0x02D8, 0x0306},
    {0x02D9, 0x0307}, {0x02DA, 0x030A}, {0x02DB, 0x0328}, {0x02DC, 0x0303}, {0x02DD, 0x030B},
    {0x037A, 0x0345}, {0x0384, 0x0301}, {0x1FBD, 0x0313}, {0x1FBF, 0x0313}, {0x1FC0, 0x0342},
    {0x1FFE, 0x0314}, {0x2017, 0x0333}, {0x203E, 0x0305}, {0x309B, 0x3099}, {0x309C, 0x309A},
    {0xFE70, 0x064B}, {0xFE72, 0x064C}, {0xFE74, 0x064D}, {0xFE76, 0x064E}, {0xFE78, 0x064F},
    {0xFE7A, 0x0650}, {0xFE7C, 0x0651}, {0xFE7E, 0x0652}};
constexpr unsigned int kPairs = sizeof kToCombining / sizeof kToCombining[0];
// 28 pairs less the repeats of U+0301 and U+0313 give 26. A pair that repeats another mark must
// raise the 2: with too many slots, zero entries would trail the sorted ones, and with too few the
// build fails.
constexpr unsigned int kMarks = kPairs - 2; // two marks have a second spacing form

// The inverse, sorted by the mark; a mark's first spacing form wins.
constexpr std::array<MarkTable::Entry, kMarks> to_spacing() {
  std::array<MarkTable::Entry, kMarks> table{};
  unsigned int n = 0;
  for (const MarkTable::Entry& e : kToCombining) {
    bool known = false;
    for (unsigned int i = 0; i < n; ++i) known = known || table[i].key == e.value;
    if (known) continue;
    unsigned int i = n++;
    // Insertion sort: after U+0308, the mark U+0304 moves it to slot 1 and takes slot 0.
    for (; i > 0 && table[i - 1].key > e.value; --i) table[i] = table[i - 1];
    table[i] = MarkTable::Entry{e.value, e.key};
  }
  return table;
}

constexpr std::array<MarkTable::Entry, kMarks> kToSpacing = to_spacing();

const MarkTable to_combining_mark_table(0, kToCombining, kPairs);
const MarkTable to_spacing_mark_table(0, kToSpacing.data(), kMarks);

} // namespace

namespace qd::unicode::internal::diacritic_forms {

unsigned int ToCombining(unsigned int c) { return to_combining_mark_table.LookupWithDefault(c); }
// Not a full inverse: U+0384 goes to U+0301 and comes back as U+00B4.
unsigned int ToSpacing(unsigned int c) { return to_spacing_mark_table.LookupWithDefault(c); }

} // namespace qd::unicode::internal::diacritic_forms
