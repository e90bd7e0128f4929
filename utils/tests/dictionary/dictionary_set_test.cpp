// The dictionary interface's base behaviour, lookup options, dictionary
// sets over scripted member dictionaries, and dictionary specs.
#include "qd_dictionary.h"
#include "qd_dictionary_set.h"
#include "qd_dictionary_spec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Info = QD_Dictionary::WordInfo;

// A member that answers from a script: exact yes/no, a longest length (0 =
// none) and a list of all-match lengths. It counts its calls and notes its
// deletion.
class Scripted : public QD_Dictionary {
 public:
  // The deletion counter is borrowed: it must outlive this object, because the destructor writes
  // to it.
  Scripted(bool exact, unsigned longest, std::vector<unsigned> all, int* deleted = nullptr)
      : exact_(exact), longest_(longest), all_(std::move(all)), deleted_(deleted) {}
  ~Scripted() override {
    if (deleted_) ++*deleted_;
  }
  // A miss leaves info and count untouched, so a test can tell whether the set itself changes
  // count.
  bool FindExact(const unsigned short*, unsigned length, void*, Info* info, unsigned& count,
                 const QD_LookupOptions*) const override {
    ++calls;
    if (!exact_) return false;
    info->length = length;
    count = 1;
    return true;
  }
  // The record is written even on a miss. A set must therefore not let a later member overwrite a
  // better answer: with lengths 2, 5 and 3, passing the same record to each member would leave 3.
  bool FindLongest(const unsigned short*, unsigned, void*, Info* info, unsigned& count,
                   const QD_LookupOptions*) const override {
    ++calls;
    info->length = longest_;
    info->userWord = longest_;
    if (longest_ == 0) return false;
    count = 1;
    return true;
  }
  // On entry count is the capacity, on return the number of records written. With three scripted
  // lengths and a count of 2, two records are written and the call still returns true.
  bool FindAllMatches(const unsigned short*, unsigned, void*, Info* info, unsigned& count,
                      const QD_LookupOptions*) const override {
    ++calls;
    unsigned n = 0;
    for (unsigned len : all_) {
      if (n == count) break;
      info[n++].length = len;
    }
    count = n;
    return n != 0;
  }
  // Mutable because the lookups that count themselves are const.
  mutable int calls = 0;

 private:
  bool exact_;
  unsigned longest_;
  std::vector<unsigned> all_;
  int* deleted_;
};

// Answers through the base definitions wherever there are some.
class Minimal : public QD_Dictionary {
 public:
  // Returns true without writing anything, so BaseOperations can tell that Find reached it and can
  // expect info and count to keep their first values.
  bool FindExact(const unsigned short*, unsigned, void*, Info*, unsigned&,
                 const QD_LookupOptions*) const override {
    return true;
  }
  bool FindLongest(const unsigned short* t, unsigned n, void* u, Info* i, unsigned& c,
                   const QD_LookupOptions* o) const override {
    // The qualified name runs the base body directly; an unqualified call would dispatch back here
    // and recurse without end.
    return QD_Dictionary::FindLongest(t, n, u, i, c, o);
  }
  bool FindAllMatches(const unsigned short* t, unsigned n, void* u, Info* i, unsigned& c,
                      const QD_LookupOptions* o) const override {
    return QD_Dictionary::FindAllMatches(t, n, u, i, c, o);
  }
};

TEST(Dictionary, BaseOperations) {
  Minimal d;
  Info info{};
  info.length = 77;
  unsigned count = 5;
  const unsigned short text[] = {u'a'};
  EXPECT_TRUE(d.Find(QD_Dictionary::FIND_EXACT, text, 1, nullptr, &info, count, nullptr));
  EXPECT_FALSE(d.Find(QD_Dictionary::FIND_LONGEST, text, 1, nullptr, &info, count, nullptr));
  EXPECT_FALSE(d.Find(QD_Dictionary::FIND_ALL_MATCHES, text, 1, nullptr, &info, count, nullptr));
  // Numbers that name no lookup kind must give false. Falling back to the exact lookup would show
  // up, because Minimal answers true there.
  for (QD_Dictionary::FindType bad : {-1, 3, 100}) {
    EXPECT_FALSE(d.Find(bad, text, 1, nullptr, &info, count, nullptr));
  }
  EXPECT_EQ(info.length, 77u);
  EXPECT_EQ(count, 5u);

  // The buffer is longer than the part that is cleared, so the 'x' at index 120 shows that the
  // write stops after 120 bytes.
  char notice[122];
  std::memset(notice, 'x', sizeof notice);
  d.GetCopyright(notice);
  for (int i = 0; i < 120; ++i) ASSERT_EQ(notice[i], 0) << i;
  EXPECT_EQ(notice[120], 'x');
  char type[5] = {'x', 'x', 'x', 'x', 'x'};
  d.GetType(type);
  // Compared as raw bytes, since a string comparison would stop at the first zero. Four bytes are
  // cleared and the fifth is kept.
  EXPECT_EQ(std::memcmp(type, "\0\0\0\0x", 5), 0);
  EXPECT_EQ(d.GetMetadataCount(), 0u);
  // Both pointers start non-null, so the nulls below prove that GetMetadata writes its outputs
  // even for an index that does not exist.
  const unsigned short* name = text;
  const unsigned short* value = text;
  d.GetMetadata(0, name, value);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(d.GetMetadata(text), nullptr);
  // Holds the record size steady: a new or wider field fails here unless padding absorbs it.
  EXPECT_EQ(sizeof(Info), 40u);
}

TEST(Dictionary, CopyLeavesTheIndexes) {
  // The values follow the order of the fields, with entryIndex second and setIndex last. The
  // target must keep its own 11 and 12 there and take over the rest.
  Info from{3, 4, &from, 5, 6, 7, 8, 9};
  Info to{0, 11, nullptr, 0, 0, 0, 0, 12};
  QD_Dictionary::Copy(from, to);
  EXPECT_EQ(to.length, 3u);
  EXPECT_EQ(to.entryIndex, 11u);
  EXPECT_EQ(to.value, &from);
  EXPECT_EQ(to.format, 5u);
  EXPECT_EQ(to.userWord, 6u);
  EXPECT_EQ(to.flag1, 7);
  EXPECT_EQ(to.flag2, 8);
  EXPECT_EQ(to.setIndex, 12);
}

TEST(LookupOptions, FilterBitmap) {
  QD_LookupOptions o;
  EXPECT_EQ(o.GetInputFilter(), nullptr);
  for (unsigned u : {0u, 0x2Du, 0xFFFFu}) EXPECT_FALSE(o.Exists(static_cast<uint16_t>(u)));
  const unsigned short some[] = {u'-', 0xFFFF};
  // Removing characters while there is no bitmap must not create one.
  o.RemoveFilterChars(some, 2);
  EXPECT_EQ(o.GetInputFilter(), nullptr);
  const unsigned short one[] = {0x2D};
  // Adding zero characters still creates the bitmap, with all bits clear. A filter that exists but
  // is empty is thus a different state from no filter.
  o.AddFilterChars(one, 0);
  ASSERT_NE(o.GetInputFilter(), nullptr);
  for (int i = 0; i < QD_LookupOptions::kFilterBytes; ++i) ASSERT_EQ(o.GetInputFilter()[i], 0) << i;
  o.AddFilterChars(some, 2);
  EXPECT_TRUE(o.Exists(u'-'));
  EXPECT_TRUE(o.Exists(0xFFFF));
  EXPECT_FALSE(o.Exists(u','));
  // Each character has one bit, at byte c >> 3 and bit c & 7. 0x2D is 45, so byte 5, bit 5; 0xFFFF
  // is byte 8191, bit 7, the very last bit.
  EXPECT_EQ(o.GetInputFilter()[0x2D >> 3], 1 << (0x2D & 7));
  EXPECT_EQ(o.GetInputFilter()[8191], 0x80);
  o.RemoveFilterChars(one, 1);
  EXPECT_FALSE(o.Exists(u'-'));
  EXPECT_TRUE(o.Exists(0xFFFF));
  o.ClearInputFilter();
  EXPECT_EQ(o.GetInputFilter(), nullptr);
  EXPECT_FALSE(o.Exists(0xFFFF));
}

TEST(DictionarySet, ExactTakesTheFirstAnsweringMember) {
  // The members are heap objects because the set deletes them; only the array stays here.
  QD_Dictionary* members[] = {new Scripted(false, 0, {}), new Scripted(true, 0, {}),
                              new Scripted(true, 0, {})};
  QD_DictionarySet set(members, 3);
  Info info{};
  unsigned count = 9;
  const unsigned short text[] = {u'a', u'b'};
  ASSERT_TRUE(set.FindExact(text, 2, nullptr, &info, count, nullptr));
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(info.setIndex, 1);
  // Member 1 has answered, so member 2 must not be asked. Reading it through the array is valid
  // because the set, and so its members, are still alive.
  EXPECT_EQ(static_cast<Scripted*>(members[2])->calls, 0);

  QD_Dictionary* none[] = {new Scripted(false, 0, {}), new Scripted(false, 0, {})};
  QD_DictionarySet empty(none, 2);
  count = 9;
  EXPECT_FALSE(empty.FindExact(text, 2, nullptr, &info, count, nullptr));
  // A failed exact lookup leaves count as the caller set it, unlike FindLongest below.
  EXPECT_EQ(count, 9u);
}

TEST(DictionarySet, LongestPrefersLongerThenEarlier) {
  const struct {
    std::vector<unsigned> longest; // per member, 0 = no match
    bool found;
    unsigned length;
    uint16_t set_index;
  } cases[] = {
      {{0, 0}, false, 0, 0xFFFF},
      {{2, 5, 3}, true, 5, 1},
      {{4, 4}, true, 4, 0}, // a tie keeps the earlier member
      {{0, 0, 1}, true, 1, 2},
  };
  for (const auto& t : cases) {
    std::vector<QD_Dictionary*> members;
    for (unsigned l : t.longest) members.push_back(new Scripted(false, l, {}));
    QD_DictionarySet set(members.data(), static_cast<unsigned>(members.size()));
    Info info{};
    unsigned count = 0;
    const unsigned short text[] = {u'a'};
    EXPECT_EQ(set.FindLongest(text, 1, nullptr, &info, count, nullptr), t.found);
    // FindLongest sets count to 1 even when nothing matches, so callers must go by the return
    // value. The record then holds length 0, setIndex 0xFFFF and a userWord of all ones.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(info.length, t.length);
    EXPECT_EQ(info.setIndex, t.set_index);
    // Scripted puts its length in userWord too, so this also shows that the rest of the record
    // comes from the winning member.
    EXPECT_EQ(info.userWord, t.found ? t.length : ~uint64_t{0});
  }
}

TEST(DictionarySet, AllMatchesFillsUpToTheCapacity) {
  const struct {
    unsigned capacity;
    std::vector<unsigned> lengths, set_indexes;
    int calls_of_second;
  } cases[] = {
      {3, {1, 2, 3}, {0, 0, 0}, 0}, // the first member fills it: the second is not asked
      {5, {1, 2, 3, 4, 5}, {0, 0, 0, 1, 1}, 1},
      {8, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 1, 1, 1}, 1},
  };
  for (const auto& t : cases) {
    QD_Dictionary* members[] = {new Scripted(false, 0, {1, 2, 3}),
                                new Scripted(false, 0, {4, 5, 6})};
    QD_DictionarySet set(members, 2);
    std::vector<Info> info(t.capacity);
    // Count goes in as the capacity, and each member gets what is left of it. With 5 slots the
    // first member takes 3, the second fills the other 2 with lengths 4 and 5, and its 6 is
    // dropped.
    unsigned count = t.capacity;
    const unsigned short text[] = {u'a'};
    EXPECT_TRUE(set.FindAllMatches(text, 1, nullptr, info.data(), count, nullptr));
    ASSERT_EQ(count, t.lengths.size());
    for (unsigned i = 0; i < count; ++i) {
      EXPECT_EQ(info[i].length, t.lengths[i]);
      EXPECT_EQ(info[i].setIndex, t.set_indexes[i]);
    }
    EXPECT_EQ(static_cast<Scripted*>(members[1])->calls, t.calls_of_second);
  }
  // A set without members accepts a null array, returns false and still lowers count from 4 to 0.
  QD_DictionarySet empty(nullptr, 0);
  Info info{};
  unsigned count = 4;
  EXPECT_FALSE(empty.FindAllMatches(nullptr, 0, nullptr, &info, count, nullptr));
  EXPECT_EQ(count, 0u);
}

TEST(DictionarySet, OwnsItsMembersButNotTheArray) {
  int deleted = 0;
  // The null slot must be skipped when the set is destroyed, so three slots give two deletions.
  QD_Dictionary** members = new QD_Dictionary* [3] {
    new Scripted(false, 0, {}, &deleted), nullptr, new Scripted(false, 0, {}, &deleted)
  };
  {
    QD_DictionarySet set(members, 3);
    // Index 0 is given a null key and index 3 is one past the last member; both must give null.
    EXPECT_EQ(set.GetDictionaryMetadata(0, nullptr), nullptr);
    EXPECT_EQ(set.GetDictionaryMetadata(3, nullptr), nullptr);
    EXPECT_EQ(set.GetMetadataCount(), 0u);
  }
  EXPECT_EQ(deleted, 2);
  delete[] members; // still the caller's
}

TEST(DictionarySpec, OwnsCopies) {
  char path[] = "/data/zh.r7";
  auto* group = new QD_Dictionary_Spec_Group;
  group->push_back(new QD_Dictionary_Spec(path, 3));
  group->push_back(new QD_Dictionary_Spec("/data/ja.r7", 1));
  // Changing the caller's buffer after the spec was built shows that the spec holds its own copy
  // of the path.
  path[1] = 'X';
  ASSERT_EQ(group->size(), 2u);
  EXPECT_STREQ(group->at(0)->GetPathname(), "/data/zh.r7");
  EXPECT_EQ(group->at(0)->GetType(), 3);
  EXPECT_EQ(group->at(1)->GetType(), 1);
  delete group; // deletes the specs (the sanitizer build checks for leaks)
}

} // namespace
