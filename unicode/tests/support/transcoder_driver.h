// Test drivers of the conversion pipeline's parts. Drive runs a transcoder
// over a text the way a converting stage does: the input
// in pieces of a given size, each piece converted into output room of a
// given size until it is used up, then Finish. The record is the output
// units as non-negative numbers with each problem code (3 to 7, from
// Convert or Finish) as a negative number where it occurred, so one list
// shows both what was written and where it stopped. A transcoder that stops
// making progress ends the run with a test failure. Drain reads a source to
// its end.
#ifndef QD_UNICODE_TESTS_SUPPORT_TRANSCODER_DRIVER_H
#define QD_UNICODE_TESTS_SUPPORT_TRANSCODER_DRIVER_H

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "transcoder.h"

namespace transcoder_driver {

template <class In, class Out>
std::vector<long> Drive(Transcoder<In, Out>& transcoder, const std::vector<In>& input,
                        std::size_t step, std::size_t room) {
  std::vector<long> record;
  std::vector<Out> buffer(room);
  auto take = [&](Out* end) {
    for (Out* p = buffer.data(); p < end; ++p)
      record.push_back(static_cast<long>(static_cast<typename std::make_unsigned<Out>::type>(*p)));
  };
  const In* in = input.data();
  const In* const all = input.data() + input.size();
  int stalls = 0;
  while (in < all) {
    const In* pieceEnd = std::min(all, in + step);
    while (in < pieceEnd) {
      const In* before = in;
      Out* out = buffer.data();
      int r = transcoder.Convert(in, pieceEnd, out, buffer.data() + room, -1);
      take(out);
      if (r >= 3) record.push_back(-r);
      bool progress = in != before || out != buffer.data() || r >= 3;
      if (progress) {
        stalls = 0;
      } else if (r != 1 && ++stalls > 2) {
        ADD_FAILURE() << "no progress, result " << r;
        return record;
      }
      if (r == 1) break;
    }
  }
  for (int rounds = 0; rounds < 16; ++rounds) {
    Out* out = buffer.data();
    int r = transcoder.Finish(out, buffer.data() + room, -1);
    take(out);
    if (r >= 3) record.push_back(-r);
    if (r != 2) return record;
  }
  ADD_FAILURE() << "Finish keeps answering 2";
  return record;
}

// Everything a source hands out, window by window.
template <class Source>
std::vector<typename Source::Unit> Drain(Source& source) {
  std::vector<typename Source::Unit> out;
  const typename Source::Unit* begin;
  const typename Source::Unit* end;
  while (source.GetBuffer(begin, end)) {
    out.insert(out.end(), begin, end);
    source.DoneWith(end);
  }
  return out;
}

// The bytes of a text given as numbers, for byte inputs written as tables.
inline std::vector<char> Bytes(std::initializer_list<int> values) {
  std::vector<char> bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

} // namespace transcoder_driver

#endif
