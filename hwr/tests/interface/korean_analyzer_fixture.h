// A Korean analyzer over a coordinator on the test dictionaries, and the
// tokens it gives for a UTF-8 text, for the analyzer's tests.
#ifndef QD_HWR_TESTS_INTERFACE_KOREAN_ANALYZER_FIXTURE_H
#define QD_HWR_TESTS_INTERFACE_KOREAN_ANALYZER_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_dictionary_dir.h"
#include "qd_hvq_coordinator.h"
#include "qd_korean_morphological_analyzer.h"

namespace korean_analyzer_test {

using qd::hwr::engine::testdir::EngineDictionaryDir;

// Turns UTF-8 test texts into analyzer tokens that the tests can compare. Fixture builds an option
// set, a coordinator and an analyzer in that order over a test dictionary directory. Its Tokens()
// converts a text with U(), hands it to the analyzer and calls NextToken until the end code,
// copying each result into a Token. U() itself expects well-formed UTF-8 and writes code points
// above U+FFFF as surrogate pairs, so lengths and offsets count UTF-16 units.
inline std::u16string U(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = b;
    int n = 1;
    if (b >= 0xF0) {
      cp = b & 0x07;
      n = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0F;
      n = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1F;
      n = 2;
    }
    // Each further byte adds six bits. For 가 (EA B0 80) the value goes from A to 2B0 to AC00.
    for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// Points a result's view at a buffer (assignment would copy units).
inline void View(QD_Char16Buf& view, unsigned short* buffer, unsigned capacity) {
  view.buffer = buffer;
  // The length goes in as the capacity of the buffer and comes back from NextToken as the number
  // of units written, so a view has to be set up again for each call.
  view.length = capacity;
}

struct Token {
  std::u16string text;
  uint32_t type;
  uint32_t start;
  uint32_t end;
  // 1 for a whole token, -2 for one whose text was cut to the buffer.
  int rc;
  bool stopword;
  std::u16string form; // empty when none
};

struct Fixture {
  // Members are destroyed in reverse order, so the analyzer goes before its coordinator, and the
  // directory goes last.
  EngineDictionaryDir dir;
  std::unique_ptr<QD_HVQ_OptionSet> set;
  std::unique_ptr<QD_HVQ_Coordinator> coordinator;
  std::unique_ptr<QD_KoreanMorphologicalAnalyzer> analyzer;
  // Kept as a member so that the units given to SetBuffer outlive the call that set them.
  std::u16string text;
  Fixture() {
    set = std::make_unique<QD_HVQ_OptionSet>();
    set->SetDictionaryPath(dir.dir.path().c_str());
    set->SetUtilitiesDataPath(QD_CHARSET_TABLE_DIR);
    coordinator = std::make_unique<QD_HVQ_Coordinator>(*set);
    EXPECT_TRUE(coordinator->IsValid());
    analyzer = std::make_unique<QD_KoreanMorphologicalAnalyzer>(*coordinator);
    EXPECT_TRUE(analyzer->IsValid());
  }
  void Options(bool ignoreStop, bool latin, bool foreign) {
    QD_HVQ_InstanceOptions o;
    o.IgnoreStopwords = ignoreStop;
    o.ConsistentLatinSegmentation = latin;
    o.ForeignWhitespaceTokenization = foreign;
    analyzer->SetOptions(o);
  }
  std::vector<Token> Tokens(const std::string& utf8, unsigned capacity = 64, bool forms = true) {
    text = U(utf8);
    analyzer->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()),
                                     static_cast<unsigned>(text.size())));
    std::vector<Token> out;
    // The bound ends the loop if the analyzer should not reach its end code.
    for (int guard = 0; guard < 1000; ++guard) {
      std::vector<unsigned short> buffer(capacity);
      std::vector<unsigned short> form(64);
      QD_XMA_Result r;
      View(r.token, buffer.data(), capacity);
      // Without a buffer in this view no dictionary form is returned.
      if (forms) View(r.dictionaryForm, form.data(), 64);
      const int rc = analyzer->NextToken(r);
      if (rc == 2) break;
      EXPECT_TRUE(rc == 1 || rc == -2) << rc;
      if (rc != 1 && rc != -2) break;
      Token t{std::u16string(buffer.begin(), buffer.begin() + r.token.length),
              r.type,
              r.start,
              r.end,
              rc,
              r.stopword,
              u""};
      if (r.hasDictionaryForm) t.form.assign(form.begin(), form.begin() + r.dictionaryForm.length);
      out.push_back(t);
    }
    return out;
  }
};

} // namespace korean_analyzer_test

#endif
