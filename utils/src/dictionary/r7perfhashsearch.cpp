// The perfect-hash engine: whole-key lookups only.
//
// The first-level table maps fnvhash(0, key) modulo its size to a word d:
// below the key count, d is the key's slot itself; otherwise the slot is
// fnvhash(d, key) modulo the key count. Any input lands in some slot, so an
// optional key check (the stored hash, or the stored key itself) tells keys
// from other inputs.
#include "dictionary/r7bytes.h"
#include "rook7.h"

using r7::fits;
using r7::kNotFound;
using r7::read32;
using r7::write_match;

namespace {

bool KeyMatches(const rook7_context* c, uint32_t entry, uint32_t hash, const unsigned short* text,
                uint32_t length) {
  const uint64_t slot = r7::offset_of(c, c->key_check_table) + uint64_t{entry} * 4;
  switch (c->key_check_format) {
  case 0: return true;
  case 1: return fits(c, slot, 4) && read32(c->header + slot) == hash;
  case 2: {
    if (!fits(c, slot, 4)) return false;
    const uint32_t at = read32(c->header + slot);
    if (at == 0 || !fits(c, at, (uint64_t{length} + 1) * 2)) return false;
    const unsigned char* key = c->header + at;
    for (uint32_t i = 0; i < length; ++i) {
      if (r7::read16(key + 2 * uint64_t{i}) != text[i]) return false;
    }
    return r7::read16(key + 2 * uint64_t{length}) == 0;
  }
  default: c->error(c, ROOK7_ERR_UNSUPPORTED_KEYCHECK_FORMAT); return false;
  }
}

} // namespace

uint32_t _rook7_perfhashsearch_initialize(rook7_context* c, const unsigned char* header,
                                          const unsigned char* entry_point, uint32_t,
                                          uint32_t version, uint32_t) {
  if (version < 0x506) return ROOK7_ERR_FILE_TOO_OLD;
  const uint32_t table = read32(entry_point);
  const uint64_t keys = c->perfhash_key_count;
  // A first level of size 0 would be a division by zero.
  if (c->perfhash_first_level_size == 0 ||
      !fits(c, table, uint64_t{c->perfhash_first_level_size} * 4))
    return ROOK7_ERR_BAD_DATA;
  if (c->key_check_format != 0 &&
      !fits(c, r7::offset_of(c, c->key_check_table), (c->index_base + keys) * 4))
    return ROOK7_ERR_BAD_DATA;
  c->root = header + table;
  c->root_accumulator = read32(entry_point + 4);
  c->begin = perfhash_begin;
  c->search = perfhash_search;
  c->next_letters = perfhash_next_letters;
  c->walk = perfhash_walk;
  c->reverse_lookup = perfhash_reverse_lookup;
  return ROOK7_OK;
}

uint32_t perfhash_search(const rook7_context* c, const unsigned short* text, uint32_t length,
                         const unsigned char* filter, rook7_iterator* iterator, void* records,
                         uint32_t* count, uint32_t) {
  if (filter || iterator || count || c->char_map || c->collapse_spaces)
    c->error(c, ROOK7_ERR_NOT_OFFERED);
  // All-matches callers get the one possible match: the whole input.
  const uint32_t capacity = count ? *count : 1;
  if (count) *count = 0;
  if (records && !count) {
    write_match(records, length + 1, kNotFound); // until a match replaces it
  }
  const uint32_t keys = c->perfhash_key_count;
  if (keys == 0) return kNotFound;

  const uint32_t h = fnvhash(0, text, length);
  const unsigned char* first = static_cast<const unsigned char*>(c->root);
  const uint32_t d = read32(first + uint64_t{h % c->perfhash_first_level_size} * 4);
  const uint32_t slot = d < keys ? d : fnvhash(d, text, length) % keys;
  const uint32_t entry = slot + c->index_base;
  if (!KeyMatches(c, entry, h, text, length)) return kNotFound;
  if (records && capacity > 0) {
    write_match(records, length, entry);
    if (count) *count = 1;
  }
  return entry;
}

void perfhash_begin(const rook7_context* c, rook7_iterator* iterator) {
  *iterator = rook7_iterator{0, c, kNotFound, nullptr};
  c->error(c, ROOK7_ERR_NOT_OFFERED);
}

const unsigned short* perfhash_next_letters(const rook7_iterator* iterator, uint16_t* count) {
  *count = 0;
  if (iterator->context) iterator->context->error(iterator->context, ROOK7_ERR_NOT_OFFERED);
  return nullptr;
}

void perfhash_walk(const rook7_iterator* iterator, void*, unsigned short*, uint32_t,
                   rook7_walk_callback, rook7_walk_callback, rook7_walk_callback) {
  if (iterator->context) iterator->context->error(iterator->context, ROOK7_ERR_NOT_OFFERED);
}

uint32_t perfhash_reverse_lookup(const rook7_context* c, uint32_t, unsigned short*, uint32_t) {
  return c->error(c, ROOK7_ERR_NOT_OFFERED);
}
