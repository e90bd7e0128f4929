// Components, names, transliterations and entities: what each setter takes
// over and drops, what each destructor frees (ASan's leak check sees the
// rest), the derived text, and the Arabic and Korean components.
#include "names/model/arabic_name_component.h"
#include "names/model/entity_impl.h"
#include "names/model/korean_name_component.h"
#include "names/model/name_component.h"
#include "names/model/name_impl.h"
#include "qd_nm_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace QDNM;

// The iterator pair copies unit by unit, because char16_t and the unsigned short units of
// qd_ustring are different types and the text cannot be passed over directly.
qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

// Objects that count their destruction in a shared tally.
struct Tally {
  // Each counter rises by one when an object of the matching Counted class is destroyed. The
  // objects hold a reference to their tally, so a test declares the tally first and it is
  // destroyed last.
  int components = 0;
  int transliterations = 0;
  int nameData = 0;
  int entityData = 0;
  int names = 0;
};

// The text goes in through SetString, the setter under test, and the destructor does nothing but
// count. A component that a name drops without deleting therefore leaves the tally unchanged.
class CountedComponent : public NameComponentImpl {
 public:
  CountedComponent(Tally& tally, std::u16string_view text) : tally_(tally) { SetString(U(text)); }
  ~CountedComponent() override { ++tally_.components; }

 private:
  Tally& tally_;
};

// Script and scheme are fixed at construction, since they are the pair by which AddTransliteration
// decides whether it replaces a held object or keeps both.
class CountedTransliteration : public NameTransliteration {
 public:
  CountedTransliteration(Tally& tally, QD_ISO15924_Code_enum script, QD_Xlit_Scheme_enum scheme)
      : tally_(tally), script_(script), scheme_(scheme) {}
  ~CountedTransliteration() override { ++tally_.transliterations; }
  QD_ISO15924_Code_enum Script() const override { return script_; }
  QD_Xlit_Scheme_enum Scheme() const override { return scheme_; }
  const unsigned short* Data() const override { return data_.c_str(); }

 private:
  Tally& tally_;
  QD_ISO15924_Code_enum script_;
  QD_Xlit_Scheme_enum scheme_;
  // Nothing sets this text, so Data() returns a valid pointer to a terminating zero and not null.
  qd_ustring data_;
};

class CountedNameData : public NameAppData {
 public:
  explicit CountedNameData(Tally& tally) : tally_(tally) {}
  ~CountedNameData() override { ++tally_.nameData; }

 private:
  Tally& tally_;
};

class CountedEntityData : public EntityAppData {
 public:
  explicit CountedEntityData(Tally& tally) : tally_(tally) {}
  ~CountedEntityData() override { ++tally_.entityData; }

 private:
  Tally& tally_;
};

// Entities do not own their names, so this tally shows exactly when a name goes: by the caller's
// delete or by DeleteAllNames.
class CountedName : public NameImpl {
 public:
  explicit CountedName(Tally& tally) : tally_(tally) {}
  ~CountedName() override { ++tally_.names; }

 private:
  Tally& tally_;
};

TEST(NameComponent, FreshSettersAndCopy) {
  NameComponentImpl component;
  // The starting value 7 is one the calls must overwrite. With 0 here, a String(count) that never
  // wrote the length would still pass.
  unsigned count = 7;
  EXPECT_EQ(component.String(count)[0], 0);
  EXPECT_EQ(count, 0u);
  // Both calls return pointers, so this compares addresses: until a normalized text is set, the
  // component's own text buffer is handed out in its place.
  EXPECT_EQ(component.NormalizedString(), component.String());
  EXPECT_EQ(component.Type(), 0u);
  // An empty attribute list is reported as a null pointer with a count of 0, so callers must go by
  // the count before they index.
  EXPECT_EQ(component.Attributes(count), nullptr);
  EXPECT_EQ(count, 0u);
  for (unsigned a = 0; a <= 15; ++a) EXPECT_FALSE(component.HasAttribute(a));
  // The cast names the pointer overload, and a null text has to end in std::logic_error.
  EXPECT_THROW(component.SetString(static_cast<const unsigned short*>(nullptr)), std::logic_error);

  component.SetString(U(u"Ali").c_str());
  component.SetType(3);
  component.AddAttribute(6);
  // Attributes form a list and not a set. Adding 6 twice gives a count of 2 with both entries
  // kept, in the order they were added.
  component.AddAttribute(6);
  const NameComponentAttribute* attributes = component.Attributes(count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(attributes[0], 6u);
  EXPECT_EQ(attributes[1], 6u);
  // No normalized text has been set yet, so the plain text is returned. After the next call the
  // two differ: "Ali" stays the string and "ali" is the normalized form.
  EXPECT_EQ(component.stlNormalizedString(), U(u"Ali"));
  component.SetNormalizedString(U(u"ali"));
  EXPECT_EQ(qd_ustring(component.NormalizedString()), U(u"ali"));
  // For the base component the canonical string follows the plain text, not the normalized one.
  // ArabicNameComponent changes this, as its own test shows.
  EXPECT_EQ(qd_ustring(component.CanonString()), U(u"Ali"));

  // Copy() hands over a new object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<NameComponentImpl> copy(component.Copy());
  EXPECT_EQ(copy->stlString(), U(u"Ali"));
  EXPECT_EQ(copy->stlNormalizedString(), U(u"ali"));
  EXPECT_EQ(copy->Type(), 3u);
  EXPECT_NE(copy->Attributes(count), attributes); // a fresh array
  EXPECT_EQ(count, 2u);
  // The original is cleared after the copy was made. The copy still answers with 6 at index 1, so
  // it cannot be reading the original's array.
  component.SetAttributes({});
  EXPECT_EQ(component.Attributes(count), nullptr);
  EXPECT_EQ(copy->Attributes(count)[1], 6u);
}

TEST(Name, FreesWhatItOwnsAndDropsWhatItReplaces) {
  Tally tally;
  // Plain pointers, because the name takes these objects over and frees them when the inner scope
  // ends. A smart pointer here would delete them a second time.
  auto* first = new CountedComponent(tally, u"Omar");
  auto* second = new CountedComponent(tally, u"Khayyam");
  auto* data = new CountedNameData(tally);
  auto* t1 = new CountedTransliteration(tally, QD_ISO15924_Latn, QD_XLIT_SCHEME_BGN);
  // These two keep the objects that the name drops. They are declared outside the scope and
  // released at the end of the test, after the tallies were read, so they are not in the counts
  // below.
  std::unique_ptr<CountedComponent> dropped;
  std::unique_ptr<CountedNameData> droppedData;
  {
    NameImpl name;
    EXPECT_EQ(name.Script(), QD_ISO15924_Zyyy);
    EXPECT_EQ(name.Language(), QD_LANGUAGE_UNKNOWN);
    EXPECT_FALSE(name.IsPrimary());
    EXPECT_EQ(name.GetImplType(), 1);
    EXPECT_EQ(name.Text()[0], 0);

    dropped.reset(new CountedComponent(tally, u"X"));
    name.SetComponents({dropped.get()});
    name.SetComponents({first, second}); // X is dropped, not deleted
    EXPECT_EQ(tally.components, 0);
    unsigned length = 0;
    // The text is derived by joining the components with one space: 4 units for Omar, 1 for the
    // space and 7 for Khayyam give the length of 12.
    EXPECT_EQ(qd_ustring(name.Text(length)), U(u"Omar Khayyam"));
    EXPECT_EQ(length, 12u);
    unsigned count = 0;
    const NameComponent* const* components = name.Components(count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(components[0], first);

    droppedData.reset(new CountedNameData(tally));
    name.SetAppData(droppedData.get());
    name.SetAppData(data);
    EXPECT_EQ(tally.nameData, 0);
    EXPECT_EQ(name.AppData(), data);

    name.SetAttributes({1, 5});
    name.AddAttribute(6);
    EXPECT_TRUE(name.HasAttribute(5));
    EXPECT_TRUE(name.HasAttribute(6));
    EXPECT_FALSE(name.HasAttribute(2));

    name.AddTransliteration(t1);
    // Same script and scheme: the held one is deleted and replaced.
    auto* t2 = new CountedTransliteration(tally, QD_ISO15924_Latn, QD_XLIT_SCHEME_BGN);
    // From here on t1 points to a deleted object and must not be used. This differs from
    // SetComponents and SetAppData, which leave the replaced object to the caller.
    name.AddTransliteration(t2);
    EXPECT_EQ(tally.transliterations, 1);
    // Another scheme or script: kept beside it.
    name.AddTransliteration(new CountedTransliteration(tally, QD_ISO15924_Latn, QD_XLIT_SCHEME_IC));
    name.AddTransliteration(
        new CountedTransliteration(tally, QD_ISO15924_Cyrl, QD_XLIT_SCHEME_BGN));
    const NameTransliteration* const* held = name.Transliterations(count);
    // Four objects were added but one replaced another, which leaves three. The replacement took
    // over the position of the deleted one, so t2 is at index 0 and the later additions follow in
    // order.
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(held[0], t2);
    EXPECT_EQ(held[1]->Scheme(), QD_XLIT_SCHEME_IC);

    EXPECT_THROW(name.SetUniqueID(static_cast<const unsigned short*>(nullptr)), std::logic_error);
    name.SetUniqueID(U(u"n-1").c_str());
    EXPECT_EQ(name.stlUniqueID(), U(u"n-1"));

    // An empty list drops both components without deleting them, and the derived text becomes
    // empty with them. They are still alive and can be handed back below; without that, nobody
    // would free them and the final count would be 0.
    name.SetComponents({});
    EXPECT_EQ(name.Text()[0], 0);
    EXPECT_EQ(name.Components(count), nullptr);
    name.SetComponents({first, second});
  }
  // The two components are first and second. The four transliterations are t1, deleted on
  // replacement, and the three still held when the name was destroyed. The single app data object
  // is the one set last.
  EXPECT_EQ(tally.components, 2);
  EXPECT_EQ(tally.transliterations, 4);
  EXPECT_EQ(tally.nameData, 1);
}

TEST(Name, SetTransliterationsTakesOverTheArraysContent) {
  Tally tally;
  // It has the same script and scheme as the first array element. AddTransliteration would delete
  // it for that, but SetTransliterations only drops it, so the unique_ptr must remain its owner.
  std::unique_ptr<CountedTransliteration> old(
      new CountedTransliteration(tally, QD_ISO15924_Latn, QD_XLIT_SCHEME_BGN));
  {
    NameImpl name;
    name.AddTransliteration(old.get());
    // Only the two objects pass to the name. The array that carries them is a local of this scope.
    const NameTransliteration* array[] = {
        new CountedTransliteration(tally, QD_ISO15924_Latn, QD_XLIT_SCHEME_BGN),
        NameTransliterationFactory::Create(QD_ISO15924_Arab, QD_XLIT_SCHEME_BUCKWALTER,
                                           U(u"mHmd").c_str())};
    unsigned count = 2;
    name.SetTransliterations(array, count);
    EXPECT_EQ(tally.transliterations, 0); // the old one was dropped
    unsigned held = 0;
    EXPECT_EQ(name.Transliterations(held)[1]->Scheme(), QD_XLIT_SCHEME_BUCKWALTER);
    EXPECT_EQ(qd_ustring(name.Transliterations(held)[1]->Data()), U(u"mHmd"));
    EXPECT_EQ(held, 2u);
  }
  // One counted object went with the name, the first array element. The second came from the
  // factory and has no tally, and the old one lives until the test ends.
  EXPECT_EQ(tally.transliterations, 1);
  EXPECT_THROW(NameTransliterationFactory::Create(QD_ISO15924_Latn, QD_XLIT_SCHEME_BGN, nullptr),
               std::logic_error);
}

TEST(Entity, OwnsItsDataButNotItsNames) {
  Tally tally;
  auto* kept = new CountedName(tally);
  auto* data = new CountedEntityData(tally);
  const Name* names[] = {kept};
  // Null for the unique ID and for the associated data is accepted, and both read back as empty
  // zero-terminated strings, never as null.
  Entity* entity = EntityFactory::Create(0x10000, nullptr, nullptr, names, 1, data);
  EXPECT_EQ(entity->Type(), 0x10000u);
  EXPECT_EQ(entity->UniqueID()[0], 0);
  EXPECT_EQ(entity->AssociatedData()[0], 0);
  EXPECT_EQ(entity->AppData(), data);
  // Deleting the entity frees its app data, while the name has to be deleted separately on the
  // next lines.
  delete entity;
  EXPECT_EQ(tally.entityData, 1);
  EXPECT_EQ(tally.names, 0); // the names outlive the entity
  delete kept;

  EntityImpl owner;
  std::unique_ptr<CountedName> droppedA(new CountedName(tally));
  std::unique_ptr<CountedName> droppedB(new CountedName(tally));
  owner.AddName(droppedA.get());
  owner.AddName(droppedB.get());
  auto* replaced = new CountedName(tally);
  // The names held so far are dropped and not deleted, so the two unique_ptrs above stay their
  // only owners.
  owner.SetNames(std::vector<Name*>{replaced});
  EXPECT_EQ(tally.names, 1); // only `kept` so far
  owner.AddName(new CountedName(tally));
  unsigned count = 0;
  owner.Names(count);
  EXPECT_EQ(count, 2u);
  owner.DeleteAllNames();
  // One for kept, deleted earlier, plus the two the owner still held: replaced and the one added
  // after it. The two dropped names bring the total to 5 further down.
  EXPECT_EQ(tally.names, 3);
  EXPECT_EQ(owner.Names(count), nullptr);
  EXPECT_EQ(count, 0u);
  // The two names that SetNames dropped are still the caller's.
  droppedA.reset();
  droppedB.reset();
  EXPECT_EQ(tally.names, 5);
  // A null array is accepted when the count is 0 and throws InternalException when the count
  // promises an element.
  owner.SetNames(nullptr, 0);
  EXPECT_THROW(owner.SetNames(nullptr, 1), InternalException);
  EXPECT_THROW(owner.AddName(nullptr), InternalException);
  // An entity takes a null unique ID without throwing, whereas NameImpl::SetUniqueID throws
  // std::logic_error for it.
  owner.SetUniqueID(static_cast<const unsigned short*>(nullptr));
  owner.SetAssociatedData(U(u"a&b").c_str());
  EXPECT_EQ(qd_ustring(owner.AssociatedData()), U(u"a&b"));
}

TEST(Entity, DroppedNamesStayWithTheCaller) {
  Tally tally;
  auto* a = new CountedName(tally);
  {
    EntityImpl entity;
    entity.AddName(a);
    // The list is emptied before the entity goes out of scope. Neither that step nor the
    // destructor may delete the name, so the count stays 0 until the explicit delete.
    entity.SetNames(std::vector<Name*>{});
  }
  EXPECT_EQ(tally.names, 0);
  delete a;
  EXPECT_EQ(tally.names, 1);
}

TEST(ArabicNameComponent, CanonShadowAndArticle) {
  // The vowelled spelling, eight units against the four of the plain word: the extra ones are two
  // fathas, a shadda and a superscript alef.
  const qd_ustring allah = {0x0627, 0x064E, 0x0644, 0x0644, 0x0651, 0x064E, 0x0670, 0x0647};
  ArabicNameComponent god;
  god.SetString(U(u"\u0627\u0644\u0644\u0647"));
  EXPECT_EQ(qd_ustring(god.CanonString()), U(u"\u0627\u0644\u0644\u0647"));
  // Attribute 2 makes CanonString() return the vowelled spelling instead of the component's text.
  // String() must still return the four units that were set.
  god.AddAttribute(2);
  EXPECT_EQ(qd_ustring(god.CanonString()), allah);
  EXPECT_EQ(qd_ustring(god.String()), U(u"\u0627\u0644\u0644\u0647"));

  ArabicNameComponent word;
  word.SetString(U(u"\u0627\u0644\u0643\u0631\u064A\u0645"));
  EXPECT_EQ(word.NoAlNormalizedString(), U(u"\u0627\u0644\u0643\u0631\u064A\u0645"));
  // With attribute 1 the first two units, alef and lam, are left out, so six units become four.
  // Without it the same call returned the text whole.
  word.AddAttribute(1);
  EXPECT_EQ(word.NoAlNormalizedString(), U(u"\u0643\u0631\u064A\u0645"));
  word.SetNormalizedString(U(u"\u0644"));
  // Shorter than the article: nothing left, never past the end.
  EXPECT_EQ(word.NoAlNormalizedString(), qd_ustring());
  word.SetNormalizedString(qd_ustring());
  EXPECT_EQ(word.NoAlNormalizedString(), qd_ustring());

  struct Case {
    NameComponentType type;
    std::vector<NameComponentAttribute> attributes;
    unsigned shadow;
  };
  // The attributes can change the result for one type: type 1 gives 1 alone but 2 with attribute
  // 6, and type 3 gives 2 with attribute 8, 9 or 2 but 1 with attribute 1. Types 4 and 5 give 2
  // without any attribute.
  const Case cases[] = {
      {1, {}, 1},  {1, {6}, 2}, {5, {}, 2},  {4, {}, 2},     {3, {8}, 2},
      {3, {9}, 2}, {3, {2}, 2}, {3, {1}, 1}, {2, {3, 7}, 1}, {0, {}, 1},
  };
  for (const Case& c : cases) {
    ArabicNameComponent component;
    component.SetType(c.type);
    component.SetAttributes(c.attributes);
    // ComputeShadowType() both returns the value and stores it. ShadowType() reads the stored
    // value, so the order of these two checks matters.
    EXPECT_EQ(component.ComputeShadowType(), c.shadow) << "type " << c.type;
    EXPECT_EQ(component.ShadowType(), c.shadow);
  }
}

// Produce is given a length and appends just that many bytes, so the text need not end in a zero.
// Several calls would be joined in text_ without a separator.
class FirstVariantProducer : public ArabicVariantProducer {
 public:
  void Produce(const char* text, int length) override { text_.append(text, length); }
  std::string text_;
};

std::string FirstVariant(ArabicVariantGeneratorBase& generator) {
  FirstVariantProducer producer;
  generator.Report(producer);
  return producer.text_;
}

TEST(ArabicNameComponent, GeneratorsAndCopies) {
  // Karim, vowelled: its generator knows the spelling "karim".
  ArabicNameComponent alone;
  // Four letters with a fatha and a kasra between them; the vowels are part of the text given to
  // the generator.
  alone.SetString(U(u"\u0643\u064E\u0631\u0650\u064A\u0645"));
  alone.ComputeOrthomatchVectors(nullptr, 0, 0);
  ASSERT_NE(alone.Avg(), nullptr);
  // Without a right neighbour there is nothing to join, so only the first generator exists.
  EXPECT_EQ(alone.AvgWithRightBrother(), nullptr);
  EXPECT_EQ(alone.Avg()->Match("karim", true), 5);
  // The vectors can be computed once per component, and a second call throws. This is why the loop
  // below builds a new component for each row.
  EXPECT_THROW(alone.ComputeOrthomatchVectors(nullptr, 0, 0), InternalException);

  // The second generator only before the listed neighbours, or for a
  // modifier.
  struct Case {
    NameComponentType type;
    NameComponentAttribute neighbourAttribute;
    bool joined;
  };
  // Type 5 joins even when the neighbour has no attribute. Type 3 joins only where the neighbour
  // has attribute 2, 10, 12, 13 or 14 among those tried, and 0 in the second column means that no
  // attribute is added.
  const Case cases[] = {{3, 10, true}, {3, 12, true}, {3, 13, true},  {3, 14, true},
                        {3, 2, true},  {5, 0, true},  {3, 0, false},  {3, 1, false},
                        {3, 6, false}, {3, 9, false}, {3, 11, false}, {4, 3, false}};
  for (const Case& c : cases) {
    ArabicNameComponent component;
    component.SetString(U(u"\u0646\u0648\u0631"));
    component.SetType(c.type);
    ArabicNameComponent neighbour;
    neighbour.SetString(U(u"\u0627\u0644\u062F\u064A\u0646"));
    if (c.neighbourAttribute != 0) neighbour.AddAttribute(c.neighbourAttribute);
    component.ComputeOrthomatchVectors(&neighbour, 0, 0);
    EXPECT_NE(component.Avg(), nullptr);
    EXPECT_EQ(component.AvgWithRightBrother() != nullptr, c.joined)
        << "type " << c.type << " neighbour attribute " << c.neighbourAttribute;
    if (c.joined) {
      // The joined generator spells both words.
      const std::string variant = FirstVariant(*component.AvgWithRightBrother());
      EXPECT_NE(variant.find(' '), std::string::npos) << variant;
      // Match returns the number of characters it matched, so equality with the size means that
      // the generator accepts its own spelling to the end, both words and the space between them.
      EXPECT_EQ(component.AvgWithRightBrother()->Match(variant.c_str(), false),
                static_cast<int>(variant.size()));
    }
  }

  ArabicNameComponent both;
  both.SetString(U(u"\u0639\u0628\u062F"));
  both.SetType(5);
  both.SetStemString(U(u"\u0639\u0628\u062F"));
  both.AddAttribute(6);
  // Computed before copying, so that there is a stored shadow type to carry over. Type 5 gives 2,
  // the value expected of the copy.
  both.ComputeShadowType();
  ArabicNameComponent neighbour;
  neighbour.SetString(U(u"\u0627\u0644\u0644\u0647"));
  neighbour.AddAttribute(2);
  both.ComputeOrthomatchVectors(&neighbour, 0, 0);
  ASSERT_NE(both.AvgWithRightBrother(), nullptr);
  std::unique_ptr<ArabicNameComponent> copy(both.Copy());
  // The copy takes over texts, type, attributes and shadow type, but the two generators stay
  // behind with the original.
  EXPECT_EQ(copy->Avg(), nullptr);
  EXPECT_EQ(copy->AvgWithRightBrother(), nullptr);
  EXPECT_EQ(copy->StemString(), both.StemString());
  EXPECT_EQ(copy->ShadowType(), 2u);
  EXPECT_TRUE(copy->HasAttribute(6));
  EXPECT_EQ(copy->Type(), 5u);
  EXPECT_THROW(both.CopyMembers(static_cast<ArabicNameComponent*>(nullptr)), InternalException);
  // Copied through the interface it is still an Arabic component.
  std::unique_ptr<NameComponent> viaInterface(static_cast<const NameComponent&>(both).Copy());
  EXPECT_NE(dynamic_cast<ArabicNameComponent*>(viaInterface.get()), nullptr);
}

// Counts through a plain int instead of a Tally, since only one kind of object is followed here.
// Copies made by the inherited Copy() are ordinary jamo and do not touch the counter.
class CountedJamo : public KoreanNameComponentJamo {
 public:
  CountedJamo(int& deleted, unsigned short letter)
      : KoreanNameComponentJamo(letter), deleted_(deleted) {}
  ~CountedJamo() override { ++deleted_; }

 private:
  int& deleted_;
};

TEST(KoreanNameComponent, JamoAndSyllables) {
  KoreanVariantGeneratorFactory* factory = KoreanVariantGeneratorFactory::getInstance();
  KoreanNameComponentJamo giyeok(0x1100);
  EXPECT_EQ(qd_ustring(giyeok.String()), qd_ustring(1, 0x1100));
  EXPECT_NE(giyeok.Generator(), nullptr);
  // The generator comes from the shared factory and is the same object for each request of this
  // letter, so comparing addresses is enough here and for the copy below.
  EXPECT_EQ(giyeok.Generator(), factory->getKVG(0x1100));
  std::unique_ptr<KoreanNameComponentJamo> jamoCopy(giyeok.Copy());
  EXPECT_EQ(jamoCopy->Generator(), giyeok.Generator());
  // A character that is not Korean, here the Latin letter A, leaves the generator null, so callers
  // have to check it.
  EXPECT_EQ(KoreanNameComponentJamo(0x0041).Generator(), nullptr);

  int deleted = 0;
  {
    KoreanNameComponentEumjeol kim(0xAE40); // 김
    EXPECT_EQ(kim.Generator(), factory->getKVG(0xAE40));
    // Constructing from a syllable does not split it into letters; they have to be added one at a
    // time.
    EXPECT_EQ(kim.JamoCount(), 0u);
    // The first three letters compose the syllable: with indexes 0, 20 and 16 the Unicode formula
    // gives 0xAC00 + (0 * 21 + 20) * 28 + 16 = 0xAE40. The fourth is one more than a syllable can
    // hold.
    for (unsigned short letter : {0x1100, 0x1175, 0x11B7, 0x1100}) {
      kim.addJamo(new CountedJamo(deleted, letter));
    }
    // addJamo owns what it is given even when there is no room: the surplus letter is deleted at
    // once and the count stays at three.
    EXPECT_EQ(deleted, 1); // the fourth
    EXPECT_EQ(kim.JamoCount(), 3u);
    EXPECT_EQ(kim.getJamo()[2]->String()[0], 0x11B7);
    EXPECT_THROW(kim.addJamo(nullptr), InternalException);

    std::unique_ptr<KoreanNameComponentEumjeol> copy(kim.Copy());
    ASSERT_EQ(copy->JamoCount(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
      // The addresses must differ, as each syllable frees its own letters and a shared one would
      // be deleted twice.
      EXPECT_NE(copy->getJamo()[i], kim.getJamo()[i]);
      EXPECT_EQ(qd_ustring(copy->getJamo()[i]->String()), qd_ustring(kim.getJamo()[i]->String()));
    }
    EXPECT_EQ(copy->Generator(), kim.Generator());
    EXPECT_EQ(qd_ustring(copy->String()), qd_ustring(1, 0xAE40));
    KoreanNameComponentEumjeol empty;
    EXPECT_EQ(empty.Generator(), nullptr);
    EXPECT_EQ(empty.String()[0], 0);
  }
  // The surplus letter and the three that the syllable held. The copied letters do not count.
  EXPECT_EQ(deleted, 4);
}

} // namespace
