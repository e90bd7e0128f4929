// The three passes over the chosen theory: a verb stem and its following
// verb become one compound verb; katakana around middle dots is cut at the
// dots and each piece looked up again; and a run of katakana words holding
// an unknown piece becomes one unknown katakana word, since a known word
// inside an unknown name is seldom a word of its own.
#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_segmenter.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_word_info.h"

#include <algorithm>

namespace {

using JLS = QD_JapaneseLanguageSupport;

constexpr uint32_t kPosVerb = 0x40000;
constexpr uint32_t kConjugIrregularTable = 0x100000;

bool IsLoneMiddleDot(const QD_JapaneseMorpheme* m) {
  return m->Length() == 1 && m->Word() != nullptr && JLS::IsMiddleDotCharacter(m->Word()[0]);
}

// Besides what IsVerbStem accepts, one single-character word counts as a stem: き or 来 whose part
// of speech, subtype and conjugation each carry the tested bit.
bool IsStemCandidate(const QD_JapaneseMorpheme* m) {
  if (m->IsVerbStem()) return true;
  if ((m->GetPOS() & 0x20) == 0 || (m->GetSUBPOS() & 0x1000) == 0 ||
      (m->GetCONJUG() & 0x800) == 0 || m->Length() != 1 || m->Word() == nullptr)
    return false;
  return m->Word()[0] == u'き' || m->Word()[0] == u'来';
}

// Lengths above 255 are capped, since a narrowing cast would wrap them: 256 would become 0.
unsigned char Byte(unsigned n) { return static_cast<unsigned char>(std::min(n, 255u)); }

} // namespace

// Walks the theory once, with offset holding the text position of morpheme i. A joined pair uses
// up both morphemes, so the new verb is never tested as a stem for the word after it.
void QD_YZT_Segmenter::ProcessCompoundVerb(const unsigned short* text,
                                           QD_YZT_SegmentationTheory& out,
                                           const QD_YZT_SegmentationTheory& in) const {
  unsigned offset = 0;
  for (uint32_t i = 0; i < in.GetCount(); ++i) {
    QD_JapaneseMorpheme* x = in.GetMorpheme(i);
    QD_JapaneseMorpheme* y = i + 1 < in.GetCount() ? in.GetMorpheme(i + 1) : nullptr;
    // The last test compares the whole conjugation value rather than a bit, so a verb with this
    // bit among others may still be joined.
    if (y != nullptr && IsStemCandidate(x) && (y->GetPOS() & kPosVerb) != 0 &&
        y->GetCONJUG() != 0 && y->GetCONJUG() != kConjugIrregularTable) {
      // The pattern holds the number of parts and then their lengths without separators, while the
      // verb's text span uses the full lengths. Parts of 2 and 3 characters without separators
      // give {2, 2, 3}.
      const unsigned char pattern[3] = {2, Byte(x->LengthNoSeparator()),
                                        Byte(y->LengthNoSeparator())};
      QD_JapaneseMorpheme* verb =
          support_->CreateMorpheme(text + offset, x->Length() + y->Length(), kPosVerb, 0,
                                   y->GetCONJUG(), 4, pattern, allocator_);
      if (verb != nullptr) {
        // The stem length handed over counts all of x plus y's own stem: with x of 2 characters
        // and y's stem of 1 it is 3.
        verb->TakeJoinOf(*y, x->Length() + y->GetStemLength());
        out.addSegment(verb, false);
        offset += x->Length() + y->Length();
        ++i;
        continue;
      }
    }
    // Also reached when the compound could not be created: x is then kept alone, and y gets its
    // own turn in the next step.
    out.addSegment(x, false);
    offset += x->Length();
  }
}

// Finds each stretch around a middle dot, copies what lies before it unchanged and hands the
// stretch on to be cut. Throughout, j is the first morpheme not yet written to out.
void QD_YZT_Segmenter::ProcessMiddleDot(const unsigned short* text, QD_YZT_SegmentationTheory& out,
                                        const QD_YZT_SegmentationTheory& in) const {
  const uint32_t n = in.GetCount();
  // The text offset of every morpheme, and of the end.
  std::vector<unsigned> at(n + 1, 0);
  for (uint32_t i = 0; i < n; ++i) at[i + 1] = at[i] + in.GetMorpheme(i)->Length();
  uint32_t j = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const QD_JapaneseMorpheme* m = in.GetMorpheme(i);
    if (!IsLoneMiddleDot(m) && !(m->HasMiddleDot() && m->IsKatakanaMiddleDot())) continue;
    // The stretch grows to the left but never below j, as morphemes before j are already in out
    // and would appear twice.
    uint32_t first = i;
    while (first > j && in.GetMorpheme(first - 1)->IsKatakanaMiddleDot()) --first;
    for (uint32_t w = j; w < first; ++w) out.addSegment(in.GetMorpheme(w), false);
    uint32_t end = i + 1;
    while (end < n && in.GetMorpheme(end)->IsKatakanaMiddleDot()) ++end;
    OutputKatakanaStringWithMiddleDot(text + at[first], text + at[end], first, end, out, in);
    j = end;
    // The loop's own increment then moves on to end. For word, dot, word, verb with the dot at i =
    // 1, the stretch is 0 to 3, and the scan resumes at the verb.
    i = end - 1;
  }
  for (uint32_t w = j; w < n; ++w) out.addSegment(in.GetMorpheme(w), false);
}

// Morphemes first to last - 1 cover the text from start to end. A single morpheme is passed
// through whole, even with a dot inside it; otherwise the old boundaries are dropped and only the
// dots divide the text.
void QD_YZT_Segmenter::OutputKatakanaStringWithMiddleDot(
    const unsigned short* start, const unsigned short* end, uint32_t first, uint32_t last,
    QD_YZT_SegmentationTheory& out, const QD_YZT_SegmentationTheory& in) const {
  if (last - first == 1) {
    out.addSegment(in.GetMorpheme(first), false);
    return;
  }
  const unsigned short* piece = start;
  // Running to c == end lets the end close the last piece as a dot would; the end test comes
  // first, so the character there is not read.
  for (const unsigned short* c = start; c <= end; ++c) {
    if (c != end && !JLS::IsMiddleDotCharacter(*c)) continue;
    // A dot at the start, or two in a row, leaves no text between, so no empty piece is looked up.
    if (c > piece) {
      QD_JapaneseMorpheme* m = CreateKatakanaMorpheme(piece, static_cast<unsigned>(c - piece));
      if (m != nullptr) out.addSegment(m, false);
    }
    if (c != end) {
      QD_JapaneseMorpheme* dot = support_->CreateMiddleDotMorpheme(c, allocator_);
      if (dot != nullptr) out.addSegment(dot, false);
    }
    piece = c + 1;
  }
}

// One unknown morpheme over the whole text, or null when the call does not yield exactly one.
QD_JapaneseMorpheme* QD_YZT_Segmenter::UnknownOver(const unsigned short* text,
                                                   unsigned length) const {
  QD_JapaneseMorpheme* unknown = nullptr;
  unsigned made = 1;
  support_->CreateUnknownMorphemes(text, length, &unknown, made, allocator_, false);
  return made == 1 ? unknown : nullptr;
}

// Looks for dictionary words spanning the whole piece. The first user dictionary word wins at
// once; otherwise the highest rank does, and without any usable record the piece becomes an
// unknown.
QD_JapaneseMorpheme* QD_YZT_Segmenter::CreateKatakanaMorpheme(const unsigned short* text,
                                                              unsigned length) const {
  constexpr unsigned kRoom = 14;
  QD_Dictionary::WordInfo hits[kRoom];
  unsigned count = kRoom;
  QD_JapaneseMorpheme* best = nullptr;
  unsigned bestRank = 0;
  if (dictionary_->FindAllMatches(text, length, nullptr, hits, count, options_)) {
    count = std::min(count, kRoom);
    for (unsigned h = 0; h < count; ++h) {
      const uint32_t* value = QD_JapaneseWordInfo::Value(hits[h]);
      if (value == nullptr || hits[h].length != length) continue;
      const uint32_t* record = value + 1;
      for (uint32_t r = 0; r < value[0]; ++r) {
        QD_Dictionary::WordInfo one = hits[h];
        one.value = record;
        QD_JapaneseMorpheme* m = support_->CreateMorpheme(text, one, allocator_);
        // Stepping to the next record comes before the null check, so a record that gives no
        // morpheme cannot stall the walk. Records vary in size: a fixed header plus as many words
        // as record[4] says.
        record += QD_JapaneseWordInfo::kRecordHeaderWords + record[4];
        if (m == nullptr) continue;
        if (m->IsUserDictionaryMorpheme()) return m;
        const uint32_t f = m->GetFLAGS();
        // The first matching flag decides, so flags 0x14 rank 1000 through 0x4, not 10 through
        // 0x10.
        const unsigned rank = (f & 0x2)    ? 10000
                              : (f & 0x4)  ? 1000
                              : (f & 0x8)  ? 100
                              : (f & 0x10) ? 10
                                           : 1;
        // The strict comparison keeps the earlier record on equal rank; as bestRank starts at 0,
        // even a record of rank 1 is taken.
        if (rank > bestRank) {
          best = m;
          bestRank = rank;
        }
      }
    }
  }
  return best != nullptr ? best : UnknownOver(text, length);
}

// Collects neighbouring katakana morphemes into a run and leaves the decision to DoKatakanaLimit
// once another word or the end closes it. A run that meets a morpheme with a middle dot is copied
// unchanged instead.
void QD_YZT_Segmenter::ProcessLessThanLimitKatakana(const unsigned short* text,
                                                    QD_YZT_SegmentationTheory& out,
                                                    const QD_YZT_SegmentationTheory& in) const {
  const uint32_t n = in.GetCount();
  unsigned offset = 0; // of the morpheme looked at
  bool open = false;
  uint32_t runFirst = 0;
  unsigned runOffset = 0;
  for (uint32_t i = 0; i < n; ++i) {
    QD_JapaneseMorpheme* m = in.GetMorpheme(i);
    if (m->IsKatakana()) {
      if (!open) {
        open = true;
        runFirst = i;
        runOffset = offset;
      }
    } else if (m->HasMiddleDot()) {
      if (!open) {
        out.addSegment(m, false);
      } else {
        // Copies the open run and goes on through any katakana words and lone dots that follow, so
        // words after the dot are not merged either.
        uint32_t w = runFirst;
        unsigned o = runOffset;
        while (w < n &&
               (w < i || in.GetMorpheme(w)->IsKatakana() || IsLoneMiddleDot(in.GetMorpheme(w)))) {
          out.addSegment(in.GetMorpheme(w), false);
          o += in.GetMorpheme(w)->Length();
          ++w;
        }
        open = false;
        offset = o;
        // If the copy stopped at i itself, because that morpheme is neither katakana nor a lone
        // dot, the same morpheme is visited again with the run closed and is then simply appended.
        i = w - 1;
        continue;
      }
    } else {
      if (open) {
        DoKatakanaLimit(text + runOffset, out, in, runFirst, i);
        open = false;
      }
      out.addSegment(m, false);
    }
    offset += m->Length();
  }
  if (open) DoKatakanaLimit(text + runOffset, out, in, runFirst, n);
}

// Handles the run first to end - 1, with text pointing at its start. Favoured user words split it
// into stretches; a stretch holding an unknown becomes one unknown, the others are copied. Lengths
// 2 (known), 1 (unknown), 3 (user), 2 (known) give an unknown of 3, the user word and the last
// word unchanged.
void QD_YZT_Segmenter::DoKatakanaLimit(const unsigned short* text, QD_YZT_SegmentationTheory& out,
                                       const QD_YZT_SegmentationTheory& in, uint32_t first,
                                       uint32_t end) const {
  // One favoured user word, with its offsets from the start of the run; pending tells whether the
  // stretch just before it holds an unknown.
  struct Record {
    uint32_t index;
    unsigned start;
    unsigned end;
    bool pending;
  };
  const bool favorUser = (support_->GetOptionBits() & QD_JapaneseMorpheme::kFavorUserDictionary);
  std::vector<Record> records;
  bool pending = false;
  unsigned offset = 0;
  for (uint32_t i = first; i < end; ++i) {
    const QD_JapaneseMorpheme* m = in.GetMorpheme(i);
    if (IsLoneMiddleDot(m)) {
      // Nothing has been written to out for this run yet, so the whole of it can be copied here
      // without duplicates.
      for (uint32_t w = first; w < end; ++w) out.addSegment(in.GetMorpheme(w), false);
      return;
    }
    if (favorUser && m->IsUserDictionaryMorpheme()) {
      records.push_back({i, offset, offset + m->Length(), pending});
      pending = false;
    } else if (m->IsKatakanaUnknown()) {
      pending = true;
    }
    offset += m->Length();
  }
  const unsigned total = offset;
  uint32_t nextIndex = first;
  unsigned nextOffset = 0;
  for (const Record& r : records) {
    if (r.pending) {
      if (r.start > nextOffset) {
        QD_JapaneseMorpheme* u = UnknownOver(text + nextOffset, r.start - nextOffset);
        if (u != nullptr) out.addSegment(u, false);
      }
    } else {
      for (uint32_t w = nextIndex; w < r.index; ++w) out.addSegment(in.GetMorpheme(w), false);
    }
    out.addSegment(in.GetMorpheme(r.index), false);
    nextIndex = r.index + 1;
    nextOffset = r.end;
  }
  // The stretch after the last user word, or the entire run when there was none; pending now
  // describes this stretch alone.
  if (nextIndex < end) {
    if (pending) {
      QD_JapaneseMorpheme* u = UnknownOver(text + nextOffset, total - nextOffset);
      if (u != nullptr) out.addSegment(u, false);
    } else {
      for (uint32_t w = nextIndex; w < end; ++w) out.addSegment(in.GetMorpheme(w), false);
    }
  }
}
