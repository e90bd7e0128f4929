// The 18 chains over the plain transcoder interfaces: every pair of outer
// unit widths with a 16-bit or a 32-bit middle.
#include "composite_transcoder.h"

#define QD_COMPOSITE_INSTANCES(Mid)                                          \
  template class QD_COMPOSITE_INSTANCE(char, Mid, char);                     \
  template class QD_COMPOSITE_INSTANCE(char, Mid, unsigned short);           \
  template class QD_COMPOSITE_INSTANCE(char, Mid, unsigned int);             \
  template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, char);           \
  template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, unsigned short); \
  template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, unsigned int);   \
  template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, char);             \
  template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, unsigned short);   \
  template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, unsigned int);
QD_COMPOSITE_INSTANCES(unsigned short)
QD_COMPOSITE_INSTANCES(unsigned int)
