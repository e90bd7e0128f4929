// The analyzer framework's pools and records, one case per behaviour the
// analyzers rely on, in one table.
#include "analysis/framework/allocation_counter.h"
#include "qd_language_support.h"
#include "qd_morpheme.h"
#include "qd_morpheme_pool.h"
#include "qd_morphological_analyzer.h"
#include "qd_reusable_pool.h"
#include "qd_token_allocator.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

namespace {

using qdwsmtest::AllocationCounter;

// Checks pools, morphemes, token storage, result records and the two base classes through plain
// functions that kCases lists by name and PoolsAndRecords runs one at a time. Heap use is read
// from an AllocationCounter, which sees whatever the thread allocates through operator new, so the
// cases keep their own vectors' growth out of the measured stretch. Reuse is mostly shown by
// comparing addresses: a slot given back must come out again before a fresh one. CountingMorpheme
// keeps its counts in statics shared by the cases, so a case compares with the value at its start
// or zeroes the count first.
struct Item {
  int value = 0;
};

// A lattice morpheme that only keeps what the pool and the base give it, and
// counts its constructions, destructions and resets.
class CountingMorpheme : public QD_Morpheme {
 public:
  // Never set back by a case, so cases read it at their start and compare differences.
  static int live;
  // Grows over the whole program; a case sets it to 0 just before the Reset it measures.
  static int resets;

  // The base starts with a null word and length 0; both are filled in later by SetInfo, which the
  // pool's Alloc calls.
  CountingMorpheme() : QD_Morpheme(nullptr, 0, false) { ++live; }
  ~CountingMorpheme() override { --live; }

  QD_XMA_Result* CreateResult() const override { return nullptr; }
  QD_Morpheme* Copy(QD_MorphemeAllocator*) const override { return nullptr; }
  unsigned GetPrimaryCost() const override { return 0; }
  int Language() const override { return 0; }
  bool Joinable(const QD_Morpheme*, int&) const override { return false; }
  void Join(const QD_Morpheme*, int) override {}
  // Keeps the pointer to the text, not a copy, so the text must outlive the use of Word(). A null
  // info.value means no sense and is still passed on to the base.
  void SetInfo(const unsigned short* word, const QD_Dictionary::WordInfo& info) override {
    word_ = word;
    length_ = info.length;
    // The base's answer is kept because SetInfo returns nothing; CompoundPatternsFollowTheSense
    // reads it afterwards.
    patternAccepted = SetCompoundPatternFromSense(static_cast<const uint32_t*>(info.value));
  }
  void Reset() override { ++resets; }

  // Starts false, so a true value shows both that SetInfo ran and that the base accepted the
  // sense.
  bool patternAccepted = false;
};
int CountingMorpheme::live = 0;
int CountingMorpheme::resets = 0;

// Fields not named here are zero through the empty braces. The sense is stored as a pointer, so
// the array must live until Alloc has read it.
QD_Dictionary::WordInfo InfoFor(unsigned length, const uint32_t* sense) {
  QD_Dictionary::WordInfo info{};
  info.length = length;
  info.value = sense;
  return info;
}

// A sense of a value record: part of speech, second word, cost class, then
// the number of components and their lengths.
constexpr uint32_t kSenseWithoutComponents[] = {0x100, 0, 1, 0};

// Overrides only IsValid and NextToken, so that what the cases see of buffers, errors, compounds
// and keywords is the base's own behaviour. The three getters expose the base's buffer pointers.
class BaseAnalyzer : public QD_MorphologicalAnalyzer {
 public:
  bool IsValid() const override { return true; }
  int NextToken(QD_XMA_Result&) override { return QD_RESULT_NO_MORE_DATA; }
  const unsigned short* Begin() const { return bufferBegin_; }
  const unsigned short* End() const { return bufferEnd_; }
  const unsigned short* Cursor() const { return cursor_; }
};

// Adds nothing, so its answers are those of the base.
class BaseLanguageSupport : public QD_LanguageSupport {};

// --- Reusable pools -----------------------------------------------------

void RegionsGrowAtTheThirdAndSixthAllocation() {
  // A first region of 2 and later ones of 3: allocations 1 and 2 use the first, 3 to 5 the second,
  // and 6 and 7 the third. The growing ones are therefore at indices 2 and 5.
  QD_Reusable_Pool<Item> pool(2, 3);
  std::vector<Item*> items;
  std::vector<bool> allocated;
  for (int i = 0; i < 7; ++i) {
    AllocationCounter counter;
    Item* item = pool._Alloc();
    // Must be read before the push_backs, whose own growth would be counted as the pool's. The
    // next round makes a new counter, so that growth is not carried over.
    const bool grew = counter.Count() > 0;
    items.push_back(item);
    allocated.push_back(grew);
  }
  // The first region was made by the constructor; the third allocation
  // adds a region of 3, the sixth the next one.
  EXPECT_EQ(allocated, (std::vector<bool>{false, false, true, false, false, true, false}));
  // Slots of one region are handed out in address order. The pairs 1 and 2, and 4 and 5, are left
  // out because they lie in different regions, whose addresses have no fixed relation.
  EXPECT_EQ(items[1], items[0] + 1);
  EXPECT_EQ(items[3], items[2] + 1);
  EXPECT_EQ(items[4], items[3] + 1);
  EXPECT_EQ(items[6], items[5] + 1);
}

void RecycledObjectsComeBackOldestFirst() {
  // Four slots are enough for the whole case, so no new region can disturb the address checks: a
  // is slot 0, b slot 1, and the last allocation gives slot 2.
  QD_Reusable_Pool<Item> pool(4, 4);
  Item* a = pool._Alloc();
  Item* b = pool._Alloc();
  // A mark that would be lost if the pool cleared or rebuilt an object on its way through the free
  // queue.
  a->value = 7;
  pool._Recycle(a);
  pool._Recycle(b);
  pool._Recycle(nullptr);
  EXPECT_EQ(pool._Alloc(), a);
  EXPECT_EQ(a->value, 7) << "a recycled object comes back as it was given";
  EXPECT_EQ(pool._Alloc(), b);
  EXPECT_EQ(pool._Alloc(), b + 1) << "then fresh slots again; null was not queued";
}

void TakingAndGivingBackInTurnAllocatesNothing() {
  QD_Reusable_Pool<Item> pool(2, 2);
  // Takes both slots of the first region, and the vector's own storage, before the counter starts.
  std::vector<Item*> held{pool._Alloc(), pool._Alloc()};
  AllocationCounter counter;
  for (int round = 0; round < 1000; ++round) {
    // Recycling comes before _Alloc: with both slots held, the other order would need a new
    // region. From {s0, s1}, the first round gives back s0, moves s1 forward and gets s0 again, so
    // the queue holds at most one object.
    pool._Recycle(held[0]);
    held[0] = held[1];
    held[1] = pool._Alloc();
  }
  EXPECT_EQ(counter.Count(), 1u) << "only the free queue's ring, once";
}

void DeletingExtraRegionsForgetsTheirObjects() {
  // Regions of one slot put the second object in an extra region.
  QD_Reusable_Pool<Item> pool(1, 1);
  Item* first = pool._Alloc();
  Item* extra = pool._Alloc();
  // Queued ahead of first on purpose: if the queue kept it, the next _Alloc would return a pointer
  // into the freed region.
  pool._Recycle(extra);
  pool._Recycle(first);
  pool.DeleteExtraRegions();
  EXPECT_EQ(pool._Alloc(), first) << "the recycled object of the freed region is gone";
  EXPECT_NE(pool._Alloc(), nullptr) << "a new region follows the first";
}

void CountsOutOfRangeAreRefused() {
  // The second count is refused by the constructor already, although the first region needs only
  // the first count.
  EXPECT_THROW(QD_Reusable_Pool<Item>(1, 0x80000000u), std::bad_array_new_length);
  EXPECT_THROW((QD_MorphemePool<CountingMorpheme>(-1, 3)), std::bad_array_new_length);
  EXPECT_THROW((QD_MorphemePool<CountingMorpheme>(3, -1)), std::bad_array_new_length);
  // A region count of 0 grows one object at a time instead of handing out
  // slots it does not have.
  QD_Reusable_Pool<Item> pool(0, 0);
  Item* a = pool._Alloc();
  Item* b = pool._Alloc();
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_NE(a, b);
}

// --- Morpheme pools -----------------------------------------------------

void MorphemePoolReusesItsRegionsAfterReset() {
  // The baseline for the shared count, taken outside the inner block so that it can be compared
  // again once the pool is destroyed.
  const int before = CountingMorpheme::live;
  {
    QD_MorphemePool<CountingMorpheme> pool(2, 3);
    const unsigned short text[] = {u'a', u'b', u'c'};
    const QD_Dictionary::WordInfo info = InfoFor(3, kSenseWithoutComponents);
    // Three regions: 2 + 3 + 3 slots.
    std::vector<CountingMorpheme*> first;
    // Eight allocations fill 2 + 3 + 3 slots exactly, so a ninth has no kept slot left.
    for (int i = 0; i < 8; ++i) first.push_back(pool.Alloc(text, info));
    EXPECT_EQ(first[0]->Word(), text);
    EXPECT_EQ(first[0]->Length(), 3u);
    EXPECT_EQ(CountingMorpheme::live - before, 8);

    CountingMorpheme::resets = 0;
    pool.Reset();
    EXPECT_EQ(CountingMorpheme::resets, 8) << "every morpheme handed out is reset";

    // Started after the vector has been filled; the loop below only compares with it, so a count
    // above 0 would come from the pool.
    AllocationCounter counter;
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(pool.Alloc(text, info), first[i]) << "slot " << i;
    }
    EXPECT_EQ(counter.Count(), 0u) << "the kept regions are handed out again";
    // Building anew without destroying the old morphemes would give 16 here.
    EXPECT_EQ(CountingMorpheme::live - before, 8) << "a reused slot's morpheme is replaced";
    pool.Alloc(text, info);
    EXPECT_GT(counter.Count(), 0u) << "only a fourth region allocates";
  }
  EXPECT_EQ(CountingMorpheme::live, before) << "the pool destroys the morphemes in its slots";
}

void MorphemePoolDeletesExtraRegions() {
  const int before = CountingMorpheme::live;
  // One slot per region, so three allocations make three regions and two of them are extra.
  QD_MorphemePool<CountingMorpheme> pool(1, 1);
  const QD_Dictionary::WordInfo info = InfoFor(0, nullptr);
  CountingMorpheme* first = pool.Alloc(nullptr, info);
  pool.Alloc(nullptr, info);
  pool.Alloc(nullptr, info);
  pool.DeleteExtraRegions();
  // The morphemes in the deleted regions must be destroyed with them, leaving only the one in the
  // first region.
  EXPECT_EQ(CountingMorpheme::live - before, 1);
  // Makes the first slot available again; the next Alloc replaces its morpheme, so the live count
  // stays at 1.
  pool.Reset();
  EXPECT_EQ(pool.Alloc(nullptr, info), first);
  EXPECT_EQ(CountingMorpheme::live - before, 1);
}

void CompoundPatternsFollowTheSense() {
  struct Case {
    std::vector<uint32_t> sense; // empty: no sense at all
    QD_Morpheme::PatternKind kind;
    // The expected pattern: the number of components, then one byte for each length. Empty means
    // that GetCompoundPattern must return null.
    std::vector<unsigned char> bytes;
    bool accepted;
  };
  // Lengths are cut to their low byte: 0x102, 7 and 300 become 2, 7 and 44, after the count 3. A
  // count of 256 does not fit its byte and is refused; that sense has no words after the count, so
  // none may be read. A single component of length 0 is accepted but has a kind of its own and no
  // bytes.
  const Case cases[] = {
      {{}, QD_Morpheme::PatternKind::kNotGiven, {}, true},
      {{0x100, 0, 1, 0}, QD_Morpheme::PatternKind::kNotGiven, {}, true},
      {{0x100, 0, 1, 1, 0}, QD_Morpheme::PatternKind::kSingleEmpty, {}, true},
      {{0x100, 0, 1, 1, 4}, QD_Morpheme::PatternKind::kComponents, {1, 4}, true},
      {{0x100, 0, 1, 2, 1, 1}, QD_Morpheme::PatternKind::kComponents, {2, 1, 1}, true},
      {{0x100, 0, 1, 3, 0x102, 7, 300}, QD_Morpheme::PatternKind::kComponents, {3, 2, 7, 44}, true},
      {{0x100, 0, 1, 256}, QD_Morpheme::PatternKind::kNotGiven, {}, false},
  };
  QD_MorphemePool<CountingMorpheme> pool(8, 8);
  for (const Case& c : cases) {
    // The null is passed explicitly because data() of an empty vector need not be null.
    const CountingMorpheme* m =
        pool.Alloc(nullptr, InfoFor(1, c.sense.empty() ? nullptr : c.sense.data()));
    EXPECT_EQ(m->GetPatternKind(), c.kind) << "sense of " << c.sense.size() << " words";
    EXPECT_EQ(m->patternAccepted, c.accepted);
    const unsigned char* bytes = m->GetCompoundPattern();
    if (c.bytes.empty()) {
      EXPECT_EQ(bytes, nullptr);
    } else {
      ASSERT_NE(bytes, nullptr);
      // The pattern comes without a size, so the expected one says how many bytes to read; the
      // assertion above returns first if there are none.
      EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + c.bytes.size()), c.bytes);
    }
  }
}

void MorphemeBaseDefaults() {
  // Made directly and not by a pool, so SetInfo has not run and the base's initial values show.
  CountingMorpheme m;
  EXPECT_EQ(m.GetPatternKind(), QD_Morpheme::PatternKind::kNotGiven) << "a new morpheme has none";
  EXPECT_EQ(m.CalculateAdjacencyModifier(&m), 0);
  EXPECT_EQ(m.Word(), nullptr);
  EXPECT_EQ(m.Length(), 0u);
}

// --- Token storage --------------------------------------------------------

void TokenStorageComesFromThePoolOfItsLength() {
  QD_TokenAllocator tokens(4);
  AllocationCounter counter;
  unsigned short* ten = tokens.Take(10);
  EXPECT_EQ(counter.Count(), 0u) << "10 units: a block of pool 10";
  tokens.Give(ten, 10);
  // Objects given back come out before fresh slots, so the same address shows that the block went
  // to pool 10 and not to another. This block is not given back again.
  EXPECT_EQ(tokens.Pool<10>()._Alloc()->units, ten) << "given back to pool 10";

  // Giving back may have allocated the free queue's ring, which must not count against the 11
  // units.
  counter.Restart();
  unsigned short* eleven = tokens.Take(11);
  EXPECT_EQ(counter.Count(), 1u) << "11 units: the heap";
  for (unsigned i = 0; i < 11; ++i) eleven[i] = static_cast<unsigned short>(i);
  // Give is told the length that was taken, since it decides where the storage goes back.
  tokens.Give(eleven, 11);

  for (unsigned length = 1; length <= 10; ++length) {
    unsigned short* storage = tokens.Take(length);
    ASSERT_NE(storage, nullptr);
    for (unsigned i = 0; i < length; ++i) storage[i] = 0xFFFF; // the whole block is usable
    tokens.Give(storage, length);
    EXPECT_EQ(tokens.Take(length), storage) << length << " units come back from their pool";
  }

  EXPECT_EQ(tokens.Take(0), nullptr) << "no storage for no text";
  // If a length of 0 still queued the block in pool 3, the next Take(3) would return this same
  // address.
  unsigned short* three = tokens.Take(3);
  tokens.Give(three, 0);
  tokens.Give(nullptr, 3);
  EXPECT_NE(tokens.Take(3), three) << "length 0 gives nothing back";
  EXPECT_NE(tokens.Take(3), nullptr) << "a null pointer was not queued";
}

// --- Result records -------------------------------------------------------

void ExpectReset(const QD_XMA_Result& r) {
  // Checks each reset field but not the dictionary id: a new record has -1 there while a recycled
  // one keeps its old value, so the caller checks it.
  EXPECT_TRUE(r.IsUndefinedNoise());
  EXPECT_TRUE(r.IsInterstuff());
  EXPECT_FALSE(r.IsKnownWord());
  EXPECT_EQ(r.GetType(), 512u);
  EXPECT_EQ(r.GetTokenLength(), 0u);
  EXPECT_EQ(r.GetTokenStart(), 0u);
  EXPECT_EQ(r.GetTokenEnd(), 0u);
  EXPECT_EQ(r.token.buffer, nullptr);
  EXPECT_EQ(r.token.length, 0u);
  EXPECT_FALSE(r.HasDictionaryForm());
  EXPECT_EQ(r.dictionaryForm.buffer, nullptr);
  EXPECT_FALSE(r.IsStopword());
  EXPECT_FALSE(r.MaybeCompound());
  EXPECT_EQ(r.GetPrimaryPOS(), 0u);
  EXPECT_EQ(r.GetSecondaryPOS(), 0u);
  EXPECT_EQ(r.GetAttributes(), 0u);
  EXPECT_EQ(r.GetUndefined(), 0u);
  EXPECT_EQ(r.compoundPatternCount, 0u);
  EXPECT_EQ(r.compoundPattern, nullptr);
  EXPECT_EQ(r.scratch, nullptr);
}

void FreshAndRecycledRecordsAreUndefinedNoise() {
  const QD_XMA_Result fresh;
  ExpectReset(fresh);
  EXPECT_EQ(fresh.GetDictID(), -1);

  QD_XMA_Result_Allocator results(2);
  QD_XMA_Result* r = results.Alloc();
  // The records point into this stack array, so recycling may only drop the pointers, never free
  // them.
  unsigned short text[4] = {u'a', u'b'};
  // The second round shows that a record which has already been through the allocator once is
  // reset again.
  for (int round = 0; round < 2; ++round) {
    r->token.buffer = text;
    r->token.length = 2;
    r->type = QD_XMA_RESULT_KNOWN_WORD;
    r->start = 5;
    r->end = 9;
    // Fields are moved away from their reset values, so that one forgotten by the reset shows up
    // in ExpectReset.
    r->stopword = r->maybeCompound = r->hasDictionaryForm = true;
    r->primaryPOS = r->secondaryPOS = r->attributes = r->undefined = 3;
    r->AllocateCompoundPattern(2)[0] = 1;
    // Differs from the -1 of a new record, so that keeping the id can be told from setting it
    // back.
    r->dictID = 4;
    r->scratch = text;
    results.Recycle(r);
    QD_XMA_Result* again = results.Alloc();
    EXPECT_EQ(again, r) << "round " << round;
    ExpectReset(*again);
    EXPECT_EQ(again->GetDictID(), 4) << "the dictionary id is left as it was";
  }
}

void TokenLengthIsEndMinusStart() {
  QD_XMA_Result r;
  unsigned short text[] = {u'a', u'b'};
  r.token.buffer = text;
  r.token.length = 2;
  // Positions and text disagree on purpose: 13 - 10 gives 3, while the token holds 2 units.
  r.start = 10;
  r.end = 13;
  EXPECT_EQ(r.GetTokenLength(), 3u) << "whatever the length of the text";
  // A plain difference would be 9 - 10, which is -1 or, unsigned, a huge length.
  r.end = 9;
  EXPECT_EQ(r.GetTokenLength(), 0u) << "an end before the start gives 0";
}

void TypeTestsFollowTheBits() {
  struct Case {
    uint32_t type;
    // The order must match the columns below. Numeric (8) and foreign (16) also count as known
    // words; 64, 128, 256 and 512 also count as interstuff, while 32 is interstuff of no finer
    // kind.
    bool known, unknown, numeric, foreign, interstuff, punct, space, control, noise;
  };
  const Case cases[] = {
      {2, true, false, false, false, false, false, false, false, false},
      {4, false, true, false, false, false, false, false, false, false},
      {8, true, false, true, false, false, false, false, false, false},
      {16, true, false, false, true, false, false, false, false, false},
      {32, false, false, false, false, true, false, false, false, false},
      {64, false, false, false, false, true, true, false, false, false},
      {128, false, false, false, false, true, false, true, false, false},
      {256, false, false, false, false, true, false, false, true, false},
      {512, false, false, false, false, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    QD_XMA_Result r;
    r.type = c.type;
    EXPECT_EQ(r.IsKnownWord(), c.known) << c.type;
    EXPECT_EQ(r.IsUnknownWord(), c.unknown) << c.type;
    EXPECT_EQ(r.IsNumericWord(), c.numeric) << c.type;
    EXPECT_EQ(r.IsForeignWord(), c.foreign) << c.type;
    EXPECT_EQ(r.IsInterstuff(), c.interstuff) << c.type;
    EXPECT_EQ(r.IsPunctuation(), c.punct) << c.type;
    EXPECT_EQ(r.IsWhiteSpace(), c.space) << c.type;
    EXPECT_EQ(r.IsControl(), c.control) << c.type;
    EXPECT_EQ(r.IsUndefinedNoise(), c.noise) << c.type;
  }
}

void AssignmentCopiesTextsIntoTheDestinationsBuffers() {
  unsigned short sourceText[] = {u'a', u'b', u'c', u'd'};
  unsigned short sourceForm[] = {u'x', u'y'};
  QD_XMA_Result source;
  source.token.buffer = sourceText;
  source.token.length = 4;
  source.dictionaryForm.buffer = sourceForm;
  source.dictionaryForm.length = 2;
  source.type = QD_XMA_RESULT_NUMERIC_WORD;
  source.start = 1;
  source.end = 5;
  unsigned char* pattern = source.AllocateCompoundPattern(2);

  unsigned short text[3] = {};
  unsigned short form[8] = {};
  QD_XMA_Result target;
  target.token.buffer = text;
  // Before an assignment the target's length is the capacity of its buffer, afterwards the number
  // of units copied: min(4, 3) = 3 here and min(2, 8) = 2 for the form. The 8 is then forgotten,
  // so a caller who reuses the record must set the length again.
  target.token.length = 3;
  target.dictionaryForm.buffer = form;
  target.dictionaryForm.length = 8;
  target = source;
  EXPECT_EQ(target.token.buffer, text) << "the caller's buffer stays";
  EXPECT_EQ(target.token.length, 3u) << "cut to the capacity";
  EXPECT_EQ(std::vector<unsigned short>(text, text + 3),
            (std::vector<unsigned short>{u'a', u'b', u'c'}));
  EXPECT_EQ(target.dictionaryForm.length, 2u);
  EXPECT_EQ(form[1], u'y');
  EXPECT_EQ(target.GetType(), 8u);
  // The positions are copied whole, 5 - 1 = 4, even though the text was cut to 3 units.
  EXPECT_EQ(target.GetTokenLength(), 4u);
  EXPECT_EQ(target.compoundPattern, pattern) << "the pattern pointer is copied as it is";
  EXPECT_EQ(target.compoundPatternCount, 2u);
}

// --- Analyzer and language-support bases ------------------------------

void BaseDecompositionAndKeywordsRefuseNoRoom() {
  const BaseAnalyzer analyzer;
  const QD_XMA_Result token;
  QD_CompoundComponent components[2];
  QD_KeywordComponent keywords[2];
  struct Case {
    bool nullArray;
    unsigned capacity;
    int result;
  };
  // A null array or no capacity gives -51; with room the base gives 1 and still writes no
  // components or keywords.
  const Case cases[] = {{false, 0, -51}, {true, 2, -51}, {true, 0, -51}, {false, 2, 1}};
  for (const Case& c : cases) {
    // The count goes in as the capacity and comes out as the number written. It has to be set
    // again before GetKeywords, or the 0 left by the first call would be refused as no room.
    unsigned count = c.capacity;
    EXPECT_EQ(analyzer.DecomposeCompound(token, c.nullArray ? nullptr : components, count),
              c.result);
    EXPECT_EQ(count, 0u);
    count = c.capacity;
    EXPECT_EQ(analyzer.GetKeywords(token, c.nullArray ? nullptr : keywords, count), c.result);
    EXPECT_EQ(count, 0u);
  }
}

void BaseAnalyzerRecordsTheBuffer() {
  BaseAnalyzer analyzer;
  EXPECT_EQ(analyzer.Begin(), nullptr);
  EXPECT_EQ(analyzer.Cursor(), nullptr);
  unsigned short text[] = {u'a', u'b', u'c'};
  // The analyzer points into the caller's text without copying it, so the text must outlive its
  // use. End is one past the last unit, and the cursor starts at the beginning.
  analyzer.SetBuffer(QD_Char16Buf(text, 3));
  EXPECT_EQ(analyzer.Begin(), text);
  EXPECT_EQ(analyzer.End(), text + 3);
  EXPECT_EQ(analyzer.Cursor(), text);
  analyzer.NoMoreData();
  EXPECT_EQ(analyzer.Cursor(), text);
  EXPECT_TRUE(analyzer.IsValid());
  EXPECT_EQ(analyzer.GetLastErrorString()[0], 0) << "a new analyzer has no error";
}

void SeparatorsAreExactlyTheTenUnits() {
  // In ascending order, as the scan finds them; comparing whole vectors catches a missing
  // separator as well as an extra one.
  const std::vector<unsigned> separators = {0x0009, 0x000A, 0x000D, 0x0020, 0x0085,
                                            0x00A0, 0x00B7, 0x2028, 0x3000, 0x30FB};
  std::vector<unsigned> found;
  // The counter is wider than 16 bits because an unsigned short would wrap from 0xFFFF to 0 and
  // the loop would never end.
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    if (QD_LanguageSupport::IsSeparator(static_cast<unsigned short>(c))) found.push_back(c);
  }
  EXPECT_EQ(found, separators);
  for (unsigned short c : {0x000B, 0x000C, 0x2029, 0xFEFF})
    EXPECT_FALSE(QD_LanguageSupport::IsSeparator(c)) << std::hex << c;
  const BaseLanguageSupport support;
  // The base accepts equal costs and already refuses a difference of 1.
  EXPECT_TRUE(support.CostAlmostTheSame(7, 7));
  EXPECT_FALSE(support.CostAlmostTheSame(7, 8));
}

// The name becomes part of the gtest name, so it must be unique in the table and use only letters,
// digits and underscores.
struct FrameworkCase {
  const char* name;
  void (*run)();
};

// gtest shows a parameter by its name, not by its bytes.
void PrintTo(const FrameworkCase& c, std::ostream* os) { *os << c.name; }

// A case runs only if it is listed here; defining its function is not enough.
const FrameworkCase kCases[] = {
    {"PoolMadeTwoThreeGrowsAtTheThirdAndSixthAllocation", RegionsGrowAtTheThirdAndSixthAllocation},
    {"RecycledObjectsComeBackOldestFirst", RecycledObjectsComeBackOldestFirst},
    {"TakingAndGivingBackInTurnAllocatesNothing", TakingAndGivingBackInTurnAllocatesNothing},
    {"DeletingExtraRegionsForgetsTheirObjects", DeletingExtraRegionsForgetsTheirObjects},
    {"CountsOutOfRangeAreRefused", CountsOutOfRangeAreRefused},
    {"MorphemePoolReusesItsRegionsAfterReset", MorphemePoolReusesItsRegionsAfterReset},
    {"MorphemePoolDeletesExtraRegions", MorphemePoolDeletesExtraRegions},
    {"CompoundPatternsFollowTheSense", CompoundPatternsFollowTheSense},
    {"MorphemeBaseDefaults", MorphemeBaseDefaults},
    {"TokenStorageComesFromThePoolOfItsLength", TokenStorageComesFromThePoolOfItsLength},
    {"FreshAndRecycledRecordsAreUndefinedNoise", FreshAndRecycledRecordsAreUndefinedNoise},
    {"TokenLengthIsEndMinusStart", TokenLengthIsEndMinusStart},
    {"TypeTestsFollowTheBits", TypeTestsFollowTheBits},
    {"AssignmentCopiesTextsIntoTheDestinationsBuffers",
     AssignmentCopiesTextsIntoTheDestinationsBuffers},
    {"BaseDecompositionAndKeywordsRefuseNoRoom", BaseDecompositionAndKeywordsRefuseNoRoom},
    {"BaseAnalyzerRecordsTheBuffer", BaseAnalyzerRecordsTheBuffer},
    {"SeparatorsAreExactlyTheTenUnits", SeparatorsAreExactlyTheTenUnits},
};

class PoolsAndRecords : public testing::TestWithParam<FrameworkCase> {};

// Failures inside the function count against the test that is running. A fatal assertion returns
// only from the function that contains it.
TEST_P(PoolsAndRecords, Holds) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Framework, PoolsAndRecords, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FrameworkCase>& info) {
                           // Without this gtest would number the cases; with it a test is called,
                           // for example, Framework/PoolsAndRecords.Holds/MorphemeBaseDefaults and
                           // can be filtered by that name.
                           return std::string(info.param.name);
                         });

} // namespace
