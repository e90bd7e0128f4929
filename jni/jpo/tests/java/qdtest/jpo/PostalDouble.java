package qdtest.jpo;

/**
 * The probe of the libpostal test double: scripts its answers and reads what
 * the binding passed it. The double is preloaded into the JVM; loading it
 * again by path binds these methods to the same library.
 */
public final class PostalDouble {
  static {
    System.load(System.getProperty("qd.test.libdir.qd_libpostal_test_double")
        + "/libqd_libpostal_test_double.so");
  }

  private PostalDouble() {}

  public static native void reset();

  /** Every libpostal call so far, "function" or "function(argument)". */
  public static native String[] calls();

  public static native void failSetup(String function);

  public static native void setParserDefaults(String language, String country);

  public static native void setExpanderDefaults(String[] languages, short components, boolean[] flags);

  /** values null: no response. */
  public static native void scriptParse(String[] values, String[] labels);

  /** texts null: no expansions. */
  public static native void scriptExpansions(String[] texts);

  public static native byte[] lastAddress();

  public static native String lastLanguage();

  public static native String lastCountry();

  public static native String[] lastExpandLanguages();

  public static native long lastExpandLanguageCount();

  public static native short lastExpandComponents();

  public static native boolean[] lastExpandFlags();

  public static native int liveResponses();

  public static native int liveExpansionArrays();
}
