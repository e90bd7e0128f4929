// A context: one configured pipeline of language processors over a
// blackboard of its own. A caller hands it one document at a time and reads
// the processors' results by notice type until the next document. Results
// point into blackboard memory and stay valid until the next processing
// call, DestroyResultStorage or the context's destruction. One thread at a
// time.
#ifndef QD_VXP_CONTEXT_H
#define QD_VXP_CONTEXT_H

#include "qd_language_names.h"
#include "qd_vxpcore_export.h"

class QD_Notice;
class QD_VXP_ResultIterator;

class QD_VXPCORE_EXPORT QD_VXP_LookupNoticeInterface {
 public:
  virtual const QD_Notice* LNI_FindNotice(unsigned type) const = 0;

 protected:
  ~QD_VXP_LookupNoticeInterface() = default;
};

class QD_VXPCORE_EXPORT QD_VXP_Context {
 public:
  virtual ~QD_VXP_Context();
  virtual void StartDocument() = 0;
  virtual void EndDocument() = 0;
  virtual int ProcessFile(const char* path, QD_LanguageID_enum language, const char* encoding,
                          const char* mime_type) = 0;
  virtual int ProcessBuffer(const unsigned char* data, unsigned length, QD_LanguageID_enum language,
                            const char* encoding, const char* mime_type) = 0;
  virtual int ProcessUTF16Buffer(const unsigned short* text, unsigned length,
                                 QD_LanguageID_enum language) = 0;
  // Throws QD_VXP_InvalidResultRequest for a notice of another shape (and,
  // for GetIntegerResult, for an absent one).
  virtual const unsigned* GetUnsignedIntegerArrayResults(unsigned type, unsigned& count) = 0;
  virtual unsigned GetIntegerResult(unsigned type) = 0;
  virtual const char* GetStringResult(unsigned type) = 0;
  virtual const unsigned short* GetUTF16StringResult(unsigned type, unsigned& length) = 0;
  virtual QD_VXP_ResultIterator* GetResultIterator(unsigned type) = 0;
  virtual void DestroyResultIterator(QD_VXP_ResultIterator* iterator) = 0;
  virtual void DestroyResultStorage() = 0;
  virtual void SetPropertyValue(const char* name, const char* value) = 0;
  // Whether the property exists; its value is cut to size - 1 characters.
  virtual bool GetPropertyValue(const char* name, char* buffer, unsigned size) = 0;
  virtual void GetProcessorReport(char* buffer, unsigned size) = 0;
  virtual const QD_VXP_LookupNoticeInterface* GetLNI() = 0;
};

#endif
