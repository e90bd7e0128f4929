// The bits of the translator option word (Translator::GetOptions and
// SetOptions). The base translator only stores the word; each language
// translator reads the bits it knows. A bit gets its name here, once, when
// a translator reads it, so that two translators reading one bit share one
// name for it.
#ifndef KYT_FRAMEWORK_TRANSLATOR_OPTIONS_H
#define KYT_FRAMEWORK_TRANSLATOR_OPTIONS_H

namespace qd {
namespace kyt {
namespace internal {

// The word every translator starts with (0x187): among others the garbage
// model and the name split on, Revised Romanization off.
constexpr unsigned kDefaultOptions = 391;

// The transliteration model's decoder scores with the garbage model; read
// once, when a translator builds its decoder.
constexpr unsigned kGarbageOption = 0x1;

// A Korean name is split into surname and given name when the surname
// dictionary finds its surname.
constexpr unsigned kSplitOption = 0x2;

// The decoder's pruning mode, 0 to 3 (threshold and queue limit): 0x20 adds
// 1 to it, 0x40 adds 2.
constexpr unsigned kDecoderMode1Option = 0x20;
constexpr unsigned kDecoderMode2Option = 0x40;
// The pruning mode an option word asks for.
constexpr unsigned DecoderMode(unsigned options) {
  return ((options & kDecoderMode1Option) ? 1u : 0u) + ((options & kDecoderMode2Option) ? 2u : 0u);
}

// Either bit: the Korean BGN scheme stands for Revised Romanization rather
// than McCune-Reischauer, into Latin and back.
constexpr unsigned kRevisedOptions = 0x600;

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
