package qdtest.jpo;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import qd.testing.Check;

/** Byte arrays of the binding: UTF-8 text and one terminating zero byte. */
final class Bytes {
  private Bytes() {}

  static byte[] terminated(String text) {
    byte[] utf8 = text.getBytes(StandardCharsets.UTF_8);
    return Arrays.copyOf(utf8, utf8.length + 1);
  }

  /** The array holds exactly the text's UTF-8 bytes and one zero byte. */
  static void checkTerminated(String expected, byte[] actual, String what) {
    Check.equal(Check.show(terminated(expected)), Check.show(actual), what);
  }
}
