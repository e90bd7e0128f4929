/*
 * Turns what the token and entity iterators return into text, so that a whole walk can be compared
 * as one string. The line builders take plain values and not an iterator, which lets a caller
 * without one write the same form. The walks feed them from the getters, and also probe the states
 * around the walk: before the first Next, after the last, and one index past each list. A change
 * to the wording of a line must reach both sides of a comparison.
 */
#include "record_text.h"

#include "qd_vxp_context.h"
#include "qd_vxp_ne_iterator.h"
#include "qd_vxp_token_iterator.h"

#include <memory>

namespace itertest {

namespace {

// Keeps a null pointer apart from an empty string, a difference the comparisons depend on.
Text Of(const unsigned short* text) { return text != nullptr ? Text(qd_ustring(text)) : Text(); }

// A std::string must not be built from a null pointer, so null gets its own mark.
std::string ShowPos(const char* pos) { return pos != nullptr ? std::string(pos) : "<null>"; }

// The five forms in the order stem, normal, many-to-one, lemma, root.
std::array<Text, 5> Forms(const QD_VXP_TokenIterator& t) {
  return {Of(t.GetStemForm()), Of(t.GetNormalForm()), Of(t.GetManyToOneNormalForm()),
          Of(t.GetLemmaForm()), Of(t.GetRootForm())};
}

// The comma goes before every item but the first, so no items give "{}" and a null item still
// shows as an entry.
std::string List(const std::vector<Text>& items) {
  std::string out = "{";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + Show(items[i]);
  return out + "}";
}

} // namespace

// The line has no newline at its end, because WalkTokens appends analyses, compounds and readings
// to it. The stop word mark appears just when the flag is set, so other lines have no field for
// it.
std::string TokenLine(unsigned index, const Text& token, const std::array<Text, 5>& forms,
                      const std::optional<std::string>& pos, unsigned start, unsigned end,
                      bool stopword, unsigned source_id) {
  std::string line = "#" + std::to_string(index) + " " + Show(token) + " forms";
  for (const Text& f : forms) line += " " + Show(f);
  line += " pos " + (pos ? *pos : std::string("<null>"));
  line += " at " + std::to_string(start) + "-" + std::to_string(end);
  line += stopword ? " stop" : "";
  return line + " source " + std::to_string(source_id);
}

// Token and character spans are printed as given, start and end joined by a hyphen. The newline is
// left to the caller.
std::string EntityLine(unsigned index, const Text& raw, const Text& normalized, unsigned chain_id,
                       const Text& resolved, unsigned type, unsigned source, unsigned start_token,
                       unsigned end_token, unsigned start_offset, unsigned end_offset,
                       const Text& type_name, const Text& source_name) {
  return "#" + std::to_string(index) + " raw " + Show(raw) + " norm " + Show(normalized) +
         " chain " + std::to_string(chain_id) + " resolved " + Show(resolved) + " type " +
         std::to_string(type) + " source " + std::to_string(source) + " tokens " +
         std::to_string(start_token) + "-" + std::to_string(end_token) + " chars " +
         std::to_string(start_offset) + "-" + std::to_string(end_offset) + " names " +
         Show(type_name) + " " + Show(source_name);
}

// Several getters answer for whatever the inner cursors stand on: NextAnalysis changes the forms
// and the part of speech, NextAlternativeCompound the components. The order of the steps below
// therefore matters, and each value must be read before the cursor that changes it moves.
std::string WalkTokens(QD_VXP_TokenIterator& t) {
  // The accessors outside the walk: before the first token and after the
  // last they must give nothing.
  auto outside = [&t](const char* when) {
    std::string line = std::string(when) + " ";
    std::optional<std::string> pos;
    if (t.GetPartOfSpeech() != nullptr) pos = t.GetPartOfSpeech();
    line += TokenLine(t.GetIndex(), Of(t.GetToken()), Forms(t), pos, t.GetStartOffset(),
                      t.GetEndOffset(), t.IsStopword(), t.GetSourceId());
    line += " counts " + std::to_string(t.GetNumberOfAnalyses()) + " " +
            std::to_string(t.GetNumberOfAlternativeCompounds()) + " " +
            std::to_string(t.GetNumberOfCompoundComponents()) + " " +
            std::to_string(t.GetNumberOfReadings());
    // Index 0 is asked for even though there is no current token, to show what the getters give
    // then.
    line += " " + Show(t.GetCompoundComponent(0)) + " " + Show(t.GetReading(0));
    // These marks appear just when an inner cursor moves without a current token, which makes the
    // comparison with the expected text fail.
    line += t.NextAnalysis() ? " analysis!" : "";
    line += t.NextAlternativeCompound() ? " alternative!" : "";
    return line + "\n";
  };
  std::string out = "size " + std::to_string(t.Size()) + "\n" + outside("before");
  while (t.Next()) {
    std::optional<std::string> pos;
    if (t.GetPartOfSpeech() != nullptr) pos = t.GetPartOfSpeech();
    // Saved before the analysis loop, so that the check after it can tell whether the token's own
    // forms came back.
    const std::array<Text, 5> forms = Forms(t);
    out += TokenLine(t.GetIndex(), Of(t.GetToken()), forms, pos, t.GetStartOffset(),
                     t.GetEndOffset(), t.IsStopword(), t.GetSourceId());
    out += " analyses " + std::to_string(t.GetNumberOfAnalyses());
    while (t.NextAnalysis()) {
      const std::array<Text, 5> a = Forms(t);
      // Index 2, the many-to-one form, is left out, so a difference there between analyses would
      // not show in the text.
      out += " [" + Show(a[0]) + "," + Show(a[1]) + "," + Show(a[3]) + "," + Show(a[4]) + "," +
             ShowPos(t.GetPartOfSpeech()) + "]";
    }
    // After the loop the dense values are back.
    out += Forms(t) == forms && ShowPos(t.GetPartOfSpeech()) == (pos ? *pos : "<null>")
               ? ""
               : " (forms not restored)";
    std::vector<Text> components;
    // Reads the token's own components, and so has to come before the loop over the alternatives,
    // which puts others in their place.
    for (unsigned i = 0; i < t.GetNumberOfCompoundComponents(); ++i) {
      components.push_back(Of(t.GetCompoundComponent(i)));
    }
    // The count itself is the first index past the end; asking for it records what the getter
    // gives there.
    out += " compounds " + List(components) + " past " +
           Show(t.GetCompoundComponent(t.GetNumberOfCompoundComponents()));
    out += " alternatives " + std::to_string(t.GetNumberOfAlternativeCompounds());
    // After each step the count and the components are those of the current alternative, so the
    // list is emptied and filled again. The text after the slash is the answer one past its end.
    while (t.NextAlternativeCompound()) {
      components.clear();
      for (unsigned i = 0; i < t.GetNumberOfCompoundComponents(); ++i) {
        components.push_back(Of(t.GetCompoundComponent(i)));
      }
      out += " " + List(components) + "/" +
             Show(t.GetCompoundComponent(t.GetNumberOfCompoundComponents()));
    }
    std::vector<Text> readings;
    for (unsigned i = 0; i < t.GetNumberOfReadings(); ++i) readings.push_back(Of(t.GetReading(i)));
    out += " readings " + List(readings) + " past " + Show(t.GetReading(t.GetNumberOfReadings()));
    out += "\n";
  }
  out += outside("after");
  out += "sources";
  // No count of sources is used: the names are read from 0 up to the first null, so a null in the
  // middle would hide the names after it.
  for (unsigned i = 0; t.GetSourceName(i) != nullptr; ++i) out += " " + Show(t.GetSourceName(i));
  return out + "\n";
}

// The options are set on the factory before it creates the iterator. The factory is destroyed
// before the walk, so the iterator is also tested on its own.
std::string WalkTokens(const QD_VXP_Context& context, TokenWalk walk) {
  QD_VXP_TokenIteratorFactory* factory = QD_VXP_TokenIteratorFactory::Create();
  factory->SetReturnCompoundComponents(walk.compounds);
  factory->SetReturnReadings(walk.readings);
  QD_VXP_TokenIterator* iterator = factory->CreateIterator(&context);
  factory->Destroy();
  std::string out = WalkTokens(*iterator);
  iterator->Destroy();
  return out;
}

std::string WalkEntities(QD_VXP_NE_Iterator& e) {
  // Captures the iterator by reference and reads it at the moment of the call, so the same code
  // serves before, during and after the walk.
  auto line = [&e]() {
    return EntityLine(e.GetIndex(), Of(e.GetRawNamedEntity()), Of(e.GetNamedEntity()),
                      e.GetNamedEntityChainId(), Of(e.GetResolvedNamedEntity()), e.GetType(),
                      e.GetSource(), e.GetStartTokenIndex(), e.GetEndTokenIndex(),
                      e.GetStartCharacterOffset(), e.GetEndCharacterOffset(), Of(e.GetTypeString()),
                      Of(e.GetSourceString())) +
           "\n";
  };
  std::string out = "size " + std::to_string(e.Size()) + "\nbefore " + line();
  while (e.Next()) out += line();
  // Printed after Next has returned false, so the text also fixes what the getters give once the
  // walk is over.
  out += "after " + line();
  // The walk stays over.
  out += e.Next() ? "Next after the end!\n" : "";
  return out;
}

} // namespace itertest
