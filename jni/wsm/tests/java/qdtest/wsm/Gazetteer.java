package qdtest.wsm;

import com.quendalsoft.hqi.match.Name;
import com.quendalsoft.hqi.match.Transliteration;
import com.quendalsoft.hqi.match.internal.JNI;
import java.util.ArrayList;
import java.util.List;

/**
 * A small set of entities the tests add to servers, and the walk of an XML
 * loader's entities through the stepping and accessor exports.
 */
final class Gazetteer {
  private Gazetteer() {}

  static Name[][] names() {
    return new Name[][] {
      {
        new Name("John Smith", "n1", true, Fixtures.ENGLISH, Fixtures.LATN,
            new Transliteration[] {new Transliteration(Fixtures.LATN, Fixtures.BGN, "Jon Smit")}),
        new Name("王明", "n2", false, Fixtures.CHINESE, Fixtures.HANS,
            new Transliteration[] {
              new Transliteration(Fixtures.LATN, Fixtures.HYPY, "Wang Ming"),
              new Transliteration(Fixtures.LATN, Fixtures.BGN, "Wang Ming <&>")}),
      },
      {},
      {new Name("Maria Garcia", null, false, Fixtures.UNKNOWN, Fixtures.LATN, null)},
    };
  }

  static final String[] UIDS = {"e1", "e2", null};
  static final String[] DATA = {"data <&> \u00e9", null, "x"};

  static int[] types() {
    int person = Reference.entityType("PERSON");
    return new int[] {person, person, person};
  }

  /** A server holding the entities, added through serverAddEntity. */
  static long filledServer() {
    long server = Fixtures.server();
    Name[][] names = names();
    int[] types = types();
    for (int i = 0; i < names.length; ++i) {
      JNI.serverAddEntity(server, names[i], UIDS[i], DATA[i], types[i]);
    }
    return server;
  }

  /** What the XML loader yields, one line per entity, name and transliteration. */
  static List<String> walk(long loader) {
    List<String> lines = new ArrayList<>();
    for (long e = JNI.xmlLoaderNextEntity(loader); e != 0; e = JNI.xmlLoaderNextEntity(loader)) {
      lines.add("entity " + JNI.xmlLoaderEntityType(e) + " " + JNI.xmlLoaderEntityUniqueID(e)
          + " " + JNI.xmlLoaderEntityAssociatedData(e));
      for (int n = 0;; ++n) {
        long name = JNI.xmlLoaderNextName(e, n);
        if (name == 0) {
          break;
        }
        lines.add(" name " + JNI.xmlLoaderNameName(name) + " " + JNI.xmlLoaderNameUniqueID(name)
            + " " + JNI.xmlLoaderNameLanguage(name) + " " + JNI.xmlLoaderNameScript(name) + " "
            + JNI.xmlLoaderNameIsPrimary(name));
        for (int t = 0;; ++t) {
          long tr = JNI.xmlLoaderNextTransliteration(name, t);
          if (tr == 0) {
            break;
          }
          lines.add("  t " + JNI.xmlLoaderTransliterationScheme(tr) + " "
              + JNI.xmlLoaderTransliterationScript(tr) + " "
              + JNI.xmlLoaderTransliterationData(tr));
        }
      }
    }
    return lines;
  }

  /**
   * What walk() gives for the entities of names(), read back from a cache
   * whose gazetteer language is English: the Chinese parser reports the Han
   * script (500), and a name without a language takes the gazetteer's.
   */
  static List<String> expectedWalk() {
    int person = Reference.entityType("PERSON");
    return List.of(
        "entity " + person + " e1 data <&> \u00e9",
        " name John Smith n1 eng 215 true",
        "  t bgn 215 Jon Smit",
        " name 王明 n2 zho 500 false",
        "  t hypy 215 Wang Ming",
        "  t bgn 215 Wang Ming <&>",
        "entity " + person + " e2 ",
        "entity " + person + "  x",
        " name Maria Garcia  eng 215 false");
  }
}
