// The language registry's data: one record per language id, the alias names,
// and the three sorted views (by name, by ISO 639-1 code, by ISO 639-3 code)
// that the lookups search.
#include "qd_language_names.h"
#include "registries/qd_language_lookup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Shared by row 0 of the id table and the public constants below, so the text the registry hands
// out for the unknown language and the text it recognises cannot differ.
constexpr const char kUnknownName[] = "Unknown";
constexpr const char kXX[] = "xx";
constexpr const char kXXX[] = "xxx";
// Marks a language without an ISO 639-1 code. Rows holding it are left out of the ISO 639-1 view,
// so "zz" looks up to the unknown language, yet it is still returned as the code of such a
// language.
constexpr const char kUncoded[] = "zz";

// What the registry knows of one language. The rows are constant and their strings are literals,
// so returned pointers stay valid for the whole run.
struct LanguageRecord {
  const char* name;
  const char* iso639_1;
  const char* iso639_3;
  QD_LanguageID_enum id;
  // QD_ISO15924_Zyyy where the table settles on no single script, as for Serbian and Uzbek.
  QD_ISO15924_Code_enum defaultScript;
};

// Ids run from 0 to 82. isValidID and QD_LANGUAGE_MAX_ID derive from this count, so a new language
// moves the limits by itself, but its row has to go at the end, with the next id.
constexpr std::size_t kLanguageCount = 83;
constexpr std::size_t kNameCount = 96;     // the languages and 13 aliases
// 83 languages less the 5 rows that hold "zz": Dari, Western Farsi, Plateau Malagasy, Seselwa
// Creole French and Pedi. The view of this size is filled by index, so keep the count in step with
// the rows: too high leaves unset pointers for the sort to follow, too low writes past the end.
constexpr std::size_t kISO639_1Count = 78; // the languages that have an ISO 639-1 code

// Row i has id i. The uncoded languages hold "zz" as ISO 639-1 code.
constexpr LanguageRecord g_IDList[kLanguageCount] = {
    {kUnknownName, kXX, kXXX, QD_LANGUAGE_UNKNOWN, QD_ISO15924_Zyyy},
    {"Albanian", "sq", "sqi", QD_LANGUAGE_ALBANIAN, QD_ISO15924_Latn},
    {"Arabic", "ar", "ara", QD_LANGUAGE_ARABIC, QD_ISO15924_Arab},
    {"Bengali", "bn", "ben", QD_LANGUAGE_BENGALI, QD_ISO15924_Beng},
    {"Bulgarian", "bg", "bul", QD_LANGUAGE_BULGARIAN, QD_ISO15924_Cyrl},
    {"Catalan", "ca", "cat", QD_LANGUAGE_CATALAN, QD_ISO15924_Latn},
    {"Chinese", "zh", "zho", QD_LANGUAGE_CHINESE, QD_ISO15924_Hani},
    {"Croatian", "hr", "hrv", QD_LANGUAGE_CROATIAN, QD_ISO15924_Latn},
    {"Czech", "cs", "ces", QD_LANGUAGE_CZECH, QD_ISO15924_Latn},
    {"Danish", "da", "dan", QD_LANGUAGE_DANISH, QD_ISO15924_Latn},
    {"Dutch", "nl", "nld", QD_LANGUAGE_DUTCH, QD_ISO15924_Latn},
    {"English", "en", "eng", QD_LANGUAGE_ENGLISH, QD_ISO15924_Latn},
    {"Estonian", "et", "est", QD_LANGUAGE_ESTONIAN, QD_ISO15924_Latn},
    {"Finnish", "fi", "fin", QD_LANGUAGE_FINNISH, QD_ISO15924_Latn},
    {"French", "fr", "fra", QD_LANGUAGE_FRENCH, QD_ISO15924_Latn},
    {"German", "de", "deu", QD_LANGUAGE_GERMAN, QD_ISO15924_Latn},
    {"Greek", "el", "ell", QD_LANGUAGE_GREEK, QD_ISO15924_Grek},
    {"Gujarati", "gu", "guj", QD_LANGUAGE_GUJARATI, QD_ISO15924_Gujr},
    {"Hebrew", "he", "heb", QD_LANGUAGE_HEBREW, QD_ISO15924_Hebr},
    {"Hindi", "hi", "hin", QD_LANGUAGE_HINDI, QD_ISO15924_Deva},
    {"Hungarian", "hu", "hun", QD_LANGUAGE_HUNGARIAN, QD_ISO15924_Latn},
    {"Icelandic", "is", "isl", QD_LANGUAGE_ICELANDIC, QD_ISO15924_Latn},
    {"Indonesian", "id", "ind", QD_LANGUAGE_INDONESIAN, QD_ISO15924_Latn},
    {"Italian", "it", "ita", QD_LANGUAGE_ITALIAN, QD_ISO15924_Latn},
    {"Japanese", "ja", "jpn", QD_LANGUAGE_JAPANESE, QD_ISO15924_Hani},
    {"Kannada", "kn", "kan", QD_LANGUAGE_KANNADA, QD_ISO15924_Knda},
    {"Korean", "ko", "kor", QD_LANGUAGE_KOREAN, QD_ISO15924_Hang},
    {"Kurdish", "ku", "kur", QD_LANGUAGE_KURDISH, QD_ISO15924_Arab},
    {"Latvian", "lv", "lav", QD_LANGUAGE_LATVIAN, QD_ISO15924_Latn},
    {"Lithuanian", "lt", "lit", QD_LANGUAGE_LITHUANIAN, QD_ISO15924_Latn},
    {"Macedonian", "mk", "mkd", QD_LANGUAGE_MACEDONIAN, QD_ISO15924_Cyrl},
    {"Malay", "ms", "msa", QD_LANGUAGE_MALAY, QD_ISO15924_Latn},
    {"Malayalam", "ml", "mal", QD_LANGUAGE_MALAYALAM, QD_ISO15924_Mlym},
    {"Norwegian", "no", "nor", QD_LANGUAGE_NORWEGIAN, QD_ISO15924_Latn},
    {"Norwegian Bokmal", "nb", "nob", QD_LANGUAGE_NORWEGIAN_BOKMAL, QD_ISO15924_Latn},
    {"Norwegian Nynorsk", "nn", "nno", QD_LANGUAGE_NORWEGIAN_NYNORSK, QD_ISO15924_Latn},
    {"Pushto", "ps", "pus", QD_LANGUAGE_PUSHTO, QD_ISO15924_Arab},
    {"Persian", "fa", "fas", QD_LANGUAGE_PERSIAN, QD_ISO15924_Arab},
    {"Polish", "pl", "pol", QD_LANGUAGE_POLISH, QD_ISO15924_Latn},
    {"Portuguese", "pt", "por", QD_LANGUAGE_PORTUGUESE, QD_ISO15924_Latn},
    {"Romanian", "ro", "ron", QD_LANGUAGE_ROMANIAN, QD_ISO15924_Latn},
    {"Russian", "ru", "rus", QD_LANGUAGE_RUSSIAN, QD_ISO15924_Cyrl},
    {"Serbian", "sr", "srp", QD_LANGUAGE_SERBIAN, QD_ISO15924_Zyyy},
    {"Chinese, Simplified", "zh_sc", "zhs", QD_LANGUAGE_CHINESE_SIMPLIFIED, QD_ISO15924_Hans},
    {"Slovak", "sk", "slk", QD_LANGUAGE_SLOVAK, QD_ISO15924_Latn},
    {"Slovenian", "sl", "slv", QD_LANGUAGE_SLOVENIAN, QD_ISO15924_Latn},
    {"Somali", "so", "som", QD_LANGUAGE_SOMALI, QD_ISO15924_Latn},
    {"Spanish", "es", "spa", QD_LANGUAGE_SPANISH, QD_ISO15924_Latn},
    {"Swedish", "sv", "swe", QD_LANGUAGE_SWEDISH, QD_ISO15924_Latn},
    {"Tagalog", "tl", "tgl", QD_LANGUAGE_TAGALOG, QD_ISO15924_Latn},
    {"Tamil", "ta", "tam", QD_LANGUAGE_TAMIL, QD_ISO15924_Taml},
    {"Telugu", "te", "tel", QD_LANGUAGE_TELUGU, QD_ISO15924_Telu},
    {"Thai", "th", "tha", QD_LANGUAGE_THAI, QD_ISO15924_Thai},
    {"Chinese, Traditional", "zh_tc", "zht", QD_LANGUAGE_CHINESE_TRADITIONAL, QD_ISO15924_Hant},
    {"Turkish", "tr", "tur", QD_LANGUAGE_TURKISH, QD_ISO15924_Latn},
    {"Ukrainian", "uk", "ukr", QD_LANGUAGE_UKRAINIAN, QD_ISO15924_Cyrl},
    {"Urdu", "ur", "urd", QD_LANGUAGE_URDU, QD_ISO15924_Arab},
    {"Uzbek", "uz", "uzb", QD_LANGUAGE_UZBEK, QD_ISO15924_Zyyy},
    {"Vietnamese", "vi", "vie", QD_LANGUAGE_VIETNAMESE, QD_ISO15924_Latn},
    {"English Uppercase", "en_uc", "uen", QD_LANGUAGE_ENGLISH_UPPERCASE, QD_ISO15924_Latn},
    {"Dari", kUncoded, "prs", QD_LANGUAGE_DARI, QD_ISO15924_Arab},
    {"Western Farsi", kUncoded, "pes", QD_LANGUAGE_WESTERN_FARSI, QD_ISO15924_Arab},
    {"Amharic", "am", "amh", QD_LANGUAGE_AMHARIC, QD_ISO15924_Ethi},
    {"Malagasy", "mg", "mlg", QD_LANGUAGE_MALAGASY, QD_ISO15924_Latn},
    {"Plateau Malagasy", kUncoded, "plt", QD_LANGUAGE_PLATEAU_MALAGASY, QD_ISO15924_Latn},
    {"Nyanja", "ny", "nya", QD_LANGUAGE_NYANJA, QD_ISO15924_Latn},
    {"Rundi", "rn", "run", QD_LANGUAGE_RUNDI, QD_ISO15924_Latn},
    {"Kinyarwanda", "rw", "kin", QD_LANGUAGE_KINYARWANDA, QD_ISO15924_Latn},
    {"Sango", "sg", "sag", QD_LANGUAGE_SANGO, QD_ISO15924_Latn},
    {"Seselwa Creole French", kUncoded, "crs", QD_LANGUAGE_SESELWA_CREOLE_FRENCH, QD_ISO15924_Latn},
    {"Swahili", "sw", "swa", QD_LANGUAGE_SWAHILI, QD_ISO15924_Latn},
    {"Swati", "ss", "ssw", QD_LANGUAGE_SWATI, QD_ISO15924_Latn},
    {"Tigrinya", "ti", "tir", QD_LANGUAGE_TIGRINYA, QD_ISO15924_Ethi},
    {"Shona", "sn", "sna", QD_LANGUAGE_SHONA, QD_ISO15924_Latn},
    {"Zulu", "zu", "zul", QD_LANGUAGE_ZULU, QD_ISO15924_Latn},
    {"Afrikaans", "af", "afr", QD_LANGUAGE_AFRIKAANS, QD_ISO15924_Latn},
    {"Xhosa", "xh", "xho", QD_LANGUAGE_XHOSA, QD_ISO15924_Latn},
    {"South Ndebele", "nr", "nbl", QD_LANGUAGE_SOUTH_NDEBELE, QD_ISO15924_Latn},
    {"Pedi", kUncoded, "nso", QD_LANGUAGE_PEDI, QD_ISO15924_Latn},
    {"Southern Sotho", "st", "sot", QD_LANGUAGE_SOUTHERN_SOTHO, QD_ISO15924_Latn},
    {"Tswana", "tn", "tsn", QD_LANGUAGE_TSWANA, QD_ISO15924_Latn},
    {"Venda", "ve", "ven", QD_LANGUAGE_VENDA, QD_ISO15924_Latn},
    {"Tsonga", "ts", "tso", QD_LANGUAGE_TSONGA, QD_ISO15924_Latn},
};

// Other English names of some languages; each stands for the language of its
// id, with that language's codes and default script.
struct Alias {
  const char* name;
  QD_LanguageID_enum id;
};

// Aliases work in one direction only: "Castilian" looks up to Spanish, but the name returned for
// that id is "Spanish". Several aliases may share an id, as Chewa and Chichewa do. Their order
// here is free, since the name view is sorted later.
constexpr Alias kAliases[] = {
    {"Castilian", QD_LANGUAGE_SPANISH},
    {"Chewa", QD_LANGUAGE_NYANJA},
    {"Chichewa", QD_LANGUAGE_NYANJA},
    {"Eastern Farsi", QD_LANGUAGE_DARI},
    {"Flemish", QD_LANGUAGE_DUTCH},
    {"Malay (macrolanguage)", QD_LANGUAGE_MALAY},
    {"Modern Greek (1453-)", QD_LANGUAGE_GREEK},
    {"Moldavian", QD_LANGUAGE_ROMANIAN},
    {"Moldovan", QD_LANGUAGE_ROMANIAN},
    {"Northern Sotho", QD_LANGUAGE_PEDI},
    {"Sepedi", QD_LANGUAGE_PEDI},
    {"Swahili (macrolanguage)", QD_LANGUAGE_SWAHILI},
    {"Valencian", QD_LANGUAGE_CATALAN},
};

// The name view has exactly kNameCount places, 83 + 13 = 96, and each must be filled before
// sorting. A new alias therefore needs a new count.
static_assert(std::size(kAliases) + kLanguageCount == kNameCount, "13 alias names");

// Runs at compile time. It also catches a table with too few rows, because the missing ones would
// be zero-filled and hold id 0 instead of their index.
constexpr bool RowsAreInIdOrder() {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    if (g_IDList[i].id != static_cast<QD_LanguageID_enum>(i)) return false;
  }
  return true;
}
static_assert(RowsAreInIdOrder(), "row i of the id table has id i");

// The sorts and Search must agree on this order, or the search would turn the wrong way and miss
// entries. A space sorts before letters, so "Malay (macrolanguage)" stands between "Malay" and
// "Malayalam".
bool ByteOrderLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// The sorted views, built once on first use and only read afterwards.
struct SortedTables {
  // Holds records by value, because an alias needs a record with a name of its own. The two code
  // views need no changed rows and point into g_IDList instead.
  std::array<LanguageRecord, kNameCount> g_NameList;
  std::array<const LanguageRecord*, kISO639_1Count> g_639_1List;
  std::array<const LanguageRecord*, kLanguageCount> g_639_3List;

  SortedTables() {
    std::size_t names = 0, codes1 = 0;
    for (const LanguageRecord& row : g_IDList) {
      g_NameList[names++] = row;
      // Skipping the uncoded rows keeps the keys of this view unique; five equal "zz" entries
      // would make a search for "zz" return whichever one it met first.
      if (std::strcmp(row.iso639_1, kUncoded) != 0) g_639_1List[codes1++] = &row;
      // The ids are exactly 0 to 82, so each place is filled once. This order is temporary: the
      // sort below replaces it.
      g_639_3List[row.id] = &row;
    }
    for (const Alias& alias : kAliases) {
      // Copies the main record, then changes only the name, so the alias keeps the language's id,
      // codes and script. Indexing by id relies on the row order asserted above.
      LanguageRecord record = g_IDList[alias.id];
      record.name = alias.name;
      g_NameList[names++] = record;
    }
    // Sorting comes after both loops, so that languages and aliases end up in one sequence that a
    // single search can cover.
    std::sort(g_NameList.begin(), g_NameList.end(),
              [](const LanguageRecord& a, const LanguageRecord& b) {
                return ByteOrderLess(a.name, b.name);
              });
    std::sort(g_639_1List.begin(), g_639_1List.end(),
              [](const LanguageRecord* a, const LanguageRecord* b) {
                return ByteOrderLess(a->iso639_1, b->iso639_1);
              });
    std::sort(g_639_3List.begin(), g_639_3List.end(),
              [](const LanguageRecord* a, const LanguageRecord* b) {
                return ByteOrderLess(a->iso639_3, b->iso639_3);
              });
  }
};

// A local static is built on the first call, and C++ makes that safe when several threads arrive
// at once. It also lets lookups run during the start-up of other files, since g_IDList is a
// compile-time constant and needs no earlier initialisation.
const SortedTables& Tables() {
  static const SortedTables tables;
  return tables;
}

// These three pick the sort key of a row for Search. Each must be paired with the view sorted by
// that same key.
const char* NameOf(const LanguageRecord& r) { return r.name; }
const char* ISO639_1Of(const LanguageRecord* r) { return r->iso639_1; }
const char* ISO639_3Of(const LanguageRecord* r) { return r->iso639_3; }
// The two overloads let Search take views of records as well as views of pointers.
QD_LanguageID_enum IdOf(const LanguageRecord& r) { return r.id; }
QD_LanguageID_enum IdOf(const LanguageRecord* r) { return r->id; }

// Exact, case-sensitive binary search over a table sorted by strcmp; 0 (the
// unknown language) when the key is null, empty or absent.
template <class Row, std::size_t N, class Key>
QD_LanguageID_enum Search(const std::array<Row, N>& table, Key key_of, const char* key) {
  if (key == nullptr || *key == '\0') return QD_LANGUAGE_UNKNOWN;
  // The candidates are the rows from lo up to but not including hi. With 78 rows the first probe
  // is 39; a smaller key leaves 0 to 38 and probes 19 next, a larger one leaves 40 to 77 and
  // probes 59.
  std::size_t lo = 0, hi = N;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const int order = std::strcmp(key, key_of(table[mid]));
    if (order < 0) {
      // Both branches drop the probed row itself, so the range shrinks on each pass and the loop
      // ends even when the key is absent.
      hi = mid;
    } else if (order > 0) {
      lo = mid + 1;
    } else {
      return IdOf(table[mid]);
    }
  }
  return QD_LANGUAGE_UNKNOWN;
}

// The length of a code, counted no further than needed to choose a table.
std::size_t CodeLength(const char* code) {
  // One more than the longest length that lookupISO639 accepts. Any longer text also counts as 7
  // and falls into its default case, without being read to its end.
  constexpr std::size_t kLongest = 7;
  std::size_t n = 0;
  while (n < kLongest && code[n] != '\0') ++n;
  return n;
}

// The single bounds check behind the getters that take a plain int. A null result means the id is
// out of range; id 0 is a real row.
const LanguageRecord* RecordOf(int id) {
  return isValidID(static_cast<QD_LanguageID_enum>(id)) ? &g_IDList[id] : nullptr;
}

} // namespace

const int QD_LANGUAGE_MAX_ID = static_cast<int>(kLanguageCount) - 1;
const char* const QD_LANGUAGE_UNKNOWN_STRING = kUnknownName;
const char* const QD_LANGUAGE_XX = kXX;
const char* const QD_LANGUAGE_XXX = kXXX;
const char* const QD_LANGUAGE_UNCODED_ISO639_1 = kUncoded;

// One unsigned comparison covers both ends: -1 becomes 4294967295, which is above 82, so negative
// ids fail like those that are too large.
bool isValidID(QD_LanguageID_enum id) {
  return static_cast<std::uint32_t>(id) <= static_cast<std::uint32_t>(kLanguageCount - 1);
}

QD_LanguageID_enum lookupName(const char* name) {
  return Search(Tables().g_NameList, NameOf, name);
}

// The length alone chooses the view: "en" is searched among the ISO 639-1 codes, "eng" among the
// ISO 639-3 codes, and a four-letter text in neither.
QD_LanguageID_enum lookupISO639(const char* code) {
  // CodeLength reads the text, so null has to be turned away before the switch.
  if (code == nullptr) return QD_LANGUAGE_UNKNOWN;
  switch (CodeLength(code)) {
  case 2:
  // Length 5 belongs here because of the extended codes "zh_sc", "zh_tc" and "en_uc", which stand
  // in the ISO 639-1 column.
  case 5: return Search(Tables().g_639_1List, ISO639_1Of, code);
  case 3:
  case 6: return Search(Tables().g_639_3List, ISO639_3Of, code);
  default: return QD_LANGUAGE_UNKNOWN;
  }
}

// Needed because a lookup result of 0 is ambiguous: it means failure, but it is also the correct
// id for "Unknown". The validity check uses this to tell the two apart.
bool isNameForQD_LANGUAGE_UNKNOWN(const char* name) {
  return name != nullptr && std::strcmp(name, QD_LANGUAGE_UNKNOWN_STRING) == 0;
}

bool isISO639ForQD_LANGUAGE_UNKNOWN(const char* code) {
  return code != nullptr &&
         (std::strcmp(code, QD_LANGUAGE_XX) == 0 || std::strcmp(code, QD_LANGUAGE_XXX) == 0);
}

bool QD_LanguageIDIsValid(int value) { return isValidID(static_cast<QD_LanguageID_enum>(value)); }

// Values outside 0 to 82 become the unknown language, so the result can be used as an id without a
// further check. Call QD_LanguageIDIsValid first if a bad value must be told from 0.
QD_LanguageID_enum QD_LanguageIDFromInt(int value) {
  return QD_LanguageIDIsValid(value) ? static_cast<QD_LanguageID_enum>(value) : QD_LANGUAGE_UNKNOWN;
}

QD_LanguageID_enum QD_LanguageIDFromISO639(const char* code) { return lookupISO639(code); }

// "en" passes by its lookup. "xx" looks up to 0 and passes only by the second test. "zz" fails
// both, although QD_ISO639_1FromLanguageID returns it for uncoded languages.
bool QD_ISO639IsValid(const char* code) {
  return lookupISO639(code) != QD_LANGUAGE_UNKNOWN || isISO639ForQD_LANGUAGE_UNKNOWN(code);
}

// Gives the main name, never an alias. Id 0 gives "Unknown", while an id out of range gives null.
const char* QD_LanguageNameFromLanguageID(int id) {
  const LanguageRecord* r = RecordOf(id);
  return r ? r->name : nullptr;
}

// Not null for a language without such a code: Dari, for example, gives "zz".
const char* QD_ISO639_1FromLanguageID(int id) {
  const LanguageRecord* r = RecordOf(id);
  return r ? r->iso639_1 : nullptr;
}

const char* QD_ISO639_3FromLanguageID(int id) {
  const LanguageRecord* r = RecordOf(id);
  return r ? r->iso639_3 : nullptr;
}

// An id out of range gives QD_ISO15924_Zzzz, which differs from the QD_ISO15924_Zyyy stored for
// the unknown language, so the two cases stay distinct.
QD_ISO15924_Code_enum QD_DefaultScriptFromLanguageID(int id) {
  const LanguageRecord* r = RecordOf(id);
  return r ? r->defaultScript : QD_ISO15924_Zzzz;
}

QD_LanguageID_enum QD_LanguageIDFromLanguageName(const char* name) { return lookupName(name); }

// Aliases count as valid names. The match is exact, so "english" is refused while "English"
// passes.
bool QD_LanguageNameIsValid(const char* name) {
  return lookupName(name) != QD_LANGUAGE_UNKNOWN || isNameForQD_LANGUAGE_UNKNOWN(name);
}
