package qdtest.wsm;

import static qd.testing.Check.equal;
import static qd.testing.Check.isTrue;
import static qd.testing.Check.raises;
import static qdtest.wsm.Fixtures.*;

import com.quendalsoft.hqi.match.Name;
import com.quendalsoft.hqi.match.NameMatchingException;
import com.quendalsoft.hqi.match.Transliteration;
import com.quendalsoft.hqi.match.internal.JNI;
import java.util.Arrays;

/** Entities added through serverAddEntity, and the server's XML texts. */
public final class ServerTest {
  private static Name latin(String text) {
    return new Name(text, "u", true, ENGLISH, LATN, null);
  }

  public void testDumpAndCacheEqualTheDatabaseBuiltInCpp() {
    long server = Gazetteer.filledServer();
    try {
      String[] expected = Reference.databaseTexts(root(), Gazetteer.names(), Gazetteer.UIDS,
          Gazetteer.DATA, Gazetteer.types());
      equal(expected[0], JNI.serverDump(server), "dump");
      equal(expected[1], JNI.serverCacheXML(server), "cache");
      equal(3, Reference.serverEntityCount(server), "entities");
      // Transliterations arrive with their schemes and scripts.
      equal(Arrays.asList("11 215 John Smith", "  1 215 Jon Smit", "6 500 王明",
              "  300 215 Wang Ming", "  1 215 Wang Ming <&>", "0 215 Maria Garcia"),
          Arrays.asList(Reference.serverNames(server)), "names");
    } finally {
      JNI.serverDestroy(server);
    }
  }

  public void testAnEmptyServerDumpsAnEmptyDatabase() {
    long server = server();
    try {
      String[] expected = Reference.databaseTexts(root(), new Name[0][], new String[0],
          new String[0], new int[0]);
      String dump = JNI.serverDump(server);
      isTrue(dump != null && dump.contains("<entities>"), "dump " + dump);
      equal(expected[0], dump, "dump");
      equal(expected[1], JNI.serverCacheXML(server), "cache");
    } finally {
      JNI.serverDestroy(server);
    }
  }

  public void testBadNamesAddNothing() {
    int person = Reference.entityType("PERSON");
    long server = server();
    try {
      NameMatchingException none = raises(NameMatchingException.class,
          () -> JNI.serverAddEntity(server, null, "e", "d", person), "null names");
      equal("No names supplied for new entity. (JNI Line: 206)\n", none.getMessage(), "message");

      NameMatchingException greek = raises(NameMatchingException.class,
          () -> JNI.serverAddEntity(server, new Name[] {latin("John Smith"),
              new Name("Nikos", "g", false, UNKNOWN, GREK, null)}, "e", "d", person), "Greek");
      equal("Failed to parse name: Unsupported domain (script, lang) for parser: "
          + "(200['Grek'], 0['Unknown']) (JNI Line: 206)\n", greek.getMessage(), "message");

      raises(NullPointerException.class, () -> JNI.serverAddEntity(server,
          new Name[] {latin("John Smith"), null}, "e", "d", person), "null name");
      Name withNullTransliteration = new Name("Ann Lee", "a", true, ENGLISH, LATN,
          new Transliteration[] {new Transliteration(LATN, BGN, "An Li"), null});
      raises(NullPointerException.class, () -> JNI.serverAddEntity(server,
          new Name[] {withNullTransliteration}, "e", "d", person), "null transliteration");
      raises(NullPointerException.class,
          () -> JNI.serverAddEntity(0, new Name[0], "e", "d", person), "server 0");
      equal(0, Reference.serverEntityCount(server), "nothing added");

      // An empty array adds an entity without names.
      JNI.serverAddEntity(server, new Name[0], "e", "d", person);
      equal(1, Reference.serverEntityCount(server), "one entity");
      equal(0, Reference.serverNames(server).length, "no names");
    } finally {
      JNI.serverDestroy(server);
    }
  }

  public void testManyNamesStayWithinTheLocalReferences() {
    int person = Reference.entityType("PERSON");
    Name[] names = new Name[100];
    for (int i = 0; i < names.length; ++i) {
      names[i] = new Name("John Smith", "n" + i, i == 0, ENGLISH, LATN, new Transliteration[] {
          new Transliteration(LATN, BGN, "Jon"), new Transliteration(LATN, HYPY, "Jon")});
    }
    long server = server();
    try {
      JNI.serverAddEntity(server, names, "e", "d", person);
      equal(100 * 3, Reference.serverNames(server).length, "names and transliterations");
    } finally {
      JNI.serverDestroy(server);
    }
  }
}
