// The store through which a context and its language processors exchange
// data: a table of typed notices over one notice allocator, the context's
// properties, the run list of processors and the document protocol.
// A blackboard is used by one thread at a time; nothing in it is locked.
#ifndef QD_BLACKBOARD_H
#define QD_BLACKBOARD_H

#include "qd_language_names.h"
#include "qd_notice_allocator.h"
#include "qd_resource_usage.h"
#include "qd_vxp_notice.h"
#include "qd_vxpcore_export.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QD_VXP_Language_Processor;

// The notice table: a fixed number of entries, the used ones a prefix in
// order of first posting.
class QD_VXPCORE_EXPORT QD_BlackboardNotices {
 public:
  enum : uint32_t { kCapacity = 1024, kFreeType = 0xFFFFFFFFu };
  struct Entry {
    uint32_t type;
    QD_Notice_Metadata metadata;
    QD_Notice* notice;
  };

  QD_BlackboardNotices();
  // 1, or 0 when the table is full of other types (nothing recorded then).
  int Post(QD_Notice* notice);
  QD_Notice* Find(unsigned type) const;
  void Clear();
  uint32_t Capacity() const { return capacity_; }
  uint32_t UsedCount() const { return used_; }

 private:
  uint32_t capacity_;
  uint32_t used_ = 0;
  std::vector<Entry> entries_;
};

class QD_VXPCORE_EXPORT QD_Blackboard {
 public:
  QD_Blackboard();
  // Releases the processors that are not shared, then all memory.
  ~QD_Blackboard();
  QD_Blackboard(const QD_Blackboard&) = delete;
  QD_Blackboard& operator=(const QD_Blackboard&) = delete;

  // Switches to one fixed block of `size` bytes. 1; -51 when the size
  // cannot hold the allocator's header and one granule, or when the
  // blackboard already uses fixed memory (nothing changes then).
  int UseFixedMemory(uint64_t size);
  bool UsesFixedMemory() const { return fixed_memory_; }

  void* AllocateNotice(size_t size) { return allocator_->allocate(size); }
  QD_NoticeAllocator* GetAllocator() const { return allocator_.get(); }

  // 1 on success; 0 for a full table, a null notice or one without
  // metadata (nothing recorded).
  int PostNotice(QD_Notice* notice);
  QD_Notice* FindNotice(unsigned type) const { return notices_->Find(type); }
  const QD_BlackboardNotices& Notices() const { return *notices_; }

  void AddEngine(QD_VXP_Language_Processor* processor);
  // Forgets every notice and releases the memory of notices and payloads.
  void Erase();

  // Runs the processors in order: 1, or the first failure that is fatal.
  int Run();
  void StartDocument();
  void EndDocument();

  std::string GetContextProperty(const char* name, bool& found) const;
  bool GetBoolContextProperty(const char* name, bool& found) const;
  void SetContextProperty(const char* name, const char* value);
  std::vector<std::pair<std::string, std::string>> GetContextProperties() const {
    return properties_;
  }

  bool GetFatal() const;
  void SetFatal(bool fatal) { fatal_ = fatal; }
  void SetLogTimes(bool on) { log_times_ = on; }
  bool GetLogTimes() const { return log_times_; }
  void SetStatisticalExtractor(bool on) { statistical_extractor_ = on; }
  bool GetStatisticalExtractor() const { return statistical_extractor_; }
  uint32_t GetDocumentDepth() const { return depth_; }

  void LogPerformanceEntry(const char* label, const QD_ResourceUsageSnapshot& before,
                           const QD_ResourceUsageSnapshot& after) const;
  static bool IsZUB_LanguageSupported(QD_LanguageID_enum language);
  bool SkipFor_ZUB(const char* processor_name, QD_LanguageID_enum language) const;

 private:
  std::unique_ptr<QD_NoticeAllocator> allocator_;
  std::unique_ptr<QD_BlackboardNotices> notices_;
  std::vector<QD_VXP_Language_Processor*> processors_;
  std::vector<std::pair<std::string, std::string>> properties_;
  QD_ResourceUsageBaseline baseline_;
  bool log_times_ = false;
  uint32_t depth_ = 0;
  bool statistical_extractor_ = false;
  bool fatal_ = false;
  bool fixed_memory_ = false;
  std::unique_ptr<std::max_align_t[]> fixed_block_;
};

QD_VXPCORE_EXPORT bool QD_Notice_Exists(const QD_Blackboard* blackboard, unsigned type);
// The genre property, or "news" (logged) when it is not set.
QD_VXPCORE_EXPORT std::string QD_Effective_Genre(QD_Blackboard* blackboard,
                                                 const char* processor_name);

#endif
