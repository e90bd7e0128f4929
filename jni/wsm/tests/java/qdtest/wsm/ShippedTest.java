package qdtest.wsm;

import static qd.testing.Check.isTrue;

import com.quendalsoft.hqi.match.internal.JNI;

/** The shipped library loads, and its scorer exports resolve and score. */
public final class ShippedTest {
  public void testLatinNamesScore() {
    long scorer = JNI.scorerCreate(System.getProperty("java.io.tmpdir"));
    long a = JNI.nameCreate(scorer, Fixtures.LATN, Fixtures.ENGLISH, Fixtures.PERSON, "John Smith");
    long b = JNI.nameCreate(scorer, Fixtures.LATN, Fixtures.ENGLISH, Fixtures.PERSON, "Jon Smith");
    long c = JNI.nameCreate(scorer, Fixtures.LATN, Fixtures.ENGLISH, Fixtures.PERSON, "Mary Jones");
    try {
      double same = JNI.scorerCompare(scorer, a, a);
      double close = JNI.scorerCompare(scorer, a, b);
      double far = JNI.scorerCompare(scorer, a, c);
      isTrue(same > close && close > far && far >= 0.0 && same <= 1.0,
          "scores " + same + " " + close + " " + far);
    } finally {
      JNI.nameDestroy(a);
      JNI.nameDestroy(b);
      JNI.nameDestroy(c);
      JNI.scorerDestroy(scorer);
    }
  }
}
