// The gazetteer loaders: plain source texts through the lexicon reader and
// name-list XML through the utilities' name-list parser.
#include "qd_gaz_dictionary_builder.h"
#include "qd_regular_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "qd_error_string.h"
#include "qd_ldf.h"
#include "qd_log.h"
#include "qd_nm_xml_list_parser.h"
#include "qd_vxp_netypes.h"
#include "qd_xwchar.h"

namespace {

// Loads the names of one entity type into a QD_AC_Dictionary, either from a line-based source text
// or from name-list XML. A full load registers the type name with QD_CNET, keeps a copy of its
// text in the builder, ties the returned id to that copy with AddIndex2NE, and then adds the names
// under that id. In type-only mode a loader stops once the type is registered, which is why the
// dictionary may then be null. Both loaders return 1 on success and another code on failure.
const char kComponent[] = "Gazetteer Builder";
// Longer XML names are cut rather than dropped: of a name of 600 units, the first 512 are added.
constexpr size_t kMaxXmlNameUnits = 512;
constexpr size_t kTypeScanBlock = 1024;

std::string Utf8(const unsigned short* units, size_t length) {
  std::string out;
  qd_ustrtostr(out, qd_ustring(units, length));
  return out;
}

// The units of a line before its first carriage return or line feed.
unsigned LineLength(const QD_Char16Buf& line) {
  // The bound on line.length comes first, so the buffer needs no terminator. A line holding just
  // "\r\n" gives 0.
  unsigned n = 0;
  while (n < line.length && line.buffer[n] != '\r' && line.buffer[n] != '\n') ++n;
  return n;
}

bool ReadAll(std::FILE* file, std::string& text) { return QD_ReadRegularStream(file, text); }

// The text of the last <type> before the first </type>, registered as it
// stands; reads only as far as that end tag. 0 when there is none.
unsigned ScanType(std::FILE* file) {
  // Grows by one block per pass and keeps what was read before, so the start tag can still be
  // found when it lies blocks ahead of its end tag.
  std::string text;
  char block[kTypeScanBlock];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    // Look again only where the end tag could now be, across the seam.
    const size_t from = text.size() >= 6 ? text.size() - 6 : 0;
    // The search start has to be taken before this append. It backs up 6 characters, one less than
    // the length of "</type>": if a block ends in "</typ" and the next begins with "e>", the
    // search still sees the whole tag.
    text.append(block, got);
    const size_t end = text.find("</type>", from);
    if (end == std::string::npos) continue;
    const size_t start = text.rfind("<type>", end);
    if (start == std::string::npos) return 0;
    const size_t begin = start + 6;
    return QD_CNET::GetInstance()->addComptype(text.substr(begin, end - begin));
  }
  return 0;
}

} // namespace

QD_GAZ_Dictionary_Builder::QD_GAZ_Dictionary_Builder() = default;
QD_GAZ_Dictionary_Builder::~QD_GAZ_Dictionary_Builder() = default;

// Returns a NUL-terminated copy that the builder owns through type_texts_. Growing that container
// moves the owning pointers but not the arrays, so pointers returned earlier stay valid while the
// builder keeps them.
unsigned short* QD_GAZ_Dictionary_Builder::KeepTypeText(const unsigned short* units,
                                                        size_t length) {
  auto copy = std::make_unique<unsigned short[]>(length + 1);
  std::copy(units, units + length, copy.get());
  copy[length] = 0;
  type_texts_.push_back(std::move(copy));
  return type_texts_.back().get();
}

int QD_GAZ_Dictionary_Builder::InitializeFromSource(QD_AC_Dictionary* dictionary, const char* path,
                                                    unsigned value, bool typeOnly) {
  if (path == nullptr || (dictionary == nullptr && !typeOnly)) return QD_RESULT_INVALID_ARGUMENT;
  int line_count = 0;
  try {
    QD_LexicalDataFile file(path);
    unsigned short buffer[QD_LexicalDataFile::kLineUnits];
    bool have_type = false;
    unsigned id = 0;
    for (;;) {
      // Counted before the read and for comment and blank lines too, so the number in the log is
      // the line being read, starting from 1.
      ++line_count;
      QD_Char16Buf line(buffer, QD_LexicalDataFile::kLineUnits);
      if (!file.NextLine(line)) break;
      // Cuts the line ending off, so that it becomes part of neither the type text nor a lexeme.
      line.length = LineLength(line);
      // Comments are dropped before the type test, so a source may open with '#' lines ahead of
      // its type line.
      if (line.length > 0 && line.buffer[0] == '#') continue;
      if (!have_type) {
        have_type = true;
        // The buffer is overwritten by the next line, so the type text is copied out before
        // AddIndex2NE receives a pointer to it.
        unsigned short* type_text = KeepTypeText(line.buffer, line.length);
        id = QD_CNET::GetInstance()->addComptype(Utf8(type_text, line.length));
        // Leaves before the first use of dictionary, which may be null in this mode.
        if (typeOnly) return 1;
        dictionary->AddIndex2NE(id, QD_Char16Buf(type_text, line.length));
        continue;
      }
      // An empty name would match everywhere; such a line names nothing.
      if (line.length == 0) continue;
      dictionary->AddLexeme(id, line, value);
    }
    return 1;
  } catch (const MalformedUnicodeEscapeException& e) {
    // This handler alone reports the line number. Lexemes added before an exception stay in the
    // dictionary, as nothing here takes them out.
    QD_Log::LogMsg(QD_Log::kErrorChannel, "%s: %s (line %d): %s.\n", kComponent, path, line_count,
                   e.what());
  } catch (const QD_Exception& e) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "%s: %s: %s.\n", kComponent, path, e.what());
  } catch (...) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "%s: %s: %s.\n", kComponent, path, "unknown error");
  }
  return QD_RESULT_SYSTEM_ERROR;
}

int QD_GAZ_Dictionary_Builder::InitializeFromXMLSource(QD_AC_Dictionary* dictionary,
                                                       const char* path, unsigned value,
                                                       bool typeOnly) {
  if (path == nullptr || (dictionary == nullptr && !typeOnly)) return QD_RESULT_INVALID_ARGUMENT;
  std::FILE* file = QD_OpenRegularFile(path);
  if (file == nullptr) return QD_RESULT_FILE_NOT_FOUND;
  if (typeOnly) {
    const unsigned id = ScanType(file);
    std::fclose(file);
    return id != 0 ? 1 : QD_RESULT_INVALID_FILE_FORMAT;
  }
  std::string text;
  const bool read = ReadAll(file, text);
  std::fclose(file);
  if (!read) return QD_RESULT_SYSTEM_ERROR;
  // ParseBuffer takes an unsigned length; a larger size would be shortened by the cast and only
  // part of the text parsed.
  if (text.size() > 0xFFFFFFFFu) return QD_RESULT_INVALID_FILE_FORMAT;

  QDNM::NameListXMLParser parser;
  const int parsed = parser.ParseBuffer(text.data(), static_cast<unsigned>(text.size()), true);
  if (parsed != 1) return parsed;

  const std::string& type_name = parser.HeaderTypeName();
  // One unit per byte is enough, since UTF-8 never needs more UTF-16 units than it has bytes: a
  // four-byte sequence becomes two units. The extra element leaves room for the terminator that
  // qd_xwcslen looks for.
  std::vector<unsigned short> units(type_name.size() + 1);
  qd_xutf8toutf16n(units.data(), units.size(), type_name.data(), type_name.size());
  const size_t type_length = qd_xwcslen(units.data());
  unsigned short* type_text = KeepTypeText(units.data(), type_length);
  const unsigned id = QD_CNET::GetInstance()->addComptype(Utf8(type_text, type_length));
  dictionary->AddIndex2NE(id, QD_Char16Buf(type_text, static_cast<unsigned>(type_length)));
  if (id == 0) return QD_RESULT_INVALID_FILE_FORMAT;

  std::vector<unsigned short> name;
  for (const QDNM::SimpleEntity& entity : parser.Entities()) {
    for (const QDNM::SimpleName& simple : entity.names) {
      const size_t length = std::min(simple.text.size(), kMaxXmlNameUnits);
      if (length == 0) continue;
      name.assign(simple.text.begin(), simple.text.begin() + length);
      dictionary->AddLexeme(id, QD_Char16Buf(name.data(), static_cast<unsigned>(length)), value);
    }
  }
  return 1;
}

int QD_GAZ_Dictionary_Builder::InitializeFromDictionary(QD_AC_Dictionary*, const char*, bool) {
  return QD_RESULT_SYSTEM_ERROR;
}
