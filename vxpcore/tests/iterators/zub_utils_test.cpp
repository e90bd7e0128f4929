// The processors' helpers on a blackboard of their own: the Norwegian
// written form by property, and the copy of the entities found so far.
#include "../framework/log_capture.h"
#include "document_model.h"
#include "qd_blackboard.h"
#include "qd_zub_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace itertest;
using qd::zub::NebsElem;
using qd::zub::qd_zub_utils::x_get_nebs;

const char kNynorsk[] = "com.quendalsoft.vxp.map_norwegian_to_nynorsk";

TEST(MapNorwegianLanguageID, ByProperty) {
  struct Row {
    int language;
    const char* property; // null: unset
    int expected;
    const char* info;    // the message on channel 2, or null
    const char* warning; // the message on channel 0, or null
  };
  const Row rows[] = {
      {11, nullptr, 11, nullptr, nullptr},
      {34, "true", 34, nullptr, nullptr},
      {35, nullptr, 35, nullptr, nullptr},
      {0, "yes", 0, nullptr, nullptr},
      {33, nullptr, 34, "VXP: mapped nor to nob.\n", nullptr},
      {33, "true", 35, "VXP: mapped nor to nno.\n", nullptr},
      {33, "yes", 35, "VXP: mapped nor to nno.\n", nullptr},
      {33, "no", 34, "VXP: mapped nor to nob.\n", nullptr},
      {33, "false", 34, "VXP: mapped nor to nob.\n", nullptr},
      {33, "maybe", 34, "VXP: mapped nor to nob.\n",
       "Boolean property 'com.quendalsoft.vxp.map_norwegian_to_nynorsk', value 'maybe' not "
       "recognized.\n"},
      {33, "TRUE", 34, "VXP: mapped nor to nob.\n",
       "Boolean property 'com.quendalsoft.vxp.map_norwegian_to_nynorsk', value 'TRUE' not "
       "recognized.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.language) + " " + (row.property ? row.property : "unset"));
    QD_Blackboard blackboard;
    if (row.property != nullptr) blackboard.SetContextProperty(kNynorsk, row.property);
    LogCapture capture;
    EXPECT_EQ(MapNorwegianLanguageID(QD_LanguageID_enum(row.language), &blackboard),
              QD_LanguageID_enum(row.expected));
    std::vector<std::pair<int, std::string>> expected;
    if (row.warning != nullptr) expected.emplace_back(QD_Log::kWarningChannel, row.warning);
    if (row.info != nullptr) expected.emplace_back(QD_Log::kInfoChannel, row.info);
    EXPECT_EQ(capture.Messages(), expected);
  }
  // Without a blackboard there is no property either.
  EXPECT_EQ(MapNorwegianLanguageID(QD_LanguageID_enum(33), nullptr), QD_LanguageID_enum(34));
}

// Five entities over ten tokens at offsets 0-3, 4-9, 10-12, ..., with
// sources 100 + i.
Document FiveEntities() {
  Document d;
  d.offsets = {{0, 3}, {4, 9}, {10, 12}, {13, 14}, {15, 19}, {20, 26}};
  d.has_offsets = true;
  d.entities = {{0, 2, 0x10000}, {5, 6, 0x20000}, {2, 5, 0x30000}, {3, 3, 1}, {1, 2, 2}};
  d.has_entities = true;
  d.uints[39] = {100, 101, 102, 103, 104};
  return d;
}

using Elems = std::vector<std::array<uint32_t, 5>>;

// The call with an array of `capacity` elements: its result, and the
// elements as they are afterwards (0xA5A5A5A5 where nothing was written).
std::pair<unsigned, Elems> Copy(const Document& d, unsigned capacity,
                                LogCapture* capture = nullptr) {
  QD_Blackboard blackboard;
  PostDocument(blackboard, d, false);
  std::vector<NebsElem> array(capacity);
  std::memset(array.data(), 0xA5, array.size() * sizeof(NebsElem));
  if (capture != nullptr) capture->Clear();
  const unsigned result = x_get_nebs(&blackboard, array.data(), capacity);
  Elems out;
  for (const NebsElem& e : array) out.push_back({e.start, e.end, e.type, e.source, e.length});
  return {result, out};
}

const std::array<uint32_t, 5> kUntouched = {0xA5A5A5A5, 0xA5A5A5A5, 0xA5A5A5A5, 0xA5A5A5A5,
                                            0xA5A5A5A5};

unsigned Count(const Document& d) {
  QD_Blackboard blackboard;
  PostDocument(blackboard, d, false);
  return x_get_nebs(&blackboard, nullptr, 0);
}

TEST(EntityCopy, CountsAndFills) {
  const Document d = FiveEntities();
  EXPECT_EQ(Count(d), 5u);
  // Capacity 2 of five: two filled, 0 returned. The lengths 8 (0-3 and
  // 4-9) and 6 (20-26) leave out the gap between the tokens.
  EXPECT_EQ(Copy(d, 2),
            (std::pair<unsigned, Elems>(0, {{0, 2, 0x10000, 100, 8}, {5, 6, 0x20000, 101, 6}})));
  // All of them, and room to spare: an empty span has length 0.
  EXPECT_EQ(Copy(d, 6), (std::pair<unsigned, Elems>(0, {{0, 2, 0x10000, 100, 8},
                                                        {5, 6, 0x20000, 101, 6},
                                                        {2, 5, 0x30000, 102, 7},
                                                        {3, 3, 1, 103, 0},
                                                        {1, 2, 2, 104, 5},
                                                        kUntouched})));
}

TEST(EntityCopy, NoticesThatDisagreeFillNothing) {
  struct Row {
    const char* name;
    std::function<void(Document&)> change;
    unsigned count; // with a null array
    bool warns;     // the missing-source warning
  };
  const Row rows[] = {
      {"no entity notice", [](Document& d) { d.has_entities = false; }, 0, false},
      {"an empty entity notice", [](Document& d) { d.entities.clear(); }, 0, false},
      {"no token offsets", [](Document& d) { d.has_offsets = false; }, 5, false},
      {"no source notice", [](Document& d) { d.uints.erase(39); }, 5, true},
      {"fewer sources", [](Document& d) { d.uints[39].pop_back(); }, 5, false},
      {"more sources", [](Document& d) { d.uints[39].push_back(9); }, 5, false},
      {"a token outside the offsets",
       [](Document& d) {
         d.entities[1] = {5, 7, 1};
       },
       5, false},
      {"a token ending before it starts",
       [](Document& d) {
         d.offsets[1] = {9, 4};
       },
       5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Document d = FiveEntities();
    row.change(d);
    EXPECT_EQ(Count(d), row.count);
    LogCapture capture;
    EXPECT_EQ(Copy(d, 5, &capture), (std::pair<unsigned, Elems>(0, Elems(5, kUntouched))));
    EXPECT_EQ(capture.On(QD_Log::kWarningChannel),
              row.warns ? std::vector<std::string>{"qd_zub_utils: No named entity source notice "
                                                   "found.\n"}
                        : std::vector<std::string>{});
  }
  // A disagreement past the capacity does not matter: only two are copied.
  Document d = FiveEntities();
  d.entities[4] = {1, 40, 2};
  EXPECT_EQ(Copy(d, 2).second[1], (std::array<uint32_t, 5>{5, 6, 0x20000, 101, 6}));
  EXPECT_EQ(x_get_nebs(nullptr, nullptr, 0), 0u);
}

} // namespace
