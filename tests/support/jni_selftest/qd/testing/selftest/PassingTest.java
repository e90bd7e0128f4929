package qd.testing.selftest;

import qd.testing.Check;

/** Checks that hold: the run passes. */
public final class PassingTest {
  public void testHolds() {
    Check.equal("a", "a", "a is a");
    Check.raises(IllegalStateException.class, () -> {
      throw new IllegalStateException();
    }, "raises");
  }
}
