package qdtest.kyt;

import static qd.testing.Check.equal;
import static qd.testing.Check.raises;

import com.quendalsoft.kyt.JNI;
import com.quendalsoft.kyt.KYTException;
import com.quendalsoft.kyt.NativeCodeInternalError;
import com.quendalsoft.kyt.NativeTranslatorInternalCreationException;

/**
 * Each failure kind of the test translator, thrown in each export, arrives
 * as the Java class and message of the binding's failure table.
 */
public final class FailureTest {
  // Failure kinds 1..7 (see the test translator) and what any export but
  // creation raises for them; %d is the export's number.
  private static final Object[][] KINDS = {
    {1, KYTException.class, "test startup failure"},
    {2, KYTException.class, "test translator failure"},
    {3, OutOfMemoryError.class, "bad_alloc caught at kyt_jni, line %d"},
    {4, RuntimeException.class, "bad_exception caught at kyt_jni, (JNI Line: %d)\n"},
    {5, RuntimeException.class, "some other std::exception caught at kyt_jni (JNI Line: %d)\n"},
    {6, RuntimeException.class, "C++ Runtime Exception (JNI Line: %d)\n"},
    {7, RuntimeException.class, "Delay load exception (JNI Line: %d)\n"},
  };

  private static void expect(Class<?> type, String message, Throwable got, String what) {
    equal(type, got.getClass(), what + ": class");
    equal(message, got.getMessage(), what + ": message");
  }

  public void testTranslating() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        for (Object[] k : KINDS) {
          int kind = (Integer) k[0];
          expect((Class<?>) k[1], String.format((String) k[2], 108),
              raises(Throwable.class, () -> Translation.run(t, "throw:" + kind, 3), "translate"),
              "translate " + kind);
        }
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testOptionsAndConfidence() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        for (Object[] k : KINDS) {
          int kind = (Integer) k[0];
          Class<?> type = (Class<?>) k[1];
          String format = (String) k[2];
          expect(type, String.format(format, 104),
              raises(Throwable.class, () -> JNI.setBasicTranslatorOptions(t, 1000 + kind), "set"),
              "setOptions " + kind);
          JNI.setBasicTranslatorOptions(t, 2000 + kind);
          expect(type, String.format(format, 105),
              raises(Throwable.class, () -> JNI.getBasicTranslatorOptions(t), "get"),
              "getOptions " + kind);
          JNI.setBasicTranslatorOptions(t, 0);
          expect(type, String.format(format, 106),
              raises(Throwable.class,
                  () -> JNI.setBasicTranslatorMinimumConfidence(t, -1000 - kind), "set"),
              "setMinimumConfidence " + kind);
          JNI.setBasicTranslatorMinimumConfidence(t, -2000 - kind);
          expect(type, String.format(format, 107),
              raises(Throwable.class, () -> JNI.getBasicTranslatorMinimumConfidence(t), "get"),
              "getMinimumConfidence " + kind);
          JNI.setBasicTranslatorMinimumConfidence(t, 0);
        }
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testOpening() throws Exception {
    String opening = "Java_com_quendalsoft_kyt_JNI_initializeEnvironmentSpecificRootDirectory";
    java.nio.file.Path parent = java.nio.file.Files.createTempDirectory("qd-kyt-opening");
    try {
      for (Object[] k : KINDS) {
        int kind = (Integer) k[0];
        java.nio.file.Path root = parent.resolve("qd-kyt-fail-" + kind);
        java.nio.file.Files.createDirectory(root);
        try {
          Class<?> type = (Class<?>) k[1];
          String message = String.format((String) k[2], 101);
          if (kind <= 2) {
            // The library's exceptions, the start failure wrapped by the
            // environment, become NativeCodeInternalError.
            type = NativeCodeInternalError.class;
            message = "TranslatorException in " + opening + " when using dir:" + root
                + ", what() is :" + (kind == 1
                    ? "Unable to startup kyt singletons: test startup failure"
                    : "test translator failure");
          }
          expect(type, message, raises(Throwable.class,
              () -> JNI.initializeEnvironmentSpecificRootDirectory(root.toString()), "open"),
              "opening " + kind);
          // The failed opening kept nothing: the next one starts afresh.
          equal(true, JNI.initializeEnvironmentSpecificRootDirectory(TestPairs.firstRoot()),
              "open after " + kind);
          equal(TestPairs.firstRoot(), TestPairs.rootInUse(), "root after " + kind);
          JNI.finalizeEnvironment();
        } finally {
          java.nio.file.Files.delete(root);
        }
      }
    } finally {
      java.nio.file.Files.delete(parent);
    }
  }

  public void testCreating() throws Exception {
    // Creation words the library's two exceptions its own way.
    Object[][] creation = {
      {1, KYTException.class, "Failed to create translator: test startup failure"},
      {2, NativeTranslatorInternalCreationException.class, "test translator failure"},
      {3, OutOfMemoryError.class, "bad_alloc caught at kyt_jni, line 103"},
      {4, RuntimeException.class, "bad_exception caught at kyt_jni, (JNI Line: 103)\n"},
      {5, RuntimeException.class, "some other std::exception caught at kyt_jni (JNI Line: 103)\n"},
      {6, RuntimeException.class, "C++ Runtime Exception (JNI Line: 103)\n"},
      {7, RuntimeException.class, "Delay load exception (JNI Line: 103)\n"},
    };
    TestPairs.withEnvironment(() -> {
      for (Object[] c : creation) {
        int kind = (Integer) c[0];
        expect((Class<?>) c[1], (String) c[2],
            raises(Throwable.class, () -> TestPairs.create(0, kind), "create"), "create " + kind);
      }
      KYTException e = raises(KYTException.class,
          () -> JNI.createBasicTranslator(999, 0, 1999, 215, 0, 55), "unregistered pair");
      equal(KYTException.class, e.getClass(), "class");
      equal(true, e.getMessage().startsWith("Failed to create translator: Unsupported domain pair:"),
          e.getMessage());
    });
  }
}
