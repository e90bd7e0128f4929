#include "translit/transliterator.h"

#include <algorithm>

#include <cctype>
#include <memory>
#include <utility>

#include "arabic/arab_singleton.h"
#include "arabic/arabic_letters.h"
#include "framework/prepare_words.h"
#include "framework/string_helpers.h"

namespace qd {
namespace kyt {
namespace internal {

const unsigned short Transliterator::HYPHEN = 0x2D;
const unsigned Transliterator::ANY_SIZE_SUBSTRING = static_cast<unsigned>(-1);

namespace {

const QD_Xlit_Scheme_enum UND_BGN = static_cast<QD_Xlit_Scheme_enum>(101);

void appendResults(const std::vector<qd_ustring>& outputs, const qd_ustring& prepared,
                   const std::vector<size_t>& spans, unsigned capacity,
                   std::vector<std::unique_ptr<TranslatorResult>>& results) {
  for (const qd_ustring& output : outputs) {
    if (results.size() >= capacity) return;
    const double confidence = output == prepared ? 0.0 : 1.0;
    auto result = std::make_unique<TranslatorResult>(output, confidence, qd_ustring(), 0.0);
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

void Transliterator::TranslateName(const unsigned short* name, unsigned entityType, unsigned,
                                   unsigned capacity,
                                   std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const qd_ustring prepared = preTranslateProcess(name);
  // Only the Arabic-script schemes improve names or use a helper; none of
  // them is registered, so every name is its one candidate.
  std::vector<size_t> spans;
  std::vector<size_t> ezafeSpans = spans;
  std::vector<qd_ustring> outputs;
  Transliterate(prepared, entityType, spans, outputs, false);
  appendResults(outputs, prepared, spans, capacity, results);
  if (hasEzafe(prepared)) {
    outputs.clear();
    Transliterate(prepared, entityType, ezafeSpans, outputs, true);
    appendResults(outputs, prepared, ezafeSpans, capacity, results);
  }
  postTranslateProcess(results);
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
  for (bool reading : {false, true}) {
    if (reading && !ezafe) break;
    qd_ustring joined;
    std::vector<size_t> spans;
    for (const qd_ustring& run : runs) {
      if (&run != &runs.front()) joined += kNul;
      std::vector<size_t> runSpans;
      std::vector<qd_ustring> outputs;
      Transliterate(run, entityType, runSpans, outputs, reading);
      for (size_t at : runSpans) spans.push_back(joined.size() + at);
      if (!outputs.empty()) joined += outputs.front();
    }
    appendResults({joined}, prepared, spans, capacity, results);
  }
  postTranslateProcess(results);
}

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
    if (j < spans.size() && offsets[2 * i] == spans[j]) {
      tokens[i].known = false;
      j += 2;
    }
  }
  preProcess(tokens, entityType);
  if (ezafe) {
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
    if (GetTargetDomain().getXlitScheme() == UND_BGN) token.text = deDiacritize(token.text);
    if (!token.known && !token.text.empty()) {
      spans.push_back(joined.size());
      spans.push_back(joined.size() + trimSpace(token.text).size());
    }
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

bool Transliterator::mapByHand(const qd_ustring&, unsigned&, qd_ustring&) const { return false; }

bool Transliterator::mapFromTable(const qd_ustring& text, unsigned& position, qd_ustring& output,
                                  const ustrMap* table, int length) const {
  if (table == nullptr || position >= text.size()) return false;
  const size_t left = text.size() - position;
  const ustrView rest(text.data() + position, left);
  if (static_cast<unsigned>(length) == ANY_SIZE_SUBSTRING) {
    size_t n_max = table->maxKeyLength < left ? table->maxKeyLength : left;
    if (table->indexed()) {
      const ustrMap::Group& group = table->byFirstUnit[text[position] & 0xFF];
      if (group.many) {
        if (group.longest < n_max) n_max = group.longest;
      } else {
        const std::vector<ustrMap::Row>& rows = group.rows;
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
  auto hit = table->entries.find(rest.substr(0, static_cast<size_t>(length)));
  if (hit == table->entries.end()) return false;
  output += hit->second;
  position += static_cast<unsigned>(hit->first.size());
  return true;
}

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
    if (final != nullptr && rest <= final->maxKeyLength &&
        mapFromTable(token, position, output, final, static_cast<int>(rest))) {
      continue;
    }
    if (mapFromTable(token, position, output, main, static_cast<int>(ANY_SIZE_SUBSTRING))) continue;
    if (mapByHand(token, position, output)) continue;
    output += token[position];
    ++position;
  }
  return output;
}

void Transliterator::lowercase(qd_ustring& text) {
  for (auto& unit : text) {
    if (unit < 256) unit = static_cast<unsigned short>(std::tolower(unit));
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
