package qdtest.wsm;

import com.quendalsoft.hqi.match.internal.JNI;

/** Test-only natives of the binding's test build: failures on demand. */
public final class Hooks {
  static {
    JNI.scorerDestroy(0);  // loads the binding
  }

  private Hooks() {}

  /**
   * The next export with this number throws the failure kind: 1 the matcher
   * library's exception, 2 a pending Java IllegalStateException, 3 a
   * delayed-load failure, 4 bad_alloc, 5 bad_exception, 6 another standard
   * exception, 7 anything else.
   */
  public static native void arm(int kind, int line);
}
