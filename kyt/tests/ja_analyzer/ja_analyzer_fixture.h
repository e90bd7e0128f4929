// A Japanese analyzer end to end over a small lexicon written by the test:
// the coordinator from an option set, an analyzer on it, and a driver that
// feeds a text in buffers of chosen sizes and collects every token,
// answering each 3 with the next buffer or NoMoreData.
#ifndef QD_KYT_TESTS_JA_ANALYZER_JA_ANALYZER_FIXTURE_H
#define QD_KYT_TESTS_JA_ANALYZER_JA_ANALYZER_FIXTURE_H

#include "qd_japanese_morphological_analyzer.h"
#include "qd_xma_result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qdtest {

struct JaStreamToken {
  std::u16string text;
  uint32_t start = 0, end = 0, type = 0;
  bool stopword = false;
  bool compound = false;
  std::vector<uint8_t> parts;
  int code = 0; // what NextToken answered
};

// The caller's record with room for 256 text units, 64 dictionary-form
// units and `parts` part lengths.
class JaCallerResult {
 public:
  explicit JaCallerResult(unsigned parts = 16) : pattern_(parts ? parts : 1) {
    room_ = parts;
    Reset();
  }
  void Reset() {
    result.token.buffer = text_;
    result.token.length = sizeof text_ / sizeof text_[0];
    result.dictionaryForm.buffer = form_;
    result.dictionaryForm.length = sizeof form_ / sizeof form_[0];
    result.compoundPattern = room_ ? pattern_.data() : nullptr;
    result.compoundPatternCount = static_cast<uint8_t>(room_);
  }
  JaStreamToken Token(int code) const {
    JaStreamToken t;
    t.text.assign(reinterpret_cast<const char16_t*>(result.token.buffer), result.token.length);
    t.start = result.start;
    t.end = result.end;
    t.type = result.type;
    t.stopword = result.stopword;
    t.compound = result.maybeCompound;
    t.parts.assign(result.compoundPattern, result.compoundPattern + result.compoundPatternCount);
    t.code = code;
    return t;
  }
  QD_XMA_Result result;

 private:
  unsigned short text_[256];
  unsigned short form_[64];
  std::vector<uint8_t> pattern_;
  unsigned room_;
};

// Feeds text in buffers whose sizes `next_size` picks (the whole rest when
// it is null) and collects tokens, with offsets into the whole text. A 3
// after a buffer of at most one chunk is answered with the next buffer, so
// the text goes on across it; after a longer buffer, whose chunks the
// analyzer only takes on NoMoreData, with NoMoreData, which ends the text
// at the buffer's end: the next buffer starts a new text, whose offsets
// count from there. The buffers are copies that live until the end.
inline std::vector<JaStreamToken> JaAnalyze(QD_JapaneseMorphologicalAnalyzer& analyzer,
                                            const std::u16string& text,
                                            const std::function<std::size_t()>& next_size = {},
                                            unsigned parts = 16) {
  std::vector<std::u16string> pieces;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t n = next_size ? next_size() : text.size() - at;
    if (n == 0) n = 1;
    if (n > text.size() - at) n = text.size() - at;
    pieces.push_back(text.substr(at, n));
    at += n;
  }
  if (pieces.empty()) pieces.emplace_back();
  std::vector<JaStreamToken> out;
  JaCallerResult caller(parts);
  std::size_t given = 0;
  uint32_t fed = 0, base = 0;
  auto give = [&] {
    std::u16string& p = pieces[given++];
    analyzer.SetBuffer(
        QD_Char16Buf(reinterpret_cast<unsigned short*>(p.data()), static_cast<unsigned>(p.size())));
    fed += static_cast<uint32_t>(p.size());
  };
  give();
  for (;;) {
    caller.Reset();
    const int code = analyzer.NextToken(caller.result);
    if (code == 1 || code == -2) {
      JaStreamToken t = caller.Token(code);
      t.start += base;
      t.end += base;
      out.push_back(std::move(t));
    } else if (code == 3) {
      if (pieces[given - 1].size() <= 100 && given < pieces.size())
        give();
      else
        analyzer.NoMoreData();
    } else if (code == 2 && given < pieces.size()) {
      base = fed;
      give();
    } else {
      break;
    }
  }
  return out;
}

} // namespace qdtest

#endif
