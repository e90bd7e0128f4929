// The concrete sinks: growing strings, fixed caller buffers, stdio files and
// the proxies that forward to another sink.
#include "char_sink.h"

#include "converting_stage.h"
#include "qd_zero_terminated.h"
#include "text_encoding.h"
#include "utf_encodings.h"

// An empty or reversed range appends nothing; without the test a reversed one would turn into a
// huge unsigned length. The end is taken as given, without end_of.
void StringCharSink::PutBuffer(const char* begin, const char* end) {
  if (end > begin) string_.append(begin, static_cast<unsigned long>(end - begin));
}

void StringChar16Sink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
  if (end > begin) string_.append(begin, static_cast<unsigned long>(end - begin));
}

void StringChar32Sink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
  if (end > begin) string_.append(begin, static_cast<unsigned long>(end - begin));
}

using zero_terminated::end_of;

Char16ProxySink::Char16ProxySink(Char16Sink* target)
    : Char16Sink(static_cast<const UnicodeLibActor*>(target)), target_(target) {}

// The target is stored first because SetBehavior forwards to target_: the behaviour read from the
// new target goes to that target and to the proxy, while the old target is left as it was. A null
// target detaches the proxy, which keeps its last behaviour.
void Char16ProxySink::SetProxy(Char16Sink* target) {
  target_ = target;
  if (target != nullptr) SetBehavior(target->GetBehavior());
}

void Char16ProxySink::Flush() {
  if (target_ != nullptr) target_->Flush();
}

// A target such as StringChar16Sink uses the end as it stands, so the end goes through end_of
// before it is forwarded. Without a target the units are dropped.
void Char16ProxySink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
  if (target_ != nullptr) target_->PutBuffer(begin, end_of(begin, end));
}

// Target and proxy are put on the same behaviour. The result is that of the proxy's own base call;
// what the target's SetBehavior returns is dropped.
UnicodeLibBehavior* Char16ProxySink::SetBehavior(UnicodeLibBehavior* behavior) {
  if (target_ != nullptr) target_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}

Char32ProxySink::Char32ProxySink(Char32Sink* target)
    : Char32Sink(static_cast<const UnicodeLibActor*>(target)), target_(target) {}

void Char32ProxySink::SetProxy(Char32Sink* target) {
  target_ = target;
  if (target != nullptr) SetBehavior(target->GetBehavior());
}

// PutBuffer passes units straight on and holds none back, so flushing is the target's work alone.
void Char32ProxySink::Flush() {
  if (target_ != nullptr) target_->Flush();
}

void Char32ProxySink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
  if (target_ != nullptr) target_->PutBuffer(begin, end_of(begin, end));
}

UnicodeLibBehavior* Char32ProxySink::SetBehavior(UnicodeLibBehavior* behavior) {
  if (target_ != nullptr) target_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}

CharProxySink::CharProxySink(CharSink* target)
    : CharSink(static_cast<const UnicodeLibActor*>(target)), target_(target) {}

void CharProxySink::SetProxy(CharSink* target) {
  target_ = target;
  if (target != nullptr) SetBehavior(target->GetBehavior());
}

void CharProxySink::Flush() {
  if (target_ != nullptr) target_->Flush();
}

// Without a target the answer is -1, which differs from the 0 of a target with no room left.
// CharSink_32_to_8 hands this value on unchanged as its output limit.
long CharProxySink::RemainingCapacity() const {
  return target_ != nullptr ? target_->RemainingCapacity() : -1;
}

void CharProxySink::PutBuffer(const char* begin, const char* end) {
  if (target_ != nullptr) target_->PutBuffer(begin, end_of(begin, end));
}

UnicodeLibBehavior* CharProxySink::SetBehavior(UnicodeLibBehavior* behavior) {
  if (target_ != nullptr) target_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}

// --- buffer sinks ------------------------------------------------------------

namespace {

// Keeps what fits, sets the flag when a range does not, and terminates the
// contents while there is room. Once truncated nothing more is taken.
template <class T>
void put_into_buffer(T*& current, T* limit, bool& truncated, const T* begin, const T* end) {
  if (truncated || begin == nullptr) return;
  // A reversed range counts as empty, but still reaches the terminating step below.
  long n = end > begin ? static_cast<long>(end - begin) : 0;
  long room = static_cast<long>(limit - current);
  // With capacity 5 and "abc" already held, putting "def" gives n = 3 and room = 2: the flag is
  // set, "de" is copied, and later calls return at the first test.
  if (n > room) {
    truncated = true;
    n = room;
  }
  for (long i = 0; i < n; ++i) *current++ = begin[i];
  // The terminator is not counted: current stays on it, so the next range overwrites it. A buffer
  // filled to its limit gets none.
  if (current < limit) *current = 0;
}

template <class T>
void start_buffer(T* buffer, long capacity, T*& start, T*& current, T*& limit) {
  // A null buffer with a capacity of 10, say, must end up with limit equal to start, or
  // put_into_buffer would see room for 10 units and write through null.
  if (buffer == nullptr || capacity < 0) capacity = 0;
  start = current = buffer;
  limit = buffer + capacity;
  if (capacity > 0) *buffer = 0;
}

template <class T>
const T* terminate(T* start, T* current, T* limit) {
  // At the limit there is no slot left for a zero, so a full buffer is returned unterminated and
  // its contents end at limit.
  if (current < limit) *current = 0;
  return start;
}

} // namespace

// The pointers are set through references in the body, so all three agree before the first
// PutBuffer or c_str.
BufferCharSink::BufferCharSink(char* buffer, long capacity) : truncated_(false) {
  start_buffer(buffer, capacity, start_, current_, limit_);
}

BufferCharSink::BufferCharSink(unsigned char* buffer, long capacity)
    : BufferCharSink(reinterpret_cast<char*>(buffer), capacity) {}

void BufferCharSink::PutBuffer(const char* begin, const char* end) {
  put_into_buffer(current_, limit_, truncated_, begin, end_of(begin, end));
}

const char* BufferCharSink::c_str() const { return terminate(start_, current_, limit_); }

BufferChar16Sink::BufferChar16Sink(unsigned short* buffer, long capacity) : truncated_(false) {
  start_buffer(buffer, capacity, start_, current_, limit_);
}

void BufferChar16Sink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
  put_into_buffer(current_, limit_, truncated_, begin, end_of(begin, end));
}

const unsigned short* BufferChar16Sink::c_str() const {
  return terminate(start_, current_, limit_);
}

BufferChar32Sink::BufferChar32Sink(unsigned int* buffer, long capacity) : truncated_(false) {
  start_buffer(buffer, capacity, start_, current_, limit_);
}

void BufferChar32Sink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
  put_into_buffer(current_, limit_, truncated_, begin, end_of(begin, end));
}

const unsigned int* BufferChar32Sink::c_str() const { return terminate(start_, current_, limit_); }

// --- file sinks ----------------------------------------------------------------

FileCharSink::FileCharSink(FILE* file, WriteFunction write, FlushFunction flush)
    : file_(file), write_(write), flush_(flush) {}

void FileCharSink::Flush() {
  if (file_ != nullptr && flush_ != nullptr) flush_(file_);
}

// The size passed is 1, so the count is in bytes. Either a null file or a null function turns the
// call into a no-op.
void FileCharSink::PutBuffer(const char* begin, const char* end) {
  end = end_of(begin, end);
  if (file_ != nullptr && write_ != nullptr && end > begin)
    write_(begin, 1, static_cast<std::size_t>(end - begin), file_);
}

FileChar16Sink::FileChar16Sink(FILE* file) : file_(file) {}

void FileChar16Sink::Flush() {
  if (file_ != nullptr) std::fflush(file_);
}

// Units go out as they lie in memory, with no byte order mark added: on a little-endian machine
// 0x0041 is written as the bytes 41 00.
void FileChar16Sink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
  end = end_of(begin, end);
  if (file_ != nullptr && end > begin)
    std::fwrite(begin, 2, static_cast<std::size_t>(end - begin), file_);
}

FileChar32Sink::FileChar32Sink(FILE* file) : file_(file) {}

void FileChar32Sink::Flush() {
  if (file_ != nullptr) std::fflush(file_);
}

// Four bytes are written per code point in the machine's own order, so 0x1F600 becomes 00 F6 01 00
// on a little-endian one.
void FileChar32Sink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
  end = end_of(begin, end);
  if (file_ != nullptr && end > begin)
    std::fwrite(begin, 4, static_cast<std::size_t>(end - begin), file_);
}

// --- code points into a 16-bit sink ------------------------------------------

// The stage that UTF-16's from-Unicode source is, built on the stack: code
// points become UTF-16 units window by window; problems go to the source's
// behaviour.
void Char16Sink::Put(Char32Source& source) {
  // The stage lives until this method returns, so the source is read to the extent needed within
  // the call. A code point above U+FFFF takes two units: U+1F600 becomes D83D DE00.
  CharSource_32_to_16 stage(source, Char32Encoding::UTF32(), new UTF32ToUTF16Converter,
                            Char16Encoding::UTF16());
  // The cast picks the Put overload that takes a window of 16-bit units, rather than leaving the
  // choice to overload resolution.
  Put(static_cast<SourceWindow<unsigned short>&>(stage));
}
