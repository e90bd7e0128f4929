// Encoding lookups by name on arbitrary names: the registry's lookups in
// every width, the UTF-32 form, "base:variation" names and the name test of
// every registered encoding.
//
// Input: the name, as bytes (a NUL inside ends the C string form).
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  for (unsigned long width : {0ul, 1ul, 2ul, 4ul, 3ul}) {
    TextEncoding* e = TextEncoding::Lookup(name.c_str(), width);
    if (e) {
      QD_FUZZ_CHECK(e->HasTokenSize(width));
      QD_FUZZ_CHECK(e->Name() != nullptr);
      QD_FUZZ_CHECK(TextEncoding::Lookup(e->Name(), width) == e ||
                    TextEncoding::Lookup(e->Name(), width) != nullptr);
    }
  }
  CharEncoding::Lookup(name.c_str());
  Char16Encoding::Lookup(name.c_str());
  Char32Encoding::Lookup(name.c_str());

  std::vector<unsigned int> wide(name.begin(), name.end());
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<unsigned char>(name[i]);
  wide.push_back(0);
  TextEncoding::Lookup(wide.data(), 0);

  // The name test with an explicit end, so NUL bytes are part of the name.
  const char* begin = name.data();
  const char* end = begin + name.size();
  const unsigned long count = TextEncoding::Count();
  for (unsigned long i = 0; i < count; ++i) {
    TextEncoding* e = TextEncoding::Lookup(i);
    if (e == nullptr) continue;
    e->HasName(begin, end);
    TextEncoding::SameName(e->Name(), begin, end);
    for (unsigned long k = 0; k < e->CountNicknames(); ++k) e->GetNickname(k);
  }
  return 0;
}
