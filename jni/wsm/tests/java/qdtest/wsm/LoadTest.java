package qdtest.wsm;

import static qd.testing.Check.equal;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** The cache that JNI_OnLoad fills holds every class, method and field. */
public final class LoadTest {
  public void testCacheHoldsEveryMember() {
    List<String> expected = new ArrayList<>(Arrays.asList(
        "class java/lang/NullPointerException", "class java/lang/RuntimeException",
        "class java/lang/OutOfMemoryError", "class java/util/ArrayList",
        "class com/quendalsoft/hqi/match/internal/ServerLoader",
        "class com/quendalsoft/hqi/match/Name", "class com/quendalsoft/hqi/match/Transliteration"));
    String[][] methods = {
      {"nextEntity", "()Z"}, {"nextName", "()Z"}, {"entityUniqueID", "()Ljava/lang/String;"},
      {"entityAssociatedData", "()Ljava/lang/String;"}, {"entityType", "()I"},
      {"nameName", "()Ljava/lang/String;"}, {"nameUniqueID", "()Ljava/lang/String;"},
      {"nameLanguage", "()Ljava/lang/String;"}, {"nameScript", "()I"},
      {"nextTransliteration", "()Z"}, {"transliterationScheme", "()Ljava/lang/String;"},
      {"transliterationData", "()Ljava/lang/String;"}, {"transliterationScript", "()I"},
      {"nameIsPrimary", "()Z"}, {"gazetteerDescription", "()Ljava/lang/String;"},
      {"gazetteerFormat", "()Ljava/lang/String;"}, {"gazetteerAllEntitiesType", "()I"},
      {"gazetteerAllEntitiesLanguage", "()I"}, {"gazetteerAllEntitiesScript", "()I"},
    };
    for (String[] m : methods) {
      expected.add("method " + m[0] + " " + m[1]);
    }
    for (String f : new String[] {"data", "uid", "primary", "languageForJNI", "scriptForJNI",
        "transliterations"}) {
      expected.add("Name." + f);
    }
    for (String f : new String[] {"scriptForJNI", "schemeForJNI", "transliteration"}) {
      expected.add("Transliteration." + f);
    }
    equal(expected, Arrays.asList(Reference.cachedMembers()), "cached members");
    equal(7 + 19 + 6 + 3, expected.size(), "count");
  }
}
