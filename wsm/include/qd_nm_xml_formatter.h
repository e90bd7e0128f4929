// Writes entities and their names as XML, in the entity database's two
// forms: the cache (a gazetteer fragment its loader reads back) and the
// dump (everything down to the name components). The database wraps the
// text in its own document head and tail. Element text and attribute values
// are escaped, so any id or text reads back as it was written.
#ifndef QD_NM_XML_FORMATTER_H
#define QD_NM_XML_FORMATTER_H

#include "qd_nm_name.h"
#include "qd_wsm_export.h"

namespace QDNM {

class QD_WSM_EXPORT XML_Formatter {
 public:
  // New formatters, owned by the caller.
  static XML_Formatter* CreateDump();
  static XML_Formatter* CreateCache();

  virtual void FormatEntity(const Entity& entity) = 0;
  virtual void FormatName(const Name& name) = 0;
  // The text so far, zero-terminated UTF-16; valid until the next call.
  virtual const unsigned short* data() const = 0;
  // The same; the number is not used.
  virtual const unsigned short* data(unsigned) const = 0;
  virtual ~XML_Formatter() = default;
};

} // namespace QDNM

#endif
