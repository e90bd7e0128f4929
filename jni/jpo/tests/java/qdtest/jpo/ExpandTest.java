package qdtest.jpo;

import com.quendalsoft.hqi.addresses.jpostal.AddressOperator;
import com.quendalsoft.hqi.addresses.jpostal.ExpanderOptions;
import java.lang.reflect.Field;
import java.util.Arrays;
import qd.testing.Check;

public final class ExpandTest {
  /** The eighteen boolean fields in the order of libpostal's record. */
  static final String[] FLAGS = {"latinAscii", "transliterate", "stripAccents", "decompose", "lowercase",
      "trimString", "dropParentheticals", "replaceNumericHyphens", "deleteNumericHyphens",
      "splitAlphaFromNumeric", "replaceWordHyphens", "deleteWordHyphens", "deleteFinalPeriods",
      "deleteAcronymPeriods", "dropEnglishPossessives", "deleteApostrophes", "expandNumex", "romanNumerals"};

  /** Defaults of the double: a pattern in which no two neighbours agree. */
  static final boolean[] DEFAULT_FLAGS = new boolean[18];
  static final String[] DEFAULT_LANGUAGES = {"xx"};
  static final short DEFAULT_COMPONENTS = (short) 0x0105;

  static {
    for (int i = 0; i < 18; i++) {
      DEFAULT_FLAGS[i] = i % 2 == 1;
    }
  }

  public ExpandTest() {
    PostalDouble.reset();
    PostalDouble.setExpanderDefaults(DEFAULT_LANGUAGES, DEFAULT_COMPONENTS, DEFAULT_FLAGS);
    PostalDouble.scriptExpansions(new String[0]);
  }

  /** Options whose every field holds the double's default, languages null. */
  private static ExpanderOptions baseOptions() throws ReflectiveOperationException {
    ExpanderOptions o = new ExpanderOptions();
    o.addressComponents = DEFAULT_COMPONENTS;
    for (int i = 0; i < 18; i++) {
      ExpanderOptions.class.getField(FLAGS[i]).setBoolean(o, DEFAULT_FLAGS[i]);
    }
    return o;
  }

  /** What the double recorded, as one comparable text. */
  private static String recorded() {
    return Check.show(PostalDouble.lastExpandLanguages()) + " count " + PostalDouble.lastExpandLanguageCount()
        + " components " + PostalDouble.lastExpandComponents() + " flags "
        + Arrays.toString(PostalDouble.lastExpandFlags());
  }

  private static String record(String[] languages, long count, short components, boolean[] flags) {
    return Check.show(languages) + " count " + count + " components " + components + " flags "
        + Arrays.toString(flags);
  }

  // One row per member: the options change in that member alone, and so
  // does the record libpostal receives.
  public void testEachMemberReachesItsPlace() throws ReflectiveOperationException {
    AddressOperator.libpostalExpand(Bytes.terminated("x"), baseOptions());
    Check.equal(record(DEFAULT_LANGUAGES, 1, DEFAULT_COMPONENTS, DEFAULT_FLAGS), recorded(),
        "unchanged options keep the defaults");

    for (int i = 0; i < 18; i++) {
      ExpanderOptions o = baseOptions();
      Field f = ExpanderOptions.class.getField(FLAGS[i]);
      f.setBoolean(o, !DEFAULT_FLAGS[i]);
      AddressOperator.libpostalExpand(Bytes.terminated("x"), o);
      boolean[] flags = DEFAULT_FLAGS.clone();
      flags[i] = !flags[i];
      Check.equal(record(DEFAULT_LANGUAGES, 1, DEFAULT_COMPONENTS, flags), recorded(), FLAGS[i]);
    }

    short[] componentSets = {0, (short) 0xffff, (short) 0x8001};
    for (short components : componentSets) {
      ExpanderOptions o = baseOptions();
      o.addressComponents = components;
      AddressOperator.libpostalExpand(Bytes.terminated("x"), o);
      Check.equal(record(DEFAULT_LANGUAGES, 1, components, DEFAULT_FLAGS), recorded(),
          "addressComponents " + components);
    }

    String[][] languageLists = {{"en"}, {"en", "fr", "de"}};
    for (String[] languages : languageLists) {
      ExpanderOptions o = baseOptions();
      o.languages = languages;
      AddressOperator.libpostalExpand(Bytes.terminated("x"), o);
      Check.equal(record(languages, languages.length, DEFAULT_COMPONENTS, DEFAULT_FLAGS), recorded(),
          "languages " + Arrays.toString(languages));
    }
    // An empty list replaces the default one too.
    ExpanderOptions o = baseOptions();
    o.languages = new String[0];
    AddressOperator.libpostalExpand(Bytes.terminated("x"), o);
    Check.equal(record(null, 0, DEFAULT_COMPONENTS, DEFAULT_FLAGS), recorded(), "languages []");
    Check.equal(0, PostalDouble.liveExpansionArrays(), "expansion arrays not destroyed");
  }

  public void testExpansionsComeBackTerminated() throws ReflectiveOperationException {
    String[][] answers = {{"main street", "main st"}, {"Straße"}, new String[300]};
    Arrays.fill(answers[2], "x");
    for (String[] answer : answers) {
      PostalDouble.scriptExpansions(answer);
      byte[][] expanded = AddressOperator.libpostalExpand(Bytes.terminated("main st"), baseOptions());
      Check.equal(answer.length, expanded.length, "count");
      for (int i = 0; i < answer.length; i++) {
        Bytes.checkTerminated(answer[i], expanded[i], "expansion " + i);
      }
      Check.equal(0, PostalDouble.liveExpansionArrays(), "expansion arrays not destroyed");
    }
  }

  public void testNoExpansionsGiveEmptyArray() throws ReflectiveOperationException {
    for (String[] answer : new String[][] {null, new String[0]}) {
      PostalDouble.scriptExpansions(answer);
      byte[][] expanded = AddressOperator.libpostalExpand(Bytes.terminated("x"), baseOptions());
      Check.isTrue(expanded != null, "never null");
      Check.equal(0, expanded.length, "empty");
      Check.equal(0, PostalDouble.liveExpansionArrays(), "expansion arrays not destroyed");
    }
  }

  public void testAddressWithoutFinalZeroIsReadToItsEnd() throws ReflectiveOperationException {
    AddressOperator.libpostalExpand("Rue de Rivoli".getBytes(java.nio.charset.StandardCharsets.UTF_8),
        baseOptions());
    Check.equal("Rue de Rivoli", new String(PostalDouble.lastAddress(), java.nio.charset.StandardCharsets.UTF_8),
        "address");
  }

  public void testNullArgumentsRaiseAndCallNothing() throws ReflectiveOperationException {
    ExpanderOptions withNullLanguage = baseOptions();
    withNullLanguage.languages = new String[] {"en", null};
    Check.raises(NullPointerException.class,
        () -> AddressOperator.libpostalExpand(null, baseOptions()), "null address");
    Check.raises(NullPointerException.class,
        () -> AddressOperator.libpostalExpand(Bytes.terminated("x"), null), "null options");
    NullPointerException e = Check.raises(NullPointerException.class,
        () -> AddressOperator.libpostalExpand(Bytes.terminated("x"), withNullLanguage), "null language");
    Check.equal("ExpanderOptions.languages[1] is null", e.getMessage(), "message");
    Check.equal(new String[0], PostalDouble.calls(), "calls");
  }

  public void testBuilderTakesTheDefaults() throws ReflectiveOperationException {
    String[][] lists = {DEFAULT_LANGUAGES, {"en", "de"}, null, {}};
    for (String[] list : lists) {
      PostalDouble.setExpanderDefaults(list, DEFAULT_COMPONENTS, DEFAULT_FLAGS);
      ExpanderOptions.Builder b = new ExpanderOptions.Builder();
      b.languages = new String[] {"old"};
      Check.equal(0, b.setDefaultOptions(), "result");
      String[] expected = list == null || list.length == 0 ? null : list;
      Check.equal(expected, b.languages, "languages for " + Check.show(list));
      Check.equal(DEFAULT_COMPONENTS, b.addressComponents, "addressComponents");
      for (int i = 0; i < 18; i++) {
        Check.equal(DEFAULT_FLAGS[i], ExpanderOptions.Builder.class.getField(FLAGS[i]).getBoolean(b), FLAGS[i]);
      }
    }
  }
}
