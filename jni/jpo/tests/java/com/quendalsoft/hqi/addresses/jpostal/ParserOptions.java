package com.quendalsoft.hqi.addresses.jpostal;

/** Test-only: the parser options and their builder. */
public final class ParserOptions {
  public String language;
  public String country;

  public static final class Builder {
    static {
      System.loadLibrary("qdjpojni");
    }

    public String language;
    public String country;

    public native int setDefaultOptions();

    public ParserOptions build() {
      ParserOptions o = new ParserOptions();
      o.language = language;
      o.country = country;
      return o;
    }
  }
}
