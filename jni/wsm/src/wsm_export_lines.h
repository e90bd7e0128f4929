// The number each export puts in its failure messages, so that a report
// names the export it came from.
#ifndef QD_WSM_JNI_EXPORT_LINES_H
#define QD_WSM_JNI_EXPORT_LINES_H

namespace qd::wsmjni::internal {

enum ExportLine : int {
  kLineOnLoad = 200,
  kLineScorerCreate = 201,
  kLineNameCreate = 202,
  kLineScorerCompare = 203,
  kLineScoreToken = 204,
  kLineServerCreate = 205,
  kLineServerAddEntity = 206,
  kLineServerDump = 207,
  kLineServerCacheXML = 208,
  kLineServerLoad = 209,
  kLineLoaderNext = 210,
  kLineXmlLoaderCreate = 212,
  kLineXmlLoaderCreateMapped = 213,
  kLineXmlLoaderNextEntity = 214,
  kLineXmlLoaderNextName = 215,
  kLineXmlLoaderNextTransliteration = 216,
  // The accessors of entities, names, transliterations and the gazetteer.
  kLineEntityUniqueID = 220,
  kLineEntityAssociatedData = 221,
  kLineEntityType = 222,
  kLineNameName = 223,
  kLineNameUniqueID = 224,
  kLineNameLanguage = 225,
  kLineNameScript = 226,
  kLineNameIsPrimary = 227,
  kLineTransliterationScheme = 228,
  kLineTransliterationScript = 229,
  kLineTransliterationData = 230,
  kLineGazetteerDescription = 231,
  kLineGazetteerAllEntitiesType = 232,
  kLineGazetteerAllEntitiesLanguage = 233,
  kLineGazetteerAllEntitiesScript = 234,
  kLineGazetteerFormat = 235,
};

} // namespace qd::wsmjni::internal

#endif
