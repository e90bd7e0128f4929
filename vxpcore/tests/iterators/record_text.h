// The walks: what the token iterator and the named-entity iterator give,
// written as text in the form the document model writes its expectations.
#ifndef QD_VXPCORE_TESTS_ITERATORS_RECORD_TEXT_H
#define QD_VXPCORE_TESTS_ITERATORS_RECORD_TEXT_H

#include "document_model.h"

#include <string>

class QD_VXP_Context;
class QD_VXP_NE_Iterator;
class QD_VXP_TokenIterator;

namespace itertest {

// One line per token from Next() until it returns false, then the line of
// what the accessors give after the walk.
std::string WalkTokens(QD_VXP_TokenIterator& iterator);
std::string WalkTokens(const QD_VXP_Context& context, TokenWalk walk);

std::string WalkEntities(QD_VXP_NE_Iterator& iterator);

// The line formats shared by the model and the walks.
std::string TokenLine(unsigned index, const Text& token, const std::array<Text, 5>& forms,
                      const std::optional<std::string>& pos, unsigned start, unsigned end,
                      bool stopword, unsigned source_id);
std::string EntityLine(unsigned index, const Text& raw, const Text& normalized, unsigned chain_id,
                       const Text& resolved, unsigned type, unsigned source, unsigned start_token,
                       unsigned end_token, unsigned start_offset, unsigned end_offset,
                       const Text& type_name, const Text& source_name);

} // namespace itertest

#endif
