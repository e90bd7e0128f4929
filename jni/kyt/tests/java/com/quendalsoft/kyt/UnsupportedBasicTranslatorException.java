package com.quendalsoft.kyt;

/** Test-only exception class that the translator binding raises. */
public class UnsupportedBasicTranslatorException extends KYTException {
  private static final long serialVersionUID = 1L;

  public UnsupportedBasicTranslatorException(String message) {
    super(message);
  }
}
