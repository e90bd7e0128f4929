// The Chinese reading environment (it owns the reading dictionary) and the
// context through which each reading request runs.
#ifndef QD_WSM_READING_ENVIRONMENT_H
#define QD_WSM_READING_ENVIRONMENT_H

#include "analysis/chinese/reading_dictionary.h"
#include "analysis/pinyin/syllable_converters.h"
#include "qd_chinese_reading.h"

#include <memory>

namespace qd::wsm::internal {

class x_WUR_Reading_Environment : public QD_Chinese_Reading_Environment {
 public:
  // QD_RESULT_INVALID_ARGUMENT for a null or empty path (nothing changes);
  // otherwise the old dictionary goes, and 1 when the new one opens, -1 (no
  // dictionary) when not.
  int OpenDictionary(const char* path) override;
  QD_Reading_Context* GetContext() override;

  const x_WUR_ReadingDictionary* Dictionary() const { return dictionary_.get(); }

 private:
  std::unique_ptr<x_WUR_ReadingDictionary> dictionary_;
};

class x_WUR_Reading_Context : public QD_Chinese_Reading_Context {
 public:
  explicit x_WUR_Reading_Context(const x_WUR_Reading_Environment& environment)
      : environment_(environment) {}

  int GetReading(const unsigned short* text, unsigned length, unsigned type, unsigned flags,
                 unsigned short separator, unsigned short unknownMark,
                 QD_Reading_Array* readings) override;
  int GetReading(const QD_XMA_Result* token, unsigned type, unsigned flags,
                 unsigned short separator, unsigned short unknownMark,
                 QD_Reading_Array* readings) override;

 private:
  // The text area of the block: from behind `entries` entries to the end.
  struct Area {
    unsigned short* out;
    const unsigned short* end;
  };
  static Area TextArea(QD_Reading_Array* array, uint32_t entries);

  int WordReadings(const ReadingRecord& record, QD_Reading_Array* array);
  int CharacterReadings(const unsigned short* text, unsigned length, QD_Reading_Array* array);
  // Between two syllables of a word: the separator, or the apostrophe that
  // keeps fang'an apart. 1, or -2 without room.
  int SeparatorStep(unsigned short next, unsigned short*& out, const unsigned short* end) const;

  const x_WUR_Reading_Environment& environment_;
  std::unique_ptr<x_WUR_ConversionBase> converter_;
  unsigned type_ = 0;
  unsigned flags_ = 0;
  uint32_t syllableCounter_ = 0;
  unsigned short separator_ = 0xFFFE;
  unsigned short unknownMark_ = u'?';
  unsigned short lastSyllable_ = 0;
};

} // namespace qd::wsm::internal

#endif
