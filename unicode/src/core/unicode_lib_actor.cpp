#include "unicode_lib_actor.h"

#include "unicode_lib_behavior.h"

namespace {

UnicodeLibBehavior* or_default(UnicodeLibBehavior* behavior) {
    return behavior != nullptr ? behavior : UnicodeLibBehavior::GetDefaultBehavior();
}

} // namespace

UnicodeLibActor::UnicodeLibActor() : m_behavior(UnicodeLibBehavior::GetDefaultBehavior()) {}

UnicodeLibActor::UnicodeLibActor(UnicodeLibBehavior* behavior) : m_behavior(or_default(behavior)) {}

UnicodeLibActor::UnicodeLibActor(const UnicodeLibActor* other)
    : m_behavior(other != nullptr ? other->m_behavior : UnicodeLibBehavior::GetDefaultBehavior()) {}

UnicodeLibActor::UnicodeLibActor(const UnicodeLibActor& other) : UnicodeLibPlaceable(), m_behavior(other.m_behavior) {}

UnicodeLibActor::~UnicodeLibActor() = default;

UnicodeLibBehavior* UnicodeLibActor::SetBehavior(UnicodeLibBehavior* behavior) {
    UnicodeLibBehavior* previous = m_behavior;
    m_behavior = or_default(behavior);
    return previous;
}

UnicodeLibDirector::UnicodeLibDirector(UnicodeLibActor* first, UnicodeLibActor* second)
    : m_first(first), m_second(second) {}

UnicodeLibDirector::~UnicodeLibDirector() {
    delete m_first;
    delete m_second;
}

void UnicodeLibDirector::DeleteFirst(UnicodeLibActor* actor) { m_first = actor; }
void UnicodeLibDirector::DeleteSecond(UnicodeLibActor* actor) { m_second = actor; }

void UnicodeLibDirector::SetBehaviors(UnicodeLibBehavior& behavior) {
    if (m_first != nullptr)
        m_first->SetBehavior(&behavior);
    if (m_second != nullptr)
        m_second->SetBehavior(&behavior);
}
