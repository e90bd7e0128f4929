// Directed proxies own the stages of a chain; the block converters' own
// members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_converter.h"
#include "char_sink.h"
#include "char_source.h"
#include "directed_proxy.h"
#include "unicode_lib_behavior.h"

namespace {

// An actor that notes its deletion in a shared log.
class LoggedActor : public UnicodeLibActor {
 public:
  // The log is kept by reference and written to by the destructor, so it must outlive the actor.
  // The tests declare it before the proxy that owns the actor.
  LoggedActor(std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {}
  ~LoggedActor() override { log_.push_back(name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Overrides just the two conversion calls, with different results (1 and 0) and without moving a
// pointer, so a caller can tell which one answered.
class PlainBlock32To8 : public BlockConverter_32_to_8 {
 public:
  int Convert(const unsigned int*&, const unsigned int*, char*&, const char*, long) override {
    return 1;
  }
  int Finish(char*&, const char*, long) override { return 0; }
};

} // namespace

TEST(DirectedProxy, DeletesFirstThenSecondAndNeverTheTarget) {
  std::vector<std::string> log;
  StringChar16Sink target;
  {
    // Built on the heap so that the delete below fixes the moment the actors go, while the target
    // on the stack stays readable afterwards.
    auto* proxy = new DirectedChar16ProxySink(&target, new LoggedActor(log, "first"),
                                              new LoggedActor(log, "second"));
    const unsigned short t[] = {'o', 'k', 0};
    proxy->Put(t, nullptr);
    delete proxy;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  // Two units, 'o' and 'k': the null end makes Put stop at the closing 0, which is not passed on.
  EXPECT_EQ(target.size(), 2u);

  const unsigned int text[] = {'a', 'b'};
  BufferChar32Source source(text, text + 2);
  {
    DirectedChar32ProxySource proxy(&source, nullptr, new LoggedActor(log, "only"));
    const unsigned int* b;
    const unsigned int* e;
    ASSERT_TRUE(proxy.GetBuffer(b, e));
    // The same address, not just equal text: the proxy hands out the source's own window without
    // copying.
    EXPECT_EQ(b, text);
  }
  EXPECT_EQ(log.back(), "only");
}

TEST(DirectedProxy, BehaviourReachesOwnedActorsUnlessNull) {
  std::vector<std::string> log;
  UnicodeLibBehavior mine(false);
  char memory[4];
  BufferCharSink target(memory, 4);
  auto* owned = new LoggedActor(log, "owned");
  DirectedCharProxySink proxy(&target, owned, nullptr);
  EXPECT_EQ(proxy.RemainingCapacity(), 4); // the byte proxy forwards capacity
  // SetBehavior returns the behaviour it replaces, here still the default.
  EXPECT_EQ(proxy.SetBehavior(&mine), UnicodeLibBehavior::GetDefaultBehavior());
  EXPECT_EQ(owned->GetBehavior(), &mine);
  EXPECT_EQ(target.GetBehavior(), &mine);
  EXPECT_EQ(proxy.GetBehavior(), &mine);
  proxy.SetBehavior(nullptr); // target and proxy fall back, the owned actor keeps its own
  EXPECT_EQ(owned->GetBehavior(), &mine);
  EXPECT_EQ(target.GetBehavior(), UnicodeLibBehavior::GetDefaultBehavior());
  EXPECT_EQ(proxy.GetBehavior(), UnicodeLibBehavior::GetDefaultBehavior());

  const char bytes[] = "xy";
  BufferCharSource source(bytes, nullptr);
  DirectedCharProxySource plain(&source, nullptr, nullptr); // just a proxy
  const char* b;
  const char* e;
  ASSERT_TRUE(plain.GetBuffer(b, e));
  EXPECT_EQ(std::string(b, e), "xy");
  // Taking the whole window leaves nothing before the terminator, so the next GetBuffer reports
  // the end.
  plain.DoneWith(e);
  EXPECT_FALSE(plain.GetBuffer(b, e));
}

TEST(BlockConverters, BaseMembers) {
  PlainBlock32To8 converter;
  const unsigned int in[] = {'a'};
  const unsigned int* cursor = in;
  char out[4];
  char* o = out;
  // The 1 is what Convert above returns, and both cursors stay put because it moves neither.
  EXPECT_EQ(converter.ConvertNew(cursor, in + 1, o, out + 4, -1), 1);
  EXPECT_EQ(cursor, in);
  EXPECT_EQ(o, out);
  EXPECT_EQ(converter.CurrentMode(), 0);
  converter.Reset();
}
