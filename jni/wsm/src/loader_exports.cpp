// The entity loader exports: loading a server from a Java ServerLoader, and
// reading gazetteer XML entity by entity through native handles.
#include <jni.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qd_language_names.h"
#include "qd_xlit_scheme.h"
#include "qd_xwchar.h"
#include "wsm_export_lines.h"
#include "wsm_jni_cache.h"
#include "wsm_jni_failures.h"
#include "wsm_jni_strings.h"
#include "wsm_scorer.h"
#include "wsm_server.h"
#include "x_loader.h"

using namespace qd::wsmjni::internal;

namespace {

// False, with NullPointerException raised, for handle 0.
bool present(JNIEnv* env, jlong handle, const char* what) {
  if (handle != 0) return true;
  // The message names the kind of handle, such as "server handle is 0". A caller that gets false
  // must return at once, because the exception is already pending.
  raise_null_pointer(env, (std::string(what) + " handle is 0").c_str());
  return false;
}

// A Java string of 8-bit (UTF-8) text, through UTF-16; null gives null.
jstring string_from_utf8(JNIEnv* env, const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  // One unit for each byte is always enough: UTF-8 sequences of one to three bytes become one
  // UTF-16 unit and those of four bytes become two. The extra unit is for the terminator, which
  // java_from_units depends on since it is given no length.
  std::vector<unsigned short> units(length + 1);
  qd_xutf8toutf16n(units.data(), units.size(), text, length);
  return java_from_units(env, units.data());
}

// Takes the exception class from the cache, so the cache must be filled before an export can use
// this. A pending Java exception does not stop C++ code, which is why the callers return right
// after it.
void raise_illegal_argument(JNIEnv* env, const char* message) {
  raise(env, theCache().illegal_argument_exception, message);
}

} // namespace

extern "C" {

// The matcher library's own exceptions reach Java as a RuntimeException with
// their message unchanged; failures while reading one entity are raised
// inside the loader and end the load there.
JNIEXPORT void JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_serverLoad(JNIEnv* env, jclass,
                                                                              jlong server,
                                                                              jobject loader) {
  // A try block of its own instead of guarded, so that the handler can pass
  // MatcherExceptionRow::Bare. It has to catch everything, because a C++ exception must not leave
  // a native method and run into the JVM.
  try {
    // Placed inside the try, so a failure it throws is reported the same way as one from the load
    // itself.
    run_test_failure_hook(env, kLineServerLoad);
    if (!present(env, server, "server")) return;
    if (loader == nullptr) {
      raise_null_pointer(env, "loader is null");
      return;
    }
    // The adapter is built on env, which is valid on this thread only, and it ends with this call.
    // The database may use it only while Load runs.
    x_Loader adapter(env, loader);
    getServer(server)->database->Load(adapter);
  } catch (...) {
    report_current_failure(env, kLineServerLoad, MatcherExceptionRow::Bare);
  }
}

// Parses a whole gazetteer held in a Java string and returns a loader handle, which Java owns
// until it calls loaderDestroy.
JNIEXPORT jlong JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderCreate(JNIEnv* env,
                                                                                    jclass,
                                                                                    jstring xml) {
  // Null text gives handle 0 with no exception, unlike a null buffer in xmlLoaderCreateMapped,
  // which raises. The Java side has to check for 0.
  if (xml == nullptr) return 0;
  return guarded(env, kLineXmlLoaderCreate, jlong(0), [&]() -> jlong {
    // The whole document is parsed from a copy, never from characters
    // pinned in the host.
    const qd_ustring units = units_from_java(env, xml);
    // The size counts UTF-16 units, not bytes. The mapped variant below uses the same factory with
    // 8-bit text, where the size counts bytes.
    return to_handle(QDNM::CreateUTF8XMLNameMatchDatabaseLoader(
        units.c_str(), static_cast<unsigned>(units.size())));
  });
}

// The slice [start, end) of a direct buffer: UTF-16 in the machine's order
// when it begins with U+FEFF, else UTF-8. The buffer is read only during
// the call.
JNIEXPORT jlong JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderCreateMapped(
    JNIEnv* env, jclass, jobject buffer, jlong start, jlong end) {
  if (buffer == nullptr) {
    raise_null_pointer(
        env, "Null buffer passed to com.quendalsoft.NameMatching.jni.cxmlLoader_createMappedUTF8.");
    return 0;
  }
  return guarded(env, kLineXmlLoaderCreateMapped, jlong(0), [&]() -> jlong {
    // For an object that is not a direct buffer JNI gives a null address and a capacity of -1,
    // without raising anything. Both are tested below, before the address is used.
    const auto* base = static_cast<const unsigned char*>(env->GetDirectBufferAddress(buffer));
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    check_java(env);
    if (base == nullptr || capacity < 0) {
      raise_illegal_argument(env, "the buffer is not a direct buffer");
      return 0;
    }
    // These three tests together keep the slice inside the buffer and the subtraction below from
    // going negative. With a capacity of 100, the slice 10 to 60 passes with length 50 and 10 to
    // 10 passes with length 0, while 60 to 10 and 10 to 101 are refused.
    if (start < 0 || end < start || end > capacity) {
      raise_illegal_argument(env, "the slice must satisfy 0 <= start <= end <= capacity");
      return 0;
    }
    const uint64_t length = static_cast<uint64_t>(end - start);
    // The factory takes the length as unsigned, so a larger value would be narrowed without
    // notice: 4294967296 bytes would become 0.
    if (length > UINT32_MAX) {
      raise_illegal_argument(env, "the slice is longer than 4 GiB");
      return 0;
    }
    const unsigned char* slice = base + start;
    // Stays 0 for a slice of fewer than two bytes, which is then taken as UTF-8 without reading
    // past its end. The copy through memcpy is needed because the slice may start at an odd
    // address. On a little-endian machine the bytes FF FE read as 0xFEFF, while the UTF-8 mark EF
    // BB BF begins as 0xBBEF and takes the UTF-8 path.
    uint16_t first = 0;
    if (length >= 2) std::memcpy(&first, slice, sizeof first);
    if (first == 0xFEFF) {
      // Copied unit by unit into aligned storage: the slice may start at an
      // odd address.
      std::vector<unsigned short> units(static_cast<size_t>(length / 2));
      // Only whole units are copied: a slice of 7 bytes gives 3 units and the last byte is left
      // out. The leading U+FEFF is kept and reaches the loader as the first unit.
      std::memcpy(units.data(), slice, units.size() * sizeof(unsigned short));
      return to_handle(QDNM::CreateUTF8XMLNameMatchDatabaseLoader(
          units.data(), static_cast<unsigned>(units.size())));
    }
    // UTF-8 bytes have no alignment to respect, so they are handed over in place. The length must
    // go with them, since a slice of a buffer has no terminator.
    return to_handle(QDNM::CreateUTF8XMLNameMatchDatabaseLoader(
        reinterpret_cast<const char*>(slice), static_cast<unsigned>(length)));
  });
}

// Ends the ownership that xmlLoaderCreate or xmlLoaderCreateMapped gave to Java. The handle must
// not be used or destroyed again afterwards.
JNIEXPORT void JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_loaderDestroy(JNIEnv*, jclass,
                                                                                 jlong loader) {
  delete getLoader(loader);
}

// Advances the loader, so each call moves on and Java needs no index. The result is 0 both when
// Next returns false and when the call fails; only a failure leaves an exception pending.
JNIEXPORT jlong JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNextEntity(JNIEnv* env, jclass, jlong loader) {
  return guarded(env, kLineXmlLoaderNextEntity, jlong(0), [&]() -> jlong {
    if (!present(env, loader, "loader")) return 0;
    QDNM::Entity* entity = nullptr;
    return getLoader(loader)->Next(entity) ? to_handle(entity) : 0;
  });
}

// Picks a name by index and keeps no position between calls, despite its name: Java counts up from
// 0 until it gets handle 0.
JNIEXPORT jlong JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNextName(JNIEnv* env,
                                                                                      jclass,
                                                                                      jlong entity,
                                                                                      jint index) {
  return guarded(env, kLineXmlLoaderNextName, jlong(0), [&]() -> jlong {
    if (!present(env, entity, "entity")) return 0;
    unsigned count = 0;
    // The array and its count are fetched again on each call. With 3 names the indexes 0 to 2 give
    // handles and 3 gives 0; -1 turns into 4294967295 and so gives 0 as well. The const is cast
    // away only to form the handle, and the exports in this file that take a name only read it.
    const QDNM::Name* const* names = getEntity(entity)->Names(count);
    // Compared as unsigned: a negative index gives 0 too.
    return static_cast<unsigned>(index) < count ? to_handle(const_cast<QDNM::Name*>(names[index]))
                                                : 0;
  });
}

// The same walk one level down: loader, entity, name, transliteration. Running past the last one
// gives 0 without an exception.
JNIEXPORT jlong JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNextTransliteration(
    JNIEnv* env, jclass, jlong name, jint index) {
  return guarded(env, kLineXmlLoaderNextTransliteration, jlong(0), [&]() -> jlong {
    if (!present(env, name, "name")) return 0;
    unsigned count = 0;
    const QDNM::NameTransliteration* const* all = getName(name)->Transliterations(count);
    return static_cast<unsigned>(index) < count
               ? to_handle(const_cast<QDNM::NameTransliteration*>(all[index]))
               : 0;
  });
}

JNIEXPORT jstring JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderEntityUniqueID(
    JNIEnv* env, jclass, jlong entity) {
  return guarded(env, kLineEntityUniqueID, jstring(nullptr), [&]() -> jstring {
    if (!present(env, entity, "entity")) return nullptr;
    return java_from_units(env, getEntity(entity)->UniqueID());
  });
}

JNIEXPORT jstring JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderEntityAssociatedData(
    JNIEnv* env, jclass, jlong entity) {
  return guarded(env, kLineEntityAssociatedData, jstring(nullptr), [&]() -> jstring {
    if (!present(env, entity, "entity")) return nullptr;
    return java_from_units(env, getEntity(entity)->AssociatedData());
  });
}

// For handle 0 the returned 0 is only a filler: the pending exception is thrown as soon as control
// is back in Java, so Java code never sees the value. The same holds for the other numeric getters
// here.
JNIEXPORT jint JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderEntityType(JNIEnv* env, jclass, jlong entity) {
  return guarded(env, kLineEntityType, jint(0), [&]() -> jint {
    if (!present(env, entity, "entity")) return 0;
    return static_cast<jint>(getEntity(entity)->Type());
  });
}

JNIEXPORT jstring JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNameName(JNIEnv* env, jclass, jlong name) {
  return guarded(env, kLineNameName, jstring(nullptr), [&]() -> jstring {
    if (!present(env, name, "name")) return nullptr;
    return java_from_units(env, getName(name)->Text());
  });
}

JNIEXPORT jstring JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNameUniqueID(JNIEnv* env, jclass, jlong name) {
  return guarded(env, kLineNameUniqueID, jstring(nullptr), [&]() -> jstring {
    if (!present(env, name, "name")) return nullptr;
    return java_from_units(env, getName(name)->UniqueID());
  });
}

// The language id is turned into its ISO 639-3 code, which is 8-bit text and so goes through
// string_from_utf8. An id for which the lookup gives null reaches Java as a null string, with no
// exception.
JNIEXPORT jstring JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNameLanguage(JNIEnv* env, jclass, jlong name) {
  return guarded(env, kLineNameLanguage, jstring(nullptr), [&]() -> jstring {
    if (!present(env, name, "name")) return nullptr;
    return string_from_utf8(env, QD_ISO639_3FromLanguageID(getName(name)->Language()));
  });
}

// The script goes back as its number, while the language above goes back as text.
JNIEXPORT jint JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNameScript(JNIEnv* env,
                                                                                       jclass,
                                                                                       jlong name) {
  return guarded(env, kLineNameScript, jint(0), [&]() -> jint {
    if (!present(env, name, "name")) return 0;
    return static_cast<jint>(getName(name)->Script());
  });
}

JNIEXPORT jboolean JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderNameIsPrimary(
    JNIEnv* env, jclass, jlong name) {
  return guarded(env, kLineNameIsPrimary, jboolean(JNI_FALSE), [&]() -> jboolean {
    if (!present(env, name, "name")) return JNI_FALSE;
    return getName(name)->IsPrimary() ? JNI_TRUE : JNI_FALSE;
  });
}

// An unknown scheme number has no name: the failure the table words for a
// standard exception is raised on purpose.
JNIEXPORT jstring JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderTransliterationScheme(JNIEnv* env, jclass,
                                                                           jlong transliteration) {
  return guarded(env, kLineTransliterationScheme, jstring(nullptr), [&]() -> jstring {
    if (!present(env, transliteration, "transliteration")) return nullptr;
    const char* scheme = QD_Xlit_Scheme_NumberToName(getTransliteration(transliteration)->Scheme());
    // Must be tested before the conversion: string_from_utf8 would turn the null into a null Java
    // string and the unknown scheme would pass unnoticed, as it does for a language.
    if (scheme == nullptr) {
      // Raised directly instead of thrown in C++. The message is built with the line constant of
      // this export, so it has to stay the same one that guarded is given above.
      raise(env, theCache().runtime_exception,
            line_message("some other std::exception caught at hqi_jni", kLineTransliterationScheme)
                .c_str());
      return nullptr;
    }
    return string_from_utf8(env, scheme);
  });
}

JNIEXPORT jint JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderTransliterationScript(
    JNIEnv* env, jclass, jlong transliteration) {
  return guarded(env, kLineTransliterationScript, jint(0), [&]() -> jint {
    if (!present(env, transliteration, "transliteration")) return 0;
    return static_cast<jint>(getTransliteration(transliteration)->Script());
  });
}

JNIEXPORT jstring JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderTransliterationData(
    JNIEnv* env, jclass, jlong transliteration) {
  return guarded(env, kLineTransliterationData, jstring(nullptr), [&]() -> jstring {
    if (!present(env, transliteration, "transliteration")) return nullptr;
    return java_from_units(env, getTransliteration(transliteration)->Data());
  });
}

// From here on the exports take the loader handle, not an entity or a name: the values describe
// the gazetteer as a whole.
JNIEXPORT jstring JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderGazetteerDescription(
    JNIEnv* env, jclass, jlong loader) {
  return guarded(env, kLineGazetteerDescription, jstring(nullptr), [&]() -> jstring {
    if (!present(env, loader, "loader")) return nullptr;
    return java_from_units(env, getLoader(loader)->Description());
  });
}

JNIEXPORT jint JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderGazetteerAllEntitiesType(JNIEnv* env, jclass,
                                                                              jlong loader) {
  return guarded(env, kLineGazetteerAllEntitiesType, jint(0), [&]() -> jint {
    if (!present(env, loader, "loader")) return 0;
    return static_cast<jint>(getLoader(loader)->AllEntitiesType());
  });
}

// Given as a number, unlike xmlLoaderNameLanguage, which gives the code as text.
JNIEXPORT jint JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderGazetteerAllEntitiesLanguage(JNIEnv* env,
                                                                                  jclass,
                                                                                  jlong loader) {
  return guarded(env, kLineGazetteerAllEntitiesLanguage, jint(0), [&]() -> jint {
    if (!present(env, loader, "loader")) return 0;
    return static_cast<jint>(getLoader(loader)->AllEntitiesLanguage());
  });
}

JNIEXPORT jint JNICALL
Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderGazetteerAllEntitiesScript(JNIEnv* env, jclass,
                                                                                jlong loader) {
  return guarded(env, kLineGazetteerAllEntitiesScript, jint(0), [&]() -> jint {
    if (!present(env, loader, "loader")) return 0;
    return static_cast<jint>(getLoader(loader)->AllEntitiesScript());
  });
}

// The format is 8-bit text, unlike the description above, which is already UTF-16, so it needs the
// conversion. A null format gives a null string.
JNIEXPORT jstring JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_xmlLoaderGazetteerFormat(
    JNIEnv* env, jclass, jlong loader) {
  return guarded(env, kLineGazetteerFormat, jstring(nullptr), [&]() -> jstring {
    if (!present(env, loader, "loader")) return nullptr;
    return string_from_utf8(env, getLoader(loader)->Format());
  });
}

} // extern "C"
