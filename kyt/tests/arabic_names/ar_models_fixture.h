// A test with the Arabic models: a root written by the models-root builder
// from the test's content, and an environment opened on it for the test's
// length (its release finalises the models).
#ifndef KYT_TESTS_ARABIC_NAMES_AR_MODELS_FIXTURE_H
#define KYT_TESTS_ARABIC_NAMES_AR_MODELS_FIXTURE_H

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "arabic_models_root.h"
#include "arabic_names/ar_singleton.h"
#include "qd_kyt_environment.h"
#include "temp_dir.h"

namespace armodelstest {

inline qd_ustring U(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

class ArModelsTest : public testing::Test {
 protected:
  // The root's content; a test suite overrides it to put its own readings
  // in.
  virtual qdtest::ArabicModelsContent Content() const { return qdtest::ArabicModelsContent(); }

  void SetUp() override {
    content_ = Content();
    qdtest::WriteArabicModelsRoot(content_, root_.path());
    environment_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    models_ = qd::kyt::internal::ARSingleton::GetTheSingleton();
  }
  void TearDown() override { environment_.reset(); }

  std::string Path(qdtest::ArabicModelFile file) const {
    return qdtest::ArabicModelPath(root_.path(), file);
  }

  qdtest::TempDir root_;
  qdtest::ArabicModelsContent content_;
  std::unique_ptr<qd::kyt::Environment> environment_;
  qd::kyt::internal::ARSingleton* models_ = nullptr;
};

} // namespace armodelstest

#endif
