// Wide stdio on FILE streams: the table of stream records, unit and line
// input and output, push-back and orientation. Each record operation holds
// the table's lock for its whole duration; a read-modify-write of a record
// takes it twice, as a stream serves one thread at a time.
#include "qd_wide_stdio.h"

#include <memory>
#include <vector>

#include "qd_mutex.h"

namespace {

// Its methods do not lock; callers hold a TableLock around each call and around any use of the
// returned record. Records sit behind unique_ptr, so growth of the vector does not move them, and
// a pointer to one stays good until Remove drops it.
class FileTable {
 public:
  FileTable() { records_.reserve(10); }

  qd_mutex& lock() { return lock_; }

  // The record of the stream, or null.
  WideFileInfo* Find(FILE* stream) {
    for (auto& record : records_)
      if (record->stream() == stream) return record.get();
    return nullptr;
  }
  WideFileInfo& Append(const WideFileInfo& info) {
    if (records_.size() == records_.capacity()) {
      // Grows by about 1.6: a capacity of 10 becomes 16, then 25. For small capacities the product
      // may round down to no gain, as 1 does, so at least one more place is forced.
      size_t grown = static_cast<size_t>(static_cast<double>(records_.capacity()) * 1.6180339);
      records_.reserve(grown > records_.size() + 1 ? grown : records_.size() + 1);
    }
    records_.push_back(std::make_unique<WideFileInfo>(info));
    return *records_.back();
  }
  void Remove(FILE* stream) {
    for (auto it = records_.begin(); it != records_.end(); ++it)
      if ((*it)->stream() == stream) {
        // erase invalidates the iterator, so the loop must be left at once.
        records_.erase(it);
        return;
      }
  }

 private:
  qd_mutex lock_;
  std::vector<std::unique_ptr<WideFileInfo>> records_;
};

// Built on the first call, so other static initialisers can already use the table.
FileTable& file_table() {
  static FileTable table;
  return table;
}

// Holds the table's lock for the life of the object, so early returns release it too.
class TableLock {
 public:
  TableLock() : table_(file_table()) { table_.lock().lock(); }
  ~TableLock() { table_.lock().unlock(); }
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;
  FileTable& table() { return table_; }

 private:
  FileTable& table_;
};

// Writes the unit's bytes in the machine's own order. The result is the unit as narrowed, not c:
// 0x10041 through the 16-bit form writes and returns 0x0041.
template <class Unit>
long put_unit(long c, FILE* stream) {
  Unit unit = static_cast<Unit>(c);
  if (stream == nullptr || std::fwrite(&unit, sizeof unit, 1, stream) != 1) return -1;
  return static_cast<long>(unit);
}

template <class Unit>
int put_text(const Unit* s, FILE* stream) {
  if (s == nullptr || stream == nullptr) return -1;
  size_t n = 0;
  while (s[n] != 0) ++n;
  // The terminator is not written. Empty text skips fwrite and succeeds with 0.
  if (n > 0 && std::fwrite(s, sizeof(Unit), n, stream) != n) return -1;
  return static_cast<int>(n);
}

// The pending push-back unit, else one unit of the stream.
template <class Unit>
long get_unit(FILE* stream) {
  if (stream == nullptr) return -1;
  // info is a copy, so the cleared push-back takes effect only through SetInfo. The unit is read
  // from the copy after ClearPushBack, which relies on that call leaving the unit itself in place.
  WideFileInfo info = WideFileInfo::GetInfo(stream);
  if (info.pushBackPending()) {
    info.ClearPushBack();
    WideFileInfo::SetInfo(info);
    return static_cast<long>(static_cast<Unit>(info.pushBackUnit()));
  }
  Unit unit;
  // A stream that ends in the middle of a unit counts as ended, since fread reports only whole
  // items.
  if (std::fread(&unit, sizeof unit, 1, stream) != 1) return -1;
  return static_cast<long>(unit);
}

template <class Unit>
long unget_unit(long c, FILE* stream) {
  // -1 is the failure result of the read functions, so it cannot be pushed back.
  if (stream == nullptr || c == -1) return -1;
  WideFileInfo info = WideFileInfo::GetInfo(stream);
  // Only one unit can wait; a second push-back fails until a read has taken the first.
  if (info.pushBackPending()) return -1;
  info.SetPushBack(static_cast<Unit>(c));
  WideFileInfo::SetInfo(info);
  // Clears the end-of-file mark, since there is a unit to read again.
  std::clearerr(stream);
  return c;
}

template <class Unit>
Unit* get_line(Unit* buffer, int n, FILE* stream) {
  if (buffer == nullptr || stream == nullptr) return nullptr;
  int stored = 0;
  // One place is kept for the terminator: with n = 4, "abcdef" yields "abc" and the rest stays for
  // the next call. With n = 1 nothing is read and the text is empty.
  while (stored < n - 1) {
    long unit = get_unit<Unit>(stream);
    if (unit == -1) {
      buffer[stored] = 0;
      // A last line without a newline is still returned; null means that nothing was stored or
      // that the stream is in error.
      return stored > 0 && !std::ferror(stream) ? buffer : nullptr;
    }
    buffer[stored++] = static_cast<Unit>(unit);
    // The newline has been stored already and stays in the line.
    if (unit == 0x0A) break;
  }
  if (n >= 1) buffer[stored] = 0;
  return buffer;
}

} // namespace

FILE* WideFileInfo::OpenFile(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr) return nullptr;
  FILE* stream = std::fopen(name, mode);
  if (stream == nullptr) return nullptr;
  TableLock lock;
  // A record left by a stream closed without qd_fclose at the same address.
  lock.table().Remove(stream);
  lock.table().Append(WideFileInfo(stream));
  return stream;
}

int WideFileInfo::CloseFile(FILE* stream) {
  {
    // The record goes before fclose. Once the stream is closed, another thread's fopen may get the
    // same address, and a later Remove would drop that stream's new record.
    TableLock lock;
    lock.table().Remove(stream);
  }
  return std::fclose(stream);
}

// Returns a copy made while the lock is held. A stream without a record gets one here, which is
// how stdin comes into the table.
WideFileInfo WideFileInfo::GetInfo(FILE* stream) {
  TableLock lock;
  WideFileInfo* record = lock.table().Find(stream);
  return record != nullptr ? *record : lock.table().Append(WideFileInfo(stream));
}

// Replaces the whole record, so changes stored since the caller's GetInfo are lost.
void WideFileInfo::SetInfo(const WideFileInfo& info) {
  TableLock lock;
  WideFileInfo* record = lock.table().Find(info.stream());
  if (record != nullptr)
    *record = info;
  else
    lock.table().Append(info);
}

extern "C" {

FILE* qd_fopen(const char* name, const char* mode) { return WideFileInfo::OpenFile(name, mode); }

int qd_fclose(FILE* stream) {
  if (stream == nullptr) return EOF;
  return WideFileInfo::CloseFile(stream);
}

long qd_fputwc_16(long c, FILE* stream) { return put_unit<unsigned short>(c, stream); }
long qd_fputwc_32(long c, FILE* stream) { return put_unit<unsigned int>(c, stream); }
long qd_putwc_16(long c, FILE* stream) { return put_unit<unsigned short>(c, stream); }
long qd_putwc_32(long c, FILE* stream) { return put_unit<unsigned int>(c, stream); }
long qd_putwchar_16(long c) { return put_unit<unsigned short>(c, stdout); }
long qd_putwchar_32(long c) { return put_unit<unsigned int>(c, stdout); }
int qd_fputws_16(const unsigned short* s, FILE* stream) { return put_text(s, stream); }
int qd_fputws_32(const unsigned int* s, FILE* stream) { return put_text(s, stream); }

long qd_fgetwc_16(FILE* stream) { return get_unit<unsigned short>(stream); }
long qd_fgetwc_32(FILE* stream) { return get_unit<unsigned int>(stream); }
long qd_getwc_16(FILE* stream) { return get_unit<unsigned short>(stream); }
long qd_getwc_32(FILE* stream) { return get_unit<unsigned int>(stream); }
long qd_getwchar_16(void) { return get_unit<unsigned short>(stdin); }
long qd_getwchar_32(void) { return get_unit<unsigned int>(stdin); }

unsigned short* qd_fgetws_16(unsigned short* buffer, int n, FILE* stream) {
  return get_line(buffer, n, stream);
}
unsigned int* qd_fgetws_32(unsigned int* buffer, int n, FILE* stream) {
  return get_line(buffer, n, stream);
}

long qd_ungetwc_16(long c, FILE* stream) { return unget_unit<unsigned short>(c, stream); }
long qd_ungetwc_32(long c, FILE* stream) { return unget_unit<unsigned int>(c, stream); }

int qd_fwide_16(FILE* stream, int mode) {
  if (stream == nullptr) return 0;
  WideFileInfo info = WideFileInfo::GetInfo(stream);
  // Only the first nonzero mode sets the orientation; later calls just report it. On a new stream
  // mode -5 stores 2 and returns -1, and a later mode 1 still returns -1. Setting it also drops a
  // pending push-back unit.
  if (mode != 0 && info.orientation() == 0) {
    info.SetOrientation(mode > 0 ? 1 : 2);
    info.ClearPushBack();
    WideFileInfo::SetInfo(info);
  }
  switch (info.orientation()) {
  case 1: return 1;
  case 2: return -1;
  default: return 0;
  }
}
}
