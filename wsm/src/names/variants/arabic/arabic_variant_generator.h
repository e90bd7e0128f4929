// The Arabic variant generator: turns an Arabic-script name into a lattice
// of Latin romanisation choices (arabic_variant_nodes.h, built by
// arabic_variant_letter_engine.h), then either enumerates every Latin
// variant it allows or tests whether a Latin text is one of them.
//
// Enumeration: Generate once, then repeat { Report; the producer's Output }
// while Next() is true; the first variant is reported before the first
// Next, so an empty text yields one empty variant. Matching: Generate
// once, then Match any number of times; after a match the generator stays
// in matching mode.
//
// Threads: a name component's generator belongs to a reference that many
// searches share, so Match and MatchMultiword may run on several threads at
// once (after Generate, which like the enumeration belongs to one owner).
// A match moves the lattice's cursors; the first caller uses the lattice,
// and a caller that finds it busy matches on a private lattice built from
// the same text and flags, which gives the same answer.
#ifndef QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_GENERATOR_H
#define QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_GENERATOR_H

#include "names/variants/arabic/arabic_variant_letter_engine.h"
#include "names/variants/arabic/arabic_variant_nodes.h"

#include <mutex>
#include <vector>

namespace QDNM {

class ArabicVariantGeneratorBase {
 public:
  // A new, empty generator, owned by the caller.
  static ArabicVariantGeneratorBase* ConstructArabicVariantGeneratorImplementation();

  // Builds the lattice of a NUL-terminated UTF-16 text; a shadda after the
  // vowel of its letter (canonical order) counts as before it, so both
  // orders give the same lattice. Flags: 0x10000000
  // Pashto family, 0x01000000 Persian family (both: Urdu), 0x00100000 code
  // form, 0x00010000 no definite article.
  virtual void Generate(const unsigned short* text, unsigned flags) = 0;
  // Writes the current variant into the producer (without Output).
  virtual void Report(ArabicVariantProducer& producer) = 0;
  // Moves to the next variant; false once all were visited (the lattice is
  // then back at its first variant) and at once for an empty lattice.
  virtual bool Next() = 0;
  virtual ~ArabicVariantGeneratorBase() = default;
  // The number of bytes of the NUL-terminated Latin (UTF-8) text that a
  // variant covers, 0 when none fits. With allowPartial the variant may
  // end at a word boundary before the end of the text.
  virtual int Match(const char* latin, bool allowPartial) = 0;
  // As Match; spaceMayEnd lets the match stop before a space node when the
  // text is used up; anyWordStart retries from each later word of the
  // Arabic name (the skipped words are not counted).
  virtual int MatchMultiword(const char* latin, bool allowPartial, bool spaceMayEnd,
                             bool anyWordStart) = 0;
};

class ArabicVariantGeneratorImplementation : public ArabicVariantGeneratorBase,
                                             private AVGShareState {
 public:
  ArabicVariantGeneratorImplementation() = default;
  void Generate(const unsigned short* text, unsigned flags) override;
  void Report(ArabicVariantProducer& producer) override;
  bool Next() override;
  int Match(const char* latin, bool allowPartial) override;
  int MatchMultiword(const char* latin, bool allowPartial, bool spaceMayEnd,
                     bool anyWordStart) override;

  // For tests and the matcher: the lattice and the shared state.
  const ANVNodeList& nodes() const { return nodes_; }
  const AVGShareState& state() const { return *this; }

 private:
  // MatchMultiword on this lattice, whose cursors the caller owns.
  int MatchHere(const char* latin, bool allowPartial, bool spaceMayEnd, bool anyWordStart);
  void PrepareMatch(bool allowPartial, bool spaceMayEnd);
  bool Advance(size_t j);
  // The depth-first search from node `first` at byte 0 of the text; the
  // bytes matched, or 0.
  int Search(size_t first, const char* latin, int length);

  ANVNodeList nodes_;
  std::vector<int> offsets_; // per node: Latin bytes matched before it
  // What the engine read, for private lattices: Generate's text in the
  // engine's mark order, with its NUL (empty for a null text), and the
  // flags.
  std::vector<unsigned short> source_;
  unsigned flags_ = 0;
  std::mutex matching_; // held by the caller that matches on nodes_
};

} // namespace QDNM

#endif
