package qdtest.kyt;

import com.quendalsoft.kyt.JNI;
import com.quendalsoft.kyt.TokenInfo;
import java.util.ArrayList;
import java.util.List;

/** One call of the translating native with output arrays of a capacity. */
final class Translation {
  final String[] improvedNames;
  final String[] translatedNames;
  final double[] improvementConfidences;
  final double[] overallConfidences;
  final int[][] unknownIndices;
  final int[][] languagesOfOrigin;
  final int[][] languageOfOriginIndices;
  final TokenInfo[][] tokenInfos;
  final int[][] fieldTypes;
  final int[][] fieldTypeIndices;
  int count;

  Translation(int arrays) {
    improvedNames = new String[arrays];
    translatedNames = new String[arrays];
    improvementConfidences = new double[arrays];
    overallConfidences = new double[arrays];
    unknownIndices = new int[arrays][];
    languagesOfOrigin = new int[arrays][];
    languageOfOriginIndices = new int[arrays][];
    tokenInfos = new TokenInfo[arrays][];
    fieldTypes = new int[arrays][];
    fieldTypeIndices = new int[arrays][];
  }

  static Translation run(long translator, String name, int capacity) {
    return run(translator, name, capacity, null, null, 0.0);
  }

  static Translation run(long translator, String name, int capacity, int[] types, int[] bounds,
      double minimumConfidence) {
    Translation t = new Translation(Math.max(capacity, 0));
    t.count = t.call(translator, name, capacity, types, bounds, minimumConfidence);
    return t;
  }

  int call(long translator, String name, int capacity, int[] types, int[] bounds,
      double minimumConfidence) {
    return JNI.basicTranslatorTranslateName(translator, name, 0, 0, capacity, 0.5,
        improvedNames, translatedNames, improvementConfidences, overallConfidences,
        unknownIndices, languagesOfOrigin, languageOfOriginIndices, tokenInfos, fieldTypes,
        fieldTypeIndices, types, bounds, minimumConfidence);
  }

  /** Every output of every result as one line each, for comparing runs. */
  List<String> lines() {
    List<String> out = new ArrayList<>();
    for (int i = 0; i < count; ++i) {
      StringBuilder b = new StringBuilder();
      b.append(improvedNames[i]).append('|').append(translatedNames[i]).append('|')
          .append(improvementConfidences[i]).append('|').append(overallConfidences[i])
          .append('|').append(java.util.Arrays.toString(unknownIndices[i]))
          .append(java.util.Arrays.toString(languagesOfOrigin[i]))
          .append(java.util.Arrays.toString(languageOfOriginIndices[i]))
          .append(java.util.Arrays.toString(fieldTypes[i]))
          .append(java.util.Arrays.toString(fieldTypeIndices[i]));
      for (TokenInfo info : tokenInfos[i]) {
        b.append('{').append(info.getPos()).append(',').append(info.getGloss()).append(',')
            .append(info.getOpaqueFlags()).append('}');
      }
      out.add(b.toString());
    }
    return out;
  }
}
