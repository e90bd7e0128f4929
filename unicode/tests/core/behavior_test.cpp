// Conversion behaviour, the default behaviour, actors, placement and the
// library's version.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qd_exception.h"
#include "support/stub_encodings.h"
#include "transcoder.h"
#include "unicode_lib_actor.h"
#include "unicode_lib_behavior.h"
#include "unicode_library.h"
#include "utf_encodings.h"

namespace {

// Records what a problem asked the stage to insert.
template <class In, class Out>
struct RecordingSolver : ProblemSolver<In, Out> {
  // Both vectors keep only the latest insertion, since assign replaces the contents; outputCalls
  // tells repeated insertions apart.
  std::vector<In> input;
  std::vector<Out> output;
  int outputCalls = 0;
  void InsertInput(const In* b, const In* e) override { input.assign(b, e); }
  void InsertOutput(const Out* b, const Out* e) override {
    ++outputCalls;
    output.assign(b, e);
  }
};

// Runs one character the target cannot express through the behaviour and returns the bytes it
// inserts. The solver is new on each call, so nothing carries over between calls. An empty result
// can mean an empty insertion or none.
std::string bytes_for_unrepresentable(UnicodeLibBehavior& behavior) {
  // A byte encoding whose substitution is "#!" and which builds nothing.
  static unicode_test::StubByteEncoding target(
      TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("#!"), nullptr);
  RecordingSolver<unsigned int, char> solver;
  unsigned int text[] = {0x1F600};
  Char32ToCharCharacterNotInRepertoire problem(Char32Encoding::UTF32(), target, solver, text,
                                               text + 1, text + 1, nullptr, nullptr, 0);
  behavior.HandleCharacterNotInRepertoire(problem);
  return std::string(solver.output.begin(), solver.output.end());
}

} // namespace

TEST(Behavior, DefaultDecisions) {
  UnicodeLibBehavior behavior(false);
  // A high surrogate with no partner, which is ill-formed UTF-16.
  unsigned short in16[] = {0xD800};
  {
    RecordingSolver<unsigned short, unsigned int> solver;
    Char16ToChar32IllegalByteRange problem(Char16Encoding::UTF16(), Char32Encoding::UTF32(), solver,
                                           in16, in16 + 1, in16 + 1, nullptr, nullptr);
    behavior.HandleIllegalByteRange(problem);
    EXPECT_EQ(solver.output, std::vector<unsigned int>{0xFFFD});
    // The substitute goes straight to the output side; nothing is handed back as input to be
    // converted again.
    EXPECT_TRUE(solver.input.empty());
  }
  {
    // One above the last code point, 0x10FFFF, so UTF-16 has no pair for it.
    unsigned int in32[] = {0x110000};
    RecordingSolver<unsigned int, unsigned short> solver;
    Char32ToChar16CharacterNotInRepertoire problem(Char32Encoding::UTF32(), Char16Encoding::UTF16(),
                                                   solver, in32, in32 + 1, in32 + 1, nullptr,
                                                   nullptr, 0);
    behavior.HandleCharacterNotInRepertoire(problem);
    EXPECT_EQ(solver.output, std::vector<unsigned short>{0xFFFD});
  }
  // Towards bytes: the target's substitution bytes, or the external
  // substitute unconverted; an empty substitute makes the character vanish.
  EXPECT_EQ(bytes_for_unrepresentable(behavior), "#!");
  behavior.SetExternalSubstitute("?");
  EXPECT_EQ(bytes_for_unrepresentable(behavior), "?");
  behavior.SetExternalSubstitute("");
  EXPECT_EQ(bytes_for_unrepresentable(behavior), "");
  // Null differs from the empty string: it removes the external substitute, and the target's own
  // bytes apply again.
  behavior.SetExternalSubstitute(nullptr);
  EXPECT_EQ(bytes_for_unrepresentable(behavior), "#!");
}

// A subclass overriding a general handler also receives the specific
// problems of that direction.
TEST(Behavior, SpecificHandlersForwardVirtually) {
  // Overrides only the general handler and inserts nothing, so any output recorded below would
  // have to come from the base class.
  struct Skipping : UnicodeLibBehavior {
    Skipping() : UnicodeLibBehavior(false) {}
    int calls = 0;
    void HandleChar16ToChar32ConversionProblem(Char16ToChar32ConversionProblem&) override {
      ++calls;
    }
  } behavior;
  RecordingSolver<unsigned short, unsigned int> solver;
  unsigned short in[] = {0xD800};
  Char16ToChar32IllegalByteRange a(Char16Encoding::UTF16(), Char32Encoding::UTF32(), solver, in,
                                   in + 1, in + 1, nullptr, nullptr);
  // A second kind of problem in the same direction, to show that more than one specific handler
  // forwards to the override.
  Char16ToChar32NoCharacterDefinedForCodepoint b(Char16Encoding::UTF16(), Char32Encoding::UTF32(),
                                                 solver, in, in + 1, in + 1, nullptr, nullptr);
  behavior.HandleIllegalByteRange(a);
  behavior.HandleNoCharacterDefinedForCodepoint(b);
  EXPECT_EQ(behavior.calls, 2);
  // The override takes the place of the default decision: no substitute is inserted in addition to
  // the call.
  EXPECT_EQ(solver.outputCalls, 0);
}

TEST(Behavior, ErrorCountCountsEachProblemOnceAndSubstitutes) {
  error_count_behavior behavior(true);
  EXPECT_EQ(behavior.error_count(), 0);
  RecordingSolver<unsigned short, unsigned int> solver;
  unsigned short in[] = {0xD800};
  Char16ToChar32IllegalByteRange problem(Char16Encoding::UTF16(), Char32Encoding::UTF32(), solver,
                                         in, in + 1, in + 1, nullptr, nullptr);
  behavior.HandleIllegalByteRange(problem);
  // The same problem object is handled again on purpose. The count goes by calls, not by distinct
  // problems, and so reaches 2.
  behavior.HandleIllegalByteRange(problem);
  EXPECT_EQ(behavior.error_count(), 2);
  // One U+FFFD despite two problems, because the recorder replaces its contents at each insertion.
  EXPECT_EQ(solver.output, std::vector<unsigned int>{0xFFFD});
  EXPECT_EQ(bytes_for_unrepresentable(behavior), "#!");
  // The helper sent a third problem, from UTF-32 towards bytes, through the same behaviour, so one
  // counter serves different directions.
  EXPECT_EQ(behavior.error_count(), 3);
}

TEST(Behavior, Settings) {
  UnicodeLibBehavior behavior(false);
  EXPECT_FALSE(behavior.DisplayAutoDetectMessages());
  EXPECT_EQ(behavior.AutoDetectTieBreakLevel(), 100);
  // The rows depend on their order: each previous value is what the row before it stored. 250 is
  // cut to 100, which is why the third row finds 100 there, while 0 is kept as it is.
  struct Case {
    unsigned char set, previous, stored;
  } cases[] = {{40, 100, 40}, {250, 40, 100}, {100, 100, 100}, {0, 100, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(behavior.SetAutoDetectTieBreakLevel(c.set), c.previous);
    EXPECT_EQ(behavior.AutoDetectTieBreakLevel(), c.stored);
  }
  // The setter returns the earlier value, so the second call returns the true that this one
  // stored.
  EXPECT_FALSE(behavior.SetDisplayAutoDetectMessages(true));
  EXPECT_TRUE(behavior.SetDisplayAutoDetectMessages(false));
}

TEST(Behavior, CopyTakesSettingsButNotThreadSafety) {
  UnicodeLibBehavior source(true);
  source.SetAutoDetectTieBreakLevel(7);
  source.SetDisplayAutoDetectMessages(true);
  source.SetExternalSubstitute("?");
  UnicodeLibBehavior target(false);
  target.Copy(source);
  EXPECT_EQ(target.AutoDetectTieBreakLevel(), 7);
  EXPECT_TRUE(target.DisplayAutoDetectMessages());
  EXPECT_EQ(bytes_for_unrepresentable(target), "?");
  // The substitute must survive this; a copy that dropped its own text before reading the source's
  // would lose it.
  target.Copy(target); // onto itself: unchanged
  EXPECT_EQ(bytes_for_unrepresentable(target), "?");
  UnicodeLibBehavior copy(&source);
  EXPECT_EQ(copy.AutoDetectTieBreakLevel(), 7);
  EXPECT_EQ(bytes_for_unrepresentable(copy), "?");
  // The cast selects the constructor from a pointer. A null source gives the initial settings,
  // hence 100.
  UnicodeLibBehavior fromNull(static_cast<const UnicodeLibBehavior*>(nullptr));
  EXPECT_EQ(fromNull.AutoDetectTieBreakLevel(), 100);
}

TEST(Behavior, DefaultBehaviorAndActors) {
  UnicodeLibBehavior* initial = UnicodeLibBehavior::GetDefaultBehavior();
  ASSERT_NE(initial, nullptr);
  // Null does not clear the default: the call returns the current one and leaves it in place, as
  // the next check shows.
  EXPECT_EQ(UnicodeLibBehavior::SetDefaultBehavior(nullptr), initial);
  EXPECT_EQ(UnicodeLibBehavior::GetDefaultBehavior(), initial);

  UTF16ToUTF32Converter before;
  UnicodeLibBehavior replacement(false);
  EXPECT_EQ(UnicodeLibBehavior::SetDefaultBehavior(&replacement), initial);
  UTF16ToUTF32Converter after;
  EXPECT_EQ(before.GetBehavior(), initial); // built before: keeps the earlier default
  EXPECT_EQ(after.GetBehavior(), &replacement);

  UnicodeLibBehavior own(false);
  UnicodeLibActor given(&own);
  // Copying an actor shares its behaviour: both point to the same object, so own has to outlive
  // them.
  UnicodeLibActor shared(given);
  UnicodeLibActor fromPointer(&given);
  // With no actor to take a behaviour from, it gets the default of this moment, which is now
  // replacement and not initial.
  UnicodeLibActor fromNull(static_cast<UnicodeLibActor*>(nullptr));
  EXPECT_EQ(shared.GetBehavior(), &own);
  EXPECT_EQ(fromPointer.GetBehavior(), &own);
  EXPECT_EQ(fromNull.GetBehavior(), &replacement);
  // Null makes the actor fall back to the current default, and the call returns the behaviour it
  // had until then.
  EXPECT_EQ(given.SetBehavior(nullptr), &own);
  EXPECT_EQ(given.GetBehavior(), &replacement);

  // The default must be put back before the test ends: replacement is a local object, and later
  // tests would otherwise reach it through a dangling pointer.
  EXPECT_EQ(UnicodeLibBehavior::SetDefaultBehavior(initial), &replacement);
}

namespace {

// Counts the calls that reach it and serves them from the heap; new[] here has to match delete[]
// in Free.
struct CountingAllocator : UnicodeLibAllocator {
  int allocations = 0, frees = 0;
  void* Allocate(unsigned long size) override {
    ++allocations;
    return new char[size];
  }
  void Free(void* block) override {
    ++frees;
    delete[] static_cast<char*>(block);
  }
};

// Its constructor never completes, so only the language's own cleanup of a failed new can return
// the block.
struct Throwing : UnicodeLibPlaceable {
  Throwing() { throw 1; }
};

// Shared by the tests of this file, so a test that reads it must set it to zero first.
int gDeleted = 0;
struct Counted : UnicodeLibActor {
  ~Counted() override { ++gDeleted; }
};

} // namespace

TEST(Placement, ObjectsReturnToTheirAllocator) {
  CountingAllocator allocator;
  UnicodeLibActor* placed = new (allocator) UnicodeLibActor;
  UnicodeLibActor* plain = new UnicodeLibActor;
  EXPECT_EQ(allocator.allocations, 1);
  // A plain delete names no allocator, yet the block must go back to the one it came from. Only
  // one free is expected in the end, since the other object never came from this allocator.
  delete placed;
  delete plain;
  EXPECT_EQ(allocator.frees, 1);
  // A failing constructor gives the block back.
  EXPECT_THROW(new (allocator) Throwing, int);
  EXPECT_EQ(allocator.allocations, 2);
  EXPECT_EQ(allocator.frees, 2);
}

TEST(Placement, LinearAllocatorServesBufferThenHeap) {
  alignas(8) char buffer[64];
  LinearAllocator allocator(buffer, sizeof buffer, __FILE__, __LINE__);
  std::vector<char*> blocks;
  // Each one-byte request takes up 8 bytes, so eight of them fill the 64-byte buffer and the ninth
  // must come from outside it.
  for (int i = 0; i < 9; ++i) blocks.push_back(static_cast<char*>(allocator.Allocate(1)));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(blocks[i], buffer + 8 * i);
  EXPECT_TRUE(blocks[8] < buffer || blocks[8] >= buffer + 64);
  allocator.Free(blocks[0]); // buffer space is never reused
  allocator.Free(blocks[8]); // the heap block goes back (checked by the sanitizer build)
  allocator.Free(nullptr);
  void* again = allocator.Allocate(1);
  EXPECT_NE(again, static_cast<void*>(blocks[0]));
  allocator.Free(again);

  // A buffer that is not 8-aligned loses its first bytes.
  LinearAllocator shifted(buffer + 3, 32, __FILE__, __LINE__);
  void* first = shifted.Allocate(8);
  EXPECT_EQ(first, buffer + 8);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 8, 0u);
  // Too small to reach the first aligned address: everything from the heap.
  LinearAllocator tiny(buffer + 1, 2, __FILE__, __LINE__);
  char* heap = static_cast<char*>(tiny.Allocate(1));
  EXPECT_TRUE(heap < buffer || heap >= buffer + 64);
  tiny.Free(heap);
}

TEST(Placement, DirectorDeletesWhatItHolds) {
  gDeleted = 0;
  // The arena and its allocator are declared outside the inner scopes because objects placed in
  // them are deleted when the directors there are destroyed.
  alignas(8) char arena[256];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  { UnicodeLibDirector director(new (allocator) Counted, nullptr); }
  EXPECT_EQ(gDeleted, 1);
  {
    UnicodeLibDirector director(nullptr, nullptr);
    Counted* a = new Counted;
    Counted* replaced = new Counted;
    // The director gives this object up when the next call replaces it, so the test has to delete
    // it itself.
    director.DeleteFirst(replaced);
    director.DeleteFirst(a); // the one held before is not deleted
    director.DeleteSecond(new (allocator) Counted);
    UnicodeLibBehavior behavior(false);
    // Reaches objects already held, so it must follow the calls that hand them over.
    director.SetBehaviors(behavior);
    EXPECT_EQ(a->GetBehavior(), &behavior);
    delete replaced;
  }
  // One from the first scope, then replaced, a and the second object from the other: 4 in all.
  EXPECT_EQ(gDeleted, 4);
}

TEST(Library, VersionAndExceptions) {
  EXPECT_EQ(UnicodeLibrary::VersionNumber(), 0x04272001UL);
  EXPECT_STREQ(UnicodeLibrary::VersionString(), "VELU 4.2.7, Oct 26 2016 20:31:13");
  // The argument order matters: 28 with 32 is accepted, the reverse is refused.
  EXPECT_TRUE(UnicodeLibrary::VersionIsCompatible(28, 32));
  EXPECT_FALSE(UnicodeLibrary::VersionIsCompatible(32, 28));
  EXPECT_STREQ(UnicodeLibraryException().what(), "unknown Unicode Library exception");
  EXPECT_STREQ(qd_exception().what(), "qd_exception");
  EXPECT_STREQ(qd_logic_error().what(), "qd_logic_error");
  EXPECT_STREQ(qd_out_of_range().what(), "qd_out_of_range");
  EXPECT_STREQ(qd_file_error().what(), "qd_file_error");
  // Catching through the base class shows the derivation, and catching by reference keeps the
  // derived what(); by value the object would be sliced.
  try {
    throw qd_out_of_range();
  } catch (const qd_logic_error& e) {
    EXPECT_STREQ(e.what(), "qd_out_of_range");
  }
}
