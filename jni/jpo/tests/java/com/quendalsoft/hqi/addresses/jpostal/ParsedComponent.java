package com.quendalsoft.hqi.addresses.jpostal;

/** Test-only: one labelled component of a parsed address. */
public final class ParsedComponent {
  public final byte[] value;
  public final String label;

  public ParsedComponent(byte[] value, String label) {
    this.value = value;
    this.label = label;
  }
}
