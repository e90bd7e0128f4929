package qdtest.jpo;

import com.quendalsoft.hqi.addresses.jpostal.AddressOperator;
import qd.testing.Check;

public final class SetupTest {
  public SetupTest() {
    PostalDouble.reset();
  }

  private static String setup(String function) {
    return function + "(/data/postal)";
  }

  public void testSetupCallsTheThreeSetupsInOrder() {
    Check.equal(0, AddressOperator.setupDataDir("/data/postal"), "result");
    Check.equal(new String[] {setup("libpostal_setup_datadir"), setup("libpostal_setup_parser_datadir"),
                    setup("libpostal_setup_language_classifier_datadir")},
        PostalDouble.calls(), "calls");
  }

  // Each failing set-up stops the ones after it.
  public void testAFailedSetupGivesMinusOneAndStops() {
    String[] order = {"libpostal_setup_datadir", "libpostal_setup_parser_datadir",
        "libpostal_setup_language_classifier_datadir"};
    for (int failing = 0; failing < order.length; failing++) {
      PostalDouble.reset();
      PostalDouble.failSetup(order[failing]);
      Check.equal(-1, AddressOperator.setupDataDir("/data/postal"), "result, " + order[failing] + " fails");
      String[] expected = new String[failing + 1];
      for (int i = 0; i <= failing; i++) {
        expected[i] = setup(order[i]);
      }
      Check.equal(expected, PostalDouble.calls(), "calls, " + order[failing] + " fails");
    }
  }

  public void testNonAsciiDirectoryReachesLibpostal() {
    Check.equal(0, AddressOperator.setupDataDir("/données"), "result");
    Check.equal("libpostal_setup_datadir(/données)", PostalDouble.calls()[0], "first call");
  }

  public void testNullDirectoryRaisesAndCallsNothing() {
    Check.raises(NullPointerException.class, () -> AddressOperator.setupDataDir(null), "null directory");
    Check.equal(new String[0], PostalDouble.calls(), "calls");
  }

  public void testTeardownOrder() {
    AddressOperator.teardown();
    Check.equal(new String[] {"libpostal_teardown_parser", "libpostal_teardown",
                    "libpostal_teardown_language_classifier"},
        PostalDouble.calls(), "calls");
  }
}
