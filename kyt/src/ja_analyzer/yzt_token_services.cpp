// What the Japanese analyzer answers for a token it has returned: its
// compound parts (from the stored part lengths, from its middle dots, or
// from segmenting it again), its readings and its normalised spelling, the
// last two through the coordinator's environments.
#include "ja_analyzer/yzt_analyzer.h"

#include "ja_analyzer/japanese_morpheme.h"
#include "qd_japanese_word_info.h"
#include "qd_token_allocator.h"
#include "qd_xma_result_allocator.h"

#include <memory>

namespace {

using JLS = QD_JapaneseLanguageSupport;
namespace wi = QD_JapaneseWordInfo;

// Leaves one unit of the component's text for the closing zero that Decompose writes.
constexpr unsigned kPartUnits = QD_CompoundComponent::kCapacity - 1; // 127

// Whether one analysis record says its word is a compound.
bool RecordIsCompound(const uint32_t* record) {
  // The part count in record[4] decides first. Two or more parts make a compound, a single part
  // counts when its stored length in record[5] is not zero, and with no parts bit 0 of the flags
  // decides.
  const uint32_t flags = record[3];
  const uint32_t parts = record[4];
  if (parts >= 2) return true;
  if (parts == 1) return record[5] != 0;
  return (flags & 1) != 0;
}

// Tells whether a part found by segmenting again spoils the split: an unknown word, a part that
// starts with the full-width or half-width prolonged sound mark, which cannot begin a word, or a
// lone kana. An empty part of a known type passes.
bool RejectedPart(const QD_XMA_Result& part) {
  if (part.GetType() == QD_XMA_RESULT_UNKNOWN_WORD) return true;
  if (part.token.length == 0) return false;
  const unsigned short first = part.token.buffer[0];
  if (first == 0x30FC || first == 0xFF70) return true;
  return part.token.length == 1 && JLS::GetKanaCharacters()(first);
}

} // namespace

// On entry count is the room in components, on return the number filled. It stays untouched with
// -51. With -1 the room ran out and count covers the parts that did fit.
int x_JapaneseMorphologicalAnalyzer::DecomposeCompound(const QD_XMA_Result& result,
                                                       QD_CompoundComponent* components,
                                                       unsigned& count) const {
  if (!components || count == 0) return -51;
  if (!result.maybeCompound) {
    count = 0;
    return 1;
  }
  unsigned added = 0;
  const int code = Decompose(result, components, count, added, false);
  count = added;
  return code;
}

// Splits one token and appends its parts, calling itself for compound parts when deep
// decomposition is on. The nested calls share components and added, so the parts come out flat and
// in text order. A token that does not split is added whole when nested; at the top level it adds
// nothing and still returns 1.
int x_JapaneseMorphologicalAnalyzer::Decompose(const QD_XMA_Result& token,
                                               QD_CompoundComponent* components, unsigned capacity,
                                               unsigned& added, bool nested) const {
  if (added == capacity) return -1;
  auto add = [&](const QD_XMA_Result& part) {
    // The text may be shorter than its offsets say (separators left out).
    unsigned length = part.GetTokenLength();
    if (length > part.token.length) length = part.token.length;
    QD_CompoundComponent& c = components[added++];
    const unsigned n = length < kPartUnits ? length : kPartUnits;
    for (unsigned i = 0; i < n; ++i) c.text[i] = part.token.buffer[i];
    c.text[n] = 0;
    c.truncated = length >= kPartUnits;
  };

  std::vector<QD_XMA_Result*> parts;
  bool split = false;
  // Stored part lengths win over segmenting again, and parts cut by them skip the RejectedPart
  // test.
  if (token.compoundPatternCount > 0 && token.compoundPattern) {
    split = SegmentCompoundWithPattern(token, parts);
  } else if (token.token.buffer && token.token.length > 0) {
    split = segmenter_->SubSegmentThisText(token.token.buffer, token.token.length, parts,
                                           const_cast<QD_YZT_InstanceOptions*>(&options_));
    morphemes_->Reset();
    // A single part is the token itself again, so it does not count as a split.
    if (split && parts.size() < 2) split = false;
    for (const QD_XMA_Result* part : parts)
      if (RejectedPart(*part)) split = false;
  }
  // A failed attempt may have left some parts in the vector, so they are recycled here too. The
  // add needs no room check, as the one on entry still holds.
  if (!split) {
    DeleteTokens(parts);
    if (nested) add(token);
    return 1;
  }

  int code = 1;
  for (const QD_XMA_Result* part : parts) {
    if (options_.DeepCompoundDecomposition && part->maybeCompound) {
      if (Decompose(*part, components, capacity, added, true) != 1) {
        code = -1;
        break;
      }
    } else if (added == capacity) {
      // With room for two and three simple parts, the first two are stored and the third ends the
      // loop with -1.
      code = -1;
      break;
    } else {
      add(*part);
    }
  }
  // The components hold copies of the text, so the parts can go now.
  DeleteTokens(parts);
  return code;
}

// Cuts the token at its middle dots if it has any, otherwise by the stored lengths. On false,
// parts may already hold some pieces, which the caller must recycle.
bool x_JapaneseMorphologicalAnalyzer::SegmentCompoundWithPattern(
    const QD_XMA_Result& token, std::vector<QD_XMA_Result*>& parts) const {
  const unsigned short* text = token.token.buffer;
  const unsigned length = text ? token.token.length : 0;
  auto piece = [&](unsigned from, unsigned n) {
    QD_XMA_Result* part = CreateSimpleResult(text + from, n);
    if (!part) return false;
    parts.push_back(part);
    return true;
  };
  bool dotted = false;
  for (unsigned i = 0; i < length; ++i) dotted = dotted || JLS::IsMiddleDotCharacter(text[i]);
  if (dotted) {
    unsigned from = 0;
    for (unsigned i = 0; i < length; ++i) {
      if (!JLS::IsMiddleDotCharacter(text[i])) continue;
      // The dot becomes a part of its own: two letters, a dot and one letter give pieces of 2, 1
      // and 1 units. A dot at the very start gives an empty piece before it.
      if (!piece(from, i - from) || !piece(i, 1)) return false;
      from = i + 1;
    }
    return piece(from, length - from);
  }
  // Stored lengths that add up to more than the text holds (bad data, or a
  // text cut to the caller's room) do not split it.
  unsigned sum = 0;
  for (unsigned i = 0; i < token.compoundPatternCount; ++i) sum += token.compoundPattern[i];
  if (sum > length) return false;
  unsigned from = 0;
  // Lengths 2 and 3 over five units give the pieces at 0 to 2 and 2 to 5.
  for (unsigned i = 0; i < token.compoundPatternCount; ++i) {
    if (!piece(from, token.compoundPattern[i])) return false;
    from += token.compoundPattern[i];
  }
  return true;
}

QD_XMA_Result* x_JapaneseMorphologicalAnalyzer::CreateSimpleResult(const unsigned short* text,
                                                                   unsigned length) const {
  QD_XMA_Result* part = results_->Alloc();
  if (!part) return nullptr;
  part->token.buffer = tokens_->Take(length);
  for (unsigned i = 0; i < length; ++i) part->token.buffer[i] = text[i];
  part->token.length = length;
  // The offsets are relative to the piece, not to the text the token came from.
  part->start = 0;
  part->end = length;
  // Decompose reads this to decide whether the piece is split further.
  part->maybeCompound = IsCompoundInDictionary(text, length);
  return part;
}

bool x_JapaneseMorphologicalAnalyzer::IsCompoundInDictionary(const unsigned short* text,
                                                             unsigned length) const {
  if (!dictionary_ || length == 0) return false;
  QD_Dictionary::WordInfo hits[8];
  unsigned count = 8;
  if (!dictionary_->FindAllMatches(text, length, nullptr, hits, count, &lookup_)) return false;
  for (unsigned h = 0; h < count; ++h) {
    const QD_Dictionary::WordInfo& hit = hits[h];
    // A match on part of the text says nothing about the whole word.
    if (hit.length != length) continue;
    if (hit.userWord == 0) continue; // a user word that is never split
    if (wi::DecompositionPattern(hit)) return true;
    const uint32_t* value = wi::Value(hit);
    if (!value) continue;
    // value[0] holds the number of records, which start right after it.
    const uint32_t* record = value + 1;
    for (uint32_t r = 0; r < value[0]; ++r) {
      if (RecordIsCompound(record)) return true;
      // Records vary in size: a fixed header, then one word per part, so a record with two parts
      // is two words longer than the header.
      record += wi::kRecordHeaderWords + record[4];
    }
  }
  return false;
}

// Clears the vector as well, so no recycled pointer stays behind in it.
void x_JapaneseMorphologicalAnalyzer::DeleteTokens(std::vector<QD_XMA_Result*>& tokens) const {
  for (QD_XMA_Result* token : tokens) Recycle(token);
  tokens.clear();
}

int x_JapaneseMorphologicalAnalyzer::GetReadingForToken(const QD_XMA_Result& result, unsigned value,
                                                        unsigned flags, unsigned short separator,
                                                        unsigned short unknown,
                                                        QD_Reading_Array* readings) {
  QD_Reading_Environment* environment = coordinator_->GetReadingEnvironment();
  if (!environment) return -1;
  // The context is made for this one call and freed on return.
  std::unique_ptr<QD_Reading_Context> context(environment->GetContext());
  if (!context) return -1;
  return context->GetReading(&result, value, flags, separator, unknown, readings);
}

int x_JapaneseMorphologicalAnalyzer::GetNormalizedResult(const QD_XMA_Result& result,
                                                         QD_Normalize_Result* normalized) {
  QD_Normalize_Environment* environment = coordinator_->GetNormalizeEnvironment();
  if (!environment) {
    // The failure arose in the coordinator, so its message is copied to this analyzer before
    // returning.
    SetErrorString(coordinator_->GetLastErrorString());
    return -1;
  }
  std::unique_ptr<QD_Normalize_Context> context(environment->GetContext());
  if (!context) return -1;
  return context->GetNormalizedResult(&result, normalized);
}
