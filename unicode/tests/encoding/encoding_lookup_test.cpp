// The registry as the catalogue fills it: lookups by name, identifier and
// code page, the entries' descriptive data, names in UTF-16 and UTF-32, and
// the entries' names checked against ICU's alias table.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "encoding_not_loaded.h"
#include "qd_vector.h"
#include "table_encodings.h"
#include "tables/encoding_catalogue_access.h"
#include "utf_encodings.h"

namespace {

unsigned long id_of(const TextEncoding* e) {
  return e != nullptr ? static_cast<unsigned long>(e->GetTextEncodingID()) : 0;
}

std::u16string u16(const unsigned short* s) {
  std::u16string out;
  for (; s != nullptr && *s != 0; ++s) out += static_cast<char16_t>(*s);
  return out;
}

const unsigned short* w(const char16_t* s) { return reinterpret_cast<const unsigned short*>(s); }

} // namespace

TEST(EncodingLookup, ByName) {
  struct Case {
    const char* name;
    unsigned long tokenSize;
    unsigned long id; // 0: not found
  } cases[] = {
      {"iso-8859-1", 0, 17},
      {"ISO_8859-1", 0, 17},
      {"latin 1", 0, 17},
      {"LATIN-1", 1, 17},
      {"l1", 0, 17},
      {"Latin", 0, 0},
      {"Latin12", 0, 0},
      {"ISO-8859-1x", 0, 0},
      {"Latin1", 2, 0},
      {"CP1252", 0, 8},
      {"windows_1252", 0, 8},
      {"WinLatin1", 0, 8},
      {"cp 1252", 1, 8},
      {"EUC-JP", 0, 10},
      {"Shift_JIS", 0, 33},
      {"sjis", 0, 33},
      {"KOI8-R", 0, 99},
      {"koi8", 0, 99},
      {"KOI8-U", 0, 142},
      {"GB18030", 0, 164},
      {"Big5", 0, 4},
      {"Big5+", 0, 162},
      {"GBK", 0, 59},
      {"x-mac-roman", 0, 128},
      {"CCSID-290", 0, 139},
      {"IBM290", 0, 139},
      {"x-iscii-ka", 0, 185},
      {"windows-57008", 0, 185},
      {"ISO/IEC 8859-15", 0, 136},
      {"Shift JISRT", 0, 170},
      {"US-ASCII", 0, 3},
      {"us", 0, 3},
      {"UTF16", 0, 2},
      {"utf-16", 2, 2},
      {"UTF16", 1, 0xC1002}, // UTF-16's byte stream with a mark
      {"Unicode 2.0", 0, 2},
      {"UTF32", 0, 169},
      {"UTF32", 4, 169},
      {"UTF32", 2, 0},
      {"", 0, 0},
      // A colon names a variant and never falls back to the plain names.
      {"UTF16:nothing", 0, 0},
      {"Latin1:BOM", 0, 0},
      {":", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(id_of(TextEncoding::Lookup(c.name, c.tokenSize)), c.id)
        << c.name << " " << c.tokenSize;
  EXPECT_EQ(TextEncoding::Lookup(static_cast<const char*>(nullptr), 0), nullptr);

  // The typed lookups ask for their width.
  EXPECT_EQ(CharEncoding::Lookup("UTF16"), &CharEncoding::Unicode20ByteStream());
  EXPECT_EQ(Char16Encoding::Lookup("UTF16"), &Char16Encoding::UTF16());
  EXPECT_EQ(Char16Encoding::Lookup("Latin1"), nullptr);
  EXPECT_EQ(CharEncoding::Lookup("Latin1"), &CharEncoding::ISOLatin1());
}

TEST(EncodingLookup, ByUnicodeNames) {
  EXPECT_EQ(CharEncoding::Lookup(w(u"latin1")), &CharEncoding::ISOLatin1());
  EXPECT_EQ(TextEncoding::Lookup(w(u"windows-1252"), 0), &CharEncoding::CP1252());
  EXPECT_EQ(Char16Encoding::Lookup(w(u"Unicode")), &Char16Encoding::UTF16());
  EXPECT_EQ(CharEncoding::Lookup(w(u"lat\u00EDn1")), nullptr); // no name has such a letter
  EXPECT_EQ(CharEncoding::Lookup(static_cast<const unsigned short*>(nullptr)), nullptr);
  const unsigned int latin1[] = {'L', 'a', 't', 'i', 'n', '1', 0};
  const unsigned int bad[] = {'L', 0x10000 + 'a', 0};
  const unsigned int empty[] = {0};
  EXPECT_EQ(TextEncoding::Lookup(latin1, 1), &CharEncoding::ISOLatin1());
  EXPECT_EQ(TextEncoding::Lookup(bad, 0), nullptr);
  EXPECT_EQ(TextEncoding::Lookup(empty, 0), nullptr);

  EXPECT_TRUE(CharEncoding::CP1252().HasName(w(u"csCP1252")));
  EXPECT_FALSE(CharEncoding::CP1252().HasName(w(u"csCP1252\u00E9")));
  EXPECT_EQ(u16(CharEncoding::CP1252().NameInUnicode()), u"CP1252");
  EXPECT_EQ(u16(CharEncoding::ISOLatin1().MimeNameInUnicode()), u"ISO-8859-1");
  EXPECT_EQ(CharEncoding::CP10000().MimeNameInUnicode(), nullptr);
  EXPECT_EQ(u16(Char16Encoding::UTF16().NameInUnicode()), u"Unicode20");
}

TEST(EncodingLookup, ByIdentifierAndCodePage) {
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(33)), &CharEncoding::ShiftJISMS());
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(36)), nullptr); // a number without an encoding
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(2)), &Char16Encoding::UTF16());
  EXPECT_EQ(CharEncoding::Lookup(TextEncodingID(2)), nullptr);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(17 | 1 << 12)), nullptr); // Latin-1 has no variants

  struct Case {
    unsigned int codePage;
    unsigned long id;
  } cases[] = {{28591, 143}, {819, 17},    {932, 33}, {367, 3},  {37, 35}, {1252, 8},
               {57002, 182}, {28592, 105}, {437, 31}, {850, 30}, {1, 0},   {65001, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(id_of(TextEncoding::LookupCodePage(c.codePage)), c.id) << c.codePage;
  // Code page 0 finds the first encoding registered without one.
  EXPECT_EQ(TextEncoding::LookupCodePage(0), &Char16Encoding::UTF16());
  EXPECT_EQ(CharEncoding::LookupCodePage(0), nullptr); // the first one is not a byte encoding
  EXPECT_EQ(Char16Encoding::LookupCodePage(1252), nullptr);
  EXPECT_EQ(CharEncoding::LookupCodePage(1252), &CharEncoding::CP1252());
}

TEST(EncodingLookup, EntriesCarryTheirData) {
  const CharEncoding& latin1 = CharEncoding::ISOLatin1();
  EXPECT_STREQ(latin1.Name(), "Latin1");
  EXPECT_STREQ(latin1.MimeName(), "ISO-8859-1");
  EXPECT_EQ(latin1.CodePage(), 819u);
  const CharEncoding& ascii = CharEncoding::ASCII();
  EXPECT_EQ(id_of(&ascii), 3ul);
  EXPECT_STREQ(ascii.MimeName(), "US-ASCII");
  EXPECT_EQ(ascii.CodePage(), 367u);
  EXPECT_FALSE(ascii.IsLoaded());
  try {
    ascii.Load(); // no table library lies beside the tests
    ADD_FAILURE() << "no exception";
  } catch (const UnableToLoadEncodingLibrary& e) {
    EXPECT_STREQ(e.GetLibrary(), "qdlat42");
  }
  EXPECT_EQ(CharEncoding::CP10000().MimeName(), nullptr);
  EXPECT_EQ(CharEncoding::ISOLatin2().CodePage(), 0u);
  EXPECT_STREQ(CharEncoding::ISOLatin7().MimeName(), "iso-8859-13");
  EXPECT_EQ(CharEncoding::GB18030().CountNicknames(), 4u);
  EXPECT_STREQ(CharEncoding::GB18030().GetNickname(1), "GB18030");
  EXPECT_EQ(CharEncoding::GB18030().GetNickname(4), nullptr);
  EXPECT_EQ(CharEncoding::VNI().CountNicknames(), 1u);
  EXPECT_EQ(CharEncoding::VNI().GetNickname(1), nullptr);

  struct Substitute {
    const CharEncoding& encoding;
    unsigned long mode;
    std::string bytes;
    bool basedOnASCII;
  } substitutes[] = {
      {CharEncoding::CP1252(), 0, "\x1A", true},
      {CharEncoding::CP500(), 0, "\x3F", false},
      {CharEncoding::CCSID300(), 0, "\xFE\xFE", false},
      {CharEncoding::ZapfDingbats(), 0, "\x1A", false},
      {CharEncoding::ISO2022JP(), 0, "\x1A", true},
      {CharEncoding::ISO2022JP(), 1, "\x74\x7E", true},
      {CharEncoding::ISO2022JP(), 3, "\x1A", true},
      {CharEncoding::ISO2022JP(), 9, "\x1A", true},
      {CharEncoding::ISO2022CN(), 2, "\x24\x1A", true},
      {CharEncoding::CCSID930(), 1, "\xFE\xFE", false},
      {CharEncoding::CCSID930(), 0, "\x3F", false},
  };
  for (const Substitute& s : substitutes) {
    const unsigned char* bytes = nullptr;
    unsigned long n = s.encoding.SubstituteChars(bytes, s.mode);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), n), s.bytes)
        << s.encoding.Name() << s.mode;
    EXPECT_EQ(s.encoding.IsBasedOnASCII(), s.basedOnASCII) << s.encoding.Name();
    EXPECT_EQ(s.encoding.IsTextModeSafe(), s.basedOnASCII) << s.encoding.Name();
    EXPECT_FALSE(s.encoding.IsLoaded()) << s.encoding.Name();
  }
}

// Every entry exists from start-up on, each name finds its own entry, and a
// MIME name finds an entry with that MIME name.
TEST(EncodingLookup, EveryEntryIsRegisteredUnderItsNames) {
  unsigned long count = TextEncoding::Count();
  EncodingCatalogueAccess::IncludeAllEncodings();
  EXPECT_EQ(TextEncoding::Count(), count); // all of them were there already

  std::set<unsigned long> expectedMissing = {0, 1, 2, 36, 39, 169};
  for (unsigned long n = 146; n <= 155; ++n) expectedMissing.insert(n);
  unsigned long entries = 0;
  for (unsigned long n = 0; n <= 190; ++n) {
    const CharEncoding* e = CharEncoding::Lookup(TextEncodingID(n));
    EXPECT_EQ(e == nullptr, expectedMissing.count(n) == 1) << n;
    if (e == nullptr) continue;
    ++entries;
    EXPECT_TRUE(e->IsBaseEncoding());
    for (unsigned long i = 0; i < e->CountNicknames(); ++i)
      EXPECT_EQ(CharEncoding::Lookup(e->GetNickname(i)), e) << e->GetNickname(i);
    if (e->MimeName() != nullptr) {
      const CharEncoding* byMime = CharEncoding::Lookup(e->MimeName());
      ASSERT_NE(byMime, nullptr) << e->MimeName();
      EXPECT_STREQ(byMime->MimeName(), e->MimeName());
    }
  }
  EXPECT_EQ(entries, 175u); // the catalogue, HZ and the three auto-detecting encodings
  // Before the first auto-detecting encoding stand only the byte forms of
  // UTF-16, UTF-32 and Unicode 1.1 (the whole order: catalogue_test.cpp).
  unsigned long first = 0;
  while (first < CharEncoding::Count() &&
         CharEncoding::Lookup(first) != &CharEncoding::ChineseAutoDetect()) {
    const CharEncoding* form = CharEncoding::Lookup(first);
    const TextEncoding* root = form;
    while (root->GetParentEncoding() != nullptr) root = root->GetParentEncoding();
    EXPECT_TRUE(form->IsVariantEncoding()) << form->Name();
    EXPECT_TRUE(root == &Char16Encoding::UTF16() || root == &Char32Encoding::UTF32() ||
                root == &Char16Encoding::Unicode11())
        << form->Name();
    ++first;
  }
  ASSERT_LT(first, CharEncoding::Count());
  // The auto-detecting and HZ encodings, the catalogue and EUC-KR's printer
  // form, which registers as EUC-KR is created, right after it.
  EXPECT_EQ(CharEncoding::Count(), first + 4 + 171 + 1);
  EXPECT_EQ(CharEncoding::Lookup(CharEncoding::Count() - 1), &CharEncoding::ShiftJIS78Roundtrip());
  unsigned long euckr = first;
  while (euckr < CharEncoding::Count() && CharEncoding::Lookup(euckr) != &CharEncoding::EUCKR())
    ++euckr;
  ASSERT_LT(euckr + 1, CharEncoding::Count());
  EXPECT_EQ(CharEncoding::Lookup(euckr + 1)->GetParentEncoding(), &CharEncoding::EUCKR());
}

// ICU's alias table is an independent record of which names denote one
// character set: the names of an entry (and its MIME name) that ICU knows
// must lead to a single ICU converter. ICU tells apart a few sets that the
// catalogue keeps under one entry; those are listed.
TEST(EncodingLookup, NamesAgreeWithIcuAliases) {
  // The MIME names of these entries find another entry on purpose.
  // (ShiftJIS78, ShiftJIS78Roundtrip, EUCJPJISRoman, EUCPkdFmtJapaneseRoundtrip,
  // EUCJPJISRomanRoundtrip)
  const std::set<unsigned long> mimeOfAnother = {32, 174, 167, 173, 172};
  const std::map<std::string, std::string> knownSplits = {
      {"GB2312", "ICU has the EUC form (GB2312, EUC-CN) apart from the plain set (GB_2312-80)"},
      {"CNS-11643", "ICU has EUC-TW apart from IBM's CNS 11643 code page"},
      {"CP950", "ICU has IBM's and Windows' code page 950 apart"},
      {"CP874", "ICU has IBM's and Windows' code page 874 apart"},
      {"CP949", "ICU has IBM's and Windows' code page 949 apart"},
      {"CP21866", "ICU has KOI8-RU apart from KOI8-U"},
      // The byte forms of UTF-16 in a fixed order share the MIME name of
      // every UCS-2 form, which ICU gives to UTF-16 with a mark; "Mac" and
      // "Macintosh" name the byte order of those machines, for ICU Mac Roman.
      {"big-endian", "UTF-16BE with a MIME name that ICU gives to UTF-16, and Mac Roman's names"},
      {"little-endian", "UTF-16LE with a MIME name that ICU gives to UTF-16"},
  };
  std::set<std::string> splits;
  int known = 0;
  for (unsigned long i = 0; i < CharEncoding::Count(); ++i) {
    const CharEncoding* e = CharEncoding::Lookup(i);
    std::vector<const char*> names;
    for (unsigned long n = 0; n < e->CountNicknames(); ++n) names.push_back(e->GetNickname(n));
    std::string entry = e->Name();
    if (e->MimeName() != nullptr && mimeOfAnother.count(id_of(e)) == 0)
      names.push_back(e->MimeName());
    std::set<std::string> converters;
    for (const char* name : names) {
      UErrorCode status = U_ZERO_ERROR;
      const char* converter = ucnv_getAlias(name, 0, &status);
      if (U_SUCCESS(status) && converter != nullptr) {
        converters.insert(converter);
        ++known;
      }
    }
    if (converters.size() > 1) splits.insert(entry);
  }
  std::set<std::string> expected;
  for (const auto& split : knownSplits) expected.insert(split.first);
  EXPECT_EQ(splits, expected);
  EXPECT_GT(known, 300); // ICU knows most of the names
}

TEST(EncodingLookup, RegistryListsGrowByTheGoldenRatio) {
  qd_vector<int> list;
  EXPECT_EQ(list.capacity(), 10u);
  std::vector<unsigned long> capacities;
  for (int i = 0; i < 26; ++i) {
    list.push_back(i);
    if (capacities.empty() || capacities.back() != list.capacity())
      capacities.push_back(list.capacity());
  }
  EXPECT_EQ(capacities, (std::vector<unsigned long>{10, 16, 25, 40}));
  for (int i = 0; i < 26; ++i) EXPECT_EQ(list[static_cast<unsigned long>(i)], i);
}
