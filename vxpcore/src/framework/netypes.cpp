// The named-entity type network and its plain lookup functions.
#include "framework/netypes_parser.h"
#include "qd_regular_file.h"
#include "qd_error_string.h"
#include "qd_log.h"
#include "qd_ne_types.h"
#include "qd_vxp_netypes.h"

#include <cstdio>
#include <cstring>
#include <atomic>
#include <mutex>

namespace {

struct SourceKind {
  const char* name;
  const char* code;
};
// The position in this table is the kind number used in weights and in source identifiers, so the
// order must not change: "statistical" is 1, "pinned" is 4.
constexpr SourceKind kSourceKinds[QD_CNET::kSourceKinds] = {{"none", ""},
                                                            {"statistical", "STAT"},
                                                            {"gazetteer", "GAZE"},
                                                            {"regex", "REGX"},
                                                            {"pinned", "PINN"}};

struct BuiltIn {
  const char* name;
  std::vector<const char*> subtypes;
};

// The order fixes the identifiers that initBuiltIn hands out in a fresh network. TEMPORAL is the
// eighth entry and "NONE" holds position 0, so it gets 8 * 65536 = 524288, and its subtype DATE
// gets 524289.
const std::vector<BuiltIn>& BuiltIns() {
  static const std::vector<BuiltIn> types = {
      {"PERSON", {}},
      {"ORGANIZATION", {}},
      {"LOCATION", {}},
      {"FACILITY", {}},
      {"GPE", {}},
      {"VEHICLE", {}},
      {"WEAPON", {}},
      {"TEMPORAL", {"DATE", "TIME"}},
      {"IDENTIFIER",
       {"EMAIL", "URL", "DOMAIN_NAME", "IP_ADDRESS", "PHONE_NUMBER", "FAX_NUMBER",
        "PERSONAL_ID_NUM", "LATITUDE_LONGITUDE", "CREDIT_CARD_NUM", "MONEY", "PERCENT", "UTM",
        "DISTANCE", "NUMBER"}},
      {"RELIGION", {}},
      {"NATIONALITY", {}},
      {"TITLE", {}},
      {"TWITTER_USERNAME", {}},
      {"HASHTAG", {}},
      {"PRODUCT", {}}};
  return types;
}

// Entry 0 of subtypes and full_names stands for the type itself, so a minor number of 0 names the
// bare type and the first real subtype gets 1. Both lists must grow together, because the minor
// number indexes each of them. The network owns the result and deletes it in its destructor.
QD_NET* NewType(const std::string& name, uint32_t weight) {
  QD_NET* type = new QD_NET;
  for (uint32_t& w : type->weights) w = weight;
  type->subtypes.emplace_back();
  type->full_names.push_back(name);
  return type;
}

// The instance and the guard of its creation. Destroy and GetInstance are
// guarded against each other; using the network while another thread
// destroys it is the caller's fault.
std::mutex instance_mutex;
std::atomic<QD_CNET*> instance{nullptr};

} // namespace

// "NONE" takes position 0, which lets identifier 0 mean "not found" throughout, and keeps
// types_[0] valid for lookups of unknown names. Each source kind likewise starts with an entry
// with an empty short name, whose full name is the prefix for its subsources.
QD_CNET::QD_CNET() {
  type_index_.emplace("NONE", 0);
  types_.push_back(NewType("NONE", 0));
  for (unsigned kind = 0; kind < kSourceKinds; ++kind) {
    sources_[kind].push_back(new QD_NESS{"", ::kSourceKinds[kind].name});
  }
}

QD_CNET::~QD_CNET() {
  for (QD_NET* type : types_) delete type;
  for (auto& list : sources_) {
    for (QD_NESS* source : list) delete source;
  }
}

// The first load avoids the lock once the instance exists. The second, under the lock, is needed
// because another thread may have created it in between. The release store pairs with the acquire
// load, so a thread that sees the pointer also sees the finished object.
QD_CNET* QD_CNET::GetInstance() {
  QD_CNET* current = instance.load(std::memory_order_acquire);
  if (current != nullptr) return current;
  std::lock_guard<std::mutex> lock(instance_mutex);
  current = instance.load(std::memory_order_relaxed);
  if (current == nullptr) {
    current = new QD_CNET;
    instance.store(current, std::memory_order_release);
  }
  return current;
}

// Does nothing when there is no instance. Names handed out earlier point into the deleted network
// and must not be used afterwards; the next GetInstance starts again with "NONE" alone.
void QD_CNET::Destroy() {
  std::lock_guard<std::mutex> lock(instance_mutex);
  delete instance.exchange(nullptr);
}

// Looks without creating an instance, as GetInstance would.
bool QD_CNET::initialized() { return instance.load() != nullptr; }

// Can be repeated or run after a file was read, because addType and addSubtype return the
// identifier of a name that is already known.
int QD_CNET::initBuiltIn() {
  for (const BuiltIn& builtin : BuiltIns()) {
    const unsigned id = addType(builtin.name);
    for (const char* subtype : builtin.subtypes) addSubtype(id, subtype);
  }
  initialized_ = true;
  return 1;
}

// The major number sits in the upper 16 bits and the minor in the lower 16. With the built-in
// types in a fresh network "TEMPORAL:DATE" gives 8 * 65536 + 1 = 524289, and "TEMPORAL:" gives the
// bare type. An unknown subtype gives 0, not the identifier of its type.
unsigned QD_CNET::getID(const std::string& name) const {
  const size_t colon = name.find(':');
  const std::string major_name = name.substr(0, colon);
  const std::string minor_name = colon == std::string::npos ? "" : name.substr(colon + 1);
  const auto type = type_index_.find(major_name);
  const unsigned major = type == type_index_.end() ? 0 : type->second;
  unsigned minor = 0;
  if (!minor_name.empty()) {
    const auto& index = types_[major]->subtype_index;
    const auto subtype = index.find(minor_name);
    if (subtype == index.end()) return 0;
    minor = subtype->second;
  }
  return major * 65536u + minor;
}

// The pointer leads into the type's own string. Adding a subtype can move these strings, so copy
// the name if it must outlive such a change.
const char* QD_CNET::getName(unsigned id) const {
  const unsigned major = id >> 16, minor = id & 0xFFFFu;
  if (major >= types_.size()) return "NONE";
  const QD_NET* type = types_[major];
  if (minor >= type->full_names.size()) return "NONE";
  return type->full_names[minor].c_str();
}

unsigned QD_CNET::addType(const std::string& name) {
  const unsigned id = getID(name);
  // getID gives 0 both for an unknown name and for "NONE"; the name check keeps "NONE" from being
  // added a second time.
  if (id != 0 || name == "NONE") return id;
  // The current size is the number the new type would get, so this refuses the first one past the
  // limit. The 0 returned must be told apart from "NONE" by the caller.
  if (types_.size() > kMaxMajor) return 0;
  type_index_.emplace(name, static_cast<unsigned>(types_.size()));
  types_.push_back(NewType(name, 10));
  return static_cast<unsigned>(types_.size() - 1) * 65536u;
}

// Expects the identifier of a bare type: the minor number is joined with a bitwise or, which gives
// the right result when the lower 16 bits are 0. An empty name returns the type itself, and a full
// or unknown type gives 0.
unsigned QD_CNET::addSubtype(unsigned id, const std::string& name) {
  const unsigned major = id >> 16;
  if (major >= types_.size()) return 0;
  if (name.empty()) return id;
  QD_NET* type = types_[major];
  const auto known = type->subtype_index.find(name);
  if (known != type->subtype_index.end()) return id | known->second;
  if (type->subtypes.size() > kMaxMinor) return 0;
  type->subtype_index.emplace(name, static_cast<unsigned>(type->subtypes.size()));
  type->subtypes.push_back(name);
  type->full_names.push_back(type->full_names[0] + ":" + name);
  return id | static_cast<unsigned>(type->subtypes.size() - 1);
}

// Adds whichever half of "TYPE:SUBTYPE" is unknown. With the built-in types in a fresh network,
// "TEMPORAL:YEAR" finds TEMPORAL at 524288, whose entries 0 to 2 are taken, so YEAR gets 524291.
unsigned QD_CNET::addComptype(const std::string& name) {
  unsigned id = getID(name);
  if (id != 0) return id;
  const size_t colon = name.find(':');
  const std::string major_name = name.substr(0, colon);
  id = getID(major_name);
  if (id == 0) id = addType(major_name);
  // For "NONE" an identifier of 0 is the right answer, so the name decides whether the type was
  // refused.
  if (id == 0 && major_name != "NONE") return 0;
  if (colon != std::string::npos && colon + 1 < name.size()) {
    id = addSubtype(id, name.substr(colon + 1));
  }
  return id;
}

// Weights belong to the major type; a subtype's identifier reads those of its type.
uint32_t QD_CNET::getWeight(unsigned id, unsigned kind) const {
  const unsigned major = id >> 16;
  if (kind >= kSourceKinds || major >= types_.size()) return 0;
  return types_[major]->weights[kind];
}

void QD_CNET::setWeight(unsigned id, unsigned kind, uint32_t value) {
  const unsigned major = id >> 16;
  if (kind >= kSourceKinds || major >= types_.size()) return;
  types_[major]->weights[kind] = value;
}

// The kind fills the top byte (16777216 is 2 to the power 24) and the position in its list the
// lower 24 bits: the first subsource of kind 2 is 33554433. An empty name yields the kind itself.
unsigned QD_CNET::getSourceID(unsigned kind, const std::string& name) const {
  if (kind >= kSourceKinds) return 0;
  if (name.empty()) return kind * 16777216u;
  const auto& list = sources_[kind];
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->short_name == name) return kind * 16777216u + static_cast<unsigned>(i);
  }
  return 0;
}

unsigned QD_CNET::addSubsource(unsigned kind, const std::string& name) {
  if (kind >= kSourceKinds || name.empty()) return 0;
  // A known subsource has position 1 or higher, so its identifier is never 0 and the test can't
  // miss it.
  if (const unsigned id = getSourceID(kind, name)) return id;
  auto& list = sources_[kind];
  if (list.size() > kMaxSourcePosition) return 0;
  list.push_back(new QD_NESS{name, list[0]->full_name + ":" + name});
  return kind * 16777216u + static_cast<unsigned>(list.size() - 1);
}

const char* QD_CNET::getSourceName(unsigned id) const {
  // Keeps the top byte at 4 or below, the number of the last kind, so the index into sources_
  // stays in range.
  if (id > 0x4FFFFFFu) return nullptr;
  const auto& list = sources_[id >> 24];
  const unsigned position = id & 0xFFFFFFu;
  return position < list.size() ? list[position]->full_name.c_str() : nullptr;
}

const QD_NET* QD_CNET::getType(unsigned major) const {
  return major < types_.size() ? types_[major] : nullptr;
}

void QD_CNET::dump() const {
  for (size_t i = 0; i < types_.size(); ++i) {
    const QD_NET* type = types_[i];
    // The count includes entry 0, so a type without subtypes prints 1.
    std::fprintf(stderr, "ID: %d    Name: %s    # Subtypes: %d\n", static_cast<int>(i),
                 type->full_names[0].c_str(), static_cast<int>(type->subtypes.size()));
    std::fprintf(stderr, "Weights: {");
    for (uint32_t w : type->weights) std::fprintf(stderr, "%d ", static_cast<int>(w));
    std::fprintf(stderr, "}\n");
    for (size_t k = 0; k < type->subtypes.size(); ++k) {
      std::fprintf(stderr, "    %d - %s\n", static_cast<int>(k), type->subtypes[k].c_str());
    }
  }
}

// The whole text goes in as one final piece. Misplaced elements are reported through
// element_error, apart from the parser's own result.
int QD_CNET::Parse(const char* data, unsigned length, bool& element_error) {
  qd::vxpcore::internal::NETypesParser parser(*this);
  const int result = parser.ParseBuffer(data, length, 1);
  element_error = parser.Failed();
  return result;
}

int QD_CNET::initBuff(const char* data, unsigned length) {
  if (data == nullptr || length == 0 || *data == '\0') return QD_RESULT_INVALID_ARGUMENT;
  bool element_error = false;
  const int result = Parse(data, length, element_error);
  if (result == 1) initialized_ = true;
  return result;
}

int QD_CNET::initFile(const char* path) {
  if (path == nullptr || *path == '\0') return QD_RESULT_INVALID_ARGUMENT;
  QD_Log::LogMsg(QD_Log::kInfoChannel, "NETypes: reading types from %s\n", path);
  std::string text;
  if (!QD_ReadRegularFile(path, text)) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "NETypes: could not read types from '%s'.\n", path);
    return QD_RESULT_SYSTEM_ERROR;
  }
  int result = QD_RESULT_INVALID_ARGUMENT;
  // Parse takes a 32-bit length, so a larger text is refused before the cast could shorten it. An
  // empty file keeps the invalid argument result.
  if (!text.empty() && text.size() <= 0xFFFFFFFFu) {
    bool element_error = false;
    result = Parse(text.data(), static_cast<unsigned>(text.size()), element_error);
    // XML that is well formed but has elements in the wrong place ends here. Types added before
    // the faulty element stay in the network.
    if (result == 1 && element_error) result = QD_RESULT_INVALID_FILE_FORMAT;
  }
  if (result == 1) {
    initialized_ = true;
    QD_Log::LogMsg(QD_Log::kInfoChannel, "NETypes: Successfuly parsed Configuration file %s\n",
                   path);
  } else {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "NETypes: Error parsing configuration file %s\n", path);
  }
  return result;
}

extern "C" {

// QD_NE_Type_To_String is asked first, and the network when that answers "NONE". The second step
// creates the instance if there is none.
const char* QD_VXP_NET_ID_TO_STRING(unsigned id) {
  const char* name = QD_NE_Type_To_String(id);
  if (std::strcmp(name, "NONE") != 0) return name;
  return QD_CNET::GetInstance()->getName(id);
}

unsigned QD_VXP_NET_STRING_TO_ID(const char* name) {
  if (name == nullptr) return 0;
  if (const int id = QD_NE_String_To_Type(name)) return static_cast<unsigned>(id);
  return QD_CNET::GetInstance()->getID(name);
}

unsigned QD_VXP_NET_GET_WEIGHT(unsigned id, unsigned kind) {
  return QD_CNET::GetInstance()->getWeight(id, kind);
}

const char* QD_VXP_GET_SOURCE_NAME(unsigned source_id) {
  return QD_CNET::GetInstance()->getSourceName(source_id);
}

unsigned QD_VXP_GET_SOURCE_ID(unsigned kind, const char* name) {
  if (name == nullptr) return 0;
  return QD_CNET::GetInstance()->getSourceID(kind, name);
}

const char* QD_VXP_GET_SOURCE_LP_NAME(unsigned kind) {
  return kind < QD_CNET::kSourceKinds ? ::kSourceKinds[kind].name : "NONE";
}

// Takes the code or the full name, so "STAT" and "statistical" both give 1; case matters. The
// search starts at 1 because 0 is already the answer for anything unknown.
int QD_VXP_GET_SOURCE_LP_ID(const char* name) {
  if (name == nullptr) return 0;
  for (int kind = 1; kind < static_cast<int>(QD_CNET::kSourceKinds); ++kind) {
    if (std::strcmp(name, ::kSourceKinds[kind].code) == 0 ||
        std::strcmp(name, ::kSourceKinds[kind].name) == 0) {
      return kind;
    }
  }
  return 0;
}

} // extern "C"
