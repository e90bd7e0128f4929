// The named-entity iterator over small hand-made documents.
#include "../framework/log_capture.h"
#include "model_context.h"
#include "qd_vxp_ne_iterator.h"
#include "record_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace itertest;

// Tokens at given offsets into a raw text.
Document Words(const char16_t* raw, std::vector<std::pair<uint32_t, uint32_t>> offsets) {
  // Each token's text is cut out of the raw text, so tokens and offsets agree by construction. The
  // ends are exclusive: {10, 13} in the New York text gives three units, "New".
  Document d;
  d.raw = U(raw);
  d.offsets = offsets;
  d.has_offsets = true;
  for (const auto& [start, end] : offsets) {
    d.texts[0].push_back(d.raw.substr(start, end - start));
  }
  return d;
}

// "ab c d ef New York": New is token 4 at 10-13, York token 5 at 14-18.
Document NewYork() {
  return Words(u"ab c d ef New York", {{0, 2}, {3, 4}, {5, 6}, {7, 9}, {10, 13}, {14, 18}});
}

// Entities with their sources and normalised texts.
void AddEntities(Document& d, std::vector<std::array<uint32_t, 3>> entities,
                 std::vector<const char16_t*> normalized) {
  // Every entity gets the source number 7, one for each entity so that the notice is long enough
  // for the whole walk. The normalised texts may be fewer than the entities, and the caller has to
  // see to it that they match.
  d.entities = entities;
  d.has_entities = true;
  d.uints[39].assign(entities.size(), 7);
  for (const char16_t* n : normalized) d.texts[45].push_back(U(n));
}

struct Walked {
  std::vector<std::string> records; // the lines of the walk
  std::vector<std::string> errors;  // channel 1
};

// The order of the fields matters: tests fill this by position, so {true} turns on consistent
// typing and leaves affix stripping at its default, while {false, false} sets both.
struct Options {
  bool consistent = false;
  bool strip_affixes = true;
};

// A line per entity: index, raw, normalised, chain id, resolved, type,
// token span, character span, type name, source name.
Walked Walk(const Document& d, Options options = {}) {
  // If the context cannot be made or the processing fails, the result has no records at all. A
  // walk that merely finds no entities still gives the size line and "end", so the two cases can
  // be told apart.
  Walked out;
  ContextPtr context = NewContext();
  if (context == nullptr || !Process(*context, d)) return out;
  // Capturing starts after the document has been processed, so the errors collected come from
  // creating and walking the iterator and not from the context's own work.
  LogCapture capture;
  QD_VXP_NE_Iterator_Factory* factory = QD_VXP_NE_Iterator_Factory::Create();
  factory->SetConsistentType(options.consistent);
  factory->SetStripAffixes(options.strip_affixes);
  QD_VXP_NE_Iterator* e = factory->CreateIterator(context.get());
  // Destroyed before the walk on purpose: the iterator has to work without its factory.
  factory->Destroy();
  // Taken before the first Next, when the index is still 4294967295, the largest 32-bit value.
  out.records.push_back("size " + std::to_string(e->Size()) + " index " +
                        std::to_string(e->GetIndex()));
  while (e->Next()) {
    out.records.push_back(
        std::to_string(e->GetIndex()) + " " + Show(e->GetRawNamedEntity()) + "/" +
        Show(e->GetNamedEntity()) + "/" + std::to_string(e->GetNamedEntityChainId()) + "/" +
        Show(e->GetResolvedNamedEntity()) + " type " + std::to_string(e->GetType()) + " tokens " +
        std::to_string(e->GetStartTokenIndex()) + "-" + std::to_string(e->GetEndTokenIndex()) +
        " chars " + std::to_string(e->GetStartCharacterOffset()) + "-" +
        std::to_string(e->GetEndCharacterOffset()) + " names " + Show(e->GetTypeString()) + " " +
        Show(e->GetSourceString()));
  }
  // The loop has already seen Next return false. This second call checks that the iterator stays
  // at its end; "again" would show that it started over.
  out.records.push_back(e->Next() ? "again" : "end");
  e->Destroy();
  out.errors = capture.On(QD_Log::kErrorChannel);
  return out;
}

using Lines = std::vector<std::string>;

// Checks the defaults first and then sets both options to the opposite value, so a setter that
// does nothing or changes the wrong option is caught.
TEST(NamedEntityIterator, FactorySettings) {
  QD_VXP_NE_Iterator_Factory* factory = QD_VXP_NE_Iterator_Factory::Create();
  EXPECT_TRUE(factory->GetStripAffixes());
  EXPECT_FALSE(factory->GetConsistentType());
  factory->SetStripAffixes(false);
  factory->SetConsistentType(true);
  EXPECT_FALSE(factory->GetStripAffixes());
  EXPECT_TRUE(factory->GetConsistentType());
  factory->Destroy();
}

// With no chain notice each entity carries its own index as chain identifier and resolves to its
// own normalised text. The name notices are shorter than the entity list, and the entities without
// a name give null while the walk goes on without an error.
TEST(NamedEntityIterator, ThreeEntitiesInOrder) {
  Document d = Words(u"a b c", {{0, 1}, {2, 3}, {4, 5}});
  AddEntities(d, {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}}, {u"A", u"B", u"C"});
  d.texts[44] = {U(u"PERSON"), U(u"PLACE")}; // none for the third
  d.texts[46] = {U(u"stat")};
  const Walked w = Walk(d);
  EXPECT_EQ(w.records, (Lines{"size 3 index 4294967295",
                              "0 a/A/0/A type 1 tokens 0-1 chars 0-1 names PERSON stat",
                              "1 b/B/1/B type 2 tokens 1-2 chars 2-3 names PLACE <null>",
                              "2 c/C/2/C type 3 tokens 2-3 chars 4-5 names <null> <null>", "end"}));
  EXPECT_EQ(w.errors, Lines{});
}

// The token span 4-6 excludes token 6, so the characters run from the start of token 4, at 10, to
// the end of token 5, at 18. The raw text is taken across that whole range and keeps the space
// between the words. The type 0x20000 is printed in decimal as 131072.
TEST(NamedEntityIterator, RawTextSpansTheTokens) {
  Document d = NewYork();
  AddEntities(d, {{4, 6, 0x20000}}, {u"NEW YORK"});
  const Walked w = Walk(d);
  EXPECT_EQ(w.records, (Lines{"size 1 index 4294967295",
                              "0 New York/NEW YORK/0/NEW YORK type 131072 tokens 4-6 chars 10-18 "
                              "names <null> <null>",
                              "end"}));
}

// The first and third entities share the normalised text "Paris" but have different types. With
// consistent typing the third takes 131072 from the first; without it, it keeps its own 65536. The
// entity "x" in between is unaffected.
TEST(NamedEntityIterator, ConsistentTypingKeepsTheFirstType) {
  Document d = Words(u"Paris x Paris", {{0, 5}, {6, 7}, {8, 13}});
  AddEntities(d, {{0, 1, 0x20000}, {1, 2, 0x10000}, {2, 3, 0x10000}}, {u"Paris", u"x", u"Paris"});
  auto types = [](const Walked& w) {
    std::string out;
    for (const std::string& r : w.records) {
      // The size line and "end" hold no " type " and are skipped. The number starts 6 characters
      // after the match, the length of " type ", and runs to the next space.
      const size_t at = r.find(" type ");
      if (at != std::string::npos) out += r.substr(at + 6, r.find(' ', at + 6) - at - 6) + " ";
    }
    return out;
  };
  EXPECT_EQ(types(Walk(d, {true})), "131072 65536 131072 ");
  EXPECT_EQ(types(Walk(d, {false})), "131072 65536 65536 ");
}

TEST(NamedEntityIterator, ChainsResolveToTheirEntity) {
  Document d = Words(u"a b c", {{0, 1}, {2, 3}, {4, 5}});
  AddEntities(d, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}, {u"A", u"B", u"C"});
  // Entity 2 names entity 0 as its chain, so it keeps its own text "C" but resolves to "A".
  d.uints[43] = {0, 1, 0};
  const Walked w = Walk(d);
  // The size line, three entities and "end" make five records, which puts entity 2 at index 3.
  ASSERT_EQ(w.records.size(), 5u);
  EXPECT_EQ(w.records[3], "2 c/C/0/A type 1 tokens 2-3 chars 4-5 names <null> <null>");
  // An empty chain notice is no chain notice.
  d.uints[43].clear();
  EXPECT_EQ(Walk(d).records[3], "2 c/C/2/C type 1 tokens 2-3 chars 4-5 names <null> <null>");
}

// A missing normalised-text notice leaves the size at 2 yet gives no entity, while a missing
// entity notice gives size 0. Each logs its own error once, even though the walk calls Next a
// second time.
TEST(NamedEntityIterator, MissingNotices) {
  Document d = Words(u"a b", {{0, 1}, {2, 3}});
  AddEntities(d, {{0, 1, 1}, {1, 2, 1}}, {u"A", u"B"});
  Document no_normalized = d;
  no_normalized.texts.erase(45);
  Walked w = Walk(no_normalized);
  EXPECT_EQ(w.records, (Lines{"size 2 index 4294967295", "end"}));
  EXPECT_EQ(w.errors, Lines{"No normalized named entity notice.  Context must have Entity "
                            "Redactor and one or more language processors that can extract "
                            "entities."});

  Document no_entities = d;
  // The entity vector stays filled; the flag is what marks the notice as absent.
  no_entities.has_entities = false;
  w = Walk(no_entities);
  EXPECT_EQ(w.records, (Lines{"size 0 index 4294967295", "end"}));
  EXPECT_EQ(w.errors, Lines{"No named entity notice.  Context must have one or more language "
                            "processors that can extract entities."});

  // Fewer sources than entities end the walk quietly.
  Document one_source = d;
  one_source.uints[39] = {3};
  w = Walk(one_source);
  // The size line, the one entity that has a source, and "end".
  EXPECT_EQ(w.records.size(), 3u);
  EXPECT_EQ(w.errors, Lines{});
}

TEST(NamedEntityIterator, StripAffixesChangesNoText) {
  Document d = NewYork();
  AddEntities(d, {{0, 1, 1}, {4, 6, 2}}, {u"AB", u"New York"});
  // Both entities belong to chain 1, so entity 0 resolves to "New York" and the comparison covers
  // a resolved text that differs from the entity's own.
  d.uints[43] = {1, 1};
  const Walked with = Walk(d, {false, true});
  ASSERT_EQ(with.records.size(), 4u);
  EXPECT_EQ(Walk(d, {false, false}).records, with.records);
}

// Entities that break the invariants end the walk, logged, after the
// entities before them.
TEST(NamedEntityIterator, AnEntityOutsideTheNoticesEndsTheWalk) {
  // Each row damages entity 1 of a fresh three-entity document and leaves entity 0 intact, so one
  // good record must come out before the walk stops. The error text is the middle part of the
  // message; the loop adds the prefix and the ending.
  struct Row {
    const char* name;
    std::function<void(Document&)> damage;
    const char* error;
  };
  const Row rows[] = {
      {"a span past the tokens",
       [](Document& d) {
         // The end is exclusive, so with 3 tokens the largest valid end is 3.
         d.entities[1] = {1, 4, 1};
       },
       "entity 1 spans tokens 1 to 4, outside the document's 3 tokens"},
      {"an empty span",
       [](Document& d) {
         // An exclusive end equal to the start covers no token, and this counts as a broken span
         // although both numbers lie within the document.
         d.entities[1] = {1, 1, 1};
       },
       "entity 1 spans tokens 1 to 1, outside the document's 3 tokens"},
      {"fewer tokens than the span", [](Document& d) { d.texts[0].resize(1); },
       "entity 1 spans tokens 1 to 2, outside the document's 1 tokens"},
      {"offsets past the raw text",
       [](Document& d) {
         // Replaces the offsets of token 1, the only token of entity 1. The token span itself
         // stays valid, so this reaches the check against the raw text's 5 characters.
         d.offsets[1] = {2, 30};
       },
       "entity 1 spans characters 2 to 30, outside the raw text of 5 characters"},
      {"offsets that run backwards",
       [](Document& d) {
         d.offsets[1] = {3, 2};
       },
       "entity 1 spans characters 3 to 2, outside the raw text of 5 characters"},
      {"a normalised text notice shorter than the entities",
       [](Document& d) { d.texts[45].resize(1); },
       "entity 1 has no normalized text (the notice holds 1)"},
      {"a chain identifier past the entities",
       [](Document& d) {
         // There are now four normalised texts for three entities. Identifier 3 would pass a check
         // against the texts alone, so the row shows that the number of entities limits it too.
         d.texts[45].push_back(U(u"extra")); // within the texts, past the entities
         d.uints[43] = {0, 3, 0};
       },
       "entity 1 has the chain identifier 3, which is no entity with a normalized text"},
      {"a chain notice shorter than the entities", [](Document& d) { d.uints[43] = {0}; },
       "entity 1 has no chain identifier (the notice holds 1)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Document d = Words(u"a b c", {{0, 1}, {2, 3}, {4, 5}});
    AddEntities(d, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}, {u"A", u"B", u"C"});
    row.damage(d);
    const Walked w = Walk(d);
    // The size line, entity 0 and "end": entity 2 is undamaged but must not appear, since the walk
    // does not skip over a bad entity.
    ASSERT_EQ(w.records.size(), 3u);
    EXPECT_EQ(w.records[1].substr(0, 5), "0 a/A");
    EXPECT_EQ(w.records[2], "end");
    // Walk calls Next once more after the end, so a single error also shows that the failure is
    // not logged again.
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_EQ(w.errors[0],
              std::string("Named entity iterator: ") + row.error + "; iteration ends there.\n");
  }
}

// Uses the iterator directly because Walk reads an entity just after a successful Next. Here the
// getters are read after Next has returned false, and must still give the last entity, B.
TEST(NamedEntityIterator, AfterTheEndTheLastEntityStays) {
  Document d = Words(u"a b", {{0, 1}, {2, 3}});
  AddEntities(d, {{0, 1, 5}, {1, 2, 6}}, {u"A", u"B"});
  ContextPtr context = NewContext();
  ASSERT_TRUE(Process(*context, d));
  QD_VXP_NE_Iterator_Factory* factory = QD_VXP_NE_Iterator_Factory::Create();
  QD_VXP_NE_Iterator* e = factory->CreateIterator(context.get());
  factory->Destroy();
  EXPECT_EQ(e->GetIndex(), 0xFFFFFFFFu);
  // Before the first Next the chain identifier has the same "none" value as the index.
  EXPECT_EQ(e->GetNamedEntityChainId(), 0xFFFFFFFFu);
  while (e->Next()) {}
  EXPECT_EQ(Show(e->GetNamedEntity()), "B");
  EXPECT_EQ(Show(e->GetRawNamedEntity()), "b");
  EXPECT_EQ(e->GetType(), 6u);
  EXPECT_EQ(e->GetStartCharacterOffset(), 2u);
  e->Destroy();
}

// Creating an iterator from a null context still yields an object, which is empty and has to be
// destroyed like any other.
TEST(NamedEntityIterator, NullContextHasNoEntities) {
  QD_VXP_NE_Iterator_Factory* factory = QD_VXP_NE_Iterator_Factory::Create();
  QD_VXP_NE_Iterator* e = factory->CreateIterator(nullptr);
  factory->Destroy();
  EXPECT_EQ(e->Size(), 0u);
  EXPECT_FALSE(e->Next());
  e->Destroy();
}

} // namespace
