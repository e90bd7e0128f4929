/*
 * Builds in memory the files of an Arabic dictionary: three main dictionaries for prefixes, stems
 * and suffixes, four files of extra strings, and a compatibility table. ParseArabicLexicon turns
 * tab-separated text into an ArabicLexicon, and the ArabicDictionaryWriter constructor does all
 * the encoding. It lays out the extra strings first, because the main entries refer to them by
 * cookies, which are offsets into those files. WriteDirectory only saves the finished bytes, while
 * ValueId and Cookies tell a test which numbers a spelling was given.
 */
#include "arabic_dictionary_writer.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "rook7_writer.h"

namespace qdtest {

namespace {

// Stands in as the key of an item with an empty spelling.
constexpr char16_t kEmptyAffixKey = u'\u200B';
// Closes the segment list of a reading, so no stored segment length may take this value.
constexpr char16_t kEndOfPairs = u'\uFFFD';
constexpr uint32_t kExtinfoMagic = 0x45AB4903;
constexpr uint32_t kExtinfoHeader = 304; // before the table offsets
constexpr int kTables = 3;

const char* const kMainNames[3] = {"dictPrefixes-LE.bin", "dictStems-LE.bin",
                                   "dictSuffixes-LE.bin"};
const char* const kExtraNames[4] = {"dictVocalizations-LE.bin", "dictGlosses-LE.bin",
                                    "dictLemmas-LE.bin", "dictRoots-LE.bin"};
// The names the files carry in their headers.
const char* const kExtraHeaderNames[4] = {"Vocalizations", "Glosses", "Lemmas", "Roots"};

// Grows the file with zeros as needed, so fields can be written in any order. The bytes are in
// host order, which matches the LE files on a little-endian machine.
void Put16(std::string& file, uint32_t at, uint16_t v) {
  if (file.size() < at + 2) file.resize(at + 2, '\0');
  std::memcpy(&file[at], &v, 2);
}

void Put32(std::string& file, uint32_t at, uint32_t v) {
  if (file.size() < at + 4) file.resize(at + 4, '\0');
  std::memcpy(&file[at], &v, 4);
}

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The numbering here is also the order of the extra files, of the cookies in a reading and of the
// optional fields in the text format; all four must change together.
const std::u16string& ExtraOf(const ArabicReading& r, int extra) {
  switch (extra) {
  case 0: return r.vocalization;
  case 1: return r.gloss;
  case 2: return r.lemma;
  default: return r.root;
  }
}

// Throws on a stray continuation byte and on a sequence cut off by the end of the string, naming
// the line.
std::u16string FromUtf8(const std::string& s, int line) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra >= s.size())
      throw std::invalid_argument("line " + std::to_string(line) + ": bad UTF-8");
    // The lead byte gives its low bits and each further byte six more: D8 A8 becomes (0x18 << 6) |
    // 0x28 = 0x628.
    uint32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    // Beyond the 16-bit range a surrogate pair is written: 0x20BB7 leaves 0x10BB7, which gives
    // 0xD842 and 0xDFB7.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// Empty fields are kept and there is at least one field, so the caller may read the first without
// a check.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Base 0 accepts decimal, 0x hexadecimal and, after a leading 0, octal, so "010" is 8. Trailing
// characters as in "12x" are refused, and the exceptions of stoul are turned into one that names
// the line.
unsigned long Number(const std::string& s, int line) {
  try {
    size_t used = 0;
    const unsigned long v = std::stoul(s, &used, 0);
    if (used == s.size()) return v;
  } catch (const std::exception&) {}
  throw std::invalid_argument("line " + std::to_string(line) + ": not a number: " + s);
}

} // namespace

void ArabicLexicon::Add(ArabicKind kind, const std::u16string& spelling,
                        std::vector<ArabicReading> readings) {
  auto& list = items[static_cast<int>(kind)];
  auto& positions = positions_[static_cast<int>(kind)];
  if (positions.size() != list.size()) {
    // The list was filled behind the index: index it again.
    positions.clear();
    // For a spelling listed twice, emplace keeps the first position, so later readings join the
    // first item.
    for (size_t i = 0; i < list.size(); ++i) positions.emplace(list[i].first, i);
  }
  const auto at = positions.find(spelling);
  if (at != positions.end()) {
    auto& known = list[at->second].second;
    known.insert(known.end(), readings.begin(), readings.end());
    return;
  }
  // The position is recorded before the item is appended, while the list size is still the new
  // item's index.
  positions.emplace(spelling, list.size());
  list.emplace_back(spelling, std::move(readings));
}

ArabicLexicon ParseArabicLexicon(const std::string& text) {
  ArabicLexicon lexicon;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = SplitTabs(line);
    // fail never returns; the code below relies on that, for instance to leave kind set on every
    // path that goes on.
    const auto fail = [&](const std::string& why) {
      throw std::invalid_argument("line " + std::to_string(number) + ": " + why);
    };
    if (f[0] == "size") {
      if (f.size() != 2) fail("size needs one number");
      lexicon.table_size = static_cast<unsigned>(Number(f[1], number));
      continue;
    }
    if (f[0] == "allow") {
      if (f.size() != 4) fail("allow needs row, column and value");
      lexicon.Allow(static_cast<uint16_t>(Number(f[1], number)),
                    static_cast<uint16_t>(Number(f[2], number)),
                    static_cast<uint8_t>(Number(f[3], number)));
      continue;
    }
    ArabicKind kind;
    if (f[0] == "prefix")
      kind = ArabicKind::kPrefix;
    else if (f[0] == "stem")
      kind = ArabicKind::kStem;
    else if (f[0] == "suffix")
      kind = ArabicKind::kSuffix;
    else
      fail("unknown line kind " + f[0]);
    // The fields are kind, spelling, category and segments, then up to four extra strings. A "-"
    // stands for an empty field, and extras left off the end stay empty.
    if (f.size() < 4 || f.size() > 8) fail("an item needs 4 to 8 fields");
    ArabicReading r;
    r.category = static_cast<uint16_t>(Number(f[2], number));
    if (f[3] != "-") {
      std::istringstream segs(f[3]);
      std::string seg;
      // "2:5,3:7" yields two segments, of length 2 with code 5 and of length 3 with code 7.
      while (std::getline(segs, seg, ',')) {
        const size_t colon = seg.find(':');
        if (colon == std::string::npos) fail("a segment is length:code");
        r.segments.push_back({static_cast<uint16_t>(Number(seg.substr(0, colon), number)),
                              static_cast<uint16_t>(Number(seg.substr(colon + 1), number))});
      }
    }
    std::u16string* extras[4] = {&r.vocalization, &r.gloss, &r.lemma, &r.root};
    for (size_t k = 4; k < f.size(); ++k)
      if (f[k] != "-") *extras[k - 4] = FromUtf8(f[k], number);
    // Each line brings one reading; Add gathers lines of the same kind and spelling into one item.
    lexicon.Add(kind, f[1] == "-" ? std::u16string() : FromUtf8(f[1], number), {r});
  }
  return lexicon;
}

// The value is the number of readings, then for each reading its category, two units per carried
// cookie, the segment pairs and the end mark. A cookie that is not carried leaves no placeholder,
// so a reader must know which ones to expect.
std::u16string EncodeArabicValue(const std::vector<ArabicEncodedReading>& readings,
                                 const std::array<bool, 4>& carried) {
  std::u16string value;
  value += static_cast<char16_t>(readings.size() + 48);
  for (const ArabicEncodedReading& r : readings) {
    if (r.segments.size() > 4) throw std::invalid_argument("a reading has at most 4 segments");
    value += static_cast<char16_t>(r.category + 48);
    for (int k = 0; k < 4; ++k) {
      if (!carried[k]) continue;
      if (r.cookies[k] >= (1u << 24)) throw std::invalid_argument("a cookie is below 2^24");
      // The low 12 bits go first, then the high 12, each raised by 48: 0x12345 becomes 0x375 and
      // 0x42. The 24-bit limit keeps both halves at or below 0x102F.
      value += static_cast<char16_t>((r.cookies[k] & 0xFFF) + 48);
      value += static_cast<char16_t>((r.cookies[k] >> 12) + 48);
    }
    for (const ArabicSegment& s : r.segments) {
      value += static_cast<char16_t>(s.length + 48);
      // Unlike the other numbers, the code is stored without the added 48.
      value += static_cast<char16_t>(s.pos);
    }
    value += kEndOfPairs;
  }
  return value;
}

// For key word 0, position 2 and the text "A", the stored length is 1 ^ 0 ^ 2 = 3 and the unit at
// position 4 becomes 4 ^ 3 ^ 0x41 = 0x46. Positions count from the start of the file, so a
// scrambled string cannot be moved without encoding it again.
void ScrambleArabicString(std::string& file, uint32_t position, uint32_t key_word,
                          const std::u16string& text) {
  // The stored length is the length hidden by the key word and the
  // position; each unit is hidden by its own position and the sum of every
  // stored unit and position before it, starting from the stored length.
  const uint16_t first = static_cast<uint16_t>(text.size() ^ key_word ^ position);
  Put16(file, position, first);
  uint16_t sum = first;
  uint32_t p = position + 2;
  for (char16_t c : text) {
    const uint16_t d = static_cast<uint16_t>(p ^ sum ^ c);
    Put16(file, p, d);
    // The sum takes in the stored unit, not the plain one, so a reader can follow it from the file
    // alone.
    sum = static_cast<uint16_t>(sum + p + d);
    p += 2;
  }
}

ArabicDictionaryWriter::ArabicDictionaryWriter(const ArabicLexicon& lexicon,
                                               ArabicWriterOptions options) {
  const bool extinfo = options.extinfo;
  std::array<uint32_t, 3> main_stamps = options.time_stamps;
  if (!extinfo) main_stamps = {};

  // The extra-information files: per file, per kind, the distinct strings
  // at their offsets inside the table (offset 0 is never a string, offset
  // 2 is the table's stamp).
  for (int e = 0; e < 4; ++e) {
    // The first pass assigns offsets and sizes; the strings are written in a second pass, once the
    // sizes are known. Without extinfo these files are still built, but the main dictionaries
    // carry no cookies into them.
    std::array<std::vector<std::u16string>, kTables> table_strings;
    std::array<std::map<std::u16string, uint32_t>, kTables> offsets;
    std::array<uint32_t, kTables> sizes{};
    for (int t = 0; t < kTables; ++t) {
      const uint32_t stamp =
          options.custom_extinfo_stamps ? options.extinfo_stamps[e][t] : main_stamps[t];
      table_strings[t].push_back(u"%TIME-STAMP=" + Ascii(std::to_string(stamp)));
      // Two unused bytes, a two-byte length and the stamp's units: "%TIME-STAMP=0" has 13 units,
      // so the next string starts at offset 30.
      sizes[t] = 2 + 2 + 2 * static_cast<uint32_t>(table_strings[t][0].size());
      for (const auto& item : lexicon.items[t]) {
        for (const ArabicReading& r : item.second) {
          const std::u16string& s = ExtraOf(r, e);
          // Equal strings share one offset within a table, and an empty string gets none, which
          // leaves cookie 0 free to mean "no string".
          if (s.empty() || offsets[t].count(s)) continue;
          offsets[t][s] = sizes[t];
          table_strings[t].push_back(s);
          sizes[t] += 2 + 2 * static_cast<uint32_t>(s.size());
        }
      }
      // Offsets must fit the 24 bits that EncodeArabicValue can store.
      if (sizes[t] >= (1u << 24)) throw std::invalid_argument("a table holds below 16 MiB");
    }
    std::string& file = extra_[e];
    Put32(file, 0, kExtinfoMagic);
    Put32(file, 4, 0);
    // memcpy does not grow the string, so the space must exist before the name is copied in.
    file.resize(24, '\0');
    std::memcpy(&file[8], "QuendalTARNDict", 16);
    file.resize(296, '\0');
    std::memcpy(&file[24], kExtraHeaderNames[e], std::strlen(kExtraHeaderNames[e]) + 1);
    Put32(file, 296, options.key_words[e]);
    Put32(file, 300, kTables);
    // The three table offsets take 12 bytes after the header, so the first table starts at 316.
    uint32_t at = kExtinfoHeader + 4 * kTables;
    for (int t = 0; t < kTables; ++t) {
      table_offsets_[e][t] = at;
      Put32(file, kExtinfoHeader + 4 * t, at);
      uint32_t offset = 2;
      // This walk must add up lengths just as the first pass did, or the cookies would point at
      // the wrong places.
      for (const std::u16string& s : table_strings[t]) {
        ScrambleArabicString(file, at + offset, options.key_words[e], s);
        // The table number sits in the top two bits here: offset 30 in table 2 gives 0x8000001E.
        // The cookies in the main dictionaries hold the offset alone.
        const uint32_t cookie = (static_cast<uint32_t>(t) << 30) | offset;
        strings_[e].emplace_back(cookie, s);
        offset += 2 + 2 * static_cast<uint32_t>(s.size());
      }
      file.resize(at + sizes[t], '\0');
      at += sizes[t];
    }
    // Cookies of the readings of each kind, from this file's offsets.
    for (int t = 0; t < kTables; ++t) {
      for (const auto& item : lexicon.items[t]) {
        auto& list = cookies_[t][item.first];
        // This runs once per extra file; the first run sizes the list and each run fills its own
        // slot e.
        list.resize(item.second.size());
        for (size_t i = 0; i < item.second.size(); ++i) {
          const std::u16string& s = ExtraOf(item.second[i], e);
          list[i][e] = extinfo && !s.empty() ? offsets[t].at(s) : 0;
        }
      }
    }
  }

  // The main dictionaries.
  const std::array<bool, 4> carried{extinfo, extinfo, extinfo && options.data_version >= 2,
                                    extinfo && options.data_version >= 2};
  // With extinfo, a reading carries the vocalization and gloss cookies, and from data version 2 on
  // also those of lemma and root.
  for (int t = 0; t < kTables; ++t) {
    std::vector<Rook7Entry> entries;
    for (const auto& item : lexicon.items[t]) {
      std::vector<ArabicEncodedReading> encoded;
      const auto& cookies = cookies_[t].at(item.first);
      for (size_t i = 0; i < item.second.size(); ++i) {
        const ArabicReading& r = item.second[i];
        // A length of 65485 plus 48 would equal the end mark and cut the segment list short.
        for (const ArabicSegment& s : r.segments)
          if (s.length + 48 == 0xFFFD) throw std::invalid_argument("segment length too large");
        encoded.push_back({r.category, r.segments, cookies[i]});
      }
      const std::u16string key =
          item.first.empty() ? std::u16string(1, kEmptyAffixKey) : item.first;
      entries.push_back({key, Rook7ValueText(EncodeArabicValue(encoded, carried))});
    }
    if (extinfo) {
      ArabicEncodedReading stamp;
      // The 32-bit stamp is split over the first two cookies, since one holds only 24 bits:
      // 0x12345678 gives 0x5678 and 0x1234.
      stamp.cookies[0] = main_stamps[t] & 0xFFFF;
      stamp.cookies[1] = main_stamps[t] >> 16;
      entries.push_back(
          {u"%EXTINFO-TIME-STAMP", Rook7ValueText(EncodeArabicValue({stamp}, carried))});
    }
    Rook7Writer::Options o;
    o.value_kind = Rook7Writer::ValueKind::kIndirect;
    o.value_size = 2;
    o.stats[0] = options.data_version;
    Rook7Writer writer(o);
    writer.AddEntryPoint("main", entries);
    main_[t] = writer.Build();
    // The indexes follow the order in which entries were added. The stamp entry comes last, so
    // index i still belongs to lexicon item i.
    const auto& indexes = writer.layout().entry_points[0].entry_indexes;
    for (size_t i = 0; i < lexicon.items[t].size(); ++i)
      ids_[t][lexicon.items[t][i].first] = indexes[i];
  }

  // The compatibility table.
  const unsigned n = lexicon.table_size;
  // One byte per cell, row by row, zero where the lexicon names none: with size 10, row 2 and
  // column 3 is byte 23. A cell given twice keeps its last value.
  table_.assign(static_cast<size_t>(n) * n, '\0');
  for (const ArabicLexicon::Cell& c : lexicon.cells) {
    if (c.row >= n || c.column >= n) throw std::invalid_argument("a cell outside the table");
    table_[static_cast<size_t>(c.row) * n + c.column] = static_cast<char>(c.value);
  }
}

const char* ArabicDictionaryWriter::FileName(ArabicKind kind) { return kMainNames[Index(kind)]; }

const char* ArabicDictionaryWriter::FileName(ArabicExtra extra) {
  return kExtraNames[Index(extra)];
}

// Files named in skip are left out, which allows an incomplete directory. The directory itself
// must exist already.
void ArabicDictionaryWriter::WriteDirectory(const std::string& directory,
                                            const std::vector<std::string>& skip) const {
  const auto write = [&](const char* name, const std::string& bytes) {
    for (const std::string& s : skip)
      if (s == name) return;
    std::ofstream out(directory + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + directory + "/" + name);
  };
  for (int t = 0; t < 3; ++t) write(kMainNames[t], main_[t]);
  write(CompatTableFileName(), table_);
  for (int e = 0; e < 4; ++e) write(kExtraNames[e], extra_[e]);
}

uint32_t ArabicDictionaryWriter::ValueId(ArabicKind kind, const std::u16string& spelling) const {
  return ids_[Index(kind)].at(spelling);
}

// Readings count in lexicon order. The cookies are all zero without extinfo, while with it lemma
// and root cookies are reported even for a data version that does not store them.
std::array<uint32_t, 4> ArabicDictionaryWriter::Cookies(ArabicKind kind,
                                                        const std::u16string& spelling,
                                                        size_t reading) const {
  return cookies_[Index(kind)].at(spelling).at(reading);
}

} // namespace qdtest
