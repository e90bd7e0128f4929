// The generator of the decomposition tables refuses an inventory that does
// not give what the engine's fixed entries and head classes say: each case
// changes one line of the checked-in inventory and expects the run to fail
// naming the entry it got wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process_runner.h"
#include "reference_program.h"
#include "temp_dir.h"

namespace qd::hwr::engine {
namespace {

const std::string kDataDir = QD_HWR_DATA_DIR "/";

qdtest::ProcessResult Generate(const qdtest::TempDir& dir, const std::string& inventory) {
  const std::string path = dir.write("inventory.txt", inventory);
  return qdtest::RunProcess({"python3", QD_HWR_DECOMPOSITION_GENERATOR, QD_HWR_CHARMAP_DIR,
                             kDataDir + "ending_keys.txt", kDataDir + "particle_keys.txt",
                             kDataDir + "ending_head_classes.txt", path, dir.file("out.cpp")});
}

TEST(DecompositionGenerator, RefusesAnInventoryThatGivesOtherEntries) {
  ASSERT_TRUE(qdtest::ProgramInstalled("python3", "python3"));
  const std::string inventory = qdtest::read_file(kDataDir + "decomposition_inventory.txt");
  ASSERT_FALSE(inventory.empty());
  {
    qdtest::TempDir dir;
    const qdtest::ProcessResult result = Generate(dir, inventory);
    ASSERT_TRUE(qdtest::RanSuccessfully(result));
    EXPECT_NE(result.output.find("1358 entries"), std::string::npos) << result.output;
    EXPECT_NE(qdtest::read_file(dir.file("out.cpp")).find("JosaDecompositionTable[2406]"),
              std::string::npos);
  }
  struct Case {
    const char* line;
    const char* changed; // nullptr: the line is removed
    const char* message;
  };
  const std::vector<Case> cases = {
      // A fixed entry: 가 is the particle 이.
      {"J\t가\t1이\tcommon\n", "J\t가\t1가\tcommon\n", "particle 가 gives 11가, not 11이"},
      // A head class: after the question clause 은가 the particle heads.
      {"E\tㄴ가\tA은가\tcommon,clause,closed\n", "E\tㄴ가\tA은가\tcommon,closed\n",
       "ending ㄴ가를 gives 0A*은가 1을: head class A, not 1"},
      // A key no item covers.
      {"J\t커녕\t3커녕\tcommon\n", nullptr, "particle key 'ㄴ커녕' cannot be cut"},
      // A decomposition longer than its table allows.
      {"J\t만\t3만\tcommon\n", "J\t만\t3만만만만만\tcommon\n", "is too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string changed = inventory;
    const std::size_t at = changed.find(c.line);
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, std::string(c.line).size(), c.changed == nullptr ? "" : c.changed);
    qdtest::TempDir dir;
    const qdtest::ProcessResult result = Generate(dir, changed);
    EXPECT_TRUE(result.started);
    EXPECT_NE(result.exit_status, 0);
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
  }
}

} // namespace
} // namespace qd::hwr::engine
