package qd.testing.selftest;

import qd.testing.Check;

/** A failed check: the run must fail. */
public final class FailedCheckTest {
  public void testFails() {
    Check.equal(1, 2, "one is two");
  }
}
