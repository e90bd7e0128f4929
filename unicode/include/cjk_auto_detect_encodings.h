// The Chinese, Japanese and Korean auto-detecting encodings: unlabelled
// text of one of these languages is decoded by choosing among a fixed list
// of candidate encodings (auto_detect_encoding.h). The candidates' order
// matters twice: among equal scores the earlier one wins, and plain ASCII
// text gets the first candidate whose detector starts at the best score.
//
// Ties are broken by weighing each tied decoding with the language's
// patterns: character pairs and triples that a wrong decoding of text in
// that language typically produces (kana next to ideographs in Chinese,
// Cyrillic or Greek letters next to ideographs or Hangul, box-drawing or
// mathematical signs between ideographs, C1 controls) lose points.
//
// The three encodings are made while the library loads (the start-up list)
// and are reached through CharEncoding::ChineseAutoDetect(),
// JapaneseAutoDetect() and KoreanAutoDetect().
#ifndef QD_UNICODE_CJK_AUTO_DETECT_ENCODINGS_H
#define QD_UNICODE_CJK_AUTO_DETECT_ENCODINGS_H

#include "auto_detect_encoding.h"
#include "language_detector.h"
#include "qd_unicode_export.h"

// One process-wide pattern table per language, in table order; a tie-break
// level below 100 admits its first level * N / 100 patterns.
class QD_UNICODE_EXPORT DetectChineseNGramCollection : public DetectNGramTable {
 public:
  static const DetectChineseNGramCollection& Get(); // 10 patterns
 private:
  DetectChineseNGramCollection();
};

class QD_UNICODE_EXPORT DetectJapaneseNGramCollection : public DetectNGramTable {
 public:
  static const DetectJapaneseNGramCollection& Get(); // 24 patterns
 private:
  DetectJapaneseNGramCollection();
};

class QD_UNICODE_EXPORT DetectKoreanNGramCollection : public DetectNGramTable {
 public:
  static const DetectKoreanNGramCollection& Get(); // 18 patterns
 private:
  DetectKoreanNGramCollection();
};

// The language detectors: the weights of their language's patterns.
class QD_UNICODE_EXPORT ChineseDetector : public LanguageDetector {
 public:
  int TieBreak(int& score, const unsigned int* chars, unsigned long count,
               unsigned char level) override;
};

class QD_UNICODE_EXPORT JapaneseDetector : public LanguageDetector {
 public:
  int TieBreak(int& score, const unsigned int* chars, unsigned long count,
               unsigned char level) override;
};

class QD_UNICODE_EXPORT KoreanDetector : public LanguageDetector {
 public:
  int TieBreak(int& score, const unsigned int* chars, unsigned long count,
               unsigned char level) override;
};

// Candidates: HZ-GB-2312, GB2312, Big5, GB18030, UTF-8, UTF-16 and UTF-32
// with a byte-order mark.
class QD_UNICODE_EXPORT ChineseAutoDetectEncoding : public AutoDetectEncoding {
 public:
  ChineseAutoDetectEncoding();

 private:
  ChineseDetector detector_;
};

// Candidates: Shift_JIS (code page 932), EUC-JP, EUC-JP with JIS-Roman,
// ISO-2022-JP, UTF-8 and UTF-16 with a byte-order mark.
class QD_UNICODE_EXPORT JapaneseAutoDetectEncoding : public AutoDetectEncoding {
 public:
  JapaneseAutoDetectEncoding();

 private:
  JapaneseDetector detector_;
};

// Candidates: ISO-2022-KR, EUC-KR, code page 949, UTF-8 and UTF-16 with a
// byte-order mark.
class QD_UNICODE_EXPORT KoreanAutoDetectEncoding : public AutoDetectEncoding {
 public:
  KoreanAutoDetectEncoding();

 private:
  KoreanDetector detector_;
};

#endif
