/*
 * Gathers words and their value words in memory and turns them into a binary image when Build is
 * called. Values sit in a map keyed by text, while a vector keeps the order of first addition;
 * Build walks the vector, so entry indexes follow it. The two must change together: each key of
 * the map stands in the vector exactly once.
 */
#include "ja_lexicon_writer.h"

#include "temp_dir.h"

#include <cstring>

namespace qdtest {

// Records vary in length, so a reader has to step through them by their part counts. One analysis
// {0x2, 0, 0, 1, {2, 1}} becomes 1, 0x2, 0, 0, 1, 2, 2, 1: the count, four fields, the number of
// parts and the parts.
std::vector<uint32_t> JaValueWords(const std::vector<JaAnalysis>& analyses) {
  std::vector<uint32_t> words{static_cast<uint32_t>(analyses.size())};
  for (const JaAnalysis& a : analyses) {
    words.insert(words.end(),
                 {a.pos, a.subpos, a.conjug, a.flags, static_cast<uint32_t>(a.parts.size())});
    words.insert(words.end(), a.parts.begin(), a.parts.end());
  }
  return words;
}

JaLexiconWriter::JaLexiconWriter() : copyright_(std::u16string(kJaMakerCopyright)) {}

JaLexiconWriter& JaLexiconWriter::SetCopyright(std::optional<std::u16string> text) {
  copyright_ = std::move(text);
  return *this;
}

JaLexiconWriter& JaLexiconWriter::AddMetadata(std::u16string name, std::u16string value) {
  metadata_.emplace_back(std::move(name), std::move(value));
  return *this;
}

JaLexiconWriter& JaLexiconWriter::AddWord(const std::u16string& text,
                                          const std::vector<JaAnalysis>& analyses) {
  // A new word starts as the lone count 0, so first and repeated additions share the path below.
  auto [it, added] = values_.try_emplace(text, std::vector<uint32_t>{0});
  if (added) order_.push_back(text);
  std::vector<uint32_t>& value = it->second;
  const std::vector<uint32_t> more = JaValueWords(analyses);
  // The counts are summed and the new records appended without their own count: one analysis
  // followed by two gives 3 and three records.
  value[0] += more[0];
  value.insert(value.end(), more.begin() + 1, more.end());
  return *this;
}

JaLexiconWriter& JaLexiconWriter::AddRawValue(const std::u16string& text,
                                              std::vector<uint32_t> value) {
  // A replaced word keeps its place in the order, since only a new key is reported as added.
  auto [it, added] = values_.insert_or_assign(text, std::move(value));
  (void)it;
  if (added) order_.push_back(text);
  return *this;
}

std::string JaLexiconWriter::Build() {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 4;
  Rook7Writer writer(options);
  std::vector<Rook7Entry> entries;
  entries.reserve(order_.size());
  for (const std::u16string& text : order_) {
    const std::vector<uint32_t>& value = values_.at(text);
    std::string bytes(value.size() * 4, '\0');
    // An empty raw value stays a value of no bytes, and memcpy is not handed a possibly null
    // pointer.
    if (!value.empty()) std::memcpy(bytes.data(), value.data(), bytes.size());
    entries.push_back({text, std::move(bytes)});
  }
  writer.AddEntryPoint("main", std::move(entries));
  if (copyright_) writer.AddMetadata(u"copyright", *copyright_);
  for (const auto& [name, value] : metadata_) writer.AddMetadata(name, value);
  std::string image = writer.Build();
  // Copied out here because the writer is local to this call.
  writer_layout_ = writer.layout();
  return image;
}

std::string JaLexiconWriter::WriteFile(const TempDir& dir, std::string_view name) {
  return dir.write(name, Build());
}

} // namespace qdtest
