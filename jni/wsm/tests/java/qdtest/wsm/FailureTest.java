package qdtest.wsm;

import static qd.testing.Check.equal;
import static qd.testing.Check.raises;
import static qdtest.wsm.Fixtures.*;

import com.quendalsoft.hqi.match.NameMatchingException;
import com.quendalsoft.hqi.match.internal.JNI;

/**
 * Each failure kind, thrown inside each export, arrives as the Java class
 * and message of the binding's failure table, with the export's number.
 */
public final class FailureTest {
  // Failure kinds 1..7 (see Hooks.arm) and what they raise; %d is the
  // export's number.
  static final Object[][] KINDS = {
    {1, NameMatchingException.class, "test matcher failure (JNI Line: %d)\n"},
    {2, IllegalStateException.class, "test pending exception"},
    {3, RuntimeException.class, "Delay load exception (JNI Line: %d)\n"},
    {4, OutOfMemoryError.class, "bad_alloc caught at hqi_jni, line %d"},
    {5, RuntimeException.class, "bad_exception caught at hqi_jni, (JNI Line: %d)\n"},
    {6, RuntimeException.class, "some other std::exception caught at hqi_jni (JNI Line: %d)\n"},
    {7, RuntimeException.class, "C++ Runtime Exception (JNI Line: %d)\n"},
  };

  /** A call of one export, with its number. */
  interface Call {
    void run() throws Throwable;
  }

  static void everyKind(String export, int line, Call call) {
    for (Object[] k : KINDS) {
      int kind = (Integer) k[0];
      Hooks.arm(kind, line);
      Throwable got = raises(Throwable.class, call::run, export + " " + kind);
      equal(k[1], got.getClass(), export + " " + kind + ": class");
      equal(String.format((String) k[2], line), got.getMessage(), export + " " + kind + ": message");
    }
    Hooks.arm(0, -1);
  }

  public void testScorerExports() throws Exception {
    everyKind("scorerCreate", 201, () -> JNI.scorerCreate(root()));
    withScorer(scorer -> {
      long name = JNI.nameCreate(scorer, LATN, ENGLISH, PERSON, "John Smith");
      try {
        everyKind("nameCreate", 202, () -> JNI.nameCreate(scorer, LATN, ENGLISH, PERSON, "Ann"));
        everyKind("scorerCompare", 203, () -> JNI.scorerCompare(scorer, name, name));
        everyKind("scoreToken", 204, () -> JNI.scoreToken(scorer, "王", "王"));
      } finally {
        JNI.nameDestroy(name);
      }
    });
  }
}
