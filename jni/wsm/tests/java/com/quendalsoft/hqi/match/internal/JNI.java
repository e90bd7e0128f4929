package com.quendalsoft.hqi.match.internal;

import com.quendalsoft.hqi.match.Name;
import java.nio.ByteBuffer;

/**
 * Test-only Java side of the matcher binding: its native methods. The
 * library is the test build (with the test hooks) when the test names it,
 * else the shipped binding.
 */
public final class JNI {
  static {
    String testBuild = System.getProperty("qd.test.libdir.qdwsmjni_testbuild");
    if (testBuild != null) {
      System.load(testBuild + "/" + System.mapLibraryName("qdwsmjni_testbuild"));
    } else {
      System.load(System.getProperty("qd.test.libdir.qdwsmjni") + "/"
          + System.mapLibraryName("qdwsmjni"));
    }
  }

  private JNI() {}

  public static native long scorerCreate(String rootDirectory);

  public static native void scorerDestroy(long scorer);

  public static native long nameCreate(long scorer, int script, int language, int entityType,
      String text);

  public static native void nameDestroy(long name);

  public static native double scorerCompare(long scorer, long name1, long name2);

  public static native double scoreToken(long scorer, String token1, String token2);

  public static native long serverCreate(String rootDirectory);

  public static native void serverAddEntity(long server, Name[] names, String uniqueId,
      String associatedData, int entityType);

  public static native String serverDump(long server);

  public static native String serverCacheXML(long server);

  public static native void serverDestroy(long server);

  public static native void serverLoad(long server, ServerLoader loader);

  public static native long xmlLoaderCreate(String xml);

  public static native long xmlLoaderCreateMapped(ByteBuffer buffer, long start, long end);

  public static native void loaderDestroy(long loader);

  public static native long xmlLoaderNextEntity(long loader);

  public static native long xmlLoaderNextName(long entity, int index);

  public static native long xmlLoaderNextTransliteration(long name, int index);

  public static native String xmlLoaderEntityUniqueID(long entity);

  public static native String xmlLoaderEntityAssociatedData(long entity);

  public static native int xmlLoaderEntityType(long entity);

  public static native String xmlLoaderNameName(long name);

  public static native String xmlLoaderNameUniqueID(long name);

  public static native String xmlLoaderNameLanguage(long name);

  public static native int xmlLoaderNameScript(long name);

  public static native boolean xmlLoaderNameIsPrimary(long name);

  public static native String xmlLoaderTransliterationScheme(long transliteration);

  public static native int xmlLoaderTransliterationScript(long transliteration);

  public static native String xmlLoaderTransliterationData(long transliteration);

  public static native String xmlLoaderGazetteerDescription(long loader);

  public static native int xmlLoaderGazetteerAllEntitiesType(long loader);

  public static native int xmlLoaderGazetteerAllEntitiesLanguage(long loader);

  public static native int xmlLoaderGazetteerAllEntitiesScript(long loader);

  public static native String xmlLoaderGazetteerFormat(long loader);
}
