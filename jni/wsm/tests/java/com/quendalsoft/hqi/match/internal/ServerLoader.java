package com.quendalsoft.hqi.match.internal;

/**
 * Test-only: the Java loader contract through which the binding pulls the
 * entities of a gazetteer, entity by entity, name by name.
 */
public abstract class ServerLoader {
  public abstract boolean nextEntity();

  public abstract boolean nextName();

  public abstract String entityUniqueID();

  public abstract String entityAssociatedData();

  public abstract int entityType();

  public abstract String nameName();

  public abstract String nameUniqueID();

  public abstract String nameLanguage();

  public abstract int nameScript();

  public abstract boolean nextTransliteration();

  public abstract String transliterationScheme();

  public abstract String transliterationData();

  public abstract int transliterationScript();

  public abstract boolean nameIsPrimary();

  public abstract String gazetteerDescription();

  public abstract String gazetteerFormat();

  public abstract int gazetteerAllEntitiesType();

  public abstract int gazetteerAllEntitiesLanguage();

  public abstract int gazetteerAllEntitiesScript();
}
