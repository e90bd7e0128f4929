// basicTranslatorTranslateName: translates one name and copies every result
// into the caller's parallel output arrays, element i for result i.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "export_lines.h"
#include "jni_strings.h"
#include "kyt_jni_failures.h"
#include "qd_kyt_counted_names.h"
#include "qd_kyt_translator.h"

using namespace qd::kytjni::internal;

namespace {

// The results the translator handed over; each is deleted, and the array
// freed, however the copy ends.
class OwnedResults {
 public:
  // The capacity is maxResults, and every slot starts null. The destructor deletes all slots, and
  // deleting null does nothing, so with capacity 5 and 2 results the three unused slots do no
  // harm.
  explicit OwnedResults(size_t capacity) : results_(capacity, nullptr) {}
  ~OwnedResults() {
    for (qd::kyt::TranslatorResult* result : results_) delete result;
  }
  // A copy would hold the same pointers, and both destructors would delete them.
  OwnedResults(const OwnedResults&) = delete;
  OwnedResults& operator=(const OwnedResults&) = delete;

  qd::kyt::TranslatorResult** data() { return results_.data(); }
  // Dereferences the slot without a null test, so i must stay below the count the translator
  // returned.
  const qd::kyt::TranslatorResult& operator[](size_t i) const { return *results_[i]; }

 private:
  std::vector<qd::kyt::TranslatorResult*> results_;
};

// A new int array of the values, each cut to 32 bits.
template <typename Value>
jintArray IntArray(JNIEnv* env, const Value* values, size_t count) {
  if (values == nullptr) count = 0; // an annotation that was never set
  // The values may be wider than jint or unsigned, so they are converted one by one into a buffer
  // JNI can copy from: 7 stays 7, an unsigned 0xFFFFFFFF becomes -1.
  std::vector<jint> ints(count);
  for (size_t i = 0; i < count; ++i) ints[i] = static_cast<jint>(values[i]);
  jintArray array = env->NewIntArray(static_cast<jsize>(count));
  check_java(env);
  if (count > 0) {
    env->SetIntArrayRegion(array, 0, static_cast<jsize>(count), ints.data());
    // Tested here by hand, because the new array's local reference has to be dropped before the
    // throw. DeleteLocalRef is one of the JNI calls permitted while an exception is pending.
    if (env->ExceptionCheck()) {
      env->DeleteLocalRef(array);
      throw JavaIsUpset();
    }
  }
  return array;
}

// Takes over the element's local reference, so callers pass one they just made and don't use it
// afterwards. Releasing it here keeps the number of live references from growing with the number
// of results.
void Store(JNIEnv* env, jobjectArray array, size_t i, jobject element) {
  LocalRef owned(env, element);
  env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
  check_java(env);
}

// Writes a region of one element, so the caller's other elements stay as they are. An index beyond
// the array's end leaves an ArrayIndexOutOfBoundsException pending.
void StoreDouble(JNIEnv* env, jdoubleArray array, size_t i, double value) {
  const jdouble element = value;
  env->SetDoubleArrayRegion(array, static_cast<jsize>(i), 1, &element);
  check_java(env);
}

// The Java side's token information: class and members.
struct TokenInfoClass {
  // Each lookup is checked before the next one, since JNI lookups must not be made with an
  // exception pending. The object lives for one TokenInfos call, so the class reference and env
  // stay within the calling thread.
  explicit TokenInfoClass(JNIEnv* env) : env_(env) {
    type = env->FindClass("com/quendalsoft/kyt/TokenInfo");
    check_java(env);
    constructor = env->GetMethodID(type, "<init>", "()V");
    check_java(env);
    set_gloss = env->GetMethodID(type, "setGloss", "(Ljava/lang/String;)V");
    check_java(env);
    set_pos = env->GetMethodID(type, "setPos", "(Ljava/lang/String;)V");
    check_java(env);
    set_flags = env->GetMethodID(type, "setOpaqueFlags", "(I)V");
    check_java(env);
  }
  ~TokenInfoClass() {
    if (type != nullptr) env_->DeleteLocalRef(type);
  }
  TokenInfoClass(const TokenInfoClass&) = delete;
  TokenInfoClass& operator=(const TokenInfoClass&) = delete;

  JNIEnv* env_;
  jclass type = nullptr;
  jmethodID constructor = nullptr;
  jmethodID set_gloss = nullptr;
  jmethodID set_pos = nullptr;
  jmethodID set_flags = nullptr;
};

// Builds the Java array for one result: each record becomes an object made by the no-argument
// constructor and filled through three setters. A result without records gives an empty array, not
// null.
jobjectArray TokenInfos(JNIEnv* env, const qd::kyt::TranslatorResult& result) {
  TokenInfoClass info(env);
  const qd::kyt::TokenInfo* records = result.GetTokInfo();
  const size_t count = records == nullptr ? 0 : result.GetNumTokInfo();
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(count), info.type, nullptr);
  check_java(env);
  // Releases the array if a later step throws.
  LocalRef owned_array(env, array);
  for (size_t j = 0; j < count; ++j) {
    // Released at the end of each round. The inner blocks release each string as soon as its
    // setter has returned, so a long record list needs no more live references than a short one.
    LocalRef object(env, env->NewObject(info.type, info.constructor));
    check_java(env);
    {
      LocalRef gloss(env, java_from_units(env, records[j].gloss));
      env->CallVoidMethod(object.get(), info.set_gloss, gloss.get());
      check_java(env);
    }
    {
      LocalRef pos(env, java_from_units(env, records[j].pos));
      env->CallVoidMethod(object.get(), info.set_pos, pos.get());
      check_java(env);
    }
    env->CallVoidMethod(object.get(), info.set_flags, static_cast<jint>(records[j].opaqueFlags));
    check_java(env);
    env->SetObjectArrayElement(array, static_cast<jsize>(j), object.get());
    check_java(env);
  }
  // owned_array drops its own reference on return, so the caller gets a second one, which Store
  // then releases.
  return static_cast<jobjectArray>(env->NewLocalRef(array));
}

// The per-result output arrays, in Java parameter order.
struct Outputs {
  jobjectArray improvedNames;
  jobjectArray translatedNames;
  jdoubleArray improvementConfidences;
  jdoubleArray overallConfidences;
  jobjectArray unknownIndices;
  jobjectArray languagesOfOrigin;
  jobjectArray languageOfOriginIndices;
  jobjectArray tokenInfos;
  jobjectArray fieldTypes;
  jobjectArray fieldTypeIndices;

  // CopyResult writes to all ten arrays for each result, so a single null one is enough to refuse
  // the call.
  bool any_null() const {
    return !improvedNames || !translatedNames || !improvementConfidences || !overallConfidences ||
           !unknownIndices || !languagesOfOrigin || !languageOfOriginIndices || !tokenInfos ||
           !fieldTypes || !fieldTypeIndices;
  }
};

// A result's name with its length, U+0000 included.
qd_ustring Whole(const unsigned short* name, size_t length) {
  // The explicit length keeps units after a U+0000: 'A', 0, 'B' with length 3 stays three units. A
  // null name becomes an empty string.
  return name != nullptr ? qd_ustring(name, length) : qd_ustring();
}

// Fills element i of all ten arrays. If a step throws, what was stored before it stays in the
// caller's arrays.
void CopyResult(JNIEnv* env, const Outputs& out, size_t i, const qd::kyt::TranslatorResult& r) {
  using qd::kyt::ImprovedNameLength;
  using qd::kyt::TranslatedNameLength;
  Store(env, out.improvedNames, i,
        java_from_units(env, Whole(r.GetImprovedName(), ImprovedNameLength(r))));
  Store(env, out.translatedNames, i,
        java_from_units(env, Whole(r.GetTranslatedName(), TranslatedNameLength(r))));
  StoreDouble(env, out.improvementConfidences, i, r.GetImprovementConfidence());
  StoreDouble(env, out.overallConfidences, i, r.GetOverallConfidence());
  Store(env, out.unknownIndices, i, IntArray(env, r.GetUnknownIndices(), r.GetNumIndices()));
  // Indices come two to a language, so 6 indices go with 3 languages, hence the halved count
  // below. Without indices the count is 0 and both arrays are stored empty.
  const size_t languages = r.GetLanguageOfOriginIndices() ? r.GetNumLangOfOriginIndices() : 0;
  Store(env, out.languageOfOriginIndices, i,
        IntArray(env, r.GetLanguageOfOriginIndices(), languages));
  Store(env, out.languagesOfOrigin, i, IntArray(env, r.GetLanguageOfOrigin(), languages / 2));
  // The same pairing holds for fields: 4 indices go with 2 field types.
  const size_t fields = r.GetFieldTypeIndices() ? r.GetNumFieldTypeIndices() : 0;
  Store(env, out.fieldTypeIndices, i, IntArray(env, r.GetFieldTypeIndices(), fields));
  Store(env, out.fieldTypes, i, IntArray(env, r.GetFieldTypes(), fields / 2));
  Store(env, out.tokenInfos, i, TokenInfos(env, r));
}

// The elements of an optional int array, converted.
template <typename Value>
std::vector<Value> Elements(JNIEnv* env, jintArray array) {
  // A null array and an empty one give the same empty vector.
  std::vector<Value> values;
  if (array == nullptr) return values;
  const jsize length = env->GetArrayLength(array);
  check_java(env);
  std::vector<jint> ints(static_cast<size_t>(length));
  if (length > 0) {
    env->GetIntArrayRegion(array, 0, length, ints.data());
    check_java(env);
  }
  values.reserve(ints.size());
  // A negative element wraps to the unsigned type: -1 becomes the largest Value.
  for (jint v : ints) values.push_back(static_cast<Value>(static_cast<int64_t>(v)));
  return values;
}

} // namespace

// Returns how many leading elements of the output arrays were filled. A zero handle ends the call
// before any argument is checked, so it raises nothing; bad arguments raise directly, and the
// remaining work runs inside guarded().
extern "C" JNIEXPORT jint JNICALL Java_com_quendalsoft_kyt_JNI_basicTranslatorTranslateName(
    JNIEnv* env, jclass, jlong translator, jstring name, jint entityType, jint languageOfOrigin,
    jint maxResults, jdouble gmThreshold, jobjectArray improvedNames, jobjectArray translatedNames,
    jdoubleArray improvementConfidences, jdoubleArray overallConfidences,
    jobjectArray unknownIndices, jobjectArray languagesOfOrigin,
    jobjectArray languageOfOriginIndices, jobjectArray tokenInfos, jobjectArray fieldTypes,
    jobjectArray fieldTypeIndices, jintArray inputFieldTypes, jintArray inputFieldTypeIndices,
    jdouble minimumConfidence) {
  if (translator == 0) return 0;
  // The members are filled by position and many neighbours share the type jobjectArray, so a
  // swapped pair would still compile. Keep this order equal to the struct's.
  const Outputs out{improvedNames,  translatedNames,   improvementConfidences,  overallConfidences,
                    unknownIndices, languagesOfOrigin, languageOfOriginIndices, tokenInfos,
                    fieldTypes,     fieldTypeIndices};
  if (name == nullptr || out.any_null()) {
    raise(env, "java/lang/NullPointerException",
          name == nullptr ? "name is null" : "an output array is null");
    return 0;
  }
  // A negative capacity is the caller's error, as Java's own collections
  // report it, not a failed allocation.
  if (maxResults < 0) {
    raise(env, "java/lang/IllegalArgumentException",
          ("maxResults is negative: " + std::to_string(maxResults)).c_str());
    return 0;
  }
  // Any failure inside returns 0, even when some results were already copied.
  return guarded(env, FailureSite{kLineTranslate}, jint(0), [&]() -> jint {
    // Created before the translator runs, so whatever it hands over is freed on each way out,
    // including a throw in the middle of copying.
    OwnedResults results(static_cast<size_t>(maxResults));
    const qd_ustring text = units_from_java(env, name);
    auto* t = reinterpret_cast<qd::kyt::Translator*>(static_cast<intptr_t>(translator));
    // Both values are set on the translator object itself, so minimumConfidence replaces one set
    // earlier through setBasicTranslatorMinimumConfidence.
    t->SetGmThreshold(gmThreshold);
    t->SetMinimumConfidence(minimumConfidence);
    const std::vector<unsigned> types = Elements<unsigned>(env, inputFieldTypes);
    const std::vector<size_t> bounds = Elements<size_t>(env, inputFieldTypeIndices);
    // A Java string may hold U+0000: the name goes over with its length.
    const bool fields = !types.empty() && bounds.size() == 2 * types.size();
    // Field data is passed only if there are exactly two bounds per type: 3 types need 6 bounds.
    // With 5, or with no types, the call gets null pointers and count 0, and no exception is
    // raised.
    unsigned n = qd::kyt::TranslateCountedName(
        *t, text.data(), text.size(), static_cast<unsigned>(entityType),
        static_cast<unsigned>(languageOfOrigin), static_cast<unsigned>(maxResults), results.data(),
        fields ? types.data() : nullptr, fields ? bounds.data() : nullptr,
        fields ? bounds.size() : 0);
    // There are only maxResults slots, so a larger count is cut before the loop indexes them: 12
    // with maxResults 10 copies 10.
    if (n > static_cast<unsigned>(maxResults)) n = static_cast<unsigned>(maxResults);
    for (size_t i = 0; i < n; ++i) CopyResult(env, out, i, results[i]);
    return static_cast<jint>(n);
  });
}
