package com.quendalsoft.hqi.match.internal;

/** Test-only: a ServerLoader that lacks "nextName", placed first on the class path. */
public abstract class ServerLoader {
  public abstract boolean nextEntity();
}
