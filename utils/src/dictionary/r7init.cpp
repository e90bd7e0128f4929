// Opening a compact binary dictionary image: header validation, filling the
// engine context, choosing the value access and selecting an entry point.
//
// Every offset the image stores is checked against the image's total length
// here or (for per-entry data) at the moment it is used, so a truncated or
// corrupt image is refused or finds nothing instead of reading astray.
#include "dictionary/r7bytes.h"
#include "rook7.h"

#include <cstring>

using r7::fits;
using r7::kNotFound;
using r7::read32;
using r7::read32_be;

namespace {

// Turns an image held in memory into a filled context whose function pointers carry out later
// lookups. Initialization checks the header, copies its fields, picks value access from the format
// word and the requested type, and finishes by selecting an entry point, which installs the search
// engine. A lookup then runs the engine's search and hands the entry found to a matching value
// function. The context points into the image instead of copying it, so the image must stay in
// place, unchanged, as long as the context is used.
constexpr uint32_t kOldestVersion = 0x500;
constexpr uint32_t kNewestVersion = 0x506;

struct ErrorText {
  uint32_t code;
  const char* text;
};

// The row with null text ends the table, so it must stay last; code 0 therefore yields null like a
// code that has no row.
constexpr ErrorText kErrorTexts[] = {
    {1, "ROOK7_ERR_NOT_ALIGNED"},
    {2, "ROOK7_ERR_FILE_TOO_SHORT"},
    {3, "ROOK7_ERR_BAD_DATA"},
    {4, "ROOK7_ERR_WRONG_BYTE_ORDER"},
    {5, "ROOK7_ERR_FILE_TOO_NEW"},
    {6, "ROOK7_ERR_FILE_TOO_OLD"},
    {7, "ROOK7_ERR_UNSUPPORTED_ENGINE"},
    {8, "ROOK7_ERR_UNSUPPORTED_VALUE_FORMAT"},
    {9, "ROOK7_ERR_BAD_VALUE_TYPE"},
    {10, "ROOK7_ERR_VALUE_SIZE_MISMATCH"},
    {11, "ROOK7_ERR_NO_NUMBERS_HERE"},
    {12, "ROOK7_ERR_NO_POINTERS_HERE"},
    {13, "ROOK7_ERR_UNSUPPORTED_STATE_TYPE"},
    {14, "ROOK7_ERR_ENTRY_POINT_NOT_FOUND"},
    {15, "ROOK7_ERR_IMPOSSIBLE_HASH"},
    {16, "ROOK7_ERR_BUFFER_TOO_SMALL"},
    {17, "ROOK7_ERR_UNSUPPORTED_KEYCHECK_FORMAT"},
    {0, nullptr},
};

// Header bytes that a file of each version carries.
uint64_t HeaderSize(uint32_t version) {
  // Tested from newest to oldest, so a version without a line of its own takes the size of the one
  // below: 0x505 gives 124. Each size ends just past the last header field read for that version.
  if (version >= 0x506) return 136;
  if (version >= 0x504) return 124;
  if (version >= 0x503) return 116;
  if (version >= 0x502) return 108;
  if (version >= 0x501) return 84;
  return 60;
}

// Bytes of one entry-point record that a reader of this version uses.
uint64_t EntryRecordSize(uint32_t version) { return version >= 0x506 ? 76 : 68; }

// A NUL-terminated 8-bit string at offset, wholly inside the image.
bool TerminatedString(const rook7_context* c, uint64_t offset) {
  // Checked first so that the subtraction below cannot wrap and memchr has at least one byte to
  // look at.
  if (offset >= c->image_length) return false;
  return std::memchr(c->header + offset, 0, c->image_length - offset) != nullptr;
}

// Lets entry_select read records and compare names without further checks. Needs header,
// image_length, version and entry_point_count to be set in the context already.
uint32_t ValidateEntryRecords(const rook7_context* c) {
  const unsigned char* h = c->header;
  const uint64_t first = read32(h + 52);
  // Before 0x504 there is a single record without a name; its 8 bytes are the two words the
  // engines read, the root or table offset and the root accumulator.
  if (c->version < 0x504) return fits(c, first, 8) ? ROOK7_OK : ROOK7_ERR_BAD_DATA;
  const uint64_t count = c->entry_point_count;
  // The distance between records comes from the image, so records longer than this reader needs
  // are stepped over correctly.
  const uint64_t size = read32(h + 120);
  if (count == 0) return ROOK7_OK; // no entry point to select
  // Both factors come from 32-bit fields, so their 64-bit product cannot overflow.
  if (size < EntryRecordSize(c->version) || !fits(c, first, count * size))
    return ROOK7_ERR_BAD_DATA;
  for (uint64_t i = 0; i < count; ++i) {
    if (!TerminatedString(c, read32(h + first + i * size + 12))) return ROOK7_ERR_BAD_DATA;
  }
  return ROOK7_OK;
}

// Every lookup is a search for the whole text followed by the value access
// of the match found: Value is the lookup's *_value companion.
template <typename Result, Result (*Value)(const rook7_context*, const rook7_match*)>
Result LookUp(const rook7_context* c, const unsigned short* text, uint32_t length,
              const unsigned char* filter) {
  // With iterator, records and count all null, the search reports through its return value alone:
  // the entry, or kNotFound, which the value function must handle.
  rook7_match m{length, c->search(c, text, length, filter, nullptr, nullptr, nullptr, 0)};
  return Value(c, &m);
}

// Position of entry's value of size bytes inside the image, or false.
bool FixedValueOffset(const rook7_context* c, uint32_t entry, uint64_t size, uint64_t* offset) {
  // Widened to 64 bits before multiplying, so a large entry cannot wrap back into the image. With
  // the area at 1000, entry 3 and size 4, the value starts at 1012.
  const uint64_t at = r7::offset_of(c, c->value_area) + uint64_t{entry} * size;
  if (!fits(c, at, size)) return false;
  *offset = at;
  return true;
}

// Widens a stored number of N bytes to 32 bits. A 4-byte value equal to not_found_number cannot be
// told from a miss.
template <unsigned N>
uint32_t FixedNumber(const rook7_context* c, const rook7_match* m) {
  if (m->entry == kNotFound) return c->not_found_number;
  uint64_t at;
  if (!FixedValueOffset(c, m->entry, N, &at)) {
    // The handler's return value is dropped, so the caller gets not_found_number whatever the
    // handler returns.
    c->error(c, ROOK7_ERR_BAD_DATA);
    return c->not_found_number;
  }
  const unsigned char* p = c->header + at;
  if (N == 1) return p[0];
  if (N == 2) return r7::read16(p);
  return read32(p);
}

} // namespace

const char* rook7_error_text(uint32_t code) {
  for (const ErrorText* e = kErrorTexts; e->text; ++e) {
    if (e->code == code) return e->text;
  }
  return nullptr;
}

// Engine functions pass this result on as their own, so a failed search reaches the value
// functions as an ordinary miss.
uint32_t default_engine_error(const rook7_context*, uint32_t) {
  // A corrupt dictionary must not end the process: the failing operation
  // reports "nothing found".
  return kNotFound;
}

// Checks run in dependency order: the length before any field is read, the byte order before
// native 32-bit reads. The two version outputs are written on success only, but byte_order_rest is
// written as soon as the order bit passes.
uint32_t rook7_validate_header(const void* image, uint64_t length, uint32_t* version,
                               uint32_t* min_reader_version, uint32_t* byte_order_rest) {
  const unsigned char* h = static_cast<const unsigned char*>(image);
  // 36 bytes reach through the total length at offset 32, the last field read before the size
  // check for the file's version.
  if (length < 36) return ROOK7_ERR_FILE_TOO_SHORT;
  if (reinterpret_cast<uintptr_t>(image) % 4 != 0) return ROOK7_ERR_NOT_ALIGNED;
  if (std::memcmp(h, "R00K", 4) != 0) return ROOK7_ERR_BAD_DATA;
  // This word and the two versions are read big-endian, unlike the other header fields, which use
  // read32.
  const uint32_t order = read32_be(h + 12);
  if ((order & 1) != 1) return ROOK7_ERR_WRONG_BYTE_ORDER; // this reader is little-endian
  *byte_order_rest = order & ~uint32_t{1};
  uint32_t v = read32_be(h + 4);
  uint32_t min = read32_be(h + 20);
  if (v < kOldestVersion) return ROOK7_ERR_FILE_TOO_OLD;
  // Compares the versions as stored, before clamping. For version 0x508 with minimum 0x507,
  // clamping first would report bad data instead of a file that is too new.
  if (min > v) return ROOK7_ERR_BAD_DATA;
  // A newer file is read as 0x506 if its minimum allows it: version 0x508 with minimum 0x506 is
  // accepted.
  if (v > kNewestVersion) v = kNewestVersion;
  if (min < kOldestVersion) min = kOldestVersion;
  if (min > kNewestVersion) return ROOK7_ERR_FILE_TOO_NEW;
  // The buffer may be longer than the image; this stored total, not the buffer length, becomes the
  // limit for later checks.
  const uint32_t total = read32(h + 32);
  if (total > length) return ROOK7_ERR_FILE_TOO_SHORT;
  // The fields of the file's version must lie inside the image.
  if (total < HeaderSize(v)) return ROOK7_ERR_FILE_TOO_SHORT;
  const uint32_t alignment = read32(h + 28);
  // Zero would make the modulo below a division by zero.
  if (alignment == 0) return ROOK7_ERR_BAD_DATA;
  if (reinterpret_cast<uintptr_t>(image) % alignment != 0) return ROOK7_ERR_NOT_ALIGNED;
  *version = v;
  *min_reader_version = min;
  return ROOK7_OK;
}

// A bad header or value type leaves the context untouched; later failures leave it partly filled,
// so it may be used only after ROOK7_OK.
uint32_t rook7_initialize(rook7_context* c, const void* image, uint64_t length,
                          const char* entry_name, uint32_t requested_type,
                          uint32_t requested_size) {
  uint32_t version = 0, min = 0, rest = 0;
  uint32_t code = rook7_validate_header(image, length, &version, &min, &rest);
  if (code != ROOK7_OK) return code;
  if (requested_type < ROOK7_ANY_VALUES || requested_type > ROOK7_POINTERS_AT_LEAST_SIZE)
    return ROOK7_ERR_BAD_VALUE_TYPE;

  const unsigned char* h = static_cast<const unsigned char*>(image);
  *c = rook7_context{};
  c->header = h;
  // Must be set before any bounds check that takes the context, since those checks measure against
  // it.
  c->image_length = read32(h + 32);
  c->version = version;
  c->min_reader_version = min;
  c->byte_order_rest = rest;
  // These are values for the whole image. From 0x504 on, entry_select replaces several of them
  // with those of the chosen entry point.
  c->stat_a = read32(h + 8);
  c->stat_b = read32(h + 16);
  c->stat_c = read32(h + 24);
  c->stat_d = read32(h + 40);
  const uint32_t auxiliary = read32(h + 36);
  // An offset outside the image is ignored here, not refused.
  if (auxiliary != 0 && auxiliary < c->image_length) c->auxiliary = h + auxiliary;

  c->stat_e = version >= 0x501 ? read32(h + 80) : 0;
  if (version >= 0x502) {
    c->entry_count = read32(h + 60);
    c->longest_key = read32(h + 84);
    c->stat_f = read32(h + 88);
    c->stat_g = read32(h + 92);
    c->stat_h = read32(h + 96);
    c->stat_i = read32(h + 100);
    c->stat_j = read32(h + 104);
  } else {
    // Older headers carry no count, so the largest 32-bit value stands for an unknown one.
    c->entry_count = kNotFound;
    c->stat_f = 0xFFFFFFFF;
    c->stat_h = 0xFFFF;
  }
  if (version >= 0x503 && read32(h + 108) != 0) {
    const uint32_t at = read32(h + 108);
    const uint64_t units = read32(h + 112);
    // The text is read through a 16-bit pointer, so its offset must be even; the image itself is
    // already 4-aligned. Five units at offset 200 take bytes 200 to 209.
    if (at % 2 != 0 || !fits(c, at, units * 2)) return ROOK7_ERR_BAD_DATA;
    c->metadata = reinterpret_cast<const unsigned short*>(h + at);
    c->metadata_length = units;
  }
  c->entry_point_count = version >= 0x504 ? read32(h + 116) : 1;
  // The trie engine compares this with the increment of a 0xFFFF slot to tell padding from a real
  // edge, and the marker value depends on the version.
  c->padding_marker = version <= 0x504 ? 0 : 0xFFFFFFFF;
  if (version >= 0x506) {
    c->key_check_format = read32(h + 132);
    if (c->key_check_format > 2) return ROOK7_ERR_UNSUPPORTED_KEYCHECK_FORMAT;
    const uint32_t table = read32(h + 128);
    if (c->key_check_format != 0) {
      // Only the table's start is checked here; its extent depends on the entry point's base and
      // key count, so the perfect-hash engine checks it.
      if (table >= c->image_length) return ROOK7_ERR_BAD_DATA;
      c->key_check_table = h + table;
    }
  }
  // Has to come before rook7_set_entry_point, which reads the records and names unchecked.
  code = ValidateEntryRecords(c);
  if (code != ROOK7_OK) return code;

  // Defaults that the switch below overrides. A request for any values keeps the boolean pair
  // whatever the format.
  c->value_lookup = any_boolean_lookup;
  c->match_value = any_boolean_value;
  c->pointer_lookup = ptr_error_lookup;
  c->match_pointer = ptr_error_value;
  c->error = default_engine_error;
  c->not_found_number = kNotFound;

  const uint32_t format = read32(h + 48);
  // The top byte is the kind and the lower 24 bits the value size: 0x03000004 means kind 3 with
  // 4-byte values.
  const uint32_t kind = format >> 24;
  const uint32_t size = format & 0xFFFFFF;
  const uint32_t area = read32(h + 44);
  switch (kind) {
  case 1: // boolean
    c->value_size = 0;
    if (requested_type == ROOK7_NUMBERS) return ROOK7_ERR_NO_NUMBERS_HERE;
    // Relies on the two pointer requests being the highest type values, so one comparison catches
    // both.
    if (requested_type >= ROOK7_POINTERS_EXACT_SIZE) return ROOK7_ERR_NO_POINTERS_HERE;
    break;
  case 2: // index
    c->value_size = 4;
    if (requested_type == ROOK7_NUMBERS) {
      c->value_lookup = index_uint32_lookup;
      c->match_value = index_uint32_value;
    }
    if (requested_type >= ROOK7_POINTERS_EXACT_SIZE) return ROOK7_ERR_NO_POINTERS_HERE;
    break;
  case 3: // fixed-size values in one area
    // An area starting exactly at the image's end passes, as for an empty one; each value is
    // checked when it is fetched.
    if (area > c->image_length) return ROOK7_ERR_BAD_DATA;
    c->value_size = size;
    c->value_area = h + area;
    if (requested_type == ROOK7_NUMBERS) {
      if (size == 1) {
        c->value_lookup = fixed1_uint32_lookup;
        c->match_value = fixed1_uint32_value;
      } else if (size == 2) {
        c->value_lookup = fixed2_uint32_lookup;
        c->match_value = fixed2_uint32_value;
      } else if (size == 4) {
        c->value_lookup = fixed4_uint32_lookup;
        c->match_value = fixed4_uint32_value;
      } else {
        return ROOK7_ERR_VALUE_SIZE_MISMATCH;
      }
    } else if (requested_type >= ROOK7_POINTERS_EXACT_SIZE) {
      c->pointer_lookup = fixed_ptr_lookup;
      c->match_pointer = fixed_ptr_value;
    }
    break;
  case 4: // values anywhere, through a table of offsets
    if (area > c->image_length) return ROOK7_ERR_BAD_DATA;
    c->value_size = size;
    c->indirect_offsets = h + area;
    // Installed whatever was requested, so pointers work here even for a request for any values,
    // unlike with fixed-size values.
    c->pointer_lookup = indirect_ptr_lookup;
    c->match_pointer = indirect_ptr_value;
    if (requested_type == ROOK7_NUMBERS) return ROOK7_ERR_NO_NUMBERS_HERE;
    break;
  default: return ROOK7_ERR_UNSUPPORTED_VALUE_FORMAT;
  }
  // Waits until the switch has set value_size. Values of 12 bytes satisfy a request for at least 8
  // but fail one for exactly 8.
  if (requested_type == ROOK7_POINTERS_EXACT_SIZE && c->value_size != requested_size)
    return ROOK7_ERR_VALUE_SIZE_MISMATCH;
  if (requested_type == ROOK7_POINTERS_AT_LEAST_SIZE && c->value_size < requested_size)
    return ROOK7_ERR_VALUE_SIZE_MISMATCH;
  return rook7_set_entry_point(c, entry_name);
}

// Finds the record named entry_name and copies its fields into the context, which stays unchanged
// when there is no match. If names repeat, the first record wins.
const unsigned char* entry_select(rook7_context* c, const unsigned char* h,
                                  const char* entry_name) {
  if (!entry_name) return nullptr;
  const uint64_t first = read32(h + 52);
  if (c->version < 0x504) {
    if (std::strcmp(entry_name, "main") != 0) return nullptr;
    c->entry_name = "main";
    c->perfhash_key_count = c->entry_count;
    return h + first;
  }
  const uint64_t size = read32(h + 120);
  for (uint64_t i = 0; i < c->entry_point_count; ++i) {
    const unsigned char* record = h + first + i * size;
    const char* name = reinterpret_cast<const char*>(h + read32(record + 12));
    if (std::strcmp(name, entry_name) != 0) continue; // names were checked to be terminated
    c->entry_name = name;
    // Entry numbers found by a search include this base; index_uint32_value subtracts it to count
    // from the entry point's own start.
    c->index_base = read32(record + 8);
    c->stat_b = read32(record + 16);
    c->stat_a = read32(record + 20);
    c->stat_c = read32(record + 24);
    c->entry_count = read32(record + 28);
    c->stat_e = read32(record + 48);
    c->longest_key = read32(record + 52);
    c->stat_f = read32(record + 56);
    c->stat_g = read32(record + 60);
    c->stat_h = read32(record + 64);
    // The last two fields exist only in the 76-byte records of 0x506; reading them from a 68-byte
    // record would run into the next one.
    if (c->version >= 0x506) {
      c->perfhash_key_count = read32(record + 68);
      c->perfhash_first_level_size = read32(record + 72);
    } else {
      c->perfhash_key_count = c->entry_count;
      c->perfhash_first_level_size = 0;
    }
    return record;
  }
  return nullptr;
}

// Works on a context that rook7_initialize has filled, and can be called again to switch entry
// points. An unknown name leaves the earlier selection in place.
uint32_t rook7_set_entry_point(rook7_context* c, const char* entry_name) {
  const unsigned char* h = c->header;
  const uint32_t engine = read32(h + 56);
  if (engine != 2 && engine != 3) return ROOK7_ERR_UNSUPPORTED_ENGINE;
  // Must precede the engine's initializer, since the perfect-hash engine reads the key count,
  // first-level size and index base stored here.
  const unsigned char* record = entry_select(c, h, entry_name);
  if (!record) return ROOK7_ERR_ENTRY_POINT_NOT_FOUND;
  if (engine == 2)
    return _rook7_search_initialize(c, h, record, c->byte_order_rest, c->version,
                                    c->min_reader_version);
  return _rook7_perfhashsearch_initialize(c, h, record, c->byte_order_rest, c->version,
                                          c->min_reader_version);
}

// Value access.

uint32_t any_boolean_lookup(const rook7_context* c, const unsigned short* text, uint32_t length,
                            const unsigned char* filter) {
  return LookUp<uint32_t, any_boolean_value>(c, text, length, filter);
}

uint32_t any_boolean_value(const rook7_context*, const rook7_match* m) {
  // Adding one keeps entry 0 apart from a miss: entry 0 gives 1, a miss gives 0.
  return m->entry == kNotFound ? 0 : m->entry + 1;
}

uint32_t index_uint32_lookup(const rook7_context* c, const unsigned short* text, uint32_t length,
                             const unsigned char* filter) {
  return LookUp<uint32_t, index_uint32_value>(c, text, length, filter);
}

uint32_t index_uint32_value(const rook7_context* c, const rook7_match* m) {
  // The miss is tested first, as subtracting the base would disguise it. With base 100, entry 103
  // gives 3.
  return m->entry == kNotFound ? kNotFound : m->entry - c->index_base;
}

uint32_t fixed1_uint32_lookup(const rook7_context* c, const unsigned short* t, uint32_t n,
                              const unsigned char* f) {
  return LookUp<uint32_t, fixed1_uint32_value>(c, t, n, f);
}
uint32_t fixed1_uint32_value(const rook7_context* c, const rook7_match* m) {
  return FixedNumber<1>(c, m);
}
uint32_t fixed2_uint32_lookup(const rook7_context* c, const unsigned short* t, uint32_t n,
                              const unsigned char* f) {
  return LookUp<uint32_t, fixed2_uint32_value>(c, t, n, f);
}
uint32_t fixed2_uint32_value(const rook7_context* c, const rook7_match* m) {
  return FixedNumber<2>(c, m);
}
uint32_t fixed4_uint32_lookup(const rook7_context* c, const unsigned short* t, uint32_t n,
                              const unsigned char* f) {
  return LookUp<uint32_t, fixed4_uint32_value>(c, t, n, f);
}
uint32_t fixed4_uint32_value(const rook7_context* c, const rook7_match* m) {
  return FixedNumber<4>(c, m);
}

const void* fixed_ptr_lookup(const rook7_context* c, const unsigned short* text, uint32_t length,
                             const unsigned char* filter) {
  return LookUp<const void*, fixed_ptr_value>(c, text, length, filter);
}

// The result points into the image itself, so it must not be freed or used after the image is
// gone.
const void* fixed_ptr_value(const rook7_context* c, const rook7_match* m) {
  if (m->entry == kNotFound) return c->not_found_pointer;
  uint64_t at;
  if (!FixedValueOffset(c, m->entry, c->value_size, &at)) {
    c->error(c, ROOK7_ERR_BAD_DATA);
    return c->not_found_pointer;
  }
  return c->header + at;
}

const void* indirect_ptr_lookup(const rook7_context* c, const unsigned short* text, uint32_t length,
                                const unsigned char* filter) {
  return LookUp<const void*, indirect_ptr_value>(c, text, length, filter);
}

const void* indirect_ptr_value(const rook7_context* c, const rook7_match* m) {
  if (m->entry == kNotFound) return c->not_found_pointer;
  // Each table slot is a 32-bit offset: with the table at 2000, entry 5 has its slot at 2020.
  const uint64_t slot = r7::offset_of(c, c->indirect_offsets) + uint64_t{m->entry} * 4;
  if (!fits(c, slot, 4)) {
    c->error(c, ROOK7_ERR_BAD_DATA);
    return c->not_found_pointer;
  }
  const uint32_t at = read32(c->header + slot);
  // Offset 0 is the header, so it can mark an entry that exists without a value; that gives
  // empty_pointer, not the result for a miss.
  if (at == 0) return c->empty_pointer;
  // Covers value_size bytes from the start of the value; a size of 0 checks just the start.
  if (!fits(c, at, c->value_size)) {
    c->error(c, ROOK7_ERR_BAD_DATA);
    return c->not_found_pointer;
  }
  return c->header + at;
}

// Stays installed unless initialization chose pointer access, so a pointer lookup then reports an
// error and gives null without searching.
const void* ptr_error_lookup(const rook7_context* c, const unsigned short*, uint32_t,
                             const unsigned char*) {
  c->error(c, ROOK7_ERR_NO_POINTERS_HERE);
  return nullptr;
}

const void* ptr_error_value(const rook7_context* c, const rook7_match*) {
  c->error(c, ROOK7_ERR_NO_POINTERS_HERE);
  return nullptr;
}
