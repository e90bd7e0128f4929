// The irregular-verb table: every key reads as its verb's dictionary form,
// a proper prefix that is no key reads as none, and a longer text is read
// by its longest prefix that begins a key.
#include "ja_analyzer/japanese_morpheme.h"
#include "japanese_morpheme_maker.h"
#include "japanese_verb_form_keys.h"
#include "qd_token_allocator.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::u16string Read(const std::u16string& text) {
  std::vector<unsigned short> form;
  if (!QD_JapaneseMorpheme::LookUpVerbForm(reinterpret_cast<const unsigned short*>(text.data()),
                                           static_cast<unsigned>(text.size()), form))
    return u"<none>";
  return std::u16string(form.begin(), form.end());
}

TEST(JapaneseVerbForms, EveryKeyAndPrefix) {
  ASSERT_EQ(std::size(qdtest::kJaVerbFormKeys), 921u);
  std::set<std::u16string> keys;
  // The full key set has to exist before the main loop, because a proper prefix of one key may
  // itself be a key. Such a prefix is passed over below and checked on its own turn.
  for (const auto& k : qdtest::kJaVerbFormKeys) keys.insert(k.key);
  std::size_t index = 0;
  for (const auto& k : qdtest::kJaVerbFormKeys) {
    ++index;
    const std::u16string key(k.key);
    EXPECT_EQ(Read(key), k.form) << "key " << index;
    // n stops short of key.size(), so the key itself is not tried here and a one-unit key has no
    // prefixes to check.
    for (std::size_t n = 1; n < key.size(); ++n) {
      const std::u16string prefix = key.substr(0, n);
      if (keys.count(prefix) == 0) {
        EXPECT_EQ(Read(prefix), u"<none>") << "a prefix of key " << index;
      }
    }
  }
}

TEST(JapaneseVerbForms, InflectedVerbResults) {
  struct Case {
    std::u16string text;
    std::u16string form;
  };
  // A tail after a complete key does not matter, so きましたね still gives 来る. A text that stops inside
  // a key gives nothing: いらなか has no form although いらなかった gives いる.
  const Case cases[] = {
      {u"きました", u"来る"},     {u"来ました", u"来る"},   {u"きましたね", u"来る"},
      {u"いらなかった", u"いる"}, {u"しまった", u"しまう"}, {u"ね", u"<none>"},
      {u"いらなか", u"<none>"},
  };
  qdtest::JaMorphemeMaker maker;
  QD_XMA_Result_Allocator results(8);
  QD_TokenAllocator tokens(8);
  for (const Case& c : cases) {
    const QD_XMA_Result* r =
        maker.Make(c.text, 0x40000, 0, 0x100000)->CreateResult(&results, &tokens);
    // The form is read by pointer and length, so no terminating zero is relied on.
    const std::u16string form =
        r->HasDictionaryForm()
            ? std::u16string(reinterpret_cast<const char16_t*>(r->dictionaryForm.buffer),
                             r->dictionaryForm.length)
            : u"<none>";
    EXPECT_EQ(form, c.form);
  }
}

} // namespace
