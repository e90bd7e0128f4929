// Token lists for the tests of the token steps: built from UTF-16 literals
// and shown as UTF-8, so that a failing comparison prints readable text.
#ifndef KYT_TESTS_TRANSLIT_TOKEN_LISTS_H
#define KYT_TESTS_TRANSLIT_TOKEN_LISTS_H

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "translit/transliterator.h"
#include "translit_fixtures.h"

namespace translittest {

using Tokens = std::vector<qd::kyt::internal::KYTToken>;

inline Tokens Make(std::initializer_list<std::u16string_view> texts) {
  Tokens tokens;
  for (std::u16string_view t : texts) tokens.push_back({U(t), true});
  return tokens;
}

inline std::vector<std::string> Texts(const Tokens& tokens) {
  std::vector<std::string> out;
  for (const auto& t : tokens) out.push_back(ToUtf8(t.text));
  return out;
}

inline std::vector<std::string> Utf8s(std::initializer_list<std::u16string_view> texts) {
  std::vector<std::string> out;
  for (std::u16string_view t : texts) out.push_back(ToUtf8(U(t)));
  return out;
}

} // namespace translittest

#endif
