// stdio reading over sources: units are taken from the source's windows and
// handed back with DoneWith at the position reached.
#include "stdio_sources.h"

#include "char_source.h"

namespace {

// A byte is masked to its low eight bits, so that a signed char holding 0xFF comes back as 255 and
// not as -1, which fgetc returns at the end of the data. Wider units are unsigned and pass the
// mask unchanged.
template <class Unit, class Value>
Value value_of(Unit unit) {
  return static_cast<Value>(static_cast<unsigned long>(unit) & (sizeof(Unit) == 1 ? 0xFFUL : ~0UL));
}

constexpr int kLineFeed = 0x0A;

} // namespace

template <class Source, class Unit, class Value>
Value StdioSourceBase<Source, Unit, Value>::fgetc() {
  if (pushed_ != -1) {
    Value unit = pushed_;
    pushed_ = -1;
    return unit;
  }
  const Unit* begin;
  const Unit* end;
  if (!source_->GetBuffer(begin, end) || begin == end) return -1;
  source_->DoneWith(begin + 1);
  return value_of<Unit, Value>(*begin);
}

// One unit can wait at a time: a second call before a read gives -1 and keeps the first. As -1
// marks the empty slot, pushing back -1 leaves it empty.
template <class Source, class Unit, class Value>
Value StdioSourceBase<Source, Unit, Value>::ungetc(Value unit) {
  if (pushed_ != -1) return -1;
  pushed_ = unit;
  return unit;
}

// Looks ahead without taking a unit, so it can be true before any read has failed.
template <class Source, class Unit, class Value>
bool StdioSourceBase<Source, Unit, Value>::feof_() {
  if (pushed_ != -1) return false;
  const Unit* begin;
  const Unit* end;
  return !source_->GetBuffer(begin, end);
}

template <class Source, class Unit, class Value>
Unit* StdioSourceBase<Source, Unit, Value>::fgets(Unit* buffer, int size) {
  if (buffer == nullptr || size < 2) return nullptr;
  int stored = 0;
  bool lineEnd = false;
  if (pushed_ != -1) {
    buffer[stored++] = static_cast<Unit>(pushed_);
    lineEnd = pushed_ == kLineFeed;
    pushed_ = -1;
  }
  const Unit* begin;
  const Unit* end;
  while (!lineEnd && stored < size - 1 && source_->GetBuffer(begin, end)) {
    const Unit* p = begin;
    while (p < end && stored < size - 1) {
      Unit unit = *p++;
      buffer[stored++] = unit;
      if (unit == kLineFeed) {
        lineEnd = true;
        break;
      }
    }
    // Only the units stored count as read: with size 3 and the line "ab", the line feed waits for
    // the next call.
    source_->DoneWith(p);
  }
  buffer[stored] = 0;
  return stored > 0 ? buffer : nullptr;
}

// Drops the line feed where fgets keeps it. A size of -1 sets no bound, so buffer must then hold
// the longest line and its terminator.
template <class Source, class Unit, class Value>
Unit* StdioSourceBase<Source, Unit, Value>::gets(Unit* buffer, int size) {
  if (buffer == nullptr || size == 0 || size < -1) return nullptr;
  const bool bounded = size != -1;
  const long limit = bounded ? size - 1L : 0;
  long stored = 0;
  bool lineEnd = false;
  if (pushed_ != -1) {
    if (pushed_ == kLineFeed) {
      pushed_ = -1;
      buffer[0] = 0;
      return buffer;
    }
    // Without room beside the terminator the unit stays pushed back.
    if (!bounded || limit > 0) {
      buffer[stored++] = static_cast<Unit>(pushed_);
      pushed_ = -1;
    }
  }
  const Unit* begin;
  const Unit* end;
  while (!lineEnd && (!bounded || stored < limit) && source_->GetBuffer(begin, end)) {
    const Unit* p = begin;
    while (p < end && (!bounded || stored < limit)) {
      Unit unit = *p++;
      if (unit == kLineFeed) {
        lineEnd = true;
        break;
      }
      buffer[stored++] = unit;
    }
    source_->DoneWith(p);
  }
  buffer[stored] = 0;
  // An empty line gives an empty string; null means that nothing was stored and no line feed was
  // met.
  return lineEnd || stored > 0 ? buffer : nullptr;
}

// The member templates are defined in this .cpp, so a further unit type needs its own
// instantiation here.
template class StdioSourceBase<CharSource, char, int>;
template class StdioSourceBase<Char16Source, unsigned short, long>;
template class StdioSourceBase<Char32Source, unsigned int, long>;
