// How the analyzer groups the units of a buffer, one state per unit:
//   0 start, 1 a run in the holding pen, 2 run then spaces, 3 run then line
//   breaks, 4 run, line breaks, then spaces, 5 spaces, 6 line breaks, 7 after
//   a high surrogate, 8 run then a high surrogate, 9 a run of other units.
// Spaces and single line breaks between segmentable units stay inside the
// run (中 文 is one run); a line break after spaces, or two line breaks with
// spaces between them, end it, and the units after the run start e are
// handled again from state 0. A run always ends with its buffer.
#include "analysis/chinese/zh_analyzer.h"

#include "analysis/chinese/chinese_char_classes.h"
#include "qd_chinese_morpheme.h"
#include "qd_error_string.h"
#include "qd_log.h"
#include "qd_numeric_token.h"

#include <algorithm>

namespace qd::wsm::internal {

namespace {

// Value of e while no units are waiting for a decision.
constexpr unsigned kNoRun = 0xFFFFFFFF;
constexpr unsigned kResultsPerRegion = 100;
constexpr unsigned kTokensPerRegion = 100;
constexpr unsigned kMorphemesPerRegion = 50;
constexpr unsigned kComponentUnits = 127;

// Units of a class that may stay in a state-9 run.
constexpr uint16_t kNotOther = kClassSegmentable | kClassHorizontalSpace | kClassLineBreak |
                               kClassHighSurrogate | kClassLowSurrogate | kClassControl |
                               kClassPunctuation | kClassFormat;

bool IsHigh(unsigned short u) { return u >= 0xD800 && u <= 0xDBFF; }

// Copies at most 127 units and ends them with a zero, so out.text needs room for 128.
void WriteComponent(const unsigned short* text, unsigned length, QD_CompoundComponent& out) {
  const unsigned n = std::min(length, kComponentUnits);
  std::copy(text, text + n, out.text);
  out.text[n] = 0;
  out.truncated = length > kComponentUnits - 1;
}

} // namespace

// The dictionary set and stopwords are borrowed from the coordinator, which is also asked for
// readings later, so it must outlive the analyzer.
ZhAnalyzer::ZhAnalyzer(QD_WUX_Coordinator& coordinator)
    : dictionary_(coordinator.GetDictionarySet()),
      stopwords_(coordinator.GetStopwords()),
      options_(coordinator.GetInstanceOptions()),
      support_(options_),
      coordinator_(&coordinator) {
  segmented_.reserve(50);
  Initialise();
}

// Queued tokens go back to the pools, so the queue has to be emptied while the pools still exist.
ZhAnalyzer::~ZhAnalyzer() {
  DiscardQueue();
  Teardown();
}

// The segmenter is handed the three pools, so they are made first. Its tokens and those of Emit
// thus come from the same pools and can be given back alike by DeleteToken.
void ZhAnalyzer::Initialise() {
  morphemes_ = support_.CreateMorphemeAllocator(kMorphemesPerRegion);
  results_ = support_.CreateResultAllocator(kResultsPerRegion);
  tokens_ = support_.CreateTokenAllocator(kTokensPerRegion);
  segmenter_ = std::make_unique<QD_Chinese_Segmenter>(
      &support_, dictionary_, options_.SpecialCaseSingleHanzi, morphemes_, results_, tokens_);
}

void ZhAnalyzer::Teardown() {
  // The segmenter goes first because it was built on the pools deleted next.
  segmenter_.reset();
  support_.DeleteTokenAllocator(tokens_);
  support_.DeleteResultAllocator(results_);
  support_.DeleteMorphemeAllocator(morphemes_);
  tokens_ = nullptr;
  results_ = nullptr;
  morphemes_ = nullptr;
}

void ZhAnalyzer::SetOptions(const QD_WUX_InstanceOptions& options) {
  // The queued tokens come from the pools about to go: give them back first.
  DiscardQueue();
  options_ = options;
  support_.SetOptionBits(options_);
  // The segmenter received the pools and SpecialCaseSingleHanzi when it was built, so new options
  // need a new one.
  Teardown();
  Initialise();
}

// Both text buffers are given back before the token is recycled, since their addresses and lengths
// are read from it. The lengths must still be those taken from the pool, so a queued token's
// length must not be changed.
void ZhAnalyzer::DeleteToken(const QD_XMA_Result* token) const {
  tokens_->Give(token->token.buffer, token->token.length);
  tokens_->Give(token->dictionaryForm.buffer, token->dictionaryForm.length);
  results_->Recycle(token);
}

void ZhAnalyzer::DiscardQueue() {
  for (QD_XMA_Result* token : queue_) DeleteToken(token);
  queue_.clear();
}

// Takes over the token: it ends up in the queue or, as an ignored stopword, back in the pools.
// Offsets are set before this call, so a dropped token leaves a gap in them and does not shift its
// successors.
void ZhAnalyzer::Queue(QD_XMA_Result* token) {
  if (stopwords_ != nullptr) {
    QD_Dictionary::WordInfo info{};
    unsigned count = 1;
    token->stopword = stopwords_->FindExact(token->token.buffer, token->token.length, nullptr,
                                            &info, count, nullptr) &&
                      count > 0;
  }
  if (options_.IgnoreStopwords && token->stopword) {
    DeleteToken(token);
    return;
  }
  queue_.push_back(token);
}

// Moves offset_ along with the pen, so the run in the pen starts at offset_ - pen_.Count().
// PerformSegmentation relies on this.
void ZhAnalyzer::Take(const unsigned short* units, unsigned n) {
  for (unsigned i = 0; i < n; ++i) pen_.Append(units[i]);
  offset_ += n;
}

// Copies the units into pool storage, so the token does not depend on the caller's buffer. Process
// calls this while the pen is empty; with units in the pen, advancing offset_ would misplace the
// start of their run.
void ZhAnalyzer::Emit(const unsigned short* units, unsigned n, uint32_t type) {
  QD_XMA_Result* token = results_->Alloc();
  token->start = offset_;
  token->end = offset_ + n;
  token->type = type;
  unsigned short* storage = tokens_->Take(n);
  std::copy(units, units + n, storage);
  token->token.buffer = storage;
  token->token.length = n;
  offset_ += n;
  Queue(token);
}

void ZhAnalyzer::PerformSegmentation() {
  if (pen_.Empty()) return;
  segmented_.clear();
  // With offset_ at 10 and 4 units in the pen, the run starts at 6.
  uint32_t start = offset_ - pen_.Count();
  if (segmenter_->SegmentThisText(pen_.Data(), pen_.Count(), segmented_, &options_) != 1 ||
      segmented_.empty()) {
    // No segmentation survived: the run becomes one unknown token rather
    // than vanishing from the offsets.
    for (QD_XMA_Result* r : segmented_) DeleteToken(r);
    segmented_.clear();
    // Emit numbers its token from offset_, so offset_ goes back to the start of the run for the
    // call: a run of 4 ending at 10 becomes the token 6 to 10.
    const uint32_t saved = offset_;
    offset_ = start;
    Emit(pen_.Data(), pen_.Count(), QD_XMA_RESULT_UNKNOWN_WORD);
    offset_ = saved;
    pen_.Clear();
    return;
  }
  for (QD_XMA_Result* r : segmented_) {
    // The segmenter's end is used as a length, and each token starts where the one before ended.
    // From start 6, ends of 2 and 1 become 6 to 8 and 8 to 9.
    const uint32_t length = r->end;
    r->start = start;
    r->end = start + length;
    start = r->end;
    Queue(r);
  }
  // The queue or the pools have the tokens now, so only the pointers are dropped.
  segmented_.clear();
  pen_.Clear();
}

void ZhAnalyzer::SetBuffer(const QD_Char16Buf& buffer) {
  // The first buffer after NoMoreData begins a new text: offsets restart at 0 and tokens not yet
  // fetched are discarded. Other buffers continue the offsets and add to the queue.
  if (noMoreData_) {
    offset_ = 0;
    noMoreData_ = false;
    pen_.Clear();
    DiscardQueue();
  }
  const unsigned length = buffer.buffer != nullptr ? buffer.length : 0;
  // The channel is asked once per buffer: the trace is for debugging only.
  Process(buffer.buffer, length, QD_Log::IsChannelActive(kTraceChannel));
}

// Turns the whole buffer into queued tokens before returning. c is the unit being looked at. e
// marks the first of the units that were passed but are neither in the pen nor emitted; they join
// the run or are handled again once a later unit decides. A zero LimitParseLength means no limit.
void ZhAnalyzer::Process(const unsigned short* text, unsigned length, bool trace) {
  const uint32_t limit = options_.LimitParseLength;
  auto note = [trace](const char* what) {
    if (trace) QD_Log::LogMsg(kTraceChannel, "%s", what);
  };
  int state = 0;
  unsigned e = kNoRun;
  unsigned c = 0;
  for (;;) {
    while (c < length) {
      // The pen must exceed the limit, so with a limit of 100 a run growing unit by unit is cut at
      // 101. Units from e on are not in the pen and are handled again from state 0. A pending high
      // surrogate of state 7 or whitespace of states 5 and 6 is not affected, as the pen is empty
      // there.
      if (limit != 0 && pen_.Count() > limit) {
        if (trace) QD_Log::LogMsg(kTraceChannel, "Holding pen over parse length limit.\n");
        PerformSegmentation();
        if (e != kNoRun) {
          c = e;
          e = kNoRun;
        }
        state = 0;
      }
      const unsigned short u = text[c];
      const uint16_t f = ChineseCharClass(u);
      if (trace) {
        QD_Log::LogMsg(kTraceChannel, "%d\tFBO %d\tState %d\tChar U+%.4X\n", static_cast<int>(c),
                       e == kNoRun ? -1 : static_cast<int>(e), state, u);
      }
      const bool segmentable = f & kClassSegmentable;
      const bool space = f & kClassHorizontalSpace;
      const bool lineBreak = f & kClassLineBreak;
      const bool high = f & kClassHighSurrogate;
      const bool low = f & kClassLowSurrogate;
      // Joiners start or continue a run like segmentable units in states 0 and 1, but do not carry
      // it across whitespace in states 2 to 4.
      const bool joiner = options_.ForeignWhitespaceTokenization && (f & kClassForeignRunJoiner);
      // The run in the pen ends; the units from e are handled again.
      auto segmentFromE = [&]() {
        // The pen is empty afterwards and state 0 consumes the unit at e, so going back cannot
        // repeat forever.
        PerformSegmentation();
        c = e;
        e = kNoRun;
        state = 0;
      };
      auto takeFromE = [&]() {
        note("    ->holding pen\n");
        // Takes the waiting units together with the current one. In 中 文 the space is e = 1 and 文
        // is c = 2, so two units join the one already in the pen.
        Take(text + e, c - e + 1);
        e = kNoRun;
        state = 1;
        ++c;
      };
      switch (state) {
      case 0:
        if (segmentable || joiner) {
          note("    ->holding pen\n");
          Take(text + c, 1);
          state = 1;
        } else if (space) {
          e = c;
          state = 5;
        } else if (lineBreak) {
          e = c;
          state = 6;
        } else if (high) {
          // Nothing is stored for the high surrogate; state 7 finds it again at c - 1.
          state = 7;
        } else if (f & (kClassControl | kClassFormat)) {
          note("    QD_XMA_RESULT_INTERSTUFF_CTRL\n");
          Emit(text + c, 1, QD_XMA_RESULT_INTERSTUFF_CTRL);
        } else if (f & kClassPunctuation) {
          note("    QD_XMA_RESULT_INTERSTUFF_PUNCT\n");
          Emit(text + c, 1, QD_XMA_RESULT_INTERSTUFF_PUNCT);
        } else if (low) {
          note("    QD_XMA_RESULT_INTERSTUFF_UNDEFINED\n");
          Emit(text + c, 1, QD_XMA_RESULT_INTERSTUFF_UNDEFINED);
        } else {
          note("    ->holding pen\n");
          Take(text + c, 1);
          state = 9;
        }
        // Every branch of state 0 consumes its unit. Other states may return to 0 without
        // consuming theirs and still make progress.
        ++c;
        break;
      case 1:
        if (segmentable || joiner) {
          note("    ->holding pen\n");
          Take(text + c, 1);
        } else if (space) {
          e = c;
          state = 2;
        } else if (lineBreak) {
          e = c;
          state = 3;
        } else if (high) {
          e = c;
          state = 8;
        } else {
          // The unit that ends the run belongs to what follows, so this break skips the ++c below.
          PerformSegmentation();
          state = 0;
          break;
        }
        ++c;
        break;
      // Spaces, then line breaks, then spaces may lie inside a run; a line break in state 4 ends
      // it. So 中, space, line break, 文 stay one run. With line break, space, line break in
      // between, 中 is segmented alone and the three units become three whitespace tokens.
      case 2:
      case 3:
      case 4:
        if (segmentable) {
          takeFromE();
        } else if (space && state != 3) {
          ++c;
        } else if (space) {
          state = 4;
          ++c;
        } else if (lineBreak && state == 2) {
          state = 3;
          ++c;
        } else if (lineBreak && state == 3) {
          ++c;
        } else if (high) {
          // e still points at the first space or line break, so a complete pair joins the run with
          // the whitespace before it, while a lone high surrogate sends all of it back to state 0.
          state = 8;
          ++c;
        } else {
          segmentFromE();
        }
        break;
      case 5:
      case 6:
        // A change between spaces and line breaks ends the token, so the two kinds are kept apart.
        // The unit at c is left for state 0.
        if ((state == 5 && space) || (state == 6 && lineBreak)) {
          ++c;
        } else {
          note("    QD_XMA_RESULT_INTERSTUFF_WS\n");
          Emit(text + e, c - e, QD_XMA_RESULT_INTERSTUFF_WS);
          e = kNoRun;
          state = 0;
        }
        break;
      case 7:
        if (low) {
          note("    ->holding pen\n");
          // A complete pair starts a run whatever character it encodes. Both units lie in this
          // buffer, because no state is carried from one buffer to the next.
          Take(text + c - 1, 2);
          state = 1;
          ++c;
        } else {
          note("    QD_XMA_RESULT_INTERSTUFF_UNDEF\n");
          Emit(text + c - 1, 1, QD_XMA_RESULT_INTERSTUFF_UNDEFINED);
          state = 0;
        }
        break;
      case 8:
        if (low) {
          takeFromE();
        } else {
          segmentFromE();
        }
        break;
      default: // 9
        // A unit with one of the kNotOther bits ends the run and is looked at again in state 0.
        if ((f & kNotOther) == 0) {
          note("    ->holding pen\n");
          Take(text + c, 1);
          ++c;
        } else {
          PerformSegmentation();
          state = 0;
        }
        break;
      }
    }
    // The end of the buffer ends every run.
    if (state == 7) {
      note("    QD_XMA_RESULT_INTERSTUFF_UNDEF\n");
      // The partner of a high surrogate at the very end is not awaited from the next buffer.
      Emit(text + length - 1, 1, QD_XMA_RESULT_INTERSTUFF_UNDEFINED);
    } else if (state == 5 || state == 6) {
      note("    QD_XMA_RESULT_INTERSTUFF_WS\n");
      Emit(text + e, length - e, QD_XMA_RESULT_INTERSTUFF_WS);
    } else if ((state >= 2 && state <= 4) || state == 8) {
      // The run ends before its trailing whitespace or lone high surrogate. Those units are gone
      // through once more from e, and since they cannot start a run, the second pass ends in state
      // 5, 6 or 7 and leaves the loop.
      PerformSegmentation();
      c = e;
      e = kNoRun;
      state = 0;
      continue;
    } else {
      // States 0, 1 and 9; in state 0 the pen is empty and the call returns at once.
      PerformSegmentation();
    }
    break;
  }
}

// Moves the front token into the caller's buffers. The lengths and pattern count in result are
// capacities on entry and the amounts written on return, so the caller must set them again before
// each call. The token is removed even when its text was cut, so the remainder cannot be fetched
// by calling again.
int ZhAnalyzer::NextToken(QD_XMA_Result& result) {
  if (queue_.empty()) return noMoreData_ ? QD_RESULT_NO_MORE_DATA : QD_RESULT_WANT_MORE_DATA;
  QD_XMA_Result* t = queue_.front();
  queue_.pop_front();
  bool cut = false;

  result.type = t->type;
  result.start = t->start;
  result.end = t->end;
  result.stopword = t->stopword;
  result.maybeCompound = t->maybeCompound;
  result.hasDictionaryForm = t->hasDictionaryForm;
  result.primaryPOS = t->primaryPOS;
  result.secondaryPOS = t->secondaryPOS;
  result.attributes = t->attributes;
  result.undefined = t->undefined;

  // Token text.
  const unsigned short* units = t->token.buffer;
  const unsigned n = t->token.length;
  const unsigned k = result.token.buffer != nullptr ? result.token.length : 0;
  unsigned short* out = result.token.buffer;
  unsigned written = 0;
  // Whitespace tokens are copied unfiltered; skipping separators could leave nothing of them.
  if (t->type == QD_XMA_RESULT_INTERSTUFF_WS) {
    written = std::min(n, k);
    std::copy(units, units + written, out);
    cut = written < n;
  } else {
    unsigned i = 0;
    for (; i < n; ++i) {
      // Skipped separators still count in start and end, so the text can be shorter than end -
      // start.
      if (QD_ChineseLanguageSupport::IsSeparator(units[i])) continue;
      // Tested after the separator check, so separators left over behind a full buffer do not
      // count as a cut.
      if (written == k) break;
      out[written++] = units[i];
    }
    if (i < n) {
      cut = true;
      // Avoids ending on half a pair: with room for 3, the units A, B, high, low yield A and B.
      if (written > 0 && IsHigh(out[written - 1])) --written;
    }
    if (written == 0 && n > 0) {
      // Separators only, or a cut that left nothing: the units as they are.
      written = std::min(n, k);
      std::copy(units, units + written, out);
      // A single high surrogate is kept when it is all that fits, so room for one unit does not
      // give an empty text.
      if (written > 1 && IsHigh(out[written - 1])) --written;
      cut = written < n;
    }
  }
  result.token.length = written;

  // Dictionary form, or the normalised number.
  const unsigned formCapacity =
      result.dictionaryForm.buffer != nullptr ? result.dictionaryForm.length : 0;
  if (t->hasDictionaryForm) {
    const unsigned m = std::min(formCapacity, t->dictionaryForm.length);
    std::copy(t->dictionaryForm.buffer, t->dictionaryForm.buffer + m, result.dictionaryForm.buffer);
    result.dictionaryForm.length = m;
  } else {
    result.dictionaryForm.length = 0;
    if (options_.NormalizeResultToken && result.type == QD_XMA_RESULT_NUMERIC_WORD &&
        formCapacity != 0) {
      QD_NumericToken number(result.token, ',', '.');
      // The normalised number is delivered whole or not at all; if it is too long, the form stays
      // empty.
      if (number.getPartLength(QD_NumericToken::e_AllParts, QD_NumericToken::e_Normalized) <=
          formCapacity) {
        // The length was set to 0 above, so the real capacity is put back before getPart receives
        // the buffer.
        result.dictionaryForm.length = formCapacity;
        number.getPart(QD_NumericToken::e_AllParts, &result.dictionaryForm,
                       QD_NumericToken::e_Normalized);
        result.hasDictionaryForm = true;
      }
    }
  }

  // Compound pattern.
  const unsigned patternCapacity =
      result.compoundPattern != nullptr ? result.compoundPatternCount : 0;
  const unsigned patternCount = t->compoundPattern != nullptr ? t->compoundPatternCount : 0;
  const unsigned copied = std::min(patternCapacity, patternCount);
  std::copy(t->compoundPattern, t->compoundPattern + copied, result.compoundPattern);
  result.compoundPatternCount = static_cast<uint8_t>(copied);
  cut = cut || copied < patternCount;

  // The copies above read the token's own buffers, so it is given back last.
  DeleteToken(t);
  return cut ? QD_RESULT_BUFFER_TRUNCATED : QD_RESULT_OK;
}

void ZhAnalyzer::DeleteTokens(std::vector<QD_XMA_Result*>& tokens) const {
  for (QD_XMA_Result* r : tokens) DeleteToken(r);
  tokens.clear();
}

// Accepts a split into two or more parts when none is an unknown word and at least one is longer
// than one unit: lengths 2 and 1 pass, 1 and 1 do not. parts may hold tokens even when this
// returns false, so the caller must delete them either way.
bool ZhAnalyzer::QualifyingSubSegmentation(const QD_XMA_Result& token,
                                           std::vector<QD_XMA_Result*>& parts) const {
  if (token.token.buffer == nullptr || token.token.length == 0) return false;
  // SubSegmentThisText is given a non-const options pointer, which this const method can only get
  // by a cast.
  auto* options = const_cast<QD_WUX_InstanceOptions*>(&options_);
  if (segmenter_->SubSegmentThisText(token.token.buffer, token.token.length, parts, options) != 1 ||
      parts.size() < 2) {
    return false;
  }
  bool longer = false;
  for (const QD_XMA_Result* p : parts) {
    if (p->type & QD_XMA_RESULT_UNKNOWN_WORD) return false;
    longer = longer || p->GetTokenLength() > 1;
  }
  return longer;
}

// Writes the token's components depth first, so they keep their order in the text. Without deep
// decomposition, or when no split qualifies, the token itself is the component. count is shared by
// the whole recursion; false means the array is full, and what was written before stays.
bool ZhAnalyzer::Expand(const QD_XMA_Result& token, QD_CompoundComponent* components,
                        unsigned capacity, unsigned& count) const {
  if (count >= capacity) return false;
  if (token.maybeCompound && options_.DeepCompoundDecomposition) {
    std::vector<QD_XMA_Result*> parts;
    if (QualifyingSubSegmentation(token, parts)) {
      bool room = true;
      for (const QD_XMA_Result* p : parts) {
        if (p->maybeCompound) {
          room = Expand(*p, components, capacity, count);
        } else if (count < capacity) {
          WriteComponent(p->token.buffer, p->token.length, components[count++]);
        } else {
          room = false;
        }
        if (!room) break;
      }
      // The parts belong to this call and go back to the pools whether or not there was room.
      DeleteTokens(parts);
      return room;
    }
    DeleteTokens(parts);
  }
  WriteComponent(token.token.buffer, token.token.length, components[count++]);
  return true;
}

// count is the capacity on entry and the number written on return. A stored pattern is used when
// there is one; otherwise the token is segmented again.
int ZhAnalyzer::DecomposeCompound(const QD_XMA_Result& result, QD_CompoundComponent* components,
                                  unsigned& count) const {
  const unsigned capacity = count;
  count = 0;
  if (!result.maybeCompound) return QD_RESULT_OK;
  const unsigned short* text = result.token.buffer;
  const unsigned length = text != nullptr ? result.token.length : 0;

  if (result.compoundPattern != nullptr && result.compoundPatternCount > 0) {
    const unsigned n = result.compoundPatternCount;
    // A null array with capacity 0 passes: the loop then writes nothing and the result is
    // QD_RESULT_BUFFER_TRUNCATED, which shows that there are components.
    if (components == nullptr && capacity > 0) return QD_RESULT_INVALID_ARGUMENT;
    // Each component takes the next pattern[i] units of the token text,
    // which may be shorter than the pattern's sum: nothing is read past it.
    unsigned pos = 0;
    for (unsigned i = 0; i < n && count < capacity && pos < length; ++i) {
      // Pattern 2, 1, 2 on a text of 4 units takes 2, 1 and 1. On 3 units it stops after two
      // components, and the smaller count is reported as truncated.
      const unsigned take = std::min<unsigned>(result.compoundPattern[i], length - pos);
      WriteComponent(text + pos, take, components[count]);
      if (result.compoundPattern[i] > kComponentUnits - 1) components[count].truncated = true;
      ++count;
      pos += take;
    }
    return count < n ? QD_RESULT_BUFFER_TRUNCATED : QD_RESULT_OK;
  }

  if (components == nullptr || capacity == 0) return QD_RESULT_INVALID_ARGUMENT;
  std::vector<QD_XMA_Result*> parts;
  int rc = QD_RESULT_OK;
  // A compound without a qualifying split gives QD_RESULT_OK and a count of 0.
  if (QualifyingSubSegmentation(result, parts)) {
    for (const QD_XMA_Result* p : parts) {
      if (!Expand(*p, components, capacity, count)) {
        rc = QD_RESULT_BUFFER_TRUNCATED;
        break;
      }
    }
  }
  // Needed on every path, since a rejected split can leave tokens in parts.
  DeleteTokens(parts);
  return rc;
}

// The coordinator opens the reading dictionary on the first request and keeps the environment. The
// context lives for this call alone, so no converter is carried over to the next token.
int ZhAnalyzer::GetReadingForToken(QD_XMA_Result& result, unsigned type, unsigned flags,
                                   unsigned short separator, unsigned short unknownMark,
                                   QD_Reading_Array* readings) {
  QD_Reading_Environment* environment = coordinator_->GetReadingEnvironment();
  if (environment == nullptr) return QD_RESULT_UNSPECIFIED;
  std::unique_ptr<QD_Reading_Context> context(environment->GetContext());
  if (!context) return QD_RESULT_UNSPECIFIED;
  return context->GetReading(&result, type, flags, separator, unknownMark, readings);
}

} // namespace qd::wsm::internal

using qd::wsm::internal::ZhAnalyzer;

QD_ChineseMorphologicalAnalyzer::QD_ChineseMorphologicalAnalyzer(QD_WUX_Coordinator& coordinator)
    : impl_(std::make_unique<ZhAnalyzer>(coordinator)) {}

QD_ChineseMorphologicalAnalyzer::~QD_ChineseMorphologicalAnalyzer() = default;

bool QD_ChineseMorphologicalAnalyzer::IsValid() const { return impl_ && impl_->IsValid(); }

void QD_ChineseMorphologicalAnalyzer::SetBuffer(const QD_Char16Buf& buffer) {
  // The base class is given the buffer as well, before the implementation tokenises it.
  QD_MorphologicalAnalyzer::SetBuffer(buffer);
  if (impl_) impl_->SetBuffer(buffer);
}

void QD_ChineseMorphologicalAnalyzer::NoMoreData() {
  if (impl_) impl_->NoMoreData();
}

int QD_ChineseMorphologicalAnalyzer::NextToken(QD_XMA_Result& result) {
  if (!impl_) return QD_RESULT_INVALID_INSTANCE;
  ClearErrorString();
  return impl_->NextToken(result);
}

int QD_ChineseMorphologicalAnalyzer::DecomposeCompound(const QD_XMA_Result& result,
                                                       QD_CompoundComponent* components,
                                                       unsigned& count) const {
  if (!impl_ || !impl_->IsValid()) {
    // On entry count is the capacity; left as it was, it could be taken for a number of components
    // written.
    count = 0;
    return QD_RESULT_UNSPECIFIED;
  }
  return impl_->DecomposeCompound(result, components, count);
}

void QD_ChineseMorphologicalAnalyzer::GetOptions(QD_WUX_InstanceOptions& options) const {
  if (impl_) impl_->GetOptions(options);
}

void QD_ChineseMorphologicalAnalyzer::SetOptions(const QD_WUX_InstanceOptions& options) {
  if (impl_) impl_->SetOptions(options);
}

int QD_ChineseMorphologicalAnalyzer::GetReadingForToken(QD_XMA_Result& result, unsigned type,
                                                        unsigned flags, unsigned short separator,
                                                        unsigned short unknownMark,
                                                        QD_Reading_Array* readings) {
  if (!impl_) return QD_RESULT_INVALID_INSTANCE;
  return impl_->GetReadingForToken(result, type, flags, separator, unknownMark, readings);
}
