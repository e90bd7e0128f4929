// The context rules that choose between the readings of neighbouring
// words of a sentence, run once per sentence after selection and after the
// candidate texts were converted to EUC-KR.
#ifndef QD_HWR_ENGINE_AMBIGUITY_RULES_H
#define QD_HWR_ENGINE_AMBIGUITY_RULES_H

#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Reorders and trims every word's selection by the rules (numerals before
// units, fixed phrases, dependent nouns and auxiliary verbs after their
// endings, sentence-final forms, uninflected words, pairs of readings),
// applies the last content word's preference and sets the selected
// candidates' tags from their categories. When the active options keep
// the output in engine text (HangulCodeOutput other than 1) only the tags
// are set: engine text can spell an EUC-KR word of another sound, so no
// text is compared.
void ResolveMorphAmbiguity(SentenceRecord* sentence);

} // namespace qd::hwr::engine

#endif
