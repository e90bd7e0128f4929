package qdtest.jpo;

import com.quendalsoft.hqi.addresses.jpostal.AddressOperator;
import com.quendalsoft.hqi.addresses.jpostal.ParsedComponent;
import com.quendalsoft.hqi.addresses.jpostal.ParserOptions;
import java.nio.charset.StandardCharsets;
import qd.testing.Check;

public final class ParseTest {
  public ParseTest() {
    PostalDouble.reset();
    PostalDouble.setParserDefaults("xx", "yy");
  }

  private static ParserOptions options(String language, String country) {
    ParserOptions o = new ParserOptions();
    o.language = language;
    o.country = country;
    return o;
  }

  // language, country set on the options; what libpostal must receive.
  public void testOptionsReachLibpostal() {
    String[][] cases = {
        {null, null, "xx", "yy"},
        {"de", null, "de", "yy"},
        {null, "at", "xx", "at"},
        {"fr", "ca", "fr", "ca"},
    };
    for (String[] c : cases) {
      PostalDouble.scriptParse(new String[0], new String[0]);
      AddressOperator.libpostalParse(Bytes.terminated("1 Main St"), options(c[0], c[1]));
      String what = " for language " + c[0] + ", country " + c[1];
      Check.equal(c[2], PostalDouble.lastLanguage(), "language" + what);
      Check.equal(c[3], PostalDouble.lastCountry(), "country" + what);
    }
  }

  public void testNullDefaultsStayNull() {
    PostalDouble.setParserDefaults(null, null);
    PostalDouble.scriptParse(new String[0], new String[0]);
    AddressOperator.libpostalParse(Bytes.terminated("x"), options(null, null));
    Check.isNull(PostalDouble.lastLanguage(), "language");
    Check.isNull(PostalDouble.lastCountry(), "country");
  }

  public void testResponseBecomesComponentsInOrder() {
    String[] values = {"221b", "baker street", "london", "ünïcödé"};
    String[] labels = {"house_number", "road", "city", "suburb"};
    // Enough components to exceed the local-reference capacity that the
    // JNI checker watches, should the binding leak one per component.
    String[] manyValues = new String[200];
    String[] manyLabels = new String[200];
    for (int i = 0; i < 200; i++) {
      manyValues[i] = "v" + i;
      manyLabels[i] = "l" + i;
    }
    for (String[][] script : new String[][][] {{values, labels}, {manyValues, manyLabels}}) {
      PostalDouble.scriptParse(script[0], script[1]);
      ParsedComponent[] parsed =
          AddressOperator.libpostalParse(Bytes.terminated("221b baker street london"), options(null, null));
      Check.equal(script[0].length, parsed.length, "component count");
      for (int i = 0; i < parsed.length; i++) {
        Check.equal(script[1][i], parsed[i].label, "label " + i);
        Bytes.checkTerminated(script[0][i], parsed[i].value, "value " + i);
      }
      Check.equal(0, PostalDouble.liveResponses(), "responses not destroyed");
    }
  }

  public void testNoResponseOrNoComponentsGiveEmptyArray() {
    for (String[] script : new String[][] {null, new String[0]}) {
      PostalDouble.scriptParse(script, script);
      ParsedComponent[] parsed = AddressOperator.libpostalParse(Bytes.terminated("x"), options(null, null));
      Check.isTrue(parsed != null, "never null");
      Check.equal(0, parsed.length, "empty");
      Check.equal(0, PostalDouble.liveResponses(), "responses not destroyed");
    }
  }

  // An address without its final zero byte is read up to its end, no further.
  public void testAddressWithoutFinalZeroIsReadToItsEnd() {
    PostalDouble.scriptParse(new String[0], new String[0]);
    byte[][] addresses = {
        "10 Downing St".getBytes(StandardCharsets.UTF_8),
        Bytes.terminated("10 Downing St"),
        new byte[0],
    };
    String[] expected = {"10 Downing St", "10 Downing St", ""};
    for (int i = 0; i < addresses.length; i++) {
      AddressOperator.libpostalParse(addresses[i], options(null, null));
      Check.equal(expected[i], new String(PostalDouble.lastAddress(), StandardCharsets.UTF_8), "address " + i);
    }
  }

  public void testNullArgumentsRaiseAndCallNothing() {
    Check.raises(NullPointerException.class,
        () -> AddressOperator.libpostalParse(null, options(null, null)), "null address");
    Check.raises(NullPointerException.class,
        () -> AddressOperator.libpostalParse(Bytes.terminated("x"), null), "null options");
    Check.equal(new String[0], PostalDouble.calls(), "calls");
  }

  public void testBuilderTakesTheDefaults() {
    String[][] defaults = {{"en", "us"}, {null, null}, {"ja", null}};
    for (String[] d : defaults) {
      PostalDouble.setParserDefaults(d[0], d[1]);
      ParserOptions.Builder b = new ParserOptions.Builder();
      b.language = "old";
      b.country = "old";
      Check.equal(0, b.setDefaultOptions(), "result");
      Check.equal(d[0], b.language, "language");
      Check.equal(d[1], b.country, "country");
    }
  }
}
