#include "qd_reading_interfaces.h"

// Both bases free nothing; their destructors anchor the classes here.
QD_Reading_Environment::~QD_Reading_Environment() = default;
QD_Reading_Context::~QD_Reading_Context() = default;
