// The generated code-page table libraries: every single-byte entry they
// serve decodes all 256 bytes as its source says (glibc's charmaps checked
// through iconv and ICU, Python's codecs through python3, and the entries
// from other sources through iconv, ICU, Perl or the JDK where one of them
// knows the code page), encodes every character back to its byte and no
// other code point of the Basic Multilingual Plane (for the charmaps as
// iconv's encoder does, code point by code point); the entries the list
// leaves without tables fail with the library's name; loading one entry
// loads its library's others.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "encoding_converter_sink.h"
#include "encoding_not_loaded.h"
#include "pipeline/encoding_factories.h"
#include "reference_program.h"
#include "sbcs_encoding.h"
#include "unicode_lib_behavior.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

struct Source {
  std::string entry, kind, name;
};

std::vector<Source> read_sources() {
  std::ifstream in(QD_CODE_PAGE_SOURCES);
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

// The catalogue's single-byte entries by accessor name, with their library.
struct Entry {
  CharEncoding& (*get)();
  const char* library;
};
std::map<std::string, Entry> single_byte_entries() {
  std::map<std::string, Entry> entries;
#define QD_SBCS_SBCSEncoding(name, library) entries[#name] = {&CharEncoding::name, library};
#define QD_SBCS_MBCSEncoding(name, library)
#define QD_SBCS_MBCSLookAheadEncoding(name, library)
#define QD_SBCS_MixedBlockRangeEncoding(name, library)
#define QD_TABLE_ENCODING(cls, name, number, library, ...) QD_SBCS_##cls(name, library)
#define QD_MODAL_ENCODING(...)
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING
  return entries;
}

using F = pipeline::EncodingFactories;

// The 256 code points the encoding decodes (-1: undefined, answer 4).
std::vector<long> decode_all(const CharEncoding& encoding, UnicodeLibAllocator& allocator) {
  std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(encoding, allocator));
  std::vector<long> result;
  for (int b = 0; b < 256; ++b) {
    char byte = static_cast<char>(b);
    const char* in = &byte;
    unsigned int out[2];
    unsigned int* o = out;
    int code = decoder->Convert(in, in + 1, o, out + 2, -1);
    result.push_back(code == 1 && o == out + 1 ? static_cast<long>(out[0]) : code == 4 ? -1 : -2);
  }
  return result;
}

std::vector<long> iconv_decode_all(const std::string& charset) {
  std::vector<long> result;
  iconv_t cd = iconv_open("UTF-32LE", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return result;
  for (int b = 0; b < 256; ++b) {
    char in[1] = {static_cast<char>(b)};
    unsigned char out[16];
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 1, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    // The Vietnamese and Hebrew converters hold a base letter back for a
    // combining mark that may follow: flush it.
    if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &op, &ol);
    if (r == static_cast<size_t>(-1) || ol != sizeof out - 4)
      result.push_back(-1);
    else
      result.push_back(out[0] | out[1] << 8 | out[2] << 16 | static_cast<long>(out[3]) << 24);
  }
  iconv_close(cd);
  return result;
}

// The explained differences: "program entry byte" -> (table value,
// reference value); a value of U+FFFD stands for "no character".
long value(const std::string& text) {
  long v = std::stol(text.substr(2), nullptr, 16);
  return v == 0xFFFD ? -1 : v;
}

std::map<std::string, std::pair<long, long>> read_differences() {
  std::ifstream in(QD_CODE_PAGE_DIFFERENCES);
  std::map<std::string, std::pair<long, long>> differences;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string entry, byte, table, reference, program;
    if (!(fields >> entry >> byte >> table >> reference >> program)) continue;
    differences[program + " " + entry + " " + std::to_string(std::stol(byte, nullptr, 16))] = {
        value(table), value(reference)};
  }
  return differences;
}

// ICU's answer for every byte (-1 where it has no character), empty when ICU
// has no converter of that name.
std::vector<long> icu_decode_all(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status)) return {};
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::vector<long> result;
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    UChar out[4];
    status = U_ZERO_ERROR;
    ucnv_reset(cnv);
    int32_t n = ucnv_toUChars(cnv, out, 4, &in, 1, &status);
    result.push_back(U_SUCCESS(status) && n == 1 ? static_cast<long>(out[0]) : -1);
  }
  ucnv_close(cnv);
  return result;
}

// Second references for entries that neither iconv nor Python serve: the
// other converters on the machine that know the same code page.
struct SecondReference {
  const char* entry;
  const char* program; // iconv, icu, perl, jdk or python
  const char* name;
};
const SecondReference kSecondReferences[] = {
    {"CP21025", "iconv", "IBM1025"},
    {"CP21025", "jdk", "x-IBM1025"},
    {"CCSID1027", "iconv", "IBM939"},
    {"CCSID1027", "jdk", "x-IBM939"},
    {"NextStep", "perl", "nextstep"},
    {"MacDingbats", "jdk", "x-MacDingbat"},
    {"MacSymbol", "jdk", "x-MacSymbol"},
    {"MacThai", "jdk", "x-MacThai"},
    {"AdobeStandardEncoding", "icu", "Adobe-Standard-Encoding"},
    {"CCSID290", "jdk", "IBM290"},
    {"CP20290", "jdk", "IBM290"},
    {"CP20838", "jdk", "IBM838"},
    {"MacHebrew", "perl", "MacHebrew"},
    {"CP10005", "perl", "MacHebrew"},
    {"HalfWidthKatakana", "python", "shift_jis"},
    {"CP20105", "iconv", "ISO_646.IRV:1991"},
};

// Every byte through Perl's Encode (program "perl") or the JDK's charsets
// ("jdk") for each of `names` in one run: name -> 256 values, -1 where there
// is no single character.
std::map<std::string, std::vector<long>> run_decode_all(const std::string& program,
                                                        const std::vector<std::string>& names) {
  std::map<std::string, std::vector<long>> result;
  if (names.empty()) return result;
  std::string answer, input;
  for (const std::string& name : names) input += name + "\n";
  if (program == "perl") {
    const std::string code =
        "use Encode;\n"
        "while (my $name = <STDIN>) {\n"
        "  chomp $name;\n"
        "  my $e = find_encoding($name) or die \"no encoding $name\\n\";\n"
        "  my @row;\n"
        "  for my $b (0 .. 255) {\n"
        "    my $t = $e->decode(chr($b), Encode::FB_QUIET);\n"
        "    push @row, (length($t) == 1 && ord($t) != 0xFFFD ? ord($t) : -1);\n"
        "  }\n"
        "  print $name, ' ', join(' ', @row), \"\\n\";\n"
        "}\n";
    EXPECT_TRUE(qdtest::RunReference({"perl", "-e", code}, "perl", input, &answer));
  } else {
    const std::string source = testing::TempDir() + "DecodeAll.java";
    std::ofstream(source) << "import java.nio.charset.*;\n"
                             "public class DecodeAll {\n"
                             "  public static void main(String[] args) throws Exception {\n"
                             "    java.io.BufferedReader in = new java.io.BufferedReader(\n"
                             "        new java.io.InputStreamReader(System.in));\n"
                             "    for (String name; (name = in.readLine()) != null;) {\n"
                             "      CharsetDecoder d = Charset.forName(name).newDecoder()\n"
                             "          .onMalformedInput(CodingErrorAction.REPORT)\n"
                             "          .onUnmappableCharacter(CodingErrorAction.REPORT);\n"
                             "      StringBuilder row = new StringBuilder(name);\n"
                             "      for (int b = 0; b < 256; ++b) {\n"
                             "        String t;\n"
                             "        try {\n"
                             "          t = d.reset().decode(java.nio.ByteBuffer.wrap(new byte[] "
                             "{(byte) b})).toString();\n"
                             "        } catch (CharacterCodingException e) {\n"
                             "          t = \"\";\n"
                             "        }\n"
                             "        row.append(' ').append(t.length() == 1 && t.charAt(0) != "
                             "0xFFFD ? (int) t.charAt(0) : -1);\n"
                             "      }\n"
                             "      System.out.println(row);\n"
                             "    }\n"
                             "  }\n"
                             "}\n";
    EXPECT_TRUE(qdtest::RunReference({"java", source}, "openjdk-17-jdk-headless", input, &answer));
  }
  std::istringstream lines(answer);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    result[name].clear(); // a name given by two entries is answered twice
    long v;
    while (fields >> v) result[name].push_back(v);
  }
  return result;
}

} // namespace

TEST(CodePageLibraries, EveryServedEntryFollowsItsSource) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, Entry> entries = single_byte_entries();
  std::vector<Source> sources = read_sources();
  ASSERT_EQ(sources.size(), entries.size());
  ASSERT_EQ(entries.size(), 121u);

  // Python's answers for every codec the list names, in one run.
  std::string codecs;
  for (const Source& s : sources)
    if (s.kind == "python") codecs += s.name + "\n";
  for (const SecondReference& r : kSecondReferences)
    if (std::string(r.program) == "python") codecs += std::string(r.name) + "\n";
  const std::string program =
      "import sys\n"
      "for name in sys.stdin.read().split():\n"
      "    row = []\n"
      "    for b in range(256):\n"
      "        try:\n"
      "            t = bytes([b]).decode(name)\n"
      "            row.append(str(ord(t)) if len(t) == 1 and ord(t) != 0xFFFD else '-1')\n"
      "        except UnicodeDecodeError:\n"
      "            row.append('-1')\n"
      "    print(name, ' '.join(row))\n";
  std::string answer;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", program}, "python3", codecs, &answer));
  std::map<std::string, std::vector<long>> python;
  std::istringstream lines(answer);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    python[name].clear(); // a codec named by two entries is answered twice
    long v;
    while (fields >> v) python[name].push_back(v);
  }

  // Perl's and the JDK's answers for the second references, one run each.
  std::vector<std::string> perlNames, jdkNames;
  for (const SecondReference& r : kSecondReferences) {
    if (std::string(r.program) == "perl") perlNames.push_back(r.name);
    if (std::string(r.program) == "jdk") jdkNames.push_back(r.name);
  }
  std::map<std::string, std::vector<long>> perl = run_decode_all("perl", perlNames);
  std::map<std::string, std::vector<long>> jdk = run_decode_all("jdk", jdkNames);

  LibraryAllocator allocator;
  int checked = 0;
  std::set<std::string> unchecked; // no second reference on the machine
  std::map<std::string, std::pair<long, long>> differences = read_differences();
  ASSERT_FALSE(differences.empty());
  std::set<std::string> differencesSeen;
  std::set<std::string> noIcu; // charmaps whose names ICU does not know
  for (const Source& s : sources) {
    if (s.kind == "none" || s.kind == "later") continue;
    SCOPED_TRACE(s.entry + " from " + s.kind + ":" + s.name);
    ASSERT_EQ(entries.count(s.entry), 1u);
    const CharEncoding& encoding = entries[s.entry].get();
    std::vector<long> decoded = decode_all(encoding, allocator);
    // iconv for the charmaps, python3 for its codecs; ICU besides for the
    // charmaps whose names it knows.
    std::vector<std::pair<std::string, std::vector<long>>> references;
    if (s.kind == "glibc") references.emplace_back("iconv", iconv_decode_all(s.name));
    if (s.kind == "python") references.emplace_back("python", python[s.name]);
    if (s.kind == "glibc") {
      std::vector<long> icu = icu_decode_all(s.name);
      if (icu.empty())
        noIcu.insert(s.entry);
      else
        references.emplace_back("icu", icu);
    }
    for (const SecondReference& r : kSecondReferences) {
      if (s.entry != r.entry) continue;
      std::string program = r.program;
      if (program == "iconv") references.emplace_back(program, iconv_decode_all(r.name));
      if (program == "icu") references.emplace_back(program, icu_decode_all(r.name));
      if (program == "perl") references.emplace_back(program, perl[r.name]);
      if (program == "jdk") references.emplace_back(program, jdk[r.name]);
      if (program == "python") references.emplace_back(program, python[r.name]);
      EXPECT_EQ(references.back().second.size(), 256u) << program << " " << r.name;
    }
    bool referenced = false;
    for (const auto& reference : references) referenced |= reference.second.size() == 256;
    if (!referenced) unchecked.insert(s.entry);
    for (const auto& [program, reference] : references) {
      if (reference.size() != 256) continue;
      for (int b = 0; b < 256; ++b) {
        // The tables hold the Basic Multilingual Plane only.
        long expected = reference[b] > 0xFFFF ? -1 : reference[b];
        if (decoded[b] == expected) continue;
        std::string key = program + " " + s.entry + " " + std::to_string(b);
        auto known = differences.find(key);
        if (known != differences.end() && decoded[b] == known->second.first &&
            expected == known->second.second) {
          differencesSeen.insert(key);
          continue;
        }
        ADD_FAILURE() << "unexplained: " << s.entry << " 0x" << std::hex << b << " U+" << decoded[b]
                      << " U+" << expected << " " << program;
      }
    }
    // Every defined character encodes to a byte that decodes to it.
    std::unique_ptr<Transcoder<unsigned int, char>> encoder(F::FromUTF32(encoding, allocator));
    for (int b = 0; b < 256; ++b) {
      if (decoded[b] < 0) continue;
      unsigned int c = static_cast<unsigned int>(decoded[b]);
      const unsigned int* in = &c;
      char out[2];
      char* o = out;
      ASSERT_EQ(encoder->Convert(in, in + 1, o, out + 2, -1), 1) << "U+" << std::hex << c;
      ASSERT_EQ(o, out + 1);
      EXPECT_EQ(decoded[static_cast<unsigned char>(out[0])], decoded[b]) << "U+" << std::hex << c;
    }
    // Every other code point of the Basic Multilingual Plane has no byte:
    // the encoder answers 5 with the cursor behind it and writes nothing.
    std::vector<bool> defined(0x10000);
    for (long c : decoded)
      if (c >= 0) defined[static_cast<std::size_t>(c)] = true;
    for (unsigned int c = 0; c <= 0xFFFF; ++c) {
      if (defined[c]) continue; // checked above
      const unsigned int* in = &c;
      char out[2];
      char* o = out;
      int code = encoder->Convert(in, in + 1, o, out + 2, -1);
      ASSERT_EQ(code, 5) << "U+" << std::hex << c << " encodes to 0x"
                         << static_cast<int>(static_cast<unsigned char>(out[0]));
      ASSERT_EQ(in, &c + 1);
      ASSERT_EQ(o, out);
    }
    // iconv's encoder of a charmap writes the same byte, or none, for every
    // code point of the plane (surrogates aside).
    if (s.kind == "glibc") {
      iconv_t cd = iconv_open(s.name.c_str(), "UTF-32LE");
      for (unsigned int c = 0; cd != reinterpret_cast<iconv_t>(-1) && c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const unsigned int* in = &c;
        char out[2];
        char* o = out;
        long ours = encoder->Convert(in, in + 1, o, out + 2, -1) == 1 && o == out + 1
                        ? static_cast<unsigned char>(out[0])
                        : -1;
        unsigned char units[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                                  0, 0};
        char theirs[8];
        char* ip = reinterpret_cast<char*>(units);
        char* op = theirs;
        size_t il = sizeof units, ol = sizeof theirs;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &op, &ol);
        long expected = r == static_cast<size_t>(-1) || op != theirs + 1
                            ? -1
                            : static_cast<unsigned char>(theirs[0]);
        if (ours == expected) continue;
        std::string key = "iconv-encoder " + s.entry + " " + std::to_string(c);
        auto known = differences.find(key);
        if (known != differences.end() && ours == known->second.first &&
            expected == known->second.second) {
          differencesSeen.insert(key);
          continue;
        }
        ADD_FAILURE() << "unexplained: " << s.entry << " U+" << std::hex << c << " 0x" << ours
                      << " 0x" << expected << " iconv-encoder";
      }
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    ++checked;
  }
  EXPECT_GE(checked, 90);
  EXPECT_EQ(unchecked, (std::set<std::string>{"CP20269", "CP20833", "ISCIITamil", "ISCIITelugu",
                                              "ISCIIMalayalam", "ZapfDingbats", "HPPSMath"}));
  EXPECT_EQ(noIcu, (std::set<std::string>{"CP20905", "CP20105", "CP20423", "CP10007", "CP20880",
                                          "MacIcelandic", "CP10017", "MacUkrainian", "VISCII",
                                          "TCVN", "NextStep"}));
  // Every explained difference is still one.
  EXPECT_EQ(differencesSeen.size(), differences.size());
}

// Entries without a source in the list: their library is found and runs,
// but installs nothing for them.
TEST(CodePageLibraries, EntriesWithoutTablesNameTheirLibrary) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, Entry> entries = single_byte_entries();
  std::set<std::string> withoutSource;
  for (const Source& s : read_sources())
    if (s.kind == "none") withoutSource.insert(s.entry);
  EXPECT_EQ(withoutSource, (std::set<std::string>{"VPS", "MacDevanagari", "MacGujarati",
                                                  "MacGurmukhi", "CP21027"}));
  LibraryAllocator allocator;
  for (const Source& s : read_sources()) {
    if (s.kind != "none" && s.kind != "later") continue;
    SCOPED_TRACE(s.entry);
    const Entry& e = entries[s.entry];
    try {
      std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(e.get(), allocator));
      ADD_FAILURE() << "converted";
    } catch (const LibraryDoesNotImplementEncoding& error) {
      EXPECT_STREQ(error.GetLibrary(), e.library);
      std::string expected = std::string("The library \"") + e.library +
                             "\" was loaded, but did not implement encoding \"" + e.get().Name() +
                             "\"";
      EXPECT_EQ(std::string(error.what()), expected);
    }
  }
}

// The entry point installs every entry it serves: once one entry of
// qdrow42 has loaded, its others convert without running it again.
TEST(CodePageLibraries, OneLoadServesTheWholeLibrary) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator allocator;
  std::unique_ptr<Transcoder<char, unsigned int>> first(
      F::ToUTF32(CharEncoding::CP1251(), allocator));
  std::string path = std::string(QD_CODE_PAGE_TABLES_DIR) + "/qdrow42.so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto runs = reinterpret_cast<int (*)()>(dlsym(handle, "QdCodePageLibraryRuns"));
  ASSERT_NE(runs, nullptr);
  int before = runs();
  EXPECT_GE(before, 1);
  for (CharEncoding* e : {&CharEncoding::CP1253(), &CharEncoding::CP866(),
                          &CharEncoding::ISOLatinGreek(), &CharEncoding::MacCyrillic()}) {
    EXPECT_TRUE(e->IsLoaded()) << e->Name();
    std::unique_ptr<Transcoder<char, unsigned int>> d(F::ToUTF32(*e, allocator));
  }
  EXPECT_EQ(runs(), before);
  dlclose(handle);
}

// Problems of real entries: the converters stop with 4 or 5 behind the
// offending unit; the pipeline delivers the behaviour's U+FFFD, the entry's
// substitute (0x1A, 0x3F for EBCDIC) or the behaviour's own substitute
// string; a full output loses nothing.
TEST(CodePageLibraries, ProblemsReachTheBehaviour) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator allocator;
  {
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(
        F::ToUTF32(CharEncoding::CP1253(), allocator));
    const char bytes[] =
        "a\xAA"
        "b";
    const char* in = bytes;
    unsigned int out[4];
    unsigned int* o = out;
    EXPECT_EQ(decoder->Convert(in, bytes + 3, o, out + 4, -1), 4); // 0xAA is undefined
    EXPECT_EQ(in, bytes + 2);
    EXPECT_EQ(o, out + 1);
    o = out;
    EXPECT_EQ(decoder->Convert(in, bytes + 3, o, out, -1), 2); // no room: nothing taken
    EXPECT_EQ(in, bytes + 2);
    EXPECT_EQ(decoder->Convert(in, bytes + 3, o, out + 1, -1), 1);
    EXPECT_EQ(out[0], static_cast<unsigned int>('b'));
  }
  {
    std::unique_ptr<Transcoder<unsigned int, char>> encoder(
        F::FromUTF32(CharEncoding::CP1251(), allocator));
    const unsigned int text[] = {0x0416, 0x4E2D, 0x0436, 0x1F600};
    const unsigned int* in = text;
    char out[4];
    char* o = out;
    EXPECT_EQ(encoder->Convert(in, text + 4, o, out + 4, -1), 5);
    EXPECT_EQ(in, text + 2);
    EXPECT_EQ(o, out + 1);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xC6);
    EXPECT_EQ(encoder->Convert(in, text + 4, o, out + 1, -1), 2); // full: 0x0436 waits
    EXPECT_EQ(in, text + 2);
    EXPECT_EQ(encoder->Convert(in, text + 4, o, out + 4, 0), 7); // limit 0
    EXPECT_EQ(o, out + 1);
  }
  struct Row {
    const char* what;
    CharEncoding& (*entry)();
    std::vector<unsigned int> text;
    const char* substitute; // the behaviour's own, or null
    std::string bytes;
  } rows[] = {
      {"the entry's substitute",
       &CharEncoding::CP1252,
       {'a', 0x4E2D, 'b'},
       nullptr,
       "a\x1A"
       "b"},
      {"EBCDIC substitutes 0x3F", &CharEncoding::IBM037, {'A', 0x4E2D}, nullptr, "\xC1\x3F"},
      {"the behaviour's own string first", &CharEncoding::CP1252, {'a', 0x4E2D, 'b'}, "?!", "a?!b"},
      {"beyond the plane", &CharEncoding::CP866, {0x1F600, 0x0416}, nullptr, "\x1A\x86"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    UnicodeLibBehavior behavior(false);
    if (row.substitute != nullptr) behavior.SetExternalSubstitute(row.substitute);
    UnicodeLibBehavior* previous = UnicodeLibBehavior::SetDefaultBehavior(&behavior);
    StringCharSink bytes;
    {
      Char32EncodingConverterSink sink(Char32Encoding::UTF32(), row.entry(), bytes);
      sink.Put(row.text.data(), row.text.data() + row.text.size());
      sink.Flush();
    }
    UnicodeLibBehavior::SetDefaultBehavior(previous);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), row.bytes);
  }
  // Decoding: the behaviour's U+FFFD for an undefined byte.
  StringChar32Sink text;
  {
    CharEncodingConverterSink sink(CharEncoding::CP1252(), Char32Encoding::UTF32(), text);
    sink.Put(
        "a\x81"
        "b",
        nullptr);
    sink.Flush();
  }
  EXPECT_EQ(std::vector<unsigned int>(text.data(), text.data() + text.size()),
            (std::vector<unsigned int>{'a', 0xFFFD, 'b'}));
}

// Sixteen threads make the first conversions and detections of sixteen
// entries of one library at once, and get what one thread gets afterwards.
TEST(CodePageLibraries, FirstUsesFromManyThreadsAtOnce) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, Entry> entries = single_byte_entries();
  std::vector<const CharEncoding*> row;
  for (const Source& s : read_sources())
    if (s.kind != "none" && s.kind != "later" && std::string(entries[s.entry].library) == "qdrow42")
      row.push_back(&entries[s.entry].get());
  ASSERT_GE(row.size(), 16u);
  row.resize(16);
  for (const CharEncoding* e : row) ASSERT_FALSE(e->IsLoaded()) << e->Name();

  struct Result {
    std::vector<long> decoded;
    int score = 0;
  };
  std::string sample;
  for (int b = 0; b < 256; ++b) sample.push_back(static_cast<char>(b));
  auto use = [&](const CharEncoding& e) {
    LibraryAllocator allocator;
    Result r;
    std::unique_ptr<CharEncodingDetector> detector(F::Detector(e, allocator));
    detector->Scan(sample.data(), sample.data(), sample.data() + sample.size());
    r.score = detector->GetScore();
    r.decoded = decode_all(e, allocator);
    return r;
  };
  std::vector<Result> concurrent(row.size());
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < row.size(); ++t)
    threads.emplace_back([&, t] {
      ++ready;
      while (ready.load() < static_cast<int>(row.size())) {}
      concurrent[t] = use(*row[t]);
    });
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < row.size(); ++t) {
    Result serial = use(*row[t]);
    EXPECT_EQ(concurrent[t].decoded, serial.decoded) << row[t]->Name();
    EXPECT_EQ(concurrent[t].score, serial.score) << row[t]->Name();
  }
}
