package qdtest.kyt;

import static qd.testing.Check.equal;

import com.quendalsoft.kyt.JNI;

/** The supported pairs as XML, against the text built by hand. */
public final class PairsTest {
  private static String pair(int tlang, int tscheme, String languages) {
    return "<pair sscript='999' slang='0' sscheme='1999' tscript='215' tlang='" + tlang
        + "' tscheme='" + tscheme + "'>" + languages + "</pair>";
  }

  // The library's own translators are registered too and sort before the
  // test source script 999, so the test pairs are the end of the text.
  public void testTheTestRegistrysPairs() throws Exception {
    StringBuilder expected = new StringBuilder();
    for (int scheme = 1; scheme <= 7; ++scheme) {
      expected.append(pair(0, scheme, ""));
    }
    expected.append(pair(0, 1999, ""));
    expected.append(pair(11, 1999,
        "<languageOfOrigin>2</languageOfOrigin><languageOfOrigin>41</languageOfOrigin>"));
    expected.append("</pairs>");
    TestPairs.withEnvironment(() -> {
      String xml = JNI.getAllSupportedTranslationPairsInXML();
      int first = xml.indexOf("<pair sscript='999'");
      equal(true, first > 0 && xml.startsWith("<pairs>"), xml);
      equal(expected.toString(), xml.substring(first), "the test pairs");
      equal(-1, xml.substring(0, first).indexOf("sscript='999'"), "none earlier");
      equal(true, xml.contains("tscheme='1999'></pair>"), "empty list closes at once");
    });
  }
}
