/*
 * Reports failed conditions on stderr without stopping the program, and stores an assert handler
 * that the check itself does not call. The handler and the counter are function-local statics
 * shared by the whole process.
 */
#include "qd_assert.h"

#include <cstdio>

namespace {

void*& CustomHandler() {
  static void* handler = nullptr;
  return handler;
}

int& ForgiveCounter() {
  static int counter = 0;
  return counter;
}

} // namespace

void QD_SetCustomAssertHandler(void* handler) { CustomHandler() = handler; }

void* QD_GetCustomAssertHandler() { return CustomHandler(); }

void QD_ForgivingAssert(bool condition, const char* where) {
  if (condition) return;
  int& counter = ForgiveCounter();
  // A nonzero counter swallows the failure and drops by one.
  if (counter == 0) {
    std::fprintf(stderr, "Assert failed at %s\n", where ? where : "(unknown)");
  } else {
    --counter;
  }
}

int QD_ForgivingAssert_GetForgiveCounter() { return ForgiveCounter(); }

void QD_ForgivingAssert_QueueForgives() {}
