package qdtest.wsm;

import com.quendalsoft.hqi.match.internal.ServerLoader;
import java.util.ArrayList;
import java.util.List;

/**
 * A ServerLoader that walks entities given by the test, and can throw from
 * any of its methods on a chosen call. Every call is counted after a throw,
 * so that a test sees whether the binding called on.
 */
final class ScriptedLoader extends ServerLoader {
  static final class T {
    final String scheme;
    final int script;
    final String data;

    T(String scheme, int script, String data) {
      this.scheme = scheme;
      this.script = script;
      this.data = data;
    }
  }

  static final class N {
    final String text;
    final String uid;
    final String language;
    final int script;
    final boolean primary;
    final T[] transliterations;

    N(String text, String uid, String language, int script, boolean primary, T... transliterations) {
      this.text = text;
      this.uid = uid;
      this.language = language;
      this.script = script;
      this.primary = primary;
      this.transliterations = transliterations;
    }
  }

  static final class E {
    final int type;
    final String uid;
    final String data;
    final N[] names;

    E(int type, String uid, String data, N... names) {
      this.type = type;
      this.uid = uid;
      this.data = data;
      this.names = names;
    }
  }

  String description = "a test gazetteer";
  String format = "test format 1";
  int type;
  int language;
  int script = 998;
  final List<E> entities = new ArrayList<>();

  /** Throws from this method on its n-th call (1-based). */
  String throwIn = "";
  int throwOnCall = 1;
  int callsAfterThrow = 0;
  private boolean thrown = false;
  private final java.util.Map<String, Integer> calls = new java.util.HashMap<>();

  private int e = -1;
  private int n = -1;
  private int t = -1;

  private void call(String method) {
    if (thrown) {
      ++callsAfterThrow;
    }
    int count = calls.merge(method, 1, Integer::sum);
    if (method.equals(throwIn) && count == throwOnCall) {
      thrown = true;
      throw new IllegalStateException("scripted failure in " + method);
    }
  }

  private E entity() {
    return entities.get(e);
  }

  private N name() {
    return entity().names[n];
  }

  private T transliteration() {
    return name().transliterations[t];
  }

  @Override
  public boolean nextEntity() {
    call("nextEntity");
    ++e;
    n = -1;
    return e < entities.size();
  }

  @Override
  public boolean nextName() {
    call("nextName");
    ++n;
    t = -1;
    return n < entity().names.length;
  }

  @Override
  public String entityUniqueID() {
    call("entityUniqueID");
    return entity().uid;
  }

  @Override
  public String entityAssociatedData() {
    call("entityAssociatedData");
    return entity().data;
  }

  @Override
  public int entityType() {
    call("entityType");
    return entity().type;
  }

  @Override
  public String nameName() {
    call("nameName");
    return name().text;
  }

  @Override
  public String nameUniqueID() {
    call("nameUniqueID");
    return name().uid;
  }

  @Override
  public String nameLanguage() {
    call("nameLanguage");
    return name().language;
  }

  @Override
  public int nameScript() {
    call("nameScript");
    return name().script;
  }

  @Override
  public boolean nextTransliteration() {
    call("nextTransliteration");
    ++t;
    return t < name().transliterations.length;
  }

  @Override
  public String transliterationScheme() {
    call("transliterationScheme");
    return transliteration().scheme;
  }

  @Override
  public String transliterationData() {
    call("transliterationData");
    return transliteration().data;
  }

  @Override
  public int transliterationScript() {
    call("transliterationScript");
    return transliteration().script;
  }

  @Override
  public boolean nameIsPrimary() {
    call("nameIsPrimary");
    return name().primary;
  }

  @Override
  public String gazetteerDescription() {
    call("gazetteerDescription");
    return description;
  }

  @Override
  public String gazetteerFormat() {
    call("gazetteerFormat");
    return format;
  }

  @Override
  public int gazetteerAllEntitiesType() {
    call("gazetteerAllEntitiesType");
    return type;
  }

  @Override
  public int gazetteerAllEntitiesLanguage() {
    call("gazetteerAllEntitiesLanguage");
    return language;
  }

  @Override
  public int gazetteerAllEntitiesScript() {
    call("gazetteerAllEntitiesScript");
    return script;
  }
}
