// The streaming front of the Japanese analyzer.
//
// The caller's buffer is taken in chunks of at most 100 units, so that one
// NextToken call does a bounded amount of work. Each unit either extends the
// pending text (the run of segmentable units gathered since the last
// segmenter run) or becomes a one-unit token of its own; the pending text is
// segmented when a unit that cannot join it arrives, when it reaches
// LimitParseLength, or at the end of the text. Tokens are queued in input
// order with offsets counted from the start of the text; a word that spans
// two buffers of one text is analysed as one.
//
// A chunk never ends between the two units of a surrogate pair that the
// buffer holds: the chunk then takes the low surrogate too, so the same text
// analyses alike wherever it stands in the buffer.
#include "ja_analyzer/yzt_analyzer.h"

#include "ja_analyzer/japanese_morpheme.h"
#include "qd_keyword_dictionary.h"
#include "qd_token_allocator.h"
#include "qd_xma_result_allocator.h"

namespace {

using JLS = QD_JapaneseLanguageSupport;

constexpr unsigned kMorphemesPerRegion = 1000;
constexpr unsigned kResultsPerRegion = 100;
constexpr unsigned kBlocksPerPool = 100;

} // namespace

QDX_JapaneseMorphologicalAnalyzer::~QDX_JapaneseMorphologicalAnalyzer() = default;

// Without a dictionary the object is still built, with an error string set. IsValid then returns
// false and the public wrapper passes on neither buffers nor requests for tokens.
x_JapaneseMorphologicalAnalyzer::x_JapaneseMorphologicalAnalyzer(QD_YZT_Coordinator& coordinator)
    : options_(coordinator.GetInstanceOptions()),
      dictionary_(coordinator.GetDictionary()),
      stopwords_(coordinator.GetStopwords()),
      support_(options_),
      coordinator_(&coordinator) {
  if (!dictionary_)
    SetErrorString(
        "YZT cannot run without a valid dictionary.  Check that dictionary path is correct");
  unsigned n = 0;
  const unsigned short* dots = JLS::GetMandatorySeparators(&n);
  // These are filtered under all options, unlike the optional separators, which Rebuild adds or
  // removes.
  lookup_.AddFilterChars(dots, n);
  Rebuild();
}

// The order matters: queued tokens go back while their pools exist, and the segmenter, which holds
// pointers to the pools, goes before them.
x_JapaneseMorphologicalAnalyzer::~x_JapaneseMorphologicalAnalyzer() {
  DiscardQueue();
  segmenter_.reset();
  support_.DeleteMorphemeAllocator(morphemes_);
  support_.DeleteResultAllocator(results_);
  support_.DeleteTokenAllocator(tokens_);
}

// Makes the pools and the segmenter afresh for the current options. The queue must be empty,
// because its tokens live in the pools deleted here. The segmenter is dropped first and made last,
// since it is given the raw pool pointers.
void x_JapaneseMorphologicalAnalyzer::Rebuild() {
  unsigned n = 0;
  const unsigned short* optional = JLS::GetOptionalSeparators(&n);
  if (options_.IgnoreSeparators)
    lookup_.AddFilterChars(optional, n);
  else
    lookup_.RemoveFilterChars(optional, n);
  segmenter_.reset();
  support_.DeleteMorphemeAllocator(morphemes_);
  morphemes_ = support_.CreateMorphemeAllocator(kMorphemesPerRegion);
  support_.DeleteResultAllocator(results_);
  results_ = support_.CreateResultAllocator(kResultsPerRegion);
  support_.DeleteTokenAllocator(tokens_);
  tokens_ = support_.CreateTokenAllocator(kBlocksPerPool);
  runs_ = 0;
  segmenter_ = std::make_unique<QD_YZT_Segmenter>(&support_, dictionary_, &lookup_, morphemes_,
                                                  results_, tokens_);
}

void x_JapaneseMorphologicalAnalyzer::SetOptions(const QD_YZT_InstanceOptions& options) {
  // The queued tokens come from the pools that the rebuild replaces: they go
  // back first.
  DiscardQueue();
  options_ = options;
  // Splitting at whitespace needs the separators to be seen, so it overrides IgnoreSeparators.
  // This has to precede the next two calls, which read options_, and GetOptions then reports the
  // changed value.
  if (options_.WhitespaceTokenization) options_.IgnoreSeparators = false;
  support_.SetOptionBits(options_);
  Rebuild();
}

// If NoMoreData was the last word on the previous text, a new text begins: offsets restart at 0
// and leftover units and tokens are dropped. Otherwise the buffer continues the text, and pending_
// and position_ carry over. Only the pointer is kept, so the caller's memory must stay readable
// until the buffer is used up.
void x_JapaneseMorphologicalAnalyzer::SetBuffer(const QD_Char16Buf& buffer) {
  if (noMoreData_) {
    noMoreData_ = false;
    position_ = 0;
    pending_.clear();
    DiscardQueue();
  }
  buffer_ = buffer.buffer;
  length_ = buffer.buffer ? buffer.length : 0;
  consumed_ = 0;
  ProcessChunk();
}

void x_JapaneseMorphologicalAnalyzer::ProcessChunk() {
  const unsigned left = length_ - consumed_;
  unsigned n = left < kChunk ? left : kChunk;
  const unsigned start = consumed_;
  if (n > 0 && n < left && JLS::IsHighSurrogate(buffer_[start + n - 1]) &&
      JLS::IsLowSurrogate(buffer_[start + n]))
    ++n;
  consumed_ += n;
  const unsigned end = start + n;
  for (unsigned i = start; i < end; ++i) {
    const unsigned short c = buffer_[i];
    // Tested before the unit is added, while position_ still marks the end of the pending run.
    if (SegmentBefore(c)) SegmentPending();
    if (support_.IsSegmentable(c)) {
      // Looking only as far as the end of the chunk is enough, since a chunk is stretched to keep
      // a pair together.
      if (JLS::IsHighSurrogate(c) && i + 1 < end && JLS::IsLowSurrogate(buffer_[i + 1])) {
        pending_.push_back(c);
        pending_.push_back(buffer_[i + 1]);
        // position_ moves with every unit added, so position_ minus the size of pending_ is always
        // where the run starts.
        position_ += 2;
        ++i;
      } else if (JLS::IsHighSurrogate(c) || JLS::IsLowSurrogate(c)) {
        // A lone half, which includes a high surrogate at the very end of a buffer, becomes its
        // own token. SegmentBefore may have let it through as segmentable, so the run before it is
        // closed here to keep the tokens in text order.
        SegmentPending();
        Emit(c, QD_XMA_RESULT_INTERSTUFF_UNDEFINED);
      } else {
        pending_.push_back(c);
        ++position_;
      }
      continue;
    }
    // The first class that fits wins, so punctuation goes before whitespace and whitespace before
    // control characters. With IgnoreSeparators set, the whitespace class is not tried at all.
    uint32_t type = QD_XMA_RESULT_INTERSTUFF_UNDEFINED;
    if (JLS::IsPunctuation(c))
      type = QD_XMA_RESULT_INTERSTUFF_PUNCT;
    else if (!options_.IgnoreSeparators && JLS::IsSeparator(c))
      type = QD_XMA_RESULT_INTERSTUFF_WS;
    else if (JLS::GetControlCharacters()(c))
      type = QD_XMA_RESULT_INTERSTUFF_CTRL;
    Emit(c, type);
  }
}

bool x_JapaneseMorphologicalAnalyzer::SegmentBefore(unsigned short unit) const {
  if (pending_.empty()) return false;
  const bool lastSegmentable = support_.IsSegmentable(pending_.back());
  if (lastSegmentable && !support_.IsSegmentable(unit)) return true;
  // Here whitespace closes the run even where it is segmentable itself; it then starts the next
  // one.
  if (options_.WhitespaceTokenization && lastSegmentable && JLS::IsWhiteSpace(unit)) return true;
  // With a limit of 50 the run is closed when the 51st unit arrives. A surrogate pair is added
  // whole, so a run of 49 can still grow to 51. Zero means no limit.
  return options_.LimitParseLength != 0 && pending_.size() >= options_.LimitParseLength;
}

// Turns the pending run into queued tokens. Offsets are rebuilt from the token lengths: with
// position_ at 12 and five units pending, the first token starts at 7 and each one starts where
// the last ended.
void x_JapaneseMorphologicalAnalyzer::SegmentPending() {
  if (pending_.empty()) return;
  // With an interval of 2, two runs share the pool and the third gets a new one, which sets the
  // count back to 0. The segmenter must be told, as it still points to the deleted pool. The other
  // two pools cannot be swapped like this, because queued tokens live in them.
  if (options_.FreeMemoryInterval != 0 && ++runs_ > options_.FreeMemoryInterval) {
    support_.DeleteMorphemeAllocator(morphemes_);
    morphemes_ = support_.CreateMorphemeAllocator(kMorphemesPerRegion);
    segmenter_->SetMorphemeAllocator(morphemes_);
    runs_ = 0;
  }
  const auto n = static_cast<unsigned>(pending_.size());
  segmented_.clear();
  segmenter_->SegmentThisText(pending_.data(), n, segmented_, &options_);
  // Morphemes serve a single run; the tokens handed back are held in the other pools.
  morphemes_->Reset();
  uint32_t at = position_ - n;
  for (QD_XMA_Result* token : segmented_) {
    const uint32_t length = token->GetTokenLength();
    token->start = at;
    token->end = at + length;
    at += length;
  }
  if (at != position_) {
    // The segmenter always tiles its run; should it ever not, the rest of
    // the run still becomes a token, so that no text is lost.
    const uint32_t done = at - (position_ - n);
    if (done < n) {
      QD_XMA_Result* rest = results_->Alloc();
      const unsigned length = n - done;
      rest->token.buffer = tokens_->Take(length);
      for (unsigned i = 0; i < length; ++i) rest->token.buffer[i] = pending_[done + i];
      rest->token.length = length;
      rest->type = QD_XMA_RESULT_UNKNOWN_WORD;
      rest->start = at;
      rest->end = position_;
      rest->dictID = -1;
      segmented_.push_back(rest);
    }
  }
  pending_.clear();
  for (QD_XMA_Result* token : segmented_) Queue(token);
  segmented_.clear();
}

// Anything pending must have been segmented before, both for the order of the queue and because
// position_ is taken as the unit's own offset.
void x_JapaneseMorphologicalAnalyzer::Emit(unsigned short unit, uint32_t type) {
  QD_XMA_Result* token = results_->Alloc();
  token->token.buffer = tokens_->Take(1);
  token->token.buffer[0] = unit;
  token->token.length = 1;
  token->type = type;
  token->start = position_;
  token->end = position_ + 1;
  token->dictID = -1;
  ++position_;
  Queue(token);
}

void x_JapaneseMorphologicalAnalyzer::Queue(QD_XMA_Result* token) {
  if (stopwords_ && token->token.length > 0) {
    QD_Dictionary::WordInfo info{};
    unsigned count = 1;
    // Only the yes or no matters here; the word info is thrown away.
    token->stopword = stopwords_->FindExact(token->token.buffer, token->token.length, nullptr,
                                            &info, count, nullptr);
  }
  // A dropped stopword leaves a gap in the offsets, since the tokens after it keep their place in
  // the text.
  if (options_.IgnoreStopwords && token->stopword) {
    Recycle(token);
    return;
  }
  queue_.push_back(token);
}

// Returns the text buffers first and the result last. Each buffer goes back with its length, so a
// token's lengths must not be changed while it is queued. The pointers are cleared so that a
// reused result does not point at memory given to another token.
void x_JapaneseMorphologicalAnalyzer::Recycle(QD_XMA_Result* token) const {
  tokens_->Give(token->token.buffer, token->token.length);
  token->token.buffer = nullptr;
  token->token.length = 0;
  if (token->hasDictionaryForm || token->dictionaryForm.buffer) {
    tokens_->Give(token->dictionaryForm.buffer, token->dictionaryForm.length);
    token->dictionaryForm.buffer = nullptr;
    token->dictionaryForm.length = 0;
  }
  results_->Recycle(token);
}

void x_JapaneseMorphologicalAnalyzer::DiscardQueue() {
  while (!queue_.empty()) {
    Recycle(queue_.front());
    queue_.pop_front();
  }
}

// Returns 3 when the caller must supply a buffer or call NoMoreData, 2 at the end of the text, and
// otherwise the code of the hand-over. A further chunk is read only after NoMoreData, and reading
// it clears the flag. A buffer of 250 units is thus read as 100 in SetBuffer and then 100 and 50
// here, each of these two taking its own NoMoreData.
int x_JapaneseMorphologicalAnalyzer::NextToken(QD_XMA_Result& result) {
  ClearErrorString();
  if (noMoreData_) {
    if (consumed_ < length_) {
      noMoreData_ = false;
      ProcessChunk();
    } else {
      // Only at the end of the text is a run closed without a unit to close it; until then it
      // waits for the next buffer.
      if (queue_.empty()) SegmentPending();
      if (queue_.empty()) return 2;
    }
  }
  if (queue_.empty()) return 3;
  return HandOver(result);
}

// Joins the whitespace tokens at the head of the queue into one. It sees only what is queued, so
// whitespace that goes on in the next chunk comes out as another token.
int x_JapaneseMorphologicalAnalyzer::HandOverWhitespace(QD_XMA_Result& result) {
  QD_XMA_Result* first = queue_.front();
  result.type = first->type;
  result.start = first->start;
  result.end = first->start;
  result.dictID = -1;
  result.primaryPOS = 0;
  result.secondaryPOS = 0;
  result.stopword = false;
  result.maybeCompound = false;
  result.hasDictionaryForm = false;
  result.compoundPatternCount = 0;
  // On entry the length is the caller's room, and on return the units written, so the caller must
  // set it again before each call. HandOver works the same way.
  const unsigned capacity = result.token.buffer ? result.token.length : 0;
  unsigned written = 0;
  int code = 1;
  while (!queue_.empty() && (queue_.front()->type & QD_XMA_RESULT_INTERSTUFF_WS)) {
    QD_XMA_Result* token = queue_.front();
    queue_.pop_front();
    const unsigned length = token->token.length;
    unsigned take = length;
    // The token that does not fit is cut and used up, while the end offset still covers it whole.
    // With room for two and five single spaces queued, this call writes two, spans three and
    // returns -2; the other two come with the next call.
    if (written + take > capacity) {
      take = capacity - written;
      code = -2;
    }
    for (unsigned i = 0; i < take; ++i) result.token.buffer[written + i] = token->token.buffer[i];
    written += take;
    result.end += token->GetTokenLength();
    Recycle(token);
    if (code == -2) break;
  }
  result.token.length = written;
  if (result.dictionaryForm.buffer) result.dictionaryForm.length = 0;
  return code;
}

int x_JapaneseMorphologicalAnalyzer::HandOver(QD_XMA_Result& result) {
  if (queue_.front()->type & QD_XMA_RESULT_INTERSTUFF_WS) return HandOverWhitespace(result);
  QD_XMA_Result* token = queue_.front();
  queue_.pop_front();
  result.type = token->type;
  result.start = token->start;
  result.end = token->end;
  result.stopword = token->stopword;
  result.maybeCompound = token->maybeCompound;
  result.primaryPOS = token->primaryPOS;
  result.secondaryPOS = token->secondaryPOS;
  result.attributes = token->attributes;
  result.undefined = token->undefined;
  result.dictID = token->dictID;
  int code = 1;

  const unsigned capacity = result.token.buffer ? result.token.length : 0;
  const unsigned short* text = token->token.buffer;
  const unsigned length = token->token.length;
  unsigned written = 0;
  bool kept = false;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned short c = text[i];
    // Separators inside a word are left out, middle dots excepted. The offsets still cover them,
    // so end minus start can exceed the length of the text.
    if (JLS::IsSeparator(c) && !JLS::IsMiddleDotCharacter(c)) continue;
    kept = true;
    // Reached only when one more unit has to be written, so a word that exactly fills the room is
    // not reported as cut.
    if (written == capacity) {
      code = -2;
      break;
    }
    result.token.buffer[written++] = c;
  }
  // A cut must not leave the first half of a surrogate pair at the end.
  if (code == -2 && written > 0 && JLS::IsHighSurrogate(result.token.buffer[written - 1]))
    --written;
  if (!kept) {
    // Only separators (or nothing): the raw text.
    written = capacity < length ? capacity : length;
    for (unsigned i = 0; i < written; ++i) result.token.buffer[i] = text[i];
    if (!(capacity > length)) code = -2;
  }
  result.token.length = written;

  result.hasDictionaryForm = token->hasDictionaryForm;
  if (result.dictionaryForm.buffer) {
    unsigned n = 0;
    if (token->hasDictionaryForm) {
      // A form longer than the room is cut, and the return code does not show it.
      n = token->dictionaryForm.length < result.dictionaryForm.length
              ? token->dictionaryForm.length
              : result.dictionaryForm.length;
      for (unsigned i = 0; i < n; ++i)
        result.dictionaryForm.buffer[i] = token->dictionaryForm.buffer[i];
    }
    result.dictionaryForm.length = n;
  }

  // The count works like the text length: room on entry, parts on return. A caller that gives no
  // array has room for none, so a token with parts returns -2 even if its text is complete.
  const unsigned room = result.compoundPattern ? result.compoundPatternCount : 0;
  unsigned parts = 0;
  for (unsigned i = 0; i < token->compoundPatternCount; ++i) {
    if (parts == room) {
      code = -2;
      break;
    }
    result.compoundPattern[parts++] = token->compoundPattern[i];
  }
  result.compoundPatternCount = static_cast<uint8_t>(parts);
  // Everything above reads from the token's own buffers, so it is given back only now.
  Recycle(token);
  return code;
}

QD_JapaneseMorphologicalAnalyzer::QD_JapaneseMorphologicalAnalyzer(QD_YZT_Coordinator& coordinator)
    : impl_(std::make_unique<x_JapaneseMorphologicalAnalyzer>(coordinator)) {}

QD_JapaneseMorphologicalAnalyzer::~QD_JapaneseMorphologicalAnalyzer() = default;

bool QD_JapaneseMorphologicalAnalyzer::IsValid() const { return impl_ && impl_->IsValid(); }

void QD_JapaneseMorphologicalAnalyzer::SetBuffer(const QD_Char16Buf& buffer) {
  if (IsValid()) impl_->SetBuffer(buffer);
}

void QD_JapaneseMorphologicalAnalyzer::NoMoreData() {
  if (IsValid()) impl_->NoMoreData();
}

int QD_JapaneseMorphologicalAnalyzer::NextToken(QD_XMA_Result& result) {
  if (!IsValid()) return -1;
  return impl_->NextToken(result);
}

int QD_JapaneseMorphologicalAnalyzer::DecomposeCompound(const QD_XMA_Result& result,
                                                        QD_CompoundComponent* components,
                                                        unsigned& count) const {
  if (!IsValid()) return -1;
  return impl_->DecomposeCompound(result, components, count);
}

void QD_JapaneseMorphologicalAnalyzer::GetOptions(QD_YZT_InstanceOptions& options) const {
  if (impl_) impl_->GetOptions(options);
}

// Needs only the implementation, not a dictionary, so options can be set and read even while
// IsValid is false.
void QD_JapaneseMorphologicalAnalyzer::SetOptions(const QD_YZT_InstanceOptions& options) {
  if (impl_) impl_->SetOptions(options);
}

int QD_JapaneseMorphologicalAnalyzer::GetReadingForToken(const QD_XMA_Result& result,
                                                         unsigned value, unsigned flags,
                                                         unsigned short separator,
                                                         unsigned short unknown,
                                                         QD_Reading_Array* readings) {
  // Tells an absent implementation, -50, from one without a dictionary, -1.
  if (!impl_) return -50;
  if (!IsValid()) return -1;
  return impl_->GetReadingForToken(result, value, flags, separator, unknown, readings);
}

int QD_JapaneseMorphologicalAnalyzer::GetNormalizedToken(const QD_XMA_Result& result,
                                                         QD_Normalize_Result* normalized) {
  if (!impl_) return -50;
  if (!IsValid()) return -1;
  const int code = impl_->GetNormalizedResult(result, normalized);
  // The implementation keeps its own error string, so it is copied to this object, where the
  // caller looks. The codes 1, 2 and -2 pass without a message.
  if (code != 1 && code != 2 && code != -2) SetErrorString(impl_->GetLastErrorString());
  return code;
}
