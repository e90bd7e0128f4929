// The translator binding's load hooks, called as the Java host calls them.
#include <gtest/gtest.h>
#include <jni.h>

extern "C" {
jint JNI_OnLoad(JavaVM* vm, void* reserved);
void JNI_OnUnLoad(JavaVM* vm, void* reserved);
}

TEST(KytJniLoadHooks, OnLoadAsksForVersionOneFourAndOnUnloadDoesNothing) {
  EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), 0x00010004);
  EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), JNI_VERSION_1_4);
  JNI_OnUnLoad(nullptr, nullptr);
}
