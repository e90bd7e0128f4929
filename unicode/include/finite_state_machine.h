// Table-driven finite-state machines over byte inputs, for the library's
// small parsers (the romaji parsers, the modal and HZ decoders).
//
// For the pair (state, input) the table gives an action, whose meaning is
// the user's, and the next state. SimpleFiniteStateMachine has one column
// per input value; FiniteStateMachine maps input bytes to categories first,
// so that a machine that tells few inputs apart keeps a narrow table: when
// a transition is set for some inputs, the inputs that must now behave
// differently from the others get categories of their own.
//
// A reader steps the machine itself, from the public table:
//   entry = Entries()[state * CategoryCount() + Categories()[input]];
// the state of a run belongs to the reader, so once built a machine serves
// any number of readers at once. Building is not thread-safe.
//
// A machine may read a table (and a category map) that it does not own; it
// copies them before its first change.
#ifndef FINITE_STATE_MACHINE_H
#define FINITE_STATE_MACHINE_H

#include <cstddef>
#include <vector>

template <class In, class Action>
class SimpleFiniteStateMachine {
 public:
  struct Entry {
    Action action;
    unsigned short next;
  };

  // categories columns and states rows, every entry {defaultAction, 0}.
  SimpleFiniteStateMachine(unsigned long categories, unsigned short states,
                           const Action& defaultAction)
      : categoryCount_(categories),
        stateCount_(states),
        owned_(static_cast<std::size_t>(categories) * states, Entry{defaultAction, 0}),
        entries_(owned_.data()) {}
  // Reads a table of states x categories entries that it does not own.
  SimpleFiniteStateMachine(const Entry* shared, unsigned long categories, unsigned short states)
      : categoryCount_(categories), stateCount_(states), entries_(shared) {}
  virtual ~SimpleFiniteStateMachine() = default;
  SimpleFiniteStateMachine(const SimpleFiniteStateMachine&) = delete;
  SimpleFiniteStateMachine& operator=(const SimpleFiniteStateMachine&) = delete;

  // Appends a state whose every input gives {action, next}; returns its
  // number.
  virtual unsigned short AddState(const Action& action, unsigned short next) {
    MakeActionsWritable();
    owned_.resize(owned_.size() + categoryCount_, Entry{action, next});
    entries_ = owned_.data();
    return stateCount_++;
  }
  // Every input of the state gives {action, next}.
  virtual void SetDefaultTransition(unsigned short state, const Action& action,
                                    unsigned short next) {
    MakeActionsWritable();
    for (unsigned long c = 0; c < categoryCount_; ++c)
      owned_[Index(state, c)] = Entry{action, next};
  }
  // The listed inputs of the state give {action, next}; others keep theirs.
  virtual void InternalSetTransition(unsigned short state, const In* inputs, int count,
                                     const Action& action, unsigned short next) {
    if (count < 1) return;
    MakeActionsWritable();
    for (int i = 0; i < count; ++i) owned_[Index(state, Column(inputs[i]))] = Entry{action, next};
  }
  // The inputs first to last (inclusive).
  void SetTransition(unsigned short state, In first, In last, const Action& action,
                     unsigned short next) {
    std::vector<In> inputs;
    for (unsigned v = static_cast<unsigned char>(first); v <= static_cast<unsigned char>(last); ++v)
      inputs.push_back(static_cast<In>(v));
    InternalSetTransition(state, inputs.data(), static_cast<int>(inputs.size()), action, next);
  }

  unsigned long CategoryCount() const { return categoryCount_; }
  unsigned short StateCount() const { return stateCount_; }
  const Entry* Entries() const { return entries_; }
  bool OwnsEntries() const { return entries_ == owned_.data() && !owned_.empty(); }
  // The entry for a state and an input, through the categories if any.
  virtual const Entry& Transition(unsigned short state, In input) const {
    return entries_[Index(state, Column(input))];
  }

  // Copies a table read from elsewhere into one of its own.
  void MakeActionsWritable() {
    if (OwnsEntries() || entries_ == nullptr) return;
    owned_.assign(entries_, entries_ + static_cast<std::size_t>(categoryCount_) * stateCount_);
    entries_ = owned_.data();
  }

 protected:
  std::size_t Index(unsigned short state, unsigned long column) const {
    return static_cast<std::size_t>(state) * categoryCount_ + column;
  }
  static unsigned long Column(In input) { return static_cast<unsigned char>(input); }
  // Installs a new table of its own with another number of columns.
  void Replace(std::vector<Entry> entries, unsigned long categories) {
    owned_ = std::move(entries);
    entries_ = owned_.data();
    categoryCount_ = categories;
  }

  unsigned long categoryCount_;
  unsigned short stateCount_;
  std::vector<Entry> owned_;
  const Entry* entries_;
};

template <class In, class Action>
class FiniteStateMachine : public SimpleFiniteStateMachine<In, Action> {
  using Base = SimpleFiniteStateMachine<In, Action>;

 public:
  using Entry = typename Base::Entry;

  // One category holding every byte; states rows of {defaultAction, 0}.
  FiniteStateMachine(unsigned short states, const Action& defaultAction)
      : Base(1, states, defaultAction), ownedMap_(256, 0), map_(ownedMap_.data()) {}
  // Reads a table and a map of 256 categories that it does not own.
  FiniteStateMachine(const Entry* shared, const unsigned char* sharedMap, unsigned long categories,
                     unsigned short states)
      : Base(shared, categories, states), map_(sharedMap) {}

  unsigned short AddState(const Action& action, unsigned short next) override {
    return Base::AddState(action, next);
  }
  void SetDefaultTransition(unsigned short state, const Action& action,
                            unsigned short next) override {
    Base::SetDefaultTransition(state, action, next);
  }
  // The given inputs first get categories of their own, so that the change
  // reaches exactly them.
  void InternalSetTransition(unsigned short state, const In* inputs, int count,
                             const Action& action, unsigned short next) override {
    if (count < 1) return;
    DistinguishCharacters(inputs, count);
    this->MakeActionsWritable();
    for (int i = 0; i < count; ++i)
      this->owned_[this->Index(state, map_[Base::Column(inputs[i])])] = Entry{action, next};
  }
  const Entry& Transition(unsigned short state, In input) const override {
    return this->entries_[this->Index(state, map_[Base::Column(input)])];
  }

  const unsigned char* Categories() const { return map_; }

  // Splits categories so that the given inputs share none with any other
  // input; inputs that shared a category keep sharing one, and a new
  // category starts with the transitions of the one it was split from.
  void DistinguishCharacters(const In* inputs, int count) {
    if (count < 1) return;
    const unsigned long before = this->categoryCount_;
    bool listed[256] = {};
    for (int i = 0; i < count; ++i) listed[Base::Column(inputs[i])] = true;
    std::vector<unsigned long> remap(before);
    std::vector<unsigned long> origin(before);
    for (unsigned long c = 0; c < before; ++c) remap[c] = origin[c] = c;
    bool inputCategory[256] = {};
    for (int i = 0; i < count; ++i) inputCategory[map_[Base::Column(inputs[i])]] = true;
    for (unsigned b = 0; b < 256; ++b) {
      if (listed[b]) continue;
      unsigned long c = map_[b];
      // A category of some input that also holds an outside byte, not split
      // yet: the inputs leave it for a new one.
      if (inputCategory[c] && remap[c] == c) {
        remap[c] = origin.size();
        origin.push_back(c);
      }
    }
    const unsigned long after = origin.size();
    if (after == before) return;
    std::vector<Entry> table;
    table.reserve(static_cast<std::size_t>(after) * this->stateCount_);
    for (unsigned short s = 0; s < this->stateCount_; ++s)
      for (unsigned long j = 0; j < after; ++j)
        table.push_back(this->entries_[this->Index(s, origin[j])]);
    MakeCategoriesWritable();
    for (unsigned b = 0; b < 256; ++b) // each input once, even if listed twice
      if (listed[b]) ownedMap_[b] = static_cast<unsigned char>(remap[map_[b]]);
    this->Replace(std::move(table), after);
  }

  // Copies a map read from elsewhere into one of its own.
  void MakeCategoriesWritable() {
    if (!ownedMap_.empty() && map_ == ownedMap_.data()) return;
    ownedMap_.assign(map_, map_ + 256);
    map_ = ownedMap_.data();
  }

 private:
  std::vector<unsigned char> ownedMap_;
  const unsigned char* map_;
};

#endif
