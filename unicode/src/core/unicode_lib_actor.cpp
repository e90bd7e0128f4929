/*
 * Keeps in each actor a pointer to the behaviour that handles its conversion problems; the pointer
 * is not owned, and null is replaced by the current default. That default is looked up when the
 * actor is built or its behaviour set, so a later change of default does not reach existing
 * actors. A director owns two actors: it passes a behaviour on to both and deletes both, the first
 * before the second.
 */
#include "unicode_lib_actor.h"

#include "unicode_lib_behavior.h"

namespace {

UnicodeLibBehavior* or_default(UnicodeLibBehavior* behavior) {
  return behavior != nullptr ? behavior : UnicodeLibBehavior::GetDefaultBehavior();
}

} // namespace

UnicodeLibActor::UnicodeLibActor() : behavior_(UnicodeLibBehavior::GetDefaultBehavior()) {}

UnicodeLibActor::UnicodeLibActor(UnicodeLibBehavior* behavior) : behavior_(or_default(behavior)) {}

UnicodeLibActor::UnicodeLibActor(const UnicodeLibActor* other)
    : behavior_(other != nullptr ? other->behavior_ : UnicodeLibBehavior::GetDefaultBehavior()) {}

UnicodeLibActor::UnicodeLibActor(const UnicodeLibActor& other)
    : UnicodeLibPlaceable(), behavior_(other.behavior_) {}

UnicodeLibActor::~UnicodeLibActor() = default;

UnicodeLibBehavior* UnicodeLibActor::SetBehavior(UnicodeLibBehavior* behavior) {
  UnicodeLibBehavior* previous = behavior_;
  behavior_ = or_default(behavior);
  return previous;
}

UnicodeLibDirector::UnicodeLibDirector(UnicodeLibActor* first, UnicodeLibActor* second)
    : first_(first), second_(second) {}

UnicodeLibDirector::~UnicodeLibDirector() {
  delete first_;
  delete second_;
}

// Deletes nothing now: the actor is only recorded for the destructor to delete.
void UnicodeLibDirector::DeleteFirst(UnicodeLibActor* actor) { first_ = actor; }
void UnicodeLibDirector::DeleteSecond(UnicodeLibActor* actor) { second_ = actor; }

void UnicodeLibDirector::SetBehaviors(UnicodeLibBehavior& behavior) {
  if (first_ != nullptr) first_->SetBehavior(&behavior);
  if (second_ != nullptr) second_->SetBehavior(&behavior);
}
