// The converting stages between bytes and 16-bit units and the ones that
// keep their width, driven by small transcoders of the test's own, and the
// encoding stages towards bytes with the UTF-8 encoders: what each stage
// reports to its behaviour, what it ignores, how it repairs, how it buffers,
// and that a source and a sink of the same pair give the same text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "converting_stage.h"
#include "support/stub_encodings.h"
#include "unicode_lib_behavior.h"
#include "unicode_lib_behavior_sgml.h"
#include "utf8_encoding.h"

namespace {

using Units = std::vector<unsigned int>;

// Bytes to 16-bit units: a byte stands for its own value, except that 0xC0
// starts a pair with the byte after it (0x100 plus that byte). 0xFF is
// malformed (3), 0xFE has no character (4), 0xFD is not in the repertoire
// (5, which a decoding stage does not report); each is consumed. A 0xC0
// left at the end is malformed.
class TestDecoder : public BlockConverter_8_to_16 {
 public:
  int Convert(const char*& in, const char* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long) override {
    while (in < inEnd) {
      unsigned char b = static_cast<unsigned char>(*in);
      if (!lead_ && b == 0xC0) {
        lead_ = true;
        ++in;
        continue;
      }
      if (!lead_ && b >= 0xFD) {
        ++in;
        return b == 0xFF ? 3 : b == 0xFE ? 4 : 5;
      }
      if (out >= outEnd) return 2;
      *out++ = static_cast<unsigned short>(lead_ ? 0x100 + b : b);
      lead_ = false;
      ++in;
    }
    return 1;
  }
  int Finish(unsigned short*&, const unsigned short*, long) override {
    bool open = lead_;
    lead_ = false;
    return open ? 3 : 0;
  }
  void Reset() override { lead_ = false; }

 private:
  bool lead_ = false;
};

// Units (16 or 32 bits) to bytes: ASCII as itself; 0x100 to 0x1FF as '^'
// and the low byte; a high surrogate waits for a low one and the pair is
// written '*'. 0x0E and 0x0F, written as themselves, switch the mode to 1
// and back to 0. Problems, each with its units consumed: 0xFFFF malformed
// (3); 0xFFFE no character (4, which an encoding stage does not report); a
// high surrogate followed by anything else (6, the high one consumed only);
// a high one left at the end (3 from Finish); anything else not in the
// repertoire (5). A character whose bytes exceed the limit answers 7,
// unconsumed.
template <class Base, class In>
class TestEncoder : public Base {
 public:
  int Convert(const In*& in, const In* inEnd, char*& out, const char* outEnd, long limit) override {
    long written = 0;
    while (in < inEnd) {
      unsigned int u = *in;
      if (high_) {
        high_ = false;
        if (u < 0xDC00 || u > 0xDFFF) return 6;
        if (!Write("*", 1, out, outEnd, limit, written)) {
          high_ = true;
          return limited_ ? 7 : 2;
        }
        ++in;
        continue;
      }
      if (u >= 0xD800 && u <= 0xDBFF) {
        high_ = true;
        ++in;
        continue;
      }
      int problem = u == 0xFFFF ? 3 : u == 0xFFFE ? 4 : 0;
      if (problem == 0 && u >= 0x80 && !(u == 0x0E || u == 0x0F) && !(u >= 0x100 && u <= 0x1FF))
        problem = 5;
      if (problem != 0) {
        ++in;
        return problem;
      }
      char bytes[2] = {static_cast<char>(u), 0};
      int n = 1;
      if (u >= 0x100) {
        bytes[0] = '^';
        bytes[1] = static_cast<char>(u & 0xFF);
        n = 2;
      }
      if (!Write(bytes, n, out, outEnd, limit, written)) return limited_ ? 7 : 2;
      if (u == 0x0E) mode_ = 1;
      if (u == 0x0F) mode_ = 0;
      ++in;
    }
    return 1;
  }
  int Finish(char*&, const char*, long) override {
    bool open = high_;
    high_ = false;
    return open ? 3 : 0;
  }
  void Reset() override {
    Base::Reset();
    high_ = false;
    mode_ = 0;
  }
  long CurrentMode() const override { return mode_; }

 private:
  // False when the bytes do not fit; limited_ then says whether the limit
  // (rather than the output room) stopped them.
  bool Write(const char* bytes, int n, char*& out, const char* outEnd, long limit, long& written) {
    limited_ = limit >= 0 && written + n > limit;
    if (limited_ || outEnd - out < n) return false;
    for (int i = 0; i < n; ++i) *out++ = bytes[i];
    written += n;
    return true;
  }

  bool high_ = false;
  bool limited_ = false;
  long mode_ = 0;
};

using TestEncoder16 = TestEncoder<BlockConverter_16_to_8, unsigned short>;
using TestEncoder32 = TestEncoder<BlockConverter_32_to_8, unsigned int>;

// Copies units; 0xFFFF (3) and 0xFFFE (6) are consumed and dropped.
template <class Base, class Unit>
class TestCopier : public Base {
 public:
  int Convert(const Unit*& in, const Unit* inEnd, Unit*& out, const Unit* outEnd, long) override {
    while (in < inEnd) {
      if (*in == 0xFFFF || *in == 0xFFFE) return *in++ == 0xFFFF ? 3 : 6;
      if (out >= outEnd) return 2;
      *out++ = *in++;
    }
    return 1;
  }
  int Finish(Unit*&, const Unit*, long) override { return 0; }
  void Reset() override {}
};

using Copier16 = TestCopier<BlockConverter_16_to_16, unsigned short>;
using Copier32 = TestCopier<BlockConverter_32_to_32, unsigned int>;

// The byte encoding the tests write into and read from; it substitutes "?".
const unicode_test::StubByteEncoding& bytes_encoding() {
  static unicode_test::StubByteEncoding encoding(
      TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"), nullptr);
  return encoding;
}

// A byte encoding that substitutes as UTF-8 does.
const unicode_test::StubByteEncoding& utf8_like() {
  static unicode_test::StubByteEncoding encoding(
      TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("\xEF\xBF\xBD"), nullptr);
  return encoding;
}

// Notes every problem as one line: its kind, the offending unit (the one
// just before the input position, or "end" for a problem without input),
// and for the problems towards bytes the mode. Then repairs as the base
// does, unless a repair of the test's own is set.
class Recorder : public UnicodeLibBehavior {
 public:
  Recorder() : UnicodeLibBehavior(false) {}

  void HandleIllegalByteRange(CharToChar16IllegalByteRange& p) override {
    Note("illegal", p);
    Repair(p, [&] { UnicodeLibBehavior::HandleIllegalByteRange(p); });
  }
  void HandleNoCharacterDefinedForCodepoint(
      CharToChar16NoCharacterDefinedForCodepoint& p) override {
    Note("undefined", p);
    Repair(p, [&] { UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(p); });
  }
  void HandleCharacterNotInRepertoire(Char16ToCharCharacterNotInRepertoire& p) override {
    Note("missing", p, p.Mode());
    Repair(p, [&] { UnicodeLibBehavior::HandleCharacterNotInRepertoire(p); });
  }
  void HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& p) override {
    Note("missing", p, p.Mode());
    Repair(p, [&] { UnicodeLibBehavior::HandleCharacterNotInRepertoire(p); });
  }

  std::vector<std::string> log;
  // Called instead of the base's repair with the problem's two insertions,
  // each taking an ASCII text, which reaches the problem zero-terminated
  // with a null end.
  std::function<void(const std::function<void(const char*)>& insertInput,
                     const std::function<void(const char*)>& insertOutput)>
      repair;

 private:
  template <class Problem>
  void Note(const char* kind, const Problem& p, long long mode = -1) {
    std::string line = kind;
    bool hasInput = p.InputPosition() != nullptr && p.InputPosition() > p.InputBegin();
    line +=
        hasInput
            ? " " + std::to_string(static_cast<unsigned long>(
                        static_cast<typename std::make_unsigned<typename Problem::InputUnit>::type>(
                            p.InputPosition()[-1])))
            : std::string(" end");
    if (mode >= 0) line += " mode " + std::to_string(mode);
    log.push_back(line);
  }
  template <class Problem, class Base>
  void Repair(Problem& p, Base base) {
    if (!repair) return base();
    using In = typename Problem::InputUnit;
    using Out = typename Problem::OutputUnit;
    repair(
        [&p](const char* text) {
          std::vector<In> units(text, text + std::char_traits<char>::length(text));
          units.push_back(0);
          p.InsertInput(units.data(), nullptr);
        },
        [&p](const char* text) {
          std::vector<Out> units(text, text + std::char_traits<char>::length(text));
          units.push_back(0);
          p.InsertOutput(units.data(), nullptr);
        });
  }
};

template <class T>
Units numbers(const T* begin, const T* end) {
  Units units;
  for (const T* p = begin; p < end; ++p)
    units.push_back(static_cast<typename std::make_unsigned<T>::type>(*p));
  return units;
}

Units numbers(const std::string& text) { return numbers(text.data(), text.data() + text.size()); }

template <class T>
std::vector<T> as(const Units& units) {
  return std::vector<T>(units.begin(), units.end());
}

// Reads a source to its end; the window sizes go to `windows` if given.
template <class Source>
Units drain(Source& source, std::vector<std::size_t>* windows = nullptr) {
  Units units;
  const typename Source::Unit* b;
  const typename Source::Unit* e;
  while (source.GetBuffer(b, e)) {
    if (windows != nullptr) windows->push_back(static_cast<std::size_t>(e - b));
    Units piece = numbers(b, e);
    units.insert(units.end(), piece.begin(), piece.end());
    source.DoneWith(e);
  }
  return units;
}

// A sink that keeps every put apart and counts flushes.
template <class Base>
class PieceSink : public Base {
 public:
  using T = typename Base::Unit;
  void Flush() override { ++flushes; }
  void PutBuffer(const T* begin, const T* end) override { pieces.push_back(numbers(begin, end)); }
  Units all() const {
    Units units;
    for (const Units& p : pieces) units.insert(units.end(), p.begin(), p.end());
    return units;
  }
  std::vector<Units> pieces;
  int flushes = 0;
};

// The same input through the pull stage and the push stage of one pair of
// widths, with one behaviour; each gives its output and its problem log.
struct Outcome {
  Units units;
  std::vector<std::string> log;
};

template <class Stage, class Converter, class InSource, class InEncoding, class OutEncoding>
Outcome pull(const Units& input, const InEncoding& in, const OutEncoding& out, Recorder& behavior) {
  using InUnit = typename InSource::Unit;
  std::vector<InUnit> text = as<InUnit>(input);
  InSource source(text.data(), text.data() + text.size());
  source.SetBehavior(&behavior);
  behavior.log.clear();
  Stage stage(source, in, new Converter, out);
  Outcome outcome{drain(stage), {}};
  outcome.log = behavior.log;
  return outcome;
}

template <class Stage, class Converter, class TargetBase, class InEncoding, class OutEncoding>
Outcome push(const Units& input, const InEncoding& in, const OutEncoding& out, Recorder& behavior) {
  using InUnit = typename Stage::In;
  std::vector<InUnit> text = as<InUnit>(input);
  PieceSink<TargetBase> target;
  target.SetBehavior(&behavior);
  behavior.log.clear();
  {
    Stage stage(in, new Converter, out, target);
    stage.PutBuffer(text.data(), text.data() + text.size()); // empty: a null range
  }                                                          // destruction finishes the conversion
  return Outcome{target.all(), behavior.log};
}

// Each row of a table through the source and the sink of a pair.
template <class Row, class Run>
void check_rows(const std::vector<Row>& rows, Run run) {
  for (const Row& row : rows) {
    for (int side = 0; side < 2; ++side) {
      Outcome outcome = run(row, side == 0);
      const char* name = side == 0 ? "source" : "sink";
      EXPECT_EQ(outcome.units, row.output) << row.what << " (" << name << ")";
      EXPECT_EQ(outcome.log, row.log) << row.what << " (" << name << ")";
    }
  }
}

struct Row {
  const char* what;
  Units input;
  Units output;
  std::vector<std::string> log;
};

Units ascii(const std::string& text) { return numbers(text); }

} // namespace

TEST(ConvertingStages, DecodingBytesTo16) {
  std::vector<Row> rows = {
      {"plain", {'a', 'b'}, {'a', 'b'}, {}},
      {"empty", {}, {}, {}},
      {"pair", {0xC0, 'A', 'z'}, {0x141, 'z'}, {}},
      {"malformed", {'a', 0xFF, 'b'}, {'a', 0xFFFD, 'b'}, {"illegal 255"}},
      {"undefined", {'a', 0xFE, 'b'}, {'a', 0xFFFD, 'b'}, {"undefined 254"}},
      {"two problems in order",
       {0xFE, 'x', 0xFF},
       {0xFFFD, 'x', 0xFFFD},
       {"undefined 254", "illegal 255"}},
      {"not in repertoire is not a decoding problem", {'a', 0xFD, 'b'}, {'a', 'b'}, {}},
      {"open pair at the end", {'a', 0xC0}, {'a', 0xFFFD}, {"illegal end"}},
  };
  Recorder behavior;
  check_rows(rows, [&](const Row& row, bool source) {
    return source ? pull<CharSource_8_to_16, TestDecoder, BufferCharSource>(
                        row.input, bytes_encoding(), Char16Encoding::UTF16(), behavior)
                  : push<CharSink_8_to_16, TestDecoder, Char16Sink>(
                        row.input, bytes_encoding(), Char16Encoding::UTF16(), behavior);
  });
}

// Into bytes, from 16-bit units and from code points alike: malformed input
// (3) and a broken pair (6) are reported as not in the repertoire, as a
// character the output cannot hold (5) is, so that the default behaviour
// writes the output encoding's substitute; the mode is the converter's.
TEST(ConvertingStages, EncodingIntoBytes) {
  std::vector<Row> rows = {
      {"plain", {'A', 0x141}, ascii("A^A"), {}},
      {"empty", {}, {}, {}},
      {"pair", {0xD800, 0xDC00}, ascii("*"), {}},
      {"not in repertoire", {'A', 0xE9, 'B'}, ascii("A?B"), {"missing 233 mode 0"}},
      {"mode of the converter", {0x0E, 0xE9, 0x0F}, ascii("\x0E?\x0F"), {"missing 233 mode 1"}},
      {"malformed", {'A', 0xFFFF, 'B'}, ascii("A?B"), {"missing 65535 mode 0"}},
      {"broken pair", {0xD800, 'A'}, ascii("?A"), {"missing 55296 mode 0"}},
      {"high surrogate at the end", {'A', 0xD800}, ascii("A?"), {"missing end mode 0"}},
      {"no character is not an encoding problem", {'A', 0xFFFE, 'B'}, ascii("AB"), {}},
      {"two problems in order",
       {0xE9, 'x', 0xFFFF},
       ascii("?x?"),
       {"missing 233 mode 0", "missing 65535 mode 0"}},
  };
  Recorder behavior;
  const CharEncoding& out = bytes_encoding();
  check_rows(rows, [&](const Row& row, bool source) {
    return source ? pull<CharSource_16_to_8, TestEncoder16, BufferChar16Source>(
                        row.input, Char16Encoding::UTF16(), out, behavior)
                  : push<CharSink_16_to_8, TestEncoder16, CharSink>(
                        row.input, Char16Encoding::UTF16(), out, behavior);
  });
  check_rows(rows, [&](const Row& row, bool source) {
    return source ? pull<CharSource_32_to_8, TestEncoder32, BufferChar32Source>(
                        row.input, Char32Encoding::UTF32(), out, behavior)
                  : push<CharSink_32_to_8, TestEncoder32, CharSink>(
                        row.input, Char32Encoding::UTF32(), out, behavior);
  });
}

// The same through the UTF-8 encoders: a value above U+10FFFF and a high
// surrogate without its low half get the substitute (or, with the SGML
// behaviour, a numeric reference) instead of vanishing.
TEST(ConvertingStages, UTF8EncodersReportWhatTheyCannotWrite) {
  struct Case {
    Units input;
    std::string byDefault;
    std::string bySgml;
  };
  const Case from16[] = {
      {{0xD800, 'A'},
       "\xEF\xBF\xBD"
       "A",
       "&#55296;A"},
      {{'a', 0xD800}, "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"}, // nothing to name at the end
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  const Case from32[] = {
      {{'a', 0x110000, 'b'},
       "a\xEF\xBF\xBD"
       "b",
       "a&#1114112;b"},
      {{0x4E2D}, "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
  };
  UnicodeLibBehavior base(false);
  UnicodeLibBehaviorSGML sgml;
  for (UnicodeLibBehavior* behavior : std::vector<UnicodeLibBehavior*>{&base, &sgml}) {
    bool isSgml = behavior == &sgml;
    for (const Case& c : from16) {
      std::vector<unsigned short> text = as<unsigned short>(c.input);
      const std::string& expected = isSgml ? c.bySgml : c.byDefault;
      BufferChar16Source source(text.data(), text.data() + text.size());
      source.SetBehavior(behavior);
      CharSource_16_to_8 pulled(source, Char16Encoding::UTF16(), new UTF16ToUTF8(true),
                                utf8_like());
      EXPECT_EQ(drain(pulled), numbers(expected)) << expected;
      StringCharSink target;
      target.SetBehavior(behavior);
      {
        CharSink_16_to_8 pushed(Char16Encoding::UTF16(), new UTF16ToUTF8(true), utf8_like(),
                                target);
        pushed.Put(text.data(), text.data() + text.size());
      }
      EXPECT_EQ(std::string(target.data(), target.size()), expected);
    }
    for (const Case& c : from32) {
      const std::string& expected = isSgml ? c.bySgml : c.byDefault;
      BufferChar32Source source(c.input.data(), c.input.data() + c.input.size());
      source.SetBehavior(behavior);
      CharSource_32_to_8 pulled(source, Char32Encoding::UTF32(), new UTF32ToUTF8, utf8_like());
      EXPECT_EQ(drain(pulled), numbers(expected)) << expected;
      StringCharSink target;
      target.SetBehavior(behavior);
      {
        CharSink_32_to_8 pushed(Char32Encoding::UTF32(), new UTF32ToUTF8, utf8_like(), target);
        pushed.Put(c.input.data(), c.input.data() + c.input.size());
      }
      EXPECT_EQ(std::string(target.data(), target.size()), expected);
    }
  }
}

// The stages that keep their width report nothing: what the converter
// steps over is dropped and conversion goes on.
TEST(ConvertingStages, SameWidthStagesReportNothing) {
  std::vector<Row> rows = {
      {"plain", {1, 2, 0xD800}, {1, 2, 0xD800}, {}},
      {"empty", {}, {}, {}},
      {"dropped", {1, 0xFFFF, 2, 0xFFFE, 3}, {1, 2, 3}, {}},
  };
  Recorder behavior;
  check_rows(rows, [&](const Row& row, bool source) {
    return source ? pull<CharSource_16_to_16, Copier16, BufferChar16Source>(
                        row.input, Char16Encoding::UTF16(), Char16Encoding::UTF16(), behavior)
                  : push<CharSink_16_to_16, Copier16, Char16Sink>(
                        row.input, Char16Encoding::UTF16(), Char16Encoding::UTF16(), behavior);
  });
  check_rows(rows, [&](const Row& row, bool source) {
    return source ? pull<CharSource_32_to_32, Copier32, BufferChar32Source>(
                        row.input, Char32Encoding::UTF32(), Char32Encoding::UTF32(), behavior)
                  : push<CharSink_32_to_32, Copier32, Char32Sink>(
                        row.input, Char32Encoding::UTF32(), Char32Encoding::UTF32(), behavior);
  });
}

// Sources publish at most their buffer's capacity a window; sinks deliver
// at most their local buffer's capacity a put, in order.
TEST(ConvertingStages, BufferCapacities) {
  auto text = [](std::size_t n) {
    Units units(n);
    for (std::size_t i = 0; i < n; ++i) units[i] = 'a' + i % 26;
    return units;
  };
  Units bytes600 = text(600), units1100 = text(1100);
  std::vector<char> b = as<char>(bytes600);
  std::vector<unsigned short> u16 = as<unsigned short>(units1100);
  const Units& u32 = units1100;
  auto check_source = [](auto& stage, const Units& expected, std::vector<std::size_t> windows) {
    std::vector<std::size_t> seen;
    EXPECT_EQ(drain(stage, &seen), expected);
    EXPECT_EQ(seen, windows);
  };
  {
    BufferCharSource source(b.data(), b.data() + b.size());
    CharSource_8_to_16 stage(source, bytes_encoding(), new TestDecoder, Char16Encoding::UTF16());
    check_source(stage, bytes600, {512, 88});
  }
  {
    BufferChar16Source source(u16.data(), u16.data() + 600);
    CharSource_16_to_16 stage(source, Char16Encoding::UTF16(), new Copier16,
                              Char16Encoding::UTF16());
    check_source(stage, Units(units1100.begin(), units1100.begin() + 600), {512, 88});
  }
  {
    BufferChar16Source source(u16.data(), u16.data() + u16.size());
    CharSource_16_to_8 stage(source, Char16Encoding::UTF16(), new TestEncoder16, bytes_encoding());
    check_source(stage, units1100, {1024, 76});
  }
  {
    BufferChar32Source source(u32.data(), u32.data() + u32.size());
    CharSource_32_to_32 stage(source, Char32Encoding::UTF32(), new Copier32,
                              Char32Encoding::UTF32());
    check_source(stage, units1100, {1024, 76});
  }

  auto sizes = [](const auto& sink) {
    std::vector<std::size_t> n;
    for (const Units& p : sink.pieces) n.push_back(p.size());
    return n;
  };
  std::vector<char> b1100 = as<char>(units1100);
  {
    PieceSink<Char16Sink> target;
    CharSink_8_to_16 stage(bytes_encoding(), new TestDecoder, Char16Encoding::UTF16(), target);
    stage.Put(b1100.data(), b1100.data() + b1100.size());
    EXPECT_EQ(sizes(target), (std::vector<std::size_t>{512, 512, 76}));
    EXPECT_EQ(target.all(), units1100);
  }
  {
    PieceSink<Char16Sink> target;
    CharSink_16_to_16 stage(Char16Encoding::UTF16(), new Copier16, Char16Encoding::UTF16(), target);
    stage.Put(u16.data(), u16.data() + u16.size());
    EXPECT_EQ(sizes(target), (std::vector<std::size_t>{512, 512, 76}));
  }
  {
    PieceSink<CharSink> target;
    CharSink_16_to_8 stage(Char16Encoding::UTF16(), new TestEncoder16, bytes_encoding(), target);
    stage.Put(u16.data(), u16.data() + u16.size());
    EXPECT_EQ(sizes(target), (std::vector<std::size_t>{1024, 76}));
  }
  {
    PieceSink<Char32Sink> target;
    CharSink_32_to_32 stage(Char32Encoding::UTF32(), new Copier32, Char32Encoding::UTF32(), target);
    stage.Put(u32.data(), u32.data() + u32.size());
    EXPECT_EQ(sizes(target), (std::vector<std::size_t>{1024, 76}));
    EXPECT_EQ(target.all(), units1100);
  }
}

// Repairs: inserted output stands as it is, inserted input is converted
// (its own problems unreported), a second insertion of a kind replaces the
// first, a null end means a zero-terminated text. Output comes first when
// both are inserted. Source and sink agree.
TEST(ConvertingStages, RepairsOfBothKinds) {
  using Insert = std::function<void(const char*)>;
  struct Case {
    const char* what;
    std::function<void(const Insert&, const Insert&)> repair;
    Units output;
    int problems;
  } cases[] = {
      {"output", [](const Insert&, const Insert& out) { out("<>"); }, ascii("a<>b"), 1},
      {"second output replaces the first",
       [](const Insert&, const Insert& out) {
         out("<first>");
         out("<2>");
       },
       ascii("a<2>b"), 1},
      {"input is converted", [](const Insert& in, const Insert&) { in("xy"); }, ascii("axyb"), 1},
      {"problems in inserted input are not reported",
       [](const Insert& in, const Insert&) {
         in("x\xFF"
            "y");
       },
       ascii("axyb"), 1},
      {"second input replaces the first",
       [](const Insert& in, const Insert&) {
         in("1");
         in("2");
       },
       ascii("a2b"), 1},
      {"output before input",
       [](const Insert& in, const Insert& out) {
         in("I");
         out("O");
       },
       ascii("aOIb"), 1},
      {"nothing", [](const Insert&, const Insert&) {}, ascii("ab"), 1},
  };
  Recorder behavior;
  for (const Case& c : cases) {
    behavior.repair = c.repair;
    Outcome pulled = pull<CharSource_8_to_16, TestDecoder, BufferCharSource>(
        {'a', 0xFF, 'b'}, bytes_encoding(), Char16Encoding::UTF16(), behavior);
    EXPECT_EQ(pulled.units, c.output) << c.what << " (source)";
    EXPECT_EQ(pulled.log.size(), static_cast<std::size_t>(c.problems)) << c.what;
    Outcome pushed = push<CharSink_8_to_16, TestDecoder, Char16Sink>(
        {'a', 0xFF, 'b'}, bytes_encoding(), Char16Encoding::UTF16(), behavior);
    EXPECT_EQ(pushed.units, c.output) << c.what << " (sink)";
    EXPECT_EQ(pushed.log.size(), static_cast<std::size_t>(c.problems)) << c.what;
  }

  // More replacement output than the buffer holds: a full window first,
  // then the rest, before any more input.
  std::string many(600, 'x');
  behavior.repair = [&many](const Insert&, const Insert& out) { out(many.c_str()); };
  std::vector<char> text = {'a', '\xFF', 'b'};
  BufferCharSource source(text.data(), text.data() + text.size());
  source.SetBehavior(&behavior);
  CharSource_8_to_16 stage(source, bytes_encoding(), new TestDecoder, Char16Encoding::UTF16());
  std::vector<std::size_t> windows;
  EXPECT_EQ(drain(stage, &windows), ascii("a" + many + "b"));
  EXPECT_EQ(windows, (std::vector<std::size_t>{512, 90}));
}

// What the behaviour sees when it runs: the source has already handed the
// cursor back to its inner source (the offending byte is consumed); the sink
// has already delivered what came before.
TEST(ConvertingStages, BehaviourRunsAfterHandOver) {
  std::vector<char> text = {'a', 'b', '\xFF', 'c'};
  BufferCharSource source(text.data(), text.data() + text.size());
  PieceSink<Char16Sink> target;
  std::vector<std::string> seen;
  class Watcher : public UnicodeLibBehavior {
   public:
    explicit Watcher(std::function<void(CharToChar16IllegalByteRange&)> f)
        : UnicodeLibBehavior(false), f_(std::move(f)) {}
    void HandleIllegalByteRange(CharToChar16IllegalByteRange& p) override { f_(p); }

   private:
    std::function<void(CharToChar16IllegalByteRange&)> f_;
  } watcher([&](CharToChar16IllegalByteRange& p) {
    const char* b;
    const char* e;
    seen.push_back(source.GetBuffer(b, e) && b == p.InputPosition() ? "handed back" : "kept");
    seen.push_back(std::to_string(target.all().size()) + " delivered");
  });
  source.SetBehavior(&watcher);
  CharSource_8_to_16 pulled(source, bytes_encoding(), new TestDecoder, Char16Encoding::UTF16());
  EXPECT_EQ(drain(pulled), ascii("abc"));
  target.SetBehavior(&watcher);
  {
    CharSink_8_to_16 pushed(bytes_encoding(), new TestDecoder, Char16Encoding::UTF16(), target);
    pushed.Put(text.data(), text.data() + text.size());
  }
  EXPECT_EQ(target.all(), ascii("abc"));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "handed back");
  EXPECT_EQ(seen[3], "2 delivered");
}

// A stage takes the behaviour of what it reads or writes into and gives it
// to its converter; SetBehavior changes both.
TEST(ConvertingStages, BehaviourIsShared) {
  UnicodeLibBehavior first(false), second(false);
  auto check = [&](auto& stage, UnicodeLibActor& converter) {
    EXPECT_EQ(stage.GetBehavior(), &first);
    EXPECT_EQ(converter.GetBehavior(), &first);
    EXPECT_EQ(stage.SetBehavior(&second), &first);
    EXPECT_EQ(stage.GetBehavior(), &second);
    EXPECT_EQ(converter.GetBehavior(), &second);
  };
  BufferCharSource bytes(static_cast<const char*>(nullptr), nullptr);
  BufferChar16Source units16(nullptr, nullptr);
  BufferChar32Source units32(nullptr, nullptr);
  StringCharSink byteSink;
  StringChar16Sink sink16;
  StringChar32Sink sink32;
  for (UnicodeLibActor* a :
       std::vector<UnicodeLibActor*>{&bytes, &units16, &units32, &byteSink, &sink16, &sink32})
    a->SetBehavior(&first);
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  const Char32Encoding& utf32 = Char32Encoding::UTF32();
  auto* d = new TestDecoder;
  CharSource_8_to_16 s1(bytes, bytes_encoding(), d, utf16);
  check(s1, *d);
  auto* e = new TestEncoder16;
  CharSource_16_to_8 s2(units16, utf16, e, bytes_encoding());
  check(s2, *e);
  auto* c16 = new Copier16;
  CharSource_16_to_16 s3(units16, utf16, c16, utf16);
  check(s3, *c16);
  auto* c32 = new Copier32;
  CharSource_32_to_32 s4(units32, utf32, c32, utf32);
  check(s4, *c32);
  d = new TestDecoder;
  CharSink_8_to_16 k1(bytes_encoding(), d, utf16, sink16);
  check(k1, *d);
  e = new TestEncoder16;
  CharSink_16_to_8 k2(utf16, e, bytes_encoding(), byteSink);
  check(k2, *e);
  c16 = new Copier16;
  CharSink_16_to_16 k3(utf16, c16, utf16, sink16);
  check(k3, *c16);
  c32 = new Copier32;
  CharSink_32_to_32 k4(utf32, c32, utf32, sink32);
  check(k4, *c32);

  // The sources that decode know their input encoding, fixed by the caller.
  EXPECT_EQ(s1.ActualInputEncoding(), &bytes_encoding());
  EXPECT_EQ(s1.ActualRating(), INT_MIN);
  EXPECT_EQ(s3.ActualInputEncoding(), &utf16);
  EXPECT_EQ(s3.ActualRating(), INT_MIN);
  EXPECT_EQ(s4.ActualInputEncoding(), &utf32);
  EXPECT_EQ(s4.ActualRating(), INT_MIN);
}

// An empty inner source ends at once, and keeps ending.
TEST(ConvertingStages, EmptyInnerSource) {
  BufferCharSource bytes(static_cast<const char*>(nullptr), nullptr);
  CharSource_8_to_16 stage(bytes, bytes_encoding(), new TestDecoder, Char16Encoding::UTF16());
  const unsigned short* b = nullptr;
  const unsigned short* e = nullptr;
  EXPECT_FALSE(stage.GetBuffer(b, e));
  EXPECT_FALSE(stage.GetBuffer(b, e));
  EXPECT_EQ(b, nullptr);
}

// A sink: an empty put and a null one make no call into the target; a null
// end converts up to the terminator; a sequence left open by one put is
// completed by the next, or reported once when the sink is flushed or
// destroyed; destroying never flushes the target.
TEST(ConvertingStages, SinkPutsAndTheEnd) {
  Recorder behavior;
  PieceSink<Char16Sink> target;
  target.SetBehavior(&behavior);
  const char text[] = {'a', 'b', '\xC0', 'A', 0};
  {
    CharSink_8_to_16 stage(bytes_encoding(), new TestDecoder, Char16Encoding::UTF16(), target);
    stage.PutBuffer(nullptr, nullptr);
    stage.Put(text, text);
    EXPECT_TRUE(target.pieces.empty());
    stage.Put(text, nullptr);
    EXPECT_EQ(target.all(), (Units{'a', 'b', 0x141}));
    stage.Put(text + 2, text + 3); // 0xC0 alone: nothing yet
    EXPECT_EQ(target.pieces.size(), 1u);
    stage.Put(text + 3, text + 4); // completes it
    EXPECT_EQ(target.all(), (Units{'a', 'b', 0x141, 0x141}));
    stage.Put(text + 2, text + 3);
    stage.Flush();
    EXPECT_EQ(target.flushes, 1);
    EXPECT_EQ(behavior.log, (std::vector<std::string>{"illegal end"}));
    stage.Put(text + 2, text + 3);
  }
  EXPECT_EQ(target.all(), (Units{'a', 'b', 0x141, 0x141, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(behavior.log, (std::vector<std::string>{"illegal end", "illegal end"}));
  EXPECT_EQ(target.flushes, 1);
}

// A bounded byte target: the whole characters that fit (not the first byte of
// one that does not), then the target is marked truncated and the put
// returns normally; later puts write nothing.
namespace {
template <class Stage, class Converter, class InEncoding>
void check_bounded_target(const InEncoding& in) {
  const std::vector<typename Stage::In> text = {0x141, 'A', 0x142};
  char buffer[4];
  BufferCharSink target(buffer, sizeof buffer);
  {
    Stage stage(in, new Converter, bytes_encoding(), target);
    stage.Put(text.data(), text.data() + text.size());
    EXPECT_TRUE(target.IsTruncated());
    stage.Put(text.data(), text.data() + 1);
  }
  EXPECT_EQ(std::string(target.data(), target.size()), "^AA");
}
} // namespace

TEST(ConvertingStages, BoundedByteTarget) {
  check_bounded_target<CharSink_16_to_8, TestEncoder16>(Char16Encoding::UTF16());
  check_bounded_target<CharSink_32_to_8, TestEncoder32>(Char32Encoding::UTF32());
}

// A throwing handler: a source keeps what the handler inserted and
// continues behind the offending input on the next fill; a sink's Flush
// lets the exception through, its destruction does not.
TEST(ConvertingStages, ThrowingHandlers) {
  struct Thrown {};
  Recorder behavior;
  behavior.repair = [](const std::function<void(const char*)>&,
                       const std::function<void(const char*)>& out) {
    out("X");
    throw Thrown();
  };
  std::vector<char> text = {'a', '\xFF', 'b'};
  BufferCharSource source(text.data(), text.data() + text.size());
  source.SetBehavior(&behavior);
  CharSource_8_to_16 stage(source, bytes_encoding(), new TestDecoder, Char16Encoding::UTF16());
  const unsigned short* b;
  const unsigned short* e;
  EXPECT_THROW(stage.GetBuffer(b, e), Thrown);
  EXPECT_EQ(drain(stage), ascii("Xb"));

  auto ends_open = [&](auto& stage, const auto& open) {
    stage.Put(open.data(), open.data() + open.size());
  };
  for (bool flush : {true, false}) {
    PieceSink<Char16Sink> target16;
    target16.SetBehavior(&behavior);
    PieceSink<CharSink> target8;
    target8.SetBehavior(&behavior);
    const std::vector<char> lead = {'a', '\xC0'};
    const std::vector<unsigned short> high = {'a', 0xD800};
    const std::vector<unsigned int> high32 = {'a', 0xD800};
    {
      CharSink_8_to_16 s1(bytes_encoding(), new TestDecoder, Char16Encoding::UTF16(), target16);
      CharSink_16_to_8 s2(Char16Encoding::UTF16(), new TestEncoder16, bytes_encoding(), target8);
      CharSink_32_to_8 s3(Char32Encoding::UTF32(), new TestEncoder32, bytes_encoding(), target8);
      ends_open(s1, lead);
      ends_open(s2, high);
      ends_open(s3, high32);
      if (flush) {
        EXPECT_THROW(s1.Flush(), Thrown);
        EXPECT_THROW(s2.Flush(), Thrown);
        EXPECT_THROW(s3.Flush(), Thrown);
      }
    } // destroyed with the problem pending (or already thrown): nothing escapes
    EXPECT_EQ(target16.all(), ascii("a"));
    EXPECT_EQ(target8.all(), ascii("aa"));
  }
}
