// The normalization transforms: read the source into the input buffer, cut
// it before the last code point where the text may be cut (all of it at the
// end of the text), normalize that chunk, keep what was not consumed for the
// next refill. NFC and NFKC compose the output of an inner NFD or NFKD
// transform over the same source.
#include "normalization_transform.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "encoding_converter.h"
#include "normalization/normalization_data.h"
#include "normalization/normalize.h"
#include "text_encoding.h"

namespace {

normalize* normalizer_for(int form) {
  switch (form) {
  case NormalizationTransform::NFD: return new normalize(normalize::canonical_decomposition);
  case NormalizationTransform::NFKD: return new normalize(normalize::compatibility_decomposition);
  case NormalizationTransform::NFC:
  case NormalizationTransform::NFKC: return new normalize(normalize::composition);
  default: return nullptr;
  }
}

} // namespace

normalization_detail::NormalizationState::NormalizationState(const CharacterTest* t) : test(t) {}
normalization_detail::NormalizationState::~NormalizationState() = default;

// The refill shared by both transforms; T is the transform's class.
template <class T>
struct NormalizationSteps {
  using State = normalization_detail::NormalizationState;
  static const unsigned int kSize = State::kBufferSize;

  // The inner decomposition of NFC and NFKC is left out when the source is
  // itself a decomposition that leaves nothing to decompose: NFD and NFKD
  // without a test give text that NFD leaves as it is, and NFKD text that
  // NFKD leaves as it is.
  static void Build(T& t, typename T::Form form) {
    State& s = t.state_;
    s.normalizer.reset(normalizer_for(form));
    s.form = form;
    // A transform over its own converter reads no transform.
    bool over_converter = false;
    if constexpr (std::is_same_v<T, NormalizationTransform>)
      over_converter = t.converter_ != nullptr;
    const T* source = over_converter ? nullptr : dynamic_cast<const T*>(t.source_);
    if (source != nullptr && source->state_.test == nullptr &&
        (source->state_.form == T::NFKD || (source->state_.form == T::NFD && form == T::NFC)))
      return;
    if (form == T::NFC) t.inner_.reset(new T(*t.source_, T::NFD, s.test));
    if (form == T::NFKC) t.inner_.reset(new T(*t.source_, T::NFKD, s.test));
    if (t.inner_ && s.test == nullptr) t.inner_->state_.normalizer->leave_composed();
  }

  // The source the normalizer reads: the inner decomposition, if any.
  static auto& Input(T& t) {
    using Source = std::remove_reference_t<decltype(*t.source_)>;
    return t.inner_ ? static_cast<Source&>(*t.inner_) : *t.source_;
  }

  // Reads until the input buffer is full or the source has ended; 16-bit
  // units are widened one by one.
  static void Read(T& t) {
    State& s = t.state_;
    auto& source = Input(t);
    while (s.inputFill < kSize && !s.sourceEnded) {
      const typename T::Unit* begin = nullptr;
      const typename T::Unit* end = nullptr;
      if (!source.GetBuffer(begin, end)) {
        s.sourceEnded = true;
        break;
      }
      unsigned int n = static_cast<unsigned int>(end - begin);
      if (n > kSize - s.inputFill) n = kSize - s.inputFill;
      std::copy(begin, begin + n, s.input + s.inputFill);
      s.inputFill += n;
      source.DoneWith(begin + n);
    }
  }

  static bool Refill(T& t, unsigned int* output) {
    State& s = t.state_;
    s.lastProduced = 0;
    bool force = false; // a call that made no progress is repeated as the last
    for (;;) {
      Read(t);
      if (s.inputFill == 0) return false;
      transform::args a;
      a.input = s.input;
      a.input_count = s.inputFill;
      if (!s.sourceEnded && !force) {
        for (unsigned int p = s.inputFill - 1; p >= 1; --p) {
          if (s.normalizer->safe_to_break_before(s.input[p])) {
            a.input_count = p;
            break;
          }
        }
      }
      a.output = output;
      a.output_capacity = kSize;
      a.offsets = s.offsets;
      a.input_base = s.consumedTotal;
      a.output_base = s.producedTotal;
      a.test = s.test;
      a.more_follows = !force && (!s.sourceEnded || a.input_count < s.inputFill);
      s.normalizer->do_function(a);

      s.consumedTotal += a.consumed;
      s.producedTotal += a.produced;
      s.inputFill -= a.consumed;
      std::memmove(s.input, s.input + a.consumed, s.inputFill * sizeof s.input[0]);
      if (a.produced > 0) {
        s.lastProduced = a.produced;
        return true;
      }
      force = a.consumed == 0;
    }
  }

  // Without a normalizer the text passes through as it is.
  static bool PassThrough(T& t, unsigned int* output) {
    State& s = t.state_;
    Read(t);
    const unsigned int n = s.inputFill;
    std::memcpy(output, s.input, n * sizeof output[0]);
    s.inputFill = 0;
    s.consumedTotal += n;
    s.producedTotal += n;
    s.lastProduced = n;
    return n > 0;
  }

  static bool Fill(T& t, unsigned int* output) {
    return t.state_.normalizer ? Refill(t, output) : PassThrough(t, output);
  }

  static unsigned int OffsetAt(T& t, unsigned int position) {
    const normalize* n = t.state_.normalizer.get();
    return Input(t).GetOffsetAt(n != nullptr ? n->getSrcPosAt(position) : position);
  }

  static bool OffsetMap(T& t, unsigned int*& map, unsigned int& count) {
    State& s = t.state_;
    const unsigned int first = s.producedTotal - s.lastProduced;
    for (unsigned int i = 0; i <= s.lastProduced; ++i) s.offsets[i] = OffsetAt(t, first + i);
    map = s.offsets;
    count = s.lastProduced + 1;
    return true;
  }
};

NormalizationTransform::NormalizationTransform(Char32Source& source, Form form,
                                               const CharacterTest* test)
    : Char32Source(static_cast<const UnicodeLibActor&>(source)), source_(&source), state_(test) {
  NormalizationSteps<NormalizationTransform>::Build(*this, form);
}

NormalizationTransform::NormalizationTransform(Char16Source& source, Form form,
                                               const CharacterTest* test)
    : Char32Source(static_cast<const UnicodeLibActor&>(source)), source_(nullptr), state_(test) {
  // The direct reading needs the whole text in one window, so that it knows
  // where the text ends: the sources over a buffer or a string.
  const bool whole =
      typeid(source) == typeid(BufferChar16Source) || typeid(source) == typeid(StringChar16Source);
  if (whole && test == nullptr && form >= NFD && form <= NFKC) {
    direct_.source = &source;
    direct_.behavior = GetBehavior();
    state_.form = form;
    return;
  }
  converter_.reset(
      new Char32EncodingConverter(source, Char16Encoding::UTF16(), Char32Encoding::UTF32()));
  source_ = converter_.get();
  converter_->SetBehavior(GetBehavior());
  NormalizationSteps<NormalizationTransform>::Build(*this, form);
}

NormalizationTransform::~NormalizationTransform() {
  inner_.reset();
  state_.normalizer.reset();
  converter_.reset();
}

bool NormalizationTransform::FillBuffer() {
  SetWindow(output_, output_);
  if (direct_.source != nullptr && !direct_.handedOver) {
    if (DirectFill()) {
      SetWindow(output_, output_ + direct_.windowCount);
      return true;
    }
    if (!direct_.handedOver) return false;
  }
  if (!NormalizationSteps<NormalizationTransform>::Fill(*this, output_)) return false;
  if (direct_.source != nullptr) {
    direct_.windowFirst = direct_.produced + state_.producedTotal - state_.lastProduced;
    direct_.windowCount = state_.lastProduced;
  }
  SetWindow(output_, output_ + state_.lastProduced);
  return true;
}

unsigned int NormalizationTransform::GetOffsetAt(unsigned int position) {
  if (direct_.source == nullptr)
    return NormalizationSteps<NormalizationTransform>::OffsetAt(*this, position);
  if (direct_.handedOver && position >= direct_.produced) {
    const unsigned int p = position - direct_.produced;
    if (p > state_.producedTotal) return 0;
    return direct_.consumed + NormalizationSteps<NormalizationTransform>::OffsetAt(*this, p);
  }
  if (position > direct_.produced) return 0;
  if (position == direct_.produced) return direct_.consumed;
  return direct_.SourceAt(position);
}

bool NormalizationTransform::GetOffsetMap(unsigned int*& map, unsigned int& count) {
  if (direct_.source == nullptr)
    return NormalizationSteps<NormalizationTransform>::OffsetMap(*this, map, count);
  for (unsigned int i = 0; i <= direct_.windowCount; ++i)
    state_.offsets[i] = GetOffsetAt(direct_.windowFirst + i);
  map = state_.offsets;
  count = direct_.windowCount + 1;
  return true;
}

void normalization_detail::DirectState::AddNewPoint(unsigned int source, unsigned int output) {
  if (points < kInPlace)
    inPlace[points] = OffsetPoint{source, output};
  else
    more.push_back(OffsetPoint{source, output});
  ++points;
  delta = source - output;
}

// The last point at or before the position, by bisection; before the first
// one the output is the source.
unsigned int normalization_detail::DirectState::SourceAt(unsigned int position) const {
  auto at = [this](unsigned int k) { return k < kInPlace ? inPlace[k] : more[k - kInPlace]; };
  unsigned int lo = 0, hi = points;
  while (lo < hi) {
    const unsigned int mid = lo + (hi - lo) / 2;
    if (position < at(mid).output)
      hi = mid;
    else
      lo = mid + 1;
  }
  if (lo == 0) return position;
  const OffsetPoint p = at(lo - 1);
  return p.source + (position - p.output);
}

namespace {

using namespace qd::unicode::internal;

// A combining sequence longer than this goes to the general path.
const unsigned int kLongestPiece = 32;
// Pieces closer than this are normalized together, up to this length.
const unsigned int kGap = 4;
const unsigned int kLongestRun = 256;

// Normalizers of separate pieces of text, shared, so that a transform over
// a short text sets up nothing: without offset points a normalizer writes
// nothing of its own while it works, so threads may share it. `which` is
// the form; composition's decomposition leaves what it would compose again.
normalize& piece_normalizer(int which) {
  struct Set {
    normalize d{normalize::canonical_decomposition};
    normalize kd{normalize::compatibility_decomposition};
    normalize d_for_c{normalize::canonical_decomposition};
    normalize kd_for_kc{normalize::compatibility_decomposition};
    normalize c{normalize::composition};
    Set() {
      d_for_c.leave_composed();
      kd_for_kc.leave_composed();
      for (normalize* n : {&d, &kd, &d_for_c, &kd_for_kc, &c}) n->keep_no_points();
    }
  };
  static Set set;
  switch (which) {
  case NormalizationTransform::NFD: return set.d;
  case NormalizationTransform::NFKD: return set.kd;
  case NormalizationTransform::NFC: return set.d_for_c;
  case NormalizationTransform::NFKC: return set.kd_for_kc;
  default: return set.c;
  }
}

// A code point alone between two cuts, decomposed without a normalizer:
// under NFD and NFKD its full decomposition (a Hangul syllable's jamo, a
// canonical entry's parts one more level down under NFKD), when its marks
// are in order; under NFKC a compatibility decomposition whose code points
// NFKC leaves as they are, so that nothing composes. Returns the number of
// code points written (at most `room`), 0 when it does not apply.
unsigned int decompose_alone(int form, unsigned int c, const unsigned short* table,
                             unsigned int* out, unsigned int room) {
  using namespace normalization_data;
  const unsigned int w = Properties(c);
  if ((w & kHangulSyllable) != 0) {
    if (form != NormalizationTransform::NFD && form != NormalizationTransform::NFKD) return 0;
    if (room < 3) return 0;
    const unsigned int s = c - kHangulFirst;
    out[0] = kLeadingFirst + s / (kVowelCount * kTrailingCount);
    out[1] = kVowelFirst + (s % (kVowelCount * kTrailingCount)) / kTrailingCount;
    if (s % kTrailingCount == 0) return 2;
    out[2] = kTrailingBase + s % kTrailingCount;
    return 3;
  }
  const unsigned int index = w & kDecompositionMask;
  if (index == kNoDecomposition) return 0;
  const unsigned int first_compatibility = kNormalizationCounts.first_compatibility;
  const bool canonical_entry = index + 1 < first_compatibility;
  const unsigned int* d = decomposition_table_strings + index;
  const unsigned int length = d[0] & 0xFFFFu;
  if (form == NormalizationTransform::NFKC) {
    if (canonical_entry || length > room) return 0;
    for (unsigned int k = 1; k <= length; ++k) {
      if (d[k] > 0xFFFF || (table[d[k]] & kQuickKC) == 0) return 0;
      out[k - 1] = d[k];
    }
    return length;
  }
  if (form != NormalizationTransform::NFD && form != NormalizationTransform::NFKD) return 0;
  if (form == NormalizationTransform::NFD && !canonical_entry) return 0;
  const unsigned int limit =
      form == NormalizationTransform::NFD ? first_compatibility : kNoDecomposition;
  unsigned int n = 0;
  unsigned int last_class = 0;
  for (unsigned int k = 1; k <= length; ++k) {
    const unsigned int ie = Properties(d[k]) & kDecompositionMask;
    const unsigned int* part = &d[k];
    unsigned int part_length = 1;
    if (canonical_entry && ie != kNoDecomposition && ie + 1 < limit) {
      part = decomposition_table_strings + ie + 1;
      part_length = part[-1] & 0xFFFFu;
    }
    for (unsigned int j = 0; j < part_length; ++j) {
      const unsigned int cls = CombiningClass(part[j]);
      if ((cls != 0 && cls < last_class) || n == room) return 0;
      last_class = cls;
      out[n++] = part[j];
    }
  }
  return n;
}

// A piece of two code points between cuts under NFC or NFKC, a starter and
// what follows it, neither with a decomposition under the form: the pair's
// primary composite, or the pair as it is. Returns the number of code
// points written, 0 when it does not apply.
unsigned int compose_pair(int form, unsigned int x, unsigned int m, unsigned int* out) {
  using namespace normalization_data;
  const unsigned int decomposes =
      kCanonicalDecomposition | kHangulSyllable |
      (form == NormalizationTransform::NFKC ? kCompatibilityDecomposition : 0);
  const unsigned int wx = Properties(x);
  const unsigned int wm = Properties(m);
  if (((wx | wm) & decomposes) != 0 || (wm & kJoinsJamo) != 0 || (m & 0xF800u) == 0xD800u) return 0;
  if ((wx & kFirstOfComposite) != 0 && (wm & kSecondOfComposite) != 0) {
    const unsigned int composite = Compose(x, m);
    if (composite != 0) {
      out[0] = composite;
      return 1;
    }
  }
  out[0] = x;
  out[1] = m;
  return 2;
}

// One piece, whole, as a text of its own: false when the normalizer did
// not take it all. `source` gets the piece's position of each output.
bool normalize_piece(int form, const unsigned int* in, unsigned int count, unsigned int* out,
                     unsigned int* source, unsigned int& produced) {
  const unsigned int kRoom = normalization_detail::NormalizationState::kBufferSize;
  transform::args a;
  a.input = in;
  a.input_count = count;
  const bool composes = form == NormalizationTransform::NFC || form == NormalizationTransform::NFKC;
  unsigned int middle[kRoom];
  unsigned int middle_source[kRoom];
  a.output = composes ? middle : out;
  a.output_capacity = kRoom;
  a.offsets = composes ? middle_source : source;
  normalize& decomposer = piece_normalizer(form);
  decomposer.do_function(a);
  if (a.consumed != count) return false;
  produced = a.produced;
  if (!composes) return true;
  transform::args b;
  b.input = middle;
  b.input_count = a.produced;
  b.output = out;
  b.output_capacity = kRoom;
  b.offsets = source;
  normalize& composer = piece_normalizer(-1);
  composer.do_function(b);
  if (b.consumed != a.produced) return false;
  for (unsigned int k = 0; k < b.produced; ++k) source[k] = middle_source[source[k]];
  produced = b.produced;
  return true;
}

} // namespace

// Runs the form leaves as they are are copied; a run stops before what may
// change, and from the last place before it where the form may cut the text
// up to the next one, the piece is normalized on its own.
bool NormalizationTransform::DirectFill() {
  const unsigned int kSize = normalization_detail::NormalizationState::kBufferSize;
  const int form = state_.form;
  const unsigned short quick = form == NFD    ? kQuickD
                               : form == NFKD ? kQuickKD
                               : form == NFC  ? kQuickC
                                              : kQuickKC;
  const unsigned short mark = form == NFD ? kQuickMarkD : form == NFKD ? kQuickMarkKD : 0;
  const unsigned short cut = form == NFC ? kCutC : form == NFKC ? kCutKC : kCutD;
  const unsigned short* const table = QuickCheckTable();
  const unsigned short* b = nullptr;
  const unsigned short* e = nullptr;
  if (!direct_.source->GetBuffer(b, e)) return false;
  const unsigned int length = static_cast<unsigned int>(e - b);
  const unsigned int first = direct_.produced;
  unsigned int i = 0;
  unsigned int n = 0;
  bool hand_over = false;
  while (i < length && n < kSize) {
    const unsigned int limit = i + std::min(length - i, kSize - n);
    unsigned int j = i;
    unsigned int last_cut = i;
    unsigned int last_class = 0;
    while (j < limit) {
      const unsigned short bits = table[b[j]];
      if ((bits & quick) != 0) {
        last_cut = j;
        last_class = 0;
      } else if ((bits & mark) != 0) {
        const unsigned int cls = normalization_data::CombiningClass(b[j]);
        if (cls < last_class) break;
        last_class = cls;
      } else {
        break;
      }
      ++j;
    }
    // What stopped the run may reach back to its last cut.
    const unsigned int end = j < length && (table[b[j]] & cut) == 0 ? last_cut : j;
    if (end > i) {
      direct_.AddPoint(direct_.consumed + i, first + n);
      for (unsigned int k = i; k < end; ++k) output_[n++] = b[k];
      i = end;
    }
    if (i == length || n == kSize) break;
    if (form != NFC && (table[b[i]] & cut) != 0 &&
        (i + 1 == length || (table[b[i + 1]] & cut) != 0)) {
      const unsigned int alone = decompose_alone(form, b[i], table, output_ + n, kSize - n);
      if (alone != 0) {
        direct_.AddPoint(direct_.consumed + i, first + n);
        for (unsigned int k = 1; k < alone; ++k)
          direct_.AddPoint(direct_.consumed + i, first + n + k);
        n += alone;
        ++i;
        continue;
      }
    }
    if ((form == NFC || form == NFKC) && i + 1 < length && kSize - n >= 2 &&
        (table[b[i]] & cut) != 0 && (table[b[i + 1]] & cut) == 0 &&
        (i + 2 == length || (table[b[i + 2]] & cut) != 0)) {
      const unsigned int pair = compose_pair(form, b[i], b[i + 1], output_ + n);
      if (pair != 0) {
        direct_.AddPoint(direct_.consumed + i, first + n);
        if (pair == 2) direct_.AddPoint(direct_.consumed + i + 1, first + n + 1);
        n += pair;
        i += 2;
        continue;
      }
    }
    // The piece up to the next cut, then those that follow it after fewer
    // than kGap code points the form leaves, up to kLongestRun in all.
    // Moves k to the next cut after it; false when it passed a surrogate.
    auto to_next_cut = [&](unsigned int& k) {
      unsigned short seen = table[b[k]];
      for (++k; k < length; ++k) {
        const unsigned short bits = table[b[k]];
        if ((bits & cut) != 0) break;
        seen |= bits;
      }
      return (seen & kSurrogate) == 0;
    };
    unsigned int t = i;
    if (!to_next_cut(t) || t - i > kLongestPiece) {
      hand_over = true;
      break;
    }
    unsigned int run_end = t;
    for (;;) {
      unsigned int q = run_end;
      while (q < length && q - run_end < kGap && (table[b[q]] & quick) != 0) ++q;
      if (q == length || q - run_end == kGap) break;
      unsigned int next = q;
      if (!to_next_cut(next) || next - i > kLongestRun) break;
      run_end = next;
    }
    unsigned int piece[kLongestRun];
    for (unsigned int k = i; k < run_end; ++k) piece[k - i] = b[k];
    unsigned int out[kSize];
    unsigned int source[kSize];
    unsigned int produced = 0;
    if (!normalize_piece(form, piece, run_end - i, out, source, produced)) {
      run_end = t;
      if (!normalize_piece(form, piece, run_end - i, out, source, produced)) {
        hand_over = true;
        break;
      }
    }
    if (produced > kSize - n) break;
    for (unsigned int k = 0; k < produced; ++k) {
      direct_.AddPoint(direct_.consumed + i + source[k], first + n);
      output_[n++] = out[k];
    }
    i = run_end;
  }
  direct_.source->DoneWith(b + i);
  direct_.consumed += i;
  direct_.produced += n;
  direct_.windowFirst = first;
  direct_.windowCount = n;
  if (hand_over) HandOver();
  return n > 0 || (!hand_over && DirectFill());
}

// The general path reads the rest of the text from where the direct
// reading stopped; its positions start there.
void NormalizationTransform::HandOver() {
  direct_.handedOver = true;
  converter_.reset(new Char32EncodingConverter(*direct_.source, Char16Encoding::UTF16(),
                                               Char32Encoding::UTF32()));
  source_ = converter_.get();
  converter_->SetBehavior(direct_.behavior);
  NormalizationSteps<NormalizationTransform>::Build(*this, static_cast<Form>(state_.form));
}

NormalizationTransform16::NormalizationTransform16(Char16Source& source, Form form,
                                                   const CharacterTest* test)
    : Char16Source(static_cast<const UnicodeLibActor&>(source)), source_(&source), state_(test) {
  NormalizationSteps<NormalizationTransform16>::Build(*this, form);
}

NormalizationTransform16::~NormalizationTransform16() {
  inner_.reset();
  state_.normalizer.reset();
}

bool NormalizationTransform16::FillBuffer() {
  SetWindow(output_, output_);
  if (!NormalizationSteps<NormalizationTransform16>::Fill(*this, work_)) return false;
  for (unsigned int i = 0; i < state_.lastProduced; ++i)
    output_[i] = static_cast<unsigned short>(work_[i]);
  SetWindow(output_, output_ + state_.lastProduced);
  return true;
}

unsigned int NormalizationTransform16::GetOffsetAt(unsigned int position) {
  return NormalizationSteps<NormalizationTransform16>::OffsetAt(*this, position);
}

bool NormalizationTransform16::GetOffsetMap(unsigned int*& map, unsigned int& count) {
  return NormalizationSteps<NormalizationTransform16>::OffsetMap(*this, map, count);
}
