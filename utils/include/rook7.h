// The compact binary dictionary engine ("R00K" images): the context of one
// opened entry point, the trie iterator, the engine's error codes and the
// plain functions behind the context's slots.
//
// Everything a caller does after opening goes through the context's
// function slots, so the trie and the perfect-hash engine are used the same
// way. The context is read-only after opening; iterators, result records and
// walk buffers belong to the caller, so many threads may search at once.
#ifndef QD_ROOK7_H
#define QD_ROOK7_H

#include <cstddef>
#include <cstdint>

enum Rook7Error : uint32_t {
  ROOK7_OK = 0,
  ROOK7_ERR_NOT_ALIGNED = 1,
  ROOK7_ERR_FILE_TOO_SHORT = 2,
  ROOK7_ERR_BAD_DATA = 3,
  ROOK7_ERR_WRONG_BYTE_ORDER = 4,
  ROOK7_ERR_FILE_TOO_NEW = 5,
  ROOK7_ERR_FILE_TOO_OLD = 6,
  ROOK7_ERR_UNSUPPORTED_ENGINE = 7,
  ROOK7_ERR_UNSUPPORTED_VALUE_FORMAT = 8,
  ROOK7_ERR_BAD_VALUE_TYPE = 9,
  ROOK7_ERR_VALUE_SIZE_MISMATCH = 10,
  ROOK7_ERR_NO_NUMBERS_HERE = 11,
  ROOK7_ERR_NO_POINTERS_HERE = 12,
  ROOK7_ERR_UNSUPPORTED_STATE_TYPE = 13,
  ROOK7_ERR_ENTRY_POINT_NOT_FOUND = 14,
  ROOK7_ERR_IMPOSSIBLE_HASH = 15,
  ROOK7_ERR_BUFFER_TOO_SMALL = 16,
  ROOK7_ERR_UNSUPPORTED_KEYCHECK_FORMAT = 17,
  // An operation the perfect-hash engine does not offer; it has no text.
  ROOK7_ERR_NOT_OFFERED = 18,
};

// The code's name ("ROOK7_ERR_BAD_DATA"...), null for 0, 18 and unknown codes.
const char* rook7_error_text(uint32_t code);

// What rook7_initialize is asked to provide.
enum Rook7RequestedType : uint32_t {
  ROOK7_ANY_VALUES = 1,
  ROOK7_NUMBERS = 2,
  ROOK7_POINTERS_EXACT_SIZE = 3,
  ROOK7_POINTERS_AT_LEAST_SIZE = 4,
};

// Written by search at the start of every result record.
struct rook7_match {
  uint32_t length; // input units covered
  uint32_t entry;  // entry index, 0xFFFFFFFF when none
};

struct rook7_context;

// A position in the trie. Callers copy it freely to branch.
struct rook7_iterator {
  uint32_t position; // input units consumed since the root
  const rook7_context* context;
  uint32_t accumulator; // entry index so far
  const void* node;     // bit 0 set when the node ends a key
};

// The {depth, accumulator} pair handed to walk callbacks.
struct rook7_walk_key {
  uint32_t depth;
  uint32_t accumulator;
};

typedef void (*rook7_walk_callback)(void* user, const unsigned short* letters,
                                    const rook7_walk_key* key, const rook7_iterator* iterator);

typedef uint32_t (*rook7_value_lookup_fn)(const rook7_context*, const unsigned short* text,
                                          uint32_t length, const unsigned char* filter);
typedef const void* (*rook7_pointer_lookup_fn)(const rook7_context*, const unsigned short* text,
                                               uint32_t length, const unsigned char* filter);
typedef void (*rook7_begin_fn)(const rook7_context*, rook7_iterator*);
// Result records may be null; count null means single mode (the first record
// gets the longest key that is a prefix of the input), count given means all
// matches (in: capacity in records, out: records written). stride 0 means 8.
typedef uint32_t (*rook7_search_fn)(const rook7_context*, const unsigned short* text,
                                    uint32_t length, const unsigned char* filter,
                                    rook7_iterator* iterator, void* records, uint32_t* count,
                                    uint32_t stride);
typedef uint32_t (*rook7_match_value_fn)(const rook7_context*, const rook7_match*);
typedef const void* (*rook7_match_pointer_fn)(const rook7_context*, const rook7_match*);
typedef uint32_t (*rook7_error_fn)(const rook7_context*, uint32_t code);
typedef const unsigned short* (*rook7_next_letters_fn)(const rook7_iterator*, uint16_t* count);
typedef void (*rook7_walk_fn)(const rook7_iterator*, void* user, unsigned short* letters,
                              uint32_t depth_limit, rook7_walk_callback key,
                              rook7_walk_callback limit_key, rook7_walk_callback limit_node);
typedef uint32_t (*rook7_reverse_lookup_fn)(const rook7_context*, uint32_t entry,
                                            unsigned short* letters, uint32_t capacity);
typedef uint16_t (*rook7_char_map_fn)(void* user, uint16_t unit);

struct rook7_context {
  // 1. Slots.
  rook7_value_lookup_fn value_lookup;
  rook7_pointer_lookup_fn pointer_lookup;
  rook7_begin_fn begin;
  rook7_search_fn search;
  rook7_match_value_fn match_value;
  rook7_match_pointer_fn match_pointer;
  rook7_error_fn error;
  rook7_next_letters_fn next_letters;
  rook7_walk_fn walk;
  rook7_reverse_lookup_fn reverse_lookup;
  // 2. Input mapping.
  void* char_map_user;
  rook7_char_map_fn char_map;
  uint32_t collapse_spaces;
  // 3. Statistics, stored and not interpreted.
  uint32_t stat_c, stat_a, stat_b;
  const void* auxiliary;
  uint64_t stat_d;
  // 4. Values.
  uint64_t value_size;
  const void* not_found_pointer;
  const void* empty_pointer;
  uint32_t not_found_number;
  uint32_t index_base;
  const unsigned char* value_area;
  const unsigned char* indirect_offsets;
  // 5. More statistics.
  uint32_t stat_e, longest_key, stat_f, stat_g, stat_h, stat_i, stat_j;
  // 6. Trie root and counts.
  const void* root; // bit 0 set when the empty key is an entry
  uint32_t root_accumulator;
  uint32_t padding_marker;
  uint32_t entry_count;
  const unsigned short* metadata;
  uint64_t metadata_length; // in UTF-16 units
  // 7. Header facts.
  const unsigned char* header;
  uint32_t byte_order_rest;
  uint32_t version;
  uint32_t min_reader_version;
  uint32_t entry_point_count;
  const char* entry_name;
  const unsigned char* key_check_table;
  uint32_t key_check_format;
  uint32_t perfhash_key_count;
  uint32_t perfhash_first_level_size;
  // 8. Bytes of the image that every offset is checked against.
  uint64_t image_length;
};

// Opening (r7init).
uint32_t rook7_validate_header(const void* image, uint64_t length, uint32_t* version,
                               uint32_t* min_reader_version, uint32_t* byte_order_rest);
uint32_t rook7_initialize(rook7_context* context, const void* image, uint64_t length,
                          const char* entry_name, uint32_t requested_type, uint32_t requested_size);
const unsigned char* entry_select(rook7_context* context, const unsigned char* header,
                                  const char* entry_name);
uint32_t rook7_set_entry_point(rook7_context* context, const char* entry_name);
uint32_t default_engine_error(const rook7_context* context, uint32_t code);

// Value access, one lookup/value pair per value kind. A lookup maps the
// entry index of the whole input, a value function that of a match record.
uint32_t any_boolean_lookup(const rook7_context*, const unsigned short*, uint32_t,
                            const unsigned char*);
uint32_t any_boolean_value(const rook7_context*, const rook7_match*);
uint32_t index_uint32_lookup(const rook7_context*, const unsigned short*, uint32_t,
                             const unsigned char*);
uint32_t index_uint32_value(const rook7_context*, const rook7_match*);
uint32_t fixed1_uint32_lookup(const rook7_context*, const unsigned short*, uint32_t,
                              const unsigned char*);
uint32_t fixed1_uint32_value(const rook7_context*, const rook7_match*);
uint32_t fixed2_uint32_lookup(const rook7_context*, const unsigned short*, uint32_t,
                              const unsigned char*);
uint32_t fixed2_uint32_value(const rook7_context*, const rook7_match*);
uint32_t fixed4_uint32_lookup(const rook7_context*, const unsigned short*, uint32_t,
                              const unsigned char*);
uint32_t fixed4_uint32_value(const rook7_context*, const rook7_match*);
const void* fixed_ptr_lookup(const rook7_context*, const unsigned short*, uint32_t,
                             const unsigned char*);
const void* fixed_ptr_value(const rook7_context*, const rook7_match*);
const void* indirect_ptr_lookup(const rook7_context*, const unsigned short*, uint32_t,
                                const unsigned char*);
const void* indirect_ptr_value(const rook7_context*, const rook7_match*);
const void* ptr_error_lookup(const rook7_context*, const unsigned short*, uint32_t,
                             const unsigned char*);
const void* ptr_error_value(const rook7_context*, const rook7_match*);

// Engines (r7search, r7perfhashsearch). Operations that end in an error
// return what the context's error handler returns; the default handler
// returns 0xFFFFFFFF, so a failing search reports no match and a failing
// reverse lookup returns 0xFFFFFFFF.
uint32_t _rook7_search_initialize(rook7_context* context, const unsigned char* header,
                                  const unsigned char* entry_point, uint32_t byte_order_rest,
                                  uint32_t version, uint32_t min_reader_version);
uint32_t _rook7_perfhashsearch_initialize(rook7_context* context, const unsigned char* header,
                                          const unsigned char* entry_point,
                                          uint32_t byte_order_rest, uint32_t version,
                                          uint32_t min_reader_version);

void rook7_begin(const rook7_context* context, rook7_iterator* iterator);
uint32_t rook7_search(const rook7_context* context, const unsigned short* text, uint32_t length,
                      const unsigned char* filter, rook7_iterator* iterator, void* records,
                      uint32_t* count, uint32_t stride);
const unsigned short* rook7_next_letters(const rook7_iterator* iterator, uint16_t* count);
void rook7_walk(const rook7_iterator* iterator, void* user, unsigned short* letters,
                uint32_t depth_limit, rook7_walk_callback key, rook7_walk_callback limit_key,
                rook7_walk_callback limit_node);
uint32_t rook7_reverse_lookup(const rook7_context* context, uint32_t entry, unsigned short* letters,
                              uint32_t capacity);
uint16_t rook7_edge_count(const rook7_context* context, const void* node);

uint32_t perfhash_search(const rook7_context* context, const unsigned short* text, uint32_t length,
                         const unsigned char* filter, rook7_iterator* iterator, void* records,
                         uint32_t* count, uint32_t stride);
void perfhash_begin(const rook7_context* context, rook7_iterator* iterator);
const unsigned short* perfhash_next_letters(const rook7_iterator* iterator, uint16_t* count);
void perfhash_walk(const rook7_iterator* iterator, void* user, unsigned short* letters,
                   uint32_t depth_limit, rook7_walk_callback key, rook7_walk_callback limit_key,
                   rook7_walk_callback limit_node);
uint32_t perfhash_reverse_lookup(const rook7_context* context, uint32_t entry,
                                 unsigned short* letters, uint32_t capacity);

// FNV-1a over whole 16-bit units from a seeded start; a 31-bit result.
uint32_t fnvhash(uint32_t seed, const unsigned short* units, uint32_t count);

#endif
