package qdtest.wsm;

import com.quendalsoft.hqi.match.Name;
import com.quendalsoft.hqi.match.internal.JNI;

/**
 * Test-only natives of the binding's test build: the matcher library called
 * directly in C++, to compare the binding with, and what native handles
 * hold. A C++ failure raises RuntimeException "C++: message".
 */
public final class Reference {
  static {
    JNI.scorerDestroy(0);  // loads the binding
  }

  private Reference() {}

  /** A Chinese matcher root made once for the process. */
  public static native String chineseRoot();

  /** The root of the open matcher environment, null when none is open. */
  public static native String environmentRoot();

  public static native double match(int entityType, int script1, int language1, String text1,
      int script2, int language2, String text2);

  public static native double matchToken(String token1, String token2);

  public static native int componentCount(long name);

  public static native int language(long name);

  public static native int script(long name);

  /** The number of a named-entity type ("PERSON"). */
  public static native int entityType(String name);

  /** {DumpDatabase, CacheXML} of the entities built directly in C++. */
  public static native String[] databaseTexts(String root, Name[][] names, String[] uids,
      String[] data, int[] types);

  public static native int serverEntityCount(long server);

  public static native String serverDescription(long server);

  public static native String serverFormat(long server);

  /** {type, language, script} that all the server's entities share. */
  public static native int[] serverGlobals(long server);

  /**
   * Every name as "language script text", each followed by its
   * transliterations as "  scheme script text".
   */
  public static native String[] serverNames(long server);

  public static native long makeTransliteration(int script, int scheme);

  public static native void freeTransliteration(long transliteration);

  /** Every cached class, method and field that equals a fresh look-up. */
  public static native String[] cachedMembers();
}
