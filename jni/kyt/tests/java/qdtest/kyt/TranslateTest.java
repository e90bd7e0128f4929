package qdtest.kyt;

import static qd.testing.Check.equal;
import static qd.testing.Check.isNull;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;

import com.quendalsoft.kyt.JNI;
import com.quendalsoft.kyt.TokenInfo;
import java.util.Arrays;

/** Copying the test translator's results into the Java arrays. */
public final class TranslateTest {
  public void testEveryArrayHoldsTheResultsValues() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        Translation r = Translation.run(t, "spans", 5);
        equal(2, r.count, "count");
        equal("better", r.improvedNames[0], "improved");
        equal("spanned", r.translatedNames[0], "translated");
        equal(0.125, r.improvementConfidences[0], "improvement confidence");
        equal(0.75, r.overallConfidences[0], "overall confidence");
        equal("[1, 3, 5]", Arrays.toString(r.unknownIndices[0]), "unknown");
        equal("[41, 2]", Arrays.toString(r.languagesOfOrigin[0]), "languages");
        equal("[0, 3, 3, 7]", Arrays.toString(r.languageOfOriginIndices[0]), "language bounds");
        equal("[7]", Arrays.toString(r.fieldTypes[0]), "field types");
        equal("[2, 6]", Arrays.toString(r.fieldTypeIndices[0]), "field bounds");
        equal(1, r.tokenInfos[0].length, "tokens");
        TokenInfo info = r.tokenInfos[0][0];
        equal("NOUN", info.getPos(), "pos");
        equal("\u0436x", info.getGloss(), "gloss");
        equal(-1, info.getOpaqueFlags(), "flags");
        // A result without annotations gets empty arrays, never null.
        equal("bare", r.translatedNames[1], "second translated");
        equal("", r.improvedNames[1], "unset improved name");
        int[][][] empties = {r.unknownIndices, r.languagesOfOrigin, r.languageOfOriginIndices,
            r.fieldTypes, r.fieldTypeIndices};
        for (int[][] column : empties) {
          equal(0, column[1].length, "empty annotation");
        }
        equal(0, r.tokenInfos[1].length, "empty token information");
        // Elements past the count are untouched.
        isNull(r.translatedNames[2], "beyond the count");
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testFieldArraysSelectTheCall() throws Exception {
    Object[][] cases = {
      {new int[] {3, 4}, new int[] {0, 2, 2, 5}, "fields:3,4|0,2,2,5"},
      {new int[] {9}, new int[] {-1, 4}, "fields:9|18446744073709551615,4"},
      {new int[] {3, 4}, new int[] {0, 2, 2}, "plain:x"},
      {new int[] {3, 4}, new int[] {0, 2}, "plain:x"},
      {new int[] {}, new int[] {}, "plain:x"},
      {new int[] {}, new int[] {0, 1}, "plain:x"},
      {null, new int[] {0, 2}, "plain:x"},
      {new int[] {1}, null, "plain:x"},
      {null, null, "plain:x"},
    };
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        for (Object[] c : cases) {
          Translation r = Translation.run(t, "x", 3, (int[]) c[0], (int[]) c[1], 0.0);
          equal(1, r.count, "count");
          equal(c[2], r.translatedNames[0], Arrays.toString((int[]) c[0]) + " "
              + Arrays.toString((int[]) c[1]));
          equal("improved:x", r.improvedNames[0], "improved");
        }
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testOneHundredResultsOfFiftyTokens() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        Translation r = Translation.run(t, "many:100:50", 100);
        equal(100, r.count, "count");
        for (int i = 0; i < 100; ++i) {
          equal("r" + i, r.translatedNames[i], "translated");
          equal("i" + i, r.improvedNames[i], "improved");
          equal(50, r.tokenInfos[i].length, "tokens");
          for (int j = 0; j < 50; ++j) {
            TokenInfo info = r.tokenInfos[i][j];
            equal("p" + j, info.getPos(), "pos");
            equal("g" + i + "." + j, info.getGloss(), "gloss");
            equal(i * 1000 + j, info.getOpaqueFlags(), "flags");
          }
        }
        // The capacity cuts the results.
        equal(7, Translation.run(t, "many:100:1", 7).count, "capacity 7");
        equal(0, Translation.run(t, "many:100:1", 0).count, "capacity 0");
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testSettingsPassedToATranslationStay() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        for (double confidence : new double[] {0.0, 0.25, 0.9, -3.5}) {
          Translation.run(t, "x", 1, null, null, confidence);
          equal(confidence, JNI.getBasicTranslatorMinimumConfidence(t), "minimum confidence");
        }
        JNI.setBasicTranslatorMinimumConfidence(t, 0.5);
        equal(0.5, JNI.getBasicTranslatorMinimumConfidence(t), "set directly");
        JNI.setBasicTranslatorOptions(t, 0x8001);
        equal(0x8001, JNI.getBasicTranslatorOptions(t), "options");
        JNI.setBasicTranslatorOptions(t, -1);
        equal(-1, JNI.getBasicTranslatorOptions(t), "all options");
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testHandleZeroTouchesNothing() throws Exception {
    Translation r = new Translation(2);
    r.translatedNames[0] = "kept";
    equal(0, r.call(0, "x", 2, null, null, 0.0), "count");
    equal("kept", r.translatedNames[0], "untouched");
    isNull(r.tokenInfos[0], "untouched tokens");
    // Even with null arrays and name: nothing is looked at.
    equal(0, JNI.basicTranslatorTranslateName(0, null, 0, 0, 1, 0.0, null, null, null, null,
        null, null, null, null, null, null, null, null, 0.0), "all null");
    JNI.setBasicTranslatorOptions(0, 5);
    JNI.setBasicTranslatorMinimumConfidence(0, 0.5);
    equal(0, JNI.getBasicTranslatorOptions(0), "options of 0");
    equal(0.0, JNI.getBasicTranslatorMinimumConfidence(0), "confidence of 0");
    JNI.destroyBasicTranslator(0);
  }

  public void testNullNameOrArrayRaisesNullPointerException() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        raises(NullPointerException.class, () -> Translation.run(t, null, 1), "null name");
        for (int column = 0; column < 10; ++column) {
          Translation r = new Translation(1);
          final int c = column;
          Object[] outs = {r.improvedNames, r.translatedNames, r.improvementConfidences,
              r.overallConfidences, r.unknownIndices, r.languagesOfOrigin,
              r.languageOfOriginIndices, r.tokenInfos, r.fieldTypes, r.fieldTypeIndices};
          outs[c] = null;
          raises(NullPointerException.class, () -> JNI.basicTranslatorTranslateName(t, "x", 0, 0,
              1, 0.0, (String[]) outs[0], (String[]) outs[1], (double[]) outs[2],
              (double[]) outs[3], (int[][]) outs[4], (int[][]) outs[5], (int[][]) outs[6],
              (TokenInfo[][]) outs[7], (int[][]) outs[8], (int[][]) outs[9], null, null, 0.0),
              "null output " + c);
        }
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testNegativeCapacityIsAnIllegalArgument() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        IllegalArgumentException e = raises(IllegalArgumentException.class,
            () -> Translation.run(t, "x", -1), "negative capacity");
        equal("maxResults is negative: -1", e.getMessage(), "message");
        raises(IllegalArgumentException.class,
            () -> Translation.run(t, "x", Integer.MIN_VALUE), "the lowest capacity");
        equal("0", Translation.run(t, "live", 1).translatedNames[0], "alive after it");
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }

  public void testShortOutputArrayRaisesTheArrayStoreFailure() throws Exception {
    TestPairs.withEnvironment(() -> {
      long t = TestPairs.create();
      try {
        // Capacity 5 but room for 2: the third store fails, and that failure,
        // not one raised over it, reaches the caller.
        Translation r = new Translation(2);
        raises(ArrayIndexOutOfBoundsException.class,
            () -> r.call(t, "many:5:2", 5, null, null, 0.0), "short arrays");
        equal("r1", r.translatedNames[1], "the results before it were stored");
        isTrue(r.tokenInfos[1] != null, "tokens before it");
        // All five results were freed all the same, as after each failure.
        equal("0", Translation.run(t, "live", 1).translatedNames[0], "results alive");
        raises(RuntimeException.class, () -> Translation.run(t, "throw:5", 1), "a failure");
        equal("0", Translation.run(t, "live", 1).translatedNames[0], "alive after it");
      } finally {
        JNI.destroyBasicTranslator(t);
      }
    });
  }
}
