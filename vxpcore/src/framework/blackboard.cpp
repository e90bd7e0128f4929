// The blackboard: notice table, memory policy, properties, the run of the
// processors and the document protocol.
#include "qd_blackboard.h"

#include "qd_error_string.h"
#include "qd_log.h"
#include "qd_vxp_language_processor.h"

#include <cstring>
#include <exception>
#include <new>

// Keeps the current results in a table with one notice per type and runs the registered processors
// in the order they were added. The table holds notices by pointer, so it is emptied before the
// memory behind them is reset or replaced. Run decides from each processor's result, the fatal
// mark and a context property whether to go on. StartDocument and EndDocument share a depth
// counter, so nested pairs do not reach the processors. Context properties are name and value
// strings that also steer genre and skipping.
QD_BlackboardNotices::QD_BlackboardNotices()
    : capacity_(kCapacity), entries_(kCapacity, Entry{kFreeType, {}, nullptr}) {}

// A notice of a type already present takes over that entry, so a type never appears twice and a
// repost works even when the table is full. A new type needs a free entry and gives 0 when there
// is none. The metadata is copied, but the notice is kept by pointer and must outlive its entry.
int QD_BlackboardNotices::Post(QD_Notice* notice) {
  const uint32_t type = notice->GetType();
  for (uint32_t i = 0; i < used_; ++i) {
    if (entries_[i].type == type) {
      entries_[i] = Entry{type, *notice->GetMetadata(), notice};
      return 1;
    }
  }
  if (used_ == capacity_) return 0;
  entries_[used_++] = Entry{type, *notice->GetMetadata(), notice};
  return 1;
}

QD_Notice* QD_BlackboardNotices::Find(unsigned type) const {
  for (uint32_t i = 0; i < used_; ++i) {
    if (entries_[i].type == type) return entries_[i].notice;
  }
  return nullptr;
}

void QD_BlackboardNotices::Clear() {
  for (uint32_t i = 0; i < used_; ++i) entries_[i] = Entry{kFreeType, {}, nullptr};
  used_ = 0;
}

QD_Blackboard::QD_Blackboard()
    : allocator_(std::make_unique<QD_OpnewNoticeAllocator>()),
      notices_(std::make_unique<QD_BlackboardNotices>()) {}

QD_Blackboard::~QD_Blackboard() {
  // Shared processors are left alone here; the others are released together with the blackboard.
  for (QD_VXP_Language_Processor* p : processors_) {
    if (!p->IsShared()) p->Release();
  }
  notices_->Clear();
  // The segment allocator lives on the fixed block: drop it first.
  allocator_.reset();
  fixed_block_.reset();
}

// Can succeed only once per blackboard. The block is obtained before the notices are dropped, so a
// failed allocation of it leaves the old allocator and the posted notices in place.
int QD_Blackboard::UseFixedMemory(uint64_t size) {
  // Anything smaller could not even hold the allocator's own header.
  const uint64_t minimum =
      QD_SegmentNoticeAllocator::kHeaderSize + QD_SegmentNoticeAllocator::kGranule;
  if (fixed_memory_ || size < minimum || size > SIZE_MAX - sizeof(std::max_align_t))
    return QD_RESULT_INVALID_ARGUMENT;
  // Rounds up to whole alignment units: where a unit has 16 bytes, a size of 1000 takes 63 units,
  // or 1008 bytes.
  const size_t units = (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  std::unique_ptr<std::max_align_t[]> block;
  try {
    block = std::make_unique<std::max_align_t[]>(units);
  } catch (const std::bad_alloc&) {
    return QD_RESULT_OUT_OF_MEMORY;
  }
  notices_->Clear();
  allocator_ = std::make_unique<QD_SegmentNoticeAllocator>(block.get(), size);
  fixed_block_ = std::move(block);
  fixed_memory_ = true;
  return 1;
}

int QD_Blackboard::PostNotice(QD_Notice* notice) {
  // Post copies the metadata through this pointer, so a notice without any has to be turned away
  // first.
  if (notice == nullptr || notice->GetMetadata() == nullptr) return 0;
  QD_Log::LogMsg(QD_Log::kInfoChannel, "Adding Notice, type %d data %p\n",
                 static_cast<int>(notice->GetType()), notice->GetData());
  return notices_->Post(notice);
}

void QD_Blackboard::AddEngine(QD_VXP_Language_Processor* processor) {
  processors_.push_back(processor);
}

void QD_Blackboard::Erase() {
  notices_->Clear();
  allocator_->reset();
}

namespace {

// Falls back to an empty string, so the result can go straight to a %s.
const char* FactoryName(const QD_VXP_Language_Processor* p) {
  const QD_VXP_Language_Processor_Factory* f = p->GetFactory();
  const char* name = f != nullptr ? f->GetName() : nullptr;
  return name != nullptr ? name : "";
}

} // namespace

// An exception ends the run at once, whatever the properties say. bad_alloc has to be caught
// before std::exception, its base class, to get its own result code.
int QD_Blackboard::Run() {
  fatal_ = false;
  for (QD_VXP_Language_Processor* p : processors_) {
    QD_ResourceUsageSnapshot before;
    if (log_times_) baseline_.GetSnapshot(before);
    int result;
    try {
      result = p->Process(this);
    } catch (const std::bad_alloc& e) {
      QD_Log::LogMsg(QD_Log::kErrorChannel, "Language Processor '%s' Caught exception: %s\n",
                     FactoryName(p), e.what());
      return QD_RESULT_OUT_OF_MEMORY;
    } catch (const std::exception& e) {
      QD_Log::LogMsg(QD_Log::kErrorChannel, "Language Processor '%s' Caught exception: %s\n",
                     FactoryName(p), e.what());
      return -1;
    }
    if (log_times_) {
      QD_ResourceUsageSnapshot after;
      baseline_.GetSnapshot(after);
      LogPerformanceEntry(FactoryName(p), before, after);
    }
    if (result != 1) {
      QD_Log::LogMsg(QD_Log::kWarningChannel, "Language Processor '%s' returned non-OK, %d\n",
                     FactoryName(p), result);
      // Any result but 1 is logged, yet it stops the run only when GetFatal agrees. Otherwise the
      // next processor runs, and Run can still return 1 at the end.
      if (GetFatal()) return result;
    }
  }
  return 1;
}

// For the calls start, start, end, end the depth goes 1, 2, 1, 0, and the processors hear only the
// first start and the last end.
void QD_Blackboard::StartDocument() {
  if (++depth_ == 1) {
    for (QD_VXP_Language_Processor* p : processors_) p->StartDocument();
  }
}

void QD_Blackboard::EndDocument() {
  // An unmatched end still reaches the processors.
  if (depth_ > 0 && --depth_ > 0) return;
  for (QD_VXP_Language_Processor* p : processors_) p->EndDocument();
}

// The found flag tells a property set to an empty string from one that is not set.
std::string QD_Blackboard::GetContextProperty(const char* name, bool& found) const {
  for (const auto& [n, v] : properties_) {
    if (n == name) {
      found = true;
      return v;
    }
  }
  found = false;
  return std::string();
}

// The comparison is case-sensitive: "Yes" is logged as not recognized and gives false, with found
// still true.
bool QD_Blackboard::GetBoolContextProperty(const char* name, bool& found) const {
  std::string value = GetContextProperty(name, found);
  if (!found) return false;
  if (value == "yes" || value == "true") return true;
  if (value == "no" || value == "false") return false;
  QD_Log::LogMsg(QD_Log::kWarningChannel, "Boolean property '%s', value '%s' not recognized.\n",
                 name, value.c_str());
  return false;
}

void QD_Blackboard::SetContextProperty(const char* name, const char* value) {
  for (auto& [n, v] : properties_) {
    if (n == name) {
      v = value;
      return;
    }
  }
  properties_.emplace_back(name, value);
}

// The mark alone is not enough: with the ignore_errors property on, a marked error no longer stops
// Run.
bool QD_Blackboard::GetFatal() const {
  if (!fatal_) return false;
  bool found;
  return !GetBoolContextProperty("com.quendalsoft.vxp.ignore_errors", found);
}

void QD_Blackboard::LogPerformanceEntry(const char* label, const QD_ResourceUsageSnapshot& before,
                                        const QD_ResourceUsageSnapshot& after) const {
  QD_ResourceUsageSnapshot diff(after);
  diff -= before;
  char figures[256];
  diff.format(figures, sizeof figures);
  QD_Log::LogMsg(QD_Log::kPerformanceChannel, "%30s: %s\n", label, figures);
}

bool QD_Blackboard::IsZUB_LanguageSupported(QD_LanguageID_enum language) {
  static const int kLanguages[] = {2,  10, 11, 14, 15, 18, 23, 24, 26, 36,
                                   37, 39, 41, 43, 47, 53, 56, 59, 60, 61};
  for (int l : kLanguages) {
    if (l == static_cast<int>(language)) return true;
  }
  return false;
}

// The language is tested first, so an unsupported one returns without reading the property or
// logging.
bool QD_Blackboard::SkipFor_ZUB(const char* processor_name, QD_LanguageID_enum language) const {
  if (!IsZUB_LanguageSupported(language)) return false;
  bool found;
  if (!GetBoolContextProperty("com.quendalsoft.oqa.optimize", found)) return false;
  const char* language_name = QD_LanguageNameFromLanguageID(language);
  QD_Log::LogMsg(QD_Log::kInfoChannel,
                 "%s: Context specifies com.quendalsoft.oqa.optimize, skipping for '%s'.\n",
                 processor_name, language_name != nullptr ? language_name : "");
  return true;
}

bool QD_Notice_Exists(const QD_Blackboard* blackboard, unsigned type) {
  return blackboard->FindNotice(type) != nullptr;
}

std::string QD_Effective_Genre(QD_Blackboard* blackboard, const char* processor_name) {
  bool found;
  std::string genre = blackboard->GetContextProperty("com.quendalsoft.vxp.genre", found);
  // A genre that is set comes back as it is, even when empty; the default applies only to a
  // missing property.
  if (found) return genre;
  QD_Log::LogMsg(QD_Log::kInfoChannel, "%s: No genre specified.  Assuming %s.\n", processor_name,
                 "news");
  return "news";
}
