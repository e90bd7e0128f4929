// Debian's iso-codes data (/usr/share/iso-codes/json), the independent
// reference of the script and language registries. Each file is a JSON
// object whose one member is an array of flat objects of strings, such as
// {"alpha_4": "Latn", "name": "Latin", "numeric": "215"}.
#ifndef QD_TESTS_REGISTRIES_ISO_CODES_REFERENCE_H
#define QD_TESTS_REGISTRIES_ISO_CODES_REFERENCE_H

#include <map>
#include <string>
#include <vector>

namespace iso_codes {

// One entry: member name to value, strings only (UTF-8).
using Entry = std::map<std::string, std::string>;

// The entries of the array named `list` in a JSON text. Throws
// std::runtime_error, naming the offset, when the text is not JSON or not of
// that shape.
std::vector<Entry> ParseList(const std::string& json, const std::string& list);

// ParseList over a file of /usr/share/iso-codes/json, read once per process.
const std::vector<Entry>& Load(const std::string& file, const std::string& list);

// The value of a member, "" when the entry has none.
const std::string& Get(const Entry& entry, const std::string& member);

} // namespace iso_codes

#endif
