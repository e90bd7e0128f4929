package com.quendalsoft.kyt;

/** Test-only exception class that the translator binding raises. */
public class NativeTranslatorInternalCreationException extends KYTException {
  private static final long serialVersionUID = 1L;

  public NativeTranslatorInternalCreationException(String message) {
    super(message);
  }
}
