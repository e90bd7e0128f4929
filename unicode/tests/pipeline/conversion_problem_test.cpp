// Conversion problems reach the behaviour through the converting stages,
// and what the behaviour inserts re-enters the text; the SGML behaviour
// writes numeric character references.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "converting_stage.h"
#include "support/stub_encodings.h"
#include "unicode_lib_behavior.h"
#include "unicode_lib_behavior_sgml.h"
#include "utf_encodings.h"

namespace {

// A seven-bit byte encoding substituting "?" that builds nothing itself:
// the tests put its converter into the stages by hand.
const unicode_test::StubByteEncoding& seven_bit() {
  static unicode_test::StubByteEncoding encoding(
      TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"), nullptr);
  return encoding;
}

// Code points to seven-bit bytes: 5 for anything above U+007F (consumed),
// 7 when the output limit is reached.
class SevenBitFromUTF32 : public BlockConverter_32_to_8 {
 public:
  int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long limit) override {
    long written = 0;
    while (in < inEnd) {
      if (limit >= 0 && written >= limit) return 7;
      if (out >= outEnd) return 2;
      if (*in > 0x7F) {
        ++in;
        return 5;
      }
      *out++ = static_cast<char>(*in++);
      ++written;
    }
    return 1;
  }
  int Finish(char*&, const char*, long) override { return 0; }
};

// Code points to 16-bit units of the BMP only (as UCS-2 does): 5 above U+FFFF.
class BmpFromUTF32 : public BlockConverter_32_to_16 {
 public:
  int Convert(const unsigned int*& in, const unsigned int* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long) override {
    while (in < inEnd) {
      if (out >= outEnd) return 2;
      if (*in > 0xFFFF) {
        ++in;
        return 5;
      }
      *out++ = static_cast<unsigned short>(*in++);
    }
    return 1;
  }
  int Finish(unsigned short*&, const unsigned short*, long) override { return 0; }
};

std::string to_bytes(const std::vector<unsigned int>& text, UnicodeLibBehavior& behavior) {
  StringCharSink target;
  target.SetBehavior(&behavior);
  {
    CharSink_32_to_8 stage(Char32Encoding::UTF32(), new SevenBitFromUTF32, seven_bit(), target);
    stage.Put(text.data(), text.data() + text.size());
    stage.Flush();
  }
  return std::string(target.data(), target.size());
}

std::u16string to_bmp_by_sink(const std::vector<unsigned int>& text, UnicodeLibBehavior& behavior) {
  StringChar16Sink target;
  target.SetBehavior(&behavior);
  {
    CharSink_32_to_16 stage(Char32Encoding::UTF32(), new BmpFromUTF32, Char16Encoding::UTF16(),
                            target);
    stage.Put(text.data(), text.data() + text.size());
    stage.Flush();
  }
  return std::u16string(reinterpret_cast<const char16_t*>(target.data()), target.size());
}

std::u16string to_bmp_by_source(const std::vector<unsigned int>& text,
                                UnicodeLibBehavior& behavior) {
  BufferChar32Source source(text.data(), text.data() + text.size());
  source.SetBehavior(&behavior);
  CharSource_32_to_16 stage(source, Char32Encoding::UTF32(), new BmpFromUTF32,
                            Char16Encoding::UTF16());
  std::u16string out;
  const unsigned short* b;
  const unsigned short* e;
  while (stage.GetBuffer(b, e)) {
    out.append(reinterpret_cast<const char16_t*>(b), reinterpret_cast<const char16_t*>(e));
    stage.DoneWith(e);
  }
  return out;
}

// A behaviour whose repair of characters missing from the output is a
// function of the test's choosing; it counts its calls.
template <class Repair>
class ScriptedBehavior : public UnicodeLibBehavior {
 public:
  explicit ScriptedBehavior(Repair repair) : UnicodeLibBehavior(false), repair_(repair) {}
  void HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& p) override {
    ++calls;
    repair_(p);
  }
  void HandleCharacterNotInRepertoire(Char32ToChar16CharacterNotInRepertoire& p) override {
    ++calls;
    repair_(p);
  }
  int calls = 0;

 private:
  Repair repair_;
};

// Inserts ASCII text as output units of the problem's width.
template <class Problem>
void insert_output(Problem& p, const std::string& text) {
  std::vector<typename Problem::OutputUnit> units(text.begin(), text.end());
  p.InsertOutput(units.data(), units.data() + units.size());
}

template <class Repair>
ScriptedBehavior<Repair> scripted(Repair repair) {
  return ScriptedBehavior<Repair>(repair);
}

} // namespace

TEST(ConversionProblems, SgmlBehaviourWritesNumericReferences) {
  UnicodeLibBehaviorSGML sgml;
  EXPECT_EQ(to_bytes({'a', 0xE9, 'b'}, sgml), "a&#233;b");
  EXPECT_EQ(to_bytes({0x1F600, 0x4E2D}, sgml), "&#128512;&#20013;");
  EXPECT_EQ(to_bmp_by_sink({'x', 0x1F600, 'y'}, sgml), u"x&#128512;y");
  EXPECT_EQ(to_bmp_by_source({'x', 0x1F600, 'y'}, sgml), u"x&#128512;y");

  // From 16-bit units the reference names the unit before the position.
  struct Solver : ProblemSolver_16_to_8 {
    std::vector<unsigned short> input;
    void InsertInput(const unsigned short* b, const unsigned short* e) override {
      if (e == nullptr) {
        e = b;
        while (*e != 0) ++e;
      }
      input.assign(b, e);
    }
    void InsertOutput(const char*, const char*) override {}
  } solver;
  const unsigned short units[] = {'a', 0x2603};
  Char16ToCharCharacterNotInRepertoire problem(Char16Encoding::UTF16(), seven_bit(), solver, units,
                                               units + 2, units + 2, nullptr, nullptr, 0);
  sgml.HandleCharacterNotInRepertoire(problem);
  EXPECT_EQ(solver.input, (std::vector<unsigned short>{'&', '#', '9', '7', '3', '1', ';'}));

  // The SGML behaviour keeps the settings it was built from and handles
  // every other problem as the base does.
  UnicodeLibBehavior base(false);
  base.SetAutoDetectTieBreakLevel(42);
  UnicodeLibBehaviorSGML copied(&base);
  EXPECT_EQ(copied.AutoDetectTieBreakLevel(), 42);
  UnicodeLibBehaviorSGML again(copied);
  EXPECT_EQ(again.AutoDetectTieBreakLevel(), 42);
}

TEST(ConversionProblems, DefaultRepairs) {
  UnicodeLibBehavior base(false);
  EXPECT_EQ(to_bytes({'a', 0xE9, 'b'}, base), "a?b");
  EXPECT_EQ(to_bmp_by_sink({'x', 0x1F600}, base), u"x\xFFFD");
  EXPECT_EQ(to_bmp_by_source({'x', 0x1F600}, base), u"x\xFFFD");
  base.SetExternalSubstitute("");
  EXPECT_EQ(to_bytes({'a', 0xE9, 'b'}, base), "ab");
}

// What a handler inserts lands where the offending character was, on both
// the pull side and the push side.
TEST(ConversionProblems, RepairsReEnterTheText) {
  auto twice = scripted([](auto& p) {
    insert_output(p, "<first>");
    insert_output(p, "<2>");
  });
  EXPECT_EQ(to_bytes({'a', 0xE9, 'b'}, twice), "a<2>b");
  EXPECT_EQ(to_bmp_by_sink({'a', 0x1F600, 'b'}, twice), u"a<2>b");
  EXPECT_EQ(to_bmp_by_source({'a', 0x1F600, 'b'}, twice), u"a<2>b");
  EXPECT_EQ(twice.calls, 3);

  auto nothing = scripted([](auto&) {});
  EXPECT_EQ(to_bytes({'a', 0xE9, 0xE8, 'b'}, nothing), "ab");

  // Inserted input with a character the output cannot hold: that
  // character is dropped without a second problem.
  auto bad_input = scripted([](auto& p) {
    const unsigned int again[] = {'[', 0xE9, ']', 0};
    p.InsertInput(again, nullptr);
  });
  EXPECT_EQ(to_bytes({'a', 0xE9, 'b'}, bad_input), "a[]b");
  EXPECT_EQ(bad_input.calls, 1);

  auto bad_input16 = scripted([](auto& p) {
    const unsigned int again[] = {'(', 0x1F601, ')', 0};
    p.InsertInput(again, nullptr);
  });
  EXPECT_EQ(to_bmp_by_source({'a', 0x1F600, 'b'}, bad_input16), u"a()b");
  EXPECT_EQ(to_bmp_by_sink({'a', 0x1F600, 'b'}, bad_input16), u"a()b");
  EXPECT_EQ(bad_input16.calls, 2);

  // The problem describes the place: the input position is just past the
  // offending character.
  std::vector<unsigned int> seen;
  auto look = scripted([&seen](auto& p) { seen.push_back(p.InputPosition()[-1]); });
  to_bmp_by_source({0x10000, 'a', 0x10FFFF}, look);
  EXPECT_EQ(seen, (std::vector<unsigned int>{0x10000, 0x10FFFF}));
}

// A handler may throw. The exception reaches a caller that flushes; a
// stage destroyed with the problem still pending does not let it escape
// its destructor.
TEST(ConversionProblems, ThrowingHandlers) {
  class Throwing : public UnicodeLibBehavior {
   public:
    Throwing() : UnicodeLibBehavior(false) {}
    void HandleIllegalByteRange(Char16ToChar32IllegalByteRange&) override {
      throw std::runtime_error("bad");
    }
  } throwing;
  const unsigned short lone[] = {'a', 0xD800};
  StringChar32Sink target;
  target.SetBehavior(&throwing);
  {
    CharSink_16_to_32 stage(Char16Encoding::UTF16(), new UTF16ToUTF32Converter,
                            Char32Encoding::UTF32(), target);
    stage.Put(lone, lone + 2);
    EXPECT_THROW(stage.Flush(), std::runtime_error);
  }
  {
    CharSink_16_to_32 stage(Char16Encoding::UTF16(), new UTF16ToUTF32Converter,
                            Char32Encoding::UTF32(), target);
    stage.Put(lone, lone + 2);
  } // destroyed with the high surrogate pending: no termination
  EXPECT_EQ(target.size(), 2u);
}
