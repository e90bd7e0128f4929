// The four lookup maps of one table-driven scheme, built from its constant
// tables on the first translation and freed with the environment.
#ifndef KYT_TRANSLIT_SIMPLE_XLIT_SINGLETON_H
#define KYT_TRANSLIT_SIMPLE_XLIT_SINGLETON_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/registered_singleton.h"
#include "qd_thread.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// One constant table row: NUL-terminated UTF-16 key and replacement. A table
// ends at the first row whose key is null.
struct SimpleXLitMappingTable {
  const char16_t* key;
  const char16_t* replacement;
};

// A run of 16-bit units inside a text, for looking keys up without a copy.
using ustrView = std::basic_string_view<unsigned short, qd_us_char_traits>;

// Orders keys by unsigned 16-bit units (a proper prefix first) and lets a
// view be looked up directly.
struct ustrLess {
  using is_transparent = void;
  bool operator()(ustrView a, ustrView b) const { return a < b; }
};

// An in-memory table: keys ordered by unsigned 16-bit units, and the length
// of the longest key (0 when empty).
struct ustrMap {
  // One key with its replacement, as the index holds them.
  struct Row {
    qd_ustring key;
    qd_ustring replacement;
  };

  // The keys whose first unit has one value of the low byte: few of them
  // as rows, many only by the length of the longest. The rows hold the
  // longer keys first, by their second unit and then longest first, and
  // the one-unit keys from singleFrom on; secondUnits has one bit per value
  // of the low six bits of a longer key's second unit, so that a text whose
  // second unit has no bit can only match a one-unit key.
  struct Group {
    std::vector<Row> rows;
    unsigned longest = 0;
    bool many = false;
    uint64_t secondUnits = 0;
    size_t singleFrom = 0;
  };
  static const size_t kFewRows = 16;

  std::map<qd_ustring, qd_ustring, ustrLess> entries;
  unsigned maxKeyLength = 0;
  // After index(): the keys grouped by the low byte of their first unit.
  // The longest key at a position is then the first row of a small group
  // that matches there, or for a large group found in entries by trying
  // the group's lengths, longest first. Without index() every length up
  // to maxKeyLength is tried in entries.
  std::vector<Group> byFirstUnit;

  bool indexed() const { return !byFirstUnit.empty(); }
  void index() {
    byFirstUnit.assign(256, {});
    for (const auto& entry : entries) {
      if (entry.first.empty()) continue;
      Group& group = byFirstUnit[entry.first[0] & 0xFF];
      group.rows.push_back({entry.first, entry.second});
      const unsigned length = static_cast<unsigned>(entry.first.size());
      if (length > group.longest) group.longest = length;
    }
    for (Group& group : byFirstUnit) {
      if (group.rows.size() > kFewRows) {
        group.many = true;
        group.rows.clear();
        group.rows.shrink_to_fit();
      }
      std::stable_sort(group.rows.begin(), group.rows.end(), [](const Row& a, const Row& b) {
        const bool longA = a.key.size() > 1, longB = b.key.size() > 1;
        if (longA != longB) return longA;
        if (longA && a.key[1] != b.key[1]) return a.key[1] < b.key[1];
        return a.key.size() > b.key.size();
      });
      group.singleFrom = group.rows.size();
      for (size_t i = 0; i < group.rows.size(); ++i) {
        const qd_ustring& key = group.rows[i].key;
        if (key.size() > 1) {
          group.secondUnits |= uint64_t{1} << (key[1] & 63);
        } else if (group.singleFrom == group.rows.size()) {
          group.singleFrom = i;
        }
      }
    }
  }
};

class SimpleXLitSingleton : public RegisteredSingleton {
 public:
  SimpleXLitSingleton() = default;
  ~SimpleXLitSingleton() override { Finalize(); }

  void Initialize(const std::string&) override {} // the tables need no files
  // Runs only while no translator exists, so it takes no lock.
  void Finalize() override;
  // Builds the maps once, in the order INITIAL, main, FINAL, ENTIRE; later
  // calls ignore their tables. A later row with the same key wins.
  void FullyInitialize(const SimpleXLitMappingTable* initial, const SimpleXLitMappingTable* main,
                       const SimpleXLitMappingTable* final, const SimpleXLitMappingTable* entire);

  // Read after FullyInitialize returns.
  const ustrMap* initialMap() const { return maps_[0].get(); }
  const ustrMap* mainMap() const { return maps_[1].get(); }
  const ustrMap* finalMap() const { return maps_[2].get(); }
  const ustrMap* entireMap() const { return maps_[3].get(); }
  // How many times the maps were built (for diagnostics and tests).
  unsigned builds() const { return builds_; }

 private:
  std::unique_ptr<ustrMap> maps_[4];
  QD_UTIL::Mutex mutex_;
  bool initialized_ = false;
  unsigned builds_ = 0;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
