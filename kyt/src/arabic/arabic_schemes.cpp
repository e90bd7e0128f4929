// The numbered-scheme interface: the option words, the dispatch to the
// schemes' core, the copy into the caller's buffer and the scheme table.
//
// Every error is -1 to the plain functions (and 4294967295, as the 32-bit
// member functions have always reported it, to those): a caller that
// allocates what PrecomputeLength returns must never see an error as a
// length.
#include "qd_kyt_arabic_schemes.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "arabic/artrans_core.h"
#include "arabic/character_schemes.h"
#include "arabic/forward_transliteration.h"

namespace {

using qd::kyt::internal::ForwardArabicTransliteration;

struct SchemeRow {
  const char* key;
  const char* presentation;
  const char* description;
};

constexpr SchemeRow SchemeTable[6] = {
    {"fbis", "FBIS", "US Foreign Broadcast Information Service (FBIS)"},
    {"bgn", "BGN", "US Board on Geographic Names (BGN)"},
    {"quendal", "Quendal", "Quendalcorp (Quendal)"},
    {"ic", "IC", "US Intelligence Community (IC)"},
    {"satts", "SATTS", "Standard Arabic Technical Transliteration System (SATTS)"},
    {"buckwalter", "Buckwalter", "One-to-one ASCII transliteration of Arabic script (Buckwalter)"},
};

bool ValidScheme(ARTRANS_SCHEME scheme) { return scheme >= 0 && scheme <= 5; }

QD_ArabicTransliterate& TheArabicTransliterator() {
  static QD_ArabicTransliterate transliterator;
  return transliterator;
}

constexpr unsigned kError32 = 4294967295u;

std::atomic<uint64_t> next_stamp{1};

// The caller's protocol computes every text twice, first counting, then
// writing. The text of the last count on this thread is kept, keyed by the
// object's stamp, the scheme and the source units, and the write that
// follows takes it instead of computing it again. The IC scheme is not kept:
// it reads the letter table of the forward engine's process-wide object,
// which has setters of its own.
struct LastCount {
  uint64_t stamp = 0;
  int scheme = -1;
  qd_ustring source;
  qd_ustring full;
};

LastCount& TheLastCount() {
  thread_local LastCount last;
  return last;
}

bool Keepable(ARTRANS_SCHEME scheme) { return scheme != ARTRANS_SCHEME_IC; }

bool TakeLastCount(uint64_t stamp, ARTRANS_SCHEME scheme, const uint16_t* source, size_t count,
                   qd_ustring* full) {
  LastCount& last = TheLastCount();
  if (last.stamp != stamp || last.scheme != scheme || last.source.size() != count ||
      !std::equal(source, source + count, last.source.data()))
    return false;
  *full = std::move(last.full);
  last.stamp = 0;
  return true;
}

void KeepLastCount(uint64_t stamp, ARTRANS_SCHEME scheme, const uint16_t* source, size_t count,
                   const qd_ustring& full) {
  LastCount& last = TheLastCount();
  last.stamp = stamp;
  last.scheme = scheme;
  last.source.assign(source, count);
  last.full = full;
}

} // namespace

QD_ArabicTransliterate::QD_ArabicTransliterate()
    : engine_(std::make_unique<ForwardArabicTransliteration>()), stamp_(next_stamp++) {}

QD_ArabicTransliterate::~QD_ArabicTransliterate() = default;

void QD_ArabicTransliterate::SetOptions(ARTRANS_SCHEME scheme, int flags) {
  if (!ValidScheme(scheme)) return;
  if (scheme == ARTRANS_SCHEME_QUENDAL) {
    // The letter choices go into the engine's table, where they stay: a
    // cleared bit does not bring back the default letter.
    ArabicTransliterateOptions codes[4];
    int n = 0;
    if (flags & 0x1) codes[n++].code = 0;
    if (flags & 0x2) codes[n++].code = 5;
    if (flags & 0x4) codes[n++].code = 7;
    codes[n++].code = 2;
    engine_->SetOptions(n, codes);
  }
  options_[scheme] = flags;
  stamp_ = next_stamp++;
}

int QD_ArabicTransliterate::Options(ARTRANS_SCHEME scheme) const {
  return ValidScheme(scheme) ? options_[scheme] : 0;
}

long QD_ArabicTransliterate::TransliterateUnits(ARTRANS_SCHEME scheme, const uint16_t* source,
                                                long length, uint16_t* output,
                                                long capacity) const {
  using namespace qd::kyt::internal;
  if (output != nullptr && capacity > 0) output[0] = 0;
  if (!ValidScheme(scheme) || source == nullptr || length < 0 ||
      static_cast<unsigned long>(length) >= kMaxArtransSource)
    return -1;
  const size_t count = static_cast<size_t>(length);
  // A buffer without room is still writing mode; it receives nothing.
  const size_t room = output != nullptr && capacity > 0 ? static_cast<size_t>(capacity) : 0;
  const int flags = options_[scheme];

  const bool expansion = scheme == ARTRANS_SCHEME_QUENDAL && (flags & 0x18) != 0;
  qd_ustring full;
  if (!Keepable(scheme) || !TakeLastCount(stamp_, scheme, source, count, &full)) {
    full = expansion ? QuendalExpansion(*engine_, flags, source, count)
                     : ARTRANS_1(*engine_, scheme, flags, source, count);
  }
  if (output == nullptr && Keepable(scheme)) KeepLastCount(stamp_, scheme, source, count, full);
  if (expansion) {
    if (output == nullptr) return static_cast<long>(full.size() + 1);
    return static_cast<long>(DeliverPrefix(full, output, room));
  }
  switch (scheme) {
  case ARTRANS_SCHEME_IC:
  case ARTRANS_SCHEME_SATTS:
    if (output == nullptr) return static_cast<long>(full.size() + 1);
    return static_cast<long>(DeliverPrefix(full, output, room));
  case ARTRANS_SCHEME_BUCKWALTER:
    if (output == nullptr) return static_cast<long>(count + 1);
    DeliverPrefix(full, output, room);
    return static_cast<long>(count);
  default:
    // Schemes 0 to 2 return the full length: at or above the capacity, it
    // tells the caller that the output was cut.
    if (output != nullptr) {
      ApplyNameStyle(scheme, flags, full);
      DeliverPrefix(full, output, room);
    }
    return static_cast<long>(full.size());
  }
}

unsigned QD_ArabicTransliterate::Transliterate(ARTRANS_SCHEME scheme, const uint16_t* source,
                                               unsigned length, uint16_t* output,
                                               unsigned capacity) {
  if (output != nullptr && capacity > 0) output[0] = 0;
  if (!ValidScheme(scheme)) return 0;
  if (length == kError32) return kError32;
  const long r = TransliterateUnits(scheme, source, static_cast<long>(length), output,
                                    static_cast<long>(capacity));
  return r < 0 ? kError32 : static_cast<unsigned>(r);
}

unsigned QD_ArabicTransliterate::PrecomputeLength(ARTRANS_SCHEME scheme, const uint16_t* source,
                                                  unsigned length) {
  return Transliterate(scheme, source, length, nullptr, 0);
}

int QD_ArabicTransliterate::LookupSchemeName(const char* key) {
  if (key == nullptr) return -1;
  for (int i = 0; i < 6; ++i) {
    if (std::strcmp(SchemeTable[i].key, key) == 0) return i;
  }
  return -1;
}

const char* QD_ArabicTransliterate::GetSchemeName(ARTRANS_SCHEME scheme) {
  return ValidScheme(scheme) ? SchemeTable[scheme].key : nullptr;
}

const char* QD_ArabicTransliterate::GetSchemePresentationName(ARTRANS_SCHEME scheme) {
  return ValidScheme(scheme) ? SchemeTable[scheme].presentation : nullptr;
}

const char* QD_ArabicTransliterate::GetSchemeDescription(ARTRANS_SCHEME scheme) {
  return ValidScheme(scheme) ? SchemeTable[scheme].description : nullptr;
}

ARTRANS_SCHEME QD_ArabicTransliterate::EnumSchemes(ARTRANS_SCHEME& cursor) {
  const ARTRANS_SCHEME current = cursor;
  if (cursor >= 0 && cursor < ARTRANS_SCHEME_END) cursor = static_cast<ARTRANS_SCHEME>(cursor + 1);
  return current;
}

void ARTRANS_SetSchemeOptions(ARTRANS_SCHEME scheme, int flags) {
  TheArabicTransliterator().SetOptions(scheme, flags);
}

long ARTRANS_PrecomputeLength(ARTRANS_SCHEME scheme, const uint16_t* source, long length) {
  return TheArabicTransliterator().TransliterateUnits(scheme, source, length, nullptr, 0);
}

long ARTRANS_Transliterate(ARTRANS_SCHEME scheme, const uint16_t* source, long length,
                           uint16_t* output, long capacity) {
  return TheArabicTransliterator().TransliterateUnits(scheme, source, length, output, capacity);
}
