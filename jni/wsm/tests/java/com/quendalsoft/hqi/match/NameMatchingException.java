package com.quendalsoft.hqi.match;

/** Test-only: the matcher exception the binding raises. */
public class NameMatchingException extends RuntimeException {
  private static final long serialVersionUID = 1L;

  public NameMatchingException(String message) {
    super(message);
  }
}
