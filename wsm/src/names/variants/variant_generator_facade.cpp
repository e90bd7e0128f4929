// The variant-generator facade: an adapter over the Arabic variant engine,
// which hands each spelling out in 8-bit pieces that are widened here.
#include "qd_nm_variant_generator.h"

#include "names/variants/arabic/arabic_variant_generator.h"
#include "names/variants/arabic/arabic_variant_nodes.h"
#include "qd_nm_exceptions.h"

#include <memory>
#include <vector>

namespace QDNM {

// Turns a caller's zero-terminated 16-bit text into a series of spellings or a count of them. The
// factory maps script and language to engine flags and wraps a generator in an adapter; the
// adapter copies the text on each call and passes it on. Counting and producing share one loop
// over a fresh engine and differ only in the sink that receives the pieces, so no engine state
// lasts from one call to the next.
VariantProducer::~VariantProducer() = default;
VariantGenerator::~VariantGenerator() = default;

namespace {

using UnitString = std::vector<unsigned short>; // zero-terminated

class VariantGeneratorImpl {
 public:
  virtual ~VariantGeneratorImpl() = default;
  virtual int CountVariants(const UnitString& text) = 0;
  virtual int ProduceVariants(const UnitString& text, VariantProducer& producer) = 0;
};

// Assembles each spelling and hands it to the caller's producer.
class x_ArabicVariantProducer : public ArabicVariantProducer {
 public:
  explicit x_ArabicVariantProducer(VariantProducer& producer) : producer_(producer) {}
  // The cast keeps bytes of 0x80 and above positive: where char is signed, 0xC7 would otherwise
  // widen to 0xFFC7.
  void Produce(const char* piece, int length) override {
    for (int i = 0; i < length; ++i) spelling_.push_back(static_cast<unsigned char>(piece[i]));
  }
  void Output() override {
    // The spelling goes out with its length and no terminator. The buffer is reused for the next
    // spelling, so the pointer holds good only during this call.
    producer_.Produce(spelling_.data(), static_cast<int>(spelling_.size()));
    spelling_.clear();
  }

 private:
  VariantProducer& producer_;
  UnitString spelling_;
};

class x_ArabicVariantCounter : public ArabicVariantProducer {
 public:
  void Produce(const char*, int) override {}
  void Output() override { ++count_; }
  unsigned count() const { return count_; }

 private:
  unsigned count_ = 0;
};

class x_ArabicVariantGenerator : public VariantGeneratorImpl {
 public:
  explicit x_ArabicVariantGenerator(unsigned flags) : flags_(flags) {}
  int CountVariants(const UnitString& text) override {
    x_ArabicVariantCounter counter;
    Generate(text, counter);
    return static_cast<int>(counter.count());
  }
  int ProduceVariants(const UnitString& text, VariantProducer& producer) override {
    x_ArabicVariantProducer assembler(producer);
    Generate(text, assembler);
    // Reports completion, not the number of spellings; errors leave as exceptions.
    return 0;
  }

 private:
  void Generate(const UnitString& text, ArabicVariantProducer& producer) const {
    // Owned here, so that an exception of the producer leaves no engine behind.
    std::unique_ptr<ArabicVariantGeneratorBase> engine(
        ArabicVariantGeneratorBase::ConstructArabicVariantGeneratorImplementation());
    engine->Generate(text.data(), flags_);
    // Reports before the first Next, so once Generate returns there is at least one spelling, even
    // for empty text.
    do {
      engine->Report(producer);
      producer.Output();
    } while (engine->Next());
  }

  unsigned flags_;
};

class VariantGeneratorAdapter : public VariantGenerator {
 public:
  explicit VariantGeneratorAdapter(std::unique_ptr<VariantGeneratorImpl> impl)
      : impl_(std::move(impl)) {}
  int CountVariants(const unsigned short* text) override {
    return impl_->CountVariants(Copy(text));
  }
  int ProduceVariants(const unsigned short* text, VariantProducer& producer) override {
    return impl_->ProduceVariants(Copy(text), producer);
  }

 private:
  static UnitString Copy(const unsigned short* text) {
    UnitString s;
    // A null text is treated like an empty one: the copy holds just the terminator, which the
    // engine needs because it gets no length.
    if (text)
      for (; *text; ++text) s.push_back(*text);
    s.push_back(0);
    return s;
  }

  std::unique_ptr<VariantGeneratorImpl> impl_;
};

} // namespace

VariantGenerator* VariantGeneratorFactory::Create(QD_ISO15924_Code_enum script,
                                                  QD_LanguageID_enum language) {
  unsigned flags;
  if (script == QD_ISO15924_Arab && language == QD_LANGUAGE_ARABIC) {
    flags = 0;
  } else {
    // The script is not looked at here, so Arabic with another script falls to the default and
    // throws.
    switch (language) {
    case QD_LANGUAGE_UNKNOWN: flags = 0; break;
    case QD_LANGUAGE_PUSHTO: flags = 0x10000000u; break;
    case QD_LANGUAGE_PERSIAN:
    case QD_LANGUAGE_DARI:
    case QD_LANGUAGE_WESTERN_FARSI: flags = 0x01000000u; break;
    // Both the Pushto bit and the Persian bit.
    case QD_LANGUAGE_URDU: flags = 0x11000000u; break;
    default:
      throw VariantGeneratorFactoryException(
          "Unknown Script/Language when Creating VariantGenerator.\n");
    }
  }
  // Ownership passes to the caller through the raw pointer.
  return new VariantGeneratorAdapter(std::make_unique<x_ArabicVariantGenerator>(flags));
}

} // namespace QDNM
