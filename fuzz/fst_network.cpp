// Network files of arbitrary bytes, and lookups through what loads: reading
// either succeeds or refuses the file (or throws its documented exception
// for a bad flag diacritic), and a search over a short input stays inside
// the tables. The second half of the input, when the first byte is odd, is
// a lookup script run against a directory holding that network.
//
// Input: one byte of mode and input length, the input units, then the file.
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz_input.h"
#include "qd_fst_lookup.h"

namespace {

// Searches at most a few paths over a short input.
void search(qd::fst::SplitBufferNetwork& network, const std::vector<std::int32_t>& input) {
  qd::fst::FlagDiacriticIntern intern;
  if (!network.internFlagDiacritics(intern)) return;
  qd::fst::Matcher matcher({&network});
  matcher.reset(input);
  try {
    for (int paths = 0; paths < 8 && matcher.next(); ++paths) {
      std::vector<std::int32_t> values;
      matcher.getUpperSymbols(values);
      matcher.getUpSymbols();
    }
  } catch (const qd::fst::MatcherException&) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::vector<std::int32_t> input;
  for (int i = 0; i < (mode >> 1) % 6; ++i) {
    int16_t unit = static_cast<int16_t>(in.Unit());
    input.push_back(unit == 0 ? 1 : unit);
  }
  std::vector<uint8_t> file = in.RestBytes();
  qd::fst::SplitBufferNetwork network;
  int result = 0;
  try {
    result = network.readBuffer(file.data(), file.size());
  } catch (const qd::fst::InvalidFileFormat&) {
    return 0;
  }
  QD_FUZZ_CHECK(result == 1 || result == -52);
  if (result == 1) search(network, input);
  if ((mode & 1) != 0 && file.size() > 2) {
    // The same bytes as a script over a directory of one network.
    static const std::string dir = [] {
      char templ[] = "/tmp/qdfuzz-fst-XXXXXX";
      std::string d = mkdtemp(templ);
      FILE* f = std::fopen((d + "/n.sbn").c_str(), "wb");
      const unsigned char net[] = {0xFB, 0xF0, 0xF1, 0xFE, 1, 0, 0, 0, 0, 0,
                                   0,    0x80, 0,    0,    0, 0, 0, 0, 0, 0};
      std::fwrite(net, 1, sizeof net, f);
      std::fclose(f);
      return d;
    }();
    qd::fst::FstLookupSet set;
    std::string script(file.begin(), file.end());
    int loaded = set.loadFromString(dir, script);
    QD_FUZZ_CHECK(loaded == 1 || loaded == -52 || loaded == -102);
    if (loaded == 1) {
      qd::fst::Lookup lookup(set.stacks, set.sharedData);
      qd::fst::LookupApplyResult r;
      const unsigned short text[] = {'a', 'b'};
      lookup.lookup(text, text + 2, r);
    }
  }
  return 0;
}
