// Transliterates names from one text domain into another with the
// translator library.
//
//   example_transliterate_names [--root DIR] SOURCE TARGET [NAME...]
//
// Domains are written script/language/scheme, for example Cyrl/rus/native
// and Latn/rus/bgn. Without names, the names are read from standard input,
// one per line. Without any argument, a few Russian names are shown in each
// Russian scheme.
#include "qd_iso15924.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "qd_language_names.h"
#include "qd_xlit_scheme.h"
#include "qd_xwchar.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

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

std::vector<unsigned short> ToUtf16(const std::string& utf8) {
  std::vector<unsigned short> text(utf8.size() + 1);
  qd_xutf8toutf16(text.data(), utf8.c_str(), text.size());
  return text;
}

std::string ToUtf8(const unsigned short* text) {
  std::vector<char> utf8(qd_xwcslen(text) * 3 + 1);
  qd_xutf16toutf8(utf8.data(), text, utf8.size());
  return utf8.data();
}

// Prints the best transliteration of the name, or a note when there is none.
void Transliterate(qd::kyt::Translator& translator, const std::string& name) {
  const std::vector<unsigned short> text = ToUtf16(name);
  qd::kyt::TranslatorResult* results[1] = {nullptr};
  const unsigned n = translator.TranslateName(text.data(), 0, 0, 1, results);
  if (n == 0) {
    std::cout << name << "\t(no transliteration)\n";
    return;
  }
  std::unique_ptr<qd::kyt::TranslatorResult> best(results[0]);
  std::cout << name << "\t" << ToUtf8(best->GetTranslatedName()) << "\n";
}

std::unique_ptr<qd::kyt::Translator> Create(qd::kyt::TranslatorFactory& factory,
                                            const QD_Text_Domain& source,
                                            const QD_Text_Domain& target) {
  return std::unique_ptr<qd::kyt::Translator>(factory.CreateTranslator(source, target));
}

int ShowRussianSchemes(qd::kyt::TranslatorFactory& factory) {
  const char* names[] = {"Фёдор Достоевский", "Юрий Гагарин", "Ольга Щукина",
                         "Пётр Ильич Чайковский"};
  for (const char* target : {"Latn/rus/bgn", "Latn/rus/und_bgn", "Latn/rus/ic",
                             "Latn/rus/iso9_1995"}) {
    QD_Text_Domain source, to;
    if (!ParseDomain("Cyrl/rus/native", source) || !ParseDomain(target, to)) return 1;
    std::cout << "== Cyrl/rus/native to " << target << "\n";
    auto translator = Create(factory, source, to);
    for (const char* name : names) Transliterate(*translator, name);
  }
  return 0;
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
    std::cerr << "usage: " << argv[0] << " [--root DIR] SOURCE TARGET [NAME...]\n";
    return 2;
  }
  try {
    std::unique_ptr<qd::kyt::Environment> environment(
        qd::kyt::Environment::Get(false, root.c_str()));
    std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
    if (args.empty()) return ShowRussianSchemes(*factory);

    QD_Text_Domain source, target;
    if (!ParseDomain(args[0], source) || !ParseDomain(args[1], target)) return 2;
    auto translator = Create(*factory, source, target);
    if (args.size() > 2) {
      for (size_t i = 2; i < args.size(); ++i) Transliterate(*translator, args[i]);
    } else {
      std::string line;
      while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) Transliterate(*translator, line);
      }
    }
  } catch (const qd::kyt::TranslatorException& e) {
    std::cerr << "error: " << e.message << "\n";
    return 1;
  }
  return 0;
}
