// UTF-16 to UTF-8 in one pass.
//
// The converter between exactly these two encodings still builds its two
// stages (UTF-16 to code points, code points to UTF-8) but reads them only
// once the text stops being clean. As long as every unit is a character or
// a whole surrogate pair (a lone low surrogate too: both stages pass it on as
// its value), neither stage would raise a problem or keep any state between
// windows, so this source encodes the caller's units straight into UTF-8. At
// the first unit that needs their care, a high surrogate whose low half does
// not follow in the same window, it hands over to the stages for good; they
// start from exactly that unit, as if they had read everything before it
// themselves, so output and problems are those of the two stages.
#ifndef PIPELINE_UTF16_TO_UTF8_SOURCE_H
#define PIPELINE_UTF16_TO_UTF8_SOURCE_H

#include "char_source.h"

namespace pipeline {

class Utf16ToUtf8Source : public CharSource {
 public:
  // Takes over the stages (the outermost of them); units must outlive this.
  Utf16ToUtf8Source(Char16Source& units, CharSource* stages);
  ~Utf16ToUtf8Source() override;
  Utf16ToUtf8Source(const Utf16ToUtf8Source&) = delete;
  Utf16ToUtf8Source& operator=(const Utf16ToUtf8Source&) = delete;

  bool FillBuffer() override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  bool FillFromStages();

  Char16Source* units_;
  CharSource* stages_;
  bool handedOver_ = false;    // the stages read from here on
  bool servingStages_ = false; // the window is one of the stages'
  char buffer_[8192];
};

} // namespace pipeline

#endif
