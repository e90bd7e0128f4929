/*
 * Defines the defaulted destructors of QD_Validator and QD_OptionSet out of line.
 */
#include "qd_opts.h"

QD_Validator::~QD_Validator() = default;

QD_OptionSet::~QD_OptionSet() = default;
