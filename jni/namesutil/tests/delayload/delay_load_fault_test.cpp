/*
 * Builds delay-load failure records by hand and checks how they are worded by
 * describeDelayLoadFault and carried by RepackagedDelayLoadException, so no library has to fail
 * for real. The last test calls the native start-up entry directly and passes if the call returns
 * with null arguments.
 */
#include "delay_load_fault.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

// Declared by hand: with C linkage the linker matches the name alone, so a change to the
// parameters must be repeated here.
extern "C" JNIEXPORT void JNICALL
Java_com_quendalsoft_names_internal_Native_initializeDelayLoader(JNIEnv*, jclass, jstring);

namespace {

using namespace qd::namesutil::internal;

TEST(DelayLoadFault, Descriptions) {
  struct Case {
    DelayLoadFailure failure;
    const char* expected;
  };
  // The third field picks between function name (true) and ordinal (false). A code other than the
  // two "not found" ones falls back to its hex value.
  const Case cases[] = {
      {{0xC06D007E, "qdkyt.dll", true, nullptr, 0}, "Dll qdkyt.dll was not found."},
      {{0xC06D007F, "qdkyt.dll", true, "CreateTranslator", 0},
       "Function CreateTranslator was not found in qdkyt.dll."},
      {{0xC06D007F, "qdkyt.dll", false, nullptr, 42},
       "Function ordinal 42 was not found in qdkyt.dll."},
      {{0xC06D0057, "qdwsm.dll", true, nullptr, 0}, "Error code 0xc06d0057 for Dll qdwsm.dll."},
      {{0xC06D007E, nullptr, true, nullptr, 0}, "Dll (unknown) was not found."},
      {{0xC06D007F, "a.dll", true, nullptr, 0}, "Function (unknown) was not found in a.dll."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, describeDelayLoadFault(c.failure));
  }
}

TEST(DelayLoadFault, DescriptionIsCutAt1023Characters) {
  std::string name(5000, 'n');
  std::string text = describeDelayLoadFault({0xC06D007E, name.c_str(), true, nullptr, 0});
  EXPECT_EQ(1023u, text.size());
  // The start of the text survives, so the cut falls at the end.
  EXPECT_EQ("Dll nnn", text.substr(0, 7));
}

TEST(DelayLoadFault, ExceptionCarriesCodeRecordAndDescription) {
  int record = 0;
  RepackagedDelayLoadException e({0xC06D007E, "x.dll", true, nullptr, 0}, &record);
  EXPECT_EQ(0xC06D007Eu, e.code());
  // Addresses are compared: the exception must hand back the very pointer it was given, not a copy
  // of the record.
  EXPECT_EQ(&record, e.faultRecord());
  EXPECT_EQ("Dll x.dll was not found.", e.description());
}

// Here libraries are linked normally: the start-up touches nothing, not even
// the JNI environment.
TEST(DelayLoader, InitializeDoesNothingHere) {
  Java_com_quendalsoft_names_internal_Native_initializeDelayLoader(nullptr, nullptr, nullptr);
}

} // namespace
