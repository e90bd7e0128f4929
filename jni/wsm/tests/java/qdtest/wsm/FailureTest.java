package qdtest.wsm;

import static qd.testing.Check.equal;
import static qd.testing.Check.raises;
import static qdtest.wsm.Fixtures.*;

import com.quendalsoft.hqi.match.Name;
import com.quendalsoft.hqi.match.NameMatchingException;
import com.quendalsoft.hqi.match.internal.JNI;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;

/**
 * Each failure kind, thrown inside each export, arrives as the Java class
 * and message of the binding's failure table, with the export's number.
 */
public final class FailureTest {
  // Failure kinds 1..7 (see Hooks.arm) and what they raise; %d is the
  // export's number.
  static final Object[][] KINDS = {
    {1, NameMatchingException.class, "test matcher failure (JNI Line: %d)\n"},
    {2, IllegalStateException.class, "test pending exception"},
    {3, RuntimeException.class, "Delay load exception (JNI Line: %d)\n"},
    {4, OutOfMemoryError.class, "bad_alloc caught at hqi_jni, line %d"},
    {5, RuntimeException.class, "bad_exception caught at hqi_jni, (JNI Line: %d)\n"},
    {6, RuntimeException.class, "some other std::exception caught at hqi_jni (JNI Line: %d)\n"},
    {7, RuntimeException.class, "C++ Runtime Exception (JNI Line: %d)\n"},
  };

  /** A call of one export, with its number. */
  interface Call {
    void run() throws Throwable;
  }

  static void everyKind(String export, int line, Call call) {
    for (Object[] k : KINDS) {
      int kind = (Integer) k[0];
      Class<?> type = (Class<?>) k[1];
      String message = String.format((String) k[2], line);
      if (kind == 1 && line == 209) {
        // Loading a server raises the library's exception bare.
        type = RuntimeException.class;
        message = "test matcher failure";
      }
      Hooks.arm(kind, line);
      Throwable got = raises(Throwable.class, call::run, export + " " + kind);
      equal(type, got.getClass(), export + " " + kind + ": class");
      equal(message, got.getMessage(), export + " " + kind + ": message");
    }
    Hooks.arm(0, -1);
  }

  public void testScorerExports() throws Exception {
    everyKind("scorerCreate", 201, () -> JNI.scorerCreate(root()));
    withScorer(scorer -> {
      long name = JNI.nameCreate(scorer, LATN, ENGLISH, PERSON, "John Smith");
      try {
        everyKind("nameCreate", 202, () -> JNI.nameCreate(scorer, LATN, ENGLISH, PERSON, "Ann"));
        everyKind("scorerCompare", 203, () -> JNI.scorerCompare(scorer, name, name));
        everyKind("scoreToken", 204, () -> JNI.scoreToken(scorer, "王", "王"));
      } finally {
        JNI.nameDestroy(name);
      }
    });
  }

  public void testServerExports() {
    int person = Reference.entityType("PERSON");
    everyKind("serverCreate", 205, () -> JNI.serverCreate(root()));
    long server = server();
    try {
      everyKind("serverAddEntity", 206,
          () -> JNI.serverAddEntity(server, new Name[0], "e", "d", person));
      everyKind("serverDump", 207, () -> JNI.serverDump(server));
      everyKind("serverCacheXML", 208, () -> JNI.serverCacheXML(server));
      everyKind("serverLoad", 209, () -> JNI.serverLoad(server, new ScriptedLoader()));
      everyKind("loader step", 210, () -> {
        ScriptedLoader loader = new ScriptedLoader();
        loader.entities.add(new ScriptedLoader.E(person, "e", "d"));
        JNI.serverLoad(server, loader);
      });
      equal(0, Reference.serverEntityCount(server), "a failed step adds nothing");
    } finally {
      JNI.serverDestroy(server);
    }
  }

  public void testXmlLoaderExports() {
    long filled = Gazetteer.filledServer();
    String xml = JNI.serverCacheXML(filled);
    JNI.serverDestroy(filled);
    everyKind("xmlLoaderCreate", 212, () -> JNI.xmlLoaderCreate(xml));
    byte[] utf8 = xml.getBytes(StandardCharsets.UTF_8);
    ByteBuffer buffer = ByteBuffer.allocateDirect(utf8.length);
    buffer.put(utf8);
    everyKind("xmlLoaderCreateMapped", 213,
        () -> JNI.xmlLoaderCreateMapped(buffer, 0, utf8.length));
    long loader = JNI.xmlLoaderCreate(xml);
    try {
      everyKind("xmlLoaderNextEntity", 214, () -> JNI.xmlLoaderNextEntity(loader));
      long entity = JNI.xmlLoaderNextEntity(loader);
      long name = JNI.xmlLoaderNextName(entity, 0);
      long t = JNI.xmlLoaderNextTransliteration(name, 0);
      Object[][] exports = {
        {"xmlLoaderNextName", 215, (Call) () -> JNI.xmlLoaderNextName(entity, 0)},
        {"xmlLoaderNextTransliteration", 216,
          (Call) () -> JNI.xmlLoaderNextTransliteration(name, 0)},
        {"xmlLoaderEntityUniqueID", 220, (Call) () -> JNI.xmlLoaderEntityUniqueID(entity)},
        {"xmlLoaderEntityAssociatedData", 221,
          (Call) () -> JNI.xmlLoaderEntityAssociatedData(entity)},
        {"xmlLoaderEntityType", 222, (Call) () -> JNI.xmlLoaderEntityType(entity)},
        {"xmlLoaderNameName", 223, (Call) () -> JNI.xmlLoaderNameName(name)},
        {"xmlLoaderNameUniqueID", 224, (Call) () -> JNI.xmlLoaderNameUniqueID(name)},
        {"xmlLoaderNameLanguage", 225, (Call) () -> JNI.xmlLoaderNameLanguage(name)},
        {"xmlLoaderNameScript", 226, (Call) () -> JNI.xmlLoaderNameScript(name)},
        {"xmlLoaderNameIsPrimary", 227, (Call) () -> JNI.xmlLoaderNameIsPrimary(name)},
        {"xmlLoaderTransliterationScheme", 228,
          (Call) () -> JNI.xmlLoaderTransliterationScheme(t)},
        {"xmlLoaderTransliterationScript", 229,
          (Call) () -> JNI.xmlLoaderTransliterationScript(t)},
        {"xmlLoaderTransliterationData", 230, (Call) () -> JNI.xmlLoaderTransliterationData(t)},
        {"xmlLoaderGazetteerDescription", 231,
          (Call) () -> JNI.xmlLoaderGazetteerDescription(loader)},
        {"xmlLoaderGazetteerAllEntitiesType", 232,
          (Call) () -> JNI.xmlLoaderGazetteerAllEntitiesType(loader)},
        {"xmlLoaderGazetteerAllEntitiesLanguage", 233,
          (Call) () -> JNI.xmlLoaderGazetteerAllEntitiesLanguage(loader)},
        {"xmlLoaderGazetteerAllEntitiesScript", 234,
          (Call) () -> JNI.xmlLoaderGazetteerAllEntitiesScript(loader)},
        {"xmlLoaderGazetteerFormat", 235, (Call) () -> JNI.xmlLoaderGazetteerFormat(loader)},
      };
      for (Object[] e : exports) {
        everyKind((String) e[0], (Integer) e[1], (Call) e[2]);
      }
    } finally {
      JNI.loaderDestroy(loader);
    }
  }
}
