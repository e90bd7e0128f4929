/* The JNI tests' count of local references, loaded into every test JVM with
 * -agentpath. A native method that creates local references in a loop and
 * never deletes them works until the host runs out; the JNI checker used to
 * warn when a native method held more than 32, but newer JDK 17 updates
 * (17.0.19, which Debian 12 ships now) no longer check that at all, so this
 * agent does.
 *
 * It wraps every JNI function that returns a new local reference, and
 * DeleteLocalRef, in the function table the JVM hands out (under
 * -Xcheck:jni the checker's own, which it then still calls). Each thread
 * keeps one count per native frame it is in, found by its Java stack depth:
 * a reference made adds one, a deletion takes one away. The count errs
 * upwards only (a native method that returned and the next one at the same
 * depth share it; references freed by PopLocalFrame are not taken away), so
 * when it passes the allowance the agent counts exactly: it walks the heap's
 * roots (JVMTI FollowReferences, roots only) and counts the JNI locals of
 * the calling thread's top frame. When even that passes the allowance it
 * prints one warning per frame in the checker's form ("WARNING: JNI local
 * refs: ..."), which fails the test. The allowance is 32, as the checker
 * had it, or what the native method asked for with EnsureLocalCapacity or
 * PushLocalFrame. */
#include <jni.h>
#include <jvmti.h>

#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>

enum { kDefaultAllowance = 32, kMaxFrames = 64 };

static jvmtiEnv* jvmti;
/* The functions the wrappers call: the table as it was before the agent
 * replaced it. */
static struct JNINativeInterface_ checked;
static struct JNINativeInterface_ wrapped;
static atomic_llong next_thread_tag = 1;

struct frame_count {
  jint depth;     /* Java frames below and including the native method */
  jint count;     /* local references it holds, or more */
  jint allowance; /* how many it may hold */
  int reported;
};

static _Thread_local struct {
  struct frame_count frames[kMaxFrames];
  int n;
  jlong tag; /* this thread's tag on its Thread object, 0 until set */
} self;

/* The count of the native frame the calling thread is in. Frames deeper
 * than the current depth have returned; a deeper native call than any
 * counted so far gets a count of its own (beyond kMaxFrames the innermost
 * count is shared, which only errs upwards). */
static struct frame_count* current_frame(void) {
  jint depth = 0;
  if ((*jvmti)->GetFrameCount(jvmti, NULL, &depth) != JVMTI_ERROR_NONE) depth = 0;
  while (self.n > 0 && self.frames[self.n - 1].depth > depth) --self.n;
  if (self.n > 0 && (self.frames[self.n - 1].depth == depth || self.n == kMaxFrames)) {
    return &self.frames[self.n - 1];
  }
  struct frame_count* frame = &self.frames[self.n++];
  frame->depth = depth;
  frame->count = 0;
  frame->allowance = kDefaultAllowance;
  frame->reported = 0;
  return frame;
}

struct census {
  jlong thread_tag;
  jint count;
};

static jint JNICALL count_root(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info,
                               jlong class_tag, jlong referrer_class_tag, jlong size,
                               jlong* tag_ptr, jlong* referrer_tag_ptr, jint length,
                               void* user_data) {
  (void)class_tag, (void)referrer_class_tag, (void)size, (void)tag_ptr, (void)referrer_tag_ptr,
      (void)length;
  struct census* census = user_data;
  if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info->jni_local.thread_tag == census->thread_tag &&
      info->jni_local.depth == 0) {
    ++census->count;
  }
  return 0; /* the roots only: follow no reference further */
}

/* The JNI locals that the calling thread's top frame holds, or -1. */
static jint exact_count(JNIEnv* env) {
  if (self.tag == 0) {
    jthread thread;
    if ((*jvmti)->GetCurrentThread(jvmti, &thread) != JVMTI_ERROR_NONE) return -1;
    jlong tag = atomic_fetch_add(&next_thread_tag, 1);
    jvmtiError error = (*jvmti)->SetTag(jvmti, thread, tag);
    checked.DeleteLocalRef(env, thread);
    if (error != JVMTI_ERROR_NONE) return -1;
    self.tag = tag;
  }
  jvmtiHeapCallbacks callbacks;
  memset(&callbacks, 0, sizeof callbacks);
  callbacks.heap_reference_callback = count_root;
  struct census census = {self.tag, 0};
  if ((*jvmti)->FollowReferences(jvmti, 0, NULL, NULL, &callbacks, &census) != JVMTI_ERROR_NONE) {
    return -1;
  }
  return census.count;
}

/* "Class.method" of the native method the calling thread is in. */
static void describe_top_frame(JNIEnv* env, char* out, size_t size) {
  snprintf(out, size, "a thread without Java frames");
  jmethodID method;
  jlocation location;
  if ((*jvmti)->GetFrameLocation(jvmti, NULL, 0, &method, &location) != JVMTI_ERROR_NONE) return;
  char* name = NULL;
  char* class_signature = NULL;
  jclass type = NULL;
  if ((*jvmti)->GetMethodName(jvmti, method, &name, NULL, NULL) == JVMTI_ERROR_NONE &&
      (*jvmti)->GetMethodDeclaringClass(jvmti, method, &type) == JVMTI_ERROR_NONE &&
      (*jvmti)->GetClassSignature(jvmti, type, &class_signature, NULL) == JVMTI_ERROR_NONE) {
    /* "Lqd/testing/Misuse;" -> "qd.testing.Misuse" */
    size_t length = strlen(class_signature);
    if (length >= 2) {
      class_signature[length - 1] = '\0';
      for (char* c = class_signature; *c != '\0'; ++c) {
        if (*c == '/') *c = '.';
      }
      snprintf(out, size, "%s.%s", class_signature + 1, name);
    }
  }
  if (type != NULL) checked.DeleteLocalRef(env, type);
  (*jvmti)->Deallocate(jvmti, (unsigned char*)name);
  (*jvmti)->Deallocate(jvmti, (unsigned char*)class_signature);
}

static void made(JNIEnv* env, jobject ref) {
  if (ref == NULL) return;
  struct frame_count* frame = current_frame();
  if (++frame->count <= frame->allowance || frame->reported) return;
  jint exact = exact_count(env);
  if (exact < 0) return;
  frame->count = exact;
  if (exact <= frame->allowance) return;
  char where[512];
  describe_top_frame(env, where, sizeof where);
  fprintf(stderr, "WARNING: JNI local refs: %d, exceeds capacity: %d in %s\n", (int)exact,
          (int)frame->allowance, where);
  fflush(stderr);
  frame->reported = 1;
}

static void JNICALL delete_local_ref(JNIEnv* env, jobject ref) {
  checked.DeleteLocalRef(env, ref);
  if (ref == NULL) return;
  struct frame_count* frame = current_frame();
  if (frame->count > 0) --frame->count;
}

static jint JNICALL ensure_local_capacity(JNIEnv* env, jint capacity) {
  jint result = checked.EnsureLocalCapacity(env, capacity);
  if (result == JNI_OK) {
    struct frame_count* frame = current_frame();
    if (frame->count + capacity > frame->allowance) frame->allowance = frame->count + capacity;
  }
  return result;
}

static jint JNICALL push_local_frame(JNIEnv* env, jint capacity) {
  jint result = checked.PushLocalFrame(env, capacity);
  if (result == JNI_OK) {
    struct frame_count* frame = current_frame();
    frame->allowance += capacity;
  }
  return result;
}

/* The functions with a fixed parameter list that return a new local
 * reference. */
#define QD_COUNTED(type, name, params, args)  \
  static type JNICALL counted_##name params { \
    type made_ref = checked.name args;        \
    made(env, made_ref);                      \
    return made_ref;                          \
  }
QD_COUNTED(jclass, DefineClass,
           (JNIEnv * env, const char* name, jobject loader, const jbyte* buf, jsize len),
           (env, name, loader, buf, len))
QD_COUNTED(jclass, FindClass, (JNIEnv * env, const char* name), (env, name))
QD_COUNTED(jobject, ToReflectedMethod, (JNIEnv * env, jclass cls, jmethodID id, jboolean is_static),
           (env, cls, id, is_static))
QD_COUNTED(jclass, GetSuperclass, (JNIEnv * env, jclass sub), (env, sub))
QD_COUNTED(jobject, ToReflectedField, (JNIEnv * env, jclass cls, jfieldID id, jboolean is_static),
           (env, cls, id, is_static))
QD_COUNTED(jthrowable, ExceptionOccurred, (JNIEnv * env), (env))
QD_COUNTED(jobject, PopLocalFrame, (JNIEnv * env, jobject survivor), (env, survivor))
QD_COUNTED(jobject, NewLocalRef, (JNIEnv * env, jobject ref), (env, ref))
QD_COUNTED(jobject, AllocObject, (JNIEnv * env, jclass cls), (env, cls))
QD_COUNTED(jobject, NewObjectV, (JNIEnv * env, jclass cls, jmethodID id, va_list args),
           (env, cls, id, args))
QD_COUNTED(jobject, NewObjectA, (JNIEnv * env, jclass cls, jmethodID id, const jvalue* args),
           (env, cls, id, args))
QD_COUNTED(jclass, GetObjectClass, (JNIEnv * env, jobject obj), (env, obj))
QD_COUNTED(jobject, CallObjectMethodV, (JNIEnv * env, jobject obj, jmethodID id, va_list args),
           (env, obj, id, args))
QD_COUNTED(jobject, CallObjectMethodA,
           (JNIEnv * env, jobject obj, jmethodID id, const jvalue* args), (env, obj, id, args))
QD_COUNTED(jobject, CallNonvirtualObjectMethodV,
           (JNIEnv * env, jobject obj, jclass cls, jmethodID id, va_list args),
           (env, obj, cls, id, args))
QD_COUNTED(jobject, CallNonvirtualObjectMethodA,
           (JNIEnv * env, jobject obj, jclass cls, jmethodID id, const jvalue* args),
           (env, obj, cls, id, args))
QD_COUNTED(jobject, GetObjectField, (JNIEnv * env, jobject obj, jfieldID id), (env, obj, id))
QD_COUNTED(jobject, CallStaticObjectMethodV, (JNIEnv * env, jclass cls, jmethodID id, va_list args),
           (env, cls, id, args))
QD_COUNTED(jobject, CallStaticObjectMethodA,
           (JNIEnv * env, jclass cls, jmethodID id, const jvalue* args), (env, cls, id, args))
QD_COUNTED(jobject, GetStaticObjectField, (JNIEnv * env, jclass cls, jfieldID id), (env, cls, id))
QD_COUNTED(jstring, NewString, (JNIEnv * env, const jchar* chars, jsize len), (env, chars, len))
QD_COUNTED(jstring, NewStringUTF, (JNIEnv * env, const char* utf), (env, utf))
QD_COUNTED(jobjectArray, NewObjectArray, (JNIEnv * env, jsize len, jclass cls, jobject init),
           (env, len, cls, init))
QD_COUNTED(jobject, GetObjectArrayElement, (JNIEnv * env, jobjectArray array, jsize index),
           (env, array, index))
QD_COUNTED(jbooleanArray, NewBooleanArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jbyteArray, NewByteArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jcharArray, NewCharArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jshortArray, NewShortArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jintArray, NewIntArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jlongArray, NewLongArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jfloatArray, NewFloatArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jdoubleArray, NewDoubleArray, (JNIEnv * env, jsize len), (env, len))
QD_COUNTED(jobject, NewDirectByteBuffer, (JNIEnv * env, void* address, jlong capacity),
           (env, address, capacity))
QD_COUNTED(jobject, GetModule, (JNIEnv * env, jclass cls), (env, cls))
#undef QD_COUNTED

/* The variadic ones pass their arguments on to the counted V forms. */
static jobject JNICALL counted_NewObject(JNIEnv* env, jclass cls, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  jobject result = counted_NewObjectV(env, cls, id, args);
  va_end(args);
  return result;
}

static jobject JNICALL counted_CallObjectMethod(JNIEnv* env, jobject obj, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  jobject result = counted_CallObjectMethodV(env, obj, id, args);
  va_end(args);
  return result;
}

static jobject JNICALL counted_CallNonvirtualObjectMethod(JNIEnv* env, jobject obj, jclass cls,
                                                          jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  jobject result = counted_CallNonvirtualObjectMethodV(env, obj, cls, id, args);
  va_end(args);
  return result;
}

static jobject JNICALL counted_CallStaticObjectMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  jobject result = counted_CallStaticObjectMethodV(env, cls, id, args);
  va_end(args);
  return result;
}

/* The table is replaced once the VM is up (JVMTI allows it from then on);
 * what native code ran before that is the JVM's own start-up. */
static void JNICALL vm_init(jvmtiEnv* env, JNIEnv* jni, jthread thread) {
  (void)jni, (void)thread;
  struct JNINativeInterface_* table;
  if ((*env)->GetJNIFunctionTable(env, &table) != JVMTI_ERROR_NONE) {
    fprintf(stderr, "WARNING: JNI local-reference agent: no function table\n");
    return;
  }
  checked = *table;
  (*env)->Deallocate(env, (unsigned char*)table);
  wrapped = checked;
#define QD_WRAP(name) wrapped.name = counted_##name
  QD_WRAP(DefineClass);
  QD_WRAP(FindClass);
  QD_WRAP(ToReflectedMethod);
  QD_WRAP(GetSuperclass);
  QD_WRAP(ToReflectedField);
  QD_WRAP(ExceptionOccurred);
  QD_WRAP(PopLocalFrame);
  QD_WRAP(NewLocalRef);
  QD_WRAP(AllocObject);
  QD_WRAP(NewObject);
  QD_WRAP(NewObjectV);
  QD_WRAP(NewObjectA);
  QD_WRAP(GetObjectClass);
  QD_WRAP(CallObjectMethod);
  QD_WRAP(CallObjectMethodV);
  QD_WRAP(CallObjectMethodA);
  QD_WRAP(CallNonvirtualObjectMethod);
  QD_WRAP(CallNonvirtualObjectMethodV);
  QD_WRAP(CallNonvirtualObjectMethodA);
  QD_WRAP(GetObjectField);
  QD_WRAP(CallStaticObjectMethod);
  QD_WRAP(CallStaticObjectMethodV);
  QD_WRAP(CallStaticObjectMethodA);
  QD_WRAP(GetStaticObjectField);
  QD_WRAP(NewString);
  QD_WRAP(NewStringUTF);
  QD_WRAP(NewObjectArray);
  QD_WRAP(GetObjectArrayElement);
  QD_WRAP(NewBooleanArray);
  QD_WRAP(NewByteArray);
  QD_WRAP(NewCharArray);
  QD_WRAP(NewShortArray);
  QD_WRAP(NewIntArray);
  QD_WRAP(NewLongArray);
  QD_WRAP(NewFloatArray);
  QD_WRAP(NewDoubleArray);
  QD_WRAP(NewDirectByteBuffer);
  QD_WRAP(GetModule);
#undef QD_WRAP
  wrapped.DeleteLocalRef = delete_local_ref;
  wrapped.EnsureLocalCapacity = ensure_local_capacity;
  wrapped.PushLocalFrame = push_local_frame;
  if ((*env)->SetJNIFunctionTable(env, &wrapped) != JVMTI_ERROR_NONE) {
    fprintf(stderr, "WARNING: JNI local-reference agent: the function table was not replaced\n");
  }
}

JNIEXPORT jint JNICALL Agent_OnLoad(JavaVM* vm, char* options, void* reserved) {
  (void)options, (void)reserved;
  if ((*vm)->GetEnv(vm, (void**)&jvmti, JVMTI_VERSION_1_2) != JNI_OK) return JNI_ERR;
  jvmtiCapabilities capabilities;
  memset(&capabilities, 0, sizeof capabilities);
  capabilities.can_tag_objects = 1;
  jvmtiEventCallbacks callbacks;
  memset(&callbacks, 0, sizeof callbacks);
  callbacks.VMInit = vm_init;
  if ((*jvmti)->AddCapabilities(jvmti, &capabilities) != JVMTI_ERROR_NONE ||
      (*jvmti)->SetEventCallbacks(jvmti, &callbacks, sizeof callbacks) != JVMTI_ERROR_NONE ||
      (*jvmti)->SetEventNotificationMode(jvmti, JVMTI_ENABLE, JVMTI_EVENT_VM_INIT, NULL) !=
          JVMTI_ERROR_NONE) {
    return JNI_ERR;
  }
  return JNI_OK;
}
