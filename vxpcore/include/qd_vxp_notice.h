// One datum on a blackboard (a notice) and the constant description of its
// type. Notices live in blackboard memory and are never freed one by one:
// the blackboard releases them in bulk when it is erased or destroyed.
#ifndef QD_VXP_NOTICE_H
#define QD_VXP_NOTICE_H

#include "qd_vxpcore_export.h"

#include <cstddef>
#include <cstdint>

class QD_Blackboard;

// How a notice holds its payload.
enum QD_Notice_StorageKind : uint64_t {
  QD_NOTICE_INTEGER = 1,       // the data pointer's value is the datum
  QD_NOTICE_CHAR8_TEXT = 2,    // NUL-terminated 8-bit text
  QD_NOTICE_CHAR16_TEXT = 4,   // NUL-terminated UTF-16 text
  QD_NOTICE_RAW_BYTES = 5,     // bytes
  QD_NOTICE_VECTOR = 6,        // vector header and fixed-size elements
  QD_NOTICE_CHAR16_SPARSE = 7, // UTF-16 string lists per token
  QD_NOTICE_CHAR8_SPARSE = 8   // 8-bit string lists per token
};

// Element kinds of QD_NOTICE_VECTOR payloads.
enum QD_Notice_ElementKind : uint64_t {
  QD_ELEMENT_UINT = 2,
  QD_ELEMENT_UINT_PAIR = 3,
  QD_ELEMENT_CHAR16_STRING = 4,
  QD_ELEMENT_CHAR8_STRING = 5,
  QD_ELEMENT_UINT_TRIPLE = 6,
  QD_ELEMENT_UINT_RUN = 7,
  QD_ELEMENT_DOUBLE = 8
};

struct QD_Notice_Metadata {
  const char* name;      // display name
  uint64_t storage_kind; // QD_Notice_StorageKind
  uint64_t element_kind; // QD_Notice_ElementKind for vectors, else 0
  const char* tag;       // identifier of the type
};

// The header every vector payload (and every sparse payload) begins with.
struct QD_Notice_VectorHeader {
  uint32_t count;
  uint32_t element_size;
  void* elements;
};

// The record of a standard notice type; null (and an error logged) for any
// other type.
QD_VXPCORE_EXPORT const QD_Notice_Metadata* QD_VXP_GetStandardNoticeMetadata(unsigned type);

class QD_VXPCORE_EXPORT QD_Notice {
 public:
  QD_Notice(unsigned type, const QD_Notice_Metadata* metadata, void* data, uint64_t size, int flag)
      : data_(data), size_(size), type_(type), flag_(flag), metadata_(metadata) {}
  ~QD_Notice() {}

  // Notices are placed in the blackboard's memory; deleting one does nothing.
  static void* operator new(size_t size, QD_Blackboard* blackboard);
  static void operator delete(void*, QD_Blackboard*) {}
  static void operator delete(void*) {}

  unsigned GetType() const { return type_; }
  const QD_Notice_Metadata* GetMetadata() const { return metadata_; }
  void* GetData() const { return data_; }
  uint64_t GetSize() const { return size_; }
  int GetFlag() const { return flag_; }
  void SetData(void* data, uint64_t size, int flag) {
    data_ = data;
    size_ = size;
    flag_ = flag;
  }

 private:
  void* data_;
  uint64_t size_;
  uint32_t type_;
  int32_t flag_;
  const QD_Notice_Metadata* metadata_;
};

#endif
