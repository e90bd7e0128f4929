// Links the Korean analyzer library and the utilities only, and analyses
// Korean through the public headers: 학교에 먹었다 gives the word tokens
// 학교에 (keyword 학교) and 먹었다 (dictionary form 먹다).
#include <cstdio>
#include <string>
#include <vector>

#include "linking_dictionaries.h"
#include "qd_hvq_coordinator.h"
#include "qd_hvq_option_set.h"
#include "qd_korean_morphological_analyzer.h"

namespace {

// Returns 1 for a failed check so that Run can sum the failures and go on to report the remaining
// ones.
int Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "failed: %s\n", what);
  return ok ? 0 : 1;
}

int Run(const std::string& dir) {
  QD_HVQ_OptionSet options;
  options.SetDictionaryPath(dir.c_str());
  options.SetUtilitiesDataPath(QD_CHARSET_TABLE_DIR);
  QD_HVQ_Coordinator coordinator(options);
  // The analyzer is built from the coordinator, so an invalid one ends the run here.
  if (Check(coordinator.IsValid(), "coordinator") != 0) return 1;
  QD_KoreanMorphologicalAnalyzer analyzer(coordinator);
  if (Check(analyzer.IsValid(), "analyzer") != 0) return 1;
  std::vector<unsigned short> text = linking::Utf16("학교에 먹었다");
  analyzer.SetBuffer(QD_Char16Buf(text.data(), static_cast<unsigned>(text.size())));
  std::vector<std::vector<unsigned short>> words;
  std::vector<unsigned short> form;
  std::vector<unsigned short> keyword;
  for (;;) {
    unsigned short buffer[64];
    unsigned short dictionaryForm[64];
    QD_XMA_Result r;
    r.token.buffer = buffer;
    r.token.length = 64;
    // The dictionary form needs a buffer of its own beside the token's. Its length is the capacity
    // going in and the length of the form when it is read below.
    r.dictionaryForm.buffer = dictionaryForm;
    r.dictionaryForm.length = 64;
    const int rc = analyzer.NextToken(r);
    if (rc != 1) break;
    // Tokens that are not known words are passed over, so the position in words tells the first
    // word from the second.
    if (!r.IsKnownWord()) continue;
    words.emplace_back(buffer, buffer + r.token.length);
    // Keywords are asked for in the same round, because the result and its buffers last for one
    // pass of the loop.
    if (words.size() == 1) {
      QD_KeywordComponent k[4];
      // Passed in as the size of the array and tested afterwards, so that a call that yields no
      // keyword leaves the list empty and the check below fails.
      unsigned count = 4;
      if (analyzer.GetKeywords(r, k, count) == 1 && count > 0) {
        for (const unsigned short* p = k[0].text; *p != 0; ++p) keyword.push_back(*p);
      }
    }
    if (words.size() == 2 && r.HasDictionaryForm()) {
      form.assign(dictionaryForm, dictionaryForm + r.dictionaryForm.length);
    }
  }
  int failures = Check(words.size() == 2, "two word tokens");
  // The size is tested again because a failed check above does not stop the run.
  failures += Check(words.size() == 2 && words[0] == linking::Utf16("학교에"), "first word");
  failures += Check(keyword == linking::Utf16("학교"), "keyword of the first word");
  failures += Check(form == linking::Utf16("먹다"), "dictionary form of the second word");
  return failures == 0 ? 0 : 1;
}

} // namespace

int main() {
  const std::string dir = linking::MakeKoreanDictionaries();
  if (dir.empty()) return Check(false, "dictionary directory");
  const int rc = Run(dir);
  linking::Remove(dir);
  if (rc == 0) std::printf("Korean analyzed through the public headers\n");
  return rc;
}
