package qdtest.wsm;

import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;

import com.quendalsoft.hqi.match.internal.JNI;

/**
 * With a ServerLoader class that lacks "nextName" the binding refuses to
 * load, and the host's NoSuchMethodError naming the member is what the
 * loading code sees.
 */
public final class MissingMemberTest {
  public void testLoadIsRefusedWithTheHostsError() {
    NoSuchMethodError e =
        raises(NoSuchMethodError.class, () -> JNI.scorerCreate("/nonexistent"), "load");
    isTrue(String.valueOf(e.getMessage()).contains("nextName"), "names the member: " + e);
  }
}
