package qd.testing.selftest;

/** The harness's own tests: natives that misuse JNI on purpose. */
public final class Misuse {
  static {
    System.loadLibrary("qd_jni_harness_selftest");
  }

  private Misuse() {}

  public static native void leakLocalReferences();
}
