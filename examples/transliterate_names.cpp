// Transliterates names with the translator library: through a translator
// that the factory makes for a pair of text domains, and through the plain
// functions of the Arabic-script schemes.
//
//   example_transliterate_names [--root DIR]
//   example_transliterate_names [--root DIR] SOURCE TARGET [NAME...]
//
// Domains are written script/language/scheme, for example Cyrl/rus/native
// and Latn/rus/bgn. Without names, the names are read from standard input,
// one per line. Without domains it shows:
//   - Russian names in each Russian scheme;
//   - Chinese names in telegraph codes, and the codes back in characters;
//   - Korean names in the BGN, McCune-Reischauer and Revised romanisations
//     back in Hangul (Hangul into Latin also needs the Korean name model
//     under the root directory, which the suite does not ship);
//   - Arabic-script names in the six numbered schemes, and their BGN
//     romanisations back in Arabic script.
// The root is the translators' data directory (default: the current one).
#include "example_text.h"
#include "qd_iso15924.h"
#include "qd_kyt_arabic_rev_transliterate.h"
#include "qd_kyt_arabic_schemes.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "qd_language_names.h"
#include "qd_xlit_scheme.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Parses script/language/scheme; false with a message for anything else.
bool ParseDomain(const std::string& text, QD_Text_Domain& domain) {
  const size_t first = text.find('/');
  const size_t second = first == std::string::npos ? first : text.find('/', first + 1);
  if (second == std::string::npos || text.find('/', second + 1) != std::string::npos) {
    std::cerr << "a domain is script/language/scheme, not \"" << text << "\"\n";
    return false;
  }
  const std::string script = text.substr(0, first);
  const std::string language = text.substr(first + 1, second - first - 1);
  const std::string scheme = text.substr(second + 1);
  const QD_ISO15924_Code_enum scriptId = QD_ISO15924_AlphaToNumber(script.c_str());
  const QD_LanguageID_enum languageId = QD_LanguageIDFromISO639(language.c_str());
  const QD_Xlit_Scheme_enum schemeId = QD_Xlit_Scheme_NameToNumber(scheme.c_str());
  if (static_cast<int>(scriptId) == -1) {
    std::cerr << "unknown script code \"" << script << "\"\n";
    return false;
  }
  if (static_cast<int>(languageId) == 0) {
    std::cerr << "unknown language code \"" << language << "\"\n";
    return false;
  }
  if (static_cast<int>(schemeId) == -1) {
    std::cerr << "unknown scheme \"" << scheme << "\"\n";
    return false;
  }
  domain = QD_Text_Domain(scriptId, languageId, schemeId);
  return true;
}

// The best transliteration of the name, or an empty text when there is none.
std::string Transliterate(qd::kyt::Translator& translator, const std::string& name) {
  const std::vector<unsigned short> text = example::Utf16(name);
  qd::kyt::TranslatorResult* results[1] = {nullptr};
  if (translator.TranslateName(text.data(), 0, 0, 1, results) == 0) return "";
  std::unique_ptr<qd::kyt::TranslatorResult> best(results[0]);
  return example::Utf8(best->GetTranslatedName());
}

// Prints each name and its transliteration; returns the transliterations.
Names Show(qd::kyt::Translator& translator, const Names& names) {
  Names out;
  for (const std::string& name : names) {
    out.push_back(Transliterate(translator, name));
    std::cout << name << "\t" << (out.back().empty() ? "(no transliteration)" : out.back()) << "\n";
  }
  return out;
}

// Makes the translator between two domains (script/language/scheme) and
// shows the names through it.
Names ShowPair(qd::kyt::TranslatorFactory& factory, const char* source, const char* target,
               const Names& names) {
  QD_Text_Domain from, to;
  if (!ParseDomain(source, from) || !ParseDomain(target, to)) return {};
  std::cout << "== " << source << " to " << target << "\n";
  std::unique_ptr<qd::kyt::Translator> translator(factory.CreateTranslator(from, to));
  return Show(*translator, names);
}

// The plain functions need no environment and no translator: a scheme
// number, UTF-16 text and a buffer of the length asked for first.
void ShowArabicSchemes() {
  std::cout << "== Arabic script by scheme number (ARTRANS_Transliterate)\n";
  for (const char* name : {"محمد عبد الرحمن", "جمال عبد الناصر", "صدام حسين"}) {
    std::cout << name << "\n";
    const std::vector<unsigned short> text = example::Utf16(name);
    const long length = static_cast<long>(text.size()) - 1;
    ARTRANS_SCHEME cursor = ARTRANS_SCHEME_FBIS;
    for (ARTRANS_SCHEME scheme;
         (scheme = QD_ArabicTransliterate::EnumSchemes(cursor)) != ARTRANS_SCHEME_END;) {
      const long needed = ARTRANS_PrecomputeLength(scheme, text.data(), length);
      std::vector<unsigned short> latin(static_cast<size_t>(needed) + 2);
      ARTRANS_Transliterate(scheme, text.data(), length, latin.data(), needed + 1);
      std::cout << "  " << QD_ArabicTransliterate::GetSchemePresentationName(scheme) << "\t"
                << example::Utf8(latin.data()) << "\n";
    }
  }
  std::cout << "== BGN romanisation into Arabic script (BGNToMSA)\n";
  for (const char* name : {"Muḩammad ‘Abd ar Raḩmān", "Jamāl ‘Abd an Nāşir", "Şaddām Ḩusayn"}) {
    const std::vector<unsigned short> text = example::Utf16(name);
    // Vowel marks make the Arabic text longer than the Latin one.
    std::vector<unsigned short> arabic(4 * text.size() + 16);
    BGNToMSA(text.data(), arabic.data(), static_cast<int>(arabic.size()), nullptr);
    std::cout << name << "\t" << example::Utf8(arabic.data()) << "\n";
  }
}

void ShowExamples(qd::kyt::TranslatorFactory& factory) {
  const Names russian = {"Фёдор Достоевский", "Юрий Гагарин", "Ольга Щукина",
                         "Пётр Ильич Чайковский"};
  for (const char* target :
       {"Latn/rus/bgn", "Latn/rus/und_bgn", "Latn/rus/ic", "Latn/rus/iso9_1995"})
    ShowPair(factory, "Cyrl/rus/native", target, russian);

  // Simplified and traditional forms share a code, so a code comes back as
  // the character that the code table lists last for it (来 as 來).
  const Names codes = ShowPair(factory, "Hani/zho/native", "Latn/zho/ctc", {"毛泽东", "周恩来"});
  ShowPair(factory, "Latn/eng/ctc", "Hani/zho/native", codes);

  const Names mcr = {"Kim Chŏng-il", "Yun Tong-ju", "Chŏng Yag-yong"};
  ShowPair(factory, "Latn/kor/bgn", "Hang/kor/native", mcr);
  ShowPair(factory, "Latn/kor/mcr", "Hang/kor/native", mcr);
  ShowPair(factory, "Latn/kor/moct", "Hang/kor/native",
           {"Gim Jeong-il", "Yun Dong-ju", "Jeong Yak-yong"});

  ShowArabicSchemes();
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string root = ".";
  if (args.size() >= 2 && args[0] == "--root") {
    root = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() == 1) {
    std::cerr << "usage: " << argv[0] << " [--root DIR] [SOURCE TARGET [NAME...]]\n";
    return 2;
  }
  try {
    std::unique_ptr<qd::kyt::Environment> environment(
        qd::kyt::Environment::Get(false, root.c_str()));
    std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
    if (args.empty()) {
      ShowExamples(*factory);
      return 0;
    }
    QD_Text_Domain source, target;
    if (!ParseDomain(args[0], source) || !ParseDomain(args[1], target)) return 2;
    std::unique_ptr<qd::kyt::Translator> translator(factory->CreateTranslator(source, target));
    if (args.size() > 2) {
      Show(*translator, Names(args.begin() + 2, args.end()));
    } else {
      std::string line;
      while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) Show(*translator, {line});
      }
    }
  } catch (const qd::kyt::TranslatorException& e) {
    std::cerr << "error: " << e.message << "\n";
    return 1;
  }
  return 0;
}
