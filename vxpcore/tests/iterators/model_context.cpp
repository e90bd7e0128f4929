/*
 * Runs a document model through a real context. NewContext makes a context whose configuration
 * names one processor, registered here and set up in an environment built on first use. Process
 * parks the model in current_document, starts the context on the raw text, and the context calls
 * back into the processor, which posts the rest of the model. That pointer is plain shared state,
 * so two documents must not be processed at the same time.
 */
#include "model_context.h"

#include "qd_vxp_environment.h"
#include "qd_vxp_language_processor.h"

#include <gtest/gtest.h>

#include <string>

namespace itertest {

namespace {

// The document the model processor posts next.
const Document* current_document = nullptr;

class ModelProcessor : public QD_VXP_Language_Processor {
 public:
  using QD_VXP_Language_Processor::QD_VXP_Language_Processor;
  bool IsShared() override { return false; }
  int Process(QD_Blackboard* blackboard) override {
    // Reached when a context is run other than through Process, which sets the model just for the
    // length of its call.
    if (current_document == nullptr) return -51;
    PostDocument(*blackboard, *current_document, false);
    return 1;
  }
  void Release() override { delete this; }
};

class ModelFactory : public QD_VXP_Language_Processor_Factory {
 public:
  void Release() override { delete this; }
  int CreateProcessor(QD_VXP_Language_Processor*& processor) override {
    processor = new ModelProcessor(this);
    return 1;
  }
  const char* GetName() const override { return "Document Model Processor"; }
  const char* GetInfo() const override { return "posts a document model"; }
};

QD_VXP_Language_Processor_Factory* CreateModel(const char*) { return new ModelFactory(); }

// This static object registers the factory function before the tests run. Its first argument must
// stay equal to the path element in the environment's XML, which is how the configuration refers
// to it.
QD_VXP_Processor_Register model("itertest_model", "model", CreateModel);

struct EnvironmentDeleter {
  void operator()(QD_VXP_Environment* environment) const { delete environment; }
};

QD_VXP_Environment& SharedEnvironment() {
  // The local static runs the lambda once, on the first call, and later calls get the same
  // environment.
  static const std::unique_ptr<QD_VXP_Environment, EnvironmentDeleter> environment = [] {
    QD_VXP_Environment::SetLogLevel("none");
    QD_VXP_Environment::SetQDRootDirectory("/tmp/itertest");
    std::unique_ptr<QD_VXP_Environment, EnvironmentDeleter> e(QD_VXP_Environment::Create());
    const std::string xml =
        "<!DOCTYPE environment SYSTEM \"environment.dtd\">\n<environment>"
        "<languageprocessor name=\"Model\"><path>itertest_model</path>"
        "</languageprocessor></environment>";
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_EQ(e->InitializeFromBuffer(xml.data(), static_cast<unsigned>(xml.size())), 1);
    return e;
  }();
  return *environment;
}

} // namespace

ContextPtr NewContext() {
  const std::string xml =
      "<!DOCTYPE context SYSTEM \"context.dtd\">\n<context>"
      "<languageprocessor>Model</languageprocessor></context>";
  QD_VXP_Context* context = nullptr;
  EXPECT_EQ(SharedEnvironment().GetContextFromBuffer(xml.data(), static_cast<unsigned>(xml.size()),
                                                     &context),
            1);
  return ContextPtr(context);
}

bool Process(QD_VXP_Context& context, const Document& document) {
  if (document.delimiter_property) {
    context.SetPropertyValue("com.quendalsoft.wj.alternative_delimiter",
                             document.delimiter_property->c_str());
  }
  current_document = &document;
  const int status = context.ProcessUTF16Buffer(
      document.raw.data(), static_cast<unsigned>(document.raw.size()), QD_LanguageID_enum(0));
  // Cleared at once, since the document belongs to the caller and may be gone before the context
  // runs again.
  current_document = nullptr;
  EXPECT_EQ(status, 1);
  return status == 1;
}

} // namespace itertest
