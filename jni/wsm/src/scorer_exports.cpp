// The scorer exports: parsing names and scoring pairs of names or tokens.
#include <jni.h>

#include <memory>
#include <string>

#include "wsm_export_lines.h"
#include "wsm_jni_strings.h"
#include "qd_language_names.h"
#include "qd_nm_environment.h"
#include "wsm_scorer.h"
#include "wsm_jni_failures.h"

using namespace qd::wsmjni::internal;

extern "C" {

JNIEXPORT jlong JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_scorerCreate(
    JNIEnv* env, jclass, jstring rootDirectory) {
  return guarded(env, kLineScorerCreate, jlong(0), [&]() -> jlong {
    // The root directory is used only to open the environment. That has to come first, because the
    // parser and matcher below are created without a path.
    const std::string root = getStringUTF8Value(env, rootDirectory);
    // The reference taken here is never given back: once a scorer was made
    // the matcher environment stays open for the life of the process.
    QDNM::Environment* kept_open = QDNM::Environment::Get(false, root.c_str());
    static_cast<void>(kept_open);
    // Held by a unique_ptr until both parts are in place: if either Create throws, the half-built
    // scorer is freed and no handle gets out.
    auto scorer = std::make_unique<x_Scorer>();
    scorer->parser.reset(QDNM::ParserManager::Create());
    scorer->matcher.reset(QDNM::MatchManager::Create());
    return to_handle(scorer.release());
  });
}

// Frees the scorer with its parser and matcher, but not the environment opened by scorerCreate.
JNIEXPORT void JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_scorerDestroy(JNIEnv*, jclass,
                                                                                 jlong scorer) {
  delete getScorer(scorer);
}

// Parses text into a name that belongs to Java, not to the scorer, so each one needs its own
// nameDestroy.
JNIEXPORT jlong JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_nameCreate(
    JNIEnv* env, jclass, jlong scorer, jint script, jint language, jint entityType, jstring text) {
  return guarded(env, kLineNameCreate, jlong(0), [&]() -> jlong {
    if (scorer == 0) {
      raise_null_pointer(env, "scorer handle is 0");
      return 0;
    }
    if (text == nullptr) {
      raise_null_pointer(env, "name text is null");
      return 0;
    }
    // Parsing locks and allocates: it runs on a copy, never on characters
    // pinned in the host.
    const qd_ustring units = units_from_java(env, text);
    // The order differs from the Java signature: the entity type comes before script and language.
    // The script number is cast without a range check, while the language number goes through
    // QD_LanguageIDFromInt.
    std::unique_ptr<QDNM::Name> name(getScorer(scorer)->parser->Parse(
        units.c_str(), static_cast<unsigned>(units.size()), static_cast<unsigned>(entityType),
        static_cast<QD_ISO15924_Code_enum>(script), QD_LanguageIDFromInt(language)));
    return to_handle(name.release());
  });
}

JNIEXPORT void JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_nameDestroy(JNIEnv*, jclass,
                                                                               jlong name) {
  delete getName(name);
}

JNIEXPORT jdouble JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_scorerCompare(
    JNIEnv* env, jclass, jlong scorer, jlong name1, jlong name2) {
  return guarded(env, kLineScorerCompare, jdouble(0.0), [&]() -> jdouble {
    // Either name may be the missing one; the message does not say which. If the scorer is missing
    // too, the scorer is reported.
    if (scorer == 0 || name1 == 0 || name2 == 0) {
      raise_null_pointer(env, scorer == 0 ? "scorer handle is 0" : "name handle is 0");
      return 0.0;
    }
    return getScorer(scorer)->matcher->Match(*getName(name1), *getName(name2));
  });
}

// Scores two bare tokens without making names of them, so there is nothing to destroy afterwards.
JNIEXPORT jdouble JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_scoreToken(
    JNIEnv* env, jclass, jlong scorer, jstring token1, jstring token2) {
  return guarded(env, kLineScoreToken, jdouble(0.0), [&]() -> jdouble {
    if (scorer == 0) {
      raise_null_pointer(env, "scorer handle is 0");
      return 0.0;
    }
    if (token1 == nullptr || token2 == nullptr) {
      raise_null_pointer(env, "token text is null");
      return 0.0;
    }
    // Both copies are named variables because matchToken gets raw pointers into them, which must
    // stay valid until it returns.
    const qd_ustring first = units_from_java(env, token1);
    const qd_ustring second = units_from_java(env, token2);
    return getScorer(scorer)->matcher->matchToken(
        first.c_str(), static_cast<unsigned>(first.size()), second.c_str(),
        static_cast<unsigned>(second.size()));
  });
}

} // extern "C"
