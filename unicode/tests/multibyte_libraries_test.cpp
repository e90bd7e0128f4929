// The generated tables of the multi-byte entries: every one-, two-, three-
// and four-byte code that the reference decodes to one character decodes
// alike here, every code point encodes as the reference encodes it, and
// the differences that remain are the explained ones of
// data/multibyte_differences.txt. The reference is iconv for glibc's
// charmaps.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "encoding_not_loaded.h"
#include "mbcs_encoding.h"
#include "pipeline/encoding_factories.h"
#include "reference_program.h"
#include "unicode_lib_loader.h"

namespace {

using F = pipeline::EncodingFactories;

struct Source {
  std::string entry, kind, name;
};

// Each line holds an entry name and a source written kind:name, so "glibc:EUC-JP" gives kind
// "glibc" and name "EUC-JP". A source without a colon becomes the kind with an empty name. Text
// after '#' is dropped, and a line left with fewer than two fields is skipped.
std::vector<Source> read_sources() {
  std::ifstream in(QD_MULTIBYTE_SOURCES);
  std::vector<Source> sources;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string entry, source;
    if (!(fields >> entry >> source)) continue;
    std::size_t colon = source.find(':');
    sources.push_back({entry, source.substr(0, colon),
                       colon == std::string::npos ? "" : source.substr(colon + 1)});
  }
  return sources;
}

struct Entry {
  CharEncoding& (*get)();
  const char* library;
};
// The catalogue is expanded with macros that paste the class name onto QD_MB_. Only the MBCS and
// look-ahead classes add to the map; the other kinds expand to nothing. The map key is the
// spelling of the CharEncoding accessor, which is what the sources list must use.
std::map<std::string, Entry> multibyte_entries() {
  std::map<std::string, Entry> entries;
#define QD_MB_SBCSEncoding(name, library)
#define QD_MB_MBCSEncoding(name, library) entries[#name] = {&CharEncoding::name, library};
#define QD_MB_MBCSLookAheadEncoding(name, library) QD_MB_MBCSEncoding(name, library)
#define QD_MB_MixedBlockRangeEncoding(name, library)
#define QD_TABLE_ENCODING(cls, name, number, library, ...) QD_MB_##cls(name, library)
#define QD_MODAL_ENCODING(...)
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING
  return entries;
}

// Switches the loader's process-wide directory for the lifetime of the object and puts the former
// one back, even when a failed ASSERT leaves the test early.
class LoadDirectory {
 public:
  explicit LoadDirectory(const char* directory) {
    UnicodeLibLoader::GetLoadDirectory(previous_, sizeof previous_);
    UnicodeLibLoader::SetLoadDirectory(directory);
  }
  ~LoadDirectory() { UnicodeLibLoader::SetLoadDirectory(previous_); }

 private:
  char previous_[UnicodeLibLoader::kPathSize];
};

class Heap : public UnicodeLibAllocator {
 public:
  void* Allocate(unsigned long size) override { return ::operator new(size); }
  void Free(void* block) override { ::operator delete(block); }
};

// The candidate codes: every byte, every two bytes from a byte above 0x7F,
// and the three- and four-byte forms of EUC-JP and EUC-TW.
std::vector<std::string> candidate_codes(const std::string& charset) {
  // The base set is 256 + 128 * 256 = 33024 codes. EUC-JP adds 94 * 94 = 8836 and EUC-TW 16 * 8836
  // = 141376. Invalid codes are wanted too, since both sides must reject the same ones.
  std::vector<std::string> codes;
  for (int a = 0; a < 256; ++a) codes.push_back(std::string(1, static_cast<char>(a)));
  for (int a = 0x80; a < 256; ++a)
    for (int b = 0; b < 256; ++b) codes.push_back({static_cast<char>(a), static_cast<char>(b)});
  if (charset == "EUC-JP")
    for (int a = 0xA1; a < 0xFF; ++a)
      for (int b = 0xA1; b < 0xFF; ++b)
        codes.push_back({'\x8F', static_cast<char>(a), static_cast<char>(b)});
  if (charset == "EUC-TW")
    for (int p = 0xA1; p <= 0xB0; ++p)
      for (int a = 0xA1; a < 0xFF; ++a)
        for (int b = 0xA1; b < 0xFF; ++b)
          codes.push_back(
              {'\x8E', static_cast<char>(p), static_cast<char>(a), static_cast<char>(b)});
  return codes;
}

// One character of a code, or -1 when it is not exactly one character.
class IconvReference {
 public:
  // iconv_open takes the target first, so to_ decodes the charset and from_ encodes into it.
  // Naming the byte order in UTF-32LE keeps a byte order mark out of the output.
  explicit IconvReference(const std::string& charset)
      : to_(iconv_open("UTF-32LE", charset.c_str())), from_(iconv_open(charset.c_str(), "UTF-32LE")) {}
  ~IconvReference() {
    if (ok()) {
      iconv_close(to_);
      iconv_close(from_);
    }
  }
  bool ok() const {
    return to_ != reinterpret_cast<iconv_t>(-1) && from_ != reinterpret_cast<iconv_t>(-1);
  }
  long Decode(const std::string& code) {
    char* in = const_cast<char*>(code.data());
    size_t il = code.size();
    unsigned char out[16];
    char* op = reinterpret_cast<char*>(out);
    size_t ol = sizeof out;
    // Returns the descriptor to its initial state, because the code before may have failed
    // halfway.
    iconv(to_, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(to_, &in, &il, &op, &ol);
    // Flushes a character that the converter may be holding back until it sees what follows;
    // without this such a code would seem to yield nothing.
    if (r != static_cast<size_t>(-1)) r = iconv(to_, nullptr, nullptr, &op, &ol);
    // All input must be used and exactly four bytes written. A pair that decodes as two characters
    // leaves 8 bytes free instead of 12 and gives -1.
    if (r == static_cast<size_t>(-1) || il != 0 || ol != sizeof out - 4) return -1;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<long>(out[3]) << 24;
  }
  std::string Encode(unsigned int c) {
    // Low byte first, to match UTF-32LE: U+3042 becomes 42 30 00 00.
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
    char* ip = reinterpret_cast<char*>(in);
    size_t il = 4;
    char out[16];
    char* op = out;
    size_t ol = sizeof out;
    iconv(from_, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(from_, &ip, &il, &op, &ol);
    if (r != static_cast<size_t>(-1)) r = iconv(from_, nullptr, nullptr, &op, &ol);
    // A conversion that had to approximate (r > 0) is no mapping.
    if (r != 0 || il != 0) return "";
    // Built from a pointer range, so the zero byte for U+0000 survives and differs from the empty
    // string that means no mapping.
    return std::string(out, op);
  }

 private:
  iconv_t to_, from_;
};

// Applies the same rule as IconvReference::Decode: one character or -1. Finish must run before the
// output is counted, as it may still write or report an incomplete code.
long our_decode(Transcoder<char, unsigned int>& decoder, const std::string& code) {
  decoder.Reset();
  const char* in = code.data();
  unsigned int out[8];
  unsigned int* o = out;
  int r = decoder.Convert(in, code.data() + code.size(), o, out + 8, -1);
  int f = decoder.Finish(o, out + 8, -1);
  if (r != 1 || f != 0 || o != out + 1) return -1;
  return out[0];
}

// Returns an empty string when the character is not converted, the same sign that
// IconvReference::Encode uses, so the two results compare directly.
std::string our_encode(Transcoder<unsigned int, char>& encoder, unsigned int c) {
  const unsigned int* in = &c;
  char out[8];
  char* o = out;
  if (encoder.Convert(in, in + 1, o, out + 8, -1) != 1) return "";
  return std::string(out, o);
}

// The spelling must match the differences file exactly, since keys and values are compared as
// text: bytes 8F A1 give "8FA1". An empty result becomes "-", which keeps it a readable field.
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  // The unsigned type matters: a signed byte above 0x7F would give a negative index into digits.
  for (unsigned char b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s.empty() ? "-" : s;
}
std::string hex(long cp) {
  if (cp < 0) return "-";
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "U+%04lX", cp);
  return buffer;
}

// "entry d code" or "entry e U+XXXX" -> "ours reference".
std::map<std::string, std::string> read_differences() {
  std::ifstream in(QD_MULTIBYTE_DIFFERENCES);
  std::map<std::string, std::string> differences;
  std::string line;
  while (std::getline(in, line)) {
    // Here '#' starts a comment only in the first column, unlike in the sources list.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string entry, direction, key, ours, reference;
    if (!(fields >> entry >> direction >> key >> ours >> reference)) continue;
    // A later line with the same key replaces the earlier one.
    differences[entry + " " + direction + " " + key] = ours + " " + reference;
  }
  return differences;
}

} // namespace

TEST(MultiByteLibraries, EveryServedEntryFollowsItsReference) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, Entry> entries = multibyte_entries();
  // The fixed count makes a change to the catalogue fail here until the sources list and this
  // number are brought up to date.
  ASSERT_EQ(entries.size(), 40u);
  std::vector<Source> sources = read_sources();
  ASSERT_EQ(sources.size(), entries.size());
  std::map<std::string, std::string> known = read_differences();
  std::set<std::string> seen;
  std::map<std::string, int> unexplained;
  Heap heap;
  int checked = 0;
  for (const Source& s : sources) {
    if (s.kind != "glibc" && s.kind != "python") continue;
    SCOPED_TRACE(s.entry);
    ASSERT_EQ(entries.count(s.entry), 1u);
    const CharEncoding& encoding = entries[s.entry].get();
    // Both converters are created before the python check, so those entries still go through the
    // factories although nothing is compared.
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(encoding, heap));
    std::unique_ptr<Transcoder<unsigned int, char>> encoder(F::FromUTF32(encoding, heap));
    // Python's codecs are their own source and have no second reference
    // here yet.
    if (s.kind == "python") continue;
    IconvReference reference(s.name);
    ASSERT_TRUE(reference.ok()) << s.name;
    auto note = [&](const std::string& key, const std::string& ours, const std::string& theirs) {
      auto k = known.find(s.entry + " " + key);
      // A difference is explained only if both results match the recorded ones; a known key with
      // another outcome still counts as unexplained.
      if (k != known.end() && k->second == ours + " " + theirs) {
        seen.insert(k->first);
        return;
      }
      // Only the first 50 per entry are printed one by one. The count goes on, so 120 differences
      // give 50 lines and a final total of 120.
      if (++unexplained[s.entry] <= 50)
        ADD_FAILURE() << s.entry << " " << key << " " << ours << " " << theirs;
    };
    for (const std::string& code : candidate_codes(s.name)) {
      long ours = our_decode(*decoder, code);
      long theirs = reference.Decode(code);
      if (ours != theirs) note("d " + hex(code), hex(ours), hex(theirs));
    }
    // Planes 0 to 2 are covered when the encoding reaches beyond 16 bits, otherwise just the first
    // plane.
    unsigned int last = encoding.IsUTF32InUnicode() ? 0x2FFFF : 0xFFFF;
    for (unsigned int c = 0; c <= last; ++c) {
      // Surrogates are not characters and have no encoding to compare.
      if (c >= 0xD800 && c < 0xE000) continue;
      std::string ours = our_encode(*encoder, c);
      std::string theirs = reference.Encode(c);
      if (ours != theirs) note("e " + hex(static_cast<long>(c)), hex(ours), hex(theirs));
    }
    ++checked;
  }
  // Guards against a pass in which sources were skipped, for instance through a changed kind.
  EXPECT_EQ(checked, 13);
  for (const auto& [entry, count] : unexplained) ADD_FAILURE() << entry << ": " << count;
  // Every recorded difference must have occurred, so a line that no longer applies fails the test
  // and has to be removed.
  EXPECT_EQ(seen.size(), known.size());
}
