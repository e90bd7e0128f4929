// Pull sources of bytes, 16-bit units and 32-bit code points.
//
// A source hands out a window of contiguous units that the reader looks at in
// place; the reader says with DoneWith how far it got, and GetBuffer refills
// the window through FillBuffer once it is used up.
#ifndef QD_UNICODE_CHAR_SOURCE_H
#define QD_UNICODE_CHAR_SOURCE_H

#include <climits>
#include <cstdio>

#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

class TextEncoding;

template <class T>
class SourceWindow : public UnicodeLibActor {
 public:
  using Unit = T;

  // False at the end of data (begin and end are then left untouched).
  bool GetBuffer(const T*& begin, const T*& end) {
    if (!(windowBegin_ < windowEnd_) && !FillBuffer()) return false;
    begin = windowBegin_;
    end = windowEnd_;
    return true;
  }
  // Everything before position is consumed; null is ignored.
  void DoneWith(const T* position) {
    if (position != nullptr) windowBegin_ = position;
  }

  // Called by GetBuffer when the window is empty: sets a window of at least
  // one unit and returns true, or returns false at the end of data.
  virtual bool FillBuffer() = 0;

 protected:
  SourceWindow() = default;
  explicit SourceWindow(const UnicodeLibActor& actor) : UnicodeLibActor(actor) {}
  explicit SourceWindow(const UnicodeLibActor* actor) : UnicodeLibActor(actor) {}
  SourceWindow(const SourceWindow& other) : UnicodeLibActor(other) {}
  SourceWindow& operator=(const SourceWindow&) = delete;

  void SetWindow(const T* begin, const T* end) {
    windowBegin_ = begin;
    windowEnd_ = end;
  }
  const T* WindowBegin() const { return windowBegin_; }
  const T* WindowEnd() const { return windowEnd_; }

 private:
  const T* windowBegin_ = nullptr;
  const T* windowEnd_ = nullptr;
};

class QD_UNICODE_EXPORT CharSource : public SourceWindow<char> {
 public:
  using SourceWindow<char>::GetBuffer;
  bool GetBuffer(const unsigned char*& begin, const unsigned char*& end);

 protected:
  CharSource() = default;
  explicit CharSource(const UnicodeLibActor& actor) : SourceWindow<char>(actor) {}
  explicit CharSource(const UnicodeLibActor* actor) : SourceWindow<char>(actor) {}
  CharSource(const CharSource& other) : SourceWindow<char>(other) {}
};

// 16-bit and 32-bit sources can map output positions back to the head of
// their chain; the base answers that positions are unchanged.
template <class T>
class WideSource : public SourceWindow<T> {
 public:
  virtual bool GetOffsetMap(unsigned int*& map, unsigned int& count) {
    map = nullptr;
    count = 0;
    return false;
  }
  virtual unsigned int GetOffsetAt(unsigned int position) { return position; }

 protected:
  WideSource() = default;
  explicit WideSource(const UnicodeLibActor& actor) : SourceWindow<T>(actor) {}
  explicit WideSource(const UnicodeLibActor* actor) : SourceWindow<T>(actor) {}
  WideSource(const WideSource& other) : SourceWindow<T>(other) {}
};

class QD_UNICODE_EXPORT Char16Source : public WideSource<unsigned short> {
 public:
  Char16Source() = default;
  explicit Char16Source(const UnicodeLibActor& actor) : WideSource<unsigned short>(actor) {}
  explicit Char16Source(const UnicodeLibActor* actor) : WideSource<unsigned short>(actor) {}
  // Shares the other's behaviour; the window starts empty.
  Char16Source(const Char16Source& other) : WideSource<unsigned short>(other) {}
};

class QD_UNICODE_EXPORT Char32Source : public WideSource<unsigned int> {
 public:
  Char32Source() = default;
  explicit Char32Source(const UnicodeLibActor& actor) : WideSource<unsigned int>(actor) {}
  explicit Char32Source(const UnicodeLibActor* actor) : WideSource<unsigned int>(actor) {}
  Char32Source(const Char32Source& other) : WideSource<unsigned int>(other) {}
};

// A source of code points that knows the encoding of the input at the head
// of its chain and how sure that choice is: the detection score of the
// chosen encoding (negative when even it met undecodable input), or the
// lowest int when no detection took place.
class QD_UNICODE_EXPORT ToUnicodeSource : public Char32Source {
 public:
  virtual const TextEncoding* ActualInputEncoding() const = 0;
  virtual int ActualRating() const = 0;

 protected:
  explicit ToUnicodeSource(const UnicodeLibActor& actor) : Char32Source(actor) {}
  explicit ToUnicodeSource(const UnicodeLibActor* actor) : Char32Source(actor) {}
};

// Sources over a private copy of a text, set as one window at
// construction. A null end means up to the zero unit; a null begin with a
// null end is empty. A copy takes only the unread part of the other's window
// and the global default behaviour; assignment keeps the behaviour.
class QD_UNICODE_EXPORT StringCharSource : public CharSource {
 public:
  StringCharSource(const char* begin, const char* end);
  StringCharSource(const unsigned char* begin, const unsigned char* end);
  explicit StringCharSource(const qd_string& text);
  StringCharSource(const StringCharSource& other);
  StringCharSource& operator=(const StringCharSource& other);
  bool FillBuffer() override { return false; }

 private:
  void Take(const char* begin, const char* end);
  qd_string text_;
};

class QD_UNICODE_EXPORT StringChar16Source : public Char16Source {
 public:
  StringChar16Source(const unsigned short* begin, const unsigned short* end);
  explicit StringChar16Source(const qd_wstring& text);
  StringChar16Source(const StringChar16Source& other);
  StringChar16Source& operator=(const StringChar16Source& other);
  bool FillBuffer() override { return false; }

 private:
  void Take(const unsigned short* begin, const unsigned short* end);
  qd_wstring text_;
};

class QD_UNICODE_EXPORT StringChar32Source : public Char32Source {
 public:
  StringChar32Source(const unsigned int* begin, const unsigned int* end);
  explicit StringChar32Source(const qd_utf32_string& text);
  StringChar32Source(const StringChar32Source& other);
  StringChar32Source& operator=(const StringChar32Source& other);
  bool FillBuffer() override { return false; }

 private:
  void Take(const unsigned int* begin, const unsigned int* end);
  qd_utf32_string text_;
};

// The caller's memory, not copied; a null end means up to the zero unit. A
// copy or assignment takes over the other's window (same memory, same read
// position); the copy gets the global default behaviour.
class QD_UNICODE_EXPORT BufferCharSource : public CharSource {
 public:
  BufferCharSource(const char* begin, const char* end);
  BufferCharSource(const unsigned char* begin, const unsigned char* end);
  BufferCharSource(const BufferCharSource& other);
  BufferCharSource& operator=(const BufferCharSource& other);
  bool FillBuffer() override { return false; }
};

class QD_UNICODE_EXPORT BufferChar16Source : public Char16Source {
 public:
  BufferChar16Source(const unsigned short* begin, const unsigned short* end);
  BufferChar16Source(const BufferChar16Source& other);
  BufferChar16Source& operator=(const BufferChar16Source& other);
  bool FillBuffer() override { return false; }
};

class QD_UNICODE_EXPORT BufferChar32Source : public Char32Source {
 public:
  BufferChar32Source(const unsigned int* begin, const unsigned int* end);
  BufferChar32Source(const BufferChar32Source& other);
  BufferChar32Source& operator=(const BufferChar32Source& other);
  bool FillBuffer() override { return false; }
};

// Bytes read from a stdio file, up to 1,024 per window. A read error ends the
// data as the end of the file does.
class QD_UNICODE_EXPORT FileCharSource : public CharSource {
 public:
  using ReadFunction = std::size_t (*)(void*, std::size_t, std::size_t, FILE*);
  explicit FileCharSource(FILE* file, ReadFunction read = std::fread);
  FileCharSource(const FileCharSource&) = delete;
  FileCharSource& operator=(const FileCharSource&) = delete;
  bool FillBuffer() override;

 private:
  FILE* file_;
  ReadFunction read_;
  char buffer_[1024];
};

// Forward another source's window; own nothing. What the proxy's reader
// consumed is consumed in the target; once the target ran dry the proxy
// never asks it again.
class QD_UNICODE_EXPORT CharProxySource : public CharSource {
 public:
  explicit CharProxySource(CharSource* target);
  void SetProxy(CharSource* target);
  bool FillBuffer() override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  CharSource* target_;
  bool ended_;
};

class QD_UNICODE_EXPORT Char16ProxySource : public Char16Source {
 public:
  explicit Char16ProxySource(Char16Source* target);
  void SetProxy(Char16Source* target);
  bool FillBuffer() override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  Char16Source* target_;
  bool ended_;
};

class QD_UNICODE_EXPORT Char32ProxySource : public Char32Source {
 public:
  explicit Char32ProxySource(Char32Source* target);
  void SetProxy(Char32Source* target);
  bool FillBuffer() override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  Char32Source* target_;
  bool ended_;
};

// Puts a 32-bit source behind the to-Unicode interface, reporting the given
// input encoding; its director owns the stages of the chain behind it.
class QD_UNICODE_EXPORT ToUnicodeProxySource : public ToUnicodeSource, public UnicodeLibDirector {
 public:
  ToUnicodeProxySource(const TextEncoding& inputEncoding, Char32Source* proxy);
  void SetProxy(Char32Source* proxy);
  bool FillBuffer() override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;
  const TextEncoding* ActualInputEncoding() const override { return inputEncoding_; }
  int ActualRating() const override { return INT_MIN; }

 private:
  Char32Source* proxy_;
  bool ended_;
  const TextEncoding* inputEncoding_;
};

#endif
