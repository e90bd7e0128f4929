// Automatic encoding detection over ASCII on which the candidates tie to
// the end (the UTF-8 forms of UTF-32 with and without a signature share
// one detector), read in 4 KiB windows: the chooser keeps every byte until
// the end, so this is the case where the cost of keeping them shows. The
// throughput should not fall as the input grows from 1 to 64 MiB.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "auto_detect_encoding.h"
#include "pipeline/encoding_factories.h"

namespace {

const char* kNames[] = {"bench-auto-detect", nullptr};

class BenchAutoDetect : public AutoDetectEncoding {
 public:
  BenchAutoDetect() : AutoDetectEncoding(TextEncodingID::Unknown(), kNames, nullptr, 0) {
    RegisterSubEncoding(CharEncoding::Unicode20UTF8());
    RegisterSubEncoding(CharEncoding::UTF8BOM());
  }
};

// A text handed out in fixed windows.
class WindowSource : public CharSource {
 public:
  WindowSource(const std::string& text, std::size_t window) : text_(text), window_(window) {}
  bool FillBuffer() override {
    if (position_ >= text_.size()) return false;
    std::size_t end = std::min(text_.size(), position_ + window_);
    SetWindow(text_.data() + position_, text_.data() + end);
    position_ = end;
    return true;
  }

 private:
  const std::string& text_;
  std::size_t window_;
  std::size_t position_ = 0;
};

void BM_DetectTiedAscii(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  std::string text(size, 'a');
  for (std::size_t i = 0; i < size; i += 61) text[i] = ' ';
  BenchAutoDetect detecting;
  LinearAllocator allocator(nullptr, 0, __FILE__, __LINE__);
  for (auto _ : state) {
    WindowSource input(text, 4096);
    std::unique_ptr<ToUnicodeSource> source(
        pipeline::EncodingFactories::SourceToUnicode(detecting, input, allocator));
    std::size_t units = 0;
    const unsigned int* b;
    const unsigned int* e;
    while (source->GetBuffer(b, e)) {
      units += static_cast<std::size_t>(e - b);
      source->DoneWith(e);
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_DetectTiedAscii)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
