/*
 * Looks spellings up in a binary dictionary, directly and through the readings of a grammar stored
 * in that same dictionary. Creation opens the file and loads the grammar before handing the object
 * out. A lookup decodes the key's own value first, then parses the key with the grammar and looks
 * up each reading. Values are raw pointers into the dictionary's image, so reads of them are
 * bounded by the image's end, and they are usable only while the dictionary is open.
 */
#include "arabic_names/fsa_look.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "arabic_names/vole_parser.h"
#include "qd_error_string.h"
#include "qd_rook7_dictionary.h"
#include "rook7.h"

namespace {

qd_ustring Ascii(const char* text) {
  qd_ustring out;
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

// Copies as much of the message as fits, always terminated.
void WriteError(char* error, size_t size, const std::string& message) {
  if (!error || size == 0) return;
  // The return above for size 0 keeps size - 1 from wrapping. With size 4, "abcdef" is stored as
  // "abc" and the terminator.
  const size_t n = std::min(message.size(), size - 1);
  std::memcpy(error, message.data(), n);
  error[n] = '\0';
}

// Copies the two bytes instead of dereferencing, so a value may start at an odd address in the
// image.
unsigned short UnitAt(const unsigned short* at, size_t i) {
  unsigned short unit;
  std::memcpy(&unit, reinterpret_cast<const unsigned char*>(at) + 2 * i, 2);
  return unit;
}

const rook7_context& Context(const QD_Rook7Dictionary& dictionary) {
  return *static_cast<const rook7_context*>(dictionary.GetInternalContext());
}

} // namespace

const qd_ustring Q3_FSALook::GRAMMAR_KEY = Ascii("%grammar");

Q3_FSALook::~Q3_FSALook() = default;

int Q3_FSALook::Lookup(const qd_ustring& key) {
  // The other overload appends, so hits of an earlier key would stay without this.
  results.clear();
  return Lookup(key, results);
}

Q3_FSALook* Q3_FSALook::Create(const char* path, char* error, size_t error_size, const char*) {
  if (!path) path = "";
  // Probed first so that a missing or unreadable file gets its own message, apart from a file that
  // opens but is no usable dictionary.
  std::FILE* probe = std::fopen(path, "rb");
  if (!probe) {
    WriteError(
        error, error_size,
        std::string("The Rook7 dictionary file does not exist or is not accessible: ") + path);
    return nullptr;
  }
  std::fclose(probe);
  QD_Rook7Dictionary* dictionary = nullptr;
  const int code = QD_Rook7Dictionary::Create(path, 40, 2, dictionary, "main");
  if (code != 1 || !dictionary) {
    QD_ErrorString text;
    text.SetFromResultCode(code);
    WriteError(error, error_size,
               std::string("Cannot open Rook7 dictionary ") + path + ": QD_code(" +
                   reinterpret_cast<const char*>(text.Get()) + ")");
    return nullptr;
  }
  // From here the lookup owns the dictionary, so the failure return below releases both.
  std::unique_ptr<R7LImp> lookup(new R7LImp(dictionary));
  if (!lookup->LoadGrammar()) {
    WriteError(error, error_size, "Cannot parse onboard Vole Interpretation Grammar.");
    return nullptr;
  }
  return lookup.release();
}

R7LImp::R7LImp(QD_Rook7Dictionary* opened) : dictionary(opened) {}

R7LImp::~R7LImp() {
  delete grammar;
  QD_Rook7Dictionary::Destroy(dictionary);
}

bool R7LImp::LoadGrammar() {
  const unsigned short* value = nullptr;
  int entry = -1;
  // A dictionary without a grammar entry is valid: grammar stays null and lookups give direct hits
  // only.
  if (!LookupR7(GRAMMAR_KEY, value, entry)) return true;
  // Kept so that the methods that read entries by number can skip the grammar, whose value is
  // plain text and not a counted list.
  grammarIndex = entry;
  if (!value) return false;
  const qd_ustring text = ZeroTerminated(value);
  return QD_VY_Vole_Grammar::Create(text.c_str(), grammar) == 1;
}

size_t R7LImp::UnitsLeft(const unsigned short* value) const {
  const rook7_context& context = Context(*dictionary);
  const unsigned char* at = reinterpret_cast<const unsigned char*>(value);
  const unsigned char* end = context.header + context.image_length;
  if (!value || at < context.header || at >= end) return 0;
  // Halving rounds down, so an odd last byte is never read as half a unit.
  return static_cast<size_t>(end - at) / 2;
}

qd_ustring R7LImp::ZeroTerminated(const unsigned short* value) const {
  qd_ustring text;
  const size_t left = UnitsLeft(value);
  for (size_t i = 0; i < left; ++i) {
    const unsigned short unit = UnitAt(value, i);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

bool R7LImp::LookupR7(const qd_ustring& key, const unsigned short*& value, int& entry) const {
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!dictionary->FindExact(key.data(), static_cast<unsigned>(key.size()), nullptr, &info, count,
                             nullptr)) {
    return false;
  }
  value = static_cast<const unsigned short*>(info.value);
  entry = static_cast<int>(info.entryIndex);
  return true;
}

const unsigned short* R7LImp::RedeemIndex(int entry) const {
  const rook7_context& context = Context(*dictionary);
  // The sum is widened to 64 bits before adding, so a large base cannot wrap it and let a wrong
  // number pass.
  if (entry < 0 ||
      static_cast<uint64_t>(entry) >= uint64_t{context.index_base} + context.entry_count)
    return nullptr;
  const rook7_match match{0, static_cast<uint32_t>(entry)};
  return static_cast<const unsigned short*>(context.match_pointer(&context, &match));
}

int R7LImp::R7WordCount() const { return static_cast<int>(Context(*dictionary).entry_count); }

// Walks the list with one cursor. For the units 50, 49, x, 50, y, z the count is 2; length 1 gives
// "x", length 2 gives "yz". A first unit of 48 or less gives no texts.
int R7LImp::GetEncodedRHS(const unsigned short* value, std::vector<qd_ustring>& texts) const {
  const size_t left = UnitsLeft(value);
  if (left == 0) return static_cast<int>(texts.size());
  const int count = static_cast<int>(UnitAt(value, 0)) - 48;
  size_t at = 1;
  for (int t = 0; t < count && at < left; ++t) {
    const int length = static_cast<int>(UnitAt(value, at)) - 48;
    // The loop was entered with the cursor below left, so it is now at most left and the
    // subtraction in the check cannot wrap.
    ++at;
    // A length below zero or past the image means the value is damaged:
    // keep the texts read so far.
    if (length < 0 || static_cast<size_t>(length) > left - at) break;
    qd_ustring text;
    text.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) text.push_back(UnitAt(value, at + static_cast<size_t>(i)));
    texts.push_back(std::move(text));
    at += static_cast<size_t>(length);
  }
  return static_cast<int>(texts.size());
}

int R7LImp::LookupCore(const qd_ustring& key, std::vector<qd_ustring>& texts) const {
  const unsigned short* value = nullptr;
  int entry = -1;
  if (!LookupR7(key, value, entry) || !value) return 0;
  return GetEncodedRHS(value, texts);
}

int R7LImp::Lookup(const qd_ustring& key, std::vector<FSALook_Result>& hits) const {
  std::vector<qd_ustring> direct;
  LookupCore(key, direct);
  // Direct hits go in ahead of the grammar's, and the returned size also counts whatever the
  // caller's list already held.
  for (qd_ustring& text : direct) hits.push_back(FSALook_Result{std::move(text), 1.0});
  if (grammar) GenerateDigVariants(key, hits);
  return static_cast<int>(hits.size());
}

void R7LImp::R7GetWholeRHSN(int entry, qd_ustring& value) const {
  // Without a grammar the index is -1, which is no entry number, so no real entry is skipped.
  if (entry == grammarIndex) return;
  const unsigned short* stored = RedeemIndex(entry);
  if (stored) value = ZeroTerminated(stored);
}

void R7LImp::R7GetRHSCompN(int entry, std::vector<qd_ustring>& texts) const {
  texts.clear();
  if (entry == grammarIndex) return;
  const unsigned short* stored = RedeemIndex(entry);
  if (stored) GetEncodedRHS(stored, texts);
}

// Dereferences the grammar unchecked: callers must first make sure that there is one, as both
// callers here do.
void R7LImp::Parses(const qd_ustring& key, std::vector<QD_VY_Volege>& parses) const {
  QD_VY_Vole_Parser parser;
  parser.Parse(key, *grammar);
  parser.dumpNParsesAsStrings(parses, kMaxParses);
}

void R7LImp::GenerateDigVariants(const qd_ustring& key, std::vector<FSALook_Result>& hits) const {
  if (!grammar) return;
  std::vector<QD_VY_Volege> parses;
  Parses(key, parses);
  // Only hits added here are merged: a text that the direct lookup
  // already gave comes again with its reading's weight.
  std::map<qd_ustring, size_t> positions;
  std::vector<qd_ustring> texts;
  for (const QD_VY_Volege& parse : parses) {
    texts.clear();
    LookupCore(parse.text, texts);
    for (qd_ustring& text : texts) {
      const auto found = positions.find(text);
      if (found == positions.end()) {
        // Stores the place the hit is about to take. An index stays valid when the list
        // reallocates, and the text must be copied into the map before the next statement moves it
        // away.
        positions.emplace(text, hits.size());
        hits.push_back(FSALook_Result{std::move(text), parse.weight});
      } else if (parse.weight > hits[found->second].weight) {
        // A text reached by several readings keeps its first place and its highest weight: 0.2
        // followed by 0.5 leaves one hit of 0.5.
        hits[found->second].weight = parse.weight;
      }
    }
  }
}

// Here the hits carry the readings themselves, not dictionary forms, and equal readings are not
// merged.
void R7LImp::ExtDumpDigVariants(const qd_ustring& key, std::vector<FSALook_Result>& hits) const {
  hits.clear();
  if (!grammar) return;
  std::vector<QD_VY_Volege> parses;
  Parses(key, parses);
  for (QD_VY_Volege& parse : parses)
    hits.push_back(FSALook_Result{std::move(parse.text), parse.weight});
}
