package qdtest.wsm;

import static qd.testing.Check.equal;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;
import static qdtest.wsm.Fixtures.*;

import com.quendalsoft.hqi.match.NameMatchingException;
import com.quendalsoft.hqi.match.internal.JNI;
import java.util.Arrays;
import java.util.List;

/** serverLoad with scripted Java loaders. */
public final class LoaderTest {
  private static ScriptedLoader.E smith(int type) {
    return new ScriptedLoader.E(type, "e1", "d1",
        new ScriptedLoader.N("John Smith", "n1", "eng", LATN, true,
            new ScriptedLoader.T("bgn", LATN, "Jon Smit")),
        new ScriptedLoader.N("王明", "n2", "zh", HANS, false,
            new ScriptedLoader.T("hypy", LATN, "Wang Ming")));
  }

  private static ScriptedLoader.E odd(int type) {
    return new ScriptedLoader.E(type, "e2", null,
        new ScriptedLoader.N("Maria Garcia", null, "qqq", LATN, true,
            new ScriptedLoader.T("no-such-scheme", LATN, "Mariya")));
  }

  /** One row: the loader, then what the server holds after the load. */
  private static final class Row {
    final String what;
    final ScriptedLoader loader;
    final String description;
    final String format;
    final int[] globals;
    final List<String> names;

    Row(String what, ScriptedLoader loader, String description, String format, int[] globals,
        List<String> names) {
      this.what = what;
      this.loader = loader;
      this.description = description;
      this.format = format;
      this.globals = globals;
      this.names = names;
    }
  }

  public void testLoadsFillTheServer() {
    int person = Reference.entityType("PERSON");
    ScriptedLoader empty = new ScriptedLoader();
    empty.type = person;
    empty.language = ENGLISH;
    empty.script = LATN;
    ScriptedLoader nullFormat = new ScriptedLoader();
    nullFormat.format = null;
    nullFormat.description = null;
    ScriptedLoader two = new ScriptedLoader();
    two.entities.add(smith(person));
    two.entities.add(odd(person));
    Row[] rows = {
      new Row("no entity", empty, "a test gazetteer", "test format 1",
          new int[] {person, ENGLISH, LATN}, List.of()),
      new Row("null format and description", nullFormat, "", "", new int[] {0, 0, 998},
          List.of()),
      // An unknown language parses with language 0, an unknown scheme is -1.
      new Row("two entities", two, "a test gazetteer", "test format 1", new int[] {0, 0, 998},
          List.of("11 215 John Smith", "  1 215 Jon Smit", "6 500 王明", "  300 215 Wang Ming",
              "0 215 Maria Garcia", "  -1 215 Mariya")),
    };
    for (Row row : rows) {
      long server = server();
      try {
        JNI.serverLoad(server, row.loader);
        equal(row.description, Reference.serverDescription(server), row.what + ": description");
        equal(row.format, Reference.serverFormat(server), row.what + ": format");
        equal(row.globals, Reference.serverGlobals(server), row.what + ": globals");
        equal(row.names, Arrays.asList(Reference.serverNames(server)), row.what + ": names");
      } finally {
        JNI.serverDestroy(server);
      }
    }
  }

  public void testConflictingGazetteerValuesRaiseTheAssertion() {
    int person = Reference.entityType("PERSON");
    long server = server();
    try {
      ScriptedLoader first = new ScriptedLoader();
      first.type = person;
      first.language = ENGLISH;
      first.script = LATN;
      JNI.serverLoad(server, first);
      String[][] conflicts = {{"type", "m_all_entity_type"}, {"language", "m_all_entity_language"},
          {"script", "m_all_entity_script"}};
      for (String[] c : conflicts) {
        ScriptedLoader second = new ScriptedLoader();
        second.type = person;
        second.language = ENGLISH;
        second.script = LATN;
        second.entities.add(smith(person));
        switch (c[0]) {
          case "type":
            second.type = person + 1;
            break;
          case "language":
            second.language = ARABIC;
            break;
          default:
            second.script = ARAB;
        }
        RuntimeException e = raises(RuntimeException.class, () -> JNI.serverLoad(server, second),
            c[0]);
        equal(RuntimeException.class, e.getClass(), c[0] + ": class");
        isTrue(e.getMessage().contains(c[1]) && !e.getMessage().contains("JNI Line"),
            c[0] + ": message " + e.getMessage());
      }
      equal(0, Reference.serverEntityCount(server), "nothing added");
    } finally {
      JNI.serverDestroy(server);
    }
  }

  // Each method of the loader throws during the second entity (or, for the
  // gazetteer-wide ones, before any): the Java exception reaches the caller,
  // the entities before it stay, and no Java method is called after it.
  public void testAJavaExceptionStopsTheLoad() {
    int person = Reference.entityType("PERSON");
    String[][] methods = {
      {"nextEntity", "2"}, {"nextName", "4"}, {"entityUniqueID", "2"},
      {"entityAssociatedData", "2"}, {"entityType", "2"}, {"nameName", "3"},
      {"nameUniqueID", "3"}, {"nameLanguage", "3"}, {"nameScript", "3"},
      {"nextTransliteration", "5"}, {"transliterationScheme", "3"},
      {"transliterationData", "3"}, {"transliterationScript", "3"}, {"nameIsPrimary", "3"},
      {"gazetteerDescription", "1"}, {"gazetteerFormat", "1"},
      {"gazetteerAllEntitiesType", "1"}, {"gazetteerAllEntitiesLanguage", "1"},
      {"gazetteerAllEntitiesScript", "1"},
    };
    for (String[] m : methods) {
      ScriptedLoader loader = new ScriptedLoader();
      loader.entities.add(smith(person));
      loader.entities.add(smith(person));
      loader.throwIn = m[0];
      loader.throwOnCall = Integer.parseInt(m[1]);
      long server = server();
      try {
        IllegalStateException e = raises(IllegalStateException.class,
            () -> JNI.serverLoad(server, loader), m[0]);
        equal("scripted failure in " + m[0], e.getMessage(), m[0] + ": message");
        equal(0, loader.callsAfterThrow, m[0] + ": calls after the exception");
        equal(m[0].startsWith("gazetteer") ? 0 : 1, Reference.serverEntityCount(server),
            m[0] + ": entities kept");
      } finally {
        JNI.serverDestroy(server);
      }
    }
  }

  public void testANameWithoutParserStopsTheLoad() {
    int person = Reference.entityType("PERSON");
    ScriptedLoader loader = new ScriptedLoader();
    loader.entities.add(smith(person));
    loader.entities.add(new ScriptedLoader.E(person, "g", "d",
        new ScriptedLoader.N("John", "j", "eng", LATN, true),
        new ScriptedLoader.N("Nikos", "n", "ell", GREK, true)));
    loader.entities.add(smith(person));
    long server = server();
    try {
      NameMatchingException e = raises(NameMatchingException.class,
          () -> JNI.serverLoad(server, loader), "Greek");
      isTrue(e.getMessage().startsWith("Unsupported domain (script, lang) for parser: (200")
          && e.getMessage().endsWith(" (JNI Line: 210)\n"), "message " + e.getMessage());
      equal(1, Reference.serverEntityCount(server), "entities kept");
    } finally {
      JNI.serverDestroy(server);
    }
  }

  public void testNullArguments() {
    long server = server();
    try {
      raises(NullPointerException.class, () -> JNI.serverLoad(server, null), "loader");
      raises(NullPointerException.class, () -> JNI.serverLoad(0, new ScriptedLoader()), "server");
    } finally {
      JNI.serverDestroy(server);
    }
  }

  // Far more strings than the host's local-reference capacity: the JNI
  // checker fails the run if the loader keeps any of them.
  public void testALargeLoadStaysWithinTheLocalReferences() {
    int person = Reference.entityType("PERSON");
    ScriptedLoader loader = new ScriptedLoader();
    for (int i = 0; i < 300; ++i) {
      loader.entities.add(new ScriptedLoader.E(person, "e" + i, "d" + i,
          new ScriptedLoader.N("John Smith", "a" + i, "eng", LATN, true,
              new ScriptedLoader.T("bgn", LATN, "Jon"), new ScriptedLoader.T("ic", LATN, "Jon")),
          new ScriptedLoader.N("Ann Lee", "b" + i, "eng", LATN, false)));
    }
    long server = server();
    try {
      JNI.serverLoad(server, loader);
      equal(300, Reference.serverEntityCount(server), "entities");
      equal(300 * 4, Reference.serverNames(server).length, "names and transliterations");
    } finally {
      JNI.serverDestroy(server);
    }
  }
}
