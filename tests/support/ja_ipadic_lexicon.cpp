/*
 * Turns IPADIC entries into lexicon records of part of speech, subclass, conjugation and frequency
 * bits, and hands them to a lexicon writer. An entry's cost is first reduced to a frequency flag,
 * then its leading feature picks the branch that classifies it. Verbs and adjectives are cut into
 * a stem and an ending where possible, so one entry can feed two texts. The branches share one
 * collector that merges matching records, so the word map is taken from it only after the last
 * entry.
 */
#include "ja_ipadic_lexicon.h"

#include <array>
#include <utility>

namespace qdtest {
namespace {

constexpr uint32_t kPosAdnominal = 0x1;
constexpr uint32_t kPosAdjective = 0x2;
constexpr uint32_t kPosAdjectivalNoun = 0x4;
constexpr uint32_t kPosAdverb = 0x8;
constexpr uint32_t kPosOtherWord = 0x10; // conjunctions and prefixes
constexpr uint32_t kPosSuffix = 0x20;    // inflection suffix or auxiliary
constexpr uint32_t kPosHonorific = 0x80;
constexpr uint32_t kPosInterjection = 0x100;
constexpr uint32_t kPosNoun = 0x400;
constexpr uint32_t kPosNumeral = 0x1000;
constexpr uint32_t kPosProper = 0x2000;
constexpr uint32_t kPosCounter = 0x8000;
constexpr uint32_t kPosParticle = 0x20000;
constexpr uint32_t kPosVerb = 0x40000;
constexpr uint32_t kPosV1Stem = 0x80000;
constexpr uint32_t kPosV5Stem = 0x100000;
constexpr uint32_t kPosVerbalNoun = 0x200000;
constexpr uint32_t kPosVsStem = 0x400000;
constexpr uint32_t kPosWordSuffix = 0x2000000;

constexpr uint32_t kSubposInflection = 0x1000;
constexpr uint32_t kSubposCopula = 0x10;

// The classes from FiveRowClass occupy bits 0x1 to 0x100, so a conjugation value can hold their
// union with these flags.
constexpr uint32_t kConjugOneRow = 0x10000;
constexpr uint32_t kConjugAdjective = 0x20000;
constexpr uint32_t kConjugSuru = 0x40000;
constexpr uint32_t kConjugZuru = 0x80000;
constexpr uint32_t kConjugK2 = 0x800;
// Ending classes that may share one record.
constexpr uint32_t kConjugShared = 0x1FF | kConjugOneRow | kConjugAdjective;

bool StartsWith(const std::u16string& s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && std::u16string_view(s).substr(0, prefix.size()) == prefix;
}
bool EndsWith(const std::u16string& s, std::u16string_view suffix) {
  return s.size() >= suffix.size() &&
         std::u16string_view(s).substr(s.size() - suffix.size()) == suffix;
}

// The five-row class of a row letter of 五段・X行 / 四段・X行.
uint32_t FiveRowClass(char16_t row) {
  switch (row) {
  case u'バ': return 0x1;
  case u'ガ': return 0x2;
  case u'カ': return 0x4;
  case u'マ': return 0x8;
  case u'ナ': return 0x10;
  case u'ラ': return 0x20;
  case u'サ': return 0x40;
  case u'タ': return 0x80;
  case u'ワ':
  case u'ハ': return 0x100;
  // AddVerb takes 0 as an unknown row and keeps the form whole.
  default: return 0;
  }
}

// A lower bit means a more frequent word and a smaller rank: 0x2 ranks 1, 0x20 ranks 5, and flags
// without any of these bits rank last at 6.
int FlagRank(uint32_t flags) {
  for (int bit = 1; bit <= 5; ++bit)
    if (flags & (1u << bit)) return bit;
  return 6;
}

bool Usable(const std::u16string& s) {
  for (char16_t c : s)
    if (c <= 0x20 || c == 0x7F || c == 0x85 || c == 0xA0 || c == 0x2028 || c == 0x3000 ||
        c == 0xFFFF)
      return false;
  return !s.empty();
}

// Gathers the records of each text, in the order in which they were first added.
class Collector {
 public:
  // One record for text; a record of the same POS, SUBPOS and (shared or
  // exact) CONJUG as an earlier one of the text is merged into it.
  void Add(const std::u16string& text, uint32_t pos, uint32_t subpos, uint32_t conjug,
           uint32_t flags) {
    // This test comes before the map lookup, which would otherwise create an empty word for the
    // rejected text.
    if (!Usable(text)) return;
    std::vector<JaAnalysis>& records = words_[text];
    const bool shared = pos == kPosSuffix && subpos == kSubposInflection &&
                        (conjug & ~kConjugShared) == 0 && conjug != 0;
    for (JaAnalysis& a : records) {
      if (a.pos != pos || a.subpos != subpos) continue;
      const bool aShared = pos == kPosSuffix && subpos == kSubposInflection &&
                           (a.conjug & ~kConjugShared) == 0 && a.conjug != 0;
      // Shareable endings merge with each other whatever their classes; all other records need an
      // equal conjugation. For example, る from a ラ-row verb (0x20) and from a one-row verb
      // (0x10000) become one record with 0x10020.
      if (shared ? !aShared : a.conjug != conjug) continue;
      a.conjug |= conjug;
      // The most frequent source decides: merging 0x8 with 0x2 keeps 0x2.
      if (FlagRank(flags) < FlagRank(a.flags)) a.flags = flags;
      return;
    }
    records.push_back({pos, subpos, conjug, flags, {}});
  }
  // Moves the map out, so it is meant as the last call on a collector.
  std::map<std::u16string, std::vector<JaAnalysis>> Take() { return std::move(words_); }

 private:
  std::map<std::u16string, std::vector<JaAnalysis>> words_;
};

// Indices count from the field after the cost: 0 is the part of speech, 4 the conjugation type, 5
// the form and 6 the base form. A missing field reads as "*"; the static string keeps the returned
// reference valid.
const std::u16string& Feature(const IpadicEntry& e, size_t i) {
  static const std::u16string kNone = u"*";
  return i < e.features.size() ? e.features[i] : kNone;
}

// A stem and its ending, or false when the form does not start with the
// stem (or the stem is empty).
bool Split(const std::u16string& surface, const std::u16string& stem, std::u16string& ending) {
  if (stem.empty() || !StartsWith(surface, stem)) return false;
  ending = surface.substr(stem.size());
  return true;
}

// Literary and contracted colloquial forms; in running modern text their
// short surfaces (す, ん, りゃ) are nearly always pieces of other words.
bool RareForm(const std::u16string& form) {
  return form == u"文語基本形" || StartsWith(form, u"体言接続特殊") ||
         StartsWith(form, u"仮定縮約");
}

// Derives the stem from the base form and takes what follows it in the surface as the ending. For
// 書い with base 書く in the カ row, 書 becomes a five-row stem of class 0x4 and い an ending of the same
// class. Forms that cannot be cut this way are added whole as plain verbs.
void AddVerb(Collector& c, const IpadicEntry& e, uint32_t flags) {
  if (RareForm(Feature(e, 5))) return;
  const std::u16string& type = Feature(e, 4);
  const std::u16string& base = Feature(e, 6);
  const std::u16string& surface = e.surface;
  std::u16string ending;
  auto whole = [&] { c.Add(surface, kPosVerb, 0, 0, flags); };
  // Endings carry no frequency flag; the entry's flag goes to the stem.
  auto endingOf = [&](uint32_t conjug) {
    if (!ending.empty()) c.Add(ending, kPosSuffix, kSubposInflection, conjug, 0);
  };

  if ((StartsWith(type, u"五段・") || StartsWith(type, u"四段・")) && type.size() > 3) {
    const uint32_t cls = FiveRowClass(type[3]);
    // The empty check keeps size() - 1 from wrapping around; an empty stem then fails in Split and
    // the form stays whole.
    const std::u16string stem = base.empty() ? base : base.substr(0, base.size() - 1);
    if (cls == 0 || !Split(surface, stem, ending)) return whole();
    // A form that is the bare stem (体言接続特殊２) is the stem itself: as a
    // whole verb it would be a one-character verb cheaper than most nouns.
    c.Add(stem, kPosV5Stem, 0, cls, flags);
    return endingOf(cls);
  }
  if (StartsWith(type, u"一段")) {
    if (!EndsWith(base, u"る")) return whole();
    const std::u16string stem = base.substr(0, base.size() - 1);
    if (!Split(surface, stem, ending)) return whole();
    c.Add(stem, kPosV1Stem, 0, 0, flags);
    return endingOf(kConjugOneRow);
  }
  // This must precede the wider サ変 test, which also matches this type: there the base する would
  // leave an empty stem, and the form would become a whole verb instead of an ending.
  if (type == u"サ変・スル") {
    c.Add(surface, kPosSuffix, kSubposInflection, kConjugSuru, 0);
    return;
  }
  if (StartsWith(type, u"サ変") && (EndsWith(type, u"スル") || EndsWith(type, u"ズル"))) {
    const bool zuru = EndsWith(type, u"ズル");
    const std::u16string_view tail = zuru ? u"ずる" : u"する";
    if (!EndsWith(base, tail)) return whole();
    const std::u16string stem = base.substr(0, base.size() - 2);
    // Unlike the branches above, an empty ending is not accepted here. 愛し with base 愛する passes and
    // gives the stem 愛 and the ending し.
    if (!Split(surface, stem, ending) || ending.empty()) return whole();
    c.Add(stem, kPosVsStem, 0, zuru ? 0x200 : 0x40, flags);
    return endingOf(zuru ? kConjugZuru : kConjugSuru);
  }
  // Forms of these two bases are recorded whole as endings, without a stem; other カ変 verbs stay
  // whole verbs.
  if (StartsWith(type, u"カ変") && (base == u"来る" || base == u"くる")) {
    c.Add(surface, kPosSuffix, kSubposInflection, kConjugK2, 0);
    return;
  }
  whole();
}

void AddAdjective(Collector& c, const IpadicEntry& e, uint32_t flags) {
  const std::u16string& type = Feature(e, 4);
  const std::u16string& base = Feature(e, 6);
  std::u16string ending;
  if ((type == u"形容詞・アウオ段" || type == u"形容詞・イ段") && EndsWith(base, u"い")) {
    const std::u16string stem = base.substr(0, base.size() - 1);
    if (Split(e.surface, stem, ending)) {
      c.Add(stem, kPosAdjective, 0, 0, flags);
      // く from 高く may meet the く of a カ-row verb here; the two share one record with 0x20004.
      if (!ending.empty()) c.Add(ending, kPosSuffix, kSubposInflection, kConjugAdjective, 0);
      return;
    }
  }
  // A form that was not cut carries the adjective class itself, which the stem record above leaves
  // at 0.
  c.Add(e.surface, kPosAdjective, 0, kConjugAdjective, flags);
}

// Subtypes not named here stay plain nouns with subclass 0.
void AddNoun(Collector& c, const IpadicEntry& e, uint32_t flags) {
  const std::u16string& sub1 = Feature(e, 1);
  const std::u16string& sub2 = Feature(e, 2);
  const std::u16string& sub3 = Feature(e, 3);
  uint32_t pos = kPosNoun, subpos = 0;
  if (sub1 == u"数") {
    pos = kPosNumeral;
  } else if (sub1 == u"固有名詞") {
    pos = kPosProper;
    if (sub2 == u"人名")
      subpos = sub3 == u"姓" ? 0x100000 : sub3 == u"名" ? 0x200000 : 0x300000;
    else if (sub2 == u"地域")
      subpos = 0x80000;
  } else if (sub1 == u"接尾") {
    if (sub2 == u"助数詞") {
      pos = kPosCounter;
    } else if (sub2 == u"地域") {
      pos = kPosWordSuffix;
      subpos = 0x10000000;
    } else if (sub2 == u"人名") {
      pos = kPosHonorific;
    } else {
      pos = kPosWordSuffix;
    }
  } else if (sub1 == u"サ変接続") {
    pos = kPosVerbalNoun;
  } else if (sub1 == u"形容動詞語幹") {
    pos = kPosAdjectivalNoun;
  }
  c.Add(e.surface, pos, subpos, 0, flags);
}

} // namespace

// Each limit belongs to the next band: 2999 gives 0x2 but 3000 gives 0x4. Negative costs fall in
// the first band, and 9000 or more gives no flag. FlagRank relies on cheaper words getting lower
// bits.
uint32_t IpadicFrequencyFlags(int cost) {
  if (cost < 3000) return 0x2;
  if (cost < 5000) return 0x4;
  if (cost < 6500) return 0x8;
  if (cost < 7500) return 0x10;
  if (cost < 9000) return 0x20;
  return 0;
}

// Entries whose part of speech matches no branch add nothing.
std::map<std::u16string, std::vector<JaAnalysis>> IpadicJaWords(
    const std::vector<IpadicEntry>& entries) {
  Collector c;
  for (const IpadicEntry& e : entries) {
    const std::u16string& pos1 = Feature(e, 0);
    const std::u16string& sub1 = Feature(e, 1);
    const uint32_t flags = IpadicFrequencyFlags(e.cost);
    if (pos1 == u"動詞") {
      AddVerb(c, e, flags);
    } else if (pos1 == u"形容詞") {
      AddAdjective(c, e, flags);
    } else if (pos1 == u"名詞") {
      AddNoun(c, e, flags);
    } else if (pos1 == u"助動詞") {
      const std::u16string& type = Feature(e, 4);
      const bool copula = type == u"特殊・ダ" || type == u"特殊・デス" || type == u"特殊・ジャ" ||
                          type == u"特殊・ヤ";
      // The subclass differs from that of inflection endings, so an auxiliary never merges with an
      // ending of the same text.
      c.Add(e.surface, kPosSuffix, copula ? kSubposCopula : 0, 0, flags);
    } else if (pos1 == u"助詞") {
      const uint32_t subpos = sub1 == u"格助詞" ? 0x800 : sub1 == u"接続助詞" ? 0x400 : 0x200;
      c.Add(e.surface, kPosParticle, subpos, 0, flags);
    } else if (pos1 == u"副詞") {
      c.Add(e.surface, kPosAdverb, 0, 0, flags);
    } else if (pos1 == u"連体詞") {
      c.Add(e.surface, kPosAdnominal, 0, 0, flags);
    } else if (pos1 == u"接頭詞") {
      c.Add(e.surface, kPosOtherWord, 0, 0, flags);
    } else if (pos1 == u"接続詞") {
      c.Add(e.surface, kPosOtherWord, 0, 0, flags);
    } else if (pos1 == u"感動詞" || pos1 == u"フィラー" || pos1 == u"その他") {
      c.Add(e.surface, kPosInterjection, 0, 0, flags);
    }
  }
  return c.Take();
}

void AddIpadicWords(JaLexiconWriter& writer, const std::vector<IpadicEntry>& entries) {
  // Each text is written once with all its records, in ascending order of UTF-16 units.
  for (const auto& [text, analyses] : IpadicJaWords(entries)) writer.AddWord(text, analyses);
}

} // namespace qdtest
