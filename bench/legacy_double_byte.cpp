// The other legacy double-byte encodings (EUC-JP, EUC-KR, Big5, EUC-CN and
// GB18030) decoded to UTF-16 and encoded back, the legacy transcoders beside
// glibc's iconv and ICU's converters on the same buffers, in the same run.
//
// Each encoding gets a text of about 2 M characters drawn from the codes that
// our transcoders, iconv and ICU all map alike both ways (Han ideographs,
// kana for EUC-JP, Hangul for EUC-KR, other symbols, ASCII and line
// breaks), so no side times error handling; before
// timing, both peers must decode the whole text to exactly our units and
// encode it to exactly our bytes. Rows count the encoded bytes in both
// directions. GB18030 has no encoder of ours, and our decoder reads only its
// two-byte part: its text is every agreed two-byte code (GBK's extensions as
// well as EUC-CN's), only its decoders are timed, and four-byte codes are
// the Unicode library's benchmark's (gb18030).
#include "qd_charset.h"

#include "bench_agreed_codes.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds one text per encoding, as encoded bytes and as the matching UTF-16 units, and times three
// converters on it in each direction. A static initialiser registers the rows and gives each a
// number that selects the side: 0 for our transcoders, 1 for iconv, 2 for ICU. The first row to
// run for an encoding makes GetFixture() load the transcoders, draw the text and check it, before
// its timed loop; later rows reuse that fixture. A failed load or check ends the whole process, so
// no row is timed on a text the sides disagree about.
struct Encoding {
  const char* ours; // our loader's name
  const char* iconv;
  const char* icu;
  // korean and kana choose the range that fills the second pool of codes; encoder decides whether
  // our encoder is loaded and whether encode rows are registered.
  bool korean, kana, encoder;
};

const Encoding kEncodings[] = {
    {"EUC-JP", "EUC-JP", "EUC-JP", false, true, true},
    {"EUC-KR", "EUC-KR", "EUC-KR", true, false, true},
    {"BIG5", "BIG5", "Big5", false, false, true},
    {"EUC-CN", "GB2312", "GB2312", false, false, true},
    {"GB18030", "GB18030", "GB18030", false, false, false},
};

// bytes and units hold the same text and must stay in step. Each table belongs to the function
// beside it and is passed back as its first argument. encode stays null where the encoding has no
// encoder.
struct Fixture {
  QD_CharToUTF16Transcoder decode = nullptr;
  void* decode_table = nullptr;
  QD_UTF16ToCharTranscoder encode = nullptr;
  void* encode_table = nullptr;
  std::string bytes;
  std::vector<unsigned short> units;
};

const Fixture& GetFixture(const Encoding& e) {
  static std::map<std::string, Fixture> fixtures;
  auto found = fixtures.find(e.ours);
  if (found != fixtures.end()) return found->second;
  // References into a std::map survive later insertions, so f and the returned reference stay
  // valid as other encodings are added. The entry exists before it is filled, but every failure
  // below exits, so a half-built one is never found.
  Fixture& f = fixtures[e.ours];
  const char* dir = QD_CHARSET_TABLE_DIR;
  if (QD_LoadCharToUTF16Transcoder(e.ours, dir, &f.decode, &f.decode_table) != 0 ||
      f.decode == nullptr) {
    std::fprintf(stderr, "cannot load the %s decoder from %s\n", e.ours, dir);
    std::exit(1);
  }
  // GB18030 has no encoder of ours: its candidate codes are ICU's.
  if (e.encoder && (QD_LoadUTF16ToCharTranscoder(e.ours, dir, &f.encode, &f.encode_table) != 0 ||
                    f.encode == nullptr)) {
    std::fprintf(stderr, "cannot load the %s encoder from %s\n", e.ours, dir);
    std::exit(1);
  }
  // Encodes a single unit. False means there is no encoder at all; a unit the encoder writes
  // nothing for still returns true, with an empty string.
  auto ours_encode = [&f](unsigned short u, std::string* out) {
    if (f.encode == nullptr) return false;
    unsigned char buffer[16];
    const int n = f.encode(f.encode_table, &u, 1, buffer);
    out->assign(reinterpret_cast<char*>(buffer), static_cast<size_t>(n > 0 ? n : 0));
    return true;
  };
  // One unit per input byte is enough room for these encodings. A negative result becomes an empty
  // vector, which then fails the comparison with the expected units. It serves both for single
  // codes and for the whole text.
  auto ours_decode = [&f](const std::string& bytes) {
    std::vector<unsigned short> units(bytes.size() + 1);
    int consumed = 0;
    const int n = f.decode(f.decode_table, reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int>(bytes.size()), units.data(), &consumed);
    units.resize(static_cast<size_t>(n > 0 ? n : 0));
    return units;
  };
  const std::vector<bench_agreed::Code> codes =
      bench_agreed::AgreedCodes(e.iconv, e.icu, ours_encode, ours_decode);
  std::vector<const bench_agreed::Code*> han, kana_or_hangul, four_byte, others;
  for (const bench_agreed::Code& c : codes) {
    // The order of the tests matters: a four-byte code whose unit is a Han ideograph goes to han,
    // and four_byte gets only those that no earlier range took.
    if ((c.unit >= 0x4E00 && c.unit <= 0x9FFF) || (c.unit >= 0xF900 && c.unit <= 0xFAFF))
      han.push_back(&c);
    else if ((e.kana && c.unit >= 0x3041 && c.unit <= 0x30FF) ||
             (e.korean && c.unit >= 0xAC00 && c.unit <= 0xD7A3))
      kana_or_hangul.push_back(&c);
    else if (c.bytes.size() == 4)
      four_byte.push_back(&c);
    else
      others.push_back(&c);
  }
  // pick() takes a remainder by the pool's size, so a pool that is drawn from must not be empty.
  // four_byte may be, since its branch checks for that.
  if (han.empty() || others.empty() || ((e.kana || e.korean) && kana_or_hangul.empty())) {
    std::fprintf(stderr, "too few %s codes agreed on\n", e.ours);
    std::exit(1);
  }
  std::fprintf(stderr,
               "%s text from %zu agreed codes: %zu Han, %zu kana or Hangul, %zu four-byte\n",
               e.ours, codes.size(), han.size(), kana_or_hangul.size(), four_byte.size());
  unsigned seed = 4242;
  // The fixed seed makes the text repeatable for the same set of codes. Each draw steps the
  // generator and returns 15 of its higher bits, 0 to 32767.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  auto add = [&f](const bench_agreed::Code& c) {
    f.units.push_back(c.unit);
    f.bytes += c.bytes;
  };
  auto pick = [&next](const std::vector<const bench_agreed::Code*>& from) {
    return *from[next() % from.size()];
  };
  // Each turn adds exactly one unit, so the text ends at 2,097,152 units.
  while (f.units.size() < 2u * 1024 * 1024) {
    // With all pools filled the shares are 55% Han, 20% kana or Hangul, 5% four-byte, 2% others,
    // 16% letters and 2% line breaks. The share of an empty pool falls through to the next branch:
    // for BIG5, without kana or Hangul, a draw of 60 ends in others.
    const unsigned r = next() % 100;
    if (r < 55) {
      add(pick(han));
    } else if (r < 75 && !kana_or_hangul.empty()) {
      add(pick(kana_or_hangul));
    } else if (r < 80 && !four_byte.empty()) {
      add(pick(four_byte));
    } else if (r < 82) {
      add(pick(others));
    } else {
      const unsigned short ascii = r < 98 ? static_cast<unsigned short>('a' + next() % 26) : '\n';
      // ASCII is one byte with the same value as its unit in all these encodings.
      add({ascii, std::string(1, static_cast<char>(ascii))});
    }
  }
  // Our own sides must give the text back exactly, both ways.
  if (ours_decode(f.bytes) != f.units) {
    std::fprintf(stderr, "our %s decoder does not read its text back\n", e.ours);
    std::exit(1);
  }
  if (f.encode != nullptr) {
    std::vector<unsigned char> out(f.units.size() * 4 + 8);
    const int n =
        f.encode(f.encode_table, f.units.data(), static_cast<int>(f.units.size()), out.data());
    if (std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n)) != f.bytes) {
      std::fprintf(stderr, "our %s encoder does not write its text back\n", e.ours);
      std::exit(1);
    }
  }
  bench_agreed::CheckPeersAgree(e.ours, e.iconv, e.icu, f.bytes, f.units, f.encode != nullptr);
  return f;
}

void Report(benchmark::State& state, const Fixture& f) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}

void Iconv(benchmark::State& state, const char* to, const char* from, const char* in, size_t length,
           size_t room) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure as -1 cast to the handle type, not as null.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv lacks the encoding");
    return;
  }
  std::vector<char> out(room);
  for (auto _ : state) {
    // Returns the descriptor to its initial state. The pointers and counts below are set anew each
    // time because iconv advances them as it converts.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    size_t left = length;
    char* dst = out.data();
    size_t dst_left = out.size();
    if (iconv(cd, &src, &left, &dst, &dst_left) == size_t(-1)) {
      state.SkipWithError("iconv refused the agreed text");
      break;
    }
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
}

void BM_Decode(benchmark::State& state, const Encoding& e, int who) {
  const Fixture& f = GetFixture(e);
  if (who == 0) {
    // No encoded byte yields more than one unit, so the byte count bounds the output; the iconv
    // and ICU branches size their buffers on the same ground.
    std::vector<unsigned short> out(f.bytes.size() + 1);
    for (auto _ : state) {
      int consumed = 0;
      benchmark::DoNotOptimize(f.decode(f.decode_table,
                                        reinterpret_cast<const unsigned char*>(f.bytes.data()),
                                        static_cast<int>(f.bytes.size()), out.data(), &consumed));
      benchmark::ClobberMemory();
    }
  } else if (who == 1) {
    Iconv(state, "UTF-16LE", e.iconv, f.bytes.data(), f.bytes.size(), 2 * f.bytes.size() + 8);
  } else {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(e.icu, &status);
    std::vector<UChar> out(f.bytes.size() + 1);
    for (auto _ : state) {
      // ICU functions do nothing when handed a failed status, so it is cleared before each call.
      status = U_ZERO_ERROR;
      benchmark::DoNotOptimize(ucnv_toUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                             f.bytes.data(), static_cast<int32_t>(f.bytes.size()),
                                             &status));
      benchmark::ClobberMemory();
    }
    ucnv_close(cnv);
  }
  Report(state, f);
}

// Side 0 calls f.encode without a test, so this may run only for encodings whose encoder flag is
// set; the registration below keeps to that.
void BM_Encode(benchmark::State& state, const Encoding& e, int who) {
  const Fixture& f = GetFixture(e);
  if (who == 0) {
    std::vector<unsigned char> out(f.units.size() * 4 + 8);
    for (auto _ : state) {
      benchmark::DoNotOptimize(
          f.encode(f.encode_table, f.units.data(), static_cast<int>(f.units.size()), out.data()));
      benchmark::ClobberMemory();
    }
  } else if (who == 1) {
    // iconv counts bytes, hence twice the number of units; the output allows four bytes per unit.
    Iconv(state, e.iconv, "UTF-16LE", reinterpret_cast<const char*>(f.units.data()),
          2 * f.units.size(), 4 * f.units.size() + 8);
  } else {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(e.icu, &status);
    std::vector<char> out(f.units.size() * 4 + 8);
    // UChar is a type of its own here, so the units are copied once, outside the timed loop.
    const std::vector<UChar> in(f.units.begin(), f.units.end());
    for (auto _ : state) {
      status = U_ZERO_ERROR;
      benchmark::DoNotOptimize(ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                               in.data(), static_cast<int32_t>(in.size()),
                                               &status));
      benchmark::ClobberMemory();
    }
    ucnv_close(cnv);
  }
  Report(state, f);
}

// The value is unused; initialising it registers the rows before main runs them.
const bool kRegistered = [] {
  const char* const who[] = {"Qd", "Iconv", "Icu"};
  // The callbacks run long after this loop, so e is held by reference to an element of the static
  // array, while w is copied. Four encodings get six rows and GB18030 three, 27 in all.
  for (const Encoding& e : kEncodings) {
    for (int w = 0; w < 3; ++w) {
      benchmark::RegisterBenchmark((std::string("BM_Decode/") + e.ours + "/" + who[w]).c_str(),
                                   [&e, w](benchmark::State& s) { BM_Decode(s, e, w); })
          ->Unit(benchmark::kMillisecond);
    }
    if (!e.encoder) continue;
    for (int w = 0; w < 3; ++w) {
      benchmark::RegisterBenchmark((std::string("BM_Encode/") + e.ours + "/" + who[w]).c_str(),
                                   [&e, w](benchmark::State& s) { BM_Encode(s, e, w); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

} // namespace

BENCHMARK_MAIN();
