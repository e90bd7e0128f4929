#include "qd_reading_interfaces.h"

// The bases free nothing; their destructors anchor the classes here.
QD_Reading_Environment::~QD_Reading_Environment() = default;
QD_Reading_Context::~QD_Reading_Context() = default;
QD_Normalize_Environment::~QD_Normalize_Environment() = default;
QD_Normalize_Context::~QD_Normalize_Context() = default;
