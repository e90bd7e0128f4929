// Both directions are one forward pass with one table lookup per unit.
#include "engine/code_conversion.h"

#include <cstdint>

#include "engine/code_tables.h"
#include "engine/combination_code.h"
#include "engine/hanja_reading.h"

namespace qd::hwr::engine {

namespace {

constexpr std::uint16_t kUnknown = 0x3F3F; // "??"
constexpr std::uint16_t kFillerKs = 0xA4D4;

// The code that replaces a two-byte EUC-KR character whose trail is valid
// for its area.
std::uint16_t ConvertPair(unsigned char lead, unsigned char trail) {
  if (IsExtensionArea1(lead, trail)) {
    return kCp949Area1ToCombination[(lead - 0x81) * 190 + (trail - 0x41)];
  }
  if (IsExtensionArea2(lead, trail)) {
    return kCp949Area2ToCombination[(lead - 0xA1) * 96 + (trail - 0x41)];
  }
  if (IsKsHangulLead(lead)) {
    return kKsHangulToCombination[(lead - 0xB0) * 94 + (trail - 0xA1)];
  }
  if (IsKsHanjaLead(lead)) {
    const std::uint16_t reading = HanjaReading(lead, trail);
    return KsSyllableToCombination(static_cast<unsigned char>(reading >> 8),
                                   static_cast<unsigned char>(reading & 0xFF));
  }
  if (IsKsSymbolLead(lead)) {
    return kKsSymbolToEngineText[(lead - 0xA1) * 94 + (trail - 0xA1)];
  }
  return kUnknown;
}

bool HasValidTrail(unsigned char lead, unsigned char trail) {
  return IsExtensionArea1(lead, trail) || IsExtensionArea2(lead, trail) || IsKsTrail(trail);
}

void Put(unsigned char* p, std::uint16_t value) {
  p[0] = static_cast<unsigned char>(value >> 8);
  p[1] = static_cast<unsigned char>(value & 0xFF);
}

// The KS X 1001 compatibility jamo of a lone-jamo code below the syllables,
// or 0 when the code stands for none.
std::uint16_t LoneJamoToKs(CombinationCode code) {
  if (code == 0x8441) {
    return kFillerKs;
  }
  if (code == 0x8841) {
    return 0xA4A1; // ㄱ as an initial
  }
  if ((code & 0xFFE0) == 0x8440) {
    // Finals with initial and medial filled: ㄳ ㄵ ㄶ ㄺ-ㅀ ㅄ, the ones that
    // are never initials.
    switch (code) {
    case 0x8444: return 0xA4A3;
    case 0x8446: return 0xA4A5;
    case 0x8447: return 0xA4A6;
    case 0x8454: return 0xA4B4;
    default:
      if (code >= 0x844A && code <= 0x8450) {
        return static_cast<std::uint16_t>(0xA4AA + (code - 0x844A));
      }
      return 0;
    }
  }
  if ((code & 0x001F) != 0x01 || (code >> 10) != 0x21) {
    return 0; // not a lone vowel: initial fill and final fill
  }
  // Lone vowels by their medial value, ㅏ (3) to ㅣ (29) as KS X 1001 orders them.
  static constexpr unsigned char kMedials[] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                               18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
  const unsigned medial = MedialField(code);
  for (unsigned i = 0; i < sizeof kMedials; ++i) {
    if (kMedials[i] == medial) {
      return static_cast<std::uint16_t>(0xA4BF + i);
    }
  }
  return 0;
}

} // namespace

char* EucKrToCombination(const char* source, char* destination) {
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  auto* out = reinterpret_cast<unsigned char*>(destination);
  while (*in != 0) {
    if (*in == kEscapeByte) {
      *out++ = *in++;
      for (int i = 0; i < 2 && *in != 0; ++i) {
        *out++ = *in++;
      }
      continue;
    }
    if (*in < 0x80) {
      *out++ = *in++;
      continue;
    }
    const unsigned char lead = in[0];
    const unsigned char trail = in[1];
    if (!HasValidTrail(lead, trail)) {
      Put(out, kUnknown);
      out += 2;
      if (trail == 0) {
        ++in;
        break;
      }
      in += 2;
      continue;
    }
    Put(out, ConvertPair(lead, trail));
    out += 2;
    in += 2;
  }
  *out = 0;
  if (out - reinterpret_cast<unsigned char*>(destination) > 2) {
    ApplyInitialSoundRule(static_cast<unsigned char>(source[0]),
                          static_cast<unsigned char>(source[1]), destination);
  }
  return destination;
}

char* EucKrToCombinationInPlace(char* text) {
  auto* p = reinterpret_cast<unsigned char*>(text);
  // The rule looks at the source's first character, which the walk
  // overwrites.
  const unsigned char firstLead = p[0];
  const unsigned char firstTrail = firstLead == 0 ? 0 : p[1];
  while (*p != 0) {
    if (*p == kEscapeByte) {
      ++p;
      for (int i = 0; i < 2 && *p != 0; ++i) {
        ++p;
      }
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const unsigned char lead = p[0];
    const unsigned char trail = p[1];
    if (!HasValidTrail(lead, trail)) {
      p[0] = '?';
      if (trail == 0) {
        ++p;
        break;
      }
      p[1] = '?';
      p += 2;
      continue;
    }
    Put(p, ConvertPair(lead, trail));
    p += 2;
  }
  if (p - reinterpret_cast<unsigned char*>(text) > 2) {
    ApplyInitialSoundRule(firstLead, firstTrail, text);
  }
  return text;
}

char* CombinationToEucKrInPlace(char* text) {
  return RewriteDoubleBytesInPlace(text, [](unsigned char* p) {
    const auto code = static_cast<CombinationCode>(p[0] << 8 | p[1]);
    std::uint16_t ks = kUnknown;
    if (code >= kFirstSyllableCode && code <= kLastSyllableCode) {
      ks = kCombinationToCp949[code - kFirstSyllableCode];
    } else if (code >= kFirstSymbolCode && code <= kLastSymbolCode) {
      ks = kCombinationSymbolToKs[code - kFirstSymbolCode];
    } else if (code < kFirstSyllableCode) {
      const std::uint16_t jamo = LoneJamoToKs(code);
      if (jamo != 0) {
        ks = jamo;
      }
    }
    Put(p, ks);
  });
}

} // namespace qd::hwr::engine
