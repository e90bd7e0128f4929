package com.quendalsoft.kyt;

/** Test-only exception class that the translator binding raises. */
public class KYTException extends RuntimeException {
  private static final long serialVersionUID = 1L;

  public KYTException(String message) {
    super(message);
  }
}
