package qdtest.jpo;

import com.quendalsoft.hqi.addresses.jpostal.AddressOperator;
import com.quendalsoft.hqi.addresses.jpostal.ParserOptions;
import qd.testing.Check;

/** Runs with a ParserOptions that lacks the field "language". */
public final class MissingLanguageTest {
  public MissingLanguageTest() {
    PostalDouble.reset();
    PostalDouble.setParserDefaults("xx", "yy");
  }

  public void testParseGivesNullWithoutCallingTheParser() throws ReflectiveOperationException {
    Check.raises(NoSuchFieldException.class, () -> ParserOptions.class.getField("language"), "variant in use");
    PostalDouble.scriptParse(new String[] {"x"}, new String[] {"road"});
    Check.isNull(AddressOperator.libpostalParse(Bytes.terminated("x"), new ParserOptions()), "result");
    for (String call : PostalDouble.calls()) {
      Check.isTrue(!call.equals("libpostal_parse_address"), "parser called");
    }
  }

  public void testBuilderGivesMinusOne() {
    ParserOptions.Builder b = new ParserOptions.Builder();
    b.country = "old";
    Check.equal(-1, b.setDefaultOptions(), "result");
    Check.equal("old", b.country, "country, after the missing field, untouched");
  }
}
