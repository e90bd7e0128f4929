// The process-wide named-entity type network: type identifiers (major
// number * 65536 + subtype number; 0 is "NONE"), their names, a weight per
// type for each source kind, and identifiers of named entity sources
// (kind * 16777216 + position). It starts with the built-in types and is
// extended from entity-types XML and at run time. Creation is guarded;
// changes are not: callers that add must not race other users.
#ifndef QD_VXP_NETYPES_H
#define QD_VXP_NETYPES_H

#include "qd_vxpcore_export.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// One type: its weights per source kind, its subtype names (entry 0 empty)
// and its full names (entry 0 the type's name, entry k "TYPE:SUBTYPE").
struct QD_NET {
  uint32_t weights[5];
  std::vector<std::string> subtypes;
  std::vector<std::string> full_names;
  // Position of each subtype name's first entry, for lookups.
  std::unordered_map<std::string, unsigned> subtype_index;
};

// One named source: its short name and "kind:short".
struct QD_NESS {
  std::string short_name;
  std::string full_name;
};

class QD_VXPCORE_EXPORT QD_CNET {
 public:
  enum : unsigned {
    kSourceKinds = 5,
    kMaxMinor = 0xFFFF,
    kMaxMajor = 0xFFFF,
    kMaxSourcePosition = 0xFFFFFF
  };

  static QD_CNET* GetInstance();
  static void Destroy();
  static bool initialized();
  bool isInitialized() const { return initialized_; }
  uint64_t size() const { return types_.size(); }

  int initBuiltIn();
  int initFile(const char* path);
  int initBuff(const char* data, unsigned length);

  // Each returns 0 and adds nothing when the identifier space is full.
  unsigned addType(const std::string& name);
  unsigned addComptype(const std::string& name);
  unsigned addSubtype(unsigned id, const std::string& name);
  unsigned addSubsource(unsigned kind, const std::string& name);

  unsigned getID(const std::string& name) const;
  const char* getName(unsigned id) const;
  uint32_t getWeight(unsigned id, unsigned kind) const;
  void setWeight(unsigned id, unsigned kind, uint32_t value);
  unsigned getSourceID(unsigned kind, const std::string& name) const;
  const char* getSourceName(unsigned id) const;
  const QD_NET* getType(unsigned major) const;
  void dump() const;

  QD_CNET(const QD_CNET&) = delete;
  QD_CNET& operator=(const QD_CNET&) = delete;

 private:
  QD_CNET();
  ~QD_CNET();
  // Parses into the network; `element_error` tells whether an element
  // error was logged in a well-formed document.
  int Parse(const char* data, unsigned length, bool& element_error);

  std::vector<QD_NET*> types_;
  // Position of each type name's first entry, for lookups.
  std::unordered_map<std::string, unsigned> type_index_;
  std::vector<QD_NESS*> sources_[kSourceKinds];
  bool initialized_ = false;
};

extern "C" {
QD_VXPCORE_EXPORT const char* QD_VXP_NET_ID_TO_STRING(unsigned id);
QD_VXPCORE_EXPORT unsigned QD_VXP_NET_STRING_TO_ID(const char* name);
QD_VXPCORE_EXPORT unsigned QD_VXP_NET_GET_WEIGHT(unsigned id, unsigned kind);
QD_VXPCORE_EXPORT const char* QD_VXP_GET_SOURCE_NAME(unsigned source_id);
QD_VXPCORE_EXPORT unsigned QD_VXP_GET_SOURCE_ID(unsigned kind, const char* name);
QD_VXPCORE_EXPORT const char* QD_VXP_GET_SOURCE_LP_NAME(unsigned kind);
QD_VXPCORE_EXPORT int QD_VXP_GET_SOURCE_LP_ID(const char* name);
}

#endif
