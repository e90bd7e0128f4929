// The trie dictionary reader on arbitrary files: opening (as a plain trie
// dictionary and as a simple dictionary, with the format sniffer), then
// exact, longest and all-matches lookups and the part of speech of every
// hit.
//
// Input: the file. Lookups probe a few fixed words and the file's last
// units.
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "qd_dictionary.h"
#include "qd_simple_dictionary.h"
#include "qd_trie_dictionary.h"

namespace {

using Text = std::vector<unsigned short>;

void Lookups(const QD_TrieDictionary& dict, const Text& text, const QD_LookupOptions* options,
             bool simple) {
  QD_Dictionary::WordInfo info[8];
  const unsigned length = static_cast<unsigned>(text.size());
  for (int type :
       {QD_Dictionary::FIND_EXACT, QD_Dictionary::FIND_LONGEST, QD_Dictionary::FIND_ALL_MATCHES}) {
    unsigned count = 8;
    if (!dict.Find(type, text.data(), length, nullptr, info, count, options)) continue;
    QD_FUZZ_CHECK(count >= 1 && count <= 8);
    for (unsigned i = 0; i < count; ++i) {
      QD_FUZZ_CHECK(info[i].length <= length);
      if (simple) QD_SimpleDictionary::GetPOS(info[i]);
    }
  }
}

template <class Dict>
void OpenAndProbe(const char* path, const std::vector<Text>& probes, bool simple) {
  int result = 0;
  std::unique_ptr<Dict> dict(Dict::Create(path, result));
  QD_FUZZ_CHECK((dict != nullptr) == (result == 1));
  if (!dict) return;
  char copyright[120];
  char type[4];
  dict->GetCopyright(copyright);
  dict->GetType(type);
  QD_LookupOptions filter;
  const unsigned short skipped[] = {' ', '-'};
  filter.AddFilterChars(skipped, 2);
  for (const Text& t : probes) {
    Lookups(*dict, t, nullptr, simple);
    Lookups(*dict, t, &filter, simple);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  file.Write(data, size);
  std::vector<Text> probes = {Text{'a'}, Text{'a', 'b', 'c'}, Text{'w', 'o', 'r', 'd'},
                              Text{0x6771, 0x4EAC}, Text{'a', '-', 'b'}};
  if (size >= 2) {
    const size_t units = size / 2;
    const size_t take = units < 8 ? units : 8;
    Text tail(take);
    for (size_t i = 0; i < take; ++i) {
      const size_t at = 2 * (units - take + i);
      tail[i] = static_cast<unsigned short>(data[at] | (data[at + 1] << 8));
    }
    probes.push_back(tail);
  }
  QD_TrieDictionary::Sniff(file.Path());
  OpenAndProbe<QD_TrieDictionary>(file.Path(), probes, false);
  OpenAndProbe<QD_SimpleDictionary>(file.Path(), probes, true);
  return 0;
}
