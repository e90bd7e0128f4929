// The policy that resolves conversion problems, with the process-wide
// default, and the counting behaviour of the conversion functions.
#ifndef QD_UNICODE_UNICODE_LIB_BEHAVIOR_H
#define QD_UNICODE_UNICODE_LIB_BEHAVIOR_H

#include <atomic>

#include "conversion_problem.h"
#include "qd_unicode_export.h"

class qd_mutex;

class QD_UNICODE_EXPORT UnicodeLibBehavior {
 public:
  // A mutex (guarding the external substitute) exists exactly when
  // threadSafe is true.
  explicit UnicodeLibBehavior(bool threadSafe);
  // Default settings, a mutex exactly when the other has one, then the
  // other's settings as Copy takes them. A null pointer gives the defaults.
  UnicodeLibBehavior(const UnicodeLibBehavior& other);
  explicit UnicodeLibBehavior(const UnicodeLibBehavior* other);
  UnicodeLibBehavior& operator=(const UnicodeLibBehavior&) = delete;
  virtual ~UnicodeLibBehavior();

  virtual void Copy(const UnicodeLibBehavior& other);

  // General handlers, one per direction.
  virtual void HandleExternalToInternalConversionProblem(CharToChar16ConversionProblem& problem);
  virtual void HandleInternalToExternalConversionProblem(Char16ToCharConversionProblem& problem);
  virtual void HandleCharToChar32ConversionProblem(CharToChar32ConversionProblem& problem);
  virtual void HandleChar16ToChar32ConversionProblem(Char16ToChar32ConversionProblem& problem);
  virtual void HandleChar32ToCharConversionProblem(Char32ToCharConversionProblem& problem);
  virtual void HandleChar32ToChar16ConversionProblem(Char32ToChar16ConversionProblem& problem);

  // Specific handlers; the base forwards each to the general handler of its
  // direction.
  virtual void HandleIllegalByteRange(CharToChar16IllegalByteRange& problem);
  virtual void HandleIllegalByteRange(CharToChar32IllegalByteRange& problem);
  virtual void HandleIllegalByteRange(Char16ToChar32IllegalByteRange& problem);
  virtual void HandleNoCharacterDefinedForCodepoint(
      CharToChar16NoCharacterDefinedForCodepoint& problem);
  virtual void HandleNoCharacterDefinedForCodepoint(
      CharToChar32NoCharacterDefinedForCodepoint& problem);
  virtual void HandleNoCharacterDefinedForCodepoint(
      Char16ToChar32NoCharacterDefinedForCodepoint& problem);
  virtual void HandleCharacterNotInRepertoire(Char16ToCharCharacterNotInRepertoire& problem);
  virtual void HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& problem);
  virtual void HandleCharacterNotInRepertoire(Char32ToChar16CharacterNotInRepertoire& problem);

  // Settings of automatic encoding detection; each setter returns the
  // previous value.
  virtual bool DisplayAutoDetectMessages() const;
  virtual bool SetDisplayAutoDetectMessages(bool display);
  virtual unsigned char AutoDetectTieBreakLevel() const;
  // Levels above 100 are stored as 100.
  virtual unsigned char SetAutoDetectTieBreakLevel(unsigned char level);
  // Bytes written, unconverted, for characters the target cannot hold; null
  // restores the target encoding's own substitution bytes.
  virtual void SetExternalSubstitute(const char* substitute);

  // The process-wide default; Set returns the previous default and a null
  // argument only reads it. The library never owns a behaviour passed in.
  static UnicodeLibBehavior* GetDefaultBehavior();
  static UnicodeLibBehavior* SetDefaultBehavior(UnicodeLibBehavior* behavior);

 private:
  template <class Problem>
  void InsertSubstituteBytes(Problem& problem);
  void Lock() const;
  void Unlock() const;

  bool displayAutoDetectMessages_;
  char* externalSubstitute_;
  unsigned char autoDetectTieBreakLevel_;
  qd_mutex* mutex_;
};

// Counts every problem it sees, then substitutes exactly as the base does.
class QD_UNICODE_EXPORT error_count_behavior : public UnicodeLibBehavior {
 public:
  explicit error_count_behavior(bool threadSafe);
  int error_count() const;

  void HandleExternalToInternalConversionProblem(CharToChar16ConversionProblem& problem) override;
  void HandleInternalToExternalConversionProblem(Char16ToCharConversionProblem& problem) override;
  void HandleIllegalByteRange(CharToChar16IllegalByteRange& problem) override;
  void HandleIllegalByteRange(CharToChar32IllegalByteRange& problem) override;
  void HandleIllegalByteRange(Char16ToChar32IllegalByteRange& problem) override;
  void HandleNoCharacterDefinedForCodepoint(
      CharToChar16NoCharacterDefinedForCodepoint& problem) override;
  void HandleNoCharacterDefinedForCodepoint(
      CharToChar32NoCharacterDefinedForCodepoint& problem) override;
  void HandleNoCharacterDefinedForCodepoint(
      Char16ToChar32NoCharacterDefinedForCodepoint& problem) override;
  void HandleCharacterNotInRepertoire(Char16ToCharCharacterNotInRepertoire& problem) override;
  void HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& problem) override;
  void HandleCharacterNotInRepertoire(Char32ToChar16CharacterNotInRepertoire& problem) override;

 private:
  std::atomic<int> count_;
};

#endif
