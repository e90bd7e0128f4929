// The concrete sources: private string copies, caller buffers, stdio files
// and the proxies that forward another source's window.
#include "char_source.h"

#include "qd_zero_terminated.h"

namespace {

using zero_terminated::end_of;

// Guards the unsigned result: a reversed pair, or two null pointers, gives 0 instead of a wrapped
// difference.
template <class T>
unsigned long count_of(const T* begin, const T* end) {
  return end > begin ? static_cast<unsigned long>(end - begin) : 0;
}

// The proxies' fill: hand the reader's position back to the target, then
// take over the target's window (the target refills it when it is empty).
template <class Source, class T>
bool proxy_fill(Source* target, bool& ended, const T* ownBegin, const T*& begin, const T*& end) {
  // A missing target does not set ended, so a proxy read too early can still be given a target by
  // SetProxy and then deliver its text.
  if (target == nullptr || ended) return false;
  // This has to come before GetBuffer: the target must learn how far the reader got in the shared
  // window, or it would hand out the same units again.
  target->DoneWith(ownBegin);
  if (!target->GetBuffer(begin, end)) {
    // The end is remembered, so later fills return false without asking the target again.
    ended = true;
    return false;
  }
  return true;
}

} // namespace

// A reference to a const char pointer cannot bind to the caller's unsigned char pointers, hence
// the two locals. On false the caller's pointers are left unchanged.
bool CharSource::GetBuffer(const unsigned char*& begin, const unsigned char*& end) {
  const char* b;
  const char* e;
  if (!GetBuffer(b, e)) return false;
  begin = reinterpret_cast<const unsigned char*>(b);
  end = reinterpret_cast<const unsigned char*>(e);
  return true;
}

// --- string sources ----------------------------------------------------------

void StringCharSource::Take(const char* begin, const char* end) {
  end = end_of(begin, end);
  text_.assign(begin, count_of(begin, end));
  // The window points into text_ itself, so it is set after assign, which may move the storage.
  // Whatever changes text_ later has to set the window again.
  SetWindow(text_.data(), text_.data() + text_.size());
}

StringCharSource::StringCharSource(const char* begin, const char* end) { Take(begin, end); }

// Casting a null pointer yields a null pointer, so a null end reaches end_of in Take just as it
// does from the char constructor.
StringCharSource::StringCharSource(const unsigned char* begin, const unsigned char* end) {
  Take(reinterpret_cast<const char*>(begin), reinterpret_cast<const char*>(end));
}

StringCharSource::StringCharSource(const qd_string& text) {
  Take(text.data(), text.data() + text.size());
}

// Copies the text still in the other's window, not its whole text_: if "ab" of "abcdef" has been
// consumed, the copy holds "cdef". Copying the window pointers instead would tie the copy to the
// other's storage. The base is default-constructed, so the other's behaviour is not carried over.
StringCharSource::StringCharSource(const StringCharSource& other) : CharSource() {
  Take(other.WindowBegin(), other.WindowEnd());
}

StringCharSource& StringCharSource::operator=(const StringCharSource& other) {
  if (this != &other) {
    // The unread text is copied aside first, so an allocation failing here leaves this source as
    // it was.
    qd_string rest(other.WindowBegin(), count_of(other.WindowBegin(), other.WindowEnd()));
    Take(rest.data(), rest.data() + rest.size());
  }
  return *this;
}

// Makes a private copy, so the caller's units may change or go away once this returns.
void StringChar16Source::Take(const unsigned short* begin, const unsigned short* end) {
  end = end_of(begin, end);
  text_.assign(begin, count_of(begin, end));
  SetWindow(text_.data(), text_.data() + text_.size());
}

StringChar16Source::StringChar16Source(const unsigned short* begin, const unsigned short* end) {
  Take(begin, end);
}

StringChar16Source::StringChar16Source(const qd_wstring& text) {
  Take(text.data(), text.data() + text.size());
}

StringChar16Source::StringChar16Source(const StringChar16Source& other) : Char16Source() {
  Take(other.WindowBegin(), other.WindowEnd());
}

// As in the byte source, the assigned text is what the other has not yet consumed, and this
// source's behaviour stays as it is.
StringChar16Source& StringChar16Source::operator=(const StringChar16Source& other) {
  if (this != &other) {
    qd_wstring rest(other.WindowBegin(), count_of(other.WindowBegin(), other.WindowEnd()));
    Take(rest.data(), rest.data() + rest.size());
  }
  return *this;
}

void StringChar32Source::Take(const unsigned int* begin, const unsigned int* end) {
  end = end_of(begin, end);
  text_.assign(begin, count_of(begin, end));
  SetWindow(text_.data(), text_.data() + text_.size());
}

StringChar32Source::StringChar32Source(const unsigned int* begin, const unsigned int* end) {
  Take(begin, end);
}

StringChar32Source::StringChar32Source(const qd_utf32_string& text) {
  Take(text.data(), text.data() + text.size());
}

// The new source gets its own storage, so reading or destroying one of the two does not disturb
// the other.
StringChar32Source::StringChar32Source(const StringChar32Source& other) : Char32Source() {
  Take(other.WindowBegin(), other.WindowEnd());
}

StringChar32Source& StringChar32Source::operator=(const StringChar32Source& other) {
  if (this != &other) {
    qd_utf32_string rest(other.WindowBegin(), count_of(other.WindowBegin(), other.WindowEnd()));
    Take(rest.data(), rest.data() + rest.size());
  }
  return *this;
}

// --- buffer sources ----------------------------------------------------------

BufferCharSource::BufferCharSource(const char* begin, const char* end) {
  // Nothing is copied: the window lies directly on the caller's memory, which has to outlive this
  // source and its copies.
  SetWindow(begin, end_of(begin, end));
}

BufferCharSource::BufferCharSource(const unsigned char* begin, const unsigned char* end) {
  const char* b = reinterpret_cast<const char*>(begin);
  SetWindow(b, end_of(b, reinterpret_cast<const char*>(end)));
}

// Both sources then share the caller's memory but hold separate windows, so the copy starts at the
// other's position and moves on independently.
BufferCharSource::BufferCharSource(const BufferCharSource& other) : CharSource() {
  SetWindow(other.WindowBegin(), other.WindowEnd());
}

// Self-assignment just sets the same bounds again, so no test is needed as in the string sources,
// whose text would have to be rebuilt.
BufferCharSource& BufferCharSource::operator=(const BufferCharSource& other) {
  SetWindow(other.WindowBegin(), other.WindowEnd());
  return *this;
}

BufferChar16Source::BufferChar16Source(const unsigned short* begin, const unsigned short* end) {
  SetWindow(begin, end_of(begin, end));
}

BufferChar16Source::BufferChar16Source(const BufferChar16Source& other) : Char16Source() {
  SetWindow(other.WindowBegin(), other.WindowEnd());
}

BufferChar16Source& BufferChar16Source::operator=(const BufferChar16Source& other) {
  SetWindow(other.WindowBegin(), other.WindowEnd());
  return *this;
}

BufferChar32Source::BufferChar32Source(const unsigned int* begin, const unsigned int* end) {
  SetWindow(begin, end_of(begin, end));
}

// Takes the position and end from the other's window, but not its behaviour, as the base is
// default-constructed.
BufferChar32Source::BufferChar32Source(const BufferChar32Source& other) : Char32Source() {
  SetWindow(other.WindowBegin(), other.WindowEnd());
}

BufferChar32Source& BufferChar32Source::operator=(const BufferChar32Source& other) {
  SetWindow(other.WindowBegin(), other.WindowEnd());
  return *this;
}

// --- file source -------------------------------------------------------------

FileCharSource::FileCharSource(FILE* file, ReadFunction read) : file_(file), read_(read) {}

bool FileCharSource::FillBuffer() {
  std::size_t n = 0;
  // With an element size of 1 the result counts bytes, so a short last block is kept in full.
  // sizeof gives the block size because buffer_ is an array; a pointer member would silently
  // shrink it.
  if (file_ != nullptr && read_ != nullptr) n = read_(buffer_, 1, sizeof buffer_, file_);
  if (n > sizeof buffer_)
    n = sizeof buffer_; // a read function must not claim more than it had room for
  // Each fill reuses buffer_, so pointers into the previous window now see the new bytes. A
  // missing file, a missing function, the end of the file and a read yielding nothing all give an
  // empty window and false.
  SetWindow(buffer_, buffer_ + n);
  return n > 0;
}

// --- proxies -----------------------------------------------------------------

CharProxySource::CharProxySource(CharSource* target)
    : CharSource(static_cast<const UnicodeLibActor*>(target)), target_(target), ended_(false) {}

// Stores the target before SetBehavior, which forwards through target_. With null the proxy keeps
// its behaviour and its fills return false.
void CharProxySource::SetProxy(CharSource* target) {
  target_ = target;
  if (target != nullptr) SetBehavior(target->GetBehavior());
}

bool CharProxySource::FillBuffer() {
  const char* begin;
  const char* end;
  // The two locals are unset when proxy_fill fails, so the return must come before SetWindow.
  if (!proxy_fill(target_, ended_, WindowBegin(), begin, end)) return false;
  SetWindow(begin, end);
  return true;
}

// Problems may be raised while the target refills, under the target's own behaviour, so the change
// is passed on as well as stored here.
UnicodeLibBehavior* CharProxySource::SetBehavior(UnicodeLibBehavior* behavior) {
  if (target_ != nullptr) target_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}

Char16ProxySource::Char16ProxySource(Char16Source* target)
    : Char16Source(static_cast<const UnicodeLibActor*>(target)), target_(target), ended_(false) {}

void Char16ProxySource::SetProxy(Char16Source* target) {
  target_ = target;
  if (target != nullptr) SetBehavior(target->GetBehavior());
}

// No units are copied: the proxy's window is the target's own, valid as long as the target keeps
// it.
bool Char16ProxySource::FillBuffer() {
  const unsigned short* begin;
  const unsigned short* end;
  if (!proxy_fill(target_, ended_, WindowBegin(), begin, end)) return false;
  SetWindow(begin, end);
  return true;
}

UnicodeLibBehavior* Char16ProxySource::SetBehavior(UnicodeLibBehavior* behavior) {
  if (target_ != nullptr) target_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}

Char32ProxySource::Char32ProxySource(Char32Source* target)
    : Char32Source(static_cast<const UnicodeLibActor*>(target)), target_(target), ended_(false) {}

void Char32ProxySource::SetProxy(Char32Source* target) {
  target_ = target;
  if (target != nullptr) SetBehavior(target->GetBehavior());
}

// WindowBegin is the reader's position in the window taken last time; proxy_fill reports it to the
// target before fetching more.
bool Char32ProxySource::FillBuffer() {
  const unsigned int* begin;
  const unsigned int* end;
  if (!proxy_fill(target_, ended_, WindowBegin(), begin, end)) return false;
  SetWindow(begin, end);
  return true;
}

UnicodeLibBehavior* Char32ProxySource::SetBehavior(UnicodeLibBehavior* behavior) {
  if (target_ != nullptr) target_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}

// The encoding is kept by address and has to outlive this object. The director base starts with
// two nulls, so the proxied source is not handed to it for deletion here.
ToUnicodeProxySource::ToUnicodeProxySource(const TextEncoding& inputEncoding, Char32Source* proxy)
    : ToUnicodeSource(static_cast<const UnicodeLibActor*>(proxy)),
      UnicodeLibDirector(nullptr, nullptr),
      proxy_(proxy),
      ended_(false),
      inputEncoding_(&inputEncoding) {}

void ToUnicodeProxySource::SetProxy(Char32Source* proxy) {
  proxy_ = proxy;
  if (proxy != nullptr) SetBehavior(proxy->GetBehavior());
}

bool ToUnicodeProxySource::FillBuffer() {
  const unsigned int* begin;
  const unsigned int* end;
  if (!proxy_fill(proxy_, ended_, WindowBegin(), begin, end)) return false;
  SetWindow(begin, end);
  return true;
}

UnicodeLibBehavior* ToUnicodeProxySource::SetBehavior(UnicodeLibBehavior* behavior) {
  // SetBehaviors is given the object itself, so null is skipped here, while the proxied source and
  // the base are still passed the null.
  if (behavior != nullptr) SetBehaviors(*behavior);
  if (proxy_ != nullptr) proxy_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}
