// The Japanese segmentation dictionaries: the factory that picks the kind
// from a path, the compact binary lexicon with its test of who made it, and
// the algorithmic dictionary that finds numbers, Latin words and colloquial
// verb contractions without data. Every hit is filled as
// qd_japanese_word_info.h describes.
#ifndef QD_JAPANESE_DICTIONARY_H
#define QD_JAPANESE_DICTIONARY_H

#include "qd_dictionary.h"
#include "qd_japanese_word_info.h"
#include "qd_kyt_export.h"
#include "qd_rook7_dictionary.h"

class QD_KYT_EXPORT QD_JapaneseDictionary {
 public:
  // The path of the algorithmic dictionary, which never touches the file
  // system.
  static const char* const kAlgorithmicPath; // "-::ALGORITHMIC::-"

  // A new dictionary that the caller deletes: the algorithmic dictionary for
  // kAlgorithmicPath; else a binary lexicon when the file opens as one (a
  // user dictionary unless it carries the maker's copyright); else a text
  // user dictionary. result is 1, or null is returned with the text
  // dictionary's code (-51 for a null or empty path, -100 for an unreadable
  // file), or -1 after an exception. The lock flag has no effect.
  static QD_Dictionary* Create(const char* path, bool lock, int& result);
};

class QD_KYT_EXPORT QD_JapaneseRook7Dictionary : public QD_Dictionary {
 public:
  // The metadata pair that names a lexicon's maker, and the words that mark
  // the maker's own lexicons.
  static const unsigned short kCopyrightKey[]; // u"copyright"
  static const char kMakerCopyrightWords[];    // "Quendal Technology"

  // Opens the file with records of one WordInfo and 4-byte value units; the
  // result is kept for GetCurErrorState.
  QD_JapaneseRook7Dictionary(const char* path, bool lock);
  ~QD_JapaneseRook7Dictionary() override;
  QD_JapaneseRook7Dictionary(const QD_JapaneseRook7Dictionary&) = delete;
  QD_JapaneseRook7Dictionary& operator=(const QD_JapaneseRook7Dictionary&) = delete;

  // The inner lookups with the caller's arguments. Each hit gets engine word
  // 1, first flag byte 0, pattern word all ones, no dictionary index and this
  // dictionary's user flag, and loses trailing units of the options' input
  // filter. A hit whose value does not lie wholly inside the file, or has a
  // record with more than 255 component lengths, is dropped (and logged on
  // the error channel). False when no hit remains.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;
  // Forwards to the inner dictionary; null without one.
  const unsigned short* GetMetadata(const unsigned short* name) const override;
  using QD_Dictionary::GetMetadata;

  // True exactly for 0x30304, the data version of the segmentation files.
  virtual bool ValidateVersion(unsigned version) const;

  // The result of opening the file: 1, or the compact reader's error code.
  int GetCurErrorState() const { return result_; }
  // True when the file's copyright text contains kMakerCopyrightWords. The
  // text is the file's metadata pair kCopyrightKey.
  bool CheckQuendalCopyright() const;

  // The opened compact dictionary (null when opening failed), for callers
  // that need its engine context.
  const QD_Rook7Dictionary* GetInnerDictionary() const { return dictionary_; }

  void SetUserDictionary(bool user) { user_dictionary_ = user; }
  bool IsUserDictionary() const { return user_dictionary_; }

 private:
  // Completes the hits of one lookup in place and returns how many remain.
  unsigned FinishHits(const unsigned short* text, WordInfo* info, unsigned count,
                      const QD_LookupOptions* options) const;

  bool user_dictionary_ = false;
  int result_ = 0;
  QD_Rook7Dictionary* dictionary_ = nullptr;
};

class QD_KYT_EXPORT QD_JapaneseAlgorithmicDictionary : public QD_Dictionary {
 public:
  // All three lookups give the one find of InternalFind at the start of the
  // text, whatever the length of the text; the user data is the analyzer's
  // QD_YZT_InstanceOptions or null, and the lookup options are not used.
  // A find fills info[0] (length, value, engine word 1, first flag byte,
  // user flag 0, pattern word all ones; the dictionary index stays) and sets
  // count to 1; without a find count is left alone.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // One find: its length in units, its value and its first flag byte; a
  // length of 0 finds nothing.
  struct Find {
    unsigned length = 0;
    const uint32_t* value = nullptr;
    uint8_t flag = 0;
  };

 private:
  // The find steps; options may be null (ConsistentLatinSegmentation then
  // counts as off and SegmentNonJapanese as on). None reads text[length] or
  // beyond.
  static Find InternalFind(const unsigned short* text, unsigned length, const void* options);
  static Find NumericFind(const unsigned short* text, unsigned length, const void* options);
  static Find ConsistentNumericFind(const unsigned short* text, unsigned length);
  static Find LatinFind(const unsigned short* text, unsigned length, const void* options);
  static Find ConsistentLatinFind(const unsigned short* text, unsigned length);
  static Find LatinFind2(const unsigned short* text, unsigned length);
  static Find ContractionFind(const unsigned short* text, unsigned length);
  bool Answer(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
              unsigned& count) const;
};

#endif
