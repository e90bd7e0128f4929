// A context whose one processor posts a document model, in an environment
// that the whole test program shares (the root directory and the
// environment are process-wide and set once).
#ifndef QD_VXPCORE_TESTS_ITERATORS_MODEL_CONTEXT_H
#define QD_VXPCORE_TESTS_ITERATORS_MODEL_CONTEXT_H

#include "document_model.h"
#include "qd_vxp_context.h"

#include <memory>

namespace itertest {

struct ContextDeleter {
  void operator()(QD_VXP_Context* context) const { delete context; }
};
using ContextPtr = std::unique_ptr<QD_VXP_Context, ContextDeleter>;

// A new context of the shared environment (null and a test failure when
// it cannot be made).
ContextPtr NewContext();
// Processes the document's raw text through the context, whose processor
// posts the rest of the model; sets the delimiter property first when the
// model has one (a property once set stays: use a new context).
// False (and a test failure) when processing fails.
bool Process(QD_VXP_Context& context, const Document& document);

} // namespace itertest

#endif
