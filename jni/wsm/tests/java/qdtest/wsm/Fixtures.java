package qdtest.wsm;

import com.quendalsoft.hqi.match.internal.JNI;

/** What the tests share: the scripts and languages they use, and the root. */
final class Fixtures {
  static final int LATN = 215;
  static final int ARAB = 160;
  static final int HANG = 286;
  static final int HANS = 501;
  static final int HANT = 502;
  static final int GREK = 200;

  static final int UNKNOWN = 0;
  static final int ARABIC = 2;
  static final int CHINESE = 6;
  static final int ENGLISH = 11;
  static final int KOREAN = 26;

  static final int PERSON = 1;

  static final int BGN = 1;
  static final int HYPY = 300;

  private Fixtures() {}

  /** The matcher root every scorer of the process is opened on first. */
  static String root() {
    return Reference.chineseRoot();
  }

  /** Runs the block with a new scorer on the root, destroyed afterwards. */
  interface ScorerBlock {
    void run(long scorer) throws Exception;
  }

  /** A new server on the root. */
  static long server() {
    return JNI.serverCreate(root());
  }

  static void withScorer(ScorerBlock block) throws Exception {
    long scorer = JNI.scorerCreate(root());
    try {
      block.run(scorer);
    } finally {
      JNI.scorerDestroy(scorer);
    }
  }
}
