// The buffer contract of the Latin-to-Arabic engine under every scheme,
// capacity and hook, and client-owned objects on many threads.
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/reverse_transliteration.h"
#include "letter_engine_util.h"

namespace {

using arabic_test::Units;
using arabic_test::Utf8;
using qd::kyt::internal::ReverseArabicTransliteration;

// Buffers are prefilled with this unit, which no source contains and the hook never writes, so a
// unit that still holds it was not touched. The sweep runs one engine over fixed and random words
// at each capacity from zero to ample and looks for guards lost behind the terminator. A second
// test pins the exact text left by a hook that misreports its counts, and a third compares
// threaded runs with a result computed beforehand on one thread.
constexpr uint16_t kGuard = 0xBEEF;

// Latin words of the romanisations, and random text of their letters.
std::vector<std::u16string> Sources() {
  std::vector<std::u16string> words = {
      u"muHammad",  u"al-shams",  u"ash-shams", u"al-bayt",  u"al-amiir", u"al-lah",   u"li-bayt",
      u"li-abi",    u"ibn",       u"umar",      u"bayt-",    u"bi-smi",   u"ma*a",     u"kitaab-un",
      u"kitaaba-n", u"samaa'a-n", u"l-",        u"a-",       u"ab-",      u"ss-ss",    u"d-d",
      u"l-sh",      u"al-",       u"ali-umar",  u"s-salaam", u"aa'",      u"hossein",  u"abc-de",
      u"-x",        u"'a",        u"ya+",       u"x_y",      u"bar ab",   u"qaa'ida+", u"ra'iis",
      u"su'aal",    u"shay'-an",  u"al-'amiir", u"li-'umar"};
  const char16_t letters[] = u"aeiouAEIOUbtdkgqlmnrsSzZDTHhjwy'`*+-_^ \u00E4\u200C";
  // A fixed seed keeps the words the same on each run, so a reported fault can be reproduced.
  std::mt19937 random(11);
  for (int w = 0; w < 400; ++w) {
    std::u16string s;
    const int n = 1 + static_cast<int>(random() % 14);
    // The array size counts the closing zero, hence the minus one: a zero drawn here would end the
    // source early.
    for (int i = 0; i < n; ++i) s += letters[random() % (sizeof(letters) / 2 - 1)];
    words.push_back(s);
  }
  return words;
}

int HookWrites(const uint16_t*, int, uint16_t* output, int capacity, int* replaced, int* produced,
               void* mode) {
  // The context pointer carries a small number and is never dereferenced. 0 declines the word, 1
  // over-reports both counts, 2 claims 50 units for one, 3 claims a negative output.
  const long m = reinterpret_cast<long>(mode);
  if (m == 0) return 0;
  for (int i = 0; i < capacity; ++i) output[i] = 0x0645; // fills the whole buffer
  *replaced = m == 1 ? 1000000 : 1;
  *produced = m == 1 ? 1000000 : (m == 2 ? 50 : -7);
  return 1;
}

// Runs one call with a guarded buffer; empty string or the fault.
std::string CheckOne(const ReverseArabicTransliteration& engine, const std::u16string& src,
                     int scheme, int flags, int capacity, void* mode) {
  // Room for the capacity, the terminator and eight guard units. With capacity 3, indices 0 to 3
  // may be written and 4 to 11 must keep the guard.
  std::vector<uint16_t> out(static_cast<size_t>(capacity) + 9, kGuard);
  // Length -1 leaves the engine to find the end by the zero that Units supplies through c_str.
  engine.Transliterate(Units(src), -1, out.data(), capacity, scheme, mode, flags);
  for (size_t i = static_cast<size_t>(capacity) + 1; i < out.size(); ++i)
    if (out[i] != kGuard) return "written past the terminator";
  bool terminated = false;
  for (int i = 0; i <= capacity && !terminated; ++i) terminated = out[i] == 0;
  const bool untouched = out[0] == kGuard;
  // Scheme 2 leaves the output alone for an empty source, so a missing terminator is accepted
  // there, but only if the first unit is untouched.
  if (!terminated && !(scheme == 2 && src.empty() && untouched)) return "not terminated";
  return "";
}

TEST(ReverseEngineBounds, EverySchemeCapacityAndHook) {
  ReverseArabicTransliteration engine;
  engine.SetWordHook(HookWrites);
  const int flag_sets[] = {0, 0x20, 0xAA9, 0x6A9, 0x1 | 0x8 | 0x20 | 0x100, 0x2 | 0x40 | 0x10000};
  int calls = 0;
  // Hook modes vary only under scheme 2; the others pass 0, which declines. That makes 7 scheme
  // and mode pairs times 6 flag sets, so "ibn" with capacities 0 to 11 takes 12 * 42 = 504 calls.
  for (const std::u16string& src : Sources())
    for (int scheme = 0; scheme < 4; ++scheme)
      for (int flags : flag_sets)
        for (long mode = 0; mode < (scheme == 2 ? 4 : 1); ++mode)
          for (int capacity = 0; capacity <= static_cast<int>(src.size()) * 3 + 2; ++capacity) {
            const std::string fault =
                CheckOne(engine, src, scheme, flags, capacity, reinterpret_cast<void*>(mode));
            ++calls;
            ASSERT_EQ(fault, "") << Utf8(src) << " scheme " << scheme << " flags " << flags
                                 << " capacity " << capacity << " hook " << mode;
          }
  // Keeps the test from passing on a sweep that has shrunk to little or nothing.
  EXPECT_GT(calls, 100000);
}

TEST(ReverseEngineBounds, HookReplacementIsClampedAndMustFit) {
  ReverseArabicTransliteration engine;
  engine.SetWordHook(HookWrites);
  const std::u16string src = u"bayt";
  std::vector<uint16_t> out(64, kGuard);
  // Over-reported counts: the whole word (4 units plus a sukun) gives way to
  // the 50 units of the buffer, which fit a capacity of 60.
  engine.Transliterate(Units(src), -1, out.data(), 60, 2, reinterpret_cast<void*>(1), 0xAA9);
  EXPECT_EQ(Utf8(std::u16string(out.begin(), out.begin() + 50)),
            Utf8(std::u16string(50, u'\u0645')));
  // The terminator right behind the 50 units shows that nothing of the converted word was left
  // after them.
  EXPECT_EQ(out[50], 0);
  // With capacity 20 they do not fit: the word stays as converted.
  std::fill(out.begin(), out.end(), kGuard);
  // Mode 2 trades one of the five converted units for 50, which would need 54.
  engine.Transliterate(Units(src), -1, out.data(), 20, 2, reinterpret_cast<void*>(2), 0xAA9);
  EXPECT_EQ(Utf8(std::u16string(out.begin(), out.begin() + 5)),
            Utf8(u"\u0628\u064E\u064A\u0652\u062A"));
  EXPECT_EQ(out[5], 0);
  // A negative count produces nothing: one unit replaced by none.
  std::fill(out.begin(), out.end(), kGuard);
  engine.Transliterate(Units(src), -1, out.data(), 20, 2, reinterpret_cast<void*>(3), 0xAA9);
  EXPECT_EQ(Utf8(std::u16string(out.begin(), out.begin() + 4)), Utf8(u"\u064E\u064A\u0652\u062A"));
  EXPECT_EQ(out[4], 0);
}

TEST(ReverseEngineBounds, ObjectsTranslateOnManyThreadsAsOnOne) {
  const std::vector<std::u16string> sources = Sources();
  const ReverseArabicTransliteration shared;
  auto run_all = [&](const ReverseArabicTransliteration& engine) {
    std::vector<std::u16string> results;
    for (const std::u16string& src : sources)
      for (int scheme = 0; scheme < 4; ++scheme) {
        // Zero filling, with the last unit kept out of the stated capacity, ensures that the scan
        // for the end below stops inside the buffer.
        std::vector<uint16_t> out(src.size() * 8 + 8, 0);
        engine.Transliterate(Units(src), -1, out.data(), static_cast<int>(out.size()) - 1, scheme,
                             nullptr, 0xAA9);
        size_t n = 0;
        while (out[n] != 0) ++n;
        results.emplace_back(out.begin(), out.begin() + static_cast<long>(n));
      }
    return results;
  };
  const std::vector<std::u16string> expected = run_all(shared);
  std::vector<std::thread> threads;
  // Each thread writes only its own element, so no lock is needed; a vector<bool> would pack the
  // flags into shared storage and make these writes race.
  bool same[8] = {};
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // Even threads use the shared object at the same time; odd ones construct their own, so
      // construction also overlaps with running conversions.
      if (t % 2 == 0) {
        same[t] = run_all(shared) == expected;
      } else {
        const ReverseArabicTransliteration own;
        same[t] = run_all(own) == expected;
      }
    });
  // Joining comes before the flags are read, and also before the locals captured by reference go
  // out of scope.
  for (auto& th : threads) th.join();
  for (bool s : same) EXPECT_TRUE(s);
}

} // namespace
