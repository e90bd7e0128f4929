#include "arabic_morph/arab_morph_analyzer.h"

#include "arabic_morph/arab_compat_table.h"
#include "arabic_morph/arab_dictionary.h"
#include "arabic_morph/arab_extinfo_dict.h"

namespace arab {

MorphAnalyzer::MorphAnalyzer(const arab_dictionary::DictBundle* bundle,
                             const arab_dictionary::CompatTable* table, unsigned char flags_)
    : flags(flags_), bundle_(bundle), table_(table) {}

MorphAnalyzer::~MorphAnalyzer() = default;

} // namespace arab
