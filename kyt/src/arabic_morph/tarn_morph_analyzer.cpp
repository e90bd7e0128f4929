// The concrete analyzer's construction, its codes for the generic roles,
// its normalisation, the process-wide tables it fills and the
// part-of-speech map.
#include "arabic_morph/tarn_morph_analyzer.h"

#include <mutex>

#include "arabic_morph/arab_pos.h"

namespace tarn {

namespace {

constexpr uint16_t kNoFunc = 0x0671;

// Packs one flag per code, eight to a byte: 0x0619 has index 25, so it sets bit 1 of byte 3. The
// index is not checked here, so each listed code must lie within the table.
MorphAnalyzer::CasingBits BuildCasingBits() {
  MorphAnalyzer::CasingBits bits{};
  for (uint16_t code : ar_pos::CasingPoses) {
    const unsigned i = code - ar_pos::kFirstCode;
    bits[i / 8] = static_cast<uint8_t>(bits[i / 8] | (1u << (i % 8)));
  }
  return bits;
}

// Guards the table lookups below: a code under kFirstCode would otherwise turn into a huge
// unsigned index or a negative one.
bool InPosTable(uint16_t code) { return code >= ar_pos::kFirstCode && code < ar_pos::kEndCode; }

} // namespace

MorphAnalyzer::MorphAnalyzer(const arab_dictionary::DictBundle* bundle,
                             const arab_dictionary::CompatTable* table, unsigned char flags_,
                             bool glosses, bool vocalizations, bool lemmas, bool roots)
    : arab::MorphAnalyzer(bundle, table, flags_),
      want_glosses(glosses),
      want_vocalizations(vocalizations),
      want_lemmas(lemmas),
      want_roots(roots) {}

MorphAnalyzer::~MorphAnalyzer() = default;

// Threads that arrive during the first call wait until it has finished. The two values must stay
// equal to what GetSpecificCAT and GetSpecificPOS give for ARAB_PROPER_NOUN.
void MorphAnalyzer::DoOneTimeInitialization() {
  static std::once_flag once;
  std::call_once(once, [] {
    arab::MorphAnalyzer::DoOneTimeInitialization(279, 0x0619);
    InitCasingPosBitArray();
  });
}

// The bits are made on first use, so a reader never sees them incomplete,
// and never rewritten.
const MorphAnalyzer::CasingBits& MorphAnalyzer::CasingPosBitArray() {
  static const CasingBits bits = BuildCasingBits();
  return bits;
}

void MorphAnalyzer::InitCasingPosBitArray() { (void)CasingPosBitArray(); }

bool MorphAnalyzer::IsCaseMarking(uint16_t pos) {
  if (!InPosTable(pos)) return false;
  const unsigned i = pos - ar_pos::kFirstCode;
  return (CasingPosBitArray()[i / 8] >> (i % 8)) & 1;
}

uint16_t MorphAnalyzer::GetSpecificPOS(ARAB_GenericID id) const {
  switch (id) {
  case ARAB_SENTENCE_PUNCTUATION: return 0x060E; // EOS
  case ARAB_NUMBER: return 0x061A;               // NUM
  case ARAB_COMMON_NOUN: return 0x0618;          // NOUN
  case ARAB_PUNCTUATION: return 0x062B;          // PUNC
  case ARAB_OTHER_SCRIPT: return 0x066E;         // NON_ARABIC
  case ARAB_PROPER_NOUN: return 0x0619;          // NOUN_PROP
  default: return kNoFunc;
  }
}

uint16_t MorphAnalyzer::GetSpecificCAT(ARAB_GenericID id) const {
  switch (id) {
  // These three roles share a category, so only their codes from GetSpecificPOS tell them apart.
  case ARAB_SENTENCE_PUNCTUATION:
  case ARAB_PUNCTUATION:
  case ARAB_OTHER_SCRIPT: return 265;
  case ARAB_NUMBER: return 402;
  case ARAB_PROPER_NOUN: return 279;
  case ARAB_EMPTY_PREFIX: return 465;
  case ARAB_EMPTY_SUFFIX: return 467;
  default: return 0;
  }
}

unsigned MorphAnalyzer::GetSpecificLangChar(ARAB_GenericID id) const {
  return id == ARAB_LETTER_CLASSES ? 0x03 : 0;
}

void MorphAnalyzer::AnalyzeToken(const qd_ustring& token,
                                 std::vector<arab::analysis_result>& results) const {
  // The base call appends, so this index separates the caller's earlier results from the new ones:
  // with 3 already present, pruning starts at index 3.
  const size_t start = results.size();
  arab::MorphAnalyzer::AnalyzeToken(token, results);
  if (!(flags & kNoPruning)) PruneResults(results, static_cast<int>(start));
}

void MorphAnalyzer::NormalizeToken(const uint16_t* text, int length, qd_ustring& out, bool option,
                                   bool wasla_to_alef) const {
  qd_ustring base;
  arab::MorphAnalyzer::NormalizeToken(text, length, base, option);
  for (size_t i = 0; i < base.size(); ++i) {
    const uint16_t u = base[i];
    switch (u) {
    case 0x064B:
    case 0x0670:
    case 0x200C: break;
    case 0x0671: out += wasla_to_alef ? uint16_t{0x0627} : u; break;
    case 0x06A9: out += 0x0643; break;
    case 0x06BE:
    case 0x06C1: out += 0x0647; break;
    // A last yeh becomes alef maksura, any other becomes yeh. The test uses the position in base,
    // before anything is dropped: 0x06CC followed by a final 0x064B gives 0x064A, although it ends
    // the output.
    case 0x06CC: out += i + 1 == base.size() ? 0x0649 : 0x064A; break;
    default: out += u;
    }
  }
}

void MorphAnalyzer::MapPOS(uint16_t code, uint16_t new_code) {
  if (!pos_map_) {
    // The new array is uninitialised, so the loop must fill it before any single code is changed.
    // A value above 0x7FFF is held as a negative number, and the cast in POSReduce restores it.
    pos_map_.reset(new int16_t[kPosCodes]);
    for (int i = 0; i < kPosCodes; ++i) pos_map_[i] = static_cast<int16_t>(ar_pos::kFirstCode + i);
  }
  // A code outside the table is ignored, though the call still creates the map.
  if (InPosTable(code)) pos_map_[code - ar_pos::kFirstCode] = static_cast<int16_t>(new_code);
}

// Both lists end with a 0. A code found in both would end up as 0x0620, since the second loop
// overwrites the first.
void MorphAnalyzer::EstablishTarnPosMappings() {
  for (const uint16_t* p = ar_pos::DemProns; *p; ++p) MapPOS(*p, 0x060B);
  for (const uint16_t* p = ar_pos::Pronouns; *p; ++p) MapPOS(*p, 0x0620);
}

// Rewrites the codes in place, and does nothing until MapPOS has made the map. Each segment is
// looked up once, so mappings do not chain: with A to B and B to C, an A becomes B.
void MorphAnalyzer::POSReduce(arab::analysis_result& analysis) const {
  if (!pos_map_) return;
  for (arab_dictionary::category_info* c : {&analysis.prefix, &analysis.stem, &analysis.suffix}) {
    // Caps the count at 4, so a larger segment_count does not lead the loop past the fourth
    // segment.
    const int n = c->segment_count < 4 ? c->segment_count : 4;
    for (int i = 0; i < n; ++i) {
      uint16_t& pos = c->segments[i].pos;
      if (InPosTable(pos)) pos = static_cast<uint16_t>(pos_map_[pos - ar_pos::kFirstCode]);
    }
  }
}

} // namespace tarn
