// Push sinks of bytes, 16-bit units and 32-bit code points.
#ifndef QD_UNICODE_CHAR_SINK_H
#define QD_UNICODE_CHAR_SINK_H

#include <cstdarg>
#include <cstdio>

#include "char_source.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "qd_zero_terminated.h"
#include "unicode_lib_actor.h"

template <class T>
class SinkBase : public UnicodeLibActor {
 public:
  using Unit = T;

  virtual void Flush() = 0;
  // Free units, -1 for no limit.
  virtual long RemainingCapacity() const { return -1; }
  virtual void PutBuffer(const T* begin, const T* end) = 0;

  // A null end means begin runs to its zero unit; a null begin puts nothing
  // (an empty vector's data() may be null).
  void Put(const T* begin, const T* end) {
    if (begin == nullptr) return;
    PutBuffer(begin, zero_terminated::end_of(begin, end));
  }
  // Drains a source of the same width into the sink (without flushing).
  void Put(SourceWindow<T>& source) {
    const T* begin;
    const T* end;
    while (source.GetBuffer(begin, end)) {
      PutBuffer(begin, end);
      source.DoneWith(end);
    }
  }

 protected:
  SinkBase() = default;
  explicit SinkBase(const UnicodeLibActor& actor) : UnicodeLibActor(actor) {}
  explicit SinkBase(const UnicodeLibActor* actor) : UnicodeLibActor(actor) {}
};

class QD_UNICODE_EXPORT CharSink : public SinkBase<char> {
 public:
  virtual void MarkAsTruncated() {}

 protected:
  CharSink() = default;
  explicit CharSink(const UnicodeLibActor& actor) : SinkBase<char>(actor) {}
  explicit CharSink(const UnicodeLibActor* actor) : SinkBase<char>(actor) {}
};

class QD_UNICODE_EXPORT Char16Sink : public SinkBase<unsigned short> {
 public:
  using SinkBase<unsigned short>::Put;
  // Drains code points into the sink as UTF-16.
  void Put(Char32Source& source);
  // Formatted output through the wide printf engine; the number of units
  // written.
  int printf(const unsigned short* format, ...);
  int vprintf(const unsigned short* format, va_list args);

 protected:
  Char16Sink() = default;
  explicit Char16Sink(const UnicodeLibActor& actor) : SinkBase<unsigned short>(actor) {}
  explicit Char16Sink(const UnicodeLibActor* actor) : SinkBase<unsigned short>(actor) {}
};

class QD_UNICODE_EXPORT Char32Sink : public SinkBase<unsigned int> {
 public:
  int printf(const unsigned int* format, ...);
  int vprintf(const unsigned int* format, va_list args);

 protected:
  Char32Sink() = default;
  explicit Char32Sink(const UnicodeLibActor& actor) : SinkBase<unsigned int>(actor) {}
  explicit Char32Sink(const UnicodeLibActor* actor) : SinkBase<unsigned int>(actor) {}
};

// Sinks that append everything put into them to a string.
class QD_UNICODE_EXPORT StringCharSink : public CharSink {
 public:
  StringCharSink() = default;
  void Flush() override {}
  void PutBuffer(const char* begin, const char* end) override;
  const qd_string& str() const { return string_; }
  const char* data() const { return string_.data(); }
  unsigned long size() const { return string_.size(); }
  const char* c_str() const { return string_.c_str(); }

 private:
  mutable qd_string string_;
};

class QD_UNICODE_EXPORT StringChar16Sink : public Char16Sink {
 public:
  StringChar16Sink() = default;
  void Flush() override {}
  void PutBuffer(const unsigned short* begin, const unsigned short* end) override;
  const qd_wstring& str() const { return string_; }
  const unsigned short* data() const { return string_.data(); }
  unsigned long size() const { return string_.size(); }
  const unsigned short* c_str() const { return string_.c_str(); }

 private:
  mutable qd_wstring string_;
};

class QD_UNICODE_EXPORT StringChar32Sink : public Char32Sink {
 public:
  StringChar32Sink() = default;
  void Flush() override {}
  void PutBuffer(const unsigned int* begin, const unsigned int* end) override;
  const qd_utf32_string& str() const { return string_; }
  const unsigned int* data() const { return string_.data(); }
  unsigned long size() const { return string_.size(); }
  const unsigned int* c_str() const { return string_.c_str(); }

 private:
  mutable qd_utf32_string string_;
};

// Sinks into a caller's fixed buffer of capacity units. What does not fit is
// dropped and the sink is marked truncated, after which it accepts nothing
// more; while there is room a zero unit stays behind the contents.
class QD_UNICODE_EXPORT BufferCharSink : public CharSink {
 public:
  BufferCharSink(char* buffer, long capacity);
  BufferCharSink(unsigned char* buffer, long capacity);
  void Flush() override {}
  long RemainingCapacity() const override { return limit_ - current_; }
  void MarkAsTruncated() override { truncated_ = true; }
  void PutBuffer(const char* begin, const char* end) override;
  bool IsTruncated() const { return truncated_; }
  char* data() const { return start_; }
  unsigned long size() const { return static_cast<unsigned long>(current_ - start_); }
  // Terminates the contents when there is room; not terminated otherwise.
  const char* c_str() const;

 private:
  char* start_;
  char* current_;
  char* limit_;
  bool truncated_;
};

class QD_UNICODE_EXPORT BufferChar16Sink : public Char16Sink {
 public:
  BufferChar16Sink(unsigned short* buffer, long capacity);
  void Flush() override {}
  long RemainingCapacity() const override { return limit_ - current_; }
  void PutBuffer(const unsigned short* begin, const unsigned short* end) override;
  bool IsTruncated() const { return truncated_; }
  unsigned short* data() const { return start_; }
  unsigned long size() const { return static_cast<unsigned long>(current_ - start_); }
  const unsigned short* c_str() const;

 private:
  unsigned short* start_;
  unsigned short* current_;
  unsigned short* limit_;
  bool truncated_;
};

class QD_UNICODE_EXPORT BufferChar32Sink : public Char32Sink {
 public:
  BufferChar32Sink(unsigned int* buffer, long capacity);
  void Flush() override {}
  long RemainingCapacity() const override { return limit_ - current_; }
  void PutBuffer(const unsigned int* begin, const unsigned int* end) override;
  bool IsTruncated() const { return truncated_; }
  unsigned int* data() const { return start_; }
  unsigned long size() const { return static_cast<unsigned long>(current_ - start_); }
  const unsigned int* c_str() const;

 private:
  unsigned int* start_;
  unsigned int* current_;
  unsigned int* limit_;
  bool truncated_;
};

// Sinks into stdio files. Units of 16 and 32 bits are written in the
// machine's byte order. Write errors are not reported; destroying a file
// sink does not flush it.
class QD_UNICODE_EXPORT FileCharSink : public CharSink {
 public:
  using WriteFunction = std::size_t (*)(const void*, std::size_t, std::size_t, FILE*);
  using FlushFunction = int (*)(FILE*);
  explicit FileCharSink(FILE* file, WriteFunction write = std::fwrite,
                        FlushFunction flush = std::fflush);
  void Flush() override;
  void PutBuffer(const char* begin, const char* end) override;

 private:
  FILE* file_;
  WriteFunction write_;
  FlushFunction flush_;
};

class QD_UNICODE_EXPORT FileChar16Sink : public Char16Sink {
 public:
  explicit FileChar16Sink(FILE* file);
  void Flush() override;
  void PutBuffer(const unsigned short* begin, const unsigned short* end) override;

 private:
  FILE* file_;
};

class QD_UNICODE_EXPORT FileChar32Sink : public Char32Sink {
 public:
  explicit FileChar32Sink(FILE* file);
  void Flush() override;
  void PutBuffer(const unsigned int* begin, const unsigned int* end) override;

 private:
  FILE* file_;
};

// Forwarding sinks that own nothing.
class QD_UNICODE_EXPORT CharProxySink : public CharSink {
 public:
  explicit CharProxySink(CharSink* target);
  void SetProxy(CharSink* target);
  void Flush() override;
  long RemainingCapacity() const override;
  void PutBuffer(const char* begin, const char* end) override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  CharSink* target_;
};

class QD_UNICODE_EXPORT Char16ProxySink : public Char16Sink {
 public:
  explicit Char16ProxySink(Char16Sink* target);
  void SetProxy(Char16Sink* target);
  void Flush() override;
  void PutBuffer(const unsigned short* begin, const unsigned short* end) override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  Char16Sink* target_;
};

class QD_UNICODE_EXPORT Char32ProxySink : public Char32Sink {
 public:
  explicit Char32ProxySink(Char32Sink* target);
  void SetProxy(Char32Sink* target);
  void Flush() override;
  void PutBuffer(const unsigned int* begin, const unsigned int* end) override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  Char32Sink* target_;
};

#endif
