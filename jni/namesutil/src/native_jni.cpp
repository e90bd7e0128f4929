// The native method of com.quendalsoft.names.internal.Native. Only the
// Windows builds defer loading libraries; elsewhere the libraries are linked
// normally and the start-up has nothing to do.
#include <jni.h>

extern "C" JNIEXPORT void JNICALL
Java_com_quendalsoft_names_internal_Native_initializeDelayLoader(JNIEnv*, jclass, jstring) {}
