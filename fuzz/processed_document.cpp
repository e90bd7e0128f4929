// The token iterator, the named-entity iterator and the entity copy over
// arbitrary notices: whatever a processor posts (counts, token indices,
// offsets and chain identifiers that agree with nothing), the walks stay
// inside the notices and end.
//
// Input: a byte of options, the raw text (a length byte, then that many
// 16-bit units), then notices until the input ends: a byte choosing the
// notice type, a byte with the element count, then the elements.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/context_imp.h"
#include "fuzz_input.h"
#include "qd_blackboard.h"
#include "qd_log.h"
#include "qd_ustring.h"
#include "qd_vxp_context.h"
#include "qd_vxp_environment.h"
#include "qd_vxp_language_processor.h"
#include "qd_vxp_ne_iterator.h"
#include "qd_vxp_result_builder.h"
#include "qd_vxp_token_iterator.h"
#include "qd_zub_utils.h"

namespace {

// Post dereferences the metadata of whatever entry it draws without a null test, so an entry added
// here must be a type that QD_VXP_GetStandardNoticeMetadata knows.
const unsigned kTypes[] = {0,  1,  6,  7,  8,  9,  10, 11, 16, 20, 30, 31, 32,
                           33, 34, 35, 36, 37, 38, 39, 43, 44, 45, 46, 47};

// Borrowed, not owned: it points at the input on the stack of the running LLVMFuzzerTestOneInput.
// The processor is built by the library through its factory, which leaves no argument for passing
// the input, hence the global.
qdfuzz::FuzzInput* notices = nullptr;

// A small number most of the time, any number now and then.
uint32_t Index(qdfuzz::FuzzInput& in) {
  // Bytes 0 to 254 stand for themselves; 0xFF is the escape that reads a whole word instead.
  const uint8_t b = in.Byte();
  return b == 0xFF ? in.Word() : b;
}

// At most seven units, possibly none. A zero unit may fall inside, so the string's size can exceed
// its length as a terminated text.
qd_ustring Text(qdfuzz::FuzzInput& in) {
  qd_ustring s;
  for (unsigned n = in.Byte() % 8; n > 0; --n) s.push_back(in.Unit());
  return s;
}

void Post(QD_Blackboard& bb, qdfuzz::FuzzInput& in) {
  // Ends because each round consumes at least the type byte. The same type may be drawn several
  // times in one input.
  while (!in.Empty()) {
    const unsigned type = kTypes[in.Byte() % (sizeof kTypes / sizeof kTypes[0])];
    const unsigned count = in.Byte() % 32;
    const uint64_t kind = QD_VXP_GetStandardNoticeMetadata(type)->storage_kind;
    const uint64_t element = QD_VXP_GetStandardNoticeMetadata(type)->element_kind;
    QD_VXP_ResultBuilder b(bb, type);
    for (unsigned i = 0; i < count; ++i) {
      if (kind == QD_NOTICE_CHAR16_SPARSE || kind == QD_NOTICE_CHAR8_SPARSE) {
        // Token indices come straight from the input, so they may repeat, go backwards or lie far
        // beyond the tokens. A token may also be started and get no string.
        b.StartToken(Index(in));
        for (unsigned k = in.Byte() % 4; k > 0; --k) {
          const qd_ustring s = Text(in);
          if (kind == QD_NOTICE_CHAR16_SPARSE) {
            b.AddChar16String(s);
          } else {
            // Each unit is narrowed to a char, so the bytes need not form valid UTF-8.
            b.AddString(std::string(s.begin(), s.end()));
          }
        }
      } else if (element == QD_ELEMENT_CHAR16_STRING) {
        b.AddChar16String(Text(in));
      } else if (element == QD_ELEMENT_CHAR8_STRING) {
        const qd_ustring s = Text(in);
        b.AddString(std::string(s.begin(), s.end()));
      } else if (element == QD_ELEMENT_UINT_PAIR) {
        const uint32_t start = Index(in);
        // The end is 0 to 7 past the start, so empty spans occur. The sum wraps in 32 bits: start
        // 0xFFFFFFFE plus 5 gives 3, an end before its start.
        b.AddIntegerPair(start, start + Index(in) % 8);
      } else if (element == QD_ELEMENT_UINT_TRIPLE) {
        const uint32_t start = Index(in);
        b.AddIntegerTriple(start, start + Index(in) % 8, in.Word());
      } else {
        b.AddUnsignedInteger(Index(in));
      }
    }
    // Posted even when the count was zero, so the readers also meet notices without elements.
    b.PostNotice();
  }
}

class FuzzProcessor : public QD_VXP_Language_Processor {
 public:
  using QD_VXP_Language_Processor::QD_VXP_Language_Processor;
  bool IsShared() override { return false; }
  int Process(QD_Blackboard* bb) override {
    // Runs inside ProcessUTF16Buffer, the only stretch in which the global is set.
    Post(*bb, *notices);
    return 1;
  }
  // Deletes itself, so instances must come from new, as in CreateProcessor.
  void Release() override { delete this; }
};

class FuzzFactory : public QD_VXP_Language_Processor_Factory {
 public:
  void Release() override { delete this; }
  int CreateProcessor(QD_VXP_Language_Processor*& p) override {
    p = new FuzzProcessor(this);
    return 1;
  }
  const char* GetName() const override { return "fuzz"; }
  const char* GetInfo() const override { return ""; }
};

QD_VXP_Language_Processor_Factory* CreateFuzz(const char*) { return new FuzzFactory(); }
// Registers during static initialization, before NewContext first runs; the first string is the
// one the environment's path element names.
QD_VXP_Processor_Register registration("fuzz_document_poster", "fuzz", CreateFuzz);

QD_VXP_Context* NewContext() {
  // Built on the first call and kept for the whole process, while each input gets a new context
  // that the caller must delete.
  static QD_VXP_Environment* environment = [] {
    QD_VXP_Environment::SetLogLevel("none");
    QD_VXP_Environment::SetQDRootDirectory("/tmp");
    QD_VXP_Environment* e = QD_VXP_Environment::Create();
    const std::string xml =
        "<!DOCTYPE environment SYSTEM \"environment.dtd\">\n<environment><languageprocessor "
        "name=\"Poster\"><path>fuzz_document_poster</path></languageprocessor></environment>";
    QD_FUZZ_CHECK(e->InitializeFromBuffer(xml.data(), static_cast<unsigned>(xml.size())) == 1);
    return e;
  }();
  const std::string xml =
      "<!DOCTYPE context SYSTEM \"context.dtd\">\n<context>"
      "<languageprocessor>Poster</languageprocessor></context>";
  QD_VXP_Context* context = nullptr;
  QD_FUZZ_CHECK(environment->GetContextFromBuffer(xml.data(), static_cast<unsigned>(xml.size()),
                                                  &context) == 1);
  return context;
}

// Reads up to the terminator, so a dangling or unterminated string shows up as a bad read even
// where the caller drops the result. Null counts as empty.
size_t Length(const unsigned short* text) {
  size_t n = 0;
  while (text != nullptr && text[n] != 0) ++n;
  return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = [] {
    QD_Log::MuteAll();
    return true;
  }();
  (void)muted;
  qdfuzz::FuzzInput in(data, size);
  const uint8_t options = in.Byte();
  std::vector<unsigned short> raw;
  for (unsigned n = in.Byte(); n > 0; --n) raw.push_back(in.Unit());
  QD_VXP_Context* context = NewContext();
  // Bit 3 switches the property on and the upper four bits choose its value: options 0x18 gives
  // index 1, "zz".
  if ((options & 8) != 0) {
    const char* delimiters[] = {"2c", "zz", "0"};
    context->SetPropertyValue("com.quendalsoft.wj.alternative_delimiter",
                              delimiters[(options >> 4) % 3]);
  }
  notices = &in;
  QD_FUZZ_CHECK(context->ProcessUTF16Buffer(raw.data(), static_cast<unsigned>(raw.size()),
                                            static_cast<QD_LanguageID_enum>(0)) == 1);
  // The input dies with this call, so the pointer must not outlive the processing.
  notices = nullptr;

  QD_VXP_TokenIteratorFactory* tokens = QD_VXP_TokenIteratorFactory::Create();
  tokens->SetReturnCompoundComponents((options & 1) != 0);
  tokens->SetReturnReadings((options & 2) != 0);
  QD_VXP_TokenIterator* t = tokens->CreateIterator(context);
  // The factory goes before the walk starts, so the iterator has to work without it.
  tokens->Destroy();
  unsigned walked = 0;
  while (t->Next()) {
    ++walked;
    Length(t->GetToken());
    Length(t->GetStemForm());
    Length(t->GetNormalForm());
    Length(t->GetManyToOneNormalForm());
    Length(t->GetLemmaForm());
    Length(t->GetRootForm());
    (void)t->GetPartOfSpeech();
    (void)t->IsStopword();
    Length(t->GetSourceName(t->GetSourceId()));
    while (t->NextAnalysis()) {
      Length(t->GetLemmaForm());
      Length(t->GetStemForm());
      (void)t->GetPartOfSpeech();
    }
    // The bound is inclusive on purpose: with two readings, index 2 is asked for as well, to try
    // the getter one past the end.
    for (unsigned i = 0; i <= t->GetNumberOfReadings(); ++i) Length(t->GetReading(i));
    for (unsigned i = 0; i <= t->GetNumberOfCompoundComponents(); ++i) {
      Length(t->GetCompoundComponent(i));
    }
    while (t->NextAlternativeCompound()) {
      for (unsigned i = 0; i <= t->GetNumberOfCompoundComponents(); ++i) {
        Length(t->GetCompoundComponent(i));
      }
    }
  }
  QD_FUZZ_CHECK(walked == t->Size());
  // Once Next has returned false there is no current token.
  QD_FUZZ_CHECK(t->GetToken() == nullptr);
  t->Destroy();

  QD_VXP_NE_Iterator_Factory* entities = QD_VXP_NE_Iterator_Factory::Create();
  entities->SetConsistentType((options & 4) != 0);
  QD_VXP_NE_Iterator* e = entities->CreateIterator(context);
  entities->Destroy();
  unsigned found = 0;
  while (e->Next()) {
    ++found;
    QD_FUZZ_CHECK(e->GetStartTokenIndex() < e->GetEndTokenIndex());
    QD_FUZZ_CHECK(e->GetEndCharacterOffset() <= raw.size());
    // An upper bound only, since a zero unit in the raw text ends the measured length early.
    QD_FUZZ_CHECK(Length(e->GetRawNamedEntity()) <=
                  e->GetEndCharacterOffset() - e->GetStartCharacterOffset());
    Length(e->GetNamedEntity());
    Length(e->GetResolvedNamedEntity());
    Length(e->GetTypeString());
    Length(e->GetSourceString());
    (void)e->GetType();
  }
  // Unlike the token walk, this one may return fewer items than Size reports.
  QD_FUZZ_CHECK(found <= e->Size());
  e->Destroy();

  // The processors' copy of the same entities.
  const QD_Blackboard* bb = &dynamic_cast<QD_VXP_ContextImp*>(context)->Blackboard();
  // With no buffer and no room, the call serves to get the count.
  const unsigned count = qd::zub::qd_zub_utils::x_get_nebs(bb, nullptr, 0);
  // Never empty, and sometimes too small on purpose: a count of 5 gives room for 6, a count of 64
  // room for just 1. The call must return 0 in both cases.
  std::vector<qd::zub::NebsElem> copy(count % 64 + 1);
  QD_FUZZ_CHECK(
      qd::zub::qd_zub_utils::x_get_nebs(bb, copy.data(), static_cast<unsigned>(copy.size())) == 0);
  // Last, because the iterators and the copy above read what this context holds.
  delete context;
  return 0;
}
