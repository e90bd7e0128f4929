// What a failed delayed library load becomes in the Windows builds of the
// translator and matcher bindings: RepackagedDelayLoadException, carrying
// the fault's code, the platform's fault record and a description. The
// description is portable and tested everywhere; the structured-exception
// translator that throws it exists in the Windows builds only.
#ifndef QD_NAMESUTIL_DELAY_LOAD_FAULT_H
#define QD_NAMESUTIL_DELAY_LOAD_FAULT_H

#include <cstdint>
#include <string>

namespace qd::namesutil::internal {

// The delayed loader's fault codes: a module or a procedure not found.
constexpr std::uint32_t kDelayLoadModuleNotFound = 0xC06D007E;
constexpr std::uint32_t kDelayLoadProcedureNotFound = 0xC06D007F;
// The longest description, in characters.
constexpr std::size_t kDelayLoadDescriptionMax = 1023;

// What the loader says of the failed import.
struct DelayLoadFailure {
  std::uint32_t code = 0;
  const char* library_name = nullptr;
  bool import_by_name = true;
  const char* procedure_name = nullptr; // when imported by name
  std::uint32_t ordinal = 0;            // when imported by number
};

// "Dll %s was not found.", "Function %s was not found in %s.", "Function
// ordinal %d was not found in %s." or "Error code %#08x for Dll %s.", at
// most kDelayLoadDescriptionMax characters. Missing names read "(unknown)".
std::string describeDelayLoadFault(const DelayLoadFailure& failure);

class RepackagedDelayLoadException {
 public:
  RepackagedDelayLoadException(const DelayLoadFailure& failure, const void* fault_record)
      : code_(failure.code),
        fault_record_(fault_record),
        description_(describeDelayLoadFault(failure)) {}

  std::uint32_t code() const { return code_; }
  const void* faultRecord() const { return fault_record_; }
  const std::string& description() const { return description_; }

 private:
  std::uint32_t code_;
  const void* fault_record_;
  std::string description_;
};

} // namespace qd::namesutil::internal

#endif
