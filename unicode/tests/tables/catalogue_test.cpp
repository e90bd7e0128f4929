// The catalogue as a whole: the 171 entries with their identifiers and
// libraries in load order, the order of the registry that the start-up
// leaves, the rules that give each entry's class, code page, substitute,
// MIME name and names, and the entries' first conversions through the five
// generated table libraries (once per library, also from many threads).
// The lists here are written from the catalogue's description, not from
// encoding_catalogue.def, so each check compares the two.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "detection/cjk_detection_support.h"
#include "encoding_not_loaded.h"
#include "mbcs_encoding.h"
#include "modal_encoding.h"
#include "pipeline/encoding_factories.h"
#include "range_encoding.h"
#include "sbcs_encoding.h"
#include "support/test_run_order.h"
#include "text_encoding.h"

using cjk_test::LibraryAllocator;
using cjk_test::LoadDirectory;
using F = pipeline::EncodingFactories;

namespace {

// One parsed item of the lists below. The name is the accessor's identifier in CharEncoding, not
// one of the encoding's own names: "ISOLatin1" here is the entry whose Name() is "Latin1".
struct Entry {
  std::string name;
  unsigned long id;
  // The bare stem, such as "qdlat42"; library_path adds the directory and ".so", and the exception
  // check compares this stem with GetLibrary().
  std::string library;
};

// Each table library's entries in load order, with their identifiers.
const struct {
  const char* library;
  // Comma-separated "name identifier" pairs. Their order is part of the test, because the registry
  // order check walks them as they stand here.
  const char* entries;
} kLibraries[] = {
    {"qdlat42",
     "Roman8 166, CP10000 70, CP10029 80, CP10082 83, CP20261 85, CP20269 86, CP20273 87, "
     "CP20277 88, CP20278 89, CP20280 90, CP20284 91, CP20285 92, CP20297 94, CP20833 97, "
     "CP20871 100, CP28593 106, PC850Multilingual 30, CP870 56, ISOLatin1 17, ISOLatin2 18, "
     "ISOLatin9 136, MacRoman 128, NextStep 134, AdobeStandardEncoding 113, CP863 51, "
     "CP28592 105, MacCentralEuropean 116, CP1250 62, CP20905 102, CP860 48, ISOLatin3 19, "
     "ASCII 3, IBM037 35, CP1026 61, CP1252 8, CP20105 84, PC8CodePage437 31, CP500 40, "
     "CP875 58, CP28591 143, CCSID1047 156"},
    {"qdchi42",
     "GB2312 11, CP936 59, MacChineseSimplified 117, CNS11643EUC 6, CNS11643_1986_EUC 34, "
     "GB12345 138, Big5 4, CP10002 71, CP950 60, MacChineseTraditional 118, Big5Plus 162, "
     "CCSID935 158, CCSID937 160, GB18030 164, ISO2022CN 165, HKSCS 168"},
    {"qdrow42",
     "MacArabic 175, MacHebrew 176, CP10006 75, CP1253 63, CP20423 96, CP28597 110, CP737 43, "
     "CP869 55, ISOLatinGreek 25, MacGreek 123, CP10004 73, ISOLatinArabic 23, CP1256 66, "
     "CP20420 95, CP28596 109, CP720 42, CP864 52, CP708 41, CP1257 67, CP28594 107, CP775 44, "
     "ISOLatin4 20, ISOLatin7 163, ISOLatin8 135, MacCroatian 119, CP10007 76, CP1251 7, "
     "CP20866 99, CP20880 101, CP21025 103, CP28595 108, CP855 46, CP866 54, "
     "ISOLatinCyrillic 24, MacCyrillic 120, MacDevanagari 121, MacGujarati 137, CP10010 78, "
     "MacGurmukhi 124, CP10005 74, CP1255 65, CP28598 111, CP862 50, ISOLatinHebrew 26, "
     "CP38598 144, CP10079 81, CP861 49, MacIcelandic 125, CP10017 79, CP865 53, ISOLatin6 22, "
     "MacRomanian 129, CP852 45, ZapfDingbats 115, CP10008 77, MacDingbats 122, MacSymbol 130, "
     "HPPSMath 114, CP20838 98, CP874 57, ISOLatinThai 27, MacThai 131, CP10081 82, CP1254 64, "
     "CP857 47, ISOLatin5 21, MacTurkish 132, CP28599 112, CP21866 142, MacUkrainian 133, "
     "CP1258 68, VISCII 177, TCVN 178, VIQR 179, VNI 180, VPS 181, ISCIIDevanagari 182, "
     "ISCIIKannada 185, ISCIIBengali 183, ISCIITamil 188, ISCIITelugu 187, ISCIIMalayalam 186, "
     "ISCIIGujarati 184"},
    {"qdkor42", "CP10003 72, CP1361 69, CP949 37, EUCKR 9, Johab 145, MacKorean 127, ISO2022KR 15"},
    {"qdjpn42",
     "CCSID290 139, CCSID942 140, CP10001 38, CP20290 93, CP21027 104, ShiftJISMS 33, "
     "ShiftJIS2004 189, ShiftJIS78 32, EUCPkdFmtJapanese 10, EUCJPJISRoman 167, ISO2022JP 14, "
     "HalfWidthKatakana 12, ISO87JISX0208 16, MacJapanese 126, CCSID300 159, CCSID930 157, "
     "CCSID939 161, CCSID1027 141, CCSID1390 190, ShiftJISMSRoundtrip 170, "
     "ISO2022JPRoundtrip 171, EUCPkdFmtJapaneseRoundtrip 173, EUCJPJISRomanRoundtrip 172, "
     "ShiftJIS78Roundtrip 174"},
};

// Parses kLibraries once, on the first call, into a flat list: library after library, each in load
// order. Callers keep references into it, so it must stay unchanged afterwards.
const std::vector<Entry>& catalogue() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> all;
    for (const auto& lib : kLibraries) {
      std::istringstream in(lib.entries);
      std::string item;
      // The adjacent literals are one string by now, so each literal that is followed by another
      // must end in a comma. Without it two entries would run together and the count of 171 would
      // no longer hold.
      while (std::getline(in, item, ',')) {
        std::istringstream fields(item);
        Entry e;
        // Extraction skips the blank left after the comma: " CP10000 70" gives the name "CP10000"
        // and the identifier 70.
        fields >> e.name >> e.id;
        e.library = lib.library;
        all.push_back(e);
      }
    }
    return all;
  }();
  return entries;
}

// The accessor of each entry, by entry name.
const std::map<std::string, CharEncoding& (*)()>& accessors() {
  // The initializer runs once even when several threads arrive together. That matters for the
  // many-threads test, where the first call to entry() is made on the threads themselves.
  static const std::map<std::string, CharEncoding& (*)()> map = [] {
    std::map<std::string, CharEncoding& (*)()> m;
// The catalogue's definition file is a list of macro calls, so defining the two macros before
// including it turns each call into one map assignment. The class comes first in this macro and is
// dropped; the stringized name becomes the key, so the lists in this test must spell it in the
// same way.
#define QD_TABLE_ENCODING(cls, name, ...) m[#name] = &CharEncoding::name;
// Modal entries carry no class argument, so their name is the first parameter.
#define QD_MODAL_ENCODING(name, ...) m[#name] = &CharEncoding::name;
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING
    return m;
  }();
  return map;
}

// Uses at() so that a name missing from the definition file throws std::out_of_range; operator[]
// could not be used on the const map, and on a mutable one would give a null function pointer to
// call.
CharEncoding& entry(const std::string& name) { return accessors().at(name)(); }

// Splits at white space. The result is a set, so order is lost and a repeated word counts once;
// the size checks on such sets rely on the words being distinct.
std::set<std::string> words(const char* text) {
  std::istringstream in(text);
  std::set<std::string> out;
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

// The cast to unsigned char is required because std::tolower is undefined for negative values,
// which a plain char above 0x7F may be.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The registry's comparison of names: case, spaces, hyphens and
// underscores ignored.
std::string normalised(const char* name) {
  // For example "Shift_JIS", "Shift-JIS" and "Shift JIS" all become "shiftjis", and "ISO_8859-1"
  // becomes "iso88591".
  std::string out;
  for (const char* p = name; *p != 0; ++p)
    if (*p != ' ' && *p != '-' && *p != '_')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return out;
}

// Keeps the registry's order and any repeats, since the name tests compare whole vectors: GB18030,
// for one, is expected to list each of its two names twice.
std::vector<std::string> names_of(const CharEncoding& e) {
  std::vector<std::string> out;
  for (unsigned long i = 0; i < e.CountNicknames(); ++i) out.push_back(e.GetNickname(i));
  return out;
}

// Searching backwards from position 0 can match only at position 0, so this is a prefix test that
// does not scan the rest of the string.
bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The check for an empty string is needed because std::all_of is true for an empty range, which
// would let a bare prefix pass as a number.
bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

using run_order_test::ran_after_other_tests;

// The same five stems as in kLibraries; a library added there must be added here too, or its entry
// point goes unchecked.
const char* const kLibraryStems[] = {"qdlat42", "qdchi42", "qdrow42", "qdkor42", "qdjpn42"};

// This must name the same file that the loader opens, because entry_point_runs recognises an open
// library by its path.
std::string library_path(const std::string& stem) {
  return std::string(QD_CODE_PAGE_TABLES_DIR) + "/" + stem + ".so";
}

// The runs of a table library's entry point so far; -1 when it is not open.
int entry_point_runs(const std::string& stem) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process. The query therefore
  // does not load what it is asking about, and -1 means that nothing has opened it yet.
  void* handle = dlopen(library_path(stem).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return -1;
  auto runs = reinterpret_cast<int (*)()>(dlsym(handle, "QdCodePageLibraryRuns"));
  // A library that is open but lacks the counter gives -2, so a failure message tells it apart
  // from one that is not open. Both differ from the 1 that the tests expect after loading.
  int n = runs != nullptr ? runs() : -2;
  // A successful dlopen adds a reference even with RTLD_NOLOAD. Giving it back keeps this query
  // from holding the library open.
  dlclose(handle);
  return n;
}

} // namespace

// The start-up order: the byte forms of the Unicode encodings, the
// auto-detecting encodings each followed by the candidates it creates (HZ
// among them), then the rest of the catalogue in its order. No table
// library is open after loading.
TEST(Catalogue, RegistryOrderFollowsTheStartUpList) {
  // Tests that ran earlier in the process may have opened the libraries, so the check only means
  // something in a fresh process.
  if (!ran_after_other_tests()) {
    for (const char* stem : kLibraryStems) EXPECT_EQ(entry_point_runs(stem), -1) << stem;
  }
  ASSERT_EQ(catalogue().size(), 171u);
  std::vector<const CharEncoding*> expected = {&CharEncoding::ChineseAutoDetect(),
                                               &CharEncoding::HZGB2312(),
                                               &entry("GB2312"),
                                               &entry("Big5"),
                                               &entry("GB18030"),
                                               &CharEncoding::JapaneseAutoDetect(),
                                               &entry("ShiftJISMS"),
                                               &entry("EUCPkdFmtJapanese"),
                                               &entry("EUCJPJISRoman"),
                                               &entry("ISO2022JP"),
                                               &CharEncoding::KoreanAutoDetect(),
                                               &entry("ISO2022KR"),
                                               &entry("EUCKR"),
                                               nullptr, // EUC-KR's printer form
                                               &entry("CP949")};
  // Copied before the list grows, so the loop below skips just the entries placed by hand. Of
  // those 15 slots ten are catalogue entries; the other five are the three auto-detecting
  // encodings, HZ and the printer form. The full list thus has 15 + 161 = 176 places.
  std::set<const CharEncoding*> early(expected.begin(), expected.end());
  for (const Entry& e : catalogue())
    if (early.count(&entry(e.name)) == 0) expected.push_back(&entry(e.name));

  // Counts the encodings registered ahead of the Chinese auto-detection, which this test does not
  // name one by one. If that encoding were not registered, the loop would end at Count() and the
  // assertion below would see a length of 0.
  unsigned long first = 0;
  while (first < CharEncoding::Count() &&
         CharEncoding::Lookup(first) != &CharEncoding::ChineseAutoDetect())
    ++first;
  // Must be fatal, because the loop looks up first + i for each expected place. It also notices
  // any encoding registered after the end of the catalogue.
  ASSERT_EQ(CharEncoding::Count() - first, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CharEncoding* got = CharEncoding::Lookup(first + i);
    // The empty slot stands for a variant that has no accessor in this list, so it is recognised
    // by its parent and its name instead of by its address.
    if (expected[i] == nullptr) {
      EXPECT_EQ(got->GetParentEncoding(), &entry("EUCKR"));
      EXPECT_STREQ(got->Name(), "EUC-KR:HP-Printer");
    } else {
      EXPECT_EQ(got, expected[i]) << i << ": " << got->Name() << " for " << expected[i]->Name();
    }
  }
  // The list of all encodings holds the byte encodings in the same order.
  std::vector<const TextEncoding*> bytesInAll;
  // The general registry also holds encodings with wider units. Keeping those of token size 1
  // leaves a list that must match the byte registry place by place.
  for (unsigned long i = 0; i < TextEncoding::Count(); ++i)
    if (TextEncoding::Lookup(i)->TokenSize() == 1) bytesInAll.push_back(TextEncoding::Lookup(i));
  // Equal lengths are needed before the loop below, which indexes both lists with the same
  // counter.
  ASSERT_EQ(bytesInAll.size(), CharEncoding::Count());
  for (unsigned long i = 0; i < CharEncoding::Count(); ++i)
    EXPECT_EQ(bytesInAll[i], CharEncoding::Lookup(i)) << i;
  for (const Entry& e : catalogue()) {
    EXPECT_EQ(static_cast<unsigned long>(entry(e.name).GetTextEncodingID()), e.id) << e.name;
    // Looks the identifier up again, so it must lead back to the very same object and not merely
    // to one with an equal number.
    EXPECT_EQ(CharEncoding::Lookup(TextEncodingID(e.id)), &entry(e.name)) << e.name;
  }
  // Asked a second time because the lookups by position and identifier, and the reading of names
  // and parents, must not have loaded any tables either.
  if (!ran_after_other_tests()) {
    for (const char* stem : kLibraryStems) EXPECT_EQ(entry_point_runs(stem), -1) << stem;
  }
}

// Each entry's class, code page, substitute, based-on-ASCII flag and MIME
// name by the catalogue's rules.
TEST(Catalogue, EntriesFollowTheRules) {
  // These five are all in qdrow42, whose other entries are single-byte except for the two that the
  // rule below names.
  const std::set<std::string> lookAhead =
      words("VIQR VNI ISCIIDevanagari ISCIIKannada ISCIIBengali");
  // Used three times in this test: to choose the class, to leave these entries out of the
  // substitute loop for plain encodings, and, through the rows of modals, to fix which entries may
  // be cast to ModalEncoding.
  const std::set<std::string> modal = words(
      "CCSID935 CCSID937 ISO2022CN ISO2022KR ISO2022JP CCSID930 CCSID939 CCSID1390 "
      "ISO2022JPRoundtrip");
  // The Japanese library's exceptions: its entries count as multi-byte unless they are modal or
  // listed here.
  const std::set<std::string> jpnSingle =
      words("CCSID290 CP20290 CP21027 HalfWidthKatakana CCSID1027");
  std::map<std::string, int> classCounts;
  for (const Entry& e : catalogue()) {
    // The order of the branches matters. GB18030 and the modal entries lie in the Chinese, Korean
    // and Japanese libraries, so they have to be picked out before the rule that makes the rest of
    // those libraries multi-byte.
    std::string cls;
    if (e.name == "GB18030")
      cls = "MixedBlockRangeEncoding";
    else if (modal.count(e.name))
      cls = "ModalEncoding";
    else if (lookAhead.count(e.name))
      cls = "MBCSLookAheadEncoding";
    else if (e.name == "CP20261" || e.name == "CP10008" || e.name == "ISCIIGujarati" ||
             e.library == "qdchi42" || e.library == "qdkor42" ||
             (e.library == "qdjpn42" && jpnSingle.count(e.name) == 0))
      cls = "MBCSEncoding";
    else
      cls = "SBCSEncoding";
    ++classCounts[cls];
    const CharEncoding& c = entry(e.name);
    // The first cast that succeeds gives the name. Should one of these classes derive from
    // another, the derived one has to be asked before its base, or the base's name would be
    // reported.
    std::string got = dynamic_cast<const MixedBlockRangeEncoding*>(&c) ? "MixedBlockRangeEncoding"
                      : dynamic_cast<const ModalEncoding*>(&c)         ? "ModalEncoding"
                      : dynamic_cast<const MBCSLookAheadEncoding*>(&c) ? "MBCSLookAheadEncoding"
                      : dynamic_cast<const MBCSEncoding*>(&c)          ? "MBCSEncoding"
                      : dynamic_cast<const SBCSEncoding*>(&c)          ? "SBCSEncoding"
                                                                       : "?";
    EXPECT_EQ(got, cls) << e.name;
  }
  // The 35 multi-byte entries are 12 of the 16 in qdchi42, 6 of the 7 in qdkor42, 14 of the 24 in
  // qdjpn42 and the three named singly. With 121, 5, 9 and 1 the sum is 171.
  EXPECT_EQ(classCounts, (std::map<std::string, int>{{"SBCSEncoding", 121},
                                                     {"MBCSEncoding", 35},
                                                     {"MBCSLookAheadEncoding", 5},
                                                     {"ModalEncoding", 9},
                                                     {"MixedBlockRangeEncoding", 1}}));

  // Code pages: CP + n gives n; twelve others have one; the rest none.
  const std::map<std::string, unsigned int> otherCodePages = {{"PC850Multilingual", 850},
                                                              {"PC8CodePage437", 437},
                                                              {"ISOLatin1", 819},
                                                              {"ASCII", 367},
                                                              {"IBM037", 37},
                                                              {"ShiftJISMS", 932},
                                                              {"ISCIIDevanagari", 57002},
                                                              {"ISCIIBengali", 57003},
                                                              {"ISCIITamil", 57004},
                                                              {"ISCIITelugu", 57005},
                                                              {"ISCIIKannada", 57008},
                                                              {"ISCIIMalayalam", 57009}};
  int byNumber = 0;
  // Holds the code pages seen so far, to show that no two entries claim the same one.
  std::set<unsigned int> codePages;
  for (const Entry& e : catalogue()) {
    unsigned int expected = 0;
    // "CP20261" gives 20261. "PC850Multilingual" and "PC8CodePage437" begin with "PC", so they
    // miss this branch and take their numbers from the table above.
    if (starts_with(e.name, "CP") && all_digits(e.name.substr(2))) {
      expected = static_cast<unsigned int>(std::stoul(e.name.substr(2)));
      ++byNumber;
    } else if (otherCodePages.count(e.name)) {
      expected = otherCodePages.at(e.name);
    }
    EXPECT_EQ(entry(e.name).CodePage(), expected) << e.name;
    // Zero means that the entry has no code page. Many entries share it, so only other values are
    // checked for uniqueness and looked up in reverse.
    if (expected != 0) {
      // A second entry with the same number would make the lookup below ambiguous; insert reports
      // it by returning false.
      EXPECT_TRUE(codePages.insert(expected).second) << e.name;
      EXPECT_EQ(CharEncoding::LookupCodePage(expected), &entry(e.name)) << e.name;
    }
  }
  EXPECT_EQ(byNumber, 80);

  // Substitutes and based on ASCII.
  const std::set<std::string> ebcdic = words(
      "CP20273 CP20277 CP20278 CP20280 CP20284 CP20285 CP20297 CP20833 CP20871 CP870 CP20905 "
      "IBM037 CP1026 CP500 CP875 CCSID1047 CP20423 CP20420 CP20880 CP21025 CP20838 CCSID290 "
      "CP20290 CCSID1027");
  const std::set<std::string> symbols =
      words("ZapfDingbats MacDingbats MacSymbol HPPSMath ISO87JISX0208");
  // Since words() drops repeats, this count catches a name that was typed twice in place of
  // another.
  EXPECT_EQ(ebcdic.size(), 24u);
  int plain = 0;
  for (const Entry& e : catalogue()) {
    if (modal.count(e.name)) continue; // per mode, below
    const CharEncoding& c = entry(e.name);
    // The default for entries in none of the special groups: the single byte 0x1A, and based on
    // ASCII.
    std::string substitute = "\x1A";
    bool ascii = true;
    if (ebcdic.count(e.name)) {
      substitute = "\x3F";
      ascii = false;
    } else if (symbols.count(e.name)) {
      ascii = false;
    } else if (e.name == "CCSID300") {
      substitute = "\xFE\xFE";
      ascii = false;
    } else {
      ++plain;
    }
    // SubstituteChars points this at the encoding's bytes and returns how many there are. The
    // string is built with that length, so the bytes need no terminator. Mode 0 is asked for,
    // since these entries are not modal.
    const unsigned char* bytes = nullptr;
    unsigned long n = c.SubstituteChars(bytes, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), n), substitute) << e.name;
    EXPECT_EQ(c.IsBasedOnASCII(), ascii) << e.name;
    // For the other entries that reach this line, being safe in text mode goes together with being
    // based on ASCII. GB18030 is exempt from that rule, and its answer is not checked here.
    if (e.name != "GB18030") {
      EXPECT_EQ(c.IsTextModeSafe(), ascii) << e.name;
    }
  }
  // 171 entries less 9 modal, 24 EBCDIC, 5 symbol sets and CCSID300 leave 132.
  EXPECT_EQ(plain, 132);
  // One row describes all the entries it names. Both vectors are indexed by mode number and must
  // have the same length, because the checks take the number of modes from the substitutes and
  // then index the entering bytes.
  struct Modal {
    const char* entries;
    std::vector<std::string> enter; // the bytes that enter each mode
    std::vector<std::string> substitutes;
    bool ascii;
  } modals[] = {
      {"ISO2022JP ISO2022JPRoundtrip",
       {"\x1B\x28\x42", "\x1B\x24\x42", "\x1B\x24\x40", "\x1B\x28\x4A"},
       {"\x1A", "\x74\x7E", "\x74\x7E", "\x1A"},
       true},
      {"ISO2022KR", {"\x0F", "\x0E", "\x1B\x24\x29\x43"}, {"\x1A", "\x2F\x7E", "\x1A"}, true},
      // Two more ASCII modes remember the G1 designation across SI; they
      // substitute and are entered as ASCII is.
      {"ISO2022CN",
       {"\x0F", "\x1B\x24\x29\x41\x0E", "\x1B\x24\x29\x47\x0E", "\x1B\x24\x2A\x48", "\x0F", "\x0F"},
       {"\x1A", "\x1A", "\x24\x1A", "\x24\x1A", "\x1A", "\x1A"},
       true},
      {"CCSID930 CCSID935 CCSID937 CCSID939 CCSID1390",
       {"\x0F", "\x0E"},
       {"\x3F", "\xFE\xFE"},
       false},
  };
  for (const Modal& m : modals)
    for (const std::string& name : words(m.entries)) {
      const CharEncoding& c = entry(name);
      for (unsigned long mode = 0; mode < m.substitutes.size(); ++mode) {
        const unsigned char* bytes = nullptr;
        unsigned long n = c.SubstituteChars(bytes, mode);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), n), m.substitutes[mode])
            << name << " mode " << mode;
      }
      // The cast relies on the class check earlier in this test, which expects these same nine
      // names to be ModalEncoding objects.
      const ModalEncoding& modalEntry = static_cast<const ModalEncoding&>(c);
      // Fatal, because the loops below index the entering bytes by mode; an encoding with more
      // modes than its row would read past the end of the vector.
      ASSERT_EQ(static_cast<std::size_t>(modalEntry.Modes()), m.substitutes.size()) << name;
      for (int from = 0; from < modalEntry.Modes(); ++from)
        for (int to = 0; to < modalEntry.Modes(); ++to) {
          // The rows hold one string for each target mode, so the bytes must not depend on the
          // mode being left. For ISO2022KR, going to mode 1 takes "\x0E" from mode 0 and from mode
          // 2 alike, and staying in a mode gives null.
          const char* t = modalEntry.Transition(from, to);
          if (from == to) {
            EXPECT_EQ(t, nullptr) << name;
          } else {
            // A std::string must not be built from a null pointer, so a missing transition is
            // turned into text that matches no row and shows up in the failure message.
            EXPECT_EQ(std::string(t != nullptr ? t : "(none)"),
                      m.enter[static_cast<std::size_t>(to)])
                << name << " " << from << " to " << to;
          }
        }
      EXPECT_EQ(c.IsBasedOnASCII(), m.ascii) << name;
      EXPECT_EQ(c.CodePage(), 0u) << name;
    }

  // MIME names.
  std::map<std::string, std::string> mime;
  // Nine names, "windows-1250" to "windows-1258". The other entries of the form CP + n get a MIME
  // name only if they are listed further down.
  for (int n = 1250; n <= 1258; ++n)
    mime["CP" + std::to_string(n)] = "windows-" + std::to_string(n);
  for (const std::string& n : words("500 852 855 857 860 861 862 863 864 865 866 869 870"))
    mime["CP" + n] = "IBM" + n;
  mime["PC850Multilingual"] = "IBM850";
  mime["PC8CodePage437"] = "IBM437";
  mime["IBM037"] = "IBM037";
  // The comparison is by exact spelling, so the lower-case "iso" of parts 13 and 14 is deliberate
  // and must be kept.
  const char* iso[][2] = {{"ISOLatin1", "ISO-8859-1"},        {"ISOLatin2", "ISO-8859-2"},
                          {"ISOLatin3", "ISO-8859-3"},        {"ISOLatin4", "ISO-8859-4"},
                          {"ISOLatinCyrillic", "ISO-8859-5"}, {"ISOLatinArabic", "ISO-8859-6"},
                          {"ISOLatinGreek", "ISO-8859-7"},    {"ISOLatinHebrew", "ISO-8859-8"},
                          {"ISOLatin5", "ISO-8859-9"},        {"ISOLatin6", "ISO-8859-10"},
                          {"ISOLatin9", "ISO-8859-15"},       {"ISOLatin7", "iso-8859-13"},
                          {"ISOLatin8", "iso-8859-14"}};
  for (const auto& pair : iso) mime[pair[0]] = pair[1];
  for (const std::string& script :
       words("Devanagari Kannada Bengali Tamil Telugu Malayalam Gujarati"))
    mime["ISCII" + script] = "ISCII-" + script;
  const char* others[][2] = {{"Roman8", "hp-roman8"},
                             {"AdobeStandardEncoding", "Adobe-Standard-Encoding"},
                             {"HPPSMath", "Adobe-Symbol-Encoding"},
                             {"ASCII", "US-ASCII"},
                             {"GB2312", "GB2312"},
                             {"Big5", "Big5"},
                             {"GB18030", "GB18030"},
                             {"ISO2022CN", "ISO-2022-CN"},
                             {"HKSCS", "Big5-HKSCS"},
                             {"CP20866", "KOI8-R"},
                             {"CP21866", "KOI8-U"},
                             {"VISCII", "VISCII"},
                             {"TCVN", "TCVN"},
                             {"VIQR", "VIQR"},
                             {"VNI", "VNI"},
                             {"VPS", "VPS"},
                             {"EUCKR", "EUC-KR"},
                             {"ISO2022KR", "ISO-2022-KR"},
                             {"ShiftJISMS", "Shift_JIS"},
                             {"ShiftJIS78", "Shift_JIS"},
                             {"ShiftJIS78Roundtrip", "Shift_JIS"},
                             {"ShiftJIS2004", "Shift_JIS-2004"},
                             {"EUCPkdFmtJapanese", "EUC-JP"},
                             {"EUCJPJISRoman", "EUC-JP"},
                             {"EUCPkdFmtJapaneseRoundtrip", "EUC-JP"},
                             {"EUCJPJISRomanRoundtrip", "EUC-JP"},
                             {"ISO2022JP", "ISO-2022-JP"},
                             {"HalfWidthKatakana", "JIS_X0201"},
                             {"ISO87JISX0208", "JIS_X0208-1983"}};
  for (const auto& pair : others) mime[pair[0]] = pair[1];
  // 9 windows, 13 IBM by number, 3 more IBM, 13 ISO 8859, 7 ISCII and 29 others make 74. A key
  // assigned twice would overwrite the first value and lower this count.
  EXPECT_EQ(mime.size(), 74u);
  for (const Entry& e : catalogue()) {
    const char* got = entry(e.name).MimeName();
    // Asks count() first, because operator[] on an absent key would insert an empty name instead
    // of showing that none is expected.
    if (mime.count(e.name)) {
      EXPECT_STREQ(got, mime[e.name].c_str()) << e.name;
    } else {
      EXPECT_EQ(got, nullptr) << e.name;
    }
  }
}

// Names: by rule for 114 entries, in full for the telling ones; no
// normalised name belongs to two entries, and each MIME name is one of its
// entry's names but for five entries, whose MIME name finds another entry.
TEST(Catalogue, NamesFollowTheRules) {
  // Extra names that stand between "CPn" and "csCPn". CP1252 therefore expects "CP1252",
  // "WinLatin1", "csCP1252", "windows-1252", in that order.
  std::map<std::string, std::vector<std::string>> inserted = {
      {"CP866", {"IBM866", "DosCyrillic"}}, {"CP1252", {"WinLatin1"}},
      {"CP1251", {"WinCyrillic"}},          {"CP936", {"GBK"}},
      {"CP20866", {"KOI8-R", "KOI8"}},      {"CP21866", {"KOI8-RU", "KOI8-U"}}};
  // 866 is missing from this list on purpose: the assignment would replace its two names above
  // with "IBM866" alone.
  for (const std::string& n : words("500 852 855 857 860 861 862 863 864 865 869 870"))
    inserted["CP" + n] = {"IBM" + n};
  // These three begin with "Mac" but have names that do not follow the Mac rule; they are spelled
  // out in full further down.
  const std::set<std::string> macApart =
      words("MacCentralEuropean MacChineseSimplified MacChineseTraditional");
  // ISCIIGujarati is left out because it has no code page to build a "windows-" name from; its two
  // names are given in full below.
  const std::map<std::string, std::string> isciiScripts = {
      {"ISCIIDevanagari", "Devanagari"}, {"ISCIIKannada", "Kannada"},
      {"ISCIIBengali", "Bengali"},       {"ISCIITamil", "Tamil"},
      {"ISCIITelugu", "Telugu"},         {"ISCIIMalayalam", "Malayalam"}};
  int byRule = 0;
  std::map<std::string, int> ruleCounts;
  for (const Entry& e : catalogue()) {
    const CharEncoding& c = entry(e.name);
    std::vector<std::string> expected;
    std::string rest;
    // The rest is assigned inside the condition, and only once the prefix has matched. Each later
    // branch that uses it sets it anew, so nothing left from a failed test is used.
    if (starts_with(e.name, "CP") && all_digits(rest = e.name.substr(2))) {
      expected = {"CP" + rest};
      if (inserted.count(e.name))
        expected.insert(expected.end(), inserted[e.name].begin(), inserted[e.name].end());
      expected.push_back("csCP" + rest);
      expected.push_back("windows-" + rest);
      ++ruleCounts["CP"];
    } else if (starts_with(e.name, "Mac") && macApart.count(e.name) == 0) {
      rest = e.name.substr(3);
      // MacRoman gives "MacRoman", "csMacRoman" and "x-mac-roman".
      expected = {e.name, "csMac" + rest, "x-mac-" + lower(rest)};
      ++ruleCounts["Mac"];
    } else if (starts_with(e.name, "CCSID") && all_digits(rest = e.name.substr(5))) {
      // CCSID935 gives "CCSID-935", "csCCSID935", "CCSID935" and "IBM935".
      expected = {"CCSID-" + rest, "csCCSID" + rest, "CCSID" + rest, "IBM" + rest};
      ++ruleCounts["CCSID"];
    } else if (isciiScripts.count(e.name)) {
      const std::string& script = isciiScripts.at(e.name);
      // Devanagari gives "x-iscii-de" and "windows-57002". The number is taken from the encoding
      // itself; that it is the right one is checked by the test of the rules above.
      expected = {"ISCII-" + script, "csISCII" + script, "x-iscii-" + lower(script.substr(0, 2)),
                  "windows-" + std::to_string(c.CodePage())};
      ++ruleCounts["ISCII"];
    } else {
      // The remaining 57 entries follow no naming pattern that is tested here, so they are not
      // counted.
      continue;
    }
    ++byRule;
    // Compares whole vectors, so a changed order fails as well as a changed spelling.
    EXPECT_EQ(names_of(c), expected) << e.name;
  }
  EXPECT_EQ(byRule, 114);
  EXPECT_EQ(ruleCounts,
            (std::map<std::string, int>{{"CP", 80}, {"Mac", 18}, {"CCSID", 10}, {"ISCII", 6}}));

  const std::map<std::string, std::vector<std::string>> inFull = {
      {"Roman8", {"csRoman8", "hp-roman8", "roman8", "r8", "csHPRoman8"}},
      {"ISOLatin1", {"Latin1", "l1", "IBM819", "csISOLatin1", "iso-ir-100", "ISO_8859-1"}},
      {"ISOLatin9", {"Latin9", "l9", "csISOLatin9", "ISO_8859-15", "ISO/IEC 8859-15"}},
      {"ISOLatinCyrillic",
       {"ISOLatinCyrillic", "Cyrillic", "csISOLatinCyrillic", "iso-ir-144", "ISO_8859-5"}},
      {"ISOLatinThai", {"Thai", "csISOLatinThai", "ISO_8859-11"}},
      {"ASCII",
       {"ASCII", "US-ASCII", "ANSI_X3.4-1968", "iso-ir-6", "ANSI_X3.4-1986", "ISO646-US", "us",
        "IBM367", "csASCII"}},
      {"IBM037",
       {"EBCDIC", "IBM037", "CP037", "ebcdic-cp-us", "ebcdic-cp-ca", "ebcdic-cp-wt", "ebcdic-cp-nl",
        "csIBM037", "CP37", "csCP37", "windows-37"}},
      {"PC850Multilingual",
       {"CP850", "IBM850", "850", "csPC850Multilingual", "csCP850", "windows-850"}},
      {"MacCentralEuropean",
       {"MacCentralEuropean", "csMacCentralEuropean", "MacPolish", "MacCzech", "MacSlovak",
        "MacHungarian", "MacEstonian", "MacLatvian", "MacLithuanian", "x-mac-ce",
        "x-mac-centraleurroman"}},
      {"MacChineseSimplified",
       {"MacChineseSimplified", "csMacChineseSimplified", "x-mac-chinesesimp"}},
      {"MacChineseTraditional",
       {"MacChineseTraditional", "csMacChineseTraditional", "x-mac-chinesetrad"}},
      {"ZapfDingbats", {"Adobe-Zapf-Dingbats-Encoding", "csZapfDingbats"}},
      {"GB2312", {"GB2312", "GB231280", "csGB2312", "csGB231280", "GB_2312-80", "EUC-CN"}},
      {"CNS11643EUC",
       {"CNS-11643", "EUC-H", "csCNS11643EUC", "EUC-TW", "TW-EUC", "H-EUC", "CNS-11643-1992",
        "EUC-H-1992", "csCNS11643-1992-EUC", "EUC-TW-1992", "TW-EUC-1992", "H-EUC-1992"}},
      {"GB18030", {"GB18030", "GB18030", "csGB18030", "csGB18030"}},
      {"Big5Plus", {"Big5Plus", "Big5+", "csBig5Plus"}},
      {"HKSCS", {"HKSCS", "csHKSCS", "Big5-HKSCS", "csBig5-HKSCS"}},
      {"VNI", {"VNI"}},
      {"ISCIIGujarati", {"csISCIIGujarati", "ISCII-Gujarati"}},
      {"EUCKR", {"EUC-KR", "csEUCKR", "KS_C_5861-1992", "K-EUC"}},
      {"ShiftJISMS",
       {"Shift-JIS", "csShiftJISMS", "csShiftJIS", "CP932", "csCP932", "windows-932", "MS_Kanji",
        "Windows-31J", "csWindows31J", "SJIS", "ShiftJIS", "Shift JIS", "X-SJIS", "x-ms-cp932",
        "Shift-JIS-ASCII"}},
      {"ISO87JISX0208",
       {"JIS_X_0208", "JIS-X-0208", "JIS_X0208-1983", "csISO87JISX0208", "x0208", "iso-ir-87",
        "JIS_C6226-1983"}},
      {"ShiftJISMSRoundtrip",
       {"Shift-JISRoundtrip",
        "csShiftJISMSRoundtrip",
        "CP932Roundtrip",
        "windows-932Roundtrip",
        "MS_KanjiRoundtrip",
        "SJISRoundtrip",
        "ShiftJISRoundtrip",
        "Shift JISRoundtrip",
        "X-SJISRoundtrip",
        "x-ms-cp932Roundtrip",
        "Shift-JIS-ASCIIRoundtrip",
        "Shift-JISRT",
        "CP932RT",
        "windows-932RT",
        "MS_KanjiRT",
        "SJISRT",
        "ShiftJISRT",
        "Shift JISRT",
        "X-SJISRT",
        "x-ms-cp932RT",
        "Shift-JIS-ASCIIRT"}},
      {"EUCJPJISRomanRoundtrip",
       {"EUC-JP-JIS-RomanRoundtrip", "csEUCJPJISRomanRoundtrip", "EUC-JP-JIS-RomanRT",
        "csEUCJPJISRomanRT"}},
      {"ISO2022JP", {"ISO-2022-JP", "csISO2022JP"}},
      {"ISO2022JPRoundtrip", {"ISO-2022-JPRoundtrip", "csISO2022JPRoundtrip", "ISO-2022-JPRT"}},
      {"ISO2022KR", {"ISO-2022-KR", "csISO2022KR"}},
      {"ISO2022CN", {"ISO-2022-CN", "csISO2022CN"}},
  };
  // The rows were written out by hand and compare spelling, order and repeats exactly; entries
  // outside both this table and the rules are covered only by the ownership check below.
  for (const auto& row : inFull) EXPECT_EQ(names_of(entry(row.first)), row.second) << row.first;
  EXPECT_STREQ(entry("ISOLatin1").Name(), "Latin1");

  // Maps each normalised name to the first entry found to carry it.
  std::map<std::string, std::string> owner;
  for (const Entry& e : catalogue()) {
    const CharEncoding& c = entry(e.name);
    EXPECT_GE(c.CountNicknames(), 1u) << e.name;
    for (const std::string& n : names_of(c)) {
      // An existing key is left alone and placed.first points at it, so the comparison sees the
      // earlier owner. An entry may repeat its own name, as ShiftJISMS does with "Shift-JIS",
      // "ShiftJIS" and "Shift JIS"; only a different owner fails.
      auto placed = owner.emplace(normalised(n.c_str()), e.name);
      EXPECT_EQ(placed.first->second, e.name) << n << " belongs to two entries";
    }
  }
  // Three entries share "Shift_JIS" and four share "EUC-JP". A lookup can lead to just one entry
  // for each name, so the others find the one given here.
  const std::map<std::string, std::string> mimeOfAnother = {
      {"ShiftJIS78", "ShiftJISMS"},
      {"ShiftJIS78Roundtrip", "ShiftJISMS"},
      {"EUCJPJISRoman", "EUCPkdFmtJapanese"},
      {"EUCPkdFmtJapaneseRoundtrip", "EUCPkdFmtJapanese"},
      {"EUCJPJISRomanRoundtrip", "EUCPkdFmtJapanese"}};
  for (const Entry& e : catalogue()) {
    const CharEncoding& c = entry(e.name);
    // Nothing to look up for entries without a MIME name, and a null pointer must not reach
    // normalised().
    if (c.MimeName() == nullptr) continue;
    std::vector<std::string> own = names_of(c);
    bool among = std::any_of(own.begin(), own.end(), [&](const std::string& n) {
      return normalised(n.c_str()) == normalised(c.MimeName());
    });
    // Checks both directions: the five entries above must not list their MIME name among their own
    // names, and all others with a MIME name must.
    EXPECT_EQ(among, mimeOfAnother.count(e.name) == 0) << e.name;
    const CharEncoding* found = CharEncoding::Lookup(c.MimeName());
    const std::string& finds = mimeOfAnother.count(e.name) ? mimeOfAnother.at(e.name) : e.name;
    EXPECT_EQ(found, &entry(finds)) << e.name;
  }
}

namespace {

// One line of a source list; kind is the part of the source field before its colon, such as "none"
// or "later".
struct Source {
  std::string entry, kind;
};

// The three source lists of the generated libraries: which entries are
// served, which have no public source ("none"), which are still to come
// ("later").
std::vector<Source> all_sources() {
  std::string singleByte = QD_CODE_PAGE_SOURCES;
  // Keeps everything up to and including the last slash, so that the modal list is sought beside
  // the single-byte one. Without a slash, rfind gives npos, adding 1 wraps to 0, and the directory
  // is empty.
  std::string directory = singleByte.substr(0, singleByte.rfind('/') + 1);
  std::vector<Source> sources;
  for (const std::string& file :
       {singleByte, std::string(QD_MULTIBYTE_SOURCES), directory + "modal_sources.txt"}) {
    std::ifstream in(file);
    // Not an ASSERT, because gtest's fatal assertions need a function that returns void. A list
    // that cannot be read also shows up later as entries missing from the comparison.
    EXPECT_TRUE(in.good()) << file;
    std::string line;
    while (std::getline(in, line)) {
      // Cuts a trailing comment. If there is no '#', find gives npos and substr keeps the whole
      // line.
      line = line.substr(0, line.find('#'));
      std::istringstream fields(line);
      std::string name, source;
      // Blank lines and lines that were all comment yield no two fields and are passed over.
      if (!(fields >> name >> source)) continue;
      // A field without a colon is taken whole, since substr then receives npos as its length.
      sources.push_back({name, source.substr(0, source.find(':'))});
    }
  }
  return sources;
}

} // namespace

// The whole catalogue by class and library: every entry that a source list
// serves is loaded by its library's first conversion (the sweeps of the
// single-byte, multi-byte, modal and GB18030 tests compare them with their
// references); the entries without a public source raise
// LibraryDoesNotImplementEncoding naming their library and themselves.
TEST(Catalogue, EveryEntryConvertsOrHasNoSource) {
  // Must be set before the first converter is made, because that is when a library is looked for
  // and loaded.
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  std::map<std::string, std::string> kind;
  // The first line read decides an entry's kind, as emplace keeps an existing value. A repeated
  // name is an error for all but GB18030.
  for (const Source& s : all_sources()) {
    // The GB18030 list holds its table part under the entry's name.
    EXPECT_TRUE(kind.emplace(s.entry, s.kind).second || s.entry == "GB18030") << s.entry;
  }
  std::set<std::string> listed;
  for (const auto& k : kind) listed.insert(k.first);
  std::set<std::string> all;
  for (const Entry& e : catalogue()) all.insert(e.name);
  EXPECT_EQ(listed, all); // each entry is in exactly one list

  // Fixing the names, and not just their number, means that an entry gaining or losing its source
  // has to be changed here as well as in the list.
  std::set<std::string> none;
  for (const auto& k : kind)
    if (k.second == "none") none.insert(k.first);
  EXPECT_EQ(none, words("VPS MacDevanagari MacGujarati MacGurmukhi CP21027 Big5Plus ShiftJIS78 "
                        "VIQR VNI ShiftJISMSRoundtrip ISO2022JPRoundtrip "
                        "EUCPkdFmtJapaneseRoundtrip EUCJPJISRomanRoundtrip ShiftJIS78Roundtrip"));

  // Settled before anything is loaded; only a process of its own can promise that each entry point
  // has run exactly once.
  const bool fresh = !ran_after_other_tests();
  std::map<std::string, std::map<std::string, int>> table; // library -> outcome -> count
  // Goes library by library, so that the run count can be read as soon as all entries of one
  // library have been asked for.
  for (const char* stem : kLibraryStems) {
    for (const Entry& e : catalogue()) {
      if (e.library != stem) continue;
      SCOPED_TRACE(e.name);
      const CharEncoding& c = entry(e.name);
      const std::string& k = kind[e.name];
      // Declared outside the try block, so it outlives the decoder that is placed through it.
      LibraryAllocator allocator;
      try {
        // Making the converter is what loads the tables; no text is converted here. An exception
        // of a kind not caught below, such as for a library that cannot be found, ends the test as
        // a failure.
        std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(c, allocator));
        EXPECT_NE(decoder, nullptr);
        EXPECT_TRUE(c.IsLoaded());
        EXPECT_NE(k, "none");
        // An entry marked "later" that already converts is counted under its own label and does
        // not fail, so the report shows which list entries are out of date.
        ++table[stem][k == "later" ? "converts (was to come)" : "converts"];
      } catch (const LibraryDoesNotImplementEncoding& error) {
        EXPECT_TRUE(k == "none" || k == "later") << "served, but not installed";
        EXPECT_STREQ(error.GetLibrary(), stem);
        // The message names the encoding by Name(), its first own name, so for ISOLatin1 it says
        // "Latin1" and not the name used in this test.
        EXPECT_EQ(std::string(error.what()), std::string("The library \"") + stem +
                                                 "\" was loaded, but did not implement "
                                                 "encoding \"" +
                                                 c.Name() + "\"");
        ++table[stem][k == "none" ? "no source" : "still to come"];
      }
    }
    // One run of the entry point served the whole library.
    if (fresh) {
      EXPECT_EQ(entry_point_runs(stem), 1) << stem;
    }
  }
  std::ostringstream report;
  for (const auto& lib : table) {
    report << lib.first << ":";
    for (const auto& outcome : lib.second) report << " " << outcome.first << " " << outcome.second;
    report << "\n";
  }
  std::cout << report.str();
  int converts = 0, withoutSource = 0;
  for (const auto& lib : table)
    for (const auto& outcome : lib.second) {
      if (outcome.first == "no source") withoutSource += outcome.second;
      // The prefix takes in both "converts" and "converts (was to come)".
      if (starts_with(outcome.first, "converts")) converts += outcome.second;
    }
  EXPECT_EQ(withoutSource, 14);
  // A lower bound, so that entries still to come can raise the number, to at most 157, without a
  // change here.
  EXPECT_GE(converts, 151); // 171 - 14 - the 6 still to come
}

// The first uses of the five libraries come from sixteen threads at once,
// several per library: each library's entry point runs once, and every
// thread decodes as one thread does afterwards.
TEST(Catalogue, FirstUsesOfTheFiveLibrariesFromManyThreads) {
  // Once a library is loaded its first use cannot be repeated, so the test has nothing to show in
  // a shared process.
  if (ran_after_other_tests()) GTEST_SKIP() << "needs a process of its own, as ctest gives it";
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  // One name for each of the 16 threads: four from the Chinese library and three from each of the
  // other four, so threads compete within a library as well as between libraries.
  const char* names[] = {"CP1252",   "ISOLatin1", "MacRoman", "GB2312",     "Big5",
                         "CP936",    "GB18030",   "CP1251",   "CP1253",     "ISOLatin5",
                         "EUCKR",    "CP949",     "Johab",    "ShiftJISMS", "EUCPkdFmtJapanese",
                         "ISO2022JP"};
  // 95 printable ASCII bytes and then 10 bytes from multi-byte ranges, 105 in all. The later ones
  // need not be valid in each encoding, because an encoding is compared only with itself.
  std::string sample;
  for (int b = 0x20; b < 0x7F; ++b) sample += static_cast<char>(b);
  sample += "\xB0\xA1\xC7\xD1\xA4\xA4\x82\xA0\x88\x9F";
  auto decode = [&](const CharEncoding& e) {
    LibraryAllocator allocator;
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(e, allocator));
    // Two code points of room for each input byte, 210 in all. The output position is carried over
    // from one round to the next and is not reset.
    std::vector<unsigned int> out(sample.size() * 2);
    const char* in = sample.data();
    unsigned int* o = out.data();
    std::vector<unsigned int> result;
    while (in < sample.data() + sample.size()) {
      int code =
          decoder->Convert(in, sample.data() + sample.size(), o, out.data() + out.size(), -1);
      // Starts the record afresh with all output so far and appends the latest code, so an earlier
      // round's code does not remain in it.
      result.assign(out.data(), o);
      // The top bit keeps the code apart from the code points, which end at 0x10FFFF: code 1 is
      // stored as 0x80000001.
      result.push_back(static_cast<unsigned int>(code) | 0x80000000u);
      // After 4 or 5 the converter has stopped behind the input it could not convert, so decoding
      // goes on from there. Any other code ends the run.
      if (code != 4 && code != 5) break;
    }
    return result;
  };
  // Sized before the threads start, so each writes only its own element and the vector does not
  // move; no lock is needed.
  std::vector<std::vector<unsigned int>> concurrent(16);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  // The thread number is captured by value because the loop goes on changing it; the other
  // captures are references to locals, which stay alive until the joins below.
  for (int t = 0; t < 16; ++t)
    threads.emplace_back([&, t] {
      ++ready;
      // A spinning start gate: no thread goes on until all 16 have counted themselves, which
      // brings the first uses as close together as possible.
      while (ready.load() < 16) {}
      concurrent[static_cast<std::size_t>(t)] = decode(entry(names[t]));
    });
  // Joining makes the threads' results visible to this one, so both the run counts and the results
  // may be read from here on.
  for (std::thread& thread : threads) thread.join();
  for (const char* stem : kLibraryStems) EXPECT_EQ(entry_point_runs(stem), 1) << stem;
  // The same decoding again on one thread, now that the tables are loaded, serves as the
  // reference; a thread that had seen half-installed tables would differ from it.
  for (int t = 0; t < 16; ++t)
    EXPECT_EQ(concurrent[static_cast<std::size_t>(t)], decode(entry(names[t]))) << names[t];
}
