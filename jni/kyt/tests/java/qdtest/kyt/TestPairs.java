package qdtest.kyt;

import com.quendalsoft.kyt.JNI;

/** The test translator's pairs, and opening the environment around a block. */
final class TestPairs {
  private TestPairs() {}

  static final int SOURCE_SCRIPT = 999;
  static final int SOURCE_LANGUAGE = 0;
  static final int SOURCE_SCHEME = 1999;

  /** Roots that exist: the temporary directory and the library's own. */
  static String firstRoot() {
    return System.getProperty("java.io.tmpdir");
  }

  static String secondRoot() {
    return System.getProperty("qd.test.libdir.qdkytjni_testbuild");
  }

  /** A translator for (999, 0, 1999) -> (215, language, scheme). */
  static long create(int language, int scheme) {
    return JNI.createBasicTranslator(SOURCE_SCRIPT, SOURCE_LANGUAGE, SOURCE_SCHEME, 215, language,
        scheme);
  }

  static long create() {
    return create(0, 1999);
  }

  interface Body {
    void run() throws Exception;
  }

  /** Runs the body with the environment open on the first root, then closes it. */
  static void withEnvironment(Body body) throws Exception {
    qd.testing.Check.isTrue(JNI.initializeEnvironmentSpecificRootDirectory(firstRoot()), "opened");
    try {
      body.run();
    } finally {
      JNI.finalizeEnvironment();
    }
  }

  /** The root the open environment uses, as the test translator reports it. */
  static String rootInUse() {
    long t = create();
    try {
      return Translation.run(t, "root", 1).translatedNames[0];
    } finally {
      JNI.destroyBasicTranslator(t);
    }
  }
}
