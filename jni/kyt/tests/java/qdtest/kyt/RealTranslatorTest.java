package qdtest.kyt;

import static qd.testing.Check.equal;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;

import com.quendalsoft.kyt.JNI;
import com.quendalsoft.kyt.KYTException;

/** The shipped binding over the translator library's own translators. */
public final class RealTranslatorTest {
  private static final String ROOT = System.getProperty("java.io.tmpdir");

  private static String translate(int scheme, String name) {
    long t = JNI.createBasicTranslator(220, 41, 1999, 215, 41, scheme);
    isTrue(t != 0, "translator for scheme " + scheme);
    try {
      Translation r = Translation.run(t, name, 4);
      equal(1, r.count, "one result for " + name);
      equal(0, r.tokenInfos[0].length, "no token information");
      return r.translatedNames[0];
    } finally {
      JNI.destroyBasicTranslator(t);
    }
  }

  public void testRussianRomanisations() {
    Object[][] cases = {
      {1, "\u041e\u043b\u044c\u0433\u0430", "Ol'ga"},
      {3, "\u042e\u0440\u0438\u0439", "Yuriy"},
      {3, "\u0429\u0443\u043a\u0438\u043d", "Shchukin"},
      {16, "\u0429\u0443\u043a\u0438\u043d", "\u015Cukin"},
      {101, "\u0424\u0451\u0434\u043e\u0440", "Fedor"},
      // A Java string may hold U+0000: the whole name is read and kept;
      // unpaired surrogates, high or low, are replaced.
      {16, "\uD800\u041e\u0000\uDFFF", "\uFFFDO\u0000\uFFFD"},
      {16, "\uD800\u041e\u0000\uD800", "\uFFFDO\u0000\uFFFD"},
      {1, "\u0413\u043b\u0435\u0431\u0000\u041e\u043b\u044c\u0433\u0430", "Gleb\u0000Ol'ga"},
    };
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(ROOT), "opened");
    try {
      for (Object[] c : cases) {
        equal(c[2], translate((Integer) c[0], (String) c[1]), "scheme " + c[0]);
      }
      // A name outside the source script comes back with confidence 0.
      long t = JNI.createBasicTranslator(220, 41, 1999, 215, 41, 3);
      try {
        Translation r = Translation.run(t, "Gorky", 4);
        equal(1, r.count, "echo count");
        equal("Gorky", r.translatedNames[0], "echo");
        equal(0.0, r.overallConfidences[0], "echo confidence");
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    } finally {
      JNI.finalizeEnvironment();
    }
  }

  public void testPairsListTheRegisteredTranslators() {
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(ROOT), "opened");
    try {
      String xml = JNI.getAllSupportedTranslationPairsInXML();
      isTrue(xml.startsWith("<pairs><pair sscript='") && xml.endsWith("</pair></pairs>"), xml);
      isTrue(xml.contains("<pair sscript='220' slang='41' sscheme='1999' tscript='215' tlang='41'"
          + " tscheme='3'>"), "Russian to Latin");
      isTrue(xml.contains("<pair sscript='215' slang='11' sscheme='1' tscript='215' tlang='11'"
          + " tscheme='101'><languageOfOrigin>11</languageOfOrigin>"
          + "<languageOfOrigin>2</languageOfOrigin>"), "a pair with languages");
    } finally {
      JNI.finalizeEnvironment();
    }
  }

  public void testUnregisteredPair() throws Throwable {
    isTrue(JNI.initializeEnvironmentSpecificRootDirectory(ROOT), "opened");
    try {
      KYTException e = raises(KYTException.class,
          () -> JNI.createBasicTranslator(220, 41, 1999, 220, 41, 77), "unregistered");
      equal(KYTException.class, e.getClass(), "class");
      equal("Failed to create translator: Unsupported domain pair:(Cyrl, rus, native) -> "
          + "(Cyrl, rus, invalid scheme(77))", e.getMessage(), "message");
    } finally {
      JNI.finalizeEnvironment();
    }
  }
}
