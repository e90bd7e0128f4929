// The table of standard notice types and the placement of notices in
// blackboard memory.
#include "framework/notice_table.h"
#include "qd_blackboard.h"
#include "qd_log.h"
#include "qd_vxp_notice.h"

#include <iterator>

namespace {

// Maps a notice type number to the static record that tells builders and iterators how the
// notice's data is stored. Callers who can cope with an unlisted type use the silent lookup, while
// QD_VXP_GetStandardNoticeMetadata wraps the same lookup and logs the miss. The records are
// constant and live as long as the program, so the pointers handed out need no release.
struct StandardType {
  unsigned type;
  QD_Notice_Metadata metadata;
};

// Short form that keeps the rows below on one line; it fills the storage kind column.
constexpr uint64_t V = QD_NOTICE_VECTOR;

// After the name, a row gives the storage kind and then the element kind. The element kind counts
// for vector storage alone, which is why rows of other kinds carry 0 there: the code that picks
// builders and results looks at it after it has seen QD_NOTICE_VECTOR.
const StandardType kStandardTypes[] = {
    {0, {"Tokens", V, 4, "Tokens"}},
    {1, {"Part Of Speech", V, 5, "PartOfSpeech"}},
    {2, {"Sentence Boundaries", V, 2, "SentenceBoundaries"}},
    {3, {"Base Noun Phrase", V, 3, "BaseNounPhrase"}},
    {4, {"Language", 1, 0, "DetectedLanguage"}},
    {5, {"Original Encoding", 2, 0, "DetectedEncoding"}},
    {6, {"Named Entity", V, 6, "NamedEntity"}},
    {7, {"Token Offsets", V, 3, "TokenOffset"}},
    {8, {"Stems", V, 4, "Stem"}},
    {9, {"Normalized Tokens", V, 4, "NormalizedToken"}},
    {10, {"Compound Components", 7, 0, "Compound"}},
    {11, {"Readings", 7, 0, "Reading"}},
    {12, {"Unicode Script Regions", V, 6, "ScriptRegion"}},
    {13, {"Language Regions", V, 7, "LanguageRegion"}},
    {14, {"Text Boundaries", V, 2, "TextBoundaries"}},
    {15, {"Raw Text", 4, 0, "RawText"}},
    {16, {"Stopwords", V, 2, "Stopword"}},
    {17, {"Transcribed Text", 4, 0, "TranscribedText"}},
    {18, {"Token Variations", 7, 0, "TokenVariations"}},
    {19, {"Gazetteer Names", V, 4, "GazetteerNames"}},
    {20, {"(Semitic) Roots", V, 4, "Roots"}},
    {21, {"Flags", V, 2, "Flags"}},
    {22, {"HTML Tags", V, 6, "HtmlTags"}},
    {23, {"HTML Document", 4, 0, "HtmlDocument"}},
    {24, {"Raw Data", 5, 0, "RawData"}},
    {25, {"Pathname", 2, 0, "Pathname"}},
    {26, {"MIME_Type", 2, 0, "MimeType"}},
    {27, {"HTML Tables", V, 6, "HtmlTables"}},
    {28, {"Map Offsets", V, 2, "MapOffsets"}},
    {29, {"Script", 1, 0, "DetectedScript"}},
    {30, {"Token Source ID", V, 2, "TokenSourceId"}},
    {31, {"Token Source Name", V, 4, "TokenSourceName"}},
    {32, {"Lemmas", V, 4, "Lemma"}},
    {33, {"AltNorm", 7, 0, "AlternativeNormalizedToken"}},
    {34, {"AltLemmas", 7, 0, "AlternativeLemmas"}},
    {35, {"AltRoots", 7, 0, "AlternativeRoots"}},
    {36, {"AltStems", 7, 0, "AlternativeStems"}},
    {37, {"AltPos", 8, 0, "AlternativePartsOfSpeech"}},
    {38, {"Many To One Normalized Tokens", V, 4, "ManyToOneNormalizedToken"}},
    {39, {"NE Source", V, 2, "NamedEntitySource"}},
    {40, {"NE Token Confidence", V, 8, "NamedEntityTokenConfidence"}},
    {41, {"NE Flags", V, 2, "NamedEntityFlags"}},
    {42, {"NE Sentence Confidence", V, 8, "NamedEntitySentenceConfidence"}},
    {43, {"NE Chain Id", V, 2, "NamedEntityChainId"}},
    {44, {"Named Entity Type String", V, 4, "NamedEntityTypeString"}},
    {45, {"Normalized Named Entity", V, 4, "NormalizedNamedEntity"}},
    {46, {"NE Source String", V, 4, "NamedEntitySourceString"}},
    {47, {"Alternative Compound Components", 7, 0, "AlternativeCompound"}},
    {997, {"Fragment Boundaries", V, 2, "FragmentBoundaries"}},
    {998, {"Token Prefix/Stem Lengths", V, 3, "TokenPrefixStemLength"}},
    {999, {"Morphological Tags", V, 5, "MorphoTags"}},
};

} // namespace

// Searches by number instead of indexing, because the types are not contiguous: they run from 0 to
// 47 and go on at 997, so type 500 gives null although it lies below the largest entry.
const QD_Notice_Metadata* qd::vxpcore::internal::FindStandardNoticeMetadata(unsigned type) {
  for (const StandardType& t : kStandardTypes) {
    if (t.type == type) return &t.metadata;
  }
  return nullptr;
}

const QD_Notice_Metadata* QD_VXP_GetStandardNoticeMetadata(unsigned type) {
  if (const QD_Notice_Metadata* m = qd::vxpcore::internal::FindStandardNoticeMetadata(type))
    return m;
  // The cast matches the %d in the format, so a type above the int range shows up as a negative
  // number in the log.
  QD_Log::LogMsg(QD_Log::kErrorChannel, "System error: unsupported notice type %d.\n",
                 static_cast<int>(type));
  return nullptr;
}

// Serves the placement form new (blackboard) QD_Notice(...), which takes the object's bytes from
// the blackboard's AllocateNotice. The blackboard must not be null, as it is dereferenced at once.
void* QD_Notice::operator new(size_t size, QD_Blackboard* blackboard) {
  return blackboard->AllocateNotice(size);
}
