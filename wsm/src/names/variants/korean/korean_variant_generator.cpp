// The Korean variant generators and their process-wide factory.
#include "names/variants/korean/korean_variant_generator.h"

#include "names/variants/korean/korean_romanisation_tables.h"
#include "qd_hangul.h"
#include "qd_thread.h"
#include "qd_nm_util.h"

#include <cstring>

namespace QDNM {

namespace tables = korean_tables;
namespace hangul = qd::hangul;

KoreanVariantGenerator::KoreanVariantGenerator(std::vector<qd_ustring> variants, int code)
    : variants_(std::move(variants)), code_(code) {}

KoreanVariantGenerator::~KoreanVariantGenerator() = default;

void KoreanVariantGenerator::Generate(const unsigned short*, unsigned) {}

// The answer is true on every call, so it cannot serve as the end condition of a loop.
bool KoreanVariantGenerator::Next() { return true; }

unsigned KoreanVariantGenerator::Match(const unsigned short* text, unsigned length, bool) const {
  size_t longest = 0;
  for (const qd_ustring& variant : variants_) {
    const size_t n = variant.size();
    // Skipping variants longer than the text keeps the comparison below inside it, and one no
    // longer than the best so far could not improve the result. With variants "k" and "kh" and the
    // text "khan", the result is 2 in whichever order they are stored.
    if (n == 0 || n > length || n <= longest) continue;
    if (std::memcmp(variant.data(), text, n * sizeof(unsigned short)) == 0) longest = n;
  }
  return static_cast<unsigned>(longest);
}

namespace {

// Positions in the factory's table.
constexpr int kFirstVowel = tables::kInitials;
constexpr int kFirstFinal = kFirstVowel + tables::kVowels;
// With 19 initials, 21 vowels and 28 finals, vowels start at 19, finals at 40 and syllables at 68.
// Initialize and getKVG both rely on these offsets, so they must agree with the order in which the
// families are laid out.
constexpr int kFirstSyllable = kFirstFinal + tables::kFinals;

// Guards the first build; constructed on first use, so that no order of
// static initialisation matters.
QD_UTIL::Mutex& FactoryMutex() {
  static QD_UTIL::Mutex mutex;
  return mutex;
}

// Read and written only in getInstance, under FactoryMutex.
KoreanVariantGeneratorFactory* instance = nullptr;

// One generator per entry index of a table family, from every slot the mask
// selects.
template <typename EntryOf>
void FillFamily(std::unique_ptr<KoreanVariantGenerator>* out, int count, unsigned firstCode,
                const bool* mask, EntryOf entryOf) {
  for (int i = 0; i < count; ++i) {
    std::vector<qd_ustring> list;
    for (int slot = 0; slot < tables::kSlots; ++slot) {
      if (!mask[slot]) continue;
      const char16_t* entry = entryOf(slot, i);
      // An index with no rendering at all still gets a generator with an empty list, so getKVG has
      // an object to return and Initialize can add a surname to it later.
      if (entry == nullptr || entry[0] == 0) continue;
      // Six zeroed units and at most five copied ones leave a NUL at the end, which
      // add_strings_from_chars needs.
      unsigned short units[6] = {};
      for (int k = 0; k < 5 && entry[k] != 0; ++k) units[k] = entry[k];
      KoreanVariantGeneratorFactory::add_strings_from_chars(list, units);
    }
    out[i] =
        std::make_unique<KoreanVariantGenerator>(std::move(list), static_cast<int>(firstCode + i));
  }
}

} // namespace

KoreanVariantGeneratorFactory::KoreanVariantGeneratorFactory() = default;
KoreanVariantGeneratorFactory::~KoreanVariantGeneratorFactory() = default;

KoreanVariantGeneratorFactory* KoreanVariantGeneratorFactory::getInstance() {
  QD_UTIL::WithMutex lock(FactoryMutex());
  if (instance == nullptr) {
    // Never freed: matchers on other threads may hold its generators until
    // the process ends.
    std::unique_ptr<KoreanVariantGeneratorFactory> built(new KoreanVariantGeneratorFactory);
    // Initialize clears flags in the array it is given, so it gets a copy of the constant table.
    bool mask[kSlots];
    for (int slot = 0; slot < kSlots; ++slot) mask[slot] = tables::kUsedSlots[slot];
    built->Initialize(mask);
    // Published only once it is filled. If Initialize throws, the unique_ptr frees the half-built
    // factory and the next call starts again.
    instance = built.release();
  }
  return instance;
}

KoreanVariantGenerator* KoreanVariantGeneratorFactory::getKVG(unsigned code) const {
  if (hangul::IsSyllable(code))
    return generators_[kFirstSyllable + (code - hangul::kSyllableBase)].get();
  if (hangul::IsLeading(code)) return generators_[code - hangul::kLeadingBase].get();
  // U+11A7 (no trailing consonant) has a generator of its own.
  if (code >= hangul::kTrailingBase && code <= hangul::kTrailingLast) {
    // U+11A8, for example, is entry 1 of the finals and so position 41 of the table.
    return generators_[kFirstFinal + (code - hangul::kTrailingBase)].get();
  }
  if (hangul::IsVowel(code)) return generators_[kFirstVowel + (code - hangul::kVowelBase)].get();
  return nullptr;
}

void KoreanVariantGeneratorFactory::Initialize(bool mask[kSlots]) {
  FillFamily(generators_, tables::kInitials, hangul::kLeadingBase, mask, tables::InitialEntry);
  FillFamily(generators_ + kFirstVowel, tables::kVowels, hangul::kVowelBase, mask,
             tables::VowelEntry);
  FillFamily(generators_ + kFirstFinal, tables::kFinals, hangul::kTrailingBase, mask,
             tables::FinalEntry);
  // This has to follow the jamo families, which still need the flags cleared here. Entry 0 answers
  // for a slot's whole table.
  for (int slot = 0; slot < kSlots; ++slot) {
    if (tables::SyllableEntry(slot, 0) == nullptr) mask[slot] = false;
  }
  FillFamily(generators_ + kFirstSyllable, tables::kSyllables, hangul::kSyllableBase, mask,
             tables::SyllableEntry);
  // Surnames come after the syllable family is filled, because FillFamily replaces the generators
  // and would discard anything added before.
  for (const tables::PopularSurname& surname : tables::kPopularSurnameTable) {
    qd_ustring variant;
    for (const char* c = surname.romanisation; *c != 0; ++c) {
      variant += static_cast<unsigned short>(static_cast<unsigned char>(*c));
    }
    generators_[kFirstSyllable + (surname.syllable - hangul::kSyllableBase)]->AddVariant(
        std::move(variant));
  }
}

void KoreanVariantGeneratorFactory::add_strings_from_chars(std::vector<qd_ustring>& list,
                                                           const unsigned short* text) {
  qd_ustring variant(text);
  qd_ustring stripped = StripAnyDiacritics(variant);
  // Compared before the moves below, after which the variant's content can no longer be relied on.
  const bool differs = stripped != variant;
  list.push_back(std::move(variant));
  if (differs) list.push_back(std::move(stripped));
}

} // namespace QDNM
