// The compact binary dictionary on arbitrary images: opening (through the
// dictionary class and the engine's own initializer with every request
// type), then exact, longest and all-matches lookups, value access, walks,
// letter lists and reverse lookups.
//
// Input: one byte of settings (value size and request type), one byte that
// picks the entry point, then the image. Lookups probe the keys a walk
// finds, a few fixed words and the image's last units.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qd_dictionary.h"
#include "qd_rook7_dictionary.h"
#include "rook7.h"

namespace {

using Text = std::vector<unsigned short>;

const uint32_t kValueSizes[] = {4, 0, 1, 2, 8, 3, 16, 0x1000000};
const char* const kEntryNames[] = {"main", "second", "", "a-name-longer-than-any-entry-point-name"};

// Keeps at most kKeys keys that a walk reports.
struct Collected {
  static const size_t kKeys = 16;
  std::vector<Text> keys;
  size_t calls = 0;
};

void OnKey(void* user, const unsigned short* letters, const rook7_walk_key* key,
           const rook7_iterator*) {
  Collected* c = static_cast<Collected*>(user);
  ++c->calls;
  if (key && c->keys.size() < Collected::kKeys) c->keys.emplace_back(letters, letters + key->depth);
}

void OnLimit(void* user, const unsigned short*, const rook7_walk_key*, const rook7_iterator*) {
  ++static_cast<Collected*>(user)->calls;
}

// The records of a lookup must describe input the lookup was given.
void CheckInfo(const QD_Dictionary::WordInfo* info, unsigned count, size_t length) {
  for (unsigned i = 0; i < count; ++i) QD_FUZZ_CHECK(info[i].length <= length);
}

void Lookups(const QD_Dictionary& dict, const Text& text, const QD_LookupOptions* options) {
  QD_Dictionary::WordInfo info[8];
  const unsigned length = static_cast<unsigned>(text.size());
  for (int type :
       {QD_Dictionary::FIND_EXACT, QD_Dictionary::FIND_LONGEST, QD_Dictionary::FIND_ALL_MATCHES}) {
    unsigned count = 8;
    if (dict.Find(type, text.data(), length, nullptr, info, count, options)) {
      QD_FUZZ_CHECK(count <= 8);
      CheckInfo(info, count, text.size());
    }
  }
}

void WalkAndProbe(const rook7_context* c, std::vector<Text>& probes) {
  rook7_iterator it;
  c->begin(c, &it);
  unsigned short letters[64];
  Collected found;
  for (uint32_t depth : {0u, 1u, 3u, 63u}) {
    c->walk(&it, &found, letters, depth, OnKey, OnLimit, OnLimit);
  }
  for (const Text& k : found.keys) probes.push_back(k);

  uint16_t n = 0;
  const unsigned short* next = c->next_letters(&it, &n);
  if (next && n > 0) probes.push_back(Text(next, next + (n < 8 ? n : 8)));

  // Reverse lookups of the first entries, into room for the longest key.
  unsigned short buffer[64];
  const uint32_t base = c->index_base;
  for (uint32_t e = 0; e < 16; ++e) {
    uint32_t got = c->reverse_lookup(c, base + e, buffer, 64);
    if (got != 0xFFFFFFFFu) {
      QD_FUZZ_CHECK(got <= 64);
      probes.push_back(Text(buffer, buffer + got));
    }
  }
}

// A value pointer is one of the context's markers or lies inside the image.
void CheckPointer(const rook7_context& c, const void* image, size_t size, const void* p) {
  if (p == nullptr || p == c.not_found_pointer || p == c.empty_pointer) return;
  const unsigned char* b = static_cast<const unsigned char*>(image);
  const unsigned char* q = static_cast<const unsigned char*>(p);
  QD_FUZZ_CHECK(q >= b && q < b + size);
}

// The engine's initializer with one request type, then its value functions.
void EngineValues(const void* image, size_t size, const char* entry, uint32_t type,
                  uint32_t value_size, const std::vector<Text>& probes) {
  rook7_context c;
  if (rook7_initialize(&c, image, size, entry, type, value_size) != ROOK7_OK) return;
  for (const Text& t : probes) {
    const uint32_t length = static_cast<uint32_t>(t.size());
    c.value_lookup(&c, t.data(), length, nullptr);
    CheckPointer(c, image, size, c.pointer_lookup(&c, t.data(), length, nullptr));
    rook7_match records[4];
    uint32_t count = 4;
    rook7_iterator it;
    c.begin(&c, &it);
    c.search(&c, t.data(), length, nullptr, &it, records, &count, 0);
    QD_FUZZ_CHECK(count <= 4);
    for (uint32_t i = 0; i < count; ++i) {
      QD_FUZZ_CHECK(records[i].length <= length);
      c.match_value(&c, &records[i]);
      CheckPointer(c, image, size, c.match_pointer(&c, &records[i]));
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t settings = in.Byte();
  const char* entry = kEntryNames[in.Byte() % 4];
  const uint32_t value_size = kValueSizes[settings & 7];
  const uint32_t type = ROOK7_ANY_VALUES + ((settings >> 3) & 3);

  // The readers need a 4-aligned image; a vector of words gives one.
  const size_t length = in.Remaining();
  std::vector<uint32_t> words(length / 4 + 1);
  if (length > 0) std::memcpy(words.data(), in.Position(), length);
  const void* image = words.data();

  std::vector<Text> probes = {Text{}, Text{'a'}, Text{'a', 'b', 'c'}, Text{' ', 'x', ' '}};
  if (length >= 2) {
    const unsigned short* units = reinterpret_cast<const unsigned short*>(image);
    const size_t count = length / 2;
    const size_t take = count < 8 ? count : 8;
    probes.push_back(Text(units + count - take, units + count));
  }

  QD_Rook7Dictionary* dict = nullptr;
  if (QD_Rook7Dictionary::Create(image, length, sizeof(QD_Dictionary::WordInfo), value_size, dict,
                                 entry) == 1) {
    const rook7_context* c = static_cast<const rook7_context*>(dict->GetInternalContext());
    WalkAndProbe(c, probes);

    QD_LookupOptions filter;
    const unsigned short skipped[] = {' ', '-'};
    filter.AddFilterChars(skipped, 2);
    for (const Text& t : probes) {
      Lookups(*dict, t, nullptr);
      Lookups(*dict, t, &filter);
    }

    const size_t metadata = dict->GetMetadataCount();
    for (size_t i = 0; i < metadata && i < 64; ++i) {
      const unsigned short* name = nullptr;
      const unsigned short* value = nullptr;
      dict->GetMetadata(i, name, value);
      if (name) dict->GetMetadata(name);
    }
    char copyright[120];
    char kind[4];
    dict->GetCopyright(copyright);
    dict->GetType(kind);
    QD_Rook7Dictionary::Destroy(dict);
  }
  EngineValues(image, length, entry, type, value_size, probes);
  return 0;
}
