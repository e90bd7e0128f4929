// Contexts: reading a definition, posting a document and reading results.
#include "framework/context_imp.h"
#include "qd_regular_file.h"
#include "framework/environment_imp.h"
#include "qd_error_string.h"
#include "qd_log.h"
#include "qd_vxp_config_xml.h"
#include "qd_vxp_language_processor.h"
#include "qd_vxp_result.h"
#include "qd_vxp_result_builder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Builds a context from its XML definition, runs documents through its processors and reads the
// results back. The definition's reader stores properties on the blackboard and adds processors to
// it, after which the constructor applies the memory limit. Each processing call erases the
// blackboard, posts the input as typed notices and then runs the engines, so results belong to the
// latest document only. The result getters look up a notice by type and check how it is stored
// before handing out its data.
constexpr char kMaxMemory[] = "com.quendalsoft.vxp.max_context_memory";
constexpr char kLogTimes[] = "com.quendalsoft.vxp.log_context_times";
constexpr char kOldExtractor[] = "Statistical Entity Extractor";
constexpr char kExtractor[] = "Statistical Entity Extractor (2009)";

// Types under which the document's input is posted. The getters find notices by the same numbers,
// so changing one changes what a lookup must ask for.
enum : unsigned {
  kLanguage = 4,
  kEncoding = 5,
  kRawText = 15,
  kRawData = 24,
  kPathname = 25,
  kMimeType = 26
};

// Turns a definition into calls on the context while the parse is running: a property is stored at
// once, a processor is looked up and added when its element closes. Other elements go to the base,
// whose env values come back through the CharacterData override and so can form part of a
// processor name.
class ContextParser : public QD_VXP_Config_XML_Parser {
 public:
  ContextParser(QD_VXP_EnvironmentImp& environment, QD_VXP_ContextImp& context)
      : environment_(environment), context_(context) {}
  // Joins the errors noticed here with those the base flags, as neither kind stops the parse.
  bool Failed() const { return failed_ || GetErrorFlag(); }

  void StartElement(const char* name, const Attributes& attributes) override {
    if (std::strcmp(name, "languageprocessor") == 0) {
      ++in_processor_;
    } else if (std::strcmp(name, "property") == 0) {
      const QD_XML_NameValuePair* key = FindNVP("name", attributes);
      const QD_XML_NameValuePair* value = FindNVP("value", attributes);
      if (key != nullptr && value != nullptr) {
        context_.SetPropertyValue(key->Value(), value->Value());
      } else {
        QD_Log::LogMsg(QD_Log::kErrorChannel,
                       "property element requires 'name' and 'value' attributes.\n");
        failed_ = true;
      }
    } else {
      QD_VXP_Config_XML_Parser::StartElement(name, attributes);
    }
  }

  void EndElement(const char* name) override {
    if (std::strcmp(name, "languageprocessor") != 0 || in_processor_ == 0) return;
    // Only the outermost end tag resolves the name. With two nested elements the depth goes 2, 1,
    // 0, and the text gathered at both levels is looked up once, at 0.
    if (--in_processor_ > 0) return;
    // The old name is replaced before the lookup, so either spelling finds the same processor and
    // switches on the blackboard's extractor setting below.
    if (name_ == kOldExtractor) {
      QD_Log::LogMsg(QD_Log::kInfoChannel, "Loading Statistical Entity Extractor (2009)\n");
      name_ = kExtractor;
    }
    if (name_.empty()) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Context specifies undefined Empty Language Processor.\n");
      return;
    }
    if (name_ == kExtractor) context_.Blackboard().SetStatisticalExtractor(true);
    QD_VXP_Language_Processor* processor = environment_.FindLPByName(name_.c_str());
    if (processor == nullptr) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Context specifies undefined Language Processor '%s'.\n", name_.c_str());
      // Parsing goes on after an unknown processor, so one pass can log several; the constructor
      // turns the flag into a failed status.
      failed_ = true;
    } else {
      context_.AddProcessor(processor);
    }
    // Without this the next element's name would be appended to this one.
    name_.clear();
  }

  void CharacterData(const char* text, unsigned int length) override {
    // Text outside a processor element, such as indentation, is dropped. Inside, nothing is
    // trimmed, so stray spaces become part of the name and the lookup misses.
    if (in_processor_ > 0) name_.append(text, length);
  }

 private:
  QD_VXP_EnvironmentImp& environment_;
  QD_VXP_ContextImp& context_;
  // Depth of open languageprocessor elements: nested text is part of the name.
  int in_processor_ = 0;
  std::string name_;
  bool failed_ = false;
};

// Posts one notice built from a single add.
template <typename Add>
void Post(QD_Blackboard& blackboard, unsigned type, Add add) {
  // Each notice gets a builder of its own, and the add must fill it before PostNotice is called.
  QD_VXP_ResultBuilder builder(blackboard, type);
  add(builder);
  builder.PostNotice();
}

const unsigned char* Bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}

} // namespace

QD_VXP_Context::~QD_VXP_Context() = default;

// Parses the definition, which fills the blackboard and the run list, and then applies the
// settings found in it. A bad definition is reported through Status(), while a bad memory size
// throws.
QD_VXP_ContextImp::QD_VXP_ContextImp(QD_VXP_EnvironmentImp* environment, const char* definition,
                                     unsigned length)
    : environment_(environment), blackboard_(new QD_Blackboard) {
  {
    ContextParser parser(*environment, *this);
    status_ = parser.ParseBuffer(definition, length, 1);
    // The parse can succeed as XML and still hold a bad element; only a clean parse result is
    // overridden, so a parser error code is kept.
    if (status_ == 1 && parser.Failed()) status_ = QD_RESULT_INVALID_FILE_FORMAT;
  }
  if (status_ != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "XML Error on Context Definition\n");
    return;
  }
  bool found = false;
  // The limit is itself a property from the definition, so it can be read only after the parse.
  const std::string limit = blackboard_->GetContextProperty(kMaxMemory, found);
  if (found) {
    char* end = nullptr;
    errno = 0;
    // "1048576" is consumed whole and accepted as a size, while "64k" leaves end at the 'k' and is
    // refused. errno is cleared beforehand because strtoull sets it on overflow but does not reset
    // it on success.
    const unsigned long long size = std::strtoull(limit.c_str(), &end, 10);
    // Trailing characters, an overflow or a block that cannot hold the
    // allocator's header make the context unusable.
    if (*end != '\0' || errno == ERANGE || blackboard_->UseFixedMemory(size) != 1) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Invalid memory size %s for com.quendalsoft.vxp.max_context_memory\n",
                     limit.c_str());
      throw std::invalid_argument("invalid context memory size");
    }
  }
  ResetBlackboard();
}

QD_VXP_ContextImp::~QD_VXP_ContextImp() = default;

// Keeps the factory list in step with the engines, so the report follows the order of the
// definition and names a processor twice if it was added twice.
void QD_VXP_ContextImp::AddProcessor(QD_VXP_Language_Processor* processor) {
  blackboard_->AddEngine(processor);
  factories_.push_back(processor->GetFactory());
}

void QD_VXP_ContextImp::Snapshot(QD_ResourceUsageSnapshot& out) { baseline_.GetSnapshot(out); }

// Empties the blackboard for the next document. It also switches on time logging when the property
// asks for it; once on, the property is no longer consulted, so the baseline is set and the
// headers are printed a single time.
void QD_VXP_ContextImp::ResetBlackboard() {
  if (!blackboard_->GetLogTimes()) {
    bool found = false;
    // The call fills in found, so it has to stand to the left of the test.
    if (blackboard_->GetBoolContextProperty(kLogTimes, found) && found) {
      blackboard_->SetLogTimes(true);
      baseline_.Initialize();
      char headers[256];
      QD_ResourceUsageSnapshot::GetColumnHeaders(headers, sizeof headers);
      QD_Log::LogMsg(QD_Log::kPerformanceChannel, "%30s  %s\n", "", headers);
    }
  }
  blackboard_->Erase();
}

void QD_VXP_ContextImp::StartDocument() { blackboard_->StartDocument(); }
void QD_VXP_ContextImp::EndDocument() { blackboard_->EndDocument(); }

// Brackets the run with the start and end of the document; the end is signalled whatever code Run
// returned, and that code is passed on.
int QD_VXP_ContextImp::Process() {
  StartDocument();
  const bool timing = blackboard_->GetLogTimes();
  QD_ResourceUsageSnapshot before, after;
  if (timing) Snapshot(before);
  const int result = blackboard_->Run();
  if (timing) {
    Snapshot(after);
    blackboard_->LogPerformanceEntry("runbb", before, after);
    QD_Log::LogMsg(QD_Log::kPerformanceChannel, "\n");
  }
  EndDocument();
  return result;
}

// Common path for byte input from memory or from a file. The erase comes first, as it would
// otherwise wipe the input, and all notices are posted before Process starts the engines.
int QD_VXP_ContextImp::ProcessBytes(const unsigned char* data, unsigned length,
                                    QD_LanguageID_enum language, const char* encoding,
                                    const char* mime_type, const char* path) {
  ResetBlackboard();
  const bool timing = blackboard_->GetLogTimes();
  QD_ResourceUsageSnapshot before, after;
  if (timing) Snapshot(before);
  QD_Blackboard& bb = *blackboard_;
  Post(bb, kRawData, [&](QD_VXP_ResultBuilder& b) { b.AddString(data, length); });
  // Language 0 and null strings mean "not given": no notice is posted, so a lookup of that type
  // finds none instead of an empty value.
  if (language != 0) {
    Post(bb, kLanguage,
         [&](QD_VXP_ResultBuilder& b) { b.AddUnsignedInteger(static_cast<unsigned>(language)); });
  }
  if (encoding != nullptr) {
    Post(bb, kEncoding, [&](QD_VXP_ResultBuilder& b) { b.AddString(Bytes(encoding)); });
  }
  if (mime_type != nullptr) {
    Post(bb, kMimeType, [&](QD_VXP_ResultBuilder& b) { b.AddString(Bytes(mime_type)); });
  }
  if (path != nullptr) {
    Post(bb, kPathname, [&](QD_VXP_ResultBuilder& b) { b.AddString(Bytes(path)); });
  }
  if (timing) {
    Snapshot(after);
    bb.LogPerformanceEntry("ProcessBuffer post data to bb", before, after);
  }
  return Process();
}

int QD_VXP_ContextImp::ProcessBuffer(const unsigned char* data, unsigned length,
                                     QD_LanguageID_enum language, const char* encoding,
                                     const char* mime_type) {
  // Null data is accepted only with length 0, which is processed as an empty document.
  if (data == nullptr && length != 0) return QD_RESULT_INVALID_ARGUMENT;
  return ProcessBytes(data, length, language, encoding, mime_type, nullptr);
}

// Posts the text directly as raw text, without a raw data notice, and names the encoding itself
// instead of taking it from the caller.
int QD_VXP_ContextImp::ProcessUTF16Buffer(const unsigned short* text, unsigned length,
                                          QD_LanguageID_enum language) {
  if (text == nullptr && length != 0) return QD_RESULT_INVALID_ARGUMENT;
  ResetBlackboard();
  const bool timing = blackboard_->GetLogTimes();
  QD_ResourceUsageSnapshot before, after;
  if (timing) Snapshot(before);
  QD_Blackboard& bb = *blackboard_;
  if (language != 0) {
    Post(bb, kLanguage,
         [&](QD_VXP_ResultBuilder& b) { b.AddUnsignedInteger(static_cast<unsigned>(language)); });
  }
  // The 6 is the length of "UTF-16" without its terminator.
  Post(bb, kEncoding, [&](QD_VXP_ResultBuilder& b) { b.AddString(Bytes("UTF-16"), 6); });
  Post(bb, kRawText, [&](QD_VXP_ResultBuilder& b) { b.AddChar16String(text, length); });
  if (timing) {
    Snapshot(after);
    bb.LogPerformanceEntry("ProcessUTF16 post data to bb", before, after);
  }
  return Process();
}

// Reads the whole file into memory and hands it to ProcessBytes along with its path. The
// blackboard is erased only there, so when opening or reading fails, the previous document's
// results are still in place.
int QD_VXP_ContextImp::ProcessFile(const char* path, QD_LanguageID_enum language,
                                   const char* encoding, const char* mime_type) {
  if (path == nullptr) return QD_RESULT_INVALID_ARGUMENT;
  const bool timing = blackboard_->GetLogTimes();
  QD_ResourceUsageSnapshot before, after;
  if (timing) Snapshot(before);
  std::FILE* file = QD_OpenRegularFile(path);
  if (file == nullptr) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Couldn't open file: %s: %s\n", path,
                   std::strerror(errno));
    return QD_RESULT_FILE_NOT_FOUND;
  }
  long size = -1;
  // Measures the file by seeking to its end; size stays -1 if the seek fails, and ftell also
  // returns -1 on failure. The seek back to the start is needed, or the reads below would begin at
  // the end.
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Couldn't read file: %s\n", path);
    std::fclose(file);
    return QD_RESULT_FILE_NOT_FOUND;
  }
  // The processing call's length is 32-bit: a longer file would be cut.
  if (static_cast<unsigned long>(size) > UINT32_MAX) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "File too large to process (%ld bytes): %s\n", size,
                   path);
    std::fclose(file);
    return QD_RESULT_SYSTEM_ERROR;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(size));
  // A file of 2500 bytes arrives as chunks of 1024, 1024 and 452.
  char chunk[1024];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  // Checked again on what was really read, since the file may have grown after it was measured.
  if (bytes.size() > UINT32_MAX) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "File too large to process: %s\n", path);
    return QD_RESULT_SYSTEM_ERROR;
  }
  if (timing) {
    Snapshot(after);
    blackboard_->LogPerformanceEntry("ProcessFile reading file", before, after);
  }
  const int result = ProcessBytes(Bytes(bytes.data()), static_cast<unsigned>(bytes.size()),
                                  language, encoding, mime_type, path);
  if (result != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Failed to process '%s', error code %d\n", path, result);
  }
  return result;
}

// Unlike the other getters this one also throws when the notice is absent, because every unsigned
// value could be a real result.
unsigned QD_VXP_ContextImp::GetIntegerResult(unsigned type) {
  const QD_Notice* notice = blackboard_->FindNotice(type);
  if (notice == nullptr || notice->GetMetadata()->storage_kind != QD_NOTICE_INTEGER) {
    throw QD_VXP_InvalidResultRequest("Invalid Result Type for GetIntegerResult");
  }
  // An integer notice carries its value in the data pointer itself, so the pointer is converted
  // and must not be followed.
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(notice->GetData()));
}

// Returns null for an absent notice and throws for one of another kind. The text is the notice's
// own storage, so the caller must not free it or use it after the blackboard is erased.
const char* QD_VXP_ContextImp::GetStringResult(unsigned type) {
  const QD_Notice* notice = blackboard_->FindNotice(type);
  if (notice == nullptr) return nullptr;
  if (notice->GetMetadata()->storage_kind != QD_NOTICE_CHAR8_TEXT) {
    throw QD_VXP_InvalidResultRequest("Invalid Result Type for GetStringResult");
  }
  return static_cast<const char*>(notice->GetData());
}

const unsigned short* QD_VXP_ContextImp::GetUTF16StringResult(unsigned type, unsigned& length) {
  const QD_Notice* notice = blackboard_->FindNotice(type);
  if (notice == nullptr) return nullptr;
  if (notice->GetMetadata()->storage_kind != QD_NOTICE_CHAR16_TEXT) {
    throw QD_VXP_InvalidResultRequest("Invalid Result Type for GetUTF16StringResult");
  }
  // The size is in bytes: 10 bytes give a length of 5. When null is returned, length is left as
  // the caller had it.
  length = static_cast<unsigned>(notice->GetSize() / 2);
  return static_cast<const unsigned short*>(notice->GetData());
}

// Accepts vectors of single unsigned values and of three grouped kinds, all returned as a plain
// unsigned array. The count is taken from the header as it stands and is not scaled by the element
// kind, so the caller has to know the layout of the type it asks for.
const unsigned* QD_VXP_ContextImp::GetUnsignedIntegerArrayResults(unsigned type, unsigned& count) {
  const QD_Notice* notice = blackboard_->FindNotice(type);
  if (notice == nullptr) return nullptr;
  const QD_Notice_Metadata* metadata = notice->GetMetadata();
  const uint64_t element = metadata->element_kind;
  if (metadata->storage_kind != QD_NOTICE_VECTOR ||
      (element != QD_ELEMENT_UINT && element != QD_ELEMENT_UINT_PAIR &&
       element != QD_ELEMENT_UINT_TRIPLE && element != QD_ELEMENT_UINT_RUN)) {
    throw QD_VXP_InvalidResultRequest("Invalid Result Type for GetUnsignedIntegerArrayResults");
  }
  const auto* header = static_cast<const QD_Notice_VectorHeader*>(notice->GetData());
  count = header->count;
  return reinterpret_cast<const unsigned*>(static_cast<const char*>(notice->GetData()) + 16);
}

QD_VXP_ResultIterator* QD_VXP_ContextImp::GetResultIterator(unsigned type) {
  return QD_VXP_CreateResultIterator(blackboard_.get(), type);
}

// Ends the life of an iterator from GetResultIterator, which the caller owns until then; null does
// nothing.
void QD_VXP_ContextImp::DestroyResultIterator(QD_VXP_ResultIterator* iterator) { delete iterator; }

// Erases all notices, so pointers obtained earlier from the getters must not be used afterwards.
void QD_VXP_ContextImp::DestroyResultStorage() { blackboard_->Erase(); }

void QD_VXP_ContextImp::SetPropertyValue(const char* name, const char* value) {
  if (name == nullptr || value == nullptr) return;
  blackboard_->SetContextProperty(name, value);
}

// Returns whether the property exists. A value cut to fit still counts as found, and the buffer is
// not touched when there is none.
bool QD_VXP_ContextImp::GetPropertyValue(const char* name, char* buffer, unsigned size) {
  if (name == nullptr) return false;
  bool found = false;
  const std::string value = blackboard_->GetContextProperty(name, found);
  if (found) qd::vxpcore::internal::CopyTruncated(value, buffer, size);
  return found;
}

// Writes name, bar, info, bar for each processor and one more bar at the end: a single processor
// "A" with info "x" gives "A|x||". A null factory still yields its two bars, so the fields keep
// their positions.
void QD_VXP_ContextImp::GetProcessorReport(char* buffer, unsigned size) {
  std::string report;
  for (const QD_VXP_Language_Processor_Factory* factory : factories_) {
    if (factory != nullptr) {
      report += factory->GetDeclaredName();
      report += '|';
      if (const char* info = factory->GetInfo()) report += info;
    } else {
      report += '|';
    }
    report += '|';
  }
  report += '|';
  qd::vxpcore::internal::CopyTruncated(report, buffer, size);
}

const QD_Notice* QD_VXP_ContextImp::LNI_FindNotice(unsigned type) const {
  return blackboard_->FindNotice(type);
}
