package com.quendalsoft.hqi.addresses.jpostal;

/** Test-only: the expansion options and their builder, lacking the field "romanNumerals". */
public final class ExpanderOptions {
  public String[] languages;
  public short addressComponents;
  public boolean latinAscii;
  public boolean transliterate;
  public boolean stripAccents;
  public boolean decompose;
  public boolean lowercase;
  public boolean trimString;
  public boolean dropParentheticals;
  public boolean replaceNumericHyphens;
  public boolean deleteNumericHyphens;
  public boolean splitAlphaFromNumeric;
  public boolean replaceWordHyphens;
  public boolean deleteWordHyphens;
  public boolean deleteFinalPeriods;
  public boolean deleteAcronymPeriods;
  public boolean dropEnglishPossessives;
  public boolean deleteApostrophes;
  public boolean expandNumex;

  public static final class Builder {
    static {
      System.loadLibrary("qdjpojni");
    }

    public String[] languages;
    public short addressComponents;
    public boolean latinAscii;
    public boolean transliterate;
    public boolean stripAccents;
    public boolean decompose;
    public boolean lowercase;
    public boolean trimString;
    public boolean dropParentheticals;
    public boolean replaceNumericHyphens;
    public boolean deleteNumericHyphens;
    public boolean splitAlphaFromNumeric;
    public boolean replaceWordHyphens;
    public boolean deleteWordHyphens;
    public boolean deleteFinalPeriods;
    public boolean deleteAcronymPeriods;
    public boolean dropEnglishPossessives;
    public boolean deleteApostrophes;
    public boolean expandNumex;

    public native int setDefaultOptions();

    public ExpanderOptions build() {
      ExpanderOptions o = new ExpanderOptions();
      o.languages = languages;
      o.addressComponents = addressComponents;
      o.latinAscii = latinAscii;
      o.transliterate = transliterate;
      o.stripAccents = stripAccents;
      o.decompose = decompose;
      o.lowercase = lowercase;
      o.trimString = trimString;
      o.dropParentheticals = dropParentheticals;
      o.replaceNumericHyphens = replaceNumericHyphens;
      o.deleteNumericHyphens = deleteNumericHyphens;
      o.splitAlphaFromNumeric = splitAlphaFromNumeric;
      o.replaceWordHyphens = replaceWordHyphens;
      o.deleteWordHyphens = deleteWordHyphens;
      o.deleteFinalPeriods = deleteFinalPeriods;
      o.deleteAcronymPeriods = deleteAcronymPeriods;
      o.dropEnglishPossessives = dropEnglishPossessives;
      o.deleteApostrophes = deleteApostrophes;
      o.expandNumex = expandNumex;
      return o;
    }
  }
}
