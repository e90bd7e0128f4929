// The Chinese analyzer's toolbox for the segmentation lattice: it creates
// and deletes the analyzer's three allocators, makes Chinese morphemes from
// dictionary hits, from explicit attributes and for separator runs, tiles
// text with unknown words, breaks ties between equally good segmentations,
// and carries the one option bit (FavorUserDictionary) that the morphemes
// and the segmenter consult.
#ifndef QD_CHINESE_LANGUAGE_SUPPORT_H
#define QD_CHINESE_LANGUAGE_SUPPORT_H

#include "qd_chinese_morpheme.h"
#include "qd_dictionary.h"
#include "qd_token_allocator.h"
#include "qd_wsm_export.h"
#include "qd_wux_instance_options.h"
#include "qd_xma_result_allocator.h"

#include <cstdint>

class QD_Chinese_SegmentationTheory;

class QD_WSM_EXPORT QD_ChineseLanguageSupport {
 public:
  // The senses of the words made by rule, each without components:
  // part-of-speech word, second word, cost class, 0.
  static const uint32_t kUnknownHanziSense[4];    // 0x20000, 0x40000000, 0
  static const uint32_t kUnknownRunSameSense[4];  // 0x20000, 0x20000000, 8
  static const uint32_t kUnknownRunOtherSense[4]; // 0x20000, 0x20000000, 0
  static const uint32_t kSeparatorRunSense[4];    // 0x20000, 0, 0

  explicit QD_ChineseLanguageSupport(const QD_WUX_InstanceOptions& options);
  virtual ~QD_ChineseLanguageSupport();

  // New allocators that the caller gives back through the matching delete
  // operation (which ignores null).
  virtual QD_ChineseMorphemeAllocator* CreateMorphemeAllocator(unsigned n) const;
  virtual void DeleteMorphemeAllocator(QD_ChineseMorphemeAllocator* allocator) const;
  virtual QD_XMA_Result_Allocator* CreateResultAllocator(unsigned n) const;
  virtual void DeleteResultAllocator(QD_XMA_Result_Allocator* allocator) const;
  virtual QD_TokenAllocator* CreateTokenAllocator(unsigned n) const;
  virtual void DeleteTokenAllocator(QD_TokenAllocator* allocator) const;

  // Option bits: 0x1 when FavorUserDictionary is set, else 0.
  void SetOptionBits(const QD_WUX_InstanceOptions& options);
  uint32_t GetOptionBits() const { return optionBits_; }

  // A word from a dictionary hit (info's value designates a sense): not a
  // separator word, this support's option bits, valid.
  QD_ChineseMorpheme* CreateMorpheme(const unsigned short* word,
                                     const QD_Dictionary::WordInfo& info,
                                     QD_ChineseMorphemeAllocator* allocator) const;
  // A word of a sense of its own {partOfSpeech, second, costClass, no
  // components}, atomic, not from a user dictionary.
  QD_ChineseMorpheme* CreateMorpheme(const unsigned short* word, unsigned length,
                                     unsigned partOfSpeech, unsigned second, unsigned costClass,
                                     QD_ChineseMorphemeAllocator* allocator) const;
  // A separator word (a run of separators) of the separator-run sense.
  QD_ChineseMorpheme* CreateSeparatorMorpheme(const unsigned short* word, unsigned length,
                                              QD_ChineseMorphemeAllocator* allocator) const;
  // Unknown words from the start of text, one after another, until the
  // text ends or out is full: count holds the room of out on entry and the
  // number of words made on return. With room for the whole text the words
  // tile it.
  void CreateUnknownMorphemes(const unsigned short* text, unsigned length, QD_ChineseMorpheme** out,
                              unsigned& count, QD_ChineseMorphemeAllocator* allocator) const;
  // The length of the first of those words (at least 1 when length is).
  static unsigned UnknownWordLength(const unsigned short* text, unsigned length);

  // One of n theories of equal average cost: the only one with the fewest
  // words, else (over all n) the first with no word or no one-unit word,
  // else the first with the fewest one-unit words. With n = 0 the first
  // entry of the array (null for a null array).
  const QD_Chinese_SegmentationTheory* TieBreak(const QD_Chinese_SegmentationTheory** theories,
                                                unsigned n) const;

  // TAB, LF, CR, SPACE, U+0085, U+00A0, U+2028 and U+3000.
  static bool IsSeparator(unsigned short c) {
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x2028:
    case 0x3000: return true;
    default: return false;
    }
  }
  static bool IsHighSurrogate(unsigned short c) { return c >= 0xD800 && c <= 0xDBFF; }
  static bool IsLowSurrogate(unsigned short c) { return c >= 0xDC00 && c <= 0xDFFF; }
  static bool IsSurrogate(unsigned short c) { return c >= 0xD800 && c <= 0xDFFF; }

 private:
  uint32_t optionBits_;
};

// The logging set-up of the Chinese analyzer: there is nothing to set up;
// returns false.
QD_WSM_EXPORT bool WUX_SetupLoggingChannels();

#endif
