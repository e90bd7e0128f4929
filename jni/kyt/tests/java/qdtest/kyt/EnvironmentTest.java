package qdtest.kyt;

import static qd.testing.Check.equal;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;

import com.quendalsoft.kyt.JNI;
import com.quendalsoft.kyt.KYTException;
import com.quendalsoft.kyt.NativeCodeInternalError;
import com.quendalsoft.kyt.NativeTranslatorInternalCreationException;

/** The environment's count across openings and closings. Each test leaves it at 0. */
public final class EnvironmentTest {
  private static void assertInactive(String what) throws Throwable {
    NativeTranslatorInternalCreationException e = raises(
        NativeTranslatorInternalCreationException.class, () -> TestPairs.create(), what);
    equal("Attempt to create translator with no active environment.", e.getMessage(), what);
    equal(NativeTranslatorInternalCreationException.class, e.getClass(), what);
  }

  public void testNullRootReturnsFalseAndRaisesNothing() throws Throwable {
    equal(false, JNI.initializeEnvironmentSpecificRootDirectory(null), "null root");
    assertInactive("after a null root");
  }

  public void testSecondOpeningCountsUpAndKeepsTheFirstRoot() throws Throwable {
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(TestPairs.firstRoot()), "first");
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(TestPairs.secondRoot()), "second");
    equal(TestPairs.firstRoot(), TestPairs.rootInUse(), "root in use");
    JNI.finalizeEnvironment();
    equal(TestPairs.firstRoot(), TestPairs.rootInUse(), "still open after one closing");
    JNI.finalizeEnvironment();
    assertInactive("after two closings");
  }

  public void testClosingWithoutOpeningThenOpeningAfresh() throws Throwable {
    JNI.finalizeEnvironment();
    assertInactive("count below zero");
    KYTException pairs = raises(KYTException.class,
        () -> JNI.getAllSupportedTranslationPairsInXML(), "pairs while inactive");
    equal("Attempt to inventory translation pairs with no active environment.",
        pairs.getMessage(), "pairs message");
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(TestPairs.secondRoot()), "afresh");
    equal(TestPairs.secondRoot(), TestPairs.rootInUse(), "the new root is used");
    JNI.finalizeEnvironment();
    assertInactive("closed again");
  }

  public void testMissingDirectoryRaisesAndReturnsFalse() throws Throwable {
    String missing = TestPairs.firstRoot() + "/qd-kyt-no-such-directory";
    NativeCodeInternalError e = raises(NativeCodeInternalError.class,
        () -> JNI.initializeEnvironmentSpecificRootDirectory(missing), "missing directory");
    equal("TranslatorException in "
        + "Java_com_quendalsoft_kyt_JNI_initializeEnvironmentSpecificRootDirectory"
        + " when using dir:" + missing + ", what() is :File not found, bad qdRoot: " + missing,
        e.getMessage(), "message");
    assertInactive("after the failed opening");
    // The failed opening kept nothing: a later one opens on its own root.
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(TestPairs.secondRoot()), "retry");
    equal(TestPairs.secondRoot(), TestPairs.rootInUse(), "root after the retry");
    JNI.finalizeEnvironment();
  }

  public void testNonAsciiRootReachesTheEnvironmentAsUtf8() throws Throwable {
    java.nio.file.Path dir = java.nio.file.Files.createTempDirectory("qd-kyt-\u0436\u4e2d");
    try {
      isTrue(JNI.initializeEnvironmentSpecificRootDirectory(dir.toString()), "opened");
      try {
        // The test translator reports the root byte by byte.
        byte[] utf8 = dir.toString().getBytes(java.nio.charset.StandardCharsets.UTF_8);
        String got = TestPairs.rootInUse();
        equal(utf8.length, got.length(), "length in bytes");
        for (int i = 0; i < utf8.length; ++i) {
          equal(utf8[i] & 0xFF, got.charAt(i) & 0xFF, "byte " + i);
        }
      } finally {
        JNI.finalizeEnvironment();
      }
    } finally {
      java.nio.file.Files.delete(dir);
    }
  }

  public void testVersion() throws Throwable {
    equal("7.54.0.c82.0", JNI.getVersion(), "version");
  }
}
