#include "tables/mbcs_compact_rows.h"

#include <map>

namespace qd::unicode::internal::mbcs {

namespace {

constexpr std::uint32_t kNone = 0xFFFF;

// A character that one step writes and that ends in state 0.
bool IsPlain(const MBCSStateEntry<unsigned short>& e) {
  return e.next == 0 && e.value != 0xFFFF && e.value != 0xFFFD;
}

} // namespace

std::unique_ptr<const CompactRows> BuildCompactRows(
    const MBCStoUnicodeTable<unsigned short>& table) {
  if (table.rowWidth != 256 || table.entries == nullptr) return nullptr;
  auto rows = std::make_unique<CompactRows>();
  // The states a lead byte leads to, each given its row once, and the
  // trail bytes their characters use; a lead of no character keeps none.
  std::map<unsigned short, std::uint32_t> rowOf;
  std::uint32_t low = 256, high = 0;
  for (unsigned b = 0; b < 256; ++b) {
    const MBCSStateEntry<unsigned short>& e = table.At(0, static_cast<unsigned char>(b));
    if (e.value != 0xFFFF || e.next == 0 || e.next == 0xFFFF || rowOf.count(e.next) != 0) continue;
    bool any = false;
    for (unsigned t = 0; t < 256; ++t) {
      if (!IsPlain(table.At(e.next, static_cast<unsigned char>(t)))) continue;
      any = true;
      if (t < low) low = t;
      if (t > high) high = t;
    }
    if (any) rowOf.emplace(e.next, 0);
  }
  rows->lowTrail = low <= high ? low : 0;
  rows->span = low <= high ? high - low + 1 : 0;
  // Row 0 holds 0xFFFF only: the row of every byte that is no lead.
  std::uint32_t offset = rows->span + 1;
  for (auto& [state, start] : rowOf) {
    if (offset >= kNone) return nullptr;
    start = offset;
    offset += rows->span + 1;
  }
  rows->units.assign(offset, static_cast<unsigned short>(kNone));
  for (const auto& [state, start] : rowOf)
    for (std::uint32_t i = 0; i < rows->span; ++i) {
      const MBCSStateEntry<unsigned short>& e =
          table.At(state, static_cast<unsigned char>(rows->lowTrail + i));
      if (IsPlain(e)) rows->units[start + i] = e.value;
    }
  unsigned aboveSingles = 0; // past the highest byte that is a character alone
  unsigned lowestLead = 256;
  for (unsigned b = 0; b < 256; ++b) {
    const MBCSStateEntry<unsigned short>& e = table.At(0, static_cast<unsigned char>(b));
    std::uint32_t single = IsPlain(e) ? e.value : kNone;
    std::uint32_t row = 0;
    if (e.value == 0xFFFF && rowOf.count(e.next) != 0) row = rowOf.at(e.next);
    rows->first[b] = single | row << 16;
    if (single != kNone) aboveSingles = b + 1;
    if (row != 0 && b < lowestLead) lowestLead = b;
  }
  // A lead below a byte alone would be misread at every use: the run then
  // branches on each byte's entry instead.
  rows->leadsAbove = aboveSingles >= 1 && lowestLead < 256 && lowestLead >= aboveSingles;
  rows->leadBias = rows->leadsAbove ? 256 - aboveSingles : 0;
  return rows;
}

} // namespace qd::unicode::internal::mbcs
