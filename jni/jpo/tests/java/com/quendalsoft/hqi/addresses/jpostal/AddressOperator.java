package com.quendalsoft.hqi.addresses.jpostal;

/** Test-only Java side of the address binding: its native methods. */
public final class AddressOperator {
  static {
    System.loadLibrary("qdjpojni");
  }

  private AddressOperator() {}

  public static native int setupDataDir(String dataDirectory);

  public static native ParsedComponent[] libpostalParse(byte[] address, ParserOptions options);

  public static native byte[][] libpostalExpand(byte[] address, ExpanderOptions options);

  public static native void teardown();
}
