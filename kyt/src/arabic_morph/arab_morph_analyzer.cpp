// The split search. A token of n units is read as prefix + stem + suffix:
// the prefixes that start the token (the empty prefix first, then by
// increasing length) are found in one search of the prefixes dictionary,
// the stems that start the rest in one search of the stems dictionary per
// prefix, and the suffix must then be the whole remainder. All prefix and
// stem records share one fixed area of 32, so the search allocates nothing
// but its results; that area is what bounds the token's length and the
// stems found per prefix. The compatibility table decides which readings
// of the three combine.
#include "arabic_morph/arab_morph_analyzer.h"

#include <algorithm>
#include <limits>

#include "arabic_morph/arab_compat_table.h"
#include "arabic_morph/arab_dictionary.h"
#include "arabic_morph/arab_extinfo_dict.h"
#include "qd_error_string.h"

namespace arab {

namespace {

using arab_dictionary::category_info;
using arab_dictionary::CompatTable;
using arab_dictionary::DictBundle;
using arab_dictionary::DictionaryEntry;

const uint16_t kEmptyAffix[1] = {arab_dictionary::x_ar_zwsp};
constexpr uint16_t kAlef = 0x0627;
constexpr uint16_t kFathatan = 0x064B;
constexpr uint16_t kFatha = 0x064E;
constexpr int kRedeemCapacity = 128;

// Puts the table index into the top two bits of every cookie that is set.
void TagCookies(DictionaryEntry& entry, uint32_t table) {
  const uint32_t tag = table << 30;
  const auto mark = [tag](uint32_t& cookie) { cookie |= cookie != 0 ? tag : 0; };
  for (int i = 0; i < entry.count; ++i) {
    category_info& c = entry.categories[i];
    mark(c.vocalization_cookie);
    mark(c.gloss_cookie);
    mark(c.lemma_cookie);
    mark(c.root_cookie);
  }
}

// Same category and the same segments: the cookies and the entry may differ.
bool Repeats(const category_info& a, const category_info& b) {
  if (a.category != b.category || a.segment_count != b.segment_count) return false;
  const int n = std::min<int>(a.segment_count, 4);
  for (int i = 0; i < n; ++i)
    if (a.segments[i].length != b.segments[i].length || a.segments[i].pos != b.segments[i].pos)
      return false;
  return true;
}

int ItemIndex(arab_word_item item) { return item == ARAB_PREFIX ? 0 : item == ARAB_SUFFIX ? 2 : 1; }

} // namespace

MorphAnalyzer::MorphAnalyzer(const arab_dictionary::DictBundle* bundle,
                             const arab_dictionary::CompatTable* table, unsigned char flags_)
    : flags(flags_), bundle_(bundle), table_(table) {}

MorphAnalyzer::~MorphAnalyzer() = default;

const arab_dictionary::Dictionary* MorphAnalyzer::DictionaryOf(int index) const {
  return bundle_ ? bundle_->GetDictionary(index) : nullptr;
}

bool MorphAnalyzer::lookup_affix(int index, const uint16_t* text, int length,
                                 DictionaryEntry& entry) const {
  const arab_dictionary::Dictionary* d = DictionaryOf(index);
  if (!d || length < 0) return false;
  const bool found = length == 0 ? d->LookupEmptyKey(entry)
                                 : d->Lookup(text, static_cast<unsigned>(length), entry);
  if (!found) return false;
  TagCookies(entry, static_cast<uint32_t>(index));
  return true;
}

std::vector<category_info> MorphAnalyzer::LookupItem(arab_word_item item, const uint16_t* text,
                                                     unsigned long length) {
  std::vector<category_info> readings;
  if (length > static_cast<unsigned long>(std::numeric_limits<int>::max())) return readings;
  DictionaryEntry entry;
  if (lookup_affix(ItemIndex(item), text, static_cast<int>(length), entry) && entry.count > 0)
    readings.assign(entry.categories, entry.categories + entry.count);
  return readings;
}

void MorphAnalyzer::AnalyzeToken(const qd_ustring& token,
                                 std::vector<analysis_result>& results) const {
  const arab_dictionary::Dictionary* prefixes = DictionaryOf(0);
  const arab_dictionary::Dictionary* stems = DictionaryOf(1);
  const arab_dictionary::Dictionary* suffixes = DictionaryOf(2);
  if (!prefixes || !stems || !suffixes || !table_) return;
  const uint16_t* text = token.data();
  const size_t n = token.size();

  QD_AR_WordInfo work[kWorkRecords];
  int a = prefixes->GetEmptyKeyMatches(work, kWorkRecords);
  work[0].length = 0;
  if (static_cast<size_t>(kWorkRecords - a) < n) return;
  // Values are found only for the records that complete a split.
  a += prefixes->GetAllMatchesWordIds(text, static_cast<unsigned>(n), work + a, kWorkRecords - a);

  // Many prefix + stem pairs end at the same place, and most remainders
  // are no suffix: a remainder is looked up once, and an entry is parsed
  // only when a suffix completes the split.
  enum : uint8_t { kUnknown, kNoSuffix, kSuffix };
  uint8_t remainder[kWorkRecords + 1] = {};
  int parsed_suffix_at = -1;
  DictionaryEntry prefix, stem, suffix;
  for (int i = 0; i < a; ++i) {
    const size_t d = static_cast<size_t>(work[i].length);
    if (d > n) continue;
    bool prefix_parsed = false;
    const int found = stems->GetAllMatchesWordIds(text + d, static_cast<unsigned>(n - d), work + a,
                                                  kWorkRecords - a);
    for (int j = a; j < a + found; ++j) {
      const size_t f = static_cast<size_t>(work[j].length);
      if (f > n - d) continue;
      const size_t at = d + f;
      if (remainder[at] == kNoSuffix) continue;
      if (static_cast<int>(at) != parsed_suffix_at) {
        if (!lookup_affix(2, text + at, static_cast<int>(n - at), suffix)) {
          remainder[at] = kNoSuffix;
          continue;
        }
        remainder[at] = kSuffix;
        parsed_suffix_at = static_cast<int>(at);
      }
      if (!prefix_parsed) {
        // The empty prefix's record came with its value.
        const uint16_t* value =
            work[i].value ? work[i].value : prefixes->GetValue(work[i].value_id);
        prefixes->Parse(value, work[i].value_key, prefix);
        prefix_parsed = true;
      }
      stems->Parse(stems->GetValue(work[j].value_id), work[j].value_key, stem);
      TagCookies(stem, 1);
      check_compatibility(prefix, stem, suffix, results);
    }
  }
}

void MorphAnalyzer::check_compatibility(const DictionaryEntry& prefix, const DictionaryEntry& stem,
                                        const DictionaryEntry& suffix,
                                        std::vector<analysis_result>& results) const {
  if (!table_) return;
  const CompatTable& t = *table_;
  const bool keep_repeats = (flags & kKeepRepeatedStems) != 0;
  for (int p = 0; p < prefix.count; ++p) {
    const category_info& P = prefix.categories[p];
    for (int s = 0; s < stem.count; ++s) {
      const category_info& S = stem.categories[s];
      if (s > 0 && !keep_repeats && Repeats(S, stem.categories[s - 1])) continue;
      if (t.Cell(P.category, S.category) != CompatTable::kPrefixStem) continue;
      for (int x = 0; x < suffix.count; ++x) {
        const category_info& X = suffix.categories[x];
        if (t.Cell(P.category, X.category) != CompatTable::kPrefixSuffix ||
            t.Cell(S.category, X.category) != CompatTable::kStemSuffix)
          continue;
        analysis_result& r = results.emplace_back();
        r.prefix = P;
        r.stem = S;
        r.suffix = X;
      }
    }
  }
}

void MorphAnalyzer::handle_unknowns(const qd_ustring& token,
                                    std::vector<analysis_result>& results) const {
  const size_t n = token.size();
  const size_t before = results.size();
  const uint16_t* text = token.data();
  DictionaryEntry prefix, suffix;
  for (size_t i = 0; i <= 4 && i <= n; ++i) {
    if (!lookup_affix(0, text, static_cast<int>(i), prefix)) continue;
    const size_t rest = n - i;
    if (rest < 2 || rest > 15) continue;
    for (size_t j = 0; j <= 6 && rest - j >= 2; ++j) {
      if (!lookup_affix(2, text + n - j, static_cast<int>(j), suffix)) continue;
      check_compatibility(prefix, m_PropNounEntry[rest - j - 2], suffix, results);
    }
  }
  for (size_t k = before; k < results.size(); ++k) results[k].text = token;
}

int MorphAnalyzer::ReturnTotalVocalization(const analysis_result& analysis, uint16_t* buffer,
                                           int capacity) const {
  const arab_dictionary::ExtinfoDict* voc =
      bundle_ ? bundle_->GetExtDict(DictBundle::VOCALIZATIONS) : nullptr;
  qd_ustring text;
  // A part that does not fit in the buffer makes the whole form not fit:
  // leaving it out would hand back a shorter form as if it were complete.
  bool too_long = false;
  const auto redeem = [&](uint32_t cookie, qd_ustring& out) {
    if (cookie == 0 || !voc) return false;
    const int code = voc->CookieRedeemer(cookie, buffer, capacity);
    if (code == QD_RESULT_BUFFER_TRUNCATED) too_long = true;
    if (code != 1) return false;
    out.assign(buffer);
    return true;
  };
  qd_ustring part;
  if (redeem(analysis.prefix.vocalization_cookie, part)) text += part;
  if (redeem(analysis.stem.vocalization_cookie, part)) text += part;
  if (redeem(analysis.suffix.vocalization_cookie, part) && !part.empty()) {
    // The seam between stem and suffix carries one fatha, written once.
    if (part[0] == kAlef && (part.size() < 2 || part[1] != kFathatan) && !text.empty() &&
        text.back() != kFatha) {
      text += kFatha;
      text += part;
    } else if (part[0] == kFatha && !text.empty() && text.back() == kAlef) {
      text.append(part, 1, qd_ustring::npos);
    } else {
      text += part;
    }
  }
  if (too_long) return QD_RESULT_BUFFER_TRUNCATED;
  if (!buffer || capacity < 0 || static_cast<size_t>(capacity) < text.size() + 1)
    return QD_RESULT_BUFFER_TRUNCATED;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return 1;
}

int MorphAnalyzer::ReturnTotalVocalization(analysis_result analysis, qd_ustring& out) const {
  uint16_t buffer[kRedeemCapacity];
  const int code = ReturnTotalVocalization(analysis, buffer, kRedeemCapacity);
  if (code == 1) out.assign(buffer);
  return code;
}

int MorphAnalyzer::AppendRedeemed(DictBundle::ExtDictType type, uint32_t cookie,
                                  qd_ustring& out) const {
  const arab_dictionary::ExtinfoDict* dict = bundle_ ? bundle_->GetExtDict(type) : nullptr;
  if (cookie == 0 || !dict) return 1;
  uint16_t buffer[kRedeemCapacity];
  if (dict->CookieRedeemer(cookie, buffer, kRedeemCapacity) == 1) out.append(buffer);
  return 1;
}

int MorphAnalyzer::ReturnLemma(const analysis_result& analysis, qd_ustring& out) const {
  return AppendRedeemed(DictBundle::LEMMAS, analysis.stem.lemma_cookie, out);
}

int MorphAnalyzer::ReturnRoot(const analysis_result& analysis, qd_ustring& out) const {
  return AppendRedeemed(DictBundle::ROOTS, analysis.stem.root_cookie, out);
}

void MorphAnalyzer::ExtRedeemDictUniqueIndex(arab_word_item item, int unique_index, int,
                                             std::vector<category_info>& out) const {
  out.clear();
  const int index = ItemIndex(item);
  const arab_dictionary::Dictionary* d = DictionaryOf(index);
  if (!d) return;
  DictionaryEntry entry;
  const uint32_t id = static_cast<uint32_t>(unique_index);
  d->Parse(d->GetValue(id), id, entry);
  TagCookies(entry, static_cast<uint32_t>(index));
  for (int i = 0; i < entry.count; ++i) out.push_back(entry.categories[i]);
}

bool MorphAnalyzer::ExtMatchUniqueIndices(arab_word_item item, const uint16_t* text,
                                          unsigned long length, std::vector<int>& out) const {
  const arab_dictionary::Dictionary* d = DictionaryOf(ItemIndex(item));
  if (!d) return false;
  QD_AR_WordInfo work[kWorkRecords];
  int count = d->GetAllMatchesWordInfos(kEmptyAffix, 1, work, kWorkRecords);
  if (count == 0) {
    work[0] = QD_AR_WordInfo{};
    count = 1;
  }
  work[0].length = 0;
  out.clear();
  if (static_cast<unsigned long>(kWorkRecords - count) < length) return false;
  count += d->GetAllMatchesWordInfos(text, static_cast<unsigned>(length), work + count,
                                     kWorkRecords - count);
  int longest = 0;
  for (int i = 0; i < count; ++i) longest = std::max(longest, static_cast<int>(work[i].length));
  // One slot per record as well as one per matched length: the records
  // may outnumber the lengths.
  out.assign(static_cast<size_t>(std::max(longest + 1, count)), -1);
  for (int i = 0; i < count; ++i)
    if (work[i].value) out[i] = static_cast<int>(work[i].value_key);
  return true;
}

} // namespace arab
