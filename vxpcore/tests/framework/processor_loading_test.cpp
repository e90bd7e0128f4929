// Finding a processor's registration: linked into the program, loaded from
// a processor library by the load path and the declared path, or missing.
#include "framework/test_processors.h"
#include "qd_blackboard.h"
#include "qd_vxp_language_processor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

QD_VXP_Language_Processor_Factory* CreateLinked(const char*) {
  return new TestFactory("Linked Test Processor");
}

// Registered at program start, as a processor linked into the process is.
QD_VXP_Processor_Register linked_registration("linked/test_processor", "linked", CreateLinked);

const std::string kModuleDir = QD_PROCESSOR_MODULE_DIR;

// Create, with a load failure reported as a test failure with its text.
std::unique_ptr<QD_VXP_DynamicObject> Load(const std::string& prefix, const char* name) {
  try {
    return std::unique_ptr<QD_VXP_DynamicObject>(
        QD_VXP_DynamicObject::Create(prefix.c_str(), name));
  } catch (const QD_VXP_DynamicObject::DO_Exception& e) {
    ADD_FAILURE() << e.what();
    return nullptr;
  }
}

TEST(ProcessorLoading, LinkedProcessorIsUsedWithoutLoading) {
  // The prefix names no directory: any load would fail.
  std::unique_ptr<QD_VXP_DynamicObject> object = Load("/nonexistent/", "linked/test_processor");
  ASSERT_NE(object, nullptr);
  ASSERT_NE(dynamic_cast<QD_VXP_StaticDynamicObject*>(object.get()), nullptr);
  ASSERT_EQ(object->GetCreateFunction(), &CreateLinked);
  std::unique_ptr<QD_VXP_Language_Processor_Factory> factory(object->GetCreateFunction()("opts"));
  QD_VXP_Language_Processor* processor = nullptr;
  ASSERT_EQ(factory->CreateProcessor(processor), 1);
  EXPECT_EQ(processor->GetFactory(), factory.get());
  processor->Release();
}

TEST(ProcessorLoading, LoadsPrefixPathAndSuffix) {
  ASSERT_EQ(find_processor_in_registration("vxptest_registers"), nullptr);
  std::unique_ptr<QD_VXP_DynamicObject> object = Load(kModuleDir, "vxptest_registers");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(dynamic_cast<QD_VXP_Dynload_Unix*>(object.get()), nullptr);
  ASSERT_NE(object->GetCreateFunction(), nullptr);
  EXPECT_EQ(object->GetCreateFunction(), find_processor_in_registration("vxptest_registers"));

  QD_VXP_Language_Processor_Factory* factory = object->GetCreateFunction()("options.xml");
  ASSERT_NE(factory, nullptr);
  EXPECT_STREQ(factory->GetName(), "Loaded Test Processor");
  EXPECT_STREQ(factory->GetInfo(), "options.xml");
  QD_VXP_Language_Processor* processor = nullptr;
  ASSERT_EQ(factory->CreateProcessor(processor), 1);
  {
    QD_Blackboard b;
    b.AddEngine(processor); // not shared: the blackboard releases it
    EXPECT_EQ(b.Run(), 1);
    ASSERT_NE(b.FindNotice(4), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.FindNotice(4)->GetData()), 41u);
  }
  factory->Release();

  // Registered now: a second request loads nothing.
  std::unique_ptr<QD_VXP_DynamicObject> again = Load("/nonexistent/", "vxptest_registers");
  EXPECT_NE(dynamic_cast<QD_VXP_StaticDynamicObject*>(again.get()), nullptr);
}

TEST(ProcessorLoading, EmptyLoadPathUsesTheSystemSearch) {
  // The program's run path holds the module directory; the file name alone
  // is handed to the loader.
  std::unique_ptr<QD_VXP_DynamicObject> object = Load("", "vxptest_silent");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(dynamic_cast<QD_VXP_Dynload_Unix*>(object.get()), nullptr);
  EXPECT_EQ(object->GetCreateFunction(), nullptr); // it registers nothing
}

TEST(ProcessorLoading, LibraryRegisteringAnotherNameLeavesNoFunction) {
  std::unique_ptr<QD_VXP_DynamicObject> object = Load(kModuleDir, "vxptest_other_name");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetCreateFunction(), nullptr);
  EXPECT_NE(QD_Get_VXP_Static_Processors().Find("vxptest_someone_else"), nullptr);
}

TEST(ProcessorLoading, LoadFailureTexts) {
  // A load path without its final slash is joined as it is.
  const std::string prefix = kModuleDir.substr(0, kModuleDir.size() - 1);
  const struct {
    std::string prefix;
    const char* name;
  } cases[] = {{prefix, "vxptest_registers_x"},
               {"", "vxptest_no_such_library"},
               {kModuleDir, "missing/deeper"}};
  for (const auto& c : cases) {
    const std::string file = c.prefix + c.name + ".so";
    try {
      delete QD_VXP_DynamicObject::Create(c.prefix.c_str(), c.name);
      ADD_FAILURE() << file << " loaded";
    } catch (const QD_VXP_DynamicObject::DO_Exception& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("Failed to open shared lib '" + file + "'.", 0), 0u) << text;
      // The loader's own explanation follows.
      EXPECT_NE(text.find("cannot open shared object file"), std::string::npos) << text;
    }
  }
  // Very long texts are cut to the buffer.
  const std::string long_name(9000, 'n');
  try {
    delete QD_VXP_DynamicObject::Create("", long_name.c_str());
    ADD_FAILURE();
  } catch (const QD_VXP_DynamicObject::DO_Exception& e) {
    EXPECT_EQ(std::strlen(e.what()), 8191u);
  }
}

TEST(ProcessorLoading, RegistrationDatabase) {
  QD_VXP_Static_Processor_Registration_Database db;
  auto f1 = [](const char*) -> QD_VXP_Language_Processor_Factory* { return nullptr; };
  auto f2 = [](const char*) -> QD_VXP_Language_Processor_Factory* { return nullptr; };
  db.RegisterProcessor("a", "one", f1);
  db.RegisterProcessor("b", "two", f2);
  db.RegisterProcessor("a", "three", f2);
  EXPECT_EQ(db.Find("a")->create, +f1);
  db.UnregisterProcessor("a");
  ASSERT_EQ(db.Entries().size(), 3u);
  EXPECT_STREQ(db.Entries()[0].name, "");
  EXPECT_STREQ(db.Entries()[0].info, "");
  EXPECT_EQ(db.Entries()[0].create, nullptr);
  EXPECT_EQ(db.Entries()[2].create, +f2); // only the first match is blanked
  EXPECT_EQ(db.Find("a")->create, +f2);
  // The blank entry is found by the empty name and gives no function.
  ASSERT_EQ(db.Find(""), &db.Entries()[0]);
  db.UnregisterProcessor("none");
  EXPECT_EQ(db.Entries().size(), 3u);
  EXPECT_EQ(db.Find("ab"), nullptr);
  EXPECT_EQ(db.Find(nullptr), nullptr);

  {
    QD_VXP_Processor_Register scoped("scoped/processor", "", f1);
    EXPECT_EQ(find_processor_in_registration("scoped/processor"), +f1);
  }
  EXPECT_EQ(find_processor_in_registration("scoped/processor"), nullptr);
  EXPECT_EQ(find_processor_in_registration("scoped/processo"), nullptr);
}

TEST(ProcessorLoading, FactoryKeepsDeclaredName) {
  TestFactory f("Name");
  f.SetDeclaredName("declared/path");
  EXPECT_STREQ(f.GetDeclaredName(), "declared/path");
  EXPECT_EQ(f.GetDynamicObject(), nullptr);
}

} // namespace
