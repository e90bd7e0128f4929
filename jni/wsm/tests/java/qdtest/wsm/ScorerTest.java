package qdtest.wsm;

import static qd.testing.Check.equal;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;
import static qdtest.wsm.Fixtures.*;

import com.quendalsoft.hqi.match.NameMatchingException;
import com.quendalsoft.hqi.match.internal.JNI;

/**
 * Names parsed and scored through the binding score exactly as the matcher
 * library called directly in C++; bad handles and texts raise
 * NullPointerException.
 */
public final class ScorerTest {
  // entity type, then (script, language, text) of each name.
  private static final Object[][] PAIRS = {
    {PERSON, LATN, ENGLISH, "John Smith", LATN, ENGLISH, "Jon Smyth"},
    {PERSON, LATN, ENGLISH, "Mohammed Ali", LATN, ENGLISH, "Muhammad Ali"},
    {PERSON, LATN, ENGLISH, "Maria Garcia Lopez", LATN, ENGLISH, "Mario Garcia"},
    {PERSON, LATN, UNKNOWN, "Abdul Rahman", LATN, UNKNOWN, "Abd al-Rahman"},
    {PERSON, LATN, ENGLISH, "Smith", LATN, ENGLISH, "Jones"},
    {PERSON, HANS, CHINESE, "王明", HANS, CHINESE, "王明"},
    {PERSON, HANS, CHINESE, "张伟", HANS, CHINESE, "张华"},
    {PERSON, HANS, CHINESE, "王明", HANT, CHINESE, "王明"},
    {PERSON, LATN, CHINESE, "Wang Ming", HANS, CHINESE, "王明"},
    {PERSON, HANG, KOREAN, "김민수", LATN, KOREAN, "Kim Minsu"},
    {PERSON, ARAB, ARABIC, "محمد علي", ARAB, ARABIC, "محمد"},
    {PERSON, ARAB, ARABIC, "محمد علي", LATN, ARABIC, "Muhammad Ali"},
  };

  private static final String[][] TOKENS = {
    {"王", "王"}, {"明", "名"}, {"华", "中"}, {"美丽", "美丽"}, {"abc", "abd"}, {"", "王"},
  };

  public void testPairsScoreAsTheLibraryDirectly() throws Exception {
    withScorer(scorer -> {
      int scored = 0;
      for (Object[] p : PAIRS) {
        String what = p[3] + " / " + p[6];
        long a = JNI.nameCreate(scorer, (Integer) p[1], (Integer) p[2], (Integer) p[0],
            (String) p[3]);
        long b = JNI.nameCreate(scorer, (Integer) p[4], (Integer) p[5], (Integer) p[0],
            (String) p[6]);
        try {
          double expected;
          try {
            expected = Reference.match((Integer) p[0], (Integer) p[1], (Integer) p[2],
                (String) p[3], (Integer) p[4], (Integer) p[5], (String) p[6]);
          } catch (RuntimeException e) {
            // The library refuses the pair: so does the binding, with its message.
            String message = e.getMessage().substring("C++: ".length());
            NameMatchingException got = raises(NameMatchingException.class,
                () -> JNI.scorerCompare(scorer, a, b), what);
            equal(message + " (JNI Line: 203)\n", got.getMessage(), what);
            continue;
          }
          equal(expected, JNI.scorerCompare(scorer, a, b), what);
          ++scored;
        } finally {
          JNI.nameDestroy(a);
          JNI.nameDestroy(b);
        }
      }
      equal(PAIRS.length, scored, "pairs scored");
    });
  }

  public void testTokensScoreAsTheLibraryDirectly() throws Exception {
    withScorer(scorer -> {
      for (String[] t : TOKENS) {
        equal(Reference.matchToken(t[0], t[1]), JNI.scoreToken(scorer, t[0], t[1]),
            t[0] + " / " + t[1]);
      }
      isTrue(JNI.scoreToken(scorer, "王", "王") > JNI.scoreToken(scorer, "华", "中"), "ordered");
    });
  }

  public void testEmptyTextGivesANameWithOnlyItsLanguage() throws Exception {
    withScorer(scorer -> {
      int[][] domains = {{LATN, ENGLISH}, {HANS, CHINESE}, {ARAB, ARABIC}};
      for (int[] d : domains) {
        long name = JNI.nameCreate(scorer, d[0], d[1], PERSON, "");
        try {
          isTrue(name != 0, "a name");
          equal(0, Reference.componentCount(name), "components");
          equal(d[1], Reference.language(name), "language");
        } finally {
          JNI.nameDestroy(name);
        }
      }
    });
  }

  public void testASecondScorerKeepsTheFirstRoot() throws Exception {
    withScorer(first -> {
      long second = JNI.scorerCreate("/nonexistent/another-root");
      try {
        equal(root(), Reference.environmentRoot(), "root");
        equal(Reference.matchToken("明", "名"), JNI.scoreToken(second, "明", "名"), "token");
      } finally {
        JNI.scorerDestroy(second);
      }
    });
  }

  public void testUnsupportedDomainRaisesTheMatcherException() throws Exception {
    withScorer(scorer -> {
      NameMatchingException e = raises(NameMatchingException.class,
          () -> JNI.nameCreate(scorer, GREK, UNKNOWN, PERSON, "Nikos"), "Greek");
      equal("Unsupported domain (script, lang) for parser: (200['Grek'], 0['Unknown'])"
          + " (JNI Line: 202)\n", e.getMessage(), "message");
    });
  }

  public void testZeroHandlesAndNullTextsRaiseNullPointerException() throws Exception {
    withScorer(scorer -> {
      long name = JNI.nameCreate(scorer, LATN, ENGLISH, PERSON, "John Smith");
      try {
        Object[][] calls = {
          {"nameCreate(0)", (Runnable) () -> JNI.nameCreate(0, LATN, ENGLISH, PERSON, "John")},
          {"nameCreate(null)", (Runnable) () -> JNI.nameCreate(scorer, LATN, ENGLISH, PERSON, null)},
          {"compare(0, n, n)", (Runnable) () -> JNI.scorerCompare(0, name, name)},
          {"compare(s, 0, n)", (Runnable) () -> JNI.scorerCompare(scorer, 0, name)},
          {"compare(s, n, 0)", (Runnable) () -> JNI.scorerCompare(scorer, name, 0)},
          {"token(0)", (Runnable) () -> JNI.scoreToken(0, "a", "b")},
          {"token(null, b)", (Runnable) () -> JNI.scoreToken(scorer, null, "b")},
          {"token(a, null)", (Runnable) () -> JNI.scoreToken(scorer, "a", null)},
        };
        for (Object[] c : calls) {
          raises(NullPointerException.class, ((Runnable) c[1])::run, (String) c[0]);
        }
        // The destroy exports ignore 0.
        JNI.nameDestroy(0);
        JNI.scorerDestroy(0);
      } finally {
        JNI.nameDestroy(name);
      }
    });
  }
}
