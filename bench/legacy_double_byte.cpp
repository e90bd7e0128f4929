// The other legacy double-byte encodings (EUC-JP, EUC-KR, Big5, EUC-CN and
// GB18030) decoded to UTF-16 and encoded back, the legacy transcoders beside
// glibc's iconv and ICU's converters on the same buffers, in the same run.
//
// Each encoding gets a text of about 4 MB drawn from its own repertoire:
// ideographs (and kana for EUC-JP) with some ASCII and line breaks, passed
// once through our encoder and decoder so that every character has a code.
// Rows count the encoded bytes in both directions. The peers' results are
// not checked for these (their tables differ from ours on a few codes, which
// the tests compare); an iconv that refuses a code skips it.
//
// EUC-KR's text comes only from the cells of the KS X 1001 grid that all
// three map alike (hanja, the 2,350 Hangul syllables, symbols): our encoder
// writes anything else as its 0xFF escape, which the peers refuse, and their
// rows would time their error handling. Before timing, the bench checks that
// iconv and ICU decode and encode that text exactly as we do.
#include "qd_charset.h"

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

struct Encoding {
  const char* ours; // our loader's name
  const char* iconv;
  const char* icu;
  bool korean, kana, encoder;
};

const Encoding kEncodings[] = {
    {"EUC-JP", "EUC-JP", "EUC-JP", false, true, true},
    {"EUC-KR", "EUC-KR", "EUC-KR", true, false, true},
    {"BIG5", "BIG5", "Big5", false, false, true},
    {"EUC-CN", "GB2312", "GB2312", false, false, true},
    {"GB18030", "GB18030", "GB18030", false, false, false},
};

// One character through iconv, or through ICU with errors stopping the
// conversion; false if the peer refuses it.
bool IconvOne(const char* to, const char* from, const std::string& in, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char buffer[16];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char* dst = buffer;
  size_t room = sizeof buffer;
  const bool ok = iconv(cd, &src, &left, &dst, &room) != size_t(-1) && left == 0 &&
                  iconv(cd, nullptr, nullptr, &dst, &room) != size_t(-1);
  iconv_close(cd);
  out->assign(buffer, static_cast<size_t>(dst - buffer));
  return ok;
}

UConverter* OpenStopping(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name, &status);
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "ICU lacks %s\n", name);
    std::exit(1);
  }
  return cnv;
}

struct KsRepertoire {
  std::vector<unsigned short> hanja, hangul, symbols;
};

// The KS X 1001 cells whose character our decoder, our encoder, iconv and
// ICU all map alike, in both directions.
KsRepertoire AgreedKsCells(QD_CharToUTF16Transcoder decode, void* decode_table,
                           QD_UTF16ToCharTranscoder encode, void* encode_table) {
  KsRepertoire r;
  UConverter* icu = OpenStopping("EUC-KR");
  int refused = 0;
  for (unsigned lead = 0xA1; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                     static_cast<unsigned char>(trail)};
      unsigned short u = 0;
      int consumed = 0;
      if (decode(decode_table, pair, 2, &u, &consumed) != 1) continue; // an empty cell
      unsigned char ours[8];
      const std::string bytes(reinterpret_cast<const char*>(pair), 2);
      const std::string unit{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
      std::string iconv_unit, iconv_bytes;
      UChar icu_unit[4];
      char icu_bytes[8];
      UErrorCode s1 = U_ZERO_ERROR, s2 = U_ZERO_ERROR;
      ucnv_reset(icu);
      const int32_t icu_units = ucnv_toUChars(icu, icu_unit, 4, bytes.data(), 2, &s1);
      ucnv_reset(icu);
      const UChar utf16 = u;
      const int32_t icu_length = ucnv_fromUChars(icu, icu_bytes, 8, &utf16, 1, &s2);
      const bool agreed =
          encode(encode_table, &u, 1, ours) == 2 && ours[0] == lead && ours[1] == trail &&
          IconvOne("UTF-16LE", "EUC-KR", bytes, &iconv_unit) && iconv_unit == unit &&
          IconvOne("EUC-KR", "UTF-16LE", unit, &iconv_bytes) && iconv_bytes == bytes &&
          U_SUCCESS(s1) && icu_units == 1 && icu_unit[0] == u && U_SUCCESS(s2) && icu_length == 2 &&
          bytes.compare(0, 2, icu_bytes, 2) == 0;
      if (!agreed) {
        ++refused;
      } else if (u >= 0xAC00 && u <= 0xD7A3) {
        r.hangul.push_back(u);
      } else if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF)) {
        r.hanja.push_back(u);
      } else {
        r.symbols.push_back(u);
      }
    }
  }
  ucnv_close(icu);
  if (r.hanja.empty() || r.hangul.empty() || r.symbols.empty()) {
    std::fprintf(stderr, "too few KS X 1001 cells agreed on\n");
    std::exit(1);
  }
  std::fprintf(stderr, "EUC-KR text: %zu hanja, %zu Hangul, %zu symbols (%d cells left out)\n",
               r.hanja.size(), r.hangul.size(), r.symbols.size(), refused);
  return r;
}

// Both peers must give exactly our units for the bytes and our bytes for the
// units, with errors stopping them, or their rows would not time the same job.
void CheckPeersAgree(const Encoding& e, const std::string& bytes,
                     const std::vector<unsigned short>& units) {
  const std::string utf16(reinterpret_cast<const char*>(units.data()), 2 * units.size());
  auto through_iconv = [](const char* to, const char* from, const std::string& in, size_t room) {
    std::string out(room, '\0');
    iconv_t cd = iconv_open(to, from);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char* dst = &out[0];
    size_t dst_left = room;
    if (cd == reinterpret_cast<iconv_t>(-1) ||
        iconv(cd, &src, &left, &dst, &dst_left) == size_t(-1))
      out = "refused";
    else
      out.resize(room - dst_left);
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return out;
  };
  UConverter* icu = OpenStopping(e.icu);
  std::vector<UChar> icu_units(units.size() + 16);
  std::string icu_bytes(bytes.size() + 16, '\0');
  UErrorCode s1 = U_ZERO_ERROR, s2 = U_ZERO_ERROR;
  const int32_t n_units =
      ucnv_toUChars(icu, icu_units.data(), static_cast<int32_t>(icu_units.size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &s1);
  ucnv_reset(icu);
  const int32_t n_bytes = ucnv_fromUChars(
      icu, &icu_bytes[0], static_cast<int32_t>(icu_bytes.size()),
      reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()), &s2);
  ucnv_close(icu);
  const bool icu_decodes = U_SUCCESS(s1) && n_units == static_cast<int32_t>(units.size()) &&
                           std::equal(units.begin(), units.end(), icu_units.begin());
  const bool icu_encodes =
      U_SUCCESS(s2) && bytes.compare(0, bytes.size(), icu_bytes.data(), n_bytes) == 0;
  const bool iconv_decodes =
      through_iconv("UTF-16LE", e.iconv, bytes, 2 * bytes.size() + 8) == utf16;
  const bool iconv_encodes =
      through_iconv(e.iconv, "UTF-16LE", utf16, 2 * units.size() + 8) == bytes;
  if (!icu_decodes || !icu_encodes || !iconv_decodes || !iconv_encodes) {
    std::fprintf(
        stderr,
        "the peers' %s differs from ours (iconv decode %d encode %d, ICU decode %d encode %d)\n",
        e.ours, iconv_decodes, iconv_encodes, icu_decodes, icu_encodes);
    std::exit(1);
  }
}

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
  Fixture& f = fixtures[e.ours];
  const char* dir = QD_CHARSET_TABLE_DIR;
  if (QD_LoadCharToUTF16Transcoder(e.ours, dir, &f.decode, &f.decode_table) != 0 ||
      f.decode == nullptr) {
    std::fprintf(stderr, "cannot load the %s decoder from %s\n", e.ours, dir);
    std::exit(1);
  }
  // GB18030 has no encoder of ours: its text is the EUC-CN one.
  const char* encoder_name = e.encoder ? e.ours : "EUC-CN";
  if (QD_LoadUTF16ToCharTranscoder(encoder_name, dir, &f.encode, &f.encode_table) != 0 ||
      f.encode == nullptr) {
    std::fprintf(stderr, "cannot load the %s encoder from %s\n", encoder_name, dir);
    std::exit(1);
  }
  KsRepertoire ks;
  if (e.korean) ks = AgreedKsCells(f.decode, f.decode_table, f.encode, f.encode_table);
  auto pick = [](const std::vector<unsigned short>& from, unsigned r) {
    return from[r % from.size()];
  };
  unsigned seed = 4242;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::vector<unsigned short> text;
  while (text.size() < 2u * 1024 * 1024) {
    const unsigned r = next() % 100;
    if (r < 55 && e.korean)
      text.push_back(pick(ks.hanja, next()));
    else if (r < 55)
      text.push_back(static_cast<unsigned short>(0x4E00 + next() % 0x5000));
    else if (r < 75 && e.korean)
      text.push_back(pick(ks.hangul, next()));
    else if (r < 80 && e.korean)
      text.push_back(pick(ks.symbols, next()));
    else if (r < 80 && e.kana)
      text.push_back(static_cast<unsigned short>(0x3041 + next() % 83));
    else if (r < 98)
      text.push_back(static_cast<unsigned short>('a' + next() % 26));
    else
      text.push_back('\n');
  }
  std::vector<unsigned char> out(text.size() * 4 + 8);
  const int n = f.encode(f.encode_table, text.data(), static_cast<int>(text.size()), out.data());
  f.bytes.assign(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n));
  f.units.resize(f.bytes.size() + 1);
  int consumed = 0;
  const int units = f.decode(f.decode_table, reinterpret_cast<const unsigned char*>(f.bytes.data()),
                             static_cast<int>(f.bytes.size()), f.units.data(), &consumed);
  f.units.resize(static_cast<size_t>(units));
  if (!e.encoder) { // from here on, the bytes are what our decoder reads
    f.encode = nullptr;
  } else {
    const int again =
        f.encode(f.encode_table, f.units.data(), static_cast<int>(f.units.size()), out.data());
    f.bytes.assign(reinterpret_cast<char*>(out.data()), static_cast<size_t>(again));
  }
  if (e.korean) CheckPeersAgree(e, f.bytes, f.units);
  return f;
}

void Report(benchmark::State& state, const Fixture& f) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}

void Iconv(benchmark::State& state, const char* to, const char* from, const char* in, size_t length,
           size_t room) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv lacks the encoding");
    return;
  }
  std::vector<char> out(room);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    size_t left = length;
    char* dst = out.data();
    size_t dst_left = out.size();
    // A code iconv refuses is stepped over, as //IGNORE would.
    while (left > 0 && iconv(cd, &src, &left, &dst, &dst_left) == size_t(-1) && left > 0) {
      src += 1;
      left -= 1;
    }
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
}

void BM_Decode(benchmark::State& state, const Encoding& e, int who) {
  const Fixture& f = GetFixture(e);
  if (who == 0) {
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
    Iconv(state, e.iconv, "UTF-16LE", reinterpret_cast<const char*>(f.units.data()),
          2 * f.units.size(), 4 * f.units.size() + 8);
  } else {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(e.icu, &status);
    std::vector<char> out(f.units.size() * 4 + 8);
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

const bool kRegistered = [] {
  const char* const who[] = {"Qd", "Iconv", "Icu"};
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
