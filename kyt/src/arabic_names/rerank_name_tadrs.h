// Name-level reranking of the dictionary readings of Arabic tokens: the
// tokens of one name vote, by their first readings, on whether the name is
// read as a native Arabic name or as a foreign one, and every Arabic token
// then gets a reading of the winning kind at the front of its readings —
// copied from further down its list when it has one, made otherwise (an
// n-gram vocalisation for a native reading, HMM transliterations for a
// foreign one).
//
// The Arabic name translator does not call it: it keeps the readings in the
// order their ranking gave. It is an operation on the Arabic models that
// changes only the caller's tokens.
#ifndef KYT_ARABIC_NAMES_RERANK_NAME_TADRS_H
#define KYT_ARABIC_NAMES_RERANK_NAME_TADRS_H

#include <functional>
#include <utility>
#include <vector>

#include "arabic_names/ar_singleton.h"
#include "arabic_names/dict_result.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The foreign decoding of one Arabic token into (Latin text, score) pairs,
// in the shape of the Arabic name translator's own: appends to `out` and
// returns whether `out` holds anything afterwards. It is asked once per
// token that needs HMM readings, so that an implementation can build the
// translator for that token and drop it again; its exceptions leave the
// reranking, and the tokens handled before keep their changes.
using ForeignTranslation = std::function<bool(
    qd_ustring token, std::vector<std::pair<qd_ustring, double>>& out, unsigned entityType)>;

// The entity type under which the foreign readings are decoded: a person.
constexpr unsigned kRerankEntityType = 0x10000;

// The foreign decoding as the reranking is meant to be run: for each token
// a translator of (Arab, Arabic, native) into (Latn, English, IC), with no
// languages of origin, is made, asked for its HMM decoding and dropped. It
// needs the Arabic models (an open environment); their loading errors
// leave through the call.
ForeignTranslation TranslatorForeignTranslation();

// Reranks the readings of the name's tokens in place. The n-gram reading
// needs the models' vocalisation model (FullyInitialize); without it a
// TranslatorComputationException leaves. The tokens stay the caller's.
void RerankNameTADRs(const ARSingleton& models, const std::vector<TokenAndDictResult*>& tokens,
                     const ForeignTranslation& foreignTranslation);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
