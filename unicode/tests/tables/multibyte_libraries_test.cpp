// The generated tables of the multi-byte entries: every one-, two-, three-
// and four-byte code that the reference decodes to one character decodes
// alike here, every code point encodes as the reference encodes it, and
// the differences that remain are the explained ones of
// data/multibyte_differences.txt. The reference is iconv for glibc's
// charmaps; ICU is a second reference for the agreement of most codes.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <fstream>
#include <map>
#include <random>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "encoding_not_loaded.h"
#include "mbcs_encoding.h"
#include "pipeline/encoding_factories.h"
#include "reference_program.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

using F = pipeline::EncodingFactories;

struct Source {
  std::string entry, kind, name;
};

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

// The candidate codes: every byte, every two bytes from a byte above 0x7F,
// and the three- and four-byte forms of EUC-JP and EUC-TW.
std::vector<std::string> candidate_codes(const std::string& charset) {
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
  explicit IconvReference(const std::string& charset)
      : to_(iconv_open("UTF-32LE", charset.c_str())),
        from_(iconv_open(charset.c_str(), "UTF-32LE")) {}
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
    iconv(to_, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(to_, &in, &il, &op, &ol);
    if (r != static_cast<size_t>(-1)) r = iconv(to_, nullptr, nullptr, &op, &ol);
    if (r == static_cast<size_t>(-1) || il != 0 || ol != sizeof out - 4) return -1;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<long>(out[3]) << 24;
  }
  std::string Encode(unsigned int c) {
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16),
                           static_cast<unsigned char>(c >> 24)};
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
    return std::string(out, op);
  }

 private:
  iconv_t to_, from_;
};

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

std::string our_encode(Transcoder<unsigned int, char>& encoder, unsigned int c) {
  const unsigned int* in = &c;
  char out[8];
  char* o = out;
  if (encoder.Convert(in, in + 1, o, out + 8, -1) != 1) return "";
  return std::string(out, o);
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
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
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string entry, direction, key, ours, reference;
    if (!(fields >> entry >> direction >> key >> ours >> reference)) continue;
    differences[entry + " " + direction + " " + key] = ours + " " + reference;
  }
  return differences;
}

// Every one- and two-byte code that Perl's Encode decodes to one character,
// with its character.
std::map<std::string, long> perl_decodes(const std::string& name) {
  const std::string program =
      "use Encode;\n"
      "my $e = find_encoding($ARGV[0]) or die;\n"
      "sub one { my ($b) = @_; my $c = $b; my $t = $e->decode($c, Encode::FB_QUIET);\n"
      "  return (length($c) == 0 && length($t) == 1) ? ord($t) : -1; }\n"
      "my @leads;\n"
      "for my $a (0 .. 255) { my $c = one(chr($a));\n"
      "  if ($c >= 0) { printf \"%02X %d\\n\", $a, $c } else { push @leads, $a } }\n"
      "for my $a (@leads) { for my $b (0 .. 255) { my $c = one(chr($a) . chr($b));\n"
      "  printf \"%02X%02X %d\\n\", $a, $b, $c if $c >= 0 } }\n";
  std::string out;
  std::map<std::string, long> decodes;
  if (!qdtest::RunReference({"perl", "-e", program, name}, "perl", "", &out)) return decodes;
  std::istringstream lines(out);
  std::string code;
  long cp;
  while (lines >> code >> cp) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < code.size(); i += 2)
      bytes += static_cast<char>(std::stoi(code.substr(i, 2), nullptr, 16));
    decodes[bytes] = cp;
  }
  return decodes;
}

} // namespace

TEST(MultiByteLibraries, EveryServedEntryFollowsItsReference) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, Entry> entries = multibyte_entries();
  ASSERT_EQ(entries.size(), 40u);
  std::vector<Source> sources = read_sources();
  ASSERT_EQ(sources.size(), entries.size() + 1); // and the mixed entry's table part
  std::map<std::string, std::string> known = read_differences();
  std::set<std::string> seen;
  std::map<std::string, int> unexplained;
  LibraryAllocator heap;
  int checked = 0;
  for (const Source& s : sources) {
    if (s.kind != "glibc" && s.kind != "python" && s.kind != "derived") continue;
    if (s.name == "GB18030-table") continue; // the mixed entry has a test of its own
    SCOPED_TRACE(s.entry);
    ASSERT_EQ(entries.count(s.entry), 1u);
    const CharEncoding& encoding = entries[s.entry].get();
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(encoding, heap));
    std::unique_ptr<Transcoder<unsigned int, char>> encoder(F::FromUTF32(encoding, heap));
    // Python's codecs are their own source and have no second reference
    // here yet; Perl's tables are checked against Perl below.
    if (s.kind == "python" || s.kind == "perl" || s.kind == "perl-euc") continue;
    // The derived entries are their glibc charmap with the changes that
    // the list gives.
    bool cns1986 = s.name == "EUC-TW-1986", jisRoman = s.name == "EUC-JP-JIS-Roman";
    IconvReference reference(cns1986 ? "EUC-TW" : jisRoman ? "EUC-JP" : s.name);
    ASSERT_TRUE(reference.ok()) << s.name;
    auto note = [&](const std::string& key, const std::string& ours, const std::string& theirs) {
      auto k = known.find(s.entry + " " + key);
      if (k != known.end() && k->second == ours + " " + theirs) {
        seen.insert(k->first);
        return;
      }
      if (++unexplained[s.entry] <= 50)
        ADD_FAILURE() << s.entry << " " << key << " " << ours << " " << theirs;
    };
    for (const std::string& code : candidate_codes(cns1986 ? "EUC-TW" : s.name)) {
      long ours = our_decode(*decoder, code);
      long theirs = reference.Decode(code);
      if (cns1986 && code.size() == 4 && code[1] != '\xA1' && code[1] != '\xA2') theirs = -1;
      if (jisRoman && code == "\x5C") theirs = 0xA5;
      if (jisRoman && code == "\x7E") theirs = 0x203E;
      if (ours != theirs) note("d " + hex(code), hex(ours), hex(theirs));
    }
    unsigned int last = encoding.IsUTF32InUnicode() ? 0x2FFFF : 0xFFFF;
    for (unsigned int c = 0; c <= last; ++c) {
      if (c >= 0xD800 && c < 0xE000) continue;
      std::string ours = our_encode(*encoder, c);
      std::string theirs = reference.Encode(c);
      if (cns1986 && theirs.size() == 4 && theirs[1] != '\xA1' && theirs[1] != '\xA2')
        theirs.clear();
      if (jisRoman && (c == 0x5C || c == 0x7E)) theirs.clear();
      if (jisRoman && c == 0xA5) theirs = "\x5C";
      if (jisRoman && c == 0x203E) theirs = "\x7E";
      if (ours != theirs) note("e " + hex(static_cast<long>(c)), hex(ours), hex(theirs));
    }
    ++checked;
  }
  EXPECT_EQ(checked, 15);
  for (const auto& [entry, count] : unexplained) ADD_FAILURE() << entry << ": " << count;
  EXPECT_EQ(seen.size(), known.size());
}

// The entries from Perl's Encode decode every one- and two-byte code as
// Perl does (a raw 94x94 table in its EUC form, with ASCII beside it), and
// each decoded character encodes to a code that decodes to it.
TEST(MultiByteLibraries, PerlEntriesFollowPerl) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, Entry> entries = multibyte_entries();
  LibraryAllocator heap;
  int checked = 0;
  std::map<std::string, std::map<std::string, long>> answers;
  for (const Source& s : read_sources()) {
    if (s.kind != "perl" && s.kind != "perl-euc") continue;
    SCOPED_TRACE(s.entry);
    if (!answers.count(s.name)) answers[s.name] = perl_decodes(s.name);
    std::map<std::string, long> expected;
    for (const auto& [code, cp] : answers[s.name]) {
      if (s.kind == "perl") {
        expected[code] = cp;
      } else if (code.size() == 2 && code[0] >= 0x21 && code[0] <= 0x7E && code[1] >= 0x21 &&
                 code[1] <= 0x7E) {
        expected[{static_cast<char>(code[0] | 0x80), static_cast<char>(code[1] | 0x80)}] = cp;
      }
    }
    if (s.kind == "perl-euc")
      for (int b = 0; b < 0x80; ++b) expected[std::string(1, static_cast<char>(b))] = b;
    ASSERT_GT(expected.size(), 5000u);
    const CharEncoding& encoding = entries[s.entry].get();
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(encoding, heap));
    std::unique_ptr<Transcoder<unsigned int, char>> encoder(F::FromUTF32(encoding, heap));
    int wrong = 0;
    for (const std::string& code : candidate_codes("")) {
      auto e = expected.find(code);
      long theirs = e == expected.end() ? -1 : e->second;
      long ours = our_decode(*decoder, code);
      // A lead byte alone is no character for either.
      if (ours != theirs && ++wrong <= 5)
        ADD_FAILURE() << hex(code) << " " << hex(ours) << " " << hex(theirs);
      if (ours < 0) continue;
      std::string back = our_encode(*encoder, static_cast<unsigned int>(ours));
      EXPECT_EQ(our_decode(*decoder, back), ours) << hex(code);
    }
    EXPECT_EQ(wrong, 0);
    ++checked;
  }
  EXPECT_EQ(checked, 10);
}

// The entries without tables: their library runs but installs nothing for
// them, so they fail naming it.
TEST(MultiByteLibraries, EntriesWithoutTablesNameTheirLibrary) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, Entry> entries = multibyte_entries();
  std::set<std::string> without;
  for (const Source& s : read_sources())
    if (s.kind == "none" || s.kind == "later") without.insert(s.entry);
  EXPECT_EQ(without, (std::set<std::string>{"Big5Plus", "VIQR", "VNI", "ShiftJIS78",
                                            "ShiftJISMSRoundtrip", "EUCPkdFmtJapaneseRoundtrip",
                                            "EUCJPJISRomanRoundtrip", "ShiftJIS78Roundtrip"}));
  LibraryAllocator heap;
  for (const std::string& name : without) {
    SCOPED_TRACE(name);
    const Entry& e = entries[name];
    try {
      std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(e.get(), heap));
      ADD_FAILURE() << "converted";
    } catch (const LibraryDoesNotImplementEncoding& error) {
      EXPECT_STREQ(error.GetLibrary(), e.library);
    }
  }
}

// Text decoded in pieces, cut at every byte and in random windows of 1 to
// 64 bytes, gives the uncut result, over codes of every length that the
// entries have (and a few undefined bytes among them).
TEST(MultiByteLibraries, CutsAnywhereGiveTheUncutText) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  std::mt19937 random(30);
  struct Subject {
    CharEncoding& (*entry)();
    const char* charset; // for the candidate codes
  } subjects[] = {{&CharEncoding::ShiftJISMS, ""},
                  {&CharEncoding::EUCPkdFmtJapanese, "EUC-JP"},
                  {&CharEncoding::CNS11643EUC, "EUC-TW"},
                  {&CharEncoding::HKSCS, ""},
                  {&CharEncoding::EUCKR, ""},
                  {&CharEncoding::CP20261, ""}};
  for (const Subject& subject : subjects) {
    const CharEncoding& encoding = subject.entry();
    SCOPED_TRACE(encoding.Name());
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(encoding, heap));
    // Valid codes of each length, in proportion to their numbers.
    std::vector<std::string> valid;
    for (const std::string& code : candidate_codes(subject.charset))
      if (our_decode(*decoder, code) >= 0) valid.push_back(code);
    ASSERT_GT(valid.size(), 300u);
    std::string text;
    for (int i = 0; i < 400; ++i)
      text += i % 37 == 36 ? std::string("\xFF") : valid[random() % valid.size()];
    auto run = [&](const std::vector<std::size_t>& cuts) {
      decoder->Reset();
      std::vector<unsigned int> all;
      std::size_t from = 0;
      std::vector<std::size_t> points = cuts;
      points.push_back(text.size());
      for (std::size_t to : points) {
        const char* in = text.data() + from;
        const char* end = text.data() + to;
        while (true) {
          unsigned int out[64];
          unsigned int* o = out;
          int code = decoder->Convert(in, end, o, out + 64, -1);
          all.insert(all.end(), out, o);
          if (code == 4) all.push_back(0xFFFD);
          if (code == 1) break;
        }
        from = to;
      }
      unsigned int out[2];
      unsigned int* o = out;
      all.push_back(static_cast<unsigned int>(decoder->Finish(o, out + 2, -1)));
      return all;
    };
    std::vector<unsigned int> whole = run({});
    for (std::size_t cut = 1; cut < text.size(); ++cut) ASSERT_EQ(run({cut}), whole) << cut;
    for (int round = 0; round < 50; ++round) {
      std::vector<std::size_t> cuts;
      for (std::size_t at = 0;;) {
        at += 1 + random() % 64;
        if (at >= text.size()) break;
        cuts.push_back(at);
      }
      ASSERT_EQ(run(cuts), whole) << round;
    }
  }
}

namespace {

// ICU's character for a code, or -1 when it gives not exactly one.
long icu_decode(UConverter* cnv, const std::string& code) {
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(cnv);
  UChar out[4];
  int32_t n = ucnv_toUChars(cnv, out, 4, code.data(), static_cast<int32_t>(code.size()), &status);
  if (U_FAILURE(status) || n < 1 || n > 2) return -1;
  if (n == 1) return out[0] == 0xFFFD || (out[0] >= 0xD800 && out[0] < 0xE000) ? -1 : out[0];
  if (out[0] < 0xD800 || out[0] > 0xDBFF || out[1] < 0xDC00 || out[1] > 0xDFFF) return -1;
  return 0x10000 + ((out[0] - 0xD800) << 10) + (out[1] - 0xDC00);
}

} // namespace

// ICU as a second, independent reference: its tables of these sets come
// from other vendors' data and differ in places (vendor extensions, user
// areas, one-way mappings), so this checks that the one- and two-byte codes
// that both define decode alike, nearly all of them.
TEST(MultiByteLibraries, MostCodesAgreeWithIcu) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  struct Pair {
    CharEncoding& (*entry)();
    const char* icu;
    double agreement; // the share of the codes that both define
    bool shiftedIn = false;
  } pairs[] = {
      {&CharEncoding::GB2312, "EUC-CN", 0.99},
      {&CharEncoding::CP936, "windows-936", 0.99},
      {&CharEncoding::Big5, "Big5",
       0.99}, // Python's cp950 gives the ETEN kana and symbols of rows C6 to C8 their
      // characters, ICU's windows-950 private-use ones (249 codes).
      {&CharEncoding::CP950, "windows-950", 0.98},
      {&CharEncoding::EUCKR, "EUC-KR", 0.99},
      {&CharEncoding::CP949, "windows-949", 0.99},
      {&CharEncoding::ShiftJISMS, "windows-31j", 0.99},
      {&CharEncoding::EUCPkdFmtJapanese, "EUC-JP", 0.99},
      {&CharEncoding::HKSCS, "Big5-HKSCS", 0.99},
      {&CharEncoding::CCSID942, "ibm-942", 0.99}, // from the JDK
      // From the JDK; ICU has it as the double-byte mode of CCSID 939,
      // entered with 0x0E and left with 0x0F.
      {&CharEncoding::CCSID300, "ibm-939", 0.99, true},
  };
  for (const Pair& pair : pairs) {
    const CharEncoding& encoding = pair.entry();
    SCOPED_TRACE(encoding.Name());
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(pair.icu, &status);
    ASSERT_TRUE(U_SUCCESS(status)) << pair.icu;
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(encoding, heap));
    long both = 0, same = 0, oneSide = 0;
    std::vector<std::string> codes = candidate_codes("");
    if (pair.shiftedIn) { // lead bytes from 0x40 on
      codes.clear();
      for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) codes.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    for (const std::string& code : codes) {
      long ours = our_decode(*decoder, code);
      long theirs = pair.shiftedIn
                        ? (code.size() == 2 ? icu_decode(cnv, "\x0E" + code + "\x0F") : -1)
                        : icu_decode(cnv, code);
      if (ours < 0 && theirs < 0) continue;
      if (ours < 0 || theirs < 0) {
        ++oneSide; // mostly ICU's user-defined areas
        continue;
      }
      ++both;
      if (ours == theirs) ++same;
    }
    ucnv_close(cnv);
    ASSERT_GT(both, 7000);
    EXPECT_GE(static_cast<double>(same) / static_cast<double>(both), pair.agreement)
        << same << " of " << both;
    std::printf("%s / %s: %ld of %ld codes that both define agree, %ld defined by one only\n",
                encoding.Name(), pair.icu, same, both, oneSide);
  }
}
