// The check a state table passes before an encoding takes it from a table
// library: such a library is input from outside, and a corrupt one must not
// make a decoder or a detector read on for ever.
//
// Every transition reads its byte and moves on, except the one to the next
// state 0xFFFF (look-ahead tables): that ends the character without its
// byte, which is read again from state 0. Any cycle of transitions that
// read no byte therefore passes through state 0 with the same byte, and
// from state 0 it reads none only if state 0 itself answers 0xFFFF for that
// byte. So a look-ahead table loops exactly when a state-0 entry has the
// next state 0xFFFF. Other tables (plain multi-byte, the table part of the
// mixed encodings, the shift encodings) give 0xFFFF no meaning: their
// decoders would take it for a row, far past the table, so they may not
// hold it in any state that input can reach.
//
// The tables carry no count of their states, so a next state past the end
// of the table cannot be told here; the walk reads only rows that some input
// makes the decoders read too.
#ifndef QD_UNICODE_TABLES_STATE_TABLE_CHECK_H
#define QD_UNICODE_TABLES_STATE_TABLE_CHECK_H

#include <vector>

#include "mbcs_encoding.h"

namespace qd::unicode::internal {

// True when `table` may be installed: rows of at least 256 entries, and no
// next state 0xFFFF from state 0 nor, unless `lookAhead`, from any state
// reachable from state 0. A null table is sound (it installs nothing).
template <class V>
bool IsSoundStateTable(const MBCStoUnicodeTable<V>* table, bool lookAhead) {
  if (table == nullptr) return true;
  if (table->entries == nullptr || table->rowWidth < 256) return false;
  std::vector<bool> seen(0x10000, false);
  std::vector<unsigned short> pending{0};
  seen[0] = true;
  while (!pending.empty()) {
    unsigned short state = pending.back();
    pending.pop_back();
    for (unsigned b = 0; b < 256; ++b) {
      unsigned short next = table->At(state, static_cast<unsigned char>(b)).next;
      if (next == 0xFFFF) {
        if (!lookAhead || state == 0) return false;
        continue; // back to state 0, which is walked already
      }
      if (!seen[next]) {
        seen[next] = true;
        pending.push_back(next);
      }
    }
  }
  return true;
}

} // namespace qd::unicode::internal

#endif
