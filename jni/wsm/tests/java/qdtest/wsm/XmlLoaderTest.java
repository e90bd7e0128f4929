package qdtest.wsm;

import static qd.testing.Check.equal;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;
import static qdtest.wsm.Fixtures.*;

import com.quendalsoft.hqi.match.NameMatchingException;
import com.quendalsoft.hqi.match.internal.JNI;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;

/** Gazetteer XML read back entity by entity through the XML loader exports. */
public final class XmlLoaderTest {
  private static String cacheXml() {
    long server = Gazetteer.filledServer();
    try {
      ScriptedLoader header = new ScriptedLoader();
      header.description = "described";
      header.format = "format 7";
      header.type = Reference.entityType("PERSON");
      header.language = ENGLISH;
      header.script = LATN;
      JNI.serverLoad(server, header);
      return JNI.serverCacheXML(server);
    } finally {
      JNI.serverDestroy(server);
    }
  }

  /** The slice [offset, offset + bytes.length) of a direct buffer with junk around it. */
  private static ByteBuffer direct(byte[] bytes, int offset) {
    ByteBuffer b = ByteBuffer.allocateDirect(bytes.length + offset + 3);
    for (int i = 0; i < offset; ++i) {
      b.put((byte) '<');
    }
    b.put(bytes);
    b.put(new byte[] {'<', '<', '<'});
    return b;
  }

  private static byte[] utf16WithMark(String text) {
    ByteBuffer b = ByteBuffer.allocate(2 * (text.length() + 1)).order(ByteOrder.nativeOrder());
    b.putChar('\ufeff');
    for (char c : text.toCharArray()) {
      b.putChar(c);
    }
    return b.array();
  }

  private interface Create {
    long run();
  }

  public void testEveryFormReadsTheSameEntities() {
    String xml = cacheXml();
    byte[] utf8 = xml.getBytes(StandardCharsets.UTF_8);
    byte[] utf16 = utf16WithMark(xml);
    Object[][] forms = {
      {"string", (Create) () -> JNI.xmlLoaderCreate(xml)},
      {"utf-8 buffer", (Create) () -> JNI.xmlLoaderCreateMapped(direct(utf8, 5), 5, 5 + utf8.length)},
      {"utf-16 buffer", (Create) () -> JNI.xmlLoaderCreateMapped(direct(utf16, 4), 4, 4 + utf16.length)},
      {"utf-16 buffer at an odd address",
        (Create) () -> JNI.xmlLoaderCreateMapped(direct(utf16, 3), 3, 3 + utf16.length)},
    };
    for (Object[] f : forms) {
      String what = (String) f[0];
      long loader = ((Create) f[1]).run();
      isTrue(loader != 0, what + ": a loader");
      try {
        equal("described", JNI.xmlLoaderGazetteerDescription(loader), what + ": description");
        equal("format 7", JNI.xmlLoaderGazetteerFormat(loader), what + ": format");
        equal(Reference.entityType("PERSON"), JNI.xmlLoaderGazetteerAllEntitiesType(loader),
            what + ": type");
        equal(ENGLISH, JNI.xmlLoaderGazetteerAllEntitiesLanguage(loader), what + ": language");
        equal(LATN, JNI.xmlLoaderGazetteerAllEntitiesScript(loader), what + ": script");
        equal(Gazetteer.expectedWalk(), Gazetteer.walk(loader), what + ": entities");
      } finally {
        JNI.loaderDestroy(loader);
      }
    }
  }

  public void testIndicesOutsideTheListGiveZero() {
    long loader = JNI.xmlLoaderCreate(cacheXml());
    try {
      long entity = JNI.xmlLoaderNextEntity(loader);
      long name = JNI.xmlLoaderNextName(entity, 0);
      isTrue(name != 0 && JNI.xmlLoaderNextName(entity, 1) != 0, "two names");
      int[][] cases = {{2}, {-1}, {Integer.MIN_VALUE}};
      for (int[] c : cases) {
        equal(0L, JNI.xmlLoaderNextName(entity, c[0]), "name " + c[0]);
      }
      isTrue(JNI.xmlLoaderNextTransliteration(name, 0) != 0, "one transliteration");
      for (int i : new int[] {1, -1}) {
        equal(0L, JNI.xmlLoaderNextTransliteration(name, i), "transliteration " + i);
      }
    } finally {
      JNI.loaderDestroy(loader);
    }
    JNI.loaderDestroy(0);
  }

  public void testBadInput() {
    equal(0L, JNI.xmlLoaderCreate(null), "null string");
    NameMatchingException e = raises(NameMatchingException.class,
        () -> JNI.xmlLoaderCreate("<gazetteer><header>"), "malformed");
    isTrue(e.getMessage().endsWith(" (JNI Line: 212)\n"), "message " + e.getMessage());
    byte[] bad = "<gazetteer><oops></gazetteer>".getBytes(StandardCharsets.UTF_8);
    e = raises(NameMatchingException.class,
        () -> JNI.xmlLoaderCreateMapped(direct(bad, 0), 0, bad.length), "malformed mapped");
    isTrue(e.getMessage().endsWith(" (JNI Line: 213)\n"), "message " + e.getMessage());

    NullPointerException n = raises(NullPointerException.class,
        () -> JNI.xmlLoaderCreateMapped(null, 0, 0), "null buffer");
    equal("Null buffer passed to com.quendalsoft.NameMatching.jni.cxmlLoader_createMappedUTF8.",
        n.getMessage(), "message");
    ByteBuffer b = direct(bad, 0);
    long[][] slices = {{5, 4}, {-1, 3}, {0, b.capacity() + 1}, {b.capacity() + 1, b.capacity() + 2},
        {Long.MIN_VALUE, 0}};
    for (long[] s : slices) {
      raises(IllegalArgumentException.class, () -> JNI.xmlLoaderCreateMapped(b, s[0], s[1]),
          "slice " + s[0] + ".." + s[1]);
    }
    raises(IllegalArgumentException.class,
        () -> JNI.xmlLoaderCreateMapped(ByteBuffer.wrap(bad), 0, bad.length), "heap buffer");

    long t = Reference.makeTransliteration(LATN, 9999);
    try {
      RuntimeException r = raises(RuntimeException.class,
          () -> JNI.xmlLoaderTransliterationScheme(t), "unknown scheme");
      equal(RuntimeException.class, r.getClass(), "class");
      equal("some other std::exception caught at hqi_jni (JNI Line: 228)\n", r.getMessage(),
          "message");
    } finally {
      Reference.freeTransliteration(t);
    }
  }
}
