package qdtest.kyt;

import static qd.testing.Check.equal;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;

import com.quendalsoft.kyt.JNI;
import com.quendalsoft.kyt.NativeTranslatorInternalCreationException;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicReference;

/** Sixteen threads opening, creating, translating, destroying and closing at once. */
public final class ThreadsTest {
  private static final String[] NAMES = {"spans", "many:3:4", "x", "abc"};

  private static List<List<String>> translateAll() {
    List<List<String>> out = new ArrayList<>();
    long t = TestPairs.create();
    try {
      for (String name : NAMES) {
        out.add(Translation.run(t, name, 10).lines());
      }
    } finally {
      JNI.destroyBasicTranslator(t);
    }
    return out;
  }

  public void testSixteenThreadsMatchASerialRun() throws Exception {
    List<List<String>> serial = new ArrayList<>();
    TestPairs.withEnvironment(() -> serial.addAll(translateAll()));

    final int threads = 16;
    final int rounds = 20;
    CountDownLatch start = new CountDownLatch(1);
    AtomicReference<Throwable> failure = new AtomicReference<>();
    List<Thread> running = new ArrayList<>();
    for (int i = 0; i < threads; ++i) {
      Thread thread = new Thread(() -> {
        try {
          start.await();
          for (int round = 0; round < rounds; ++round) {
            isTrue(JNI.initializeEnvironmentSpecificRootDirectory(TestPairs.firstRoot()), "open");
            try {
              equal(serial, translateAll(), "results");
            } finally {
              JNI.finalizeEnvironment();
            }
          }
        } catch (Throwable t) {
          failure.compareAndSet(null, t);
        }
      });
      thread.start();
      running.add(thread);
    }
    start.countDown();
    for (Thread thread : running) {
      thread.join();
    }
    if (failure.get() != null) {
      throw new AssertionError("a thread failed", failure.get());
    }
    // Every opening was closed: the count is back at 0.
    raises(NativeTranslatorInternalCreationException.class, () -> TestPairs.create(),
        "inactive after the threads");
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(TestPairs.secondRoot()), "reopen");
    equal(TestPairs.secondRoot(), TestPairs.rootInUse(), "opened afresh");
    JNI.finalizeEnvironment();
  }
}
