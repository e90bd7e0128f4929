#include "zh_lexicon_builder.h"

#include "rook7_writer.h"

#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace qdtest {
namespace {

std::u16string FromUtf8(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0;
    size_t n = 0;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    if (i + n > s.size()) throw std::runtime_error("truncated UTF-8 in jieba's dict.txt");
    for (size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

bool HasSkippedUnit(const std::u16string& s) {
  for (char16_t u : s) {
    switch (u) {
    case 0x09:
    case 0x0A:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x2028:
    case 0x3000:
    case 0xFFFF: return true;
    default: break;
    }
  }
  return false;
}

} // namespace

std::vector<uint32_t> ZhValueRecord(const std::vector<ZhSense>& senses) {
  std::vector<uint32_t> words{static_cast<uint32_t>(senses.size())};
  for (const ZhSense& s : senses) {
    words.insert(words.end(), {s.partOfSpeech, s.second, s.costClass,
                               static_cast<uint32_t>(s.components.size())});
    words.insert(words.end(), s.components.begin(), s.components.end());
  }
  return words;
}

std::string BuildZhLexicon(const std::vector<ZhWord>& words, const std::u16string& copyright) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 4;
  Rook7Writer writer(options);
  std::vector<Rook7Entry> entries;
  entries.reserve(words.size());
  for (const ZhWord& w : words) {
    const std::vector<uint32_t> record = ZhValueRecord(w.senses);
    std::string bytes(record.size() * 4, '\0');
    std::memcpy(bytes.data(), record.data(), bytes.size());
    entries.push_back({w.text, std::move(bytes)});
  }
  writer.AddEntryPoint("main", std::move(entries));
  if (!copyright.empty()) writer.AddMetadata(u"copyright", copyright);
  return writer.Build();
}

const char* JiebaDictPath() { return "/usr/lib/python3/dist-packages/jieba/dict.txt"; }

std::vector<JiebaEntry> ReadJiebaDict(const char* path) {
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error(std::string("cannot read ") + path +
                             ": install the Debian package python3-jieba");
  std::vector<JiebaEntry> entries;
  entries.reserve(350000);
  std::string line;
  while (std::getline(in, line)) {
    // "word frequency tag"; the word itself holds no space.
    const size_t a = line.find(' ');
    if (a == std::string::npos || a == 0) continue;
    const size_t b = line.find(' ', a + 1);
    JiebaEntry e;
    e.text = FromUtf8(line.substr(0, a));
    e.frequency =
        std::stoull(line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
    if (b != std::string::npos) e.tag = line.substr(b + 1);
    while (!e.tag.empty() && (e.tag.back() == '\r' || e.tag.back() == ' ')) e.tag.pop_back();
    if (HasSkippedUnit(e.text)) continue;
    entries.push_back(std::move(e));
  }
  return entries;
}

// jieba's tags (those of the ICTCLAS set) to part-of-speech bits. The
// analyzer fixes 0x400 numeric, 0x800 person name, 0x8000000 date or time,
// 0x20000000 foreign; the other bits are this fixture's own choice, one per
// family, kept clear of the bits the analyzer gives a meaning.
uint32_t JiebaPartOfSpeech(const std::string& tag) {
  static const std::map<std::string, uint32_t> kExact = {
      {"nr", 0x800},  {"nrfg", 0x800},  {"nrt", 0x800},    {"m", 0x400},
      {"mq", 0x400},  {"t", 0x8000000}, {"tg", 0x8000000}, {"eng", 0x20000000},
      {"ns", 0x1000}, {"nt", 0x2000},   {"nz", 0x1},       {"x", 0x1}};
  if (const auto it = kExact.find(tag); it != kExact.end()) return it->second;
  switch (tag.empty() ? 'n' : tag[0]) {
  case 'n': return 0x1;   // nouns
  case 'v': return 0x2;   // verbs
  case 'a': return 0x4;   // adjectives
  case 'd': return 0x8;   // adverbs
  case 'r': return 0x10;  // pronouns
  case 'q': return 0x20;  // measure words
  case 'p': return 0x40;  // prepositions
  case 'c': return 0x80;  // conjunctions
  case 'u': return 0x100; // particles
  case 'i':
  case 'l': return 0x4000; // idioms and set phrases
  case 'f':
  case 's': return 0x10000; // places and directions
  default: return 0x40000;  // everything else (b, e, g, h, j, k, o, y, z)
  }
}

// The segmenter splits words that have the person-name bit and second
// word bit 0x1 into surname and given name: Chinese names (nr), not
// transliterated foreign ones (nrt) nor the nrfg names.
uint32_t JiebaSecondWord(const std::string& tag) { return tag == "nr" ? 0x1 : 0; }

uint32_t JiebaCostClass(uint64_t frequency) {
  if (frequency >= 10000) return 0x1;
  if (frequency >= 1000) return 0x2;
  if (frequency >= 100) return 0x4;
  return 0x8;
}

std::vector<ZhWord> JiebaWords(const std::vector<JiebaEntry>& entries) {
  std::vector<ZhWord> words;
  words.reserve(entries.size());
  std::unordered_map<std::u16string, size_t> index;
  index.reserve(entries.size());
  for (const JiebaEntry& e : entries) {
    auto [it, added] = index.emplace(e.text, words.size());
    if (added) words.push_back({e.text, {}});
    ZhSense s;
    s.partOfSpeech = JiebaPartOfSpeech(e.tag);
    s.second = JiebaSecondWord(e.tag);
    s.costClass = JiebaCostClass(e.frequency);
    words[it->second].senses.push_back(s);
  }
  for (ZhWord& w : words) {
    if (w.text.size() < 3) continue;
    for (size_t first = w.text.size() - 1; first >= 1; --first) {
      if (index.count(w.text.substr(0, first)) && index.count(w.text.substr(first))) {
        for (ZhSense& s : w.senses)
          s.components = {static_cast<uint32_t>(first),
                          static_cast<uint32_t>(w.text.size() - first)};
        break;
      }
    }
  }
  return words;
}

} // namespace qdtest
