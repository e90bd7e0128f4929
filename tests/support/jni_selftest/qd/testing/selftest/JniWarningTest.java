package qd.testing.selftest;

/** Passes its checks but makes the JNI checker warn: the run must fail. */
public final class JniWarningTest {
  public void testLeakLocalReferences() {
    Misuse.leakLocalReferences();
  }
}
