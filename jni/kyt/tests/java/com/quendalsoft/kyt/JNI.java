package com.quendalsoft.kyt;

/**
 * Test-only Java side of the translator binding: its native methods. The
 * library is the test build (with the test translator) when the test names
 * it, else the shipped binding.
 */
public final class JNI {
  static {
    String testBuild = System.getProperty("qd.test.libdir.qdkytjni_testbuild");
    if (testBuild != null) {
      System.load(testBuild + "/" + System.mapLibraryName("qdkytjni_testbuild"));
    } else {
      System.load(System.getProperty("qd.test.libdir.qdkytjni") + "/"
          + System.mapLibraryName("qdkytjni"));
    }
  }

  private JNI() {}

  public static native boolean initializeEnvironmentSpecificRootDirectory(String rootDirectory);

  public static native void finalizeEnvironment();

  public static native long createBasicTranslator(int sourceScript, int sourceLanguage,
      int sourceScheme, int targetScript, int targetLanguage, int targetScheme);

  public static native void destroyBasicTranslator(long translator);

  public static native void setBasicTranslatorOptions(long translator, int options);

  public static native int getBasicTranslatorOptions(long translator);

  public static native void setBasicTranslatorMinimumConfidence(long translator,
      double minimumConfidence);

  public static native double getBasicTranslatorMinimumConfidence(long translator);

  public static native int basicTranslatorTranslateName(long translator, String name,
      int entityType, int languageOfOrigin, int maxResults, double gmThreshold,
      String[] improvedNames, String[] translatedNames, double[] improvementConfidences,
      double[] overallConfidences, int[][] unknownIndices, int[][] languagesOfOrigin,
      int[][] languageOfOriginIndices, TokenInfo[][] tokenInfos, int[][] fieldTypes,
      int[][] fieldTypeIndices, int[] inputFieldTypes, int[] inputFieldTypeIndices,
      double minimumConfidence);

  public static native String getAllSupportedTranslationPairsInXML();

  public static native String getVersion();
}
