/*
 * Carries a name from raw units to romanised results. TranslateName prepares the text, may replace
 * it with vocalised candidates and a helper's rewriting, then runs Transliterate on each, a second
 * time where an ezafe reading applies. Transliterate splits the text into tokens, passes them
 * through the scheme's hooks and process, and joins what comes back; map and mapFromTable are the
 * table lookups for process. Unknown stretches travel alongside as start and end pairs, which
 * Transliterate reads as offsets into its input and replaces with offsets into its output.
 * TranslateWholeName handles names with embedded NULs run by run, without candidates or helper.
 */
#include "translit/transliterator.h"

#include <algorithm>

#include <cctype>
#include <memory>
#include <utility>

#include "arabic/arab_singleton.h"
#include "arabic/arabic_letters.h"
#include "framework/prepare_words.h"
#include "framework/registry.h"
#include "framework/string_helpers.h"
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {
namespace internal {

const unsigned short Transliterator::HYPHEN = 0x2D;
// Passed through the int length parameter of mapFromTable as -1 and cast back there, so -1 can
// never mean a real length.
const unsigned Transliterator::ANY_SIZE_SUBSTRING = static_cast<unsigned>(-1);

namespace {

const QD_Xlit_Scheme_enum UND_BGN = static_cast<QD_Xlit_Scheme_enum>(101);
const QD_Xlit_Scheme_enum QUENDAL_DIA = static_cast<QD_Xlit_Scheme_enum>(199);
// 384 is 0x180, which includes kInfer but none of the kImproveBits.
constexpr unsigned kHelperOptions = 384;
constexpr unsigned kImproveBits = 0x1 | 0x2 | 0x4;
constexpr unsigned kVocalise = 0x1;
constexpr unsigned kInfer = 0x80;

// The registry's transliterator from the vocalised Arabic script of the
// source's Persian-script language to the target's scheme, or null.
std::unique_ptr<Transliterator> MakeHelper(const QD_Text_Domain& source,
                                           const QD_Text_Domain& target) {
  // A helper's own target is in Arabic script, so the second test also stops a helper constructed
  // for the pair below from asking for a helper of its own.
  if (source.getScript() != QD_ISO15924_Arab || target.getScript() == QD_ISO15924_Arab)
    return nullptr;
  QD_LanguageID_enum language = source.getLanguage();
  switch (language) {
  case QD_LANGUAGE_PERSIAN: language = QD_LANGUAGE_WESTERN_FARSI; break;
  case QD_LANGUAGE_PUSHTO:
  case QD_LANGUAGE_DARI:
  case QD_LANGUAGE_WESTERN_FARSI: break;
  default: return nullptr;
  }
  QD_Xlit_Scheme_enum scheme = target.getXlitScheme();
  if (scheme == UND_BGN) scheme = QD_XLIT_SCHEME_BGN;
  const qd::kyt::TranslationPair pair(QD_Text_Domain(QD_ISO15924_Arab, language, QUENDAL_DIA),
                                      QD_Text_Domain(QD_ISO15924_Arab, language, scheme), nullptr,
                                      0);
  // No factory of the library serves this pair; a deployment may register
  // one. The scheme classes are made directly all the same, so a missing
  // helper is no failure. Exceptions of a registered factory pass.
  std::unique_ptr<qd::kyt::Translator> made(Singleton::GetTheSingleton()->CreateTranslator(pair));
  // The unique_ptr keeps ownership until the cast has succeeded, so a translator of another kind
  // is destroyed on the early return.
  auto* helper = dynamic_cast<Transliterator*>(made.get());
  if (helper == nullptr) return nullptr; // only a transliterator rewrites candidates
  made.release();
  helper->SetOptions(kHelperOptions);
  return std::unique_ptr<Transliterator>(helper);
}

void appendResults(const std::vector<qd_ustring>& outputs, const qd_ustring& prepared,
                   const std::vector<size_t>& spans, const qd_ustring& improved, double improvement,
                   unsigned capacity, std::vector<std::unique_ptr<TranslatorResult>>& results) {
  for (const qd_ustring& output : outputs) {
    // The limit counts everything already in results, so it holds across candidates and readings
    // together.
    if (results.size() >= capacity) return;
    // The comparison is with the prepared input, not with the vocalised or helper-rewritten
    // candidate: 0.0 means that the whole chain ended where it began.
    const double confidence = output == prepared ? 0.0 : 1.0;
    auto result = std::make_unique<TranslatorResult>(output, confidence, improved, improvement);
    result->setUnknownIndices(spans.data(), spans.size());
    results.push_back(std::move(result));
  }
}

qd_ustring deDiacritize(const qd_ustring& text) {
  std::vector<unsigned short> out(text.size() + 1);
  const unsigned n =
      DeDiacritizeString(text.data(), static_cast<unsigned>(text.size()), out.data());
  return qd_ustring(out.data(), n);
}

} // namespace

Transliterator::Transliterator(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : BaseTranslator(source, target), helperTranslator(MakeHelper(source, target)) {}

Transliterator::~Transliterator() = default;

void Transliterator::TranslateName(const unsigned short* name, unsigned entityType, unsigned,
                                   unsigned capacity,
                                   std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const qd_ustring prepared = preTranslateProcess(name);
  std::vector<ImprovedResult> candidates;
  if ((GetOptions() & kImproveBits) != 0) Improve(prepared, entityType, capacity, candidates);
  const bool improved = !candidates.empty();
  // With no candidate the prepared name stands in, with no unknown spans, so the rest of the
  // method needs no separate path.
  if (!improved) candidates.push_back(ImprovedResult{prepared, {}});

  std::vector<qd_ustring> names;
  std::vector<std::vector<size_t>> spans;
  for (ImprovedResult& candidate : candidates) {
    names.push_back(std::move(candidate.text));
    spans.push_back(std::move(candidate.offsets));
  }
  if (helperTranslator) applyHelperTranslator(names, entityType, capacity, spans);

  const double improvement = improved ? 1.0 : 0.0;
  for (size_t i = 0; i < names.size(); ++i) {
    const qd_ustring& candidate = names[i];
    // The conditional yields a temporary in both cases, and binding it to the reference keeps it
    // alive to the end of the loop body.
    const qd_ustring& improvedName = improved ? candidate : qd_ustring();
    // Copied before the first call because Transliterate overwrites spans[i] with offsets into its
    // output, while the ezafe reading starts again from the candidate and needs the offsets into
    // that.
    std::vector<size_t> ezafeSpans = spans[i];
    std::vector<qd_ustring> outputs;
    Transliterate(candidate, entityType, spans[i], outputs, false);
    appendResults(outputs, prepared, spans[i], improvedName, improvement, capacity, results);
    if (hasEzafe(candidate)) {
      outputs.clear();
      Transliterate(candidate, entityType, ezafeSpans, outputs, true);
      appendResults(outputs, prepared, ezafeSpans, improvedName, improvement, capacity, results);
    }
  }
  postTranslateProcess(results);
}

void Transliterator::Improve(const qd_ustring& prepared, unsigned entityType, unsigned capacity,
                             std::vector<ImprovedResult>& candidates) const {
  // Returning with candidates empty is how TranslateName learns that nothing was improved; options
  // 0x2 or 0x4 alone therefore change nothing here.
  if ((GetOptions() & kVocalise) == 0 || GetSourceDomain().getScript() != QD_ISO15924_Arab) return;
  ArabSingleton::GetTheSingleton()->DiacritizeName(GetSourceDomain().getLanguage(), prepared,
                                                   entityType, capacity, candidates,
                                                   (GetOptions() & kInfer) != 0);
}

// Replaces each name with the helper's output. The helper's Transliterate also rewrites spans[i]
// to fit that output, so names and spans must have the same length and order and stay in step for
// the scheme's own pass.
void Transliterator::applyHelperTranslator(std::vector<qd_ustring>& names, unsigned entityType,
                                           unsigned,
                                           std::vector<std::vector<size_t>>& spans) const {
  std::vector<qd_ustring> rewritten;
  rewritten.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    std::vector<qd_ustring> outputs;
    helperTranslator->Transliterate(names[i], entityType, spans[i], outputs, false);
    // Transliterate gives one output; a subclass that gives none leaves the
    // name as it was.
    rewritten.push_back(outputs.empty() ? names[i] : outputs.front());
  }
  names.swap(rewritten);
}

void Transliterator::TranslateWholeName(const qd_ustring& name, unsigned entityType,
                                        unsigned languageOfOrigin, unsigned capacity,
                                        std::vector<std::unique_ptr<TranslatorResult>>& results,
                                        const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                                        size_t offsetCount) const {
  const unsigned short kNul = 0;
  if (name.find(kNul) == qd_ustring::npos) {
    if (fieldTypes != nullptr && fieldTypeOffsets != nullptr) {
      TranslateName(name.c_str(), entityType, languageOfOrigin, capacity, results, fieldTypes,
                    fieldTypeOffsets, offsetCount);
    } else {
      TranslateName(name.c_str(), entityType, languageOfOrigin, capacity, results);
    }
    return;
  }
  std::vector<qd_ustring> runs;
  qd_ustring prepared;
  bool ezafe = false;
  // Splits at each NUL and keeps empty runs: "A", NUL, "B" gives runs at 0 and 2, and a trailing
  // NUL gives a last empty run. The NULs are put back into prepared so that it can be compared
  // with the joined output.
  for (size_t start = 0;;) {
    size_t end = name.find(kNul, start);
    if (end == qd_ustring::npos) end = name.size();
    runs.push_back(preTranslateProcess(name.substr(start, end - start).c_str()));
    ezafe = ezafe || hasEzafe(runs.back());
    if (start != 0) prepared += kNul;
    prepared += runs.back();
    if (end == name.size()) break;
    start = end + 1;
  }
  // The plain reading comes first; the ezafe reading is added when at least one run has one, and
  // it covers all runs so that the result is again a whole name.
  for (bool reading : {false, true}) {
    if (reading && !ezafe) break;
    qd_ustring joined;
    std::vector<size_t> spans;
    for (const qd_ustring& run : runs) {
      // Comparing addresses, not testing whether joined is empty, keeps the separator even when
      // the first run produced no text.
      if (&run != &runs.front()) joined += kNul;
      std::vector<size_t> runSpans;
      std::vector<qd_ustring> outputs;
      Transliterate(run, entityType, runSpans, outputs, reading);
      // Must come before the run's output is appended: joined.size() is then where the run begins.
      // With 3 units already joined, a run's span 0 to 2 becomes 3 to 5.
      for (size_t at : runSpans) spans.push_back(joined.size() + at);
      if (!outputs.empty()) joined += outputs.front();
    }
    appendResults({joined}, prepared, spans, qd_ustring(), 0.0, capacity, results);
  }
  postTranslateProcess(results);
}

// Appends exactly one output, even for an empty name. On entry spans holds pairs of offsets into
// name, on return pairs of offsets into that output.
void Transliterator::Transliterate(const qd_ustring& name, unsigned entityType,
                                   std::vector<size_t>& spans, std::vector<qd_ustring>& outputs,
                                   bool ezafe) const {
  std::vector<qd_ustring> texts;
  std::vector<size_t> offsets;
  texts.reserve(4);
  offsets.reserve(8);
  WhitespaceTokenize(name, texts, offsets);
  prepareTokenTexts(texts);

  std::vector<KYTToken> tokens(texts.size());
  size_t j = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    tokens[i].text = std::move(texts[i]);
    // The spans must be in ascending order and begin exactly at token starts, since j moves on
    // only after a match. With spans 0, 3, 8, 11, the token at 0 matches and the next start looked
    // for is 8.
    if (j < spans.size() && offsets[2 * i] == spans[j]) {
      tokens[i].known = false;
      j += 2;
    }
  }
  preProcess(tokens, entityType);
  if (ezafe) {
    // A final kasra becomes "-e" on every token but the last, as the ezafe links a word to the one
    // after it. This runs before process, so the scheme maps the hyphen and the letter like other
    // text. Writing i + 1 on the left avoids wrapping below zero when there are no tokens.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
      qd_ustring& text = tokens[i].text;
      if (!text.empty() && text.back() == ar::kKasra) {
        text.back() = HYPHEN;
        text += static_cast<unsigned short>('e');
      }
    }
  }
  std::vector<KYTToken> output;
  output.reserve(2 * tokens.size());
  process(tokens, entityType, output);
  postProcess(output, entityType);

  spans.clear();
  qd_ustring joined;
  joined.reserve(2 * name.size());
  for (KYTToken& token : output) {
    // Diacritics go before the offsets are taken, because removing them can shorten the token and
    // shift all that follows.
    if (GetTargetDomain().getXlitScheme() == UND_BGN) token.text = deDiacritize(token.text);
    if (!token.known && !token.text.empty()) {
      spans.push_back(joined.size());
      // The end counts only what trimSpace leaves of the token, although the full text is joined
      // below.
      spans.push_back(joined.size() + trimSpace(token.text).size());
    }
    // Nothing is put between tokens, so any spacing in the result has to come from the token texts
    // that process and postProcess leave.
    joined += token.text;
  }
  outputs.push_back(joined);
}

void Transliterator::prepareTokenTexts(std::vector<qd_ustring>&) const {}
bool Transliterator::hasEzafe(const qd_ustring& prepared) const {
  // Every scheme makes the ezafe reading of a name whose token but the last
  // is longer than two units and ends in kasra (ArabSingleton::containEzafe),
  // whatever its script: a stray kasra in a Cyrillic name gets one too.
  if (prepared.find(ar::kKasra) == qd_ustring::npos) return false;
  std::vector<qd_ustring> tokens;
  std::vector<size_t> offsets;
  WhitespaceTokenize(prepared, tokens, offsets);
  return ArabSingleton::containEzafe(tokens);
}

void Transliterator::preProcess(std::vector<KYTToken>&, unsigned) const {}
void Transliterator::postProcess(std::vector<KYTToken>&, unsigned) const {}

// Hook for what the tables don't cover. An override that returns true must have advanced the
// position, or the loop in map would never end.
bool Transliterator::mapByHand(const qd_ustring&, unsigned&, qd_ustring&) const { return false; }

// On a match, appends the replacement and moves position past the key; on a miss, leaves both
// untouched, so callers can try one table after another.
bool Transliterator::mapFromTable(const qd_ustring& text, unsigned& position, qd_ustring& output,
                                  const ustrMap* table, int length) const {
  if (table == nullptr || position >= text.size()) return false;
  const size_t left = text.size() - position;
  const ustrView rest(text.data() + position, left);
  if (static_cast<unsigned>(length) == ANY_SIZE_SUBSTRING) {
    size_t n_max = table->maxKeyLength < left ? table->maxKeyLength : left;
    if (table->indexed()) {
      // Groups share only the low byte of the first unit: 0x0E24 and 0x0424 both land in group
      // 0x24. The full first unit is therefore compared again for each row.
      const ustrMap::Group& group = table->byFirstUnit[text[position] & 0xFF];
      // A large group has had its rows cleared, so it falls through to the search in entries,
      // shortened to the group's longest key.
      if (group.many) {
        if (group.longest < n_max) n_max = group.longest;
      } else {
        const std::vector<ustrMap::Row>& rows = group.rows;
        // n_max > 1 guarantees that rest[1] exists. A clear bit rules out all longer keys; a set
        // bit may be a collision, as 0x0E05 and 0x0E45 both give bit 5, and the search settles it.
        // In the Thai table, 0x0E24 0x0E45 finds its two-unit row and advances by 2, while 0x0E24
        // 0x0E01 finds bit 1 clear and takes the one-unit row.
        if (n_max > 1 && ((group.secondUnits >> (rest[1] & 63)) & 1) != 0) {
          // Only the longer keys with the text's second unit can match; the
          // first that does is the longest.
          auto it = std::lower_bound(
              rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(group.singleFrom), rest[1],
              [](const ustrMap::Row& row, unsigned short unit) { return row.key[1] < unit; });
          for (; it != rows.begin() + static_cast<std::ptrdiff_t>(group.singleFrom) &&
                 it->key[1] == rest[1];
               ++it) {
            const size_t n = it->key.size();
            if (n > n_max || it->key[0] != rest[0]) continue;
            // The first two units have already been matched, so only the remainder is compared.
            if (n > 2 && rest.compare(2, n - 2, ustrView(it->key).substr(2)) != 0) continue;
            output += it->replacement;
            position += static_cast<unsigned>(n);
            return true;
          }
        }
        for (size_t i = group.singleFrom; i < rows.size(); ++i) {
          if (rows[i].key[0] != rest[0]) continue;
          output += rows[i].replacement;
          position += 1;
          return true;
        }
        return false;
      }
    }
    // Reached for large groups and for tables without an index. Stopping above zero keeps an empty
    // key from matching without any progress.
    for (size_t n = n_max; n > 0; --n) {
      auto hit = table->entries.find(rest.substr(0, n));
      if (hit != table->entries.end()) {
        output += hit->second;
        position += static_cast<unsigned>(n);
        return true;
      }
    }
    return false;
  }
  if (length < 0) return false;
  // Tries one exact length, with no shorter fallback. substr cuts the length to the text that is
  // left, which is why the position advances by the size of the key found.
  auto hit = table->entries.find(rest.substr(0, static_cast<size_t>(length)));
  if (hit == table->entries.end()) return false;
  output += hit->second;
  position += static_cast<unsigned>(hit->first.size());
  return true;
}

// Rewrites one token by precedence: a row for the entire token, then at most one initial row, then
// at each position a final row, the longest main row, mapByHand, and last a plain copy. Null
// tables are allowed and simply never match.
qd_ustring Transliterator::map(const qd_ustring& token, const ustrMap* initial, const ustrMap* main,
                               const ustrMap* final, const ustrMap* entire) const {
  qd_ustring output;
  output.reserve(2 * token.size());
  unsigned position = 0;
  const unsigned length = static_cast<unsigned>(token.size());
  if (mapFromTable(token, position, output, entire, static_cast<int>(length)) &&
      position == length) {
    return output;
  }
  output.clear();
  position = 0;
  mapFromTable(token, position, output, initial, static_cast<int>(ANY_SIZE_SUBSTRING));
  while (position < length) {
    const unsigned rest = length - position;
    // A final row must cover all that is left, so it is tried only once the remainder is no longer
    // than the longest final key. With a longest key of 2 and a token of 5 units, that is from
    // position 3 on. It precedes main so that an ending wins over the general row.
    if (final != nullptr && rest <= final->maxKeyLength &&
        mapFromTable(token, position, output, final, static_cast<int>(rest))) {
      continue;
    }
    if (mapFromTable(token, position, output, main, static_cast<int>(ANY_SIZE_SUBSTRING))) continue;
    if (mapByHand(token, position, output)) continue;
    // An unmapped unit is copied unchanged, which also ensures that each pass of the loop moves
    // forward.
    output += token[position];
    ++position;
  }
  return output;
}

void Transliterator::lowercase(qd_ustring& text) {
  for (auto& unit : text) {
    // std::tolower is defined only for unsigned char values and EOF, so units from 256 up are left
    // as they are; for the rest the result follows the current C locale.
    if (unit < 256) unit = static_cast<unsigned short>(std::tolower(unit));
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
