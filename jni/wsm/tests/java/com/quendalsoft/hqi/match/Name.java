package com.quendalsoft.hqi.match;

/** Test-only: a name as the Java side hands it to serverAddEntity. */
public final class Name {
  public String data;
  public String uid;
  public boolean primary;
  public int languageForJNI;
  public int scriptForJNI;
  public Transliteration[] transliterations;

  public Name(String data, String uid, boolean primary, int languageForJNI, int scriptForJNI,
      Transliteration[] transliterations) {
    this.data = data;
    this.uid = uid;
    this.primary = primary;
    this.languageForJNI = languageForJNI;
    this.scriptForJNI = scriptForJNI;
    this.transliterations = transliterations;
  }
}
