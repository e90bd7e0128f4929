package com.quendalsoft.kyt;

/** Test-only exception class that the translator binding raises. */
public class NativeCodeInternalError extends RuntimeException {
  private static final long serialVersionUID = 1L;

  public NativeCodeInternalError(String message) {
    super(message);
  }
}
