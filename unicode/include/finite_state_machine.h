// Table-driven finite-state machines for the library's small text parsers.
//
// For the pair (state, input) the table gives an entry {action, next state};
// the action means whatever the machine's user makes of it. The machine
// holds no run state: a reader keeps its own state number and steps
//
//   const auto& e = machine.Transition(state, input);
//   state = e.next;  // then act on e.action
//
// SimpleFiniteStateMachine has one table column per input value.
// FiniteStateMachine maps each input byte to a category first and has one
// column per category; setting a transition for some inputs splits off
// categories of their own for exactly those inputs, so a grammar over 26
// letters keeps a table of a few dozen columns instead of 256.
//
// Tables and maps are copied on write: a machine built over a table it does
// not own copies it before its first change, and frees only what it owns.
#ifndef QD_UNICODE_FINITE_STATE_MACHINE_H
#define QD_UNICODE_FINITE_STATE_MACHINE_H

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

template <class Input, class Action>
struct FiniteStateMachineEntry {
  Action action;
  unsigned short next;
};

template <class Input, class Action>
class SimpleFiniteStateMachine {
  static_assert(sizeof(Input) <= 2, "one column per input value needs a narrow input");

 public:
  using Entry = FiniteStateMachineEntry<Input, Action>;
  static const unsigned long kInputValues = 1ul << (8 * sizeof(Input));

  // `states` states whose every entry is {action, 0}, one column per input.
  SimpleFiniteStateMachine(unsigned short states, const Action& action)
      : SimpleFiniteStateMachine(kInputValues, states, action) {}
  // Reads a table it does not own: states × categories entries that must
  // outlive the machine (or its first change).
  SimpleFiniteStateMachine(const Entry* table, unsigned long categories, unsigned short states)
      : categoryCount_(categories), stateCount_(states), entries_(table) {}
  virtual ~SimpleFiniteStateMachine() = default;
  SimpleFiniteStateMachine(const SimpleFiniteStateMachine&) = delete;
  SimpleFiniteStateMachine& operator=(const SimpleFiniteStateMachine&) = delete;

  // Appends a state whose every entry is {action, next}; returns its number.
  virtual unsigned short AddState(const Action& action, unsigned short next) {
    if (stateCount_ == 0xFFFF) throw std::length_error("finite-state machine: too many states");
    const std::size_t old = static_cast<std::size_t>(stateCount_) * categoryCount_;
    std::unique_ptr<Entry[]> table(new Entry[old + categoryCount_]);
    std::copy(entries_, entries_ + old, table.get());
    std::fill(table.get() + old, table.get() + old + categoryCount_, Entry{action, next});
    Install(std::move(table));
    return stateCount_++;
  }
  // Every column of the state becomes {action, next}.
  virtual void SetDefaultTransition(unsigned short state, const Action& action,
                                    unsigned short next) {
    Entry* row = WritableRow(state);
    std::fill(row, row + categoryCount_, Entry{action, next});
  }
  // The state's entries for the `count` inputs become {action, next}.
  virtual void InternalSetTransition(unsigned short state, const Input* inputs, int count,
                                     const Action& action, unsigned short next) {
    if (count < 1) return;
    Entry* row = WritableRow(state);
    for (int i = 0; i < count; ++i) row[Column(inputs[i])] = Entry{action, next};
  }
  // The same for the characters of a NUL-terminated string.
  void SetTransition(unsigned short state, const char* inputs, const Action& action,
                     unsigned short next) {
    std::vector<Input> units;
    for (const char* p = inputs; *p != '\0'; ++p) units.push_back(static_cast<Input>(*p));
    InternalSetTransition(state, units.data(), static_cast<int>(units.size()), action, next);
  }

  unsigned long CategoryCount() const { return categoryCount_; }
  unsigned short StateCount() const { return stateCount_; }
  const Entry* Entries() const { return entries_; }
  bool OwnsEntries() const { return owned_ != nullptr; }
  virtual unsigned long Column(Input input) const { return static_cast<unsigned long>(input); }
  const Entry& Transition(unsigned short state, Input input) const {
    return entries_[static_cast<std::size_t>(state) * categoryCount_ + Column(input)];
  }

 protected:
  SimpleFiniteStateMachine(unsigned long categories, unsigned short states, const Action& action)
      : categoryCount_(categories), stateCount_(states) {
    const std::size_t n = static_cast<std::size_t>(states) * categories;
    std::unique_ptr<Entry[]> table(new Entry[n]);
    std::fill(table.get(), table.get() + n, Entry{action, 0});
    Install(std::move(table));
  }

  void MakeActionsWritable() {
    if (owned_ != nullptr) return;
    const std::size_t n = static_cast<std::size_t>(stateCount_) * categoryCount_;
    std::unique_ptr<Entry[]> table(new Entry[n]);
    std::copy(entries_, entries_ + n, table.get());
    Install(std::move(table));
  }
  // Replaces the table with an owned one of `categories` columns.
  void Install(std::unique_ptr<Entry[]> table, unsigned long categories) {
    Install(std::move(table));
    categoryCount_ = categories;
  }

 private:
  void Install(std::unique_ptr<Entry[]> table) {
    owned_ = std::move(table);
    entries_ = owned_.get();
  }
  Entry* WritableRow(unsigned short state) {
    if (state >= stateCount_) throw std::out_of_range("finite-state machine: no such state");
    MakeActionsWritable();
    return owned_.get() + static_cast<std::size_t>(state) * categoryCount_;
  }

  unsigned long categoryCount_;
  unsigned short stateCount_;
  std::unique_ptr<Entry[]> owned_; // null when the table is only read
  const Entry* entries_ = nullptr;
};

template <class Input, class Action>
class FiniteStateMachine : public SimpleFiniteStateMachine<Input, Action> {
  static_assert(sizeof(Input) == 1, "the category map has one byte per input byte");
  using Base = SimpleFiniteStateMachine<Input, Action>;

 public:
  using Entry = typename Base::Entry;

  // One category holding every input; `states` states of {action, 0}.
  FiniteStateMachine(unsigned short states, const Action& action) : Base(1, states, action) {
    ownedMap_.reset(new unsigned char[256]());
    map_ = ownedMap_.get();
  }
  // Reads a table and a category map it does not own.
  FiniteStateMachine(const Entry* table, const unsigned char* map, unsigned long categories,
                     unsigned short states)
      : Base(table, categories, states), map_(map) {}

  void InternalSetTransition(unsigned short state, const Input* inputs, int count,
                             const Action& action, unsigned short next) override {
    if (count < 1) return;
    DistinguishCharacters(inputs, count);
    Base::InternalSetTransition(state, inputs, count, action, next);
  }
  unsigned long Column(Input input) const override { return map_[Byte(input)]; }
  unsigned char Category(Input input) const { return map_[Byte(input)]; }
  const unsigned char* Categories() const { return map_; }
  bool OwnsCategories() const { return ownedMap_ != nullptr; }

  // Splits categories so that the given inputs share none with any other
  // input. Inputs that shared a category keep sharing one; a new category
  // starts with the transitions of the one it came from.
  void DistinguishCharacters(const Input* inputs, int count) {
    if (count < 1) return;
    const unsigned long before = this->CategoryCount();
    bool chosen[256] = {};
    bool holdsChosen[256] = {};
    for (int i = 0; i < count; ++i) {
      chosen[Byte(inputs[i])] = true;
      holdsChosen[map_[Byte(inputs[i])]] = true;
    }
    std::vector<unsigned long> remap(before);
    std::vector<unsigned long> origin(before);
    for (unsigned long c = 0; c < before; ++c) remap[c] = origin[c] = c;
    // A category that holds both chosen and other bytes is split once.
    for (unsigned b = 0; b < 256; ++b) {
      const unsigned char c = map_[b];
      if (chosen[b] || !holdsChosen[c] || remap[c] != c) continue;
      remap[c] = origin.size();
      origin.push_back(c);
    }
    const unsigned long after = origin.size();
    if (after == before) return;

    const unsigned short states = this->StateCount();
    std::unique_ptr<Entry[]> table(new Entry[static_cast<std::size_t>(states) * after]);
    for (unsigned short s = 0; s < states; ++s) {
      const Entry* from = this->Entries() + static_cast<std::size_t>(s) * before;
      Entry* to = table.get() + static_cast<std::size_t>(s) * after;
      for (unsigned long j = 0; j < after; ++j) to[j] = from[origin[j]];
    }
    MakeCategoriesWritable();
    for (unsigned b = 0; b < 256; ++b)
      if (chosen[b]) ownedMap_[b] = static_cast<unsigned char>(remap[ownedMap_[b]]);
    this->Install(std::move(table), after);
  }

 protected:
  void MakeCategoriesWritable() {
    if (ownedMap_ != nullptr) return;
    ownedMap_.reset(new unsigned char[256]);
    std::copy(map_, map_ + 256, ownedMap_.get());
    map_ = ownedMap_.get();
  }

 private:
  static unsigned Byte(Input input) { return static_cast<unsigned char>(input); }

  std::unique_ptr<unsigned char[]> ownedMap_; // null when the map is only read
  const unsigned char* map_ = nullptr;
};

#endif
