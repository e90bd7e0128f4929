/*
 * Gathers Chinese readings from Unihan and jieba and packs them into a dictionary image that
 * stores syllables as numeric codes. Build must finish the character readings before it turns to
 * the words, which are spelled out from them. AddReading keeps readings without a code out of the
 * character lists, and CodeOf relies on that when it treats a missing code as a logic error.
 * Characters and words share one record layout.
 */
#include "zh_reading_builder.h"

#include "rook7_writer.h"
#include "pinyin_parse.h"
#include "unihan_file.h"
#include "zh_lexicon_builder.h"

#include <unicode/unistr.h>

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace qdtest {
namespace {

std::u16string FromUtf8(const std::string& s) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

void AddReading(std::vector<std::u16string>& list, const std::u16string& reading) {
  if (!PinyinCode(reading)) return;
  for (const auto& r : list)
    if (r == reading) return;
  list.push_back(reading);
}

ZhReadings Build() {
  ZhReadings out;
  // Held back until the whole file is read, so that the kMandarin reading comes first in each list
  // whatever order the fields arrive in.
  std::map<char16_t, std::vector<std::u16string>> further;
  ForEachUnihanRecord(
      "Unihan_Readings.txt",
      [&](const UnihanRecord& record) {
        // The maps are keyed by one UTF-16 unit; the cast below would turn U+20000 into 0.
        if (record.codePoint > 0xFFFF) return;
        const auto c = static_cast<char16_t>(record.codePoint);
        if (record.field == "kMandarin") {
          std::istringstream words(record.value);
          std::string first;
          words >> first;
          out.mandarin[c] = FromUtf8(first);
        } else if (record.field == "kHanyuPinyin") {
          // "10019.020:tiàn,tián 10020.030:..." : readings after each colon.
          std::istringstream groups(record.value);
          for (std::string group; groups >> group;) {
            const size_t colon = group.find(':');
            if (colon == std::string::npos) continue;
            std::istringstream list(group.substr(colon + 1));
            for (std::string r; std::getline(list, r, ',');) further[c].push_back(FromUtf8(r));
          }
        }
      },
      QD_UNICODE_DATA_DIR);
  // If the kMandarin reading is refused, the first kHanyuPinyin reading that passes takes the
  // front place.
  for (const auto& [c, first] : out.mandarin) AddReading(out.characters[c], first);
  for (const auto& [c, list] : further)
    for (const auto& r : list) AddReading(out.characters[c], r);
  // Indexing above creates a list even when AddReading then refuses the reading. The front() calls
  // here and in Record need lists that are not empty, so those are erased.
  for (auto it = out.characters.begin(); it != out.characters.end();)
    it = it->second.empty() ? out.characters.erase(it) : std::next(it);

  for (const auto& word : ReadJiebaDict()) {
    if (word.text.size() < 2) continue;
    std::vector<std::u16string> syllables;
    for (char16_t c : word.text) {
      const auto it = out.characters.find(c);
      // Stopping early leaves fewer syllables than characters, and the size check after the loop
      // then drops the word.
      if (it == out.characters.end()) break;
      syllables.push_back(it->second.front());
    }
    if (syllables.size() == word.text.size()) out.words[word.text] = {syllables};
  }
  // Set after the loop, so that they overwrite what it stored for the same words.
  out.words[u"银行"] = {{u"yín", u"háng"}};
  out.words[u"方案"] = {{u"fāng", u"àn"}};
  return out;
}

// The code of a holdable reading, parsed once per distinct text.
unsigned short CodeOf(const std::u16string& reading) {
  static std::unordered_map<std::u16string, unsigned short> codes;
  const auto it = codes.find(reading);
  if (it != codes.end()) return it->second;
  const auto code = PinyinCode(reading);
  if (!code) throw std::logic_error("a reading without code");
  return codes.emplace(reading, *code).first->second;
}

// The layout is the number of readings, the syllables in each, then the codes. One reading of two
// syllables gives 1, 2, code, code: 16 bytes. The list must not be empty, since front() supplies
// the second word.
std::string Record(const std::vector<std::vector<std::u16string>>& readings) {
  std::vector<uint32_t> words{static_cast<uint32_t>(readings.size()),
                              static_cast<uint32_t>(readings.front().size())};
  for (const auto& reading : readings) {
    if (reading.size() != words[1]) throw std::logic_error("readings of unequal length");
    for (const auto& s : reading) words.push_back(CodeOf(s));
  }
  std::string bytes(words.size() * 4, '\0');
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

} // namespace

const ZhReadings& UnihanJiebaReadings() {
  // Built on the first call; if Build throws, the next call tries again.
  static const ZhReadings readings = Build();
  return readings;
}

std::string BuildZhReadingDictionary(const ZhReadings& readings) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 4;
  Rook7Writer writer(options);
  std::vector<Rook7Entry> entries;
  for (const auto& [c, list] : readings.characters) {
    std::vector<std::vector<std::u16string>> each;
    // Each reading becomes a list of one syllable, so a character with two readings is stored as
    // 2, 1, code, code.
    for (const auto& r : list) each.push_back({r});
    entries.push_back({std::u16string(1, c), Record(each)});
  }
  for (const auto& [word, list] : readings.words) entries.push_back({word, Record(list)});
  writer.AddEntryPoint("main", std::move(entries));
  return writer.Build();
}

} // namespace qdtest
