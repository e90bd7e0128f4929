// The trie dictionary reader on arbitrary files: opening (header, table of
// contents, cipher keys), then exact, longest and all-matches lookups with
// and without an input filter, and the part-of-speech word of simple
// dictionary hits.
//
// Input: the file itself. Lookups probe fixed words and texts made of the
// file's last units, so that letters the file holds are tried.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qd_dictionary.h"
#include "qd_simple_dictionary.h"
#include "qd_trie_dictionary.h"

namespace {

using Text = std::vector<unsigned short>;

void Lookups(const QD_Dictionary& dict, const Text& text, const QD_LookupOptions* options) {
  QD_Dictionary::WordInfo info[8];
  const unsigned length = static_cast<unsigned>(text.size());
  for (int type : {QD_Dictionary::FIND_EXACT, QD_Dictionary::FIND_LONGEST,
                   QD_Dictionary::FIND_ALL_MATCHES}) {
    unsigned count = 8;
    if (dict.Find(type, text.data(), length, nullptr, info, count, options)) {
      QD_FUZZ_CHECK(count >= 1 && count <= 8);
      for (unsigned i = 0; i < count; ++i) {
        QD_FUZZ_CHECK(info[i].length <= length);
        (void)QD_SimpleDictionary::GetPOS(info[i]);  // the record's word must be readable
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  file.Write(data, size);
  (void)QD_TrieDictionary::Sniff(file.Path());
  int result = 0;
  QD_TrieDictionary* dict = QD_TrieDictionary::Create(file.Path(), result);
  QD_FUZZ_CHECK((dict != nullptr) == (result == 1));
  if (!dict) return 0;

  std::vector<Text> texts = {{'a'}, {'a', 'b'}, {'a', 'b', 'c', 'd'}, {0x4E00, 0x4E8C}, {0}};
  Text tail;
  for (size_t i = size >= 32 ? size - 32 : 0; i + 1 < size; i += 2)
    tail.push_back(static_cast<unsigned short>(data[i] | (data[i + 1] << 8)));
  texts.push_back(tail);
  QD_LookupOptions filter;
  const unsigned short skipped[] = {'-', 'b'};
  filter.AddFilterChars(skipped, 2);
  for (const Text& t : texts) {
    Lookups(*dict, t, nullptr);
    Lookups(*dict, t, &filter);
  }
  char notice[120], type[4];
  dict->GetCopyright(notice);
  dict->GetType(type);
  delete dict;
  return 0;
}
