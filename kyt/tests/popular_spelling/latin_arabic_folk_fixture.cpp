/*
 * Builds the data root on which the Latin-to-Arabic folk translator tests run and supplies
 * scripted translators for the opposite direction. The name table feeds both the person lexicon
 * and the grammar dictionary; SetUp writes these and a small spelling model to a temporary
 * directory, then opens the environment there. A back-translator factory registers itself for one
 * pair, and the translators it creates answer from the test's BackScript and record their use in
 * it. The Describe functions flatten candidates into strings for comparison.
 */
#include "latin_arabic_folk_fixture.h"

#include "arabic_names/cleaner/cleaner_text.h"
#include "folk_model_writer.h"
#include "framework/base_translator.h"
#include "framework/registry.h"
#include "framework/translator_result.h"

namespace latnaratest {

// Copies unit by unit between the two string types, with no conversion or normalisation, so vowel
// marks keep their order.
std::u16string U16(const qd_ustring& s) { return std::u16string(s.begin(), s.end()); }
qd_ustring Q(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }
std::string Utf8(const qd_ustring& s) { return QD_VORLIX::Utf16ToUtf8(s); }

// Casts plain numbers to the enums without checking them.
QD_Text_Domain Domain(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

// The lam carries no mark: a test adds the sukun itself where one is due, as before Hasan, and
// leaves it out before Rahman, whose first letter is doubled instead.
const std::u16string kAl = u"\u0627\u064E\u0644";
const std::u16string kNurV = u"\u0646\u064F\u0648\u0631";
const std::u16string kHasanV = u"\u062D\u064E\u0633\u064E\u0646";
const std::u16string kRahmanV = u"\u0631\u064E\u062D\u0652\u0645\u064E\u0646";
const std::u16string kShamsV = u"\u0634\u064E\u0645\u0652\u0633";
const std::u16string kNuruddinV =
    u"\u0646\u064F\u0648\u0631\u0627\u0644\u062F\u0651\u0650\u064A\u0646";
const std::u16string kAbuAbdallahV =
    u"\u0623\u064E\u0628\u064F\u0648\u0639\u064E\u0628\u0652\u062F\u0627\u0644\u0644\u0647";
const std::u16string kZaidV = u"\u0632\u064E\u064A\u0652\u062F";

const std::u16string kFixtureAlternations = u"u->ou|oo.5&i->ee.5&s->ss.5&al->^el.5";

// FixtureGrammar refers to these names by position, so new ones belong at the end; inserting one
// earlier would silently shift the forms of every spelling after it. The list is built on the
// first call and then shared.
const std::vector<FixtureName>& FixtureNames() {
  static const std::vector<FixtureName> names = {
      {u"\u0646\u0648\u0631", kNurV, u"Nur", false},
      {u"\u0646\u0648\u0631\u0627", u"\u0646\u0648\u0631\u0627", u"Nora|en@", true},
      {u"\u062D\u0633\u0646", kHasanV, u"Hasan", false},
      {u"\u0631\u062D\u0645\u0646", kRahmanV, u"Rahman", false},
      {u"\u0634\u0645\u0633", kShamsV, u"Shams", false},
      {u"\u0646\u0648\u0631\u0627\u0644\u062F\u064A\u0646", kNuruddinV, u"Nuruddin", false},
      {u"\u0627\u0628\u0648\u0639\u0628\u062F\u0627\u0644\u0644\u0647", kAbuAbdallahV,
       u"Abu Abdallah", false},
      {u"\u0632\u064A\u062F", kZaidV, u"Zaid", false},
      {u"\u0628\u064A\u064A\u0631", u"\u0628\u064A\u064A\u0631", u"Pierre|fr@", true},
      // Analysable, so that only the filter keeps them out.
      {u"\u0624\u0632\u064A\u062F", u"\u0624\u0632\u064A\u062F", u"Uzaid", false},
      {u"\u0626\u0632\u064A\u062F", u"\u0626\u0632\u064A\u062F", u"Izaid", false},
  };
  return names;
}

// The order of forms under a spelling matters: the tests expect "nur" to give Nur first and the
// foreign Nora second. "hasan" and "hassan" lead to the same form.
std::vector<qdtest::GrammarEntry> FixtureGrammar() {
  const auto& n = FixtureNames();
  return {
      {u"nur", {n[0].written, n[1].written}},
      {u"hasan", {n[2].written}},
      {u"hassan", {n[2].written}},
      {u"rahman", {n[3].written}},
      {u"shams", {n[4].written}},
      {u"nuruddin", {n[5].written}},
      {u"abuabdallah", {n[6].written}},
      // A hamza-seated first letter is dropped, the other kept.
      {u"zaid", {u"\u0624\u0632\u064A\u062F", n[7].written, u"\u0626\u0632\u064A\u062F"}},
      {u"pierre", {n[8].written}},
      // Five names under one spelling.
      {u"multi", {n[0].written, n[2].written, n[3].written, n[4].written, n[7].written}},
  };
}

// Everything is written before the environment is opened on the directory. The Latin-to-Arabic
// model is loaded later still, when a translator is created, which lets a test delete it after
// SetUp and see the creation fail.
void LatinArabicFolk::SetUp() {
  qdtest::ArabicModelsContent content;
  qdtest::ArabicLexicon lexicon;
  qdtest::AddArabicNameAffixes(lexicon);
  for (const FixtureName& n : FixtureNames()) {
    // Foreign names take an extra argument, and their glosses in the table carry the "@" as well;
    // the flag and the gloss have to agree.
    if (n.foreign)
      qdtest::AddArabicProperNoun(lexicon, n.written, n.vocalized, n.gloss, 22);
    else
      qdtest::AddArabicProperNoun(lexicon, n.written, n.vocalized, n.gloss);
  }
  // Assigned only once the loop has filled the lexicon with the affixes and all the names.
  content.personLexicon = lexicon;
  content.grammarEntries = FixtureGrammar();
  content.grammar = kFixtureAlternations;
  qdtest::WriteArabicModelsRoot(content, root_.path());
  // One letter per unit, so that the garbage model can spell any word of
  // z, y and d; the name tree knows only zyd.
  qdtest::WriteFolkModel(
      root_.path(), "latn_ara",
      qdtest::FolkSpellingModel({{"\u0632", "z"}, {"\u064A", "y"}, {"\u062F", "d"}},
                                {{"\u0632", "\u064A", "\u062F"}}));
  // Get returns an owning pointer, held here until TearDown.
  environment_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
}

// Closes the environment while the temporary directory still exists.
void LatinArabicFolk::TearDown() { environment_.reset(); }

// Only the source language varies. The environment from SetUp must be open when this is called.
std::unique_ptr<qd::kyt::internal::TranslatorLatnFolkToArabArNative> LatinArabicFolk::Make(
    int language) {
  return std::make_unique<qd::kyt::internal::TranslatorLatnFolkToArabArNative>(
      Domain(215, language, 1997), Domain(160, 2, 1999));
}

namespace {

// Holds a reference to the test's BackScript, which therefore has to outlive every translator made
// from it.
class BackTranslator : public qd::kyt::internal::BaseTranslator {
 public:
  using BaseTranslator::TranslateName;
  BackTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target, BackScript& script)
      : BaseTranslator(source, target), script_(script) {
    // created only grows, while live falls again in the destructor, so a test can tell how many
    // were made from how many still exist.
    ++script_.created;
    ++script_.live;
  }
  ~BackTranslator() override { --script_.live; }
  bool SetOptions(unsigned options) override {
    // Recorded before the base class sees the value, so the list shows each call in order,
    // whatever the base returns.
    script_.options.push_back(options);
    return BaseTranslator::SetOptions(options);
  }
  // Gives at most one result, with confidence 1.0, and ignores the length, language and capacity
  // arguments.
  void TranslateName(
      const unsigned short* name, unsigned, unsigned, unsigned,
      std::vector<std::unique_ptr<qd::kyt::internal::TranslatorResult>>& results) const override {
    // Counted before the lookup, so names absent from the table count as asked too.
    ++script_.asked;
    // The common path has composed the name; the table holds composed text.
    auto found = script_.table.find(U16(qd_ustring(name)));
    // An unknown name is no error: the results are left as they were.
    if (found == script_.table.end()) return;
    // A named copy keeps the buffer alive while the result is constructed from its c_str().
    const qd_ustring text = Q(found->second);
    results.push_back(
        std::make_unique<qd::kyt::internal::TranslatorResult>(text.c_str(), 1.0, nullptr, 0.0));
  }

 private:
  BackScript& script_;
};

} // namespace

BackTranslatorFactory::BackTranslatorFactory(const QD_Text_Domain& target, BackScript& script)
    : script_(script) {
  // The source domain equals the target domain of Make, so this pair takes that translator's
  // output back. The registry receives a plain pointer to this object, which must stay alive while
  // its pair is in use.
  qd::kyt::internal::Singleton::GetTheSingleton()->RegisterFactory(
      qd::kyt::TranslationPair(Domain(160, 2, 1999), target, nullptr, 0), this);
}

BackTranslatorFactory::~BackTranslatorFactory() = default; // the base unregisters

// The caller owns the new translator; all translators from one factory share the same script.
qd::kyt::Translator* BackTranslatorFactory::CreateTranslator(const qd::kyt::TranslationPair& pair) {
  return new BackTranslator(pair.GetSourceDomain(), pair.GetTargetDomain(), script_);
}

// Absent flags become "-", so there are always five fields: a plain Nur with pos "Name" ends in
// "|Nur|Name|-|-", and with the article in "|Nur|Name|article|-".
std::string Describe(const std::u16string& vocalized, const std::string& gloss,
                     const std::string& pos, bool article, bool roundTrip) {
  return Utf8(Q(vocalized)) + "|" + gloss + "|" + pos + "|" + (article ? "article" : "-") + "|" +
         (roundTrip ? "roundTrip" : "-");
}

// Keeps the candidates' order, so comparing the lists checks the ranking as well as the contents.
std::vector<std::string> Describe(const std::vector<qd::kyt::internal::DictResult>& candidates) {
  std::vector<std::string> out;
  for (const auto& d : candidates)
    out.push_back(Describe(U16(d.vocalized), Utf8(d.gloss), Utf8(d.pos), d.article, d.roundTrip));
  return out;
}

} // namespace latnaratest
