package qd.testing;

import java.util.Arrays;
import java.util.Objects;

/** Assertions for the JNI tests; each failure names what was checked. */
public final class Check {
  private Check() {}

  /** Thrown by a failed check. */
  public static final class Failure extends AssertionError {
    private static final long serialVersionUID = 1L;

    Failure(String message) {
      super(message);
    }
  }

  /** A block that may throw anything. */
  @FunctionalInterface
  public interface Block {
    void run() throws Throwable;
  }

  public static void isTrue(boolean condition, String what) {
    if (!condition) {
      throw new Failure(what);
    }
  }

  public static void equal(Object expected, Object actual, String what) {
    if (!Objects.deepEquals(expected, actual)) {
      throw new Failure(what + ": expected " + show(expected) + ", got " + show(actual));
    }
  }

  public static void isNull(Object actual, String what) {
    if (actual != null) {
      throw new Failure(what + ": expected null, got " + show(actual));
    }
  }

  /** The block throws an exception of the type (or a subtype); it is returned. */
  public static <T extends Throwable> T raises(Class<T> type, Block block, String what) {
    try {
      block.run();
    } catch (Throwable t) {
      if (type.isInstance(t)) {
        return type.cast(t);
      }
      throw new Failure(what + ": expected " + type.getName() + ", got " + t);
    }
    throw new Failure(what + ": expected " + type.getName() + ", nothing was thrown");
  }

  public static String show(Object value) {
    if (value instanceof Object[]) {
      return Arrays.deepToString((Object[]) value);
    }
    if (value instanceof byte[]) {
      return Arrays.toString((byte[]) value);
    }
    if (value instanceof boolean[]) {
      return Arrays.toString((boolean[]) value);
    }
    return String.valueOf(value);
  }
}
