package com.quendalsoft.hqi.addresses.jpostal;

/** Test-only: the parser options and their builder, lacking the field "language". */
public final class ParserOptions {
  public String country;

  public static final class Builder {
    static {
      System.loadLibrary("qdjpojni");
    }

    public String country;

    public native int setDefaultOptions();

    public ParserOptions build() {
      ParserOptions o = new ParserOptions();
      o.country = country;
      return o;
    }
  }
}
