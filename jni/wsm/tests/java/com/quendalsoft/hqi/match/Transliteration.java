package com.quendalsoft.hqi.match;

/** Test-only: one transliteration of a name. */
public final class Transliteration {
  public int scriptForJNI;
  public int schemeForJNI;
  public String transliteration;

  public Transliteration(int scriptForJNI, int schemeForJNI, String transliteration) {
    this.scriptForJNI = scriptForJNI;
    this.schemeForJNI = schemeForJNI;
    this.transliteration = transliteration;
  }
}
