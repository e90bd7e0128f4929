package qdtest.namesutil;

import com.quendalsoft.names.internal.Native;

public final class NativeTest {
  // The export exists in the shared library and returns for any directory,
  // the checker seeing no misuse of the JNI environment.
  public void testInitializeDelayLoaderReturns() {
    String[] directories = {"C:/app", "", null, "x".repeat(1000)};
    for (String d : directories) {
      Native.initializeDelayLoader(d);
    }
  }
}
