// The body of the legacy charset fuzz targets, one target per charset: the
// charset's decoder on arbitrary bytes, its encoder on what that decodes to
// and on arbitrary units, and, for the Japanese charsets, the converters to
// the other two. Every output buffer is exactly as large as the function
// asks for (the room per unit or byte that qd_charset.h states), so an
// overrun is caught at once.
#ifndef QD_FUZZ_LEGACY_CHARSET_H
#define QD_FUZZ_LEGACY_CHARSET_H

#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "qd_charset.h"

namespace qdfuzz {

struct CharsetUnderTest {
  const char* name;
  size_t encoder_room_per_unit;
  size_t encoder_room_extra;
};

// Loads the charset's transcoders once per process.
class LoadedCharset {
 public:
  explicit LoadedCharset(const CharsetUnderTest& charset) : charset_(charset) {
    QD_FUZZ_CHECK(QD_LoadCharToUTF16Transcoder(charset.name, QD_CHARSET_TABLE_DIR, &decoder_,
                                               &decoder_table_) == QD_CHARSET_LOAD_OK);
    QD_FUZZ_CHECK(QD_LoadUTF16ToCharTranscoder(charset.name, QD_CHARSET_TABLE_DIR, &encoder_,
                                               &encoder_table_) == QD_CHARSET_LOAD_OK);
    // GB18030 decodes only.
    QD_FUZZ_CHECK(decoder_ != nullptr);
  }

  // Returns the decoded units.
  std::vector<unsigned short> Decode(const uint8_t* data, size_t size) const {
    const int length = static_cast<int>(size);
    // Exactly one unit per byte; a heap block of its own so that writing
    // past it is caught.
    std::unique_ptr<unsigned short[]> out(new unsigned short[size + (size == 0)]);
    std::unique_ptr<uint8_t[]> in(new uint8_t[size + (size == 0)]);
    if (size > 0) std::memcpy(in.get(), data, size);
    int consumed = -1;
    int n = decoder_(decoder_table_, in.get(), length, out.get(), &consumed);
    QD_FUZZ_CHECK(n >= 0 && n <= length);
    QD_FUZZ_CHECK(consumed >= 0 && consumed <= length);
    // The same without the consumed count.
    QD_FUZZ_CHECK(decoder_(decoder_table_, in.get(), length, out.get(), nullptr) == n);
    return std::vector<unsigned short>(out.get(), out.get() + n);
  }

  void Encode(const std::vector<unsigned short>& units) const {
    if (encoder_ == nullptr) return;
    const size_t room = units.size() * charset_.encoder_room_per_unit + charset_.encoder_room_extra;
    std::unique_ptr<unsigned char[]> out(new unsigned char[room + (room == 0)]);
    std::unique_ptr<unsigned short[]> in(new unsigned short[units.size() + units.empty()]);
    if (!units.empty()) std::memcpy(in.get(), units.data(), units.size() * 2);
    int n = encoder_(encoder_table_, in.get(), static_cast<int>(units.size()), out.get());
    QD_FUZZ_CHECK(n >= 0 && static_cast<size_t>(n) <= room);
  }

  ~LoadedCharset() {
    QD_UnLoadCharToUTF16Transcoder(decoder_, decoder_table_);
    QD_UnLoadUTF16ToCharTranscoder(encoder_, encoder_table_);
  }

 private:
  CharsetUnderTest charset_;
  QD_CharToUTF16Transcoder decoder_ = nullptr;
  QD_UTF16ToCharTranscoder encoder_ = nullptr;
  void* decoder_table_ = nullptr;
  void* encoder_table_ = nullptr;
};

// A Japanese byte-to-byte conversion into exactly the room it asks for.
inline void ConvertJapanese(const char* from, const char* to, size_t room_per_byte,
                            size_t room_extra, const uint8_t* data, size_t size) {
  QD_CharToCharTranscoder convert = nullptr;
  QD_FUZZ_CHECK(QD_LoadCharToCharTranscoder(from, to, nullptr, &convert) == 0);
  QD_FUZZ_CHECK(convert != nullptr);
  const size_t room = size * room_per_byte + room_extra;
  std::unique_ptr<unsigned char[]> out(new unsigned char[room + (room == 0)]);
  std::unique_ptr<uint8_t[]> in(new uint8_t[size + (size == 0)]);
  if (size > 0) std::memcpy(in.get(), data, size);
  int consumed = -1;
  int n = convert(nullptr, in.get(), static_cast<int>(size), out.get(), &consumed);
  QD_FUZZ_CHECK(n >= 0 && static_cast<size_t>(n) <= room);
  QD_FUZZ_CHECK(consumed >= 0 && static_cast<size_t>(consumed) <= size);
  QD_UnLoadCharToCharTranscoder(convert, nullptr);
}

// Decodes the input, encodes the result and the input read as units.
inline void RunCharset(const CharsetUnderTest& charset, const uint8_t* data, size_t size) {
  static LoadedCharset* loaded = new LoadedCharset(charset); // kept for the process
  std::vector<unsigned short> decoded = loaded->Decode(data, size);
  loaded->Encode(decoded);
  FuzzInput in(data, size);
  loaded->Encode(in.RestUnits());
}

// The Japanese charsets, with the room per input byte of each direction:
// to EUC-JP 2, to ISO-2022-JP 4 plus 3, to Shift_JIS 1.
inline void RunJapaneseConversions(const char* from, const uint8_t* data, size_t size) {
  const struct {
    const char* to;
    size_t per_byte, extra;
  } targets[] = {{"EUC-JP", 2, 0}, {"ISO-2022-JP", 4, 3}, {"SHIFT_JIS", 1, 0}};
  for (const auto& t : targets) ConvertJapanese(from, t.to, t.per_byte, t.extra, data, size);
}

} // namespace qdfuzz

#endif
