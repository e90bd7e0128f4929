// The name as parsers build it: owned components, name attributes, script,
// language, unique id, the text derived from the components, owned
// transliterations, the primary flag and the caller's data. The setters that
// take components, transliterations or data take them over and drop, without
// deleting, what was held before.
#ifndef QD_WSM_NAMES_MODEL_NAME_IMPL_H
#define QD_WSM_NAMES_MODEL_NAME_IMPL_H

#include "qd_nm_name.h"
#include "qd_ustring.h"

#include <vector>

namespace QDNM {

class NameTransliterationImpl : public NameTransliteration {
 public:
  NameTransliterationImpl(QD_ISO15924_Code_enum script, QD_Xlit_Scheme_enum scheme,
                          const qd_ustring& data)
      : script_(script), scheme_(scheme), data_(data) {}
  QD_ISO15924_Code_enum Script() const override { return script_; }
  QD_Xlit_Scheme_enum Scheme() const override { return scheme_; }
  const unsigned short* Data() const override { return data_.c_str(); }

 private:
  QD_ISO15924_Code_enum script_;
  QD_Xlit_Scheme_enum scheme_;
  qd_ustring data_;
};

class NameImpl : public Name {
 public:
  NameImpl() = default;
  NameImpl(const NameImpl&) = delete;
  NameImpl& operator=(const NameImpl&) = delete;
  // Deletes the components, transliterations and application data.
  ~NameImpl() override;

  const NameComponent* const* Components(unsigned& count) const override;
  const NameAttribute* Attributes(unsigned& count) const override;
  QD_ISO15924_Code_enum Script() const override { return script_; }
  QD_LanguageID_enum Language() const override { return language_; }
  const unsigned short* UniqueID() const override { return uniqueId_.c_str(); }
  void SetUniqueID(const unsigned short* id) override;
  bool HasAttribute(NameAttribute attribute) const override;
  bool IsPrimary() const override { return primary_; }
  void SetIsPrimary(bool primary) override { primary_ = primary; }
  const NameTransliteration* const* Transliterations(unsigned& count) const override;
  void SetTransliterations(const NameTransliteration** array, unsigned& count) override;
  void AddTransliteration(NameTransliteration* t) override;
  const unsigned short* Text() const override { return text_.c_str(); }
  const unsigned short* Text(unsigned& length) const override;
  void SetAppData(NameAppData* data) override { appData_ = data; }
  const NameAppData* AppData() const override { return appData_; }
  NameAppData* AppData() override { return appData_; }
  int GetImplType() const override { return 1; }

  void SetScript(QD_ISO15924_Code_enum script) { script_ = script; }
  void SetLanguage(QD_LanguageID_enum language) { language_ = language; }
  void SetAttributes(const std::vector<NameAttribute>& attributes) { attributes_ = attributes; }
  void AddAttribute(NameAttribute attribute) { attributes_.push_back(attribute); }
  // Takes over the components (none may be null) and rebuilds the text.
  void SetComponents(const std::vector<NameComponent*>& components);
  void SetUniqueID(const qd_ustring& id) { uniqueId_ = id; }
  const qd_ustring& stlUniqueID() const { return uniqueId_; }
  const qd_ustring& stlText() const { return text_; }
  // The components' strings joined by single spaces.
  void rebuildText();

 private:
  // Owned raw pointers: the interface hands out plain pointer arrays.
  std::vector<NameComponent*> components_;
  std::vector<NameAttribute> attributes_;
  QD_LanguageID_enum language_ = QD_LANGUAGE_UNKNOWN;
  qd_ustring uniqueId_;
  qd_ustring text_;
  std::vector<NameTransliteration*> transliterations_;
  bool primary_ = false;
  QD_ISO15924_Code_enum script_ = QD_ISO15924_Zyyy;
  NameAppData* appData_ = nullptr;
};

} // namespace QDNM

#endif
