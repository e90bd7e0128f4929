// The number each export puts in its failure messages, so that a report
// names the export it came from.
#ifndef QD_KYT_JNI_EXPORT_LINES_H
#define QD_KYT_JNI_EXPORT_LINES_H

namespace qd::kytjni::internal {

enum ExportLine : int {
  kLineInitialize = 101,
  kLineFinalize = 102,
  kLineCreate = 103,
  kLineSetOptions = 104,
  kLineGetOptions = 105,
  kLineSetMinimumConfidence = 106,
  kLineGetMinimumConfidence = 107,
  kLineTranslate = 108,
  kLinePairs = 109,
};

} // namespace qd::kytjni::internal

#endif
