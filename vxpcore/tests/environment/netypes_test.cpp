// The named-entity type network: built-in types, lookups, additions,
// sources and the entity-types reader.
#include "../framework/log_capture.h"
#include "own_process.h"
#include "qd_ne_types.h"
#include "qd_vxp_netypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests follow identifiers from name to number and back, and check what additions, weights,
// sources and the XML reader do to them. An identifier holds the type's index in its upper 16 bits
// and the subtype's in the lower 16, so 0x90002 is subtype 2 of type 9; 0 is NONE and also the
// answer for an unknown or refused name. FreshNetwork destroys the singleton, has GetInstance
// build a new one and adds the built-in types, which makes 16 with NONE. Network pointers got
// before that call must be fetched again.
QD_CNET* FreshNetwork() {
  QD_CNET::Destroy();
  QD_CNET* network = QD_CNET::GetInstance();
  network->initBuiltIn();
  return network;
}

// Walks every type and subtype index and compares both directions with the utilities' own
// functions, so the two tables cannot drift apart unnoticed. The totals at the end, 32 names in 16
// types, catch an entry added to or dropped from both.
TEST(TypeNetwork, BuiltInTypesEqualTheUtilitiesTable) {
  IN_OWN_PROCESS({
    QD_CNET* network = FreshNetwork();
    int names = 0;
    for (unsigned major = 0; major < network->size(); ++major) {
      const QD_NET* type = network->getType(major);
      // Index 0 is the type's own name and later indexes are its subtypes, so a type without
      // subtypes still counts once.
      for (unsigned minor = 0; minor < type->full_names.size(); ++minor) {
        // Major 8 and minor 2, for example, give 0x80002, the identifier of TEMPORAL:TIME.
        const unsigned id = major * 65536 + minor;
        const char* name = network->getName(id);
        EXPECT_STREQ(name, QD_NE_Type_To_String(id)) << std::hex << id;
        EXPECT_EQ(static_cast<int>(network->getID(name)), QD_NE_String_To_Type(name)) << name;
        // NONE weighs 0 and every other built-in type starts at 10.
        EXPECT_EQ(network->getWeight(id, 3), major == 0 ? 0u : 10u) << name;
        ++names;
      }
    }
    EXPECT_EQ(names, 32);
    EXPECT_EQ(network->size(), 16u);
  });
}

// ANIMAL is new, so addComptype creates the type at index 16 and BIRD as its subtype 1, which
// gives 0x100001; repeating the call returns the same identifier and the size stays 17. Sources
// keep the kind above bit 24: kind 2 is 0x2000000 and its first subsource 0x2000001. An unknown
// source name is null, whereas an unknown type name is the text "NONE". An empty subtype name
// gives the type itself, but an empty subsource is refused with 0.
TEST(TypeNetwork, LookupsAndAdditions) {
  IN_OWN_PROCESS({
    QD_CNET* n = FreshNetwork();
    struct {
      const char* name;
      // A subtype is found under its own type only, so PERSON:URL gives 0 although IDENTIFIER:URL
      // exists. Matching respects case, so "person" gives 0 too.
      unsigned id;
    } ids[] = {{"PERSON", 0x10000},
               {"IDENTIFIER:URL", 0x90002},
               {"IDENTIFIER:NUMBER", 0x9000E},
               {"PERSON:URL", 0},
               {"NOTHING", 0},
               {"person", 0},
               {"", 0}};
    for (const auto& c : ids) EXPECT_EQ(n->getID(c.name), c.id) << c.name;
    struct {
      // 0x90040 has the known type 9 but subtype index 64, and 0x7F0000 has type index 127;
      // neither exists, and both read as NONE.
      unsigned id;
      const char* name;
    } names[] = {{0x90002, "IDENTIFIER:URL"},
                 {0x90000, "IDENTIFIER"},
                 {0x90040, "NONE"},
                 {0x7F0000, "NONE"},
                 {0, "NONE"}};
    for (const auto& c : names) EXPECT_STREQ(n->getName(c.id), c.name) << std::hex << c.id;

    EXPECT_EQ(n->addType("NONE"), 0u);
    EXPECT_EQ(n->addComptype("ANIMAL:BIRD"), 0x100001u);
    EXPECT_EQ(n->addComptype("ANIMAL:BIRD"), 0x100001u);
    EXPECT_EQ(n->size(), 17u);
    EXPECT_STREQ(n->getName(0x100001), "ANIMAL:BIRD");
    EXPECT_EQ(n->addSubtype(0x100000, ""), 0x100000u);
    EXPECT_EQ(n->addSubtype(0x7F0000, "X"), 0u);

    EXPECT_EQ(n->addSubsource(2, "cities"), 0x2000001u);
    EXPECT_EQ(n->addSubsource(2, "cities"), 0x2000001u);
    EXPECT_STREQ(n->getSourceName(0x2000001), "gazetteer:cities");
    EXPECT_STREQ(n->getSourceName(0x2000000), "gazetteer");
    EXPECT_EQ(n->getSourceName(0x2000002), nullptr);
    EXPECT_EQ(n->getSourceName(0x5000000), nullptr);
    EXPECT_EQ(n->addSubsource(5, "x"), 0u);
    EXPECT_EQ(n->addSubsource(2, ""), 0u);
    EXPECT_EQ(n->getSourceID(2, ""), 0x2000000u);
    EXPECT_EQ(n->getSourceID(2, "towns"), 0u);

    n->setWeight(0x10000, 4, static_cast<uint32_t>(-1));
    EXPECT_EQ(n->getWeight(0x10003, 4), 4294967295u) << "subtypes share their type's weights";
    EXPECT_EQ(n->getWeight(0x10000, 5), 0u);
  });
}

// The plain functions work on the same singleton, so they see the type added through the pointer,
// which starts with weight 10. Null names are accepted and give 0.
TEST(TypeNetwork, PlainFunctions) {
  IN_OWN_PROCESS({
    QD_CNET* n = FreshNetwork();
    const unsigned animal = n->addType("ANIMAL");
    EXPECT_STREQ(QD_VXP_NET_ID_TO_STRING(0x10000), "PERSON");
    EXPECT_STREQ(QD_VXP_NET_ID_TO_STRING(animal), "ANIMAL");
    EXPECT_EQ(QD_VXP_NET_STRING_TO_ID("ANIMAL"), animal);
    EXPECT_EQ(QD_VXP_NET_STRING_TO_ID("TEMPORAL:TIME"), 0x80002u);
    EXPECT_EQ(QD_VXP_NET_STRING_TO_ID(nullptr), 0u);
    EXPECT_EQ(QD_VXP_GET_SOURCE_ID(2, nullptr), 0u);
    EXPECT_EQ(QD_VXP_NET_GET_WEIGHT(animal, 1), 10u);
    struct {
      const char* name;
      // Each kind has a four-letter name in capitals and a full name in small letters, matched
      // exactly: "Gazetteer" gives 0, like an unknown name.
      int kind;
    } kinds[] = {{"STAT", 1}, {"statistical", 1}, {"GAZE", 2}, {"gazetteer", 2},
                 {"REGX", 3}, {"regex", 3},       {"PINN", 4}, {"pinned", 4},
                 {"none", 0}, {"Gazetteer", 0},   {"", 0}};
    for (const auto& c : kinds) EXPECT_EQ(QD_VXP_GET_SOURCE_LP_ID(c.name), c.kind) << c.name;
    EXPECT_EQ(QD_VXP_GET_SOURCE_LP_ID(nullptr), 0);
    EXPECT_STREQ(QD_VXP_GET_SOURCE_LP_NAME(3), "regex");
    EXPECT_STREQ(QD_VXP_GET_SOURCE_LP_NAME(5), "NONE");
  });
}

// FreshNetwork is left out here on purpose of the check: a lookup alone must create the singleton.
// initialized() then turns true because an instance exists, while isInitialized() stays false and
// NONE is the only type.
TEST(TypeNetwork, TheLookupFunctionsCreateTheNetworkWithOnlyNone) {
  IN_OWN_PROCESS({
    EXPECT_FALSE(QD_CNET::initialized());
    EXPECT_EQ(QD_VXP_NET_STRING_TO_ID("ANIMAL"), 0u);
    EXPECT_TRUE(QD_CNET::initialized());
    EXPECT_EQ(QD_CNET::GetInstance()->size(), 1u);
    EXPECT_FALSE(QD_CNET::GetInstance()->isInitialized());
  });
}

// ANIMAL follows the 16 built-in types, so it gets index 16, or 0x100000, and FISH is its second
// subtype. Exactly one error is expected in the log, so neither the unknown kind name nor "7x" may
// log one.
TEST(TypeNetwork, ReadsAnEntityTypesFile) {
  IN_OWN_PROCESS({
    QD_CNET* n = FreshNetwork();
    LogCapture log;
    EXPECT_EQ(n->initFile(QD_ENVIRONMENT_FIXTURES "types.xml"), 1);
    const unsigned animal = n->getID("ANIMAL");
    EXPECT_EQ(animal, 0x100000u);
    EXPECT_EQ(n->getWeight(animal, 2), 25u);
    EXPECT_EQ(n->getWeight(animal, 1), 4294967295u);
    // An unknown kind name sets kind 0; "7x" reads as 7.
    EXPECT_EQ(n->getWeight(animal, 0), 7u);
    EXPECT_EQ(n->getID("ANIMAL:FISH"), 0x100002u);
    // A built-in type named again keeps its identifier and takes new subtypes.
    EXPECT_EQ(n->getID("PERSON:LE"), 0x10001u);
    EXPECT_EQ(n->getWeight(0x10000, 3), 10u) << "value before name is ignored";
    EXPECT_EQ(log.On(QD_Log::kErrorChannel),
              std::vector<std::string>{
                  "NETypes: Invalid XML Option, unknown tag 'value' expected 'name'\n"});
  });
}

// One document, read once from a buffer and once from a file, with what each way must return.
struct BufferCase {
  const char* name;
  const char* xml;
  int result;          // of initBuff
  // Where the XML is well formed but an element is out of place, initBuff still returns 1 while
  // initFile returns -52; malformed XML gives -52 both ways.
  int file_result;     // of initFile over the same text
  const char* message; // first error message, or null
  // The built-in types make 16, so 17 means that one type was added.
  unsigned size;       // types afterwards
};

// Two kinds of trouble are told apart. A bad or early weight is logged and skipped, and both ways
// return 1. A misplaced element or an env problem ends the reading, but what was read before
// stays: in "stops at the error" type A is added and C is not, so the size is 16 + 1 = 17.
TEST(TypeNetwork, ReaderCases) {
  const BufferCase cases[] = {
      {"no known elements", "<other><x>text</x></other>", 1, 1, nullptr, 16},
      {"nested ne_types", "<ne_types><ne_types/></ne_types>", 1, -52,
       "NETypes: Invalid XML, first element is 'ne_types', not 'ne_types'\n", 16},
      {"stops at the error",
       "<ne_types><ne_type><name>A</name></ne_type><name>B</name>"
       "<ne_type><name>C</name></ne_type></ne_types>",
       1, -52, "NETypes: Invalid XML, 'name' appeared in unexpected place (1).\n", 17},
      {"weight without attributes",
       "<ne_types><ne_type><name>A</name><weight/><weight name=\"GAZE\"/></ne_type></ne_types>", 1,
       1, "NETypes: Invalid XML Option, unknown tag '' expected 'name'\n", 17},
      {"weight before the name",
       "<ne_types><ne_type><weight name=\"GAZE\" value=\"3\"/><name>A</name></ne_type></ne_types>",
       1, 1, "NETypes: Invalid XML, 'weight' before the type's 'name' is ignored.\n", 17},
      {"subtypes before the name",
       "<ne_types><ne_type><subtypes><name>S</name></subtypes></ne_type></ne_types>", 1, -52,
       "NETypes: Invalid XML, 'subtypes' appeared in unexpected place (2).\n", 16},
      {"env problem", "<ne_types><env name=\"nothing\"/></ne_types>", 1, -52,
       "<env name=\"nothing\"/> undefined name.\n", 16},
      {"malformed", "<ne_types><ne_type></ne_types>", -52, -52, nullptr, 16},
  };
  for (const BufferCase& c : cases) {
    SCOPED_TRACE(c.name);
    IN_OWN_PROCESS({
      QD_CNET* n = FreshNetwork();
      LogCapture log;
      const std::string xml = c.xml;
      EXPECT_EQ(n->initBuff(xml.data(), static_cast<unsigned>(xml.size())), c.result);
      EXPECT_EQ(n->size(), c.size);
      const auto errors = log.On(QD_Log::kErrorChannel);
      if (c.message) {
        // The assertion guards errors[0], which must not be read from an empty list. It leaves
        // only the body, and the child then exits with 1.
        ASSERT_FALSE(errors.empty());
        // Only the first message is compared; others may follow it.
        EXPECT_EQ(errors[0], c.message);
      }
      EXPECT_EQ(n->getWeight(0, 2), 0u) << "NONE keeps its weights";
      EXPECT_EQ(n->getType(0)->subtypes.size(), 1u) << "NONE keeps its subtypes";
      // The same text as a file.
      char path[] = "/tmp/netypes_XXXXXX";
      const int fd = mkstemp(path);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, xml.data(), xml.size()), static_cast<ssize_t>(xml.size()));
      close(fd);
      FreshNetwork();
      EXPECT_EQ(n = QD_CNET::GetInstance(), n);
      EXPECT_EQ(QD_CNET::GetInstance()->initFile(path), c.file_result);
      unlink(path);
    });
  }
  // A null buffer, a buffer holding just the terminating zero byte and an empty path are argument
  // errors, -51; a missing file is -100.
  IN_OWN_PROCESS({
    QD_CNET* n = FreshNetwork();
    EXPECT_EQ(n->initBuff(nullptr, 3), -51);
    EXPECT_EQ(n->initBuff("", 1), -51);
    EXPECT_EQ(n->initFile(""), -51);
    EXPECT_EQ(n->initFile("/nonexistent/types.xml"), -100);
  });
}

// Both halves of an identifier are 16 bits wide. One subtype more than 0xFFFF would turn 0x1FFFF
// into 0x20000, the identifier of another type, and a type at index 0x10000 would shift out to 0,
// which is NONE. Both additions must give 0 and change nothing; the last check shows that LAST:ONE
// did not land under NONE.
TEST(TypeNetwork, IdentifiersDoNotWrapIntoOtherTypes) {
  IN_OWN_PROCESS({
    QD_CNET* n = FreshNetwork();
    for (unsigned i = 1; i <= 0xFFFF; ++i) {
      // S1 gets 0x10001 and S65535 gets 0x1FFFF, which requires that PERSON has no built-in
      // subtypes.
      ASSERT_EQ(n->addSubtype(0x10000, "S" + std::to_string(i)), 0x10000u | i);
    }
    EXPECT_EQ(n->addSubtype(0x10000, "one too many"), 0u);
    EXPECT_EQ(n->getID("PERSON:one too many"), 0u);
    while (n->size() <= 0xFFFF) {
      // Ends with 0x10000 types, the highest index being 0xFFFF. If an addition failed, the size
      // would stop growing, so the assertion also prevents an endless loop.
      ASSERT_NE(n->addType("T" + std::to_string(n->size())), 0u);
    }
    EXPECT_EQ(n->addType("LAST"), 0u);
    EXPECT_EQ(n->addComptype("LAST:ONE"), 0u);
    EXPECT_EQ(n->size(), 0x10000u);
    EXPECT_EQ(n->getType(0)->subtypes.size(), 1u);
  });
}

} // namespace
