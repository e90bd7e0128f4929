/*
 * Answers category lookups for words from one process-wide dictionary that OpenUserDictionary sets
 * and CloseUserDictionary clears. UserDictionaryValue does the search; the other lookups reduce
 * its result to the first value byte, filter that byte by range, or convert the text first. With
 * nothing open, they answer null or 0, just as for an unknown word.
 */
#include "engine/user_dictionary.h"

#include <cstring>
#include <string>

#include "engine/code_conversion.h"
#include "qd_rook7_dictionary.h"

namespace qd::hwr::engine {

namespace {

constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kValueSize = kUserDictionaryValueSize;
constexpr std::size_t kLongestKey = 55;

QD_Rook7Dictionary*& Dictionary() {
  static QD_Rook7Dictionary* dictionary = nullptr;
  return dictionary;
}

bool IsOwnPath(const char* name) {
  return name[0] == '/' || name[0] == '\\' || (name[0] != 0 && name[1] == ':');
}

} // namespace

int OpenUserDictionary(EngineOptions* options) {
  // The old dictionary goes first, so a failed open leaves none in place rather than the previous
  // one.
  CloseUserDictionary();
  const char* name = options->UserDicName != nullptr ? options->UserDicName : "";
  std::string path = name;
  if (!IsOwnPath(name)) {
    path = std::string(options->DicDirPath != nullptr ? options->DicDirPath : "") + name;
  }
  QD_Rook7Dictionary* opened = nullptr;
  if (QD_Rook7Dictionary::Create(path.c_str(), kRecordSize, kValueSize, opened, "main") != 1 ||
      opened == nullptr) {
    options->statusCode = 21;
    return 1;
  }
  Dictionary() = opened;
  return 0;
}

void CloseUserDictionary() {
  if (Dictionary() != nullptr) {
    QD_Rook7Dictionary::Destroy(Dictionary());
    Dictionary() = nullptr;
  }
}

const std::uint8_t* UserDictionaryValue(const char* text) {
  const QD_Rook7Dictionary* dictionary = Dictionary();
  const std::size_t length = std::strlen(text);
  // The upper bound keeps the widened key inside its 55-unit array.
  if (dictionary == nullptr || length < 2 || length > kLongestKey) {
    return nullptr;
  }
  unsigned short key[kLongestKey];
  for (std::size_t i = 0; i < length; ++i) {
    // Without the unsigned cast, a signed char 0xB0 would widen to 0xFFB0 instead of 0x00B0 and
    // miss its key.
    key[i] = static_cast<unsigned char>(text[i]);
  }
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!dictionary->FindExact(key, static_cast<unsigned>(length), nullptr, &info, count, nullptr) ||
      count == 0 || info.value == nullptr) {
    return nullptr;
  }
  return static_cast<const std::uint8_t*>(info.value);
}

int UserDictionaryLookup(const char* text) {
  const std::uint8_t* value = UserDictionaryValue(text);
  return value != nullptr ? value[0] : 0;
}

int LookupUserNoun(const char* text) {
  const int value = UserDictionaryLookup(text);
  // A miss (0) also passes the first test and stays 0; 12 belongs to neither this range nor the
  // predicate one.
  return value < 12 || value == 100 ? value : 0;
}

int LookupUserPredicate(const char* text) {
  const int value = UserDictionaryLookup(text);
  return value >= 13 && value <= 93 ? value : 0;
}

int LookupUserWordEucKr(const char* text) {
  // Conversion may add one byte, so 53 bytes can become 54 plus the NUL, which fits the 56-byte
  // buffer.
  if (std::strlen(text) > 53) {
    return 0;
  }
  char engine[56];
  EucKrToCombination(text, engine);
  return UserDictionaryLookup(engine);
}

} // namespace qd::hwr::engine
