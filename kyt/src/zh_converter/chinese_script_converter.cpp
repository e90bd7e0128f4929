/*
 * Forwards calls on the public converter to the implementation object it owns, which exists only
 * when the converter was built from a coordinator. A default-constructed converter has none: the
 * calls that return a status then give -1, the void calls do nothing, and the getters answer from
 * default-constructed options.
 */
#include "qd_chinese_script_converter.h"

#include "zh_converter/script_converter_impl.h"

using qd::kyt::internal::x_ChineseScriptConverter;

QD_ChineseScriptConverter::QD_ChineseScriptConverter() = default;

QD_ChineseScriptConverter::QD_ChineseScriptConverter(QD_Q7Q_Coordinator& coordinator)
    : impl_(std::make_unique<x_ChineseScriptConverter>(coordinator)) {}

// Defaulted here, after the implementation header, so that impl_ is destroyed where its type is
// complete.
QD_ChineseScriptConverter::~QD_ChineseScriptConverter() = default;

bool QD_ChineseScriptConverter::IsValid() const { return impl_ && impl_->IsValid(); }

// The -1 means there is no implementation to ask; any other outcome, errors included, is the
// implementation's own result passed on unchanged.
int QD_ChineseScriptConverter::ConvertBuffer(const QD_Char16Buf& input, QD_Char16Buf& output) {
  return impl_ ? impl_->ConvertBuffer(input, output) : -1;
}

int QD_ChineseScriptConverter::ConvertToken(const QD_XMA_Result& token, QD_Q7Q_Result& result) {
  return impl_ ? impl_->ConvertToken(token, result) : -1;
}

void QD_ChineseScriptConverter::SetBuffer(const QD_Char16Buf& input) {
  if (impl_) impl_->SetBuffer(input);
}

int QD_ChineseScriptConverter::NextToken(QD_Q7Q_Result& result) {
  return impl_ ? impl_->NextToken(result) : -1;
}

void QD_ChineseScriptConverter::NoMoreData() {
  if (impl_) impl_->NoMoreData();
}

QD_Q7Q_Locale QD_ChineseScriptConverter::GetSourceLocale() const {
  // The temporary option set supplies the default locale, so the getter has an answer without
  // dereferencing a null impl_.
  return impl_ ? impl_->Options().sourceLocale : QD_Q7Q_InstanceOptions().sourceLocale;
}

QD_Q7Q_Script QD_ChineseScriptConverter::GetSourceScript() const {
  return impl_ ? impl_->Options().sourceScript : QD_Q7Q_InstanceOptions().sourceScript;
}

QD_Q7Q_Locale QD_ChineseScriptConverter::GetDestinationLocale() const {
  return impl_ ? impl_->Options().destinationLocale : QD_Q7Q_InstanceOptions().destinationLocale;
}

QD_Q7Q_Script QD_ChineseScriptConverter::GetDestinationScript() const {
  return impl_ ? impl_->Options().destinationScript : QD_Q7Q_InstanceOptions().destinationScript;
}

void QD_ChineseScriptConverter::SetOptions(QD_Q7Q_InstanceOptions options) {
  if (impl_) impl_->SetOptions(options);
}
