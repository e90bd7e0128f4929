// The Unicode Character Database files, read with the test support's
// reader (not through the table generator) as the independent reference of
// the character tests. Each file is parsed at most once per process, on
// first use; a missing file throws, naming the package to install.
#ifndef QD_TESTS_CHARS_UCD_REFERENCE_H
#define QD_TESTS_CHARS_UCD_REFERENCE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ucd {

constexpr std::uint32_t kCodeSpace = 0x110000;

// A Unicode version as major * 100 + minor; 0 for unassigned.
using Age = int;
constexpr Age kDatabaseAge = 400;    // the character database: Unicode 4.0(.1)
constexpr Age kGenericCaseAge = 401; // the generic case folding: Unicode 4.1

// DerivedAge.txt: the version that assigned each code point.
Age AgeOf(std::uint32_t cp);
inline bool AssignedBy(std::uint32_t cp, Age version) {
  const Age a = AgeOf(cp);
  return a != 0 && a <= version;
}

// One line of UnicodeData.txt (ranges given by First/Last lines expanded).
struct Character {
  std::string name;
  std::string category;
  int combining_class = 0;
  std::string bidi;
  std::string decomposition; // as in the file, with its <tag>
  std::string decimal, digit, numeric;
  bool mirrored = false;
  std::uint32_t upper = 0, lower = 0; // 0 when none
};

// The UnicodeData.txt entry of a code point, or null when it has none.
const Character* Find(std::uint32_t cp);

// The values of a "range; value" file (EastAsianWidth.txt, LineBreak.txt,
// Scripts.txt).
class ValueFile {
 public:
  static const ValueFile& Get(const std::string& file);
  // The value of a code point, "" when the file does not list it.
  const std::string& operator[](std::uint32_t cp) const {
    return names_[cp < kCodeSpace ? index_[cp] : 0];
  }

 private:
  std::vector<std::string> names_{""};
  std::vector<std::uint8_t> index_ = std::vector<std::uint8_t>(kCodeSpace, 0);
};

// The code points that have a binary property in PropList.txt or
// DerivedCoreProperties.txt (a property the file does not list throws).
const std::vector<bool>& Property(const std::string& file, const std::string& property);

// BidiMirroring.txt: code point to its mirror image.
const std::map<std::uint32_t, std::uint32_t>& Mirrors();

// CaseFolding.txt entries of status C and S.
const std::map<std::uint32_t, std::uint32_t>& SimpleCaseFolding();

// The numeric field of UnicodeData ("1/3", "-1/2", "12") as a float.
float ParseNumeric(const std::string& text);

// The decomposition field split into its code points; tag receives the
// <tag> or "" for a canonical decomposition.
std::vector<std::uint32_t> Decomposition(const Character& c, std::string* tag);

} // namespace ucd

#endif
