// A processor library that registers nothing.
extern "C" int vxptest_silent_marker() { return 1; }
