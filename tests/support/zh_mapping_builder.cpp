/*
 * Packs word mappings into dictionary images and derives the mappings by running opencc over whole
 * word lists. OpenccMappings makes four runs and joins their answers by position, and either list
 * it returns can be given to BuildZhMappingDictionary, which encodes each entry with
 * ZhMappingValue.
 */
#include "zh_mapping_builder.h"

#include "process_runner.h"
#include "rook7_writer.h"
#include "zh_manpage_text.h"

#include <set>
#include <stdexcept>

namespace qdtest {

std::string ZhMappingValue(const std::u16string& orthographic, const std::u16string& lexemic) {
  // The counts come first because nothing else marks where one variant ends and the other begins.
  // They are cast to 16 bits, so a variant may have at most 65535 units.
  std::string value = Rook7Value16(static_cast<uint16_t>(orthographic.size())) +
                      Rook7Value16(static_cast<uint16_t>(lexemic.size()));
  for (char16_t u : orthographic) value += Rook7Value16(u);
  for (char16_t u : lexemic) value += Rook7Value16(u);
  return value;
}

std::string BuildZhMappingDictionary(const std::vector<ZhMapping>& entries) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  Rook7Writer writer(options);
  std::set<std::u16string> seen;
  std::vector<Rook7Entry> rows;
  for (const ZhMapping& e : entries) {
    // Different words can share one s2t form, so the traditional list may repeat a key.
    if (!seen.insert(e.key).second) continue;
    rows.push_back({e.key, ZhMappingValue(e.orthographic, e.lexemic)});
  }
  writer.AddEntryPoint("main", std::move(rows));
  return writer.Build();
}

std::vector<std::u16string> Opencc(const std::string& config,
                                   const std::vector<std::u16string>& lines) {
  std::string input;
  for (const std::u16string& line : lines) input += Utf8Of(line) + "\n";
  ProcessOptions options;
  options.package = "opencc";
  const ProcessResult r = RunProcess({"opencc", "-c", config}, input, options);
  if (!r.ok()) throw std::runtime_error("opencc -c " + config + ": " + r.failure);
  std::vector<std::u16string> out;
  for (const std::string& line : OutputLines(r.output)) out.push_back(Utf16Of(line));
  // Callers match answers to inputs by index, so one line too few or too many would pair words
  // with the wrong conversions.
  if (out.size() != lines.size())
    throw std::runtime_error("opencc -c " + config + " answered " + std::to_string(out.size()) +
                             " lines for " + std::to_string(lines.size()));
  return out;
}

ZhMappingSet OpenccMappings(const std::vector<std::u16string>& words) {
  ZhMappingSet set;
  const std::vector<std::u16string> s2t = Opencc("s2t", words);
  const std::vector<std::u16string> s2twp = Opencc("s2twp", words);
  // Both reverse runs read the s2t output, not the words, because that form is the key of the
  // traditional entries.
  const std::vector<std::u16string> t2s = Opencc("t2s", s2t);
  const std::vector<std::u16string> tw2sp = Opencc("tw2sp", s2t);
  for (size_t i = 0; i < words.size(); ++i) {
    set.simplified.push_back({words[i], s2t[i], s2twp[i] != s2t[i] ? s2twp[i] : u""});
    set.traditional.push_back({s2t[i], t2s[i], tw2sp[i] != t2s[i] ? tw2sp[i] : u""});
  }
  set.traditionalWords = s2t;
  return set;
}

} // namespace qdtest
