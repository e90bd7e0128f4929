/*
 * Finds the runs of Japanese units in a text, brings each to full-width katakana through
 * NormalizeKanaRun and makes it a component; kanji and spaces only separate the runs. Compose
 * supplies the voiced letters for half-width kana followed by a sound mark. Apart from this path,
 * KatakanaPrefix and its helper AbdForm measure an Arabic name prefix at the start of a text,
 * expecting full-width katakana such as NormalizeKanaRun produces.
 */
#include "names/parsers/japanese_name_parser.h"

#include "names/model/name_component.h"
#include "names/model/name_impl.h"
#include "qd_xcharprops.h"

#include <memory>
#include <vector>

namespace QDNM {
namespace {

// Full-width forms of U+FF66..U+FF9D (U+FF65 becomes a space).
const char16_t kHalfWidthKana[] =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    u"ヤユヨラリルレロワン";
const unsigned short kVoiced = 0xFF9E;
const unsigned short kSemiVoiced = 0xFF9F;

bool IsHalfWidthKana(unsigned short u) { return u >= 0xFF65 && u <= 0xFF9D; }

// The composed form of full-width kana k with a voiced (semi = false) or
// semi-voiced mark, or 0 when Unicode has none.
unsigned short Compose(unsigned short k, bool semi) {
  // In this row each plain kana is followed by its voiced and semi-voiced forms, three code points
  // per kana: ヒ U+30D2 gives ビ U+30D3 or ピ U+30D4. No other row takes the semi-voiced mark.
  const bool haRow = k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0;
  if (semi) return haRow ? static_cast<unsigned short>(k + 2) : 0;
  if (haRow) return static_cast<unsigned short>(k + 1);
  // カ..チ alternate plain and voiced; ツ, テ, ト follow the small ッ.
  if (k >= 0x30AB && k <= 0x30C1 && (k - 0x30AB) % 2 == 0)
    return static_cast<unsigned short>(k + 1);
  if (k == 0x30C4 || k == 0x30C6 || k == 0x30C8) return static_cast<unsigned short>(k + 1);
  if (k == 0x30A6) return 0x30F4; // ヴ
  if (k == 0x30EF) return 0x30F7; // ヷ
  if (k == 0x30F2) return 0x30FA; // ヺ
  return 0;
}

bool Is(const unsigned short* text, unsigned length, unsigned at, char16_t a, char16_t b = 0) {
  return at < length && (text[at] == a || (b != 0 && text[at] == b));
}

// The Abd form after ブ at position at; 0 when it does not complete.
unsigned AbdForm(const unsigned short* text, unsigned length, unsigned at, unsigned& split) {
  // The caller has checked that ド or デ stands here. アブドゥル returns 5 with split 3; a text that ends
  // right after the head or its long vowel returns 0 and leaves split untouched.
  unsigned p = at;
  const bool du = text[p] == u'ド';
  ++p;
  if (p >= length) return 0;
  const unsigned afterHead = p;
  if (Is(text, length, p, du ? u'ゥ' : u'ィ', du ? u'ウ' : u'イ')) {
    ++p;
    if (p >= length) return 0;
  }
  if (Is(text, length, p, u'ー')) {
    ++p;
    if (p >= length) return 0;
  }
  if (Is(text, length, p, u'ル', u'ッ')) ++p;
  split = afterHead;
  return p;
}

} // namespace

bool IsJapaneseUnit(unsigned short u) {
  return (u >= 0x3001 && u <= 0x3094) || (u >= 0x30A1 && u <= 0x30FE) ||
         (u >= 0xFF65 && u <= 0xFF9F);
}

unsigned SkipJapanese(bool japanese, unsigned start, const unsigned short* text, unsigned length) {
  while (start < length && IsJapaneseUnit(text[start]) == japanese) ++start;
  return start < length ? start : length;
}

qd_ustring NormalizeKanaRun(const qd_ustring& run) {
  qd_ustring out;
  out.reserve(run.size());
  for (std::size_t i = 0; i < run.size(); ++i) {
    const unsigned short c = run[i];
    // The two kana blocks run parallel, 0x60 apart: あ U+3042 becomes ア U+30A2.
    if (c >= 0x3041 && c <= 0x3094) {
      out += static_cast<unsigned short>(c + 0x60);
    } else if (c == kVoiced || c == kSemiVoiced) {
      continue;
    } else if (c == 0xFF65) {
      out += 0x0020;
    } else if (IsHalfWidthKana(c)) {
      // U+FF65 was handled above, so the index starts at 0. U+FF76 has index 16, カ; with U+FF9E
      // after it, the pair is composed to ガ and both units are consumed.
      const unsigned short k = kHalfWidthKana[c - 0xFF66];
      const bool marked =
          i + 1 < run.size() && (run[i + 1] == kVoiced || run[i + 1] == kSemiVoiced);
      const unsigned short composed = marked ? Compose(k, run[i + 1] == kSemiVoiced) : 0;
      if (composed != 0) {
        out += composed;
        ++i;
      } else {
        out += k;
      }
    } else {
      out += c;
    }
  }
  return out;
}

JapaneseNameParser* JapaneseNameParser::Create() { return new x_JapaneseNameParser(); }

Name* x_JapaneseNameParser::Parse(const qd_ustring& text, unsigned /*entityType*/) {
  const unsigned short* t = text.c_str();
  const unsigned length = static_cast<unsigned>(text.size());
  std::vector<std::unique_ptr<NameComponentImpl>> owned;
  for (unsigned pos = 0;;) {
    const unsigned start = SkipJapanese(false, pos, t, length);
    if (start == length) break;
    const unsigned end = SkipJapanese(true, start, t, length);
    // Advanced before the tests below, because their continue would otherwise find the same run
    // again without end.
    pos = end;
    const unsigned short first = t[start];
    // The first unit decides for the whole run: IsJapaneseUnit also accepts marks such as U+3002,
    // and a run that starts with one is dropped with all its kana.
    if (first == 0x3002 || first == 0x30FB || qd_xAnyPunctuation(first) || qd_xAnySymbol(first)) {
      continue;
    }
    qd_ustring normalized = NormalizeKanaRun(qd_ustring(t + start, end - start));
    // A run of sound marks alone leaves nothing to compare.
    if (normalized.empty()) continue;
    auto c = std::make_unique<NameComponentImpl>();
    c->SetString(normalized);
    owned.push_back(std::move(c));
  }
  auto name = std::make_unique<NameImpl>();
  std::vector<NameComponent*> handed;
  for (auto& c : owned) handed.push_back(c.release());
  name->SetComponents(handed);
  // No script is set. NameParserFactory serves Japanese by language alone, so the lookup that
  // ParserManagerImpl makes with this name still finds a Japanese parser.
  name->SetLanguage(QD_LANGUAGE_JAPANESE);
  return name.release();
}

unsigned KatakanaPrefix(const unsigned short* text, unsigned length, unsigned& split) {
  if (text == nullptr || length < 2) return 0;
  // With five units required, at least three remain after the prefix.
  if (length >= 5 && (text[0] == u'ビ' || text[0] == u'ベ') && text[1] == u'ン') {
    split = 2;
    return 2;
  }
  if (length >= 5 && text[0] == u'バ') {
    unsigned p = 1;
    if (Is(text, length, p, u'ア', u'ー')) ++p;
    if (!Is(text, length, p, u'ニ') || p + 1 >= length) return 0;
    ++p;
    if (Is(text, length, p, u'イ', u'ー')) ++p;
    split = p;
    return p;
  }
  if (text[0] != u'ア') return 0;
  unsigned p = 1;
  if (Is(text, length, p, u'ア', u'ー')) {
    if (p + 1 >= length) return 0;
    ++p;
  }
  if (!Is(text, length, p, u'ブ')) return 0;
  ++p;
  // From here only the longer form counts: アブド at the end of the text gives 0, not the 2 of アブ.
  if (Is(text, length, p, u'ド', u'デ')) return AbdForm(text, length, p, split);
  if (Is(text, length, p, u'ォ', u'オ')) ++p;
  if (Is(text, length, p, u'ゥ', u'ウ')) ++p;
  if (Is(text, length, p, u'ー')) ++p;
  split = p;
  return p;
}

} // namespace QDNM
