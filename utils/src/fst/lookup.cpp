// Lookups: the text becomes each cascade's input in turn (its units as the
// ids of the first network's one-unit symbols, the others negated), and the
// first cascade that finds a path answers.
#include <algorithm>

#include "qd_fst_lookup.h"

namespace qd::fst {

namespace {

// Units below this limit are looked up in a plain array, the others in the shared map.
constexpr unsigned kDirectUnits = 0x3000;

} // namespace

// byUnit_ points into the shared unit map, so the shared data must outlive this object with those
// entries in place. Matchers keep the order of the cascades: one index picks the matcher, its id
// in a unit's entry and its table in lastNetworkToGlobal.
Lookup::Lookup(const std::vector<NetworkStack*>& cascades, LookupSharedData* shared)
    : sharedData(shared), byUnit_(kDirectUnits, nullptr) {
  for (NetworkStack* cascade : cascades) matchers.push_back(new Matcher(cascade->networks));
  for (const auto& [unit, entry] : sharedData->unitMap)
    if (unit < kDirectUnits) byUnit_[unit] = &entry;
}

Lookup::~Lookup() {
  for (Matcher* matcher : matchers) delete matcher;
}

// The matcher returned already stands on its first path, because next() was called to test for
// one. Read that path before calling next() again, and do not delete the matcher: it belongs to
// this object.
Matcher* Lookup::lookup(const unsigned short* begin, const unsigned short* end, int* cascade) {
  const std::size_t n = static_cast<std::size_t>(end - begin);
  unitEntries.assign(n, nullptr);
  for (std::size_t i = 0; i < n; ++i) {
    if (begin[i] < kDirectUnits) {
      unitEntries[i] = byUnit_[begin[i]];
      continue;
    }
    auto it = sharedData->unitMap.find(begin[i]);
    if (it != sharedData->unitMap.end()) unitEntries[i] = &it->second;
  }
  for (std::size_t m = 0; m < matchers.size(); ++m) {
    inputIds.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const std::vector<std::uint16_t>* entry = unitEntries[i];
      std::uint16_t id = entry != nullptr && m < entry->size() ? (*entry)[m] : 0;
      // For the unit 97 with the entry {5, 0}, cascade 0 gets 5 and cascade 1 gets -97. A missing
      // or too short entry counts as 0 too.
      inputIds.push_back(id != 0 ? std::int32_t(id) : -std::int32_t(begin[i]));
    }
    matchers[m]->applyUp(inputIds);
    if (matchers[m]->next()) {
      if (cascade != nullptr) *cascade = static_cast<int>(m);
      return matchers[m];
    }
  }
  return nullptr;
}

void Lookup::lookup(const unsigned short* begin, const unsigned short* end,
                    LookupApplyResult& result) {
  result.Clear();
  int cascade = 0;
  Matcher* matcher = lookup(begin, end, &cascade);
  if (matcher == nullptr) return;
  const std::vector<std::uint16_t>& toGlobal =
      sharedData->lastNetworkToGlobal[static_cast<std::size_t>(cascade)];
  seenValues_.clear();
  seenStarts_.assign(1, 0);
  // The first path is already there, hence the test at the end. Different paths may give the same
  // string, which is stored once; the loop ends when Count() passes 63 or no path is left.
  do {
    matcher->getUpperSymbols(values_);
    converted_.clear();
    for (std::int32_t v : values_) {
      if (v > 0) {
        converted_.push_back(v);
      } else if (v < 0) {
        // Negative values are symbol ids of the cascade's last network. They are translated to
        // global ids and stay negative; those without a global id are dropped. Widening first
        // keeps the negation of the smallest 32-bit value from overflowing.
        auto id = static_cast<std::size_t>(-static_cast<std::int64_t>(v));
        if (id < toGlobal.size() && toGlobal[id] != 0)
          converted_.push_back(-std::int32_t(toGlobal[id]));
      }
      // A symbol without text gives nothing (a 0 would end the string).
    }
    bool seen = false;
    // seenStarts_ holds one more element than there are strings: after strings of 3 and 2 values
    // it is {0, 3, 5}, and string k runs from element k to element k + 1.
    for (std::size_t k = 0; k + 1 < seenStarts_.size() && !seen; ++k)
      seen =
          std::equal(seenValues_.begin() + seenStarts_[k], seenValues_.begin() + seenStarts_[k + 1],
                     converted_.begin(), converted_.end());
    if (!seen) {
      seenValues_.insert(seenValues_.end(), converted_.begin(), converted_.end());
      seenStarts_.push_back(seenValues_.size());
      result.Append(converted_.data(), converted_.data() + converted_.size());
    }
  } while (result.Count() <= 63 && matcher->next());
}

Matcher* Lookup::transducer(Matcher::InputCallback callback, void* data) {
  if (matchers.size() != 1)
    throw MatcherException("Lookup::transducer() only works with a single matcher.");
  // Unlike lookup(), this does not call next(), so the caller has to ask for the first path.
  matchers[0]->reset(callback, data);
  return matchers[0];
}

qd_ustring Lookup::getMulticharacterSymbol(std::int32_t value) const {
  // Takes the negated ids that lookup() stores: -7 gives global symbol 7, while a positive value
  // gives an empty string.
  std::int64_t id = -static_cast<std::int64_t>(value);
  if (id < 0 || id >= static_cast<std::int64_t>(sharedData->globalSymbols.size()))
    return qd_ustring();
  return sharedData->globalSymbols[static_cast<std::size_t>(id)];
}

// --- result records ------------------------------------------------------------

LookupApplyResult::LookupApplyResult() = default;
LookupApplyResult::LookupApplyResult(const LookupApplyResult& other) = default;
LookupApplyResult& LookupApplyResult::operator=(const LookupApplyResult& other) = default;

void LookupApplyResult::Clear() {
  count = used = inlineEnd = 0;
  overflowValues.clear();
  moreStarts.clear();
}

void LookupApplyResult::Append(const std::int32_t* begin, const std::int32_t* end) {
  const auto n = static_cast<std::uint32_t>(end - begin);
  // Positions form one range: below 1024 they lie in inlineValues, from 1024 on in overflowValues.
  // The limit of 1023 leaves room for the terminating 0. With used at 1000, a string of 30 values
  // does not fit: it starts at 1024, and used becomes 1055. No later string goes back to the
  // inline space.
  if (used + n <= 1023) {
    std::copy(begin, end, inlineValues + used);
    inlineValues[used + n] = 0;
    inlineEnd = used + n + 1;
  } else {
    if (used < 1024) used = 1024; // the rest of the inline space stays empty
    overflowValues.insert(overflowValues.end(), begin, end);
    overflowValues.push_back(0);
  }
  if (count < 128)
    starts[count] = used;
  else
    moreStarts.push_back(used);
  ++count;
  used += n + 1;
}

std::uint32_t LookupApplyResult::Start(std::uint32_t index) const {
  return index < 128 ? starts[index] : moreStarts[index - 128];
}

// Pointers into the overflow part last only until the next Append(), which may move the vector.
const std::int32_t* LookupApplyResult::At(std::uint32_t position) const {
  return position < 1024 ? inlineValues + position : overflowValues.data() + (position - 1024);
}

const std::int32_t* LookupApplyResult::GetString(std::uint32_t index) const {
  return index < count ? At(Start(index)) : nullptr;
}

bool LookupApplyResult::GetString(std::uint32_t index, const std::int32_t*& begin,
                                  const std::int32_t*& end) const {
  if (index >= count) {
    begin = end = nullptr;
    return false;
  }
  const std::uint32_t start = Start(index);
  begin = At(start);
  std::uint32_t after; // the position after the string's terminator
  if (index + 1 == count)
    after = used;
  else if (start < 1024 && Start(index + 1) >= 1024)
    after = inlineEnd;
  else
    after = Start(index + 1);
  end = At(after - 1);
  return true;
}

} // namespace qd::fst
