package com.quendalsoft.names.internal;

/** Test-only Java side of the start-up binding. */
public final class Native {
  static {
    System.loadLibrary("qdnamesutiljni");
  }

  private Native() {}

  public static native void initializeDelayLoader(String directory);
}
