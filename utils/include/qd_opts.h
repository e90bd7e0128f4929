// Options files: small UTF-8 text files of "name value" lines that fill the
// analyzers' option sets. The parser hands each option to a handler that
// maps names onto settings; the names themselves belong to each handler.
//
// File format: lines end with LF or CR LF; white space is TAB, SPACE,
// U+00A0 and U+3000; a line whose first non-white character is '#' is a
// comment; a data line is a name (a run of non-white characters), white
// space, and a value (the rest of the line without trailing white space).
// Names and values are neither case-folded nor unquoted.
#ifndef QD_OPTS_H
#define QD_OPTS_H

#include "qd_error_string.h"
#include "qd_utils_export.h"
#include "qd_xstring.h"

#include <cstdint>
#include <memory>

// Base of every object that can tell whether it is valid; keeps the text of
// its last error.
class QD_UTILS_EXPORT QD_Validator {
 public:
  virtual ~QD_Validator();
  virtual bool IsValid() const = 0;
  const unsigned char* GetLastErrorString() const { return error_.Get(); }

 protected:
  void SetErrorString(const char* text) { error_.Set(text); }
  void SetErrorString(const unsigned char* text) { error_.Set(text); }
  void ClearErrorString() { error_.Clear(); }

 private:
  QD_ErrorString error_;
};

// Base of the analyzers' option sets.
class QD_UTILS_EXPORT QD_OptionSet : public QD_Validator {
 public:
  ~QD_OptionSet() override;
  // Reads an options file into the set; returns a result code.
  virtual int ReadAndSetOptions(const char* path) = 0;
};

// One option of a file: a UTF-16 name and value with typed views of the value.
class QD_UTILS_EXPORT QD_Option {
 public:
  QD_Option(const unsigned short* name, const unsigned short* value);
  QD_Option(const qd_xwstring& name, const qd_xwstring& value);
  virtual ~QD_Option();

  virtual void AsUTF8String(qd_xstring& out) const;
  virtual const unsigned short* AsString() const;
  // Parsed in base 0 ("0x" hexadecimal, a leading "0" octal); errno is
  // cleared first and left as the conversion sets it; 0 when nothing parses.
  virtual uint32_t AsUnsignedInteger() const;
  virtual int32_t AsSignedInteger() const;
  // True when the value begins with "true" in any case ("trueish" too).
  virtual bool AsBoolean() const;

  // The name equals the ASCII text exactly.
  bool operator==(const char* text) const;
  bool operator==(qd_xwstring& other) const;

  qd_xwstring name;
  qd_xwstring value;
};

class QD_UTILS_EXPORT QD_OptionsHandler {
 public:
  virtual ~QD_OptionsHandler();
  // Called once per option, in file order; the option lives only for the call.
  virtual void ProcessOption(const QD_Option& option) const = 0;

 protected:
  // Replaces every "%e" in path by "LE", the byte-order tag in the names of
  // the data files.
  void ExpandPath(qd_xstring& path) const;
};

class QD_UTILS_EXPORT QD_OptionsParser : public QD_Validator {
 public:
  // Reads the whole file. An unopenable file makes the parser invalid with
  // the error "Unable to open options file".
  QD_OptionsParser(const char* path, const QD_OptionsHandler& handler);
  ~QD_OptionsParser() override;
  QD_OptionsParser(const QD_OptionsParser&) = delete;
  QD_OptionsParser& operator=(const QD_OptionsParser&) = delete;

  bool IsValid() const override { return valid_; }
  // Hands every option of the text to the handler; may be called again.
  void ProcessOptions();

 protected:
  // A parser with an empty text, for subclasses.
  explicit QD_OptionsParser(const QD_OptionsHandler& handler);

 private:
  void ReadFile(const char* path);

  const QD_OptionsHandler& handler_;
  std::unique_ptr<unsigned short[]> text_;
  uint32_t length_ = 0;
  bool valid_ = true;
};

#endif
