package qdtest.jpo;

import com.quendalsoft.hqi.addresses.jpostal.AddressOperator;
import com.quendalsoft.hqi.addresses.jpostal.ExpanderOptions;
import qd.testing.Check;

/** Runs with an ExpanderOptions that lacks the field "romanNumerals". */
public final class MissingRomanNumeralsTest {
  public MissingRomanNumeralsTest() {
    PostalDouble.reset();
    boolean[] flags = new boolean[18];
    java.util.Arrays.fill(flags, true);
    PostalDouble.setExpanderDefaults(new String[] {"en"}, (short) 7, flags);
    PostalDouble.scriptExpansions(new String[] {"x"});
  }

  public void testExpandGivesNullWithoutExpanding() {
    Check.raises(NoSuchFieldException.class, () -> ExpanderOptions.class.getField("romanNumerals"),
        "variant in use");
    Check.isNull(AddressOperator.libpostalExpand(Bytes.terminated("x"), new ExpanderOptions()), "result");
    for (String call : PostalDouble.calls()) {
      Check.isTrue(!call.equals("libpostal_expand_address"), "expansion called");
    }
  }

  // The fields before the missing one are set to the defaults.
  public void testBuilderGivesMinusOneAfterTheEarlierFields() {
    ExpanderOptions.Builder b = new ExpanderOptions.Builder();
    Check.equal(-1, b.setDefaultOptions(), "result");
    Check.equal(new String[] {"en"}, b.languages, "languages");
    Check.equal((short) 7, b.addressComponents, "addressComponents");
    Check.isTrue(b.latinAscii && b.deleteApostrophes && b.expandNumex, "flags before romanNumerals");
  }
}
